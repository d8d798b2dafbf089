/*
 * Handles cash-out documents, which are payments from one account, on top of the shared cash
 * document manager described by kKind. Clearing a payment spends the account's cash balance
 * layers, lowest rate first. It writes one detail row per layer drawn from and adds each part's
 * value into a cost. The journal credits the cash account at that cost, debits each item line, and
 * sends the difference to gain and loss. Add locks and totals the layers before drawing a number.
 * Update returns the stored clearing and clears again. The _woc methods require an open
 * transaction, and the others wrap them in a unit.
 */
#include "cash/ManagerCashOut.h"

#include <QScopeGuard>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/CashDocumentChecks.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashType.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/JournalReference.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceTax.h"

namespace {
// The same keyword fills all ten LIKE slots; the filter's conditions follow, and the newest
// transaction comes first.
constexpr const char* kBrowse =
    "SELECT intTransactionId, szCashOutId, szWorkplaceId, szWpName, szAnnotation, dtmDate, szAccountId, decAmount, "
    "decExchangeRate, szCurrencyId, szPayeeId, szGiroStatusId, szJournalReferenceId FROM View_CashOut_CashOut "
    "WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR szCashOutId LIKE %sOR szObjectId LIKE %s OR "
    "szObjectName LIKE %s OR dtmDate LIKE %s OR szPayeeId LIKE %s OR szAnnotation LIKE %s OR szAccountId LIKE %s "
    "OR szGiroStatusId LIKE %s) %s ORDER BY intTransactionId DESC";
// One row per layer a payment drew from: transaction, account, key rate and amount. UndoClearing
// reads these rows to give the money back.
constexpr const char* kAddDetail = "CALL CashOutTransactionDetail_AddEntry(%d, %s, %s, %s)";
constexpr const char* kDeleteDetails = "CALL CashOutTransactionDetail_DeleteEntry(%d)";
constexpr const char* kGetDetails = "SELECT * FROM CRV_CASH_CashOutTransactionDetail WHERE intTransactionId = %d";
// GetAmount turns a missing row into a zero amount.
constexpr const char* kGetAmount = "SELECT CashOut_GetAmount(%d) AS decAmount";

using CashDocument::kCleared;
constexpr auto Same = CashDocument::SameCode;

// The names, keys and field lists the shared manager works from. flowSide places payments on the
// credit side of the flow layer.
const TCashDocumentKind<TEntryCashOut, TEntryCashOutItem> kKind{
    .document = QStringLiteral("CashOut"),
    .number = QStringLiteral("szCashOutId"),
    .party = QStringLiteral("szPayeeId"),
    .cashTypeId = TCashTypeConstants::CashOut(),
    .managerClassName = TCashOutConstants::ManagerClassName(),
    .flexibleKeyIdKey = TCashOutConstants::FlexibleKeyIdKey(),
    .transactionTypeIdKey = TCashOutConstants::TransactionTypeIdKey(),
    .journalEntryNotFoundKey = TCashOutConstants::JournalEntryNotFoundKey(),
    .insufficientCashBalanceKey = TCashOutConstants::InsufficientCashBalanceKey(),
    .fields = kCashOutFields,
    .itemFields = kCashOutItemFields,
    .flowSide = &TEntryCashFlowLayer::decCredit};
}  // namespace

REGISTER_MANAGER(TCashOut)

TCashOut::TCashOut() : TCashDocumentManager(kKind) {}

void TCashOut::LoadTexts()
{
    TCashDocumentManager::LoadTexts();
    fNegativeAmount = Text(NegativeAmountKey());
    fNoValueToSave = Text(NoValueToSaveKey());
}

// The exception carries the balance still available and the currency, so a caller can show how
// much can be paid.
void TCashOut::Insufficient(const TEntryCashOut& entry, TAmount available) const
{
    throw ECashOutInsufficient(fInsufficientCashBalance, available, entry.szCurrencyId);
}

void TCashOut::RefuseNegative(const TEntryCashOut& entry) const
{
    // A negative amount is always refused. For example, 0 passes for a payroll cash-out but throws
    // NoValueToSave for any other cash type.
    if (entry.decAmount < TAmount())
        throw EAppError(fNegativeAmount);
    // A payroll of nothing to pay is still approved through its cash-out (of 0, booking no
    // journal); every other cash-out moves money or is refused, as its dialog refuses it.
    if (entry.decAmount.IsZero() && !Same(entry.szCashTypeId, TCashTypeConstants::Payroll()))
        throw EAppError(fNoValueToSave);
}

void TCashOut::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Ten keyword slots, followed by the filter's conditions on workplace, date, cash type, giro
    // status and payee.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k, k, k,
                                     filter.Conditions({.workplace = "szWorkplaceId",
                                                        .date = "dtmDate",
                                                        .kind = "szCashTypeId",
                                                        .status = "szGiroStatusId",
                                                        .party = "szPayeeId"})}),
                dataset);
}

