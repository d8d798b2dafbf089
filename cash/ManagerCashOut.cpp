#include "cash/ManagerCashOut.h"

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
constexpr const char* kBrowse =
    "SELECT intTransactionId, szCashOutId, szWorkplaceId, szWpName, szAnnotation, dtmDate, szAccountId, decAmount, "
    "decExchangeRate, szCurrencyId, szPayeeId, szGiroStatusId, szJournalReferenceId FROM View_CashOut_CashOut "
    "WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR szCashOutId LIKE %sOR szObjectId LIKE %s OR "
    "szObjectName LIKE %s OR dtmDate LIKE %s OR szPayeeId LIKE %s OR szAnnotation LIKE %s OR szAccountId LIKE %s "
    "OR szGiroStatusId LIKE %s) %s ORDER BY intTransactionId DESC";
constexpr const char* kBrowseIssuedChecks =
    "SELECT intTransactionId, szWorkplaceId, szWpName, szCashOutId, dtmDueDate, szGiroNumber, szPayeeId, decAmount, "
    "szCurrencyId, szGiroStatusId FROM View_CashOut_CashOut WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR "
    "szCashOutId LIKE %s OR szGiroNumber LIKE %s OR szPayeeId LIKE %s OR szGiroStatusId LIKE %s) %s "
    "AND szCashTypeId = %s AND szGiroNumber <> \"\" ORDER BY intTransactionId DESC";
constexpr const char* kAddEntry =
    "CALL CashOut_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kLastId = "SELECT CashOut_GetLastTransactionId() AS intLastId";
constexpr const char* kAddItem = "CALL CashOut_AddEntryItem(%s, %s, %s, %s, %s, %s)";
constexpr const char* kAddBankInfo = "CALL CashOut_AddEntryBankAccountInfo(%d, %s, %s, %s)";
constexpr const char* kUpdateBankInfo = "CALL CashOut_UpdateEntryBankAccountInfo(%d, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL CashOut_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteItems = "CALL CashOut_DeleteEntriesItem(%d)";
constexpr const char* kDeleteEntry = "CALL CashOut_DeleteEntry(%d)";
constexpr const char* kUpdateStatus = "CALL CashOut_UpdateGiroStatusId(%d, %s)";
constexpr const char* kUpdateReference = "CALL CashOut_UpdateJournalReferenceId(%d, %s)";
constexpr const char* kAddDetail = "CALL CashOutTransactionDetail_AddEntry(%d, %s, %s, %s)";
constexpr const char* kDeleteDetails = "CALL CashOutTransactionDetail_DeleteEntry(%d)";
constexpr const char* kGetDetails = "SELECT * FROM CRV_CASH_CashOutTransactionDetail WHERE intTransactionId = %d";
constexpr const char* kGetEntry = "SELECT * FROM View_CashOut_CashOut WHERE intTransactionId = %d";
constexpr const char* kGetItems = "SELECT * FROM View_CashOut_CashOutItem WHERE intTransactionId = %d";
constexpr const char* kGetEntryByNumber =
    "SELECT * FROM View_CashOut_CashOut WHERE szWorkplaceId = %s AND szCashOutId = %s";
constexpr const char* kLockStatus =
    "SELECT szGiroStatusId FROM CRV_CASH_CashOut WHERE intTransactionId = %d FOR UPDATE";
constexpr const char* kGetAmount = "SELECT CashOut_GetAmount(%d) AS decAmount";
constexpr const char* kGetStatus = "SELECT CashOut_GetGiroStatusId(%d) AS szStatusId";
constexpr const char* kIsExist = "SELECT CashOut_IsCashOutIdExist(%s, %s) AS isExist";
constexpr const char* kGetTransactionId = "SELECT CashOut_GetTransactionId(%s, %s) AS intTransactionId";
constexpr const char* kGetReference = "SELECT CashOut_GetJournalReferenceId(%s, %s) AS szJournalReferenceId";

using CashDocument::kCleared;
using CashDocument::kPending;
using CashDocument::kRejected;
constexpr auto Same = CashDocument::SameCode;

