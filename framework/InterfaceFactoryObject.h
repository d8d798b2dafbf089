#pragma once

#include <QString>

#include "framework/Errors.h"
#include "framework/InterfaceObjectBase.h"

class IManager;

// Creates and holds one manager per manager class, found by class name without regard to case.
class IFactoryObject : public IObjectBase
{
public:
    // The held manager of that class, or nullptr.
    virtual IManager* FindObject(const QString& className) = 0;
    // The held manager, created on first request. Throws EAppError "Class %s not found" for an
    // unknown name. The factory owns the result; callers never free it.
    virtual IManager* GetObject(const QString& className) = 0;
    // Frees every held manager.
    virtual void FreeObjects() = 0;

    // GetObject as the abstract manager class the caller talks to.
    template <typename I>
    I* Get(const QString& className)
    {
        I* manager = dynamic_cast<I*>(GetObject(className));
        if (!manager)
            throw EAppError(QStringLiteral("Class %1 does not provide the expected interface").arg(className));
        return manager;
    }
};
