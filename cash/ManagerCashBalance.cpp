/*
 * Keeps cash balances per workplace and account as layers, one row per exchange rate rounded by
 * KeyRate, and checks each change so that no layer and no account total drops below zero. Reads
 * inside a transaction lock the layers they return, so a check and the write after it see the same
 * balances. AddEntry_woc changes one layer, UpdateEntry_woc moves money between a layer on side A
 * and one on side B, and UpdateEntryNoRate_woc spends an amount across an account's layers from
 * the lowest rate up; the _woc methods require an open transaction.
 */
#include "cash/ManagerCashBalance.h"

#include <cmath>

#include "cash/CashDocument.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szAccountId, szAccountName, decExchangeRate, decBalance FROM View_CashBalance_CashBalance "
    "WHERE (decBalance > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s) %s";
constexpr const char* kAddEntry = "CALL CashBalance_AddEntry(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL CashBalance_UpdateEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateBalance = "CALL CashBalance_UpdateBalance(%s, %s, %s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_CashBalance_CashBalance WHERE szWorkplaceId = %s AND szAccountId = %s AND decExchangeRate = %s";
constexpr const char* kIsEntryExist = "SELECT CashBalance_IsEntryExist(%s, %s, %s) AS isExist";
constexpr const char* kGetEntries =
    "SELECT * FROM CRV_CASH_CashBalance WHERE szWorkplaceId = %s AND szAccountId = %s ORDER BY decExchangeRate ASC";
constexpr const char* kGetEntriesLocked =
    "SELECT * FROM CRV_CASH_CashBalance WHERE szWorkplaceId = %s AND szAccountId = %s ORDER BY decExchangeRate ASC "
    "FOR UPDATE";
constexpr const char* kLockedBalance =
    "SELECT decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = %s AND szAccountId = %s AND decExchangeRate = "
    "%s "
    "FOR UPDATE";
constexpr const char* kGetAccountBalance = "SELECT CashBalance_GetAccountBalance(%s, %s) AS decBalance";
constexpr const char* kGetBalance = "SELECT CashBalance_GetBalance(%s, %s, %s) AS decBalance";
constexpr const char* kGetBalanceNoRate = "SELECT CashBalance_GetBalanceNoRate(%s) AS decBalance";

// Account ids compare equal regardless of surrounding spaces and letter case.
bool SameAccount(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
}  // namespace

REGISTER_MANAGER(TCashBalance)

double TCashBalanceConstants::KeyRate(double rate)
{
    if (!std::isfinite(rate))
        return rate;  // TSql refuses it where it would be written
    // Finite rates are rounded to kRateDecimals places through their text form, so rates that
    // differ only beyond those places land on the same layer.
    return QString::number(rate, 'f', kRateDecimals).toDouble();
}

void TCashBalance::LoadTexts()
{
    ICashBalance::LoadTexts();
    fInsufficientCashBalance = Text(TCashBalanceConstants::InsufficientCashBalanceKey());
    fExchangeRateMustBeAboveZero = Text(TCashBalanceConstants::ExchangeRateMustBeAboveZeroKey());
}

void TCashBalance::Insufficient() const
{
    throw EAppError(fInsufficientCashBalance);
}

// A layer at rate 0 would be skipped by every later removal, so its money could be spent twice.
void TCashBalance::RequirePositiveRate(double keyRate) const
{
    // The negated test also refuses NaN, which fails every comparison.
    if (!(keyRate > 0))
        throw EAppError(fExchangeRateMustBeAboveZero);
}

TAmount TCashBalance::ReadAmount(const QString& sql)
{
    auto q = OpenQuery(sql);
    // No row reads as zero, so a layer that does not exist yet counts as an empty one.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

TAmount TCashBalance::LockedBalance(const QString& workplaceId, const QString& accountId, double keyRate)
{
    // The layer's row is locked with FOR UPDATE; the lock is held until the transaction ends, and
    // every caller here runs inside one.
    return ReadAmount(
        TSql::Fill(kLockedBalance, {TSql::Text(workplaceId), TSql::Text(accountId), TSql::Decimal(keyRate)}));
}

void TCashBalance::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // Only layers with a positive balance are listed, matched on account id or account name.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TCashBalance::AddEntry(const TEntryCashBalance& layer)
{
    CommitOrRollback([&] { AddEntry_woc(layer); });
}

void TCashBalance::AddEntry_woc(const TEntryCashBalance& layer)
{
    // The locks taken below last only inside an open transaction, which this requires.
    RequireTransaction();
    const double rate = TCashBalanceConstants::KeyRate(layer.decExchangeRate);
    RequirePositiveRate(rate);
    // The layer goes to the current user's workplace; the layer's own workplace field is not read
    // here.
    const QString workplace = CashDocument::UserWorkplace(CurrentUser());
    if (layer.decBalance < TAmount()) {
        // The account's layers are locked before their sum is checked, so that no other client
        // spends the same money in between.
        TAmount total;
        if (const auto layers = GetEntries(layer.szAccountId))
            for (const auto& l : *layers)
                total += l->decBalance;
        // Both the account total and the single layer at this rate must cover the withdrawal.
        // Example: layers of 100 at rate 1 and 50 at rate 2, adding −80 at rate 2: the total stays
        // at 70, but the layer would reach −30, so it is refused.
        if (total + layer.decBalance < TAmount() ||
            LockedBalance(workplace, layer.szAccountId, rate) + layer.decBalance < TAmount())
            Insufficient();
    }
    // A positive balance is not checked and goes straight to the procedure.
    ExecSQL(TSql::Fill(kAddEntry, {TSql::Text(workplace), TSql::Text(layer.szAccountId), TSql::Decimal(rate),
                                   TSql::Amount(layer.decBalance)}));
}

void TCashBalance::UpdateEntry_woc(const TEntryCashBalance& a, const QString& accountB, TAmount amountB, double rateB)
{
    RequireTransaction();
    const double rateA = TCashBalanceConstants::KeyRate(a.decExchangeRate);
    const double keyB = TCashBalanceConstants::KeyRate(rateB);
    // A side whose key rate is 0 or below is left out of the checks; callers pass −1 to apply only
    // the other side.
    const bool sideA = rateA > 0;
    const bool sideB = keyB > 0;
    // The change each applied layer takes; one layer when both sides name it.
    const bool oneLayer = sideA && sideB && SameAccount(a.szAccountId, accountB) &&
                          TSql::Decimal(rateA).Text() == TSql::Decimal(keyB).Text();
    if (oneLayer) {
        // The checks treat A as receiving a.decBalance and B as giving amountB, so on one layer
        // only the net change counts. Example: A 50 and B 80 on a layer holding 20 give −30 and
        // are refused; on a layer holding 40 they pass.
        const TAmount change = a.decBalance - amountB;
        if (change < TAmount() && LockedBalance(a.szWorkplaceId, accountB, keyB) + change < TAmount())
            Insufficient();
    } else {
        // On separate layers A is checked only when it takes money out, and B only when it gives
        // some.
        if (sideA && a.decBalance < TAmount() &&
            LockedBalance(a.szWorkplaceId, a.szAccountId, rateA) + a.decBalance < TAmount())
            Insufficient();
        if (sideB && amountB > TAmount() && LockedBalance(a.szWorkplaceId, accountB, keyB) - amountB < TAmount())
            Insufficient();
    }
    ExecSQL(TSql::Fill(kUpdateEntry,
                       {TSql::Text(a.szWorkplaceId), TSql::Text(a.szAccountId), TSql::Decimal(rateA),
                        TSql::Amount(a.decBalance), TSql::Text(accountB), TSql::Decimal(keyB), TSql::Amount(amountB)}));
}

void TCashBalance::UpdateEntryNoRate_woc(const TEntryCashBalance& a, const QString& accountB, TAmount amount)
{
    RequireTransaction();
    TEntryCashBalance side = a;
    side.decExchangeRate = -1.0;  // A is not applied while B walks the layers
    if (amount > TAmount()) {
        const auto layers = GetEntries(a.szAccountId);  // locked, lowest rate first
        TAmount total;
        // A null list sums to 0, which is refused for any positive amount, so the walk below runs
        // only with a list.
        if (layers)
            for (const auto& l : *layers)
                total += l->decBalance;
        // Checked before the first removal: the walk never runs past the last layer.
        if (total < amount)
            Insufficient();
        TAmount rest = amount;
        // Example: 150 over layers of 100 at rate 1.0 and 80 at rate 1.2 takes 100 at 1.0, leaves
        // 50, takes 50 at 1.2 and leaves −30, which ends the walk; each take runs with side A
        // switched off.
        for (size_t i = 0; rest > TAmount() && i < layers->size(); ++i) {
            const TEntryCashBalance& layer = *(*layers)[i];
            const TAmount take = std::min(rest, layer.decBalance);
            UpdateEntry_woc(side, accountB, take, layer.decExchangeRate);
            rest -= layer.decBalance;
        }
    }
    // The final call gives B the rate −1, so only A's side is checked and applied at its own rate.
    UpdateEntry_woc(a, accountB, amount, -1.0);
}

void TCashBalance::UpdateBalance(const TEntryCashBalance& layer)
{
    const double rate = TCashBalanceConstants::KeyRate(layer.decExchangeRate);
    RequirePositiveRate(rate);
    // A negative balance is refused outright, and both checks run before the transaction opens.
    if (layer.decBalance < TAmount())
        Insufficient();
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateBalance, {TSql::Text(layer.szWorkplaceId), TSql::Text(layer.szAccountId),
                                            TSql::Decimal(rate), TSql::Amount(layer.decBalance)}));
    });
}