// ---- adding

TAmount TCashOut::LayersTotal(const TEntryList<TEntryCashBalance>* layers)
{
    // A null list, meaning no layers were read, totals 0.
    TAmount total;
    if (layers)
        for (const auto& layer : *layers)
            total += layer->decBalance;
    return total;
}

void TCashOut::AddEntry_woc(TEntryCashOut& entry, bool generateId)
{
    // The order below matters: rate and bookability checks, then settings, then locked layers,
    // then the number, then the row, then clearing.
    RequireTransaction();
    UseBaseRate(entry);
    RequireBookable(entry);
    if (Same(entry.szGiroStatusId, kCleared))
        RefuseNegative(entry);
    // Settings first: every payment from the account waits for the layers from here to the commit.
    const QString numbering = generateId ? Numbering(entry) : QString();
    const bool cleared = Same(entry.szGiroStatusId, kCleared);
    // A document dated before the financial year books no journal.
    const bool booked = cleared && IsInFinancialYear(entry);
    std::optional<TJournalSettingsAhead> journalAhead;
    // The journal settings are read now, before the layers are locked, like the numbering.
    if (booked)
        journalAhead.emplace(*this, entry);
    if (cleared)
        fClearingAhead = ReadClearingSettings(entry, true);
    const auto forgetClearing = qScopeGuard([this] { fClearingAhead.reset(); });
    // The layers are locked before they are summed and before the number is taken: two payments
    // from one account queue here instead of both spending the same money. They stay locked, so
    // the clearing below spends them as read here.
    const auto layers = CashBalance()->GetEntriesIn(entry.szWorkplaceId, entry.szAccountId);
    // Example: layers totalling 700 against a payment of 1000 throw with 700 available, before any
    // number is drawn.
    if (const TAmount available = LayersTotal(layers.get()); available < entry.decAmount)
        Insufficient(entry, available);
    if (generateId)
        DrawNumber(entry, numbering);
    AddEntryOnly_woc(entry);
    if (cleared) {
        TAmount cost;
        // The layers locked and summed above are passed on, so clearing spends exactly what was
        // checked.
        Clear(entry, cost, true, layers.get());
        // A cleared payment dated before the financial year still spends its layers but books no
        // journal.
        if (booked)
            AddJournal(entry, cost);
    }
}

void TCashOut::AddEntryCashOutTransactionDetail_woc(const QString& accountId, qint64 transactionId, double rate,
                                                    TAmount amount)
{
    RequireTransaction();
    // The rate is stored in the balance's key form, so the detail names the layer it came from.
    ExecSQL(TSql::Fill(kAddDetail, {TSql::Int(transactionId), TSql::Text(accountId),
                                    TSql::Decimal(TCashBalanceConstants::KeyRate(rate)), TSql::Amount(amount)}));
}

// ---- clearing

void TCashOut::ClearCheck(TEntryCashOut& entry, TAmount& cost, bool useDayRate)
{
    // RunUnit is also given a callback that sets cost back to zero.
    Documents::RunUnit(
        *this, [&] { ClearCheck_woc(entry, cost, useDayRate); }, [&] { cost = TAmount(); });
}

void TCashOut::ClearCheck_woc(TEntryCashOut& entry, TAmount& cost, bool useDayRate)
{
    RequireTransaction();
    Clear(entry, cost, useDayRate, nullptr);
}

void TCashOut::Clear(TEntryCashOut& entry, TAmount& cost, bool useDayRate, const TEntryList<TEntryCashBalance>* locked)
{
    // The status is written before the layers are spent.
    ExecSQL(TSql::Fill(fSql.updateStatus, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szGiroStatusId)}));
    ConsumeLayers(entry, cost, useDayRate, locked);
}