TEntryCashFlowLayer FlowRow(const TEntryCashOut& e)
{
    return CashDocument::FlowRow(e, &TEntryCashOut::szCashOutId, &TEntryCashFlowLayer::decCredit);
}

using TRecordState = CashDocument::TRecordState<TEntryCashOut, &TEntryCashOut::szCashOutId>;
}  // namespace

REGISTER_MANAGER(TCashOut)

void TCashOut::LoadTexts()
{
    ICashOut::LoadTexts();
    fJournalEntryNotFound = Text(TCashOutConstants::JournalEntryNotFoundKey());
    fInsufficientCashBalance = Text(TCashOutConstants::InsufficientCashBalanceKey());
    fNegativeAmount = Text(NegativeAmountKey());
    fNoValueToSave = Text(NoValueToSaveKey());
    fRateMustBeDefined = Text(CashDocument::kRateMustBeDefinedKey);
    fAmountOutOfRange = Text(Documents::AmountOutOfRangeKey());
}

IConfiguration* TCashOut::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICashBalance* TCashOut::CashBalance()
{
    return Factory()->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
}

IJournal* TCashOut::Journal()
{
    return Factory()->Get<IJournal>(TJournalConstants::ManagerClassName());
}

ICashFlowLayer* TCashOut::CashFlowLayer()
{
    return Factory()->Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
}

QString TCashOut::UserId() const
{
    return CurrentUser() ? CurrentUser()->szUserId : QString();
}

void TCashOut::Insufficient(const TEntryCashOut& entry, TAmount available) const
{
    throw ECashOutInsufficient(fInsufficientCashBalance, available, entry.szCurrencyId);
}

void TCashOut::RefuseNegative(const TEntryCashOut& entry) const
{
    if (entry.decAmount < TAmount())
        throw EAppError(fNegativeAmount);
    // A payroll of nothing to pay is still approved through its cash-out (of 0, booking no
    // journal); every other cash-out moves money or is refused, as its dialog refuses it.
    if (entry.decAmount.IsZero() && !Same(entry.szCashTypeId, TCashTypeConstants::Payroll()))
        throw EAppError(fNoValueToSave);
}

void TCashOut::RequireBookable(const TEntryCashOut& entry) const
{
    CashDocument::RequireBookable(entry, fRateMustBeDefined, fAmountOutOfRange);
}

void TCashOut::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k, k, k,
                                     filter.Conditions({.workplace = "szWorkplaceId",
                                                        .date = "dtmDate",
                                                        .kind = "szCashTypeId",
                                                        .status = "szGiroStatusId",
                                                        .party = "szPayeeId"})}),
                dataset);
}

void TCashOut::PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseIssuedChecks,
                           {k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDueDate"}),
                            TSql::Text(TCashTypeConstants::CashOut())}),
                dataset);
}

// ---- adding

void TCashOut::AddEntry(TEntryCashOut& entry, bool generateId)
{
    const TRecordState state(entry);
    Documents::RunUnit(
        *this, [&] { AddEntry_woc(entry, generateId); }, [&] { state.Restore(entry); });
}

TAmount TCashOut::LayersTotal(const TEntryList<TEntryCashBalance>* layers)
{
    TAmount total;
    if (layers)
        for (const auto& layer : *layers)
            total += layer->decBalance;
    return total;
}

