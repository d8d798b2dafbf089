/*
 * Implements the cash-in document manager on TCashDocumentManager, configured through kKind. This
 * class supplies the cash balance side and the journal. Clearing a document adds a balance layer
 * for its account and rate, and books a journal when the document falls in the financial year.
 * Un-clearing checks that the old account still holds the amount, then takes it out. The _woc
 * methods need an open transaction, while DeleteEntry and DeleteEntryByCashInId run their own unit
 * through Documents::RunUnit.
 */
#include "cash/ManagerCashIn.h"

#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/CashDocumentChecks.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashType.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"

namespace {
// The first slot is the cash-in cash type, the next ten take the keyword, and the last takes the
// filter conditions.
constexpr const char* kBrowse =
    "SELECT intTransactionId, szCashTypeId, szCashInId, szWorkplaceId, szWpName, szAnnotation, dtmDate, szAccountId, "
    "decAmount, decExchangeRate, szCurrencyId, szPayerId, szGiroStatusId, szJournalReferenceId FROM View_CashIn_CashIn "
    "WHERE (szCashTypeId = %s) AND (szWorkplaceId LIKE %s OR szWpName LIKE %s OR szCashInId LIKE %sOR szObjectId "
    "LIKE %s OR szObjectName LIKE %s OR dtmDate LIKE %s OR szPayerId LIKE %s OR szAnnotation LIKE %s OR szAccountId "
    "LIKE %s OR szGiroStatusId LIKE %s) %s ORDER BY intTransactionId DESC";

using CashDocument::kCleared;
// Compares status codes such as the giro status with kCleared.
constexpr auto Same = CashDocument::SameCode;

// Names, fields and setting keys the shared document code uses for cash-in; flowSide selects
// decDebit on cash flow rows.
const TCashDocumentKind<TEntryCashIn, TEntryCashInItem> kKind{
    .document = QStringLiteral("CashIn"),
    .number = QStringLiteral("szCashInId"),
    .party = QStringLiteral("szPayerId"),
    .cashTypeId = TCashTypeConstants::CashIn(),
    .managerClassName = TCashInConstants::ManagerClassName(),
    .flexibleKeyIdKey = TCashInConstants::FlexibleKeyIdKey(),
    .transactionTypeIdKey = TCashInConstants::TransactionTypeIdKey(),
    .journalEntryNotFoundKey = TCashInConstants::JournalEntryNotFoundKey(),
    .insufficientCashBalanceKey = TCashInConstants::InsufficientCashBalanceKey(),
    .fields = kCashInFields,
    .itemFields = kCashInItemFields,
    .flowSide = &TEntryCashFlowLayer::decDebit};
}  // namespace

REGISTER_MANAGER(TCashIn)

TCashIn::TCashIn() : TCashDocumentManager(kKind) {}

void TCashIn::LoadTexts()
{
    // Base texts first, then this class's own not-found message.
    TCashDocumentManager::LoadTexts();
    fCashInEntryNotFound = Text(TCashInConstants::CashInEntryNotFoundKey());
}

void TCashIn::Insufficient() const
{
    throw EAppError(fInsufficientCashBalance);
}

// Throws fRateMustBeDefined through Documents::RequireRate when the rate is not acceptable.
void TCashIn::RequireClearingRate(double rate)
{
    Documents::RequireRate(rate, fRateMustBeDefined);
}

// Empty ids are dropped and the rest are sorted and made unique, so every transaction locks
// accounts in the same order; {"B", "", "A", "B"} locks A, then B.
void TCashIn::LockLayers(QStringList accountIds)
{
    accountIds.removeAll(QString());
    std::sort(accountIds.begin(), accountIds.end());
    accountIds.removeDuplicates();
    for (const QString& accountId : accountIds)
        CashBalance()->GetEntries(accountId);  // locked, lowest rate first
}

void TCashIn::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The keyword fills all ten LIKE slots after the cash type.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(
            kBrowse,
            {TSql::Text(TCashTypeConstants::CashIn()), k, k, k, k, k, k, k, k, k, k,
             filter.Conditions(
                 {.workplace = "szWorkplaceId", .date = "dtmDate", .status = "szGiroStatusId", .party = "szPayerId"})}),
        dataset);
}

