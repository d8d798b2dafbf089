/*
 * Reads and writes the asset categories through the statements below: reads select from the
 * CRV_FA_Category view, writes call the server procedures, and each statement gets its
 * placeholders filled in order by TSql::Fill from the values given. No method takes a workplace
 * id. Only the delete wraps its statement in CommitOrRollback here; add and update hand the entry
 * and the field list kFixedAssetCategoryFields to WriteEntry.
 */
#include "fixedassets/ManagerFixedAssetCategory.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM CRV_FA_Category WHERE CategoryId = %s";
constexpr const char* kPairs = "SELECT CategoryId, CategoryName FROM CRV_FA_Category ORDER BY CategoryId";
constexpr const char* kIsEntryExist = "SELECT FixedAssetCategory_IsEntryExist(%s) AS isExist";
// The fourth placeholder is %d, not %s, so that value goes in as a number rather than as text.
constexpr const char* kAddEntry = "CALL FixedAssetCategory_AddEntry(%s, %s, %s, %d, %s, %s)";
constexpr const char* kUpdateEntry = "CALL FixedAssetCategory_UpdateEntry(%s, %s, %s, %d, %s, %s)";
constexpr const char* kDeleteEntry = "CALL FixedAssetCategory_DeleteEntry(%s)";
// Categories are shared by all workplaces: the list's workplace filter does not apply.
constexpr const char* kBrowse =
    "SELECT CategoryId, CategoryName, UsefulLife, UomClassId, UomId FROM CRV_FA_Category "
    "WHERE (CategoryId LIKE %s OR CategoryName LIKE %s) %s";
}  // namespace

REGISTER_MANAGER(TFixedAssetCategory)

void TFixedAssetCategory::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The one keyword value fills both LIKE patterns, so a row matches on its id or its name; the
    // third placeholder takes TSql::None(), where other browse lists put filter.Conditions.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, TSql::None()}), dataset);
}

std::unique_ptr<TEntryFixedAssetCategory> TFixedAssetCategory::GetEntry(const QString& categoryId)
{
    return ReadEntry(kFixedAssetCategoryFields, TSql::Fill(kGetEntry, {TSql::Text(categoryId)}));
}

std::unique_ptr<TPairList> TFixedAssetCategory::GetEntryPairData()
{
    // CategoryId is read as the key of each pair and CategoryName as its shown text, in id order.
    return ReadPairs(kPairs, QStringLiteral("CategoryId"), QStringLiteral("CategoryName"));
}

bool TFixedAssetCategory::IsEntryExist(const QString& categoryId)
{
    // The server function's result comes back in the column aliased isExist, which SelectFlag
    // reads by that name.
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(categoryId)}), QStringLiteral("isExist"));
}

void TFixedAssetCategory::AddEntry(const TEntryFixedAssetCategory& entry)
{
    WriteEntry(kFixedAssetCategoryFields, kAddEntry, entry);
}

void TFixedAssetCategory::UpdateEntry(const TEntryFixedAssetCategory& entry)
{
    // Add and update share the field list and differ only in the procedure they call.
    WriteEntry(kFixedAssetCategoryFields, kUpdateEntry, entry);
}

void TFixedAssetCategory::DeleteEntry(const QString& categoryId)
{
    // The delete is the only write here that runs inside CommitOrRollback.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(categoryId)})); });
}
