/*
 * Lists stock type ids in id order as a pair list read from the stock type view.
 */
#include "reference/ManagerStockType.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetPairDataEntries = "SELECT szStockTypeId FROM View_StockType_StockType ORDER BY szStockTypeId";
}  // namespace

REGISTER_MANAGER(TStockType)

std::unique_ptr<TPairList> TStockType::GetPairDataEntries()
{
    return ReadPairs(kGetPairDataEntries, "szStockTypeId");
}