std::unique_ptr<TEntryCashBalance> TCashBalance::GetEntry(const QString& workplaceId, const QString& accountId,
                                                          double rate)
{
    // The rate is rounded by KeyRate so it names the row it was stored under.
    return ReadEntry(kCashBalanceFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(accountId),
                                                                TSql::Decimal(TCashBalanceConstants::KeyRate(rate))}));
}

bool TCashBalance::IsEntryExist(const QString& accountId, double rate)
{
    // Looked up in the current user's workplace.
    return SelectFlag(
        TSql::Fill(kIsEntryExist, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(accountId),
                                   TSql::Decimal(TCashBalanceConstants::KeyRate(rate))}),
        QStringLiteral("isExist"));
}

std::unique_ptr<TEntryList<TEntryCashBalance>> TCashBalance::GetEntries(const QString& accountId)
{
    return GetEntriesIn(CashDocument::UserWorkplace(CurrentUser()), accountId);
}

std::unique_ptr<TEntryList<TEntryCashBalance>> TCashBalance::GetEntriesIn(const QString& workplaceId,
                                                                          const QString& accountId)
{
    // Inside a transaction the layers are read to be spent: they stay locked until it ends.
    const char* sql = Connection()->TransactionDepth() > 0 ? kGetEntriesLocked : kGetEntries;
    return ReadList(kCashBalanceFields, TSql::Fill(sql, {TSql::Text(workplaceId), TSql::Text(accountId)}));
}

TAmount TCashBalance::GetAccountBalance(const QString& accountId)
{
    return ReadAmount(TSql::Fill(kGetAccountBalance,
                                 {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(accountId)}));
}

TAmount TCashBalance::GetBalance(const QString& accountId, double rate)
{
    return ReadAmount(
        TSql::Fill(kGetBalance, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(accountId),
                                 TSql::Decimal(TCashBalanceConstants::KeyRate(rate))}));
}

TAmount TCashBalance::GetBalanceNoRate(const QString& accountId)
{
    // Only the account id is passed; no workplace narrows the sum.
    return ReadAmount(TSql::Fill(kGetBalanceNoRate, {TSql::Text(accountId)}));
}