void TCashOut::AddEntry_woc(TEntryCashOut& entry, bool generateId)
{
    RequireTransaction();
    RequireBookable(entry);
    if (Same(entry.szGiroStatusId, kCleared))
        RefuseNegative(entry);
    // The layers are locked before they are summed and before the number is taken: two payments
    // from one account queue here instead of both spending the same money. They stay locked, so
    // the clearing below spends them as read here.
    const auto layers = CashBalance()->GetEntriesIn(entry.szWorkplaceId, entry.szAccountId);
    if (const TAmount available = LayersTotal(layers.get()); available < entry.decAmount)
        Insufficient(entry, available);
    if (generateId) {
        const QString keyId = Configuration()->GetConfig(TCashOutConstants::ManagerClassName(), entry.szWorkplaceId,
                                                         TCashOutConstants::FlexibleKeyIdKey());
        GenerateFlexibleKey(entry.szWorkplaceId, keyId, entry.szCashOutId, entry.dtmDate.date());
    }
    AddEntryOnly_woc(entry);
    if (Same(entry.szGiroStatusId, kCleared)) {
        TAmount cost;
        Clear(entry, cost, true, layers.get());
        // A document dated before the financial year books no journal.
        if (Documents::IsInFinancialYear(*Configuration(), entry.szWorkplaceId, entry.dtmDate.date()))
            AddJournal(entry, cost);
    }
}

void TCashOut::AddEntryOnly_woc(TEntryCashOut& entry)
{
    RequireTransaction();
    RequireBookable(entry);
    ExecSQL(TSql::Fill(kAddEntry, kCashOutFields.Values(entry)));
    entry.intTransactionId = Documents::OwnInsertId(*this, kLastId);
    Documents::AddLines(*this, kAddItem, kCashOutItemFields, entry.Items, entry.intTransactionId);
    if (!entry.szBankId.isEmpty() && !entry.szBankAccountId.isEmpty())
        ExecSQL(TSql::Fill(kAddBankInfo, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szWorkplaceId),
                                          TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId)}));
    CashFlowLayer()->AddEntry_woc(FlowRow(entry));
}

void TCashOut::AddEntryCashOutTransactionDetail_woc(const QString& accountId, qint64 transactionId, double rate,
                                                    TAmount amount)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kAddDetail, {TSql::Int(transactionId), TSql::Text(accountId),
                                    TSql::Decimal(TCashBalanceConstants::KeyRate(rate)), TSql::Amount(amount)}));
}

// ---- clearing

void TCashOut::ClearCheck(TEntryCashOut& entry, TAmount& cost, bool useDayRate)
{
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
    ExecSQL(TSql::Fill(kUpdateStatus, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szGiroStatusId)}));
    ConsumeLayers(entry, cost, useDayRate, locked);
}

void TCashOut::ConsumeLayers(TEntryCashOut& entry, TAmount& cost, bool useDayRate,
                             const TEntryList<TEntryCashBalance>* locked)
{
    RefuseNegative(entry);  // a giro cleared later
    RequireBookable(entry);
    cost = TAmount();
    std::unique_ptr<TEntryList<TEntryCashBalance>> read;
    if (!locked) {
        read = CashBalance()->GetEntriesIn(entry.szWorkplaceId, entry.szAccountId);  // locked, lowest rate first
        locked = read.get();
    }
    // Paths without a balance check (giro clearing, a rewrite) must not pay from nothing.
    if (const TAmount available = LayersTotal(locked); available < entry.decAmount)
        Insufficient(entry, available);
    if (!locked)
        return;
    const bool layerRates =
        TUtils::ParseBoolean(Configuration()->GetConfig(TCashOutConstants::ManagerClassName(), entry.szWorkplaceId,
                                                        TCashOutConstants::ConsiderIncomingExchangeRateKey()));
    const double oneRate = useDayRate
                               ? Factory()
                                     ->Get<ICurrency>(TCurrencyConstants::ManagerClassName())
                                     ->GetExchangeRate(entry.szWorkplaceId, entry.szCurrencyId, entry.dtmDate.date())
                               : entry.decExchangeRate;
    TEntryCashBalance noSide;
    noSide.szWorkplaceId = entry.szWorkplaceId;  // rate 0: side A is not applied
    TAmount rest = entry.decAmount;
    for (const auto& layer : *locked) {
        if (rest <= TAmount())
            break;
        const TAmount take = std::min(rest, layer->decBalance);
        rest -= layer->decBalance;
        AddEntryCashOutTransactionDetail_woc(layer->szAccountId, entry.intTransactionId, layer->decExchangeRate, take);
        CashBalance()->UpdateEntry_woc(noSide, entry.szAccountId, take, layer->decExchangeRate);
        cost += take.MultipliedHalfEven(layerRates ? layer->decExchangeRate : oneRate);
    }
    if (entry.isExactRate)
        cost = entry.decAmount.MultipliedHalfEven(entry.decExchangeRate);
}

