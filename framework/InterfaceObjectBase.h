#pragma once

#include <QString>

// Root of the factory and the managers.
class IObjectBase
{
public:
    virtual ~IObjectBase() = default;
};
