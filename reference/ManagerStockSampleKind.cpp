/*
 * Lists stock sample kinds for selection. The query orders by name, yet only the szSampleKindId
 * column is handed to ReadPairs.
 */
#include "reference/ManagerStockSampleKind.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetPairEntries =
    "SELECT szSampleKindId, szSampleKindName FROM View_StockSampleKind_StockSampleKind ORDER BY szSampleKindName";
}  // namespace

REGISTER_MANAGER(TStockSampleKind)

std::unique_ptr<TPairList> TStockSampleKind::GetPairEntries()
{
    return ReadPairs(kGetPairEntries, "szSampleKindId");
}
