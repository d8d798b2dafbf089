/*
 * Reads and writes warehouse records through the View_Warehouse_Warehouse view and the Warehouse_*
 * stored routines. A warehouse is keyed by workplace id plus warehouse id, so every single-record
 * call takes both, and the pair list covers one workplace. Whole records use the kWarehouseFields
 * description for reading and for the add and update calls.
 */
#include "reference/ManagerWarehouse.h"

#include "framework/FactoryObject.h"

namespace {
// The list carries the description too, so that the dialog loads the whole record from the row.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWarehouseId, szWarehouseName, szDescription FROM View_Warehouse_Warehouse "
    "WHERE (szWarehouseId LIKE %s OR szWarehouseName LIKE %s) %s ORDER BY szWarehouseName ASC";
constexpr const char* kPairData =
    "SELECT szWarehouseId, szWarehouseName FROM View_Warehouse_Warehouse WHERE szWorkplaceId = %s";
constexpr const char* kWarehouseName = "SELECT Warehouse_GetWarehouseName(%s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_Warehouse_Warehouse WHERE szWorkplaceId = %s AND szWarehouseId = %s";
constexpr const char* kAddEntry = "CALL Warehouse_AddEntry(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Warehouse_UpdateEntry(%s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Warehouse_DeleteEntry(%s, %s)";
}  // namespace
REGISTER_MANAGER(TWarehouse)

void TWarehouse::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The keyword fills both LIKE slots, so a match on either id or name qualifies. The third slot
    // takes the filter's extra conditions, with its workplace condition mapped to szWorkplaceId.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

std::unique_ptr<TPairList> TWarehouse::GetEntryPairData(const QString& workplaceId)
{
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), "szWarehouseId", "szWarehouseName");
}

void TWarehouse::GetWarehouseName(const QString& workplaceId, const QString& warehouseId, QString& name)
{
    auto q = OpenQuery(TSql::Fill(kWarehouseName, {TSql::Text(workplaceId), TSql::Text(warehouseId)}));
    // The scalar function gives one row and one column. When no row comes back, the name is set to
    // an empty string rather than raising an error.
    name = q->Eof() ? QString() : q->Fields(0).AsString();
}

std::unique_ptr<TEntryWarehouse> TWarehouse::GetEntry(const QString& workplaceId, const QString& warehouseId)
{
    return ReadEntry(kWarehouseFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(warehouseId)}));
}

void TWarehouse::AddEntry(const TEntryWarehouse& entry)
{
    WriteEntry(kWarehouseFields, kAddEntry, entry);
}

void TWarehouse::UpdateEntry(const TEntryWarehouse& entry)
{
    WriteEntry(kWarehouseFields, kUpdateEntry, entry);
}

void TWarehouse::DeleteEntry(const QString& workplaceId, const QString& warehouseId)
{
    // The delete runs inside CommitOrRollback, so a failing procedure call leaves nothing
    // committed.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(warehouseId)})); });
}
