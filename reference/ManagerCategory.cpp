/*
 * Reads and writes categories and their items through fixed SQL texts filled by TSql::Fill, with
 * ids quoted by TSql::Text and browse keywords taken from the filter. Reads go through ReadEntry,
 * ReadList and ReadPairs with the category field maps, so a missing row comes back as nullptr.
 * Writes hand an entry and its field map to WriteEntry together with a stored procedure call.
 * Deletes run their call inside CommitOrRollback.
 */
#include "reference/ManagerCategory.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM CRV_GEN_Category WHERE szCategoryId = %s";
constexpr const char* kGetItems = "SELECT * FROM CRV_GEN_CategoryItem WHERE szCategoryId = %s";
constexpr const char* kGetItem = "SELECT * FROM CRV_GEN_CategoryItem WHERE szCategoryId = %s AND szCategoryItemId = %s";
constexpr const char* kItemsPairData = "SELECT szCategoryItemId FROM CRV_GEN_CategoryItem WHERE szCategoryId = %s";
constexpr const char* kIsExist = "SELECT Category_IsEntryExist(%s) AS isExist";
constexpr const char* kIsItemExist = "SELECT Category_IsEntryItemExist(%s) AS isExist";
constexpr const char* kAddEntry = "CALL Category_AddEntry(%s, %s)";
constexpr const char* kAddItem = "CALL Category_AddEntryItem(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Category_UpdateEntry(%s, %s)";
constexpr const char* kUpdateItem = "CALL Category_UpdateEntryItem(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Category_DeleteEntry(%s)";
constexpr const char* kDeleteItem = "CALL Category_DeleteEntryItem(%s, %s)";
constexpr const char* kFetchItems =
    "SELECT * FROM CRV_GEN_CategoryItem WHERE (szCategoryId = %s) AND (szCategoryItemId LIKE %s OR szBrief LIKE %s)";
constexpr const char* kBrowse = "SELECT * FROM CRV_GEN_Category WHERE (szCategoryId LIKE %s OR szBrief LIKE %s) %s";
}  // namespace

REGISTER_MANAGER(TCategory)

void TCategory::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The one keyword value fills both LIKE slots, so a row matches on its id or its brief; the
    // filter's conditions, built with no workplace column, are appended after them.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, filter.Conditions({})}), dataset);
}

std::unique_ptr<TEntryCategory> TCategory::GetEntryCategory(const QString& categoryId)
{
    // The header row decides the result: with no category row the items are never read and nullptr
    // is returned.
    auto entry = ReadEntry(kCategoryFields, TSql::Fill(kGetEntry, {TSql::Text(categoryId)}));
    if (!entry)
        return nullptr;
    // A list without rows leaves Items empty; otherwise each item is copied into the entry in the
    // order the query returns it.
    if (auto items = ReadList(kCategoryItemFields, TSql::Fill(kGetItems, {TSql::Text(categoryId)})))
        for (const auto& item : *items)
            entry->Items.push_back(*item);
    return entry;
}

std::unique_ptr<TEntryCategoryItem> TCategory::GetEntryCategoryItem(const QString& categoryId,
                                                                    const QString& categoryItemId)
{
    return ReadEntry(kCategoryItemFields, TSql::Fill(kGetItem, {TSql::Text(categoryId), TSql::Text(categoryItemId)}));
}

std::unique_ptr<TPairList> TCategory::GetCategoryItemsPairData(const QString& categoryId)
{
    // The pairs are built from the item id column alone.
    return ReadPairs(TSql::Fill(kItemsPairData, {TSql::Text(categoryId)}), "szCategoryItemId");
}

bool TCategory::IsEntryExist(const QString& categoryId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(categoryId)}), "isExist");
}

bool TCategory::IsEntryItemExist(const QString& categoryItemId)
{
    // Only the item id reaches Category_IsEntryItemExist; the category id takes no part in the
    // check.
    return SelectFlag(TSql::Fill(kIsItemExist, {TSql::Text(categoryItemId)}), "isExist");
}

void TCategory::InsertEntry(const TEntryCategory& entry)
{
    // WriteEntry fills the procedure's placeholders from kCategoryFields in the map's order, so
    // the map and the procedure's parameter list must stay aligned.
    WriteEntry(kCategoryFields, kAddEntry, entry);
}

void TCategory::InsertEntryItem(const TEntryCategoryItem& entry)
{
    WriteEntry(kCategoryItemFields, kAddItem, entry);
}

void TCategory::UpdateEntry(const TEntryCategory& entry)
{
    WriteEntry(kCategoryFields, kUpdateEntry, entry);
}

void TCategory::UpdateEntryItem(const TEntryCategoryItem& entry)
{
    WriteEntry(kCategoryItemFields, kUpdateItem, entry);
}

void TCategory::DeleteEntry(const QString& categoryId)
{
    // The call runs inside CommitOrRollback, so a failing delete is rolled back instead of
    // committed.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(categoryId)})); });
}

void TCategory::DeleteEntryItem(const QString& categoryId, const QString& categoryItemId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteItem, {TSql::Text(categoryId), TSql::Text(categoryItemId)})); });
}

void TCategory::FetchItemData(TQuery& dataset, const QString& categoryId, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The category id is matched exactly while the keyword searches item id or brief; unlike
    // PrepareDataBrowser, no filter conditions are appended.
    ReopenQuery(TSql::Fill(kFetchItems, {TSql::Text(categoryId), k, k}), dataset);
}
