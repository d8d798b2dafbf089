/*
 * Manages the bank records of each workplace through fixed SQL templates: a browser query, stored
 * procedures for add, update and delete, and lookups for one record, an existence flag and
 * pick-list pairs. Each method fills a template with quoted values and hands it to the base
 * class's query helpers, and writes run inside a commit-or-rollback wrapper.
 */
#include "cash/ManagerBank.h"

#include "framework/FactoryObject.h"

namespace {
// The list reads every column the dialog shows, so that an edit opened on a row loads them all.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWpName, szBankId, szAddress, szPhoneNumber, szFaxNumber, szEmail, szUrl "
    "FROM View_Bank_Bank WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR szBankId LIKE %s OR szAddress LIKE %s "
    "OR szPhoneNumber LIKE %s) %s";
constexpr const char* kAddEntry = "CALL Bank_AddEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Bank_UpdateEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Bank_DeleteEntry(%s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Bank_Bank WHERE szWorkplaceId = %s AND szBankId = %s";
constexpr const char* kIsEntryExist = "SELECT Bank_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kPairEntries = "SELECT * FROM View_Bank_Bank WHERE szWorkplaceId = %s";
}  // namespace

REGISTER_MANAGER(TBank)

void TBank::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The one keyword value fills all five LIKE placeholders, so a row matches when any of
    // workplace id, workplace name, bank id, address or phone number is like it; the last
    // placeholder takes the filter's own conditions, keyed on szWorkplaceId.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TBank::AddEntry(const TEntryBank& entry)
{
    WriteEntry(kBankFields, kAddEntry, entry);
}

void TBank::UpdateEntry(const TEntryBank& entry)
{
    WriteEntry(kBankFields, kUpdateEntry, entry);
}

void TBank::DeleteEntry(const QString& workplaceId, const QString& bankId)
{
    // The workplace id and bank id together name the row, and the delete is rolled back if the
    // procedure fails.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(bankId)})); });
}

std::unique_ptr<TEntryBank> TBank::GetEntry(const QString& workplaceId, const QString& bankId)
{
    return ReadEntry(kBankFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(bankId)}));
}

bool TBank::IsEntryExist(const QString& workplaceId, const QString& bankId)
{
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(bankId)}),
                      QStringLiteral("isExist"));
}

std::unique_ptr<TPairList> TBank::GetPairEntries(const QString& workplaceId)
{
    // One pair per bank of the given workplace, keyed by szBankId.
    return ReadPairs(TSql::Fill(kPairEntries, {TSql::Text(workplaceId)}), QStringLiteral("szBankId"));
}
