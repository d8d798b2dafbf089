#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key of the cash-flow-type manager.
class TCashFlowTypeConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashFlowType"); }
};

// The cash-flow types of the cash flow statement; read only.
class ICashFlowType : public IManager
{
public:
    // The type ids (empty values) by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
};
