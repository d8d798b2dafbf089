/*
 * Handles product lots, each found by product id and lot id together, through one view and three
 * procedures; adds and updates go through WriteEntry with kProductLotFields, and deletes run
 * through CommitOrRollback.
 */
#include "inventory/ManagerProductLot.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kAddEntry = "CALL ProductLot_AddEntry(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL ProductLot_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL ProductLot_DeleteEntry(%s, %s)";
// Both ids are matched, so a lot id is looked up only under its product.
constexpr const char* kGetEntry = "SELECT * FROM View_ProductLot_ProductLot WHERE szProductId = %s AND szLotId = %s";
// No alias here, so IsEntryExist reads the first column by position instead of through SelectFlag.
constexpr const char* kIsExist = "SELECT ProductLot_IsEntryExist(%s, %s)";
// Three places share the keyword; the last takes the filter's conditions.
constexpr const char* kBrowse =
    "SELECT * FROM View_ProductLot_ProductLot WHERE (szProductId LIKE %s OR szLotId LIKE %s OR szProductName LIKE "
    "%s) %s";
}  // namespace

REGISTER_MANAGER(TProductLot)

void TProductLot::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({})}), dataset);
}

void TProductLot::AddEntry(const TEntryProductLot& entry)
{
    WriteEntry(kProductLotFields, kAddEntry, entry);
}

void TProductLot::UpdateEntry(const TEntryProductLot& entry)
{
    WriteEntry(kProductLotFields, kUpdateEntry, entry);
}

void TProductLot::DeleteEntry(const QString& productId, const QString& lotId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(productId), TSql::Text(lotId)})); });
}

std::unique_ptr<TEntryProductLot> TProductLot::GetEntry(const QString& productId, const QString& lotId)
{
    return ReadEntry(kProductLotFields, TSql::Fill(kGetEntry, {TSql::Text(productId), TSql::Text(lotId)}));
}

bool TProductLot::IsEntryExist(const QString& productId, const QString& lotId)
{
    auto q = OpenQuery(TSql::Fill(kIsExist, {TSql::Text(productId), TSql::Text(lotId)}));
    // No row gives false, as does 0; any other integer gives true.
    return !q->Eof() && q->Fields(0).AsInteger() != 0;
}
