/*
 * Manages the bank accounts held at each bank of a workplace: a keyword browser, add, update and
 * delete through stored procedures, one-record reads, a pick list of account ids and the account's
 * currency. Reads that take a workplace id use it as given, while DeleteEntry and GetCurrency work
 * in the current user's workplace.
 */
#include "cash/ManagerBankAccount.h"

#include "cash/CashDocument.h"
#include "framework/FactoryObject.h"

namespace {
// Every column of the view, so that an edit opened on a row loads the whole record.
constexpr const char* kBrowse =
    "SELECT * FROM View_BankAccount_BankAccount WHERE (szBankId LIKE %s OR szBankAccountId LIKE %s) %s";
constexpr const char* kAddEntry = "CALL BankAccount_AddEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL BankAccount_UpdateEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL BankAccount_DeleteEntry(%s, %s, %s)";
constexpr const char* kPairData =
    "SELECT szBankAccountId FROM CRV_GEN_BankAccount WHERE szWorkplaceId = %s AND szBankId = %s";
constexpr const char* kGetEntry =
    "SELECT * FROM View_BankAccount_BankAccount WHERE szWorkplaceId = %s AND szBankId = %s AND szBankAccountId = %s";
constexpr const char* kGetCurrency =
    "SELECT szCurrencyId FROM View_BankAccount_BankAccount WHERE szWorkplaceId = %s AND szBankId = %s AND "
    "szBankAccountId = %s";
}  // namespace

REGISTER_MANAGER(TBankAccount)

void TBankAccount::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The keyword is matched against the bank id and the bank account id only; the filter's
    // conditions, keyed on szWorkplaceId, fill the last placeholder.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TBankAccount::AddEntry(const TEntryBankAccount& entry)
{
    WriteEntry(kBankAccountFields, kAddEntry, entry);
}

void TBankAccount::UpdateEntry(const TEntryBankAccount& entry)
{
    WriteEntry(kBankAccountFields, kUpdateEntry, entry);
}

void TBankAccount::DeleteEntry(const QString& bankId, const QString& bankAccountId)
{
    // No workplace is passed in: the account is deleted from the current user's workplace, so an
    // account with the same ids in another workplace stays.
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(bankId),
                                          TSql::Text(bankAccountId)}));
    });
}

std::unique_ptr<TPairList> TBankAccount::GetEntryPairData(const QString& workplaceId, const QString& bankId)
{
    // Reads the plain table rather than the view and keys each pair by szBankAccountId.
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId), TSql::Text(bankId)}),
                     QStringLiteral("szBankAccountId"));
}

std::unique_ptr<TEntryBankAccount> TBankAccount::GetEntry(const QString& workplaceId, const QString& bankId,
                                                          const QString& bankAccountId)
{
    return ReadEntry(kBankAccountFields,
                     TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(bankId), TSql::Text(bankAccountId)}));
}

void TBankAccount::GetCurrency(const QString& bankId, const QString& bankAccountId, QString& currencyId)
{
    // The currency is written into the out parameter, read from the view row of the user's
    // workplace, bank and account.
    currencyId = SelectValue(TSql::Fill(kGetCurrency, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())),
                                                       TSql::Text(bankId), TSql::Text(bankAccountId)}),
                             QStringLiteral("szCurrencyId"));
}