void TCashIn::AddEntry_woc(TEntryCashIn& entry, bool generateId)
{
    RequireTransaction();
    UseBaseRate(entry);
    RequireBookable(entry);
    // Only a cleared document touches the balance layers and the journal.
    const bool cleared = Same(entry.szGiroStatusId, kCleared);
    // Settings first: the layers and the numbering are held from their lock to the commit.
    const QString numbering = generateId ? Numbering(entry) : QString();
    // A document dated before the financial year books no journal.
    const bool booked = cleared && IsInFinancialYear(entry);
    // The journal settings are read before the layers are locked.
    std::optional<TJournalSettingsAhead> journalAhead;
    if (booked)
        journalAhead.emplace(*this, entry);
    // Only a cleared document needs a rate and a locked account.
    if (cleared) {
        RequireClearingRate(entry.decExchangeRate);
        LockLayers({entry.szAccountId});
    }
    // The number is drawn after the layers are locked.
    if (generateId)
        DrawNumber(entry, numbering);
    // The row is written before ClearCheck_woc, which updates its status by intTransactionId.
    AddEntryOnly_woc(entry);
    if (cleared) {
        ClearCheck_woc(entry);
        if (booked)
            AddJournal(entry);
    }
}

// ---- cash balance

void TCashIn::ClearCheck_woc(const TEntryCashIn& entry)
{
    RequireTransaction();
    RequireClearingRate(entry.decExchangeRate);
    ExecSQL(TSql::Fill(fSql.updateStatus, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szGiroStatusId)}));
    TEntryCashBalance layer;
    layer.szWorkplaceId = entry.szWorkplaceId;
    layer.szAccountId = entry.szAccountId;
    layer.decExchangeRate = entry.decExchangeRate;
    layer.decBalance = entry.decAmount;
    CashBalance()->AddEntry_woc(layer);
}

// Takes oldAmount back out of oldAccountId, then adds the entry's amount at its own rate to its
// account.
void TCashIn::UnclearCheck_woc(const TEntryCashIn& entry, const QString& oldAccountId, TAmount oldAmount,
                               double oldRate)
{
    RequireTransaction();
    // Both accounts are locked, in sorted order, before any balance is read.
    LockLayers({oldAccountId, entry.szAccountId});
    // The money leaves the old account: its layers are the ones that must still hold it (the new
    // account may be another one). The walk takes the layers of the user's workplace only.
    if (oldAmount > TAmount()) {
        // With isExactRate, only the one layer at oldRate in the entry's workplace counts;
        // otherwise the account's total balance does. With oldAmount 100, an exact layer holding
        // 80 fails even when the account holds 150 in all.
        TAmount available;
        if (entry.isExactRate) {
            if (const auto layer = CashBalance()->GetEntry(entry.szWorkplaceId, oldAccountId, oldRate))
                available = layer->decBalance;
        } else {
            available = CashBalance()->GetAccountBalance(oldAccountId);
        }
        if (available < oldAmount)
            Insufficient();
    }
    TEntryCashBalance gain;
    gain.szWorkplaceId = entry.szWorkplaceId;
    gain.szAccountId = entry.szAccountId;
    gain.decExchangeRate = entry.decExchangeRate;
    gain.decBalance = entry.decAmount;
    // With an exact rate, one call both takes out the old amount and adds the new layer.
    if (entry.isExactRate) {
        CashBalance()->UpdateEntry_woc(gain, oldAccountId, oldAmount, oldRate);
        return;
    }
    // The walk runs over the old account's own layers; the new contribution is added after it.
    TEntryCashBalance walk;
    walk.szWorkplaceId = entry.szWorkplaceId;
    walk.szAccountId = oldAccountId;
    CashBalance()->UpdateEntryNoRate_woc(walk, oldAccountId, oldAmount);
    // The new layer is added only when its key rate is positive; UndoGiro passes 0 so that nothing
    // is added.
    if (TCashBalanceConstants::KeyRate(gain.decExchangeRate) > 0)
        CashBalance()->UpdateEntry_woc(gain, oldAccountId, TAmount(), 0.0);
}

// ---- journal

