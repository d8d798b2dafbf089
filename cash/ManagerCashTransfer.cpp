/*
 * Carries out cash transfers between two accounts. Each transfer is stored as its own row and as
 * two cleared cash documents: a cash-out from the source, numbered with the transfer's reference,
 * and a cash-in to the destination, numbered from the cash-out's transaction id. One journal
 * credits the source, debits the destination and balances to currency gain and loss. Prepare fixes
 * currencies and rates in a TPlan before anything is locked. Add, update and delete each run in
 * one unit, lock the transfer row and the accounts' layers in a fixed order, and at most one side
 * may be foreign.
 */
#include "cash/ManagerCashTransfer.h"

#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceJournal.h"
#include "reference/InterfaceCurrency.h"

namespace {
// The list's rows carry the whole record, so that the dialog opened on a row edits all of it.
constexpr const char* kBrowse =
    "SELECT intTransferId, dtmDate, szReferenceId, szWorkplaceId, szWpName, szObjectId, szObjectName, "
    "szFromAccountId, szFromAccountName, szToAccountId, szToAccountName, szNote, decAmount, szFromCurrencyId, "
    "szToCurrencyId, decExchangeRate, szJournalReferenceId FROM View_CashTransfer_CashTransfer "
    "WHERE szWorkplaceId = %s AND (szReferenceId LIKE %s OR szObjectId LIKE %s OR szObjectName LIKE %s OR "
    "szFromAccountId LIKE %s OR szFromAccountName LIKE %s OR szToAccountId LIKE %s OR szToAccountName LIKE %s OR "
    "szNote LIKE %s) %s";
// Nine values from kCashTransferFields; the update takes the transfer id first and then the same
// nine.
constexpr const char* kAddEntry = "CALL CashTransfer_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL CashTransfer_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL CashTransfer_DeleteEntry(%d)";
constexpr const char* kUpdateReference = "CALL CashTransfer_UpdateJournalReferenceId(%d, %s)";
// Read through OwnInsertId to learn the id the add just created.
constexpr const char* kLastId = "SELECT CashTransfer_GetLastTransferId() AS intLastId";
constexpr const char* kGetEntry = "SELECT * FROM View_CashTransfer_CashTransfer WHERE intTransferId = %d";
// Locks the transfer row for LockEntry.
constexpr const char* kLockEntry =
    "SELECT intTransferId FROM CRV_CASH_CashTransfer WHERE intTransferId = %d FOR UPDATE";
constexpr const char* kIsExist = "SELECT CashTransfer_IsEntryExistByReferenceId(%s) AS isExist";
constexpr const char* kGetAmount = "SELECT CashTransfer_GetAmount(%s) AS decAmount";

bool Same(const QString& a, const QString& b)
{
    // Trimmed and case-insensitive, so " usd " equals "USD".
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Anything that is not a boolean, an empty text included, counts as true.
bool ReadConsider(const QString& text)
{
    const QString t = text.trimmed();
    // "false" in any case and "0" give false; "", "no" or "1" give true.
    return !(Same(t, QStringLiteral("False")) || t == QLatin1String("0"));
}

TAmount Product(TAmount amount, double rate)
{
    // Half-even rounding of amount times rate, used for every derived amount here.
    return amount.MultipliedHalfEven(rate);
}

double Round4(double rate)
{
    // Rounds through text to four decimals: 15000.123456 becomes 15000.1235.
    return QString::number(rate, 'f', 4).toDouble();
}

QString CashInId(qint64 cashOutId)
{
    // The cash-in's number is the prefix followed by the cash-out's transaction id (57 gives the
    // prefix plus "57"), which is how the two legs find each other.
    return TCommonConstants::ReferencePrefixTRI() + QString::number(cashOutId);
}
}  // namespace

REGISTER_MANAGER(TCashTransfer)

void TCashTransfer::LoadTexts()
{
    ICashTransfer::LoadTexts();
    fJournalEntryNotFound = Text(TCashTransferConstants::JournalEntryNotFoundKey());
    fCashInEntryNotFound = Text(TCashTransferConstants::CashInEntryNotFoundKey());
    fExchangeRateNotFound = Text(TCashTransferConstants::ExchangeRateNotFoundKey());
    fTransferBetweenForeign = Text(TCashTransferConstants::TransferBetweenForeignKey());
    fSameAccount = Text(TCashTransferConstants::SameAccountKey());
    fAmountMustBeAboveZero = Text(TCashTransferConstants::AmountMustBeAboveZeroKey());
    fRateBelowOne = Text(TCashTransferConstants::RateBelowOneKey());
    fAmountOutOfRange = Text(Documents::AmountOutOfRangeKey());
}

IConfiguration* TCashTransfer::Configuration()
{
    // The managers below are looked up from the factory on every call.
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICashBalance* TCashTransfer::CashBalance()
{
    return Factory()->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
}

ICashIn* TCashTransfer::CashIn()
{
    return Factory()->Get<ICashIn>(TCashInConstants::ManagerClassName());
}

ICashOut* TCashTransfer::CashOut()
{
    return Factory()->Get<ICashOut>(TCashOutConstants::ManagerClassName());
}

ICurrency* TCashTransfer::Currency()
{
    return Factory()->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
}

IJournal* TCashTransfer::Journal()
{
    return Factory()->Get<IJournal>(TJournalConstants::ManagerClassName());
}

QString TCashTransfer::UserId() const
{
    // An empty id when no user is signed in.
    return CurrentUser() ? CurrentUser()->szUserId : QString();
}

void TCashTransfer::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The list shows only the current user's workplace; with no user the workplace is empty.
    const QString workplace = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    ReopenQuery(
        TSql::Fill(kBrowse, {TSql::Text(workplace), k, k, k, k, k, k, k, k, filter.Conditions({.date = "dtmDate"})}),
        dataset);
}

// ---- the parts every booking shares

TCashTransfer::TPlan TCashTransfer::Prepare(TEntryCashTransfer& entry)
{
    // The accounts' own currencies count, whatever the caller wrote: the layers are kept in them.
    auto* coa = Factory()->Get<ICoa>(TCoaConstants::ManagerClassName());
    // Both currencies are overwritten from the chart of accounts before any check uses them.
    entry.szFromCurrencyId = coa->GetCurrencyId(entry.szFromAccountId);
    entry.szToCurrencyId = coa->GetCurrencyId(entry.szToAccountId);
    if (Same(entry.szFromAccountId, entry.szToAccountId))
        throw EAppError(fSameAccount);
    // Zero or below is refused before any configuration is read.
    if (entry.decAmount <= TAmount())
        throw EAppError(fAmountMustBeAboveZero);

    TPlan plan;
    auto* config = Configuration();
    // The base currency is configured per workplace.
    plan.base = config->GetConfig(TCurrencyConstants::ManagerClassName(), entry.szWorkplaceId,
                                  TCurrencyConstants::BaseCurrencyIdKey());
    plan.fromBase = Same(entry.szFromCurrencyId, plan.base);
    plan.toBase = Same(entry.szToCurrencyId, plan.base);
    // Reuses the cash-out's setting, so a foreign source is valued at its layers' cost when it is
    // on.
    plan.considerLayers = ReadConsider(config->GetConfig(TCashOutConstants::ManagerClassName(), entry.szWorkplaceId,
                                                         TCashOutConstants::ConsiderIncomingExchangeRateKey()));
    // Two different foreign currencies are refused; a transfer between two accounts in the same
    // foreign currency passes.
    if (!plan.fromBase && !plan.toBase && !Same(entry.szFromCurrencyId, entry.szToCurrencyId))
        throw EAppError(fTransferBetweenForeign);
    if (plan.fromBase && plan.toBase) {
        // Between base accounts every rate is 1: the destination receives what the source pays.
        entry.decExchangeRate = 1;
        plan.middle = 1;
        return plan;
    }
    // The document rate values the foreign side: below 1 it is a typing error, and a rate of 0
    // would pay or receive nothing.
    if (!Documents::IsBookableRate(entry.decExchangeRate) || entry.decExchangeRate < 1)
        throw EAppError(fRateBelowOne);
    // Refuses an amount whose value at the document rate is out of range.
    Documents::RequireValue(entry.decAmount, entry.decExchangeRate, fAmountOutOfRange);
    // The foreign side is the source when the destination is base, and the destination otherwise.
    const QString foreign = plan.toBase ? entry.szFromCurrencyId : entry.szToCurrencyId;
    const auto rate = Currency()->GetEntryExchangeRate(entry.szWorkplaceId, foreign, plan.base, entry.dtmDate);
    // The middle rate is the mean of selling and buying: 15100 and 14900 give 15000. With no rate
    // for the day it is 0.
    plan.middle = rate ? (rate->decSellingRate + rate->decBuyingRate) * 0.5 : 0.0;
    // Without the day's rate a foreign destination would be stored at rate 0 and its value booked
    // as a loss; only a foreign source valued at its layers' cost does without it.
    const bool needed = !plan.toBase || !plan.considerLayers;
    if (needed && !(plan.middle > 0))
        throw EAppError(fExchangeRateNotFound);
    // The value at the middle rate must fit as well.
    Documents::RequireValue(entry.decAmount, plan.middle, fAmountOutOfRange);
    return plan;
}

void TCashTransfer::LockAccounts(QStringList accounts)
{
    // Always in account-id order: a transfer A to B and one B to A running at once queue on the
    // first account instead of each holding the lock the other waits for.
    for (QString& a : accounts)
        a = a.trimmed().toUpper();
    accounts.removeDuplicates();
    std::sort(accounts.begin(), accounts.end());
    for (const QString& account : accounts)
        CashBalance()->GetEntries(account);
}

TEntryCashOut TCashTransfer::SourceLeg(const TEntryCashTransfer& entry, const TPlan& plan, TAmount sourceAmount)
{
    TEntryCashOut out;
    out.szCashTypeId = TCashTypeConstants::CashTransferOut();
    out.szCashOutId = entry.szReferenceId;
    out.szWorkplaceId = entry.szWorkplaceId;
    out.szObjectId = entry.szObjectId;
    out.dtmDate = QDateTime(entry.dtmDate, QTime(0, 0));
    out.szPayeeId = TCommonConstants::SystemText();
    out.szGiroStatusId = TGiroStatusConstants::Cleared();
    out.szAnnotation = entry.szNote;
    out.szAccountId = entry.szFromAccountId;
    out.szCurrencyId = entry.szFromCurrencyId;
    // A base source pays the amount already converted at rate 1; a foreign source pays the foreign
    // amount at the document rate.
    out.decAmount = plan.fromBase ? sourceAmount : entry.decAmount;
    out.decExchangeRate = plan.fromBase ? 1.0 : entry.decExchangeRate;
    return out;
}

TEntryCashIn TCashTransfer::DestinationLeg(const TEntryCashTransfer& entry, const TPlan& plan, qint64 cashOutId)
{
    TEntryCashIn in;
    in.szCashTypeId = TCashTypeConstants::CashTransferIn();
    in.szCashInId = CashInId(cashOutId);
    in.szWorkplaceId = entry.szWorkplaceId;
    in.szObjectId = entry.szObjectId;
    in.dtmDate = QDateTime(entry.dtmDate, QTime(0, 0));
    in.szPayerId = TCommonConstants::SystemText();
    in.szGiroStatusId = TGiroStatusConstants::Cleared();
    in.szAnnotation = entry.szNote;
    in.szAccountId = entry.szToAccountId;
    in.szCurrencyId = entry.szToCurrencyId;
    // A foreign destination receives the foreign amount at the middle rate. A base destination
    // receives amount times middle (which is 1 between base accounts) or amount times the document
    // rate when the source is foreign, always at rate 1.
    if (!plan.toBase) {
        in.decAmount = entry.decAmount;
        in.decExchangeRate = plan.middle;
    } else {
        in.decAmount = Product(entry.decAmount, plan.fromBase ? plan.middle : entry.decExchangeRate);
        in.decExchangeRate = 1;
    }
    return in;
}

std::unique_ptr<TEntryJournal> TCashTransfer::BuildJournal(const TEntryCashTransfer& entry, const TPlan& plan,
                                                           TAmount cost)
{
    auto* config = Configuration();
    // Holds the current user's workplace, which scopes the subject and gain/loss settings.
    const QString user = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString typeId = config->GetConfig(TCashTransferConstants::ManagerClassName(), entry.szWorkplaceId,
                                             TCashTransferConstants::TransactionTypeIdKey());
    const QString subjectId = config->GetConfig(common, user, TCommonConstants::DefaultIdForTheSubjectKey());

    Documents::TJournalBuilder journal(entry.szWorkplaceId, entry.dtmDate, entry.szObjectId, typeId, UserId());
    // Lines are numbered one after another from the journal's own count.
    auto line = [&](const QString& account, const QString& annotation) -> TEntryJournalItem& {
        return journal.Line(entry.szWorkplaceId, account, entry.szWorkplaceId, subjectId, journal.LineCount() + 1,
                            annotation);
    };

    // Example: base to foreign, 100 units, document rate 15200, middle 15000, layer valuation off.
    // Paid is 1,520,000, received is 1,500,000, and 20,000 goes to gain and loss.
    const bool baseToForeign = plan.fromBase && !plan.toBase;
    const TAmount atDocument = Product(entry.decAmount, entry.decExchangeRate);
    const TAmount atMiddle = Product(entry.decAmount, plan.middle);
    // With layer valuation on, the source is credited at what its layers cost.
    const TAmount paid = plan.considerLayers ? cost : (baseToForeign ? atDocument : atMiddle);
    const TAmount received = baseToForeign ? atMiddle : atDocument;
    line(entry.szFromAccountId, entry.szNote).decCredit = paid;
    line(entry.szToAccountId, entry.szNote).decDebit = received;
    // Whatever imbalance is left goes to the configured gain/loss account and text.
    journal.Balance(journal.Imbalance(), entry.szWorkplaceId,
                    config->GetConfig(common, user, TCommonConstants::CurrencyGainLostAccountIdKey()),
                    entry.szWorkplaceId, subjectId, journal.LineCount() + 1,
                    config->GetConfig(common, user, TCommonConstants::CurrencyGainLostAnnotationTextKey()));
    return journal.Take();
}

void TCashTransfer::StoreJournal(TEntryCashTransfer& entry, const TPlan& plan, TAmount cost)
{
    const auto journal = BuildJournal(entry, plan, cost);
    // The booked journal's reference is saved on the transfer row, where StoredJournal later finds
    // it.
    entry.szJournalReferenceId = Documents::BookJournal(*Journal(), *journal, UserId());
    ExecSQL(TSql::Fill(kUpdateReference, {TSql::Int(entry.intTransferId), TSql::Text(entry.szJournalReferenceId)}));
}

bool TCashTransfer::StoredJournal(const TEntryCashTransfer& stored, TJournalKey& key)
{
    // Decodes the stored reference into the journal key, with a message for when that journal is
    // gone.
    return Documents::StoredJournal(*Journal(), stored.szWorkplaceId, stored.szJournalReferenceId, key,
                                    fJournalEntryNotFound);
}

void TCashTransfer::LockEntry(qint64 transferId)
{
    // Before the stored transfer is read: a second client's change waits here and then starts from
    // what the first stored (its journal key above all), not from what it read before.
    ExecSQL(TSql::Fill(kLockEntry, {TSql::Int(transferId)}));
}

// ---- adding

void TCashTransfer::AddEntry(TEntryCashTransfer& entry)
{
    Documents::RunUnitOn(*this, entry, [&] { Add(entry); });
}

void TCashTransfer::Add(TEntryCashTransfer& entry)
{
    // Validation runs before any lock, so bad input fails without waiting on other transfers.
    const TPlan plan = Prepare(entry);
    LockAccounts({entry.szFromAccountId, entry.szToAccountId});
    const QString keyId = Configuration()->GetConfig(TCashTransferConstants::ManagerClassName(), entry.szWorkplaceId,
                                                     TCashTransferConstants::FlexibleKeyIdKey());
    // The reference number is drawn only after the accounts are locked.
    GenerateFlexibleKey(entry.szWorkplaceId, keyId, entry.szReferenceId, entry.dtmDate);
    ExecSQL(TSql::Fill(kAddEntry, kCashTransferFields.Values(entry)));
    // The new id must be known before the journal reference can be written to the row.
    entry.intTransferId = Documents::OwnInsertId(*this, kLastId);

    // A base source pays the amount converted at the document rate.
    TEntryCashOut out = SourceLeg(entry, plan, Product(entry.decAmount, entry.decExchangeRate));
    CashOut()->AddEntryOnly_woc(out);
    TAmount cost;
    // The cash-out is cleared at its document rate rather than the day's, which yields its cost.
    CashOut()->ClearCheck_woc(out, cost, false);

    // The cash-out's transaction id names the cash-in.
    TEntryCashIn in = DestinationLeg(entry, plan, out.intTransactionId);
    CashIn()->AddEntryOnly_woc(in);
    CashIn()->ClearCheck_woc(in);

    // A zero cost falls back to the transfer amount.
    if (cost == TAmount())
        cost = entry.decAmount;
    StoreJournal(entry, plan, cost);
}

// ---- updating

void TCashTransfer::UpdateEntry(TEntryCashTransfer& entry)
{
    Documents::RunUnitOn(*this, entry, [&] { Update(entry); });
}

void TCashTransfer::Update(TEntryCashTransfer& entry)
{
    // The row lock comes first, so two edits of one transfer run one after the other.
    LockEntry(entry.intTransferId);
    const auto stored = GetEntry(entry.intTransferId);
    if (!stored)
        throw EAppError(fCashInEntryNotFound);
    // The stored journal counts, whatever reference the caller's record carries.
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    // The reference and workplace always stay as stored; the caller cannot move them.
    entry.szReferenceId = stored->szReferenceId;
    entry.szWorkplaceId = stored->szWorkplaceId;
    const TPlan plan = Prepare(entry);
    // Old and new accounts are locked in one sorted pass, so an account change cannot deadlock
    // with another transfer.
    LockAccounts({stored->szFromAccountId, stored->szToAccountId, entry.szFromAccountId, entry.szToAccountId});

    const auto storedOut = CashOut()->GetEntryByCashOutId(stored->szReferenceId);
    // The cash-in is found through the cash-out's transaction id, as it was numbered on add.
    const auto storedIn = storedOut ? CashIn()->GetEntryByCashInId(CashInId(storedOut->intTransactionId)) : nullptr;
    if (!storedIn)
        throw EAppError(fCashInEntryNotFound);

    // An update values a base source at the document rate rounded to four decimals.
    TEntryCashOut out = SourceLeg(entry, plan, Product(entry.decAmount, Round4(entry.decExchangeRate)));
    out.intTransactionId = storedOut->intTransactionId;
    // The old parts go back to their layers before the cash-out is cleared again, here at the
    // day's rate.
    CashOut()->DeleteCashOutTransactionDetail_woc(out);
    TAmount cost;
    CashOut()->ClearCheck_woc(out, cost, true);
    CashOut()->UpdateEntryOnly_woc(out);

    TEntryCashIn in = DestinationLeg(entry, plan, storedOut->intTransactionId);
    in.intTransactionId = storedIn->intTransactionId;
    // The cash-in's old account, amount and rate are passed so its stored effect can be reversed.
    CashIn()->UnclearCheck_woc(in, storedIn->szAccountId, storedIn->decAmount, storedIn->decExchangeRate);
    CashIn()->UpdateEntryOnly_woc(in);

    // The transfer id leads, followed by the field values, matching kUpdateEntry.
    std::vector<TSqlValue> values{TSql::Int(entry.intTransferId)};
    for (auto& v : kCashTransferFields.Values(entry))
        values.push_back(std::move(v));
    ExecSQL(TSql::Fill(kUpdateEntry, values));

    if (cost == TAmount())
        cost = entry.decAmount;
    const auto journal = BuildJournal(entry, plan, cost);
    // The same date, object and transaction type keep the journal's key, so it is renumbered and
    // updated in place.
    if (hasJournal && Documents::KeepsKey(key, journal->dtmDate, journal->szObjectId, journal->szTranscTypeId)) {
        Documents::Renumber(*journal, key.intSequence);
        Journal()->UpdateEntry_woc(*journal, UserId());
        entry.szJournalReferenceId = stored->szJournalReferenceId;
        return;
    }
    // A new object or date names another journal: the old one goes and a new one is numbered
    // under the new key, so that no other journal's lines are overwritten.
    if (hasJournal)
        Journal()->DeleteEntry_woc(key);
    StoreJournal(entry, plan, cost);
}

// ---- deleting

void TCashTransfer::DeleteEntry(qint64 transferId)
{
    Documents::RunUnit(*this, [&] { Delete(transferId); });
}

void TCashTransfer::Delete(qint64 transferId)
{
    // Locks the row before reading it, as Update does.
    LockEntry(transferId);
    const auto stored = GetEntry(transferId);
    // An unknown transfer is a no-op.
    if (!stored)
        return;
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    // Only the stored accounts are locked, since nothing new is written.
    LockAccounts({stored->szFromAccountId, stored->szToAccountId});

    if (const auto out = CashOut()->GetEntryByCashOutId(stored->szReferenceId)) {
        if (auto in = CashIn()->GetEntryByCashInId(CashInId(out->intTransactionId))) {
            // The amount leaves the layer the transfer made, at its own rate: the destination's
            // other money keeps its valuation. Rate 0 adds nothing back.
            const double rate = in->decExchangeRate;
            in->decExchangeRate = 0;
            in->isExactRate = true;
            CashIn()->UnclearCheck_woc(*in, in->szAccountId, in->decAmount, rate);
            CashIn()->DeleteEntryOnly_woc(*in);
        }
        // The cash-out's parts go back to their layers before the document is removed.
        CashOut()->DeleteCashOutTransactionDetail_woc(*out);
        CashOut()->DeleteEntryOnly_woc(*out);
    }
    // The transfer row is deleted before the journal.
    ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(transferId)}));
    if (hasJournal)
        Journal()->DeleteEntry_woc(key);
}

// ---- reading

std::unique_ptr<TEntryCashTransfer> TCashTransfer::GetEntry(qint64 transferId)
{
    // Null when no transfer has that id.
    return ReadEntry(kCashTransferFields, TSql::Fill(kGetEntry, {TSql::Int(transferId)}));
}

bool TCashTransfer::IsEntryExist(const QString& referenceId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(referenceId)}), QStringLiteral("isExist"));
}

TAmount TCashTransfer::GetAmount(const QString& referenceId)
{
    auto q = OpenQuery(TSql::Fill(kGetAmount, {TSql::Text(referenceId)}));
    // A reference with no row gives a zero amount.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}
