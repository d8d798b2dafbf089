#pragma once

#include "ledger/InterfaceCashFlowType.h"

// Reads the cash-flow types.
class TCashFlowType : public ICashFlowType
{
public:
    std::unique_ptr<TPairList> GetEntryPairData() override;
};
