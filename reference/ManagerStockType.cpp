#include "reference/ManagerStockType.h"

#include "framework/FactoryObject.h"
#include "framework/PairList.h"

namespace {
constexpr const char* kGetPairDataEntries = "SELECT szStockTypeId FROM View_StockType_StockType ORDER BY szStockTypeId";
}  // namespace

REGISTER_MANAGER(TStockType)

std::unique_ptr<TPairList> TStockType::GetPairDataEntries()
{
    auto q = OpenQuery(kGetPairDataEntries);
    return PairListFromQuery(*q, "szStockTypeId");
}
