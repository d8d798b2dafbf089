/*
 * Keeps the opening cash rows of accounts: one amount per workplace, account, currency and rate.
 * Add, update and delete each run one stored procedure inside a single commit-or-rollback unit.
 * Update and delete first lock the stored row together with the cash balance layer that holds its
 * amount, matched by workplace, account and key rate. They refuse the change when that layer no
 * longer holds what the change would take from it. Ids arrive as text and are parsed to integers:
 * on a write, an unparseable id throws; on a read, it gives null.
 */
#include "cash/ManagerCashInitiation.h"

#include "cash/InterfaceCashBalance.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"

namespace {
// The keyword fills both LIKE slots, so it matches either the account id or the account name; the
// filter's workplace condition is appended in the last slot.
constexpr const char* kBrowse =
    "SELECT * FROM View_CashInitiation_CashInitiation WHERE (szAccountId LIKE %s OR szAccountName LIKE %s) %s";
constexpr const char* kAddEntry = "CALL CashInitiation_AddEntry(%s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL CashInitiation_UpdateEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL CashInitiation_DeleteEntry(%s)";
constexpr const char* kGetEntry = "SELECT * FROM View_CashInitiation_CashInitiation WHERE intInitiationId = %s";
// Answers with a single flag column, which SelectFlag reads by the name isExist.
constexpr const char* kIsEntryExist = "SELECT CashInitiation_IsEntryExist(%s, %s) AS isExist";
// The row and the layer that holds its amount, locked until the write ends.
constexpr const char* kLockedRow =
    "SELECT i.szWorkplaceId, i.szAccountId, i.decAmount, i.decExchangeRate, COALESCE(b.decBalance, 0) AS decBalance "
    "FROM CRV_CASH_CashInitiation i LEFT JOIN CRV_CASH_CashBalance b ON b.szWorkplaceId = i.szWorkplaceId AND "
    "b.szAccountId = i.szAccountId AND b.decExchangeRate = i.decExchangeRate WHERE i.intInitiationId = %s FOR UPDATE";

// The key is an integer; any other text names no row.
std::optional<qint64> Key(const QString& text)
{
    bool ok = false;
    // Trimming lets " 42 " parse as 42, while "42a" or an empty text gives nullopt.
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Used by the writes, which must name an existing row; GetEntry uses Key directly and returns null
// instead of throwing.
qint64 RequireKey(const QString& text)
{
    const auto id = Key(text);
    if (!id)
        throw EAppError(QStringLiteral("The opening cash row \"%1\" does not exist.").arg(text));
    return *id;
}

// Writes and comparisons both go through the balance's key form of the rate, so a stored row and
// its layer compare equal even when the raw doubles differ.
TSqlValue KeyRate(double rate)
{
    return TSql::Decimal(TCashBalanceConstants::KeyRate(rate));
}
}  // namespace

REGISTER_MANAGER(TCashInitiation)

void TCashInitiation::LoadTexts()
{
    ICashInitiation::LoadTexts();
    fInsufficientCashBalance = Text(TCashBalanceConstants::InsufficientCashBalanceKey());
    // Falls back to a fixed English message when the text key yields nothing.
    if (fInsufficientCashBalance.isEmpty())
        fInsufficientCashBalance = QStringLiteral("The cash balance is insufficient for this amount.");
}

void TCashInitiation::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // One keyword value serves both LIKE slots of kBrowse.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

// What the row's layer loses (all of it, or the decrease when the replacement keeps the layer) must
// still be there: opening cash already paid out cannot be taken back.
void TCashInitiation::RequireLayerCovers(qint64 id, const TEntryCashInitiation* replacement)
{
    // FOR UPDATE holds the row and its layer until the unit ends; the LEFT JOIN with COALESCE
    // reads a balance of 0 when no layer matches.
    auto q = OpenQuery(TSql::Fill(kLockedRow, {TSql::Int(id)}));
    if (q->Eof())
        return;  // the procedures answer for a row that is gone
    const TAmount amount = q->FieldByName("decAmount").AsAmount();
    // Worked example: the stored row holds 1000. A replacement with the same workplace, account
    // (compared case-insensitively) and key rate at 600 loses 400. A replacement on another
    // account loses all 1000. A raise to 1500 gives -500, which is never checked.
    TAmount loss = amount;
    if (replacement && replacement->szWorkplaceId == q->FieldByName("szWorkplaceId").AsString() &&
        replacement->szAccountId.compare(q->FieldByName("szAccountId").AsString(), Qt::CaseInsensitive) == 0 &&
        KeyRate(replacement->decExchangeRate).Text() == KeyRate(q->FieldByName("decExchangeRate").AsFloat()).Text())
        loss = amount - replacement->decAmount;
    // Only a positive loss is checked. With a loss of 400 and a layer balance of 300, the change
    // is refused.
    if (loss > TAmount() && q->FieldByName("decBalance").AsAmount() < loss)
        throw EAppError(fInsufficientCashBalance);
}

void TCashInitiation::AddEntry(const TEntryCashInitiation& entry)
{
    // Adding takes nothing from a layer, so no cover check runs before the procedure.
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddEntry, {TSql::Date(entry.dtmDate), TSql::Text(entry.szWorkplaceId),
                                       TSql::Text(entry.szAccountId), TSql::Amount(entry.decAmount),
                                       TSql::Text(entry.szCurrencyId), KeyRate(entry.decExchangeRate)}));
    });
}

void TCashInitiation::UpdateEntry(const TEntryCashInitiation& entry)
{
    // The key is parsed before the unit opens, so an unknown id throws before any SQL runs.
    const qint64 id = RequireKey(entry.intInitiationId);
    CommitOrRollback([&] {
        // The check runs inside the same unit as the update, so the lock it takes still holds when
        // the procedure writes.
        RequireLayerCovers(id, &entry);
        ExecSQL(TSql::Fill(kUpdateEntry, {TSql::Int(id), TSql::Date(entry.dtmDate), TSql::Text(entry.szWorkplaceId),
                                          TSql::Text(entry.szAccountId), TSql::Amount(entry.decAmount),
                                          TSql::Text(entry.szCurrencyId), KeyRate(entry.decExchangeRate)}));
    });
}

void TCashInitiation::DeleteEntry(const QString& initiationId)
{
    const qint64 id = RequireKey(initiationId);
    CommitOrRollback([&] {
        // With no replacement, the row's whole amount counts as the loss.
        RequireLayerCovers(id, nullptr);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(id)}));
    });
}

std::unique_ptr<TEntryCashInitiation> TCashInitiation::GetEntry(const QString& initiationId)
{
    // Text that is not an integer names no row, so the result is null.
    const auto id = Key(initiationId);
    if (!id)
        return nullptr;
    return ReadEntry(kCashInitiationFields, TSql::Fill(kGetEntry, {TSql::Int(*id)}));
}

bool TCashInitiation::IsEntryExist(const QString& workplaceId, const QString& accountId)
{
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(accountId)}),
                      QStringLiteral("isExist"));
}