void TCashOut::UndoClearing(const TEntryCashOut& entry)
{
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
        CashBalance()->UpdateEntry_woc(layer, detail->szAccountId, detail->decAmount, 0.0);
    }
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
    ConsumeLayers(entry, cost, true);
}

// ---- journal

std::unique_ptr<TEntryJournal> TCashOut::BuildJournal(TEntryCashOut& entry, const QString& userId, TAmount cost)
{
    auto* config = Configuration();
    // Read before every build: the setting or the tax may have changed since the last one.
    fVatValue = CashDocument::VatValue(*Factory(), *config, entry.szWorkplaceId);
    const QString user = CashDocument::UserWorkplace(CurrentUser());
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString typeId =
        config->GetConfig(TCashOutConstants::ManagerClassName(), user, TCashOutConstants::TransactionTypeIdKey());
    const QString subjectId = config->GetConfig(common, user, TCommonConstants::DefaultIdForTheSubjectKey());
    const QString gainLossId = config->GetConfig(common, user, TCommonConstants::CurrencyGainLostAccountIdKey());

    Documents::TJournalBuilder journal(entry.szWorkplaceId, entry.dtmDate.date(), entry.szObjectId, typeId, userId);
    auto line = [&](auto&&... args) { return &journal.Line(args...); };

    line(entry.szWorkplaceId, entry.szAccountId, entry.szWorkplaceId, subjectId, 1, entry.szAnnotation)->decCredit =
        cost;
    double debits = 0;  // kept unrounded, as the lines' exact sum
    int number = 2;
    for (const auto& item : entry.Items) {
        if (item->decTaxationRate == 0.0) {
            item->decTaxationRate = entry.decExchangeRate;
            item->decExchangeRate = entry.decExchangeRate;
        }
        const double debit =
            CashDocument::LineValue(item->decAmount, fVatValue, item->decExchangeRate, item->decTaxationRate);
        line(item->szWorkplaceId, item->szAccountId, item->szWorkplaceId, item->szSubjectId, number++,
             item->szAnnotation)
            ->decDebit = Documents::TJournalBuilder::Round(debit);
        debits += debit;
    }
    journal.Balance(Documents::TJournalBuilder::Round(debits - cost.ToDouble()), entry.szWorkplaceId, gainLossId,
                    entry.szWorkplaceId, subjectId, number, entry.szAnnotation);
    return journal.Take();
}

void TCashOut::AddJournal(TEntryCashOut& entry, TAmount cost)
{
    const auto journal = BuildJournal(entry, UserId(), cost);
    entry.szJournalReferenceId = Documents::BookJournal(*Journal(), *journal, UserId());
    ExecSQL(TSql::Fill(kUpdateReference, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szJournalReferenceId)}));
}

void TCashOut::RebuildJournal(TEntryCashOut& entry, int oldNumber, TAmount cost)
{
    const auto journal = BuildJournal(entry, UserId(), cost);
    Documents::Renumber(*journal, oldNumber);
    Journal()->UpdateEntry_woc(*journal, UserId());
}

void TCashOut::RemoveJournal(const TJournalKey& key)
{
    Journal()->DeleteEntry_woc(key);
}

bool TCashOut::StoredJournal(const TEntryCashOut& stored, TJournalKey& key)
{
    return Documents::StoredJournal(*Journal(), stored.szWorkplaceId, stored.szJournalReferenceId, key,
                                    fJournalEntryNotFound);
}

// ---- updating

void TCashOut::UpdateEntry(TEntryCashOut& entry)
{
    const TRecordState state(entry);
    Documents::RunUnit(
        *this, [&] { UpdateEntry_woc(entry); }, [&] { state.Restore(entry); });
}