void TCashOut::ConsumeLayers(TEntryCashOut& entry, TAmount& cost, bool useDayRate,
                             const TEntryList<TEntryCashBalance>* locked)
{
    // This check also catches giros, which are cleared long after their add.
    RefuseNegative(entry);  // a giro cleared later
    RequireBookable(entry);
    // cost accumulates below, so it starts from zero on every call.
    cost = TAmount();
    std::unique_ptr<TEntryList<TEntryCashBalance>> read;
    if (!locked) {
        read = CashBalance()->GetEntriesIn(entry.szWorkplaceId, entry.szAccountId);  // locked, lowest rate first
        locked = read.get();
    }
    // Paths without a balance check (giro clearing, a rewrite) must not pay from nothing.
    if (const TAmount available = LayersTotal(locked); available < entry.decAmount)
        Insufficient(entry, available);
    // Reached with no list only when the amount is 0; nothing is spent then.
    if (!locked)
        return;
    const TClearingSettings settings =
        fClearingAhead && useDayRate ? *fClearingAhead : ReadClearingSettings(entry, useDayRate);
    const bool layerRates = settings.layerRates;
    // Without per-layer rates, every part is valued at one rate: the day's rate or the document's.
    const double oneRate = useDayRate ? settings.dayRate : entry.decExchangeRate;
    TEntryCashBalance noSide;
    noSide.szWorkplaceId = entry.szWorkplaceId;  // rate 0: side A is not applied
    TAmount rest = entry.decAmount;
    // Example: layers of 300 at 1.0 and 500 at 1.2, and a payment of 600. The loop takes 300 (rest
    // 300), then 300 (rest -200, so it stops). With layer rates the cost is 300 + 360 = 660.
    for (const auto& layer : *locked) {
        if (rest <= TAmount())
            break;
        const TAmount take = std::min(rest, layer->decBalance);
        rest -= layer->decBalance;
        AddEntryCashOutTransactionDetail_woc(layer->szAccountId, entry.intTransactionId, layer->decExchangeRate, take);
        // Takes the part out of the account's layer at that layer's rate.
        CashBalance()->UpdateEntry_woc(noSide, entry.szAccountId, take, layer->decExchangeRate);
        cost += take.MultipliedHalfEven(layerRates ? layer->decExchangeRate : oneRate);
    }
    // An exact-rate document ignores the layer valuation: cost is the amount times its own rate.
    if (entry.isExactRate)
        cost = entry.decAmount.MultipliedHalfEven(entry.decExchangeRate);
}

TCashOut::TClearingSettings TCashOut::ReadClearingSettings(const TEntryCashOut& entry, bool useDayRate)
{
    TClearingSettings settings;
    // The workplace's setting chooses valuation at each layer's own rate.
    settings.layerRates =
        TUtils::ParseBoolean(Configuration()->GetConfig(TCashOutConstants::ManagerClassName(), entry.szWorkplaceId,
                                                        TCashOutConstants::ConsiderIncomingExchangeRateKey()));
    // The day's rate is fetched only for day-rate clearing; otherwise dayRate stays 0 and is not
    // used.
    if (useDayRate)
        settings.dayRate = Factory()
                               ->Get<ICurrency>(TCurrencyConstants::ManagerClassName())
                               ->GetExchangeRate(entry.szWorkplaceId, entry.szCurrencyId, entry.dtmDate.date());
    return settings;
}

void TCashOut::UndoClearing(const TEntryCashOut& entry)
{
    // Reads the stored details, not the caller's record. A document that was never stored has
    // nothing to give back.
    const auto stored = GetEntry(entry.intTransactionId);
    if (!stored)
        return;
    // Each amount goes back to the layer it came from (its own account and rate), also when the
    // document's account has been changed since.
    for (const auto& detail : stored->TransactionDetails) {
        TEntryCashBalance layer;
        layer.szWorkplaceId = entry.szWorkplaceId;
        layer.szAccountId = detail->szAccountId;
        layer.decExchangeRate = detail->decExchangeRate;
        layer.decBalance = detail->decAmount;
        // Hands each detail's amount back to its account's layer at the detail's own rate.
        CashBalance()->UpdateEntry_woc(layer, detail->szAccountId, detail->decAmount, 0.0);
    }
    // The details go only after every amount is back, so a later clearing writes a fresh set.
    ExecSQL(TSql::Fill(kDeleteDetails, {TSql::Int(entry.intTransactionId)}));
}

void TCashOut::DeleteCashOutTransactionDetail_woc(const TEntryCashOut& entry)
{
    RequireTransaction();
    UndoClearing(entry);
}

void TCashOut::UpdateCashOutTransactionDetail_woc(TEntryCashOut& entry, TAmount& cost)
{
    RequireTransaction();
    UndoClearing(entry);
    // Re-clears at the day's rate with freshly read layers.
    ConsumeLayers(entry, cost, true);
}

// ---- journal

std::unique_ptr<TEntryJournal> TCashOut::BuildJournal(TEntryCashOut& entry, const QString& userId, TAmount cost)
{
    QString subjectId, gainLossId;
    // StartJournal also returns the subject and the gain/loss account used below.
    auto journal = StartJournal(entry, userId, subjectId, gainLossId);
    journal.Line(entry.szWorkplaceId, entry.szAccountId, entry.szWorkplaceId, subjectId, 1, entry.szAnnotation)
        .decCredit = cost;
    double debits = 0;  // kept unrounded, as the lines' exact sum
    int number = 2;
    for (const auto& item : entry.Items) {
        // LineValue gives the item's value, with empty rates taking the document's.
        const double debit = LineValue(entry, *item);
        journal
            .Line(item->szWorkplaceId, item->szAccountId, item->szWorkplaceId, item->szSubjectId, number++,
                  item->szAnnotation)
            .decDebit = Documents::TJournalBuilder::Round(debit);
        debits += debit;
    }
    // Example: debits summing to 700 against a cost of 660 leave 40 for the gain/loss line, which
    // takes the next number.
    journal.Balance(Documents::TJournalBuilder::Round(debits - cost.ToDouble()), entry.szWorkplaceId, gainLossId,
                    entry.szWorkplaceId, subjectId, number, entry.szAnnotation);
    return journal.Take();
}

