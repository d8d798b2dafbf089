/*
 * Reads and writes the disposal receivers through fixed SQL texts. Browsing and pair lists are
 * scoped to a workplace, while single records are addressed by receiver id. Ids pass through
 * FixedAssetIds::Bare before use, and names and notes through TSql::Text. Update and delete each
 * run inside CommitOrRollback; add goes through WriteEntry with the receiver's field list.
 */
#include "fixedassets/ManagerFixedAssetDisposalReceiver.h"

#include "fixedassets/FixedAssetIds.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM CRV_FA_DisposalReceiver WHERE ReceiverId = %s";
constexpr const char* kPairs =
    "SELECT ReceiverId, ReceiverName FROM CRV_FA_DisposalReceiver WHERE WorkplaceId = %s ORDER BY ReceiverId";
constexpr const char* kAddEntry = "CALL FixedAssetDisposalReceiver_AddEntry(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL FixedAssetDisposalReceiver_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL FixedAssetDisposalReceiver_DeleteEntry(%s)";
// The trailing %s takes the filter's extra conditions, such as the workplace, after the keyword
// match.
constexpr const char* kBrowse =
    "SELECT * FROM CRV_FA_DisposalReceiver WHERE (ReceiverName LIKE %s OR Notes LIKE %s) %s";
}  // namespace

REGISTER_MANAGER(TFixedAssetDisposalReceiver)

void TFixedAssetDisposalReceiver::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // One keyword value fills both LIKE slots, so a receiver matches when either its name or its
    // notes match.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, filter.Conditions({.workplace = "WorkplaceId"})}), dataset);
}

std::unique_ptr<TEntryFixedAssetDisposalReceiver> TFixedAssetDisposalReceiver::GetEntry(const QString& receiverId)
{
    return ReadEntry(kFixedAssetDisposalReceiverFields, TSql::Fill(kGetEntry, {FixedAssetIds::Bare(receiverId)}));
}

std::unique_ptr<TPairList> TFixedAssetDisposalReceiver::GetEntryPairData(const QString& workplaceId)
{
    // Only the given workplace's receivers are listed, ordered by id.
    return ReadPairs(TSql::Fill(kPairs, {TSql::Text(workplaceId)}), QStringLiteral("ReceiverId"),
                     QStringLiteral("ReceiverName"));
}

void TFixedAssetDisposalReceiver::AddEntry(const TEntryFixedAssetDisposalReceiver& entry)
{
    WriteEntry(kFixedAssetDisposalReceiverFields, kAddEntry, entry);
}

void TFixedAssetDisposalReceiver::UpdateEntry(const TEntryFixedAssetDisposalReceiver& entry)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateEntry, {FixedAssetIds::Bare(entry.ReceiverId), TSql::Text(entry.ReceiverName),
                                          TSql::Text(entry.Notes)}));
    });
}

void TFixedAssetDisposalReceiver::DeleteEntry(const QString& receiverId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {FixedAssetIds::Bare(receiverId)})); });
}