void TCashOut::UpdateEntry_woc(TEntryCashOut& entry)
{
    RequireTransaction();
    RequireBookable(entry);
    entry.intTransactionId = TransactionIdIn(entry.szWorkplaceId, entry.szCashOutId);
    ExecSQL(TSql::Fill(kLockStatus, {TSql::Int(entry.intTransactionId)}));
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
    const bool hasJournal = stored && StoredJournal(*stored, key) && Journal()->IsEntryExist(key);
    if (stored)
        entry.szJournalReferenceId = stored->szJournalReferenceId;
    if (cleared) {
        UndoClearing(entry);
        TAmount cost;
        ConsumeLayers(entry, cost, true);
        // A cleared document has its journal exactly while it lies inside the financial year.
        const bool inYear = Documents::IsInFinancialYear(*Configuration(), entry.szWorkplaceId, entry.dtmDate.date());
        const QString typeId = Configuration()->GetConfig(TCashOutConstants::ManagerClassName(),
                                                          CashDocument::UserWorkplace(CurrentUser()),
                                                          TCashOutConstants::TransactionTypeIdKey());
        if (hasJournal && inYear && Documents::KeepsKey(key, entry.dtmDate.date(), entry.szObjectId, typeId)) {
            RebuildJournal(entry, key.intSequence, cost);
        } else {
            // A new date or object names another journal: the old one goes, a new one is
            // numbered under the new key, so no other journal's lines are overwritten. Before
            // the year there is none.
            if (hasJournal)
                RemoveJournal(key);
            if (inYear)
                AddJournal(entry, cost);
            else if (!entry.szJournalReferenceId.isEmpty()) {
                // Its number may go to another journal: a reference left here would name that one.
                entry.szJournalReferenceId.clear();
                ExecSQL(TSql::Fill(kUpdateReference, {TSql::Int(entry.intTransactionId), TSql::Text(QString())}));
            }
        }
    }
    UpdateEntryOnly_woc(entry);
}

void TCashOut::UpdateEntryOnly_woc(const TEntryCashOut& entry)
{
    RequireTransaction();
    RequireBookable(entry);
    const auto added = kCashOutFields.Values(entry);  // type, number ... rate, status
    std::vector<TSqlValue> values{TSql::Int(entry.intTransactionId)};
    for (size_t i = 1; i + 1 < added.size(); ++i)
        values.push_back(added[i]);
    ExecSQL(TSql::Fill(kUpdateEntry, values));
    ExecSQL(TSql::Fill(kDeleteItems, {TSql::Int(entry.intTransactionId)}));
    Documents::AddLines(*this, kAddItem, kCashOutItemFields, entry.Items, entry.intTransactionId);
    ExecSQL(TSql::Fill(kUpdateBankInfo, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szWorkplaceId),
                                         TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId)}));
    CashFlowLayer()->UpdateEntry_woc(FlowRow(entry));
}

// ---- deleting

void TCashOut::DeleteEntry(qint64 transactionId)
{
    Documents::RunUnit(*this, [&] { DeleteEntry_woc(transactionId); });
}

void TCashOut::DeleteEntry_woc(qint64 transactionId)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kLockStatus, {TSql::Int(transactionId)}));
    const auto stored = GetEntry(transactionId);
    if (!stored)
        return;
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    if (Same(stored->szGiroStatusId, kCleared)) {
        UndoClearing(*stored);
        if (hasJournal)
            RemoveJournal(key);
    }
    DeleteEntryOnly_woc(*stored);
}

void TCashOut::DeleteEntryOnly_woc(const TEntryCashOut& entry)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(entry.intTransactionId)}));
    CashFlowLayer()->DeleteEntry_woc(entry.szWorkplaceId, entry.szCashTypeId, entry.szCashOutId);
}

void TCashOut::DeleteEntryByCashOutId(const QString& cashOutId)
{
    Documents::RunUnit(*this, [&] { DeleteEntryByCashOutId_woc(cashOutId); });
}

