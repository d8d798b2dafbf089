/*
 * Keeps customers' deposit money in rows keyed by workplace, customer, currency and exchange rate,
 * each with an amount. When a transaction is open, reads that come before a write lock their rows
 * through LockRows, so the value read stays true until commit. AddEntry commits its own insert,
 * while UpdateEntry_woc and DepositBalanceLoop_woc need a transaction that the caller opens and
 * commits. The loop reads a currency's rows lowest rate first and hands each callback the share it
 * takes from one row.
 */
#include "cash/ManagerDepositBalance.h"

#include "cash/DepositTexts.h"
#include "cash/InterfaceCashBalance.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetAmount = "SELECT DepositBalance_GetBalance(%s, %s, %s, %s)";
constexpr const char* kGetCustomerBalance = "SELECT DepositBalance_GetCustomerBalance(%s, %s, %s)";
constexpr const char* kIsEntryExist = "SELECT DepositBalance_IsEntryExist(%s, %s, %s)";
// The ascending rate order is what makes DepositBalanceLoop_woc take from the lowest-rate row
// first.
constexpr const char* kGetList =
    "SELECT intRecId, szWorkplaceId, szCustomerId, szCustomerName, szCurrencyId, decExchangeRate, decAmount FROM "
    "View_DepositBalance_DepositBalance WHERE szWorkplaceId = %s AND szCustomerId = %s AND szCurrencyId = %s ORDER "
    "BY decExchangeRate";
constexpr const char* kGetEntry = "SELECT * FROM View_DepositBalance_DepositBalance WHERE intRecId = %s";
// Lists only rows that hold money; the three LIKE places take the keyword and the last place takes
// the filter's conditions.
constexpr const char* kBrowseViewer =
    "SELECT szCustomerId, szCustomerName, szCurrencyId, szCurrencyName, decExchangeRate, decAmount FROM "
    "View_DepositBalance_DepositBalance WHERE (decAmount > 0) AND (szCustomerId LIKE %s OR szCustomerName LIKE %s OR "
    "szCurrencyId LIKE %s) %s ORDER BY szCustomerName";
// Sums every rate of a workplace, customer and currency into one line, empty rows included.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWorkplaceName, szCustomerId, szCustomerName, szCurrencyId, szCurrencyName, "
    "SUM(decAmount) AS decAmount FROM View_DepositBalance_DepositBalance WHERE (szCustomerId LIKE %s OR "
    "szCustomerName LIKE %s OR szCurrencyId LIKE %s) %s GROUP BY szWorkplaceId, szCustomerId, szCurrencyId";
constexpr const char* kAddEntry = "CALL DepositBalance_AddEntry(%s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL DepositBalance_UpdateEntry(%s, %s, %s, %s, %s)";
constexpr const char* kLockRows =
    "SELECT intRecId FROM CRV_CASH_DepositBalance WHERE szWorkplaceId = %s AND szCustomerId = %s AND szCurrencyId = "
    "%s FOR UPDATE";
// The same lock narrowed to one rate key, for a read of one row's amount.
constexpr const char* kLockRate =
    "SELECT intRecId FROM CRV_CASH_DepositBalance WHERE szWorkplaceId = %s AND szCustomerId = %s AND szCurrencyId = "
    "%s AND decExchangeRate = %s FOR UPDATE";

// The rate as the row's key holds it: rounded to the scale the rows store.
TSqlValue Rate(double rate)
{
    // Every query and write passes its rate through here, so the key written by an add and the
    // value compared by a read or a lock are the same rounded number.
    return TSql::Decimal(TCashBalanceConstants::KeyRate(rate));
}
}  // namespace

REGISTER_MANAGER(TDepositBalance)

void TDepositBalance::LoadTexts()
{
    IDepositBalance::LoadTexts();
    fDepositCannotBeLessThanZero = Text(TDepositBalanceConstants::DepositCannotBeLessThanZeroKey());
    fDepositDoesNotCover = Text(TDepositBalanceConstants::DepositDoesNotCoverKey());
    fExchangeMustBeDefined = Text(DepositTexts::ExchangeMustBeDefinedKey());
}

void TDepositBalance::LockRows(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                               const TSqlValue* rate)
{
    // With no transaction open, a lock would end with its own statement, so none is taken and the
    // read reflects only its own moment.
    if (Connection()->TransactionDepth() == 0)
        return;
    if (rate)
        OpenQuery(
            TSql::Fill(kLockRate, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId), *rate}));
    else
        OpenQuery(TSql::Fill(kLockRows, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId)}));
}

