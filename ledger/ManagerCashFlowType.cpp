/*
 * Registers the cash-flow type manager with the factory and returns every cash-flow type as pairs
 * ordered by id.
 */
#include "ledger/ManagerCashFlowType.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kPairData = "SELECT * FROM CRV_GEN_CashFlowType ORDER BY szCashFlowTypeId";
}  // namespace
REGISTER_MANAGER(TCashFlowType)

std::unique_ptr<TPairList> TCashFlowType::GetEntryPairData()
{
    return ReadPairs(kPairData, "szCashFlowTypeId");
}
