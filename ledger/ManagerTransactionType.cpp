/*
 * Serves the transaction-type records of CRV_GL_TransactionType through SQL templates whose %s
 * slots TSql::Fill fills with TSql values. REGISTER_MANAGER registers the class as a manager.
 * Updates and deletes run inside CommitOrRollback. A delete is refused while any journal item
 * still uses the type.
 */
#include "ledger/ManagerTransactionType.h"

#include "framework/FactoryObject.h"

namespace {
// The keyword fills the first two slots, so it is matched against the id or the name. The third
// slot takes an extra clause, which PrepareDataBrowser leaves as TSql::None(). "WHERE 1 AND" lets
// every condition be joined with AND.
constexpr const char* kBrowse =
    "SELECT * FROM CRV_GL_TransactionType WHERE 1 AND (szTranscTypeId LIKE %s OR szTranscTypeName LIKE %s )  %s "
    "ORDER by szTranscTypeId";
constexpr const char* kAddEntry = "Insert INTO CRV_GL_TransactionType VALUES(%s, %s)";
constexpr const char* kUpdateEntry = "UPDATE CRV_GL_TransactionType SET szTranscTypeName=%s  WHERE szTranscTypeId=%s";
constexpr const char* kDeleteEntry = "DELETE FROM CRV_GL_TransactionType WHERE szTranscTypeId = %s";
constexpr const char* kPairs =
    "SELECT szTranscTypeId, szTranscTypeName FROM CRV_GL_TransactionType ORDER BY szTranscTypeName";
constexpr const char* kName = "SELECT szTranscTypeName FROM CRV_GL_TransactionType WHERE szTranscTypeId = %s";
// The count comes back as intCount, and IsEntryExist reads that column through SelectFlag.
constexpr const char* kIsExist =
    "SELECT COUNT(szTranscTypeId) AS intCount FROM CRV_GL_TransactionType WHERE 1 AND szTranscTypeId = %s";
// LIMIT 1 is enough here, because the caller only asks whether any row exists.
constexpr const char* kIsUsed = "SELECT * FROM CRV_GL_JournalItem WHERE 1 AND szTranscTypeId = %s LIMIT 1";
constexpr const char* kGetEntry = "SELECT * FROM CRV_GL_TransactionType WHERE 1 AND szTranscTypeId = %s";
}  // namespace
REGISTER_MANAGER(TTransactionType)

void TTransactionType::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, TSql::None()}), dataset);
}

void TTransactionType::AddEntry(const TEntryTransactionType& entry)
{
    WriteEntry(kTransactionTypeFields, kAddEntry, entry);
}

void TTransactionType::UpdateEntry(const TEntryTransactionType& entry)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateEntry, {TSql::Text(entry.szTranscTypeName), TSql::Text(entry.Key)}));
    });
}

bool TTransactionType::DeleteEntry(const TEntryTransactionType& entry)
{
    bool deleted = false;
    CommitOrRollback([&] {
        deleted = false;  // a rerun decides afresh
        // A type still used by a journal item is left in place, and deleted stays false.
        if (IsEntryUsed(entry.Key))
            return;
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(entry.Key)}));
        deleted = true;
    });
    // Returns true only when the delete statement ran inside the block.
    return deleted;
}

std::unique_ptr<TPairList> TTransactionType::GetEntryPairData()
{
    // The pairs come sorted by name, not by id.
    return ReadPairs(QString::fromLatin1(kPairs), QStringLiteral("szTranscTypeId"), QStringLiteral("szTranscTypeName"));
}

QString TTransactionType::GetTransactionTypeName(const QString& transactionTypeId)
{
    return SelectValue(TSql::Fill(kName, {TSql::Text(transactionTypeId)}), QStringLiteral("szTranscTypeName"));
}

TSqlValue TTransactionType::FormatTransactionTypeId(const QString& transactionTypeId)
{
    // Upper-casing the id before quoting keeps the literal closed whatever the text holds.
    return TSql::Text(transactionTypeId.toUpper());
}

bool TTransactionType::IsEntryExist(const QString& transactionTypeId)
{
    // The id is upper-cased through FormatTransactionTypeId. GetEntry and GetTransactionTypeName
    // pass the id as given.
    return SelectFlag(TSql::Fill(kIsExist, {FormatTransactionTypeId(transactionTypeId)}), QStringLiteral("intCount"));
}

bool TTransactionType::IsEntryUsed(const QString& transactionTypeId)
{
    // The id is trimmed, then upper-cased. Any journal-item row (not Eof) makes the type count as
    // used.
    return !OpenQuery(TSql::Fill(kIsUsed, {FormatTransactionTypeId(transactionTypeId.trimmed())}))->Eof();
}

std::unique_ptr<TEntryTransactionType> TTransactionType::GetEntry(const QString& transactionTypeId)
{
    return ReadEntry(kTransactionTypeFields, TSql::Fill(kGetEntry, {TSql::Text(transactionTypeId)}));
}
