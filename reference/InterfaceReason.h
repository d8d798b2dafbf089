#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key of the reason lists.
class TReasonConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TReason"); }
};

// Reasons grouped by reason class (why goods come back, why a count differs ...).
class IReason : public IManager
{
public:
    // The reasons of the class as pairs (reason id, description); nullptr when the class has none.
    virtual std::unique_ptr<TPairList> GetEntryPairData(const QString& reasonClassId) = 0;
};