std::unique_ptr<TEntryJournal> TCashIn::BuildJournal(TEntryCashIn& entry, const QString& userId)
{
    QString subjectId, gainLossId;
    auto journal = StartJournal(entry, userId, subjectId, gainLossId);
    // The day's rate comes from the document's workplace, currency and date, not from
    // decExchangeRate.
    const double dayRate = Factory()
                               ->Get<ICurrency>(TCurrencyConstants::ManagerClassName())
                               ->GetExchangeRate(entry.szWorkplaceId, entry.szCurrencyId, entry.dtmDate.date());
    journal.Line(entry.szWorkplaceId, entry.szAccountId, entry.szWorkplaceId, subjectId, 1, entry.szAnnotation)
        .decDebit = entry.decAmount.MultipliedHalfEven(dayRate);
    int number = 2;
    for (const auto& item : entry.Items)
        journal
            .Line(item->szWorkplaceId, item->szAccountId, item->szWorkplaceId, item->szSubjectId, number++,
                  item->szAnnotation)
            .decCredit = Documents::TJournalBuilder::Round(LineValue(entry, *item));
    // The difference is taken between rounded lines, so that the journal balances to the unit.
    journal.Balance(journal.Imbalance(), entry.szWorkplaceId, gainLossId, entry.szWorkplaceId, subjectId, number,
                    entry.szAnnotation);
    return journal.Take();
}

void TCashIn::AddJournal(TEntryCashIn& entry)
{
    // Books the journal built under the current user's id.
    BookJournal(entry, *BuildJournal(entry, UserId()));
}

// ---- updating

void TCashIn::UpdateEntry_woc(TEntryCashIn& entry)
{
    RequireTransaction();
    UseBaseRate(entry);
    RequireBookable(entry);
    // The transaction id is looked up from the workplace and number, replacing whatever the caller
    // passed.
    entry.intTransactionId = TransactionIdIn(entry.szWorkplaceId, entry.szCashInId);
    // The row is locked before it is read, so the stored copy cannot change before the update.
    LockDocument(entry.intTransactionId);
    const auto stored = GetEntry(entry.intTransactionId);
    if (!stored)
        throw EAppError(fCashInEntryNotFound);
    // The stored reference is the one that counts, whatever the caller's record carries.
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key) && Journal()->IsEntryExist(key);
    entry.szJournalReferenceId = stored->szJournalReferenceId;
    // Only a stored cleared document has layers and a journal to revert and rebuild.
    if (Same(stored->szGiroStatusId, kCleared)) {
        // A cleared document without a rate would lose its money from the layers.
        RequireClearingRate(entry.decExchangeRate);
        UnclearCheck_woc(entry, stored->szAccountId, stored->decAmount, stored->decExchangeRate);
        // The existing journal key is kept, and BuildJournal runs only when KeepJournal calls it.
        KeepJournal(entry, hasJournal, key, [&] { return BuildJournal(entry, UserId()); });
    }
    // The document row is written last, after its balance and journal.
    UpdateEntryOnly_woc(entry);
}

// ---- deleting

void TCashIn::DeleteEntry(bool isExactRate, qint64 transactionId)
{
    // Runs the delete inside its own unit.
    Documents::RunUnit(*this, [&] { DeleteEntry_woc(isExactRate, transactionId); });
}

void TCashIn::DeleteEntry_woc(bool isExactRate, qint64 transactionId)
{
    // The callback sets isExactRate on the stored record before it is deleted.
    DeleteStored_woc(transactionId, [&](TEntryCashIn& stored) { stored.isExactRate = isExactRate; });
}

void TCashIn::DeleteEntryByCashInId(const QString& cashInId)
{
    Documents::RunUnit(*this, [&] { DeleteEntryByCashInId_woc(cashInId); });
}

void TCashIn::DeleteEntryByCashInId_woc(const QString& cashInId)
{
    RequireTransaction();
    // Deleting by number always uses the account's total balance, not one exact-rate layer.
    DeleteEntry_woc(false, GetTransactionId(cashInId));
}

// ---- giros

void TCashIn::ClearGiro(TEntryCashIn& stored)
{
    RequireClearingRate(stored.decExchangeRate);
    LockLayers({stored.szAccountId});
    ClearCheck_woc(stored);
    AddJournal(stored);
}

void TCashIn::UndoGiro(TEntryCashIn& stored)
{
    // The original rate is kept for the take-out, while the record's own rate is set to 0.
    const double rate = stored.decExchangeRate;
    stored.decExchangeRate = 0.0;  // nothing is added back
    UnclearCheck_woc(stored, stored.szAccountId, stored.decAmount, rate);
}

// ---- reading

std::unique_ptr<TEntryCashIn> TCashIn::GetEntryByCashInId(const QString& cashInId)
{
    // Looks the document up by its cash-in number.
    return GetEntryByNumber(cashInId);
}

bool TCashIn::IsCashInIdExist(const QString& cashInId)
{
    // True when the cash-in number is already used.
    return IsNumberExist(cashInId);
}
