#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key of the depreciation method manager.
class TDepreciationMethodConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDepreciationMethod"); }
};

// The depreciation methods an acquisition picks from: a fixed list the database holds.
class IDepreciationMethod : public IManager
{
public:
    // Pairs of MethodId and MethodName, by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetListEntryPairData() = 0;
};