void TDepositBalance::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TDepositBalance::PrepareDataBrowserViewer(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseViewer, {k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

TAmount TDepositBalance::GetAmount(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                                   double rate)
{
    // Rounded once, so the lock and the read name the same row.
    const TSqlValue r = Rate(rate);
    LockRows(workplaceId, customerId, currencyId, &r);
    auto q =
        OpenQuery(TSql::Fill(kGetAmount, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId), r}));
    // A missing row reads as a default TAmount, the zero that the other checks compare against.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

TAmount TDepositBalance::GetCustomerBalance(const QString& workplaceId, const QString& customerId,
                                            const QString& currencyId)
{
    // Locks the rows of every rate of the currency, not just one rate.
    LockRows(workplaceId, customerId, currencyId);
    auto q = OpenQuery(
        TSql::Fill(kGetCustomerBalance, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId)}));
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

int TDepositBalance::IsEntryExist(const QString& workplaceId, const QString& customerId, const QString& currencyId)
{
    // Takes no lock; returns 0 when the function gives no row.
    auto q =
        OpenQuery(TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId)}));
    return q->Eof() ? 0 : q->Fields(0).AsInteger();
}

std::unique_ptr<TEntryList<TEntryDepositBalance>> TDepositBalance::GetListDepositBalance(const QString& workplaceId,
                                                                                         const QString& customerId,
                                                                                         const QString& currencyId)
{
    LockRows(workplaceId, customerId, currencyId);
    return ReadList(kDepositBalanceFields,
                    TSql::Fill(kGetList, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId)}));
}

std::unique_ptr<TEntryDepositBalance> TDepositBalance::GetEntry(const QString& recId)
{
    bool ok = false;
    // Surrounding spaces are trimmed, so " 42 " reads row 42, while a text that is not a number
    // returns null without a query.
    const qint64 id = recId.trimmed().toLongLong(&ok);
    if (!ok)
        return nullptr;
    return ReadEntry(kDepositBalanceFields, TSql::Fill(kGetEntry, {TSql::Int(id)}));
}

void TDepositBalance::AddEntry(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                               double rate, TAmount amount)
{
    // The rate is the row's key: a rate stored as 0 would hold money no return can take out.
    Documents::RequireRate(rate, fExchangeMustBeDefined);
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddEntry, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId),
                                       Rate(rate), TSql::Amount(amount)}));
    });
}

void TDepositBalance::UpdateEntry_woc(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                                      double rate, TAmount amount)
{
    // Runs in the caller's transaction and leaves the commit to it; the amount replaces the row's
    // amount rather than being added to it.
    RequireTransaction();
    // Zero is accepted; only a negative amount is refused.
    if (amount < TAmount())
        throw EAppError(fDepositCannotBeLessThanZero);
    ExecSQL(TSql::Fill(kUpdateEntry, {TSql::Text(workplaceId), TSql::Text(customerId), TSql::Text(currencyId),
                                      Rate(rate), TSql::Amount(amount)}));
}

void TDepositBalance::DepositBalanceLoop_woc(const QString& referenceId, const QString& workplaceId,
                                             const QString& customerId, const QString& currencyId, TAmount amount,
                                             const TDepositBalanceLoopCallback& callback)
{
    RequireTransaction();
    // Nothing to take: no rows are read or locked and no callback runs.
    if (amount <= TAmount())
        return;
    const auto rows = GetListDepositBalance(workplaceId, customerId, currencyId);  // locked, lowest rate first
    // Sums the currency's rows over all rates.
    TAmount held;
    if (rows)
        for (const auto& row : *rows)
            held += row->decAmount;
    // Refused before the first callback: a caller that skipped its own test records no use of
    // money that is not there.
    if (held < amount)
        throw EAppError(fDepositDoesNotCover);
    // Example: rows of 30 and 50 in rate order and an amount of 60. The first row gives 30 and
    // leaves 30; the second gives min(30, 50) = 30 and rest becomes -20, which ends the loop. Rest
    // may drop below zero, but taken never exceeds what was still needed.
    TAmount rest = amount;
    for (const auto& row : *rows) {
        if (rest <= TAmount())
            break;
        const TAmount taken = std::min(rest, row->decAmount);
        rest -= row->decAmount;
        // With no callback, the call only checks and locks the rows.
        if (callback)
            callback(this, referenceId, workplaceId, customerId, currencyId, *row, taken);
    }
}
