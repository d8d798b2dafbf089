/*
 * Reads and writes the assets of the workplaces. Reads select from FixedAsset_Asset or
 * CRV_FA_Asset, and each write calls one stored procedure inside CommitOrRollback, so a write
 * either commits alone or leaves nothing. Every asset id goes through FixedAssetIds::Bare before
 * it is placed in a statement; names, descriptions, categories and workplaces go in as text.
 */
#include "fixedassets/ManagerFixedAsset.h"

#include "fixedassets/FixedAssetIds.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM FixedAsset_Asset WHERE AssetId = %s";
constexpr const char* kGetAssetName = "SELECT AssetName FROM CRV_FA_Asset WHERE AssetId = %s";
constexpr const char* kAddEntry = "CALL FixedAsset_AddEntry(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL FixedAsset_UpdateEntry(%s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL FixedAsset_DeleteEntry(%s)";
// Four keyword placeholders, then one for the filter's conditions; the category join is LEFT, so
// an asset without a category still lists.
constexpr const char* kBrowse =
    "SELECT AssetId, AssetName, CategoryId, CategoryName FROM CRV_FA_Asset LEFT JOIN CRV_FA_Category USING "
    "(CategoryId) WHERE (AssetId LIKE %s OR AssetName LIKE %s OR CategoryId LIKE %s OR CategoryName LIKE %s) %s";
}  // namespace

REGISTER_MANAGER(TFixedAsset)

void TFixedAsset::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The keyword fills all four LIKE places; of the filter's conditions only the workplace is
    // mapped, to WorkplaceId.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, filter.Conditions({.workplace = "WorkplaceId"})}), dataset);
}

std::unique_ptr<TEntryFixedAsset> TFixedAsset::GetEntry(const QString& assetId)
{
    return ReadEntry(kFixedAssetFields, TSql::Fill(kGetEntry, {FixedAssetIds::Bare(assetId)}));
}

QString TFixedAsset::GetAssetName(const QString& assetId)
{
    // Only the AssetName column is read.
    return SelectValue(TSql::Fill(kGetAssetName, {FixedAssetIds::Bare(assetId)}), QStringLiteral("AssetName"));
}

void TFixedAsset::AddEntry(const TEntryFixedAsset& entry)
{
    CommitOrRollback([&] {
        // The procedure gets no id: the database gives it.
        ExecSQL(TSql::Fill(kAddEntry, {TSql::Text(entry.AssetName), TSql::Text(entry.Description),
                                       TSql::Text(entry.CategoryId), TSql::Text(entry.WorkplaceId)}));
    });
}

void TFixedAsset::UpdateEntry(const TEntryFixedAsset& entry)
{
    CommitOrRollback([&] {
        // The id goes first, then the same four values the add takes.
        ExecSQL(TSql::Fill(kUpdateEntry, {FixedAssetIds::Bare(entry.AssetId), TSql::Text(entry.AssetName),
                                          TSql::Text(entry.Description), TSql::Text(entry.CategoryId),
                                          TSql::Text(entry.WorkplaceId)}));
    });
}

void TFixedAsset::DeleteEntry(const QString& assetId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {FixedAssetIds::Bare(assetId)})); });
}