void TCashOut::DeleteEntryByCashOutId_woc(const QString& cashOutId)
{
    RequireTransaction();
    DeleteEntry_woc(GetTransactionId(cashOutId));
}

// ---- giros

void TCashOut::ProcessGiro(const QString& giroStatusId, qint64 transactionId)
{
    Documents::RunUnit(*this, [&] { ProcessGiro_woc(giroStatusId, transactionId); });
}

void TCashOut::ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId)
{
    RequireTransaction();
    const bool toCleared = Same(giroStatusId, kCleared);
    if (!toCleared && !Same(giroStatusId, kPending) && !Same(giroStatusId, kRejected))
        return;
    // The row is locked before its status is read: a second clearing waits and then finds it done.
    ExecSQL(TSql::Fill(kLockStatus, {TSql::Int(transactionId)}));
    auto stored = GetEntry(transactionId);
    if (!stored)
        return;
    const bool wasCleared = Same(stored->szGiroStatusId, kCleared);
    if (toCleared) {
        if (wasCleared)
            return;
        stored->szGiroStatusId = kCleared;
        TAmount cost;
        ClearCheck_woc(*stored, cost, true);
        AddJournal(*stored, cost);
        return;
    }
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    ExecSQL(TSql::Fill(kUpdateStatus, {TSql::Int(transactionId), TSql::Text(giroStatusId.toUpper())}));
    if (wasCleared) {
        UndoClearing(*stored);
        if (hasJournal)
            RemoveJournal(key);
    }
}

// ---- reading

std::unique_ptr<TEntryCashOut> TCashOut::ReadDocument(const QString& headerSql)
{
    auto entry = ReadEntry(kCashOutFields, headerSql);
    if (!entry)
        return nullptr;
    if (auto items = ReadList(kCashOutItemFields, TSql::Fill(kGetItems, {TSql::Int(entry->intTransactionId)})))
        entry->Items = std::move(*items);
    if (auto details =
            ReadList(kCashOutTransactionDetailFields, TSql::Fill(kGetDetails, {TSql::Int(entry->intTransactionId)})))
        entry->TransactionDetails = std::move(*details);
    return entry;
}

std::unique_ptr<TEntryCashOut> TCashOut::GetEntry(qint64 transactionId)
{
    return ReadDocument(TSql::Fill(kGetEntry, {TSql::Int(transactionId)}));
}

std::unique_ptr<TEntryCashOut> TCashOut::GetEntryByCashOutId(const QString& cashOutId)
{
    return ReadDocument(
        TSql::Fill(kGetEntryByNumber, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(cashOutId)}));
}

TAmount TCashOut::GetAmount(qint64 transactionId)
{
    auto q = OpenQuery(TSql::Fill(kGetAmount, {TSql::Int(transactionId)}));
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

QString TCashOut::GetGiroStatusId(qint64 transactionId)
{
    return SelectValue(TSql::Fill(kGetStatus, {TSql::Int(transactionId)}), QStringLiteral("szStatusId"));
}

bool TCashOut::IsCashOutIdExist(const QString& cashOutId)
{
    return SelectFlag(
        TSql::Fill(kIsExist, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(cashOutId)}),
        QStringLiteral("isExist"));
}

qint64 TCashOut::GetTransactionId(const QString& cashOutId)
{
    return TransactionIdIn(CashDocument::UserWorkplace(CurrentUser()), cashOutId);
}

qint64 TCashOut::TransactionIdIn(const QString& workplaceId, const QString& cashOutId)
{
    return SelectValue(TSql::Fill(kGetTransactionId, {TSql::Text(workplaceId), TSql::Text(cashOutId)}),
                       QStringLiteral("intTransactionId"))
        .toLongLong();
}

qint64 TCashOut::GetLastTransactionId()
{
    return SelectValue(kLastId, QStringLiteral("intLastId")).toLongLong();
}

QString TCashOut::GetJournalReferenceId(const QString& cashOutId)
{
    return SelectValue(
        TSql::Fill(kGetReference, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(cashOutId)}),
        QStringLiteral("szJournalReferenceId"));
}
