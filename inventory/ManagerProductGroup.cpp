/*
 * Maps product groups onto one view and three procedures: reads, name lookups and the browser
 * query go through the view, adds and updates hand the record to WriteEntry with
 * kProductGroupFields, and a delete runs its procedure inside CommitOrRollback.
 */
#include "inventory/ManagerProductGroup.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM View_ProductGroup_ProductGroup WHERE szProductGroupId = %s";
// Has no places, so ReadPairs gets it unfilled, along with the id and name column names.
constexpr const char* kPairData = "SELECT szProductGroupId, szProductGroupName FROM View_ProductGroup_ProductGroup";
constexpr const char* kGetName =
    "SELECT szProductGroupName FROM View_ProductGroup_ProductGroup WHERE szProductGroupId = %s";
constexpr const char* kIsExist = "SELECT ProductGroup_IsEntryExist(%s) AS isExist";
constexpr const char* kAddEntry = "CALL ProductGroup_AddEntry(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL ProductGroup_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL ProductGroup_DeleteEntry(%s)";
// Three places share the keyword, and the fourth takes the filter's conditions before the ORDER
// BY, so results stay sorted by name.
constexpr const char* kBrowse =
    "SELECT * FROM View_ProductGroup_ProductGroup WHERE (szProductGroupId LIKE %s OR szProductGroupName LIKE %s OR "
    "szDescription LIKE %s) %s ORDER BY szProductGroupName ASC";
}  // namespace

REGISTER_MANAGER(TProductGroup)

void TProductGroup::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({})}), dataset);
}

std::unique_ptr<TEntryProductGroup> TProductGroup::GetEntry(const QString& productGroupId)
{
    return ReadEntry(kProductGroupFields, TSql::Fill(kGetEntry, {TSql::Text(productGroupId)}));
}

std::unique_ptr<TPairList> TProductGroup::GetEntryPairData()
{
    return ReadPairs(kPairData, "szProductGroupId", "szProductGroupName");
}

void TProductGroup::GetProductGroupName(const QString& productGroupId, QString& name)
{
    // The name goes back through the reference argument; SelectValue reads the szProductGroupName
    // column.
    name = SelectValue(TSql::Fill(kGetName, {TSql::Text(productGroupId)}), "szProductGroupName");
}

bool TProductGroup::IsEntryExist(const QString& productGroupId)
{
    // SelectFlag reads the isExist alias set in kIsExist.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(productGroupId)}), "isExist");
}

void TProductGroup::AddEntry(const TEntryProductGroup& entry)
{
    WriteEntry(kProductGroupFields, kAddEntry, entry);
}

void TProductGroup::UpdateEntry(const TEntryProductGroup& entry)
{
    WriteEntry(kProductGroupFields, kUpdateEntry, entry);
}

void TProductGroup::DeleteEntry(const QString& productGroupId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(productGroupId)})); });
}