void TCashOut::AddJournal(TEntryCashOut& entry, TAmount cost)
{
    // The journal is booked under the current user.
    BookJournal(entry, *BuildJournal(entry, UserId(), cost));
}

// ---- updating

void TCashOut::UpdateEntry_woc(TEntryCashOut& entry)
{
    RequireTransaction();
    UseBaseRate(entry);
    RequireBookable(entry);
    // The transaction id is looked up by workplace and number; whatever id the caller's record
    // carries is ignored.
    entry.intTransactionId = TransactionIdIn(entry.szWorkplaceId, entry.szCashOutId);
    // The lock comes before the stored document is read, so a concurrent change starts from what
    // this one writes.
    LockDocument(entry.intTransactionId);
    const auto stored = GetEntry(entry.intTransactionId);
    const bool cleared = stored && Same(stored->szGiroStatusId, kCleared);
    if (cleared)
        RefuseNegative(entry);
    // What the stored document took from this account comes back to it before the check.
    TAmount available = LayersTotal(CashBalance()->GetEntriesIn(entry.szWorkplaceId, entry.szAccountId).get());
    if (cleared && Same(stored->szAccountId, entry.szAccountId))
        available += stored->decAmount;
    if (available < entry.decAmount)
        Insufficient(entry, available);
    // The stored reference is the one that counts, whatever the caller's record carries.
    TJournalKey key;
    // A journal counts only if the stored reference decodes to a key and that journal exists.
    const bool hasJournal = stored && StoredJournal(*stored, key) && Journal()->IsEntryExist(key);
    if (stored)
        entry.szJournalReferenceId = stored->szJournalReferenceId;
    if (cleared) {
        // The old parts are returned before spending again, so the layers read by ConsumeLayers
        // include them.
        UndoClearing(entry);
        TAmount cost;
        ConsumeLayers(entry, cost, true);
        // KeepJournal gets a builder rather than a built journal, so the journal is built only if
        // it needs one.
        KeepJournal(entry, hasJournal, key, [&] { return BuildJournal(entry, UserId(), cost); });
    }
    // The header is written only after the clearing and journal steps succeed.
    UpdateEntryOnly_woc(entry);
}

// ---- deleting

void TCashOut::DeleteEntry(qint64 transactionId)
{
    Documents::RunUnit(*this, [&] { DeleteEntry_woc(transactionId); });
}

void TCashOut::DeleteEntry_woc(qint64 transactionId)
{
    DeleteStored_woc(transactionId);
}

void TCashOut::DeleteEntryByCashOutId(const QString& cashOutId)
{
    Documents::RunUnit(*this, [&] { DeleteEntryByCashOutId_woc(cashOutId); });
}

void TCashOut::DeleteEntryByCashOutId_woc(const QString& cashOutId)
{
    RequireTransaction();
    // The number is resolved to its transaction id before the delete.
    DeleteEntry_woc(GetTransactionId(cashOutId));
}

// ---- giros

void TCashOut::ClearGiro(TEntryCashOut& stored)
{
    TAmount cost;
    // A giro is cleared at the day's rate on freshly locked layers, and its journal is booked
    // right away.
    ClearCheck_woc(stored, cost, true);
    AddJournal(stored, cost);
}

void TCashOut::UndoGiro(TEntryCashOut& stored)
{
    UndoClearing(stored);
}

// ---- reading

std::unique_ptr<TEntryCashOut> TCashOut::ReadDocument(const QString& headerSql)
{
    auto entry = TCashDocumentManager::ReadDocument(headerSql);
    if (!entry)
        return nullptr;
    // The clearing details are attached when their list can be read.
    if (auto details =
            ReadList(kCashOutTransactionDetailFields, TSql::Fill(kGetDetails, {TSql::Int(entry->intTransactionId)})))
        entry->TransactionDetails = std::move(*details);
    return entry;
}

std::unique_ptr<TEntryCashOut> TCashOut::GetEntryByCashOutId(const QString& cashOutId)
{
    return GetEntryByNumber(cashOutId);
}

TAmount TCashOut::GetAmount(qint64 transactionId)
{
    auto q = OpenQuery(TSql::Fill(kGetAmount, {TSql::Int(transactionId)}));
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

bool TCashOut::IsCashOutIdExist(const QString& cashOutId)
{
    return IsNumberExist(cashOutId);
}
