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
constexpr const char* kBrowse =
    "SELECT intTransactionId, szCashTypeId, szCashInId, szWorkplaceId, szWpName, szAnnotation, dtmDate, szAccountId, "
    "decAmount, decExchangeRate, szCurrencyId, szPayerId, szGiroStatusId, szJournalReferenceId FROM View_CashIn_CashIn "
    "WHERE (szCashTypeId = %s) AND (szWorkplaceId LIKE %s OR szWpName LIKE %s OR szCashInId LIKE %sOR szObjectId "
    "LIKE %s OR szObjectName LIKE %s OR dtmDate LIKE %s OR szPayerId LIKE %s OR szAnnotation LIKE %s OR szAccountId "
    "LIKE %s OR szGiroStatusId LIKE %s) %s ORDER BY intTransactionId DESC";
constexpr const char* kBrowseIssuedChecks =
    "SELECT intTransactionId, szWorkplaceId, szWpName, szCashInId, dtmDueDate, szGiroNumber, szPayerId, decAmount, "
    "szCurrencyId, szGiroStatusId FROM View_CashIn_CashIn WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR "
    "szCashInId LIKE %s OR szGiroNumber LIKE %s OR szPayerId LIKE %s OR szGiroStatusId LIKE %s) %s "
    "AND szCashTypeId = %s AND szGiroNumber <> \"\" ORDER BY intTransactionId DESC";
constexpr const char* kAddEntry =
    "CALL CashIn_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kLastId = "SELECT CashIn_GetLastTransactionId() AS intLastId";
constexpr const char* kAddItem = "CALL CashIn_AddEntryItem(%s, %s, %s, %s, %s, %s)";
constexpr const char* kAddBankInfo = "CALL CashIn_AddEntryBankAccountInfo(%d, %s, %s, %s)";
constexpr const char* kUpdateBankInfo = "CALL CashIn_UpdateEntryBankAccountInfo(%d, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL CashIn_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteItems = "CALL CashIn_DeleteEntriesItem(%d)";
constexpr const char* kDeleteEntry = "CALL CashIn_DeleteEntry(%d)";
constexpr const char* kUpdateStatus = "CALL CashIn_UpdateGiroStatusId(%d, %s)";
constexpr const char* kUpdateReference = "CALL CashIn_UpdateJournalReferenceId(%d, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_CashIn_CashIn WHERE intTransactionId = %d";
constexpr const char* kGetItems = "SELECT * FROM View_CashIn_CashInItem WHERE intTransactionId = %d";
constexpr const char* kGetEntryByNumber =
    "SELECT * FROM View_CashIn_CashIn WHERE szWorkplaceId = %s AND szCashInId = %s";
constexpr const char* kLockDocument =
    "SELECT szGiroStatusId FROM CRV_CASH_CashIn WHERE intTransactionId = %d FOR UPDATE";
constexpr const char* kGetStatus = "SELECT CashIn_GetGiroStatusId(%d) AS szStatusId";
constexpr const char* kIsExist = "SELECT CashIn_IsCashInIdExist(%s, %s) AS isExist";
constexpr const char* kGetTransactionId = "SELECT CashIn_GetTransactionId(%s, %s) AS intTransactionId";
constexpr const char* kGetReference = "SELECT CashIn_GetJournalReferenceId(%s, %s) AS szJournalReferenceId";

using CashDocument::kCleared;
using CashDocument::kPending;
using CashDocument::kRejected;
constexpr auto Same = CashDocument::SameCode;

TEntryCashFlowLayer FlowRow(const TEntryCashIn& e)
{
    return CashDocument::FlowRow(e, &TEntryCashIn::szCashInId, &TEntryCashFlowLayer::decDebit);
}

using TRecordState = CashDocument::TRecordState<TEntryCashIn, &TEntryCashIn::szCashInId>;
}  // namespace

REGISTER_MANAGER(TCashIn)

void TCashIn::LoadTexts()
{
    ICashIn::LoadTexts();
    fJournalEntryNotFound = Text(TCashInConstants::JournalEntryNotFoundKey());
    fCashInEntryNotFound = Text(TCashInConstants::CashInEntryNotFoundKey());
    fInsufficientCashBalance = Text(TCashInConstants::InsufficientCashBalanceKey());
    fRateMustBeDefined = Text(CashDocument::kRateMustBeDefinedKey);
    fAmountOutOfRange = Text(Documents::AmountOutOfRangeKey());
}

IConfiguration* TCashIn::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICashBalance* TCashIn::CashBalance()
{
    return Factory()->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
}

IJournal* TCashIn::Journal()
{
    return Factory()->Get<IJournal>(TJournalConstants::ManagerClassName());
}

ICashFlowLayer* TCashIn::CashFlowLayer()
{
    return Factory()->Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
}

QString TCashIn::UserId() const
{
    return CurrentUser() ? CurrentUser()->szUserId : QString();
}

void TCashIn::Insufficient() const
{
    throw EAppError(fInsufficientCashBalance);
}

void TCashIn::RequireClearingRate(double rate)
{
    Documents::RequireRate(rate, fRateMustBeDefined);
}

void TCashIn::RequireBookable(const TEntryCashIn& entry) const
{
    CashDocument::RequireBookable(entry, fRateMustBeDefined, fAmountOutOfRange);
}

void TCashIn::LockLayers(QStringList accountIds)
{
    accountIds.removeAll(QString());
    std::sort(accountIds.begin(), accountIds.end());
    accountIds.removeDuplicates();
    for (const QString& accountId : accountIds)
        CashBalance()->GetEntries(accountId);  // locked, lowest rate first
}

void TCashIn::LockDocument(qint64 transactionId)
{
    ExecSQL(TSql::Fill(kLockDocument, {TSql::Int(transactionId)}));
}

void TCashIn::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(
            kBrowse,
            {TSql::Text(TCashTypeConstants::CashIn()), k, k, k, k, k, k, k, k, k, k,
             filter.Conditions(
                 {.workplace = "szWorkplaceId", .date = "dtmDate", .status = "szGiroStatusId", .party = "szPayerId"})}),
        dataset);
}

void TCashIn::PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseIssuedChecks,
                           {k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDueDate"}),
                            TSql::Text(TCashTypeConstants::CashIn())}),
                dataset);
}

// ---- adding

void TCashIn::AddEntry(TEntryCashIn& entry, bool generateId)
{
    const TRecordState state(entry);
    Documents::RunUnit(
        *this, [&] { AddEntry_woc(entry, generateId); }, [&] { state.Restore(entry); });
}

void TCashIn::AddEntry_woc(TEntryCashIn& entry, bool generateId)
{
    RequireTransaction();
    RequireBookable(entry);
    const bool cleared = Same(entry.szGiroStatusId, kCleared);
    if (cleared) {
        RequireClearingRate(entry.decExchangeRate);
        LockLayers({entry.szAccountId});
    }
    if (generateId) {
        const QString keyId = Configuration()->GetConfig(TCashInConstants::ManagerClassName(), entry.szWorkplaceId,
                                                         TCashInConstants::FlexibleKeyIdKey());
        GenerateFlexibleKey(entry.szWorkplaceId, keyId, entry.szCashInId, entry.dtmDate.date());
    }
    AddEntryOnly_woc(entry);
    if (cleared) {
        ClearCheck_woc(entry);
        // A document dated before the financial year books no journal.
        if (Documents::IsInFinancialYear(*Configuration(), entry.szWorkplaceId, entry.dtmDate.date()))
            AddJournal(entry);
    }
}

void TCashIn::AddEntryOnly_woc(TEntryCashIn& entry)
{
    RequireTransaction();
    RequireBookable(entry);
    ExecSQL(TSql::Fill(kAddEntry, kCashInFields.Values(entry)));
    entry.intTransactionId = Documents::OwnInsertId(*this, kLastId);
    Documents::AddLines(*this, kAddItem, kCashInItemFields, entry.Items, entry.intTransactionId);
    if (!entry.szBankId.isEmpty() && !entry.szBankAccountId.isEmpty())
        ExecSQL(TSql::Fill(kAddBankInfo, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szWorkplaceId),
                                          TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId)}));
    CashFlowLayer()->AddEntry_woc(FlowRow(entry));
}

// ---- cash balance

void TCashIn::ClearCheck_woc(const TEntryCashIn& entry)
{
    RequireTransaction();
    RequireClearingRate(entry.decExchangeRate);
    ExecSQL(TSql::Fill(kUpdateStatus, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szGiroStatusId)}));
    TEntryCashBalance layer;
    layer.szWorkplaceId = entry.szWorkplaceId;
    layer.szAccountId = entry.szAccountId;
    layer.decExchangeRate = entry.decExchangeRate;
    layer.decBalance = entry.decAmount;
    CashBalance()->AddEntry_woc(layer);
}

void TCashIn::UnclearCheck_woc(const TEntryCashIn& entry, const QString& oldAccountId, TAmount oldAmount,
                               double oldRate)
{
    RequireTransaction();
    LockLayers({oldAccountId, entry.szAccountId});
    // The money leaves the old account: its layers are the ones that must still hold it (the new
    // account may be another one). The walk takes the layers of the user's workplace only.
    if (oldAmount > TAmount()) {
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
    if (entry.isExactRate) {
        CashBalance()->UpdateEntry_woc(gain, oldAccountId, oldAmount, oldRate);
        return;
    }
    // The walk runs over the old account's own layers; the new contribution is added after it.
    TEntryCashBalance walk;
    walk.szWorkplaceId = entry.szWorkplaceId;
    walk.szAccountId = oldAccountId;
    CashBalance()->UpdateEntryNoRate_woc(walk, oldAccountId, oldAmount);
    if (TCashBalanceConstants::KeyRate(gain.decExchangeRate) > 0)
        CashBalance()->UpdateEntry_woc(gain, oldAccountId, TAmount(), 0.0);
}

// ---- journal

std::unique_ptr<TEntryJournal> TCashIn::BuildJournal(TEntryCashIn& entry, const QString& userId)
{
    auto* config = Configuration();
    // Read before every build: the setting or the tax may have changed since the last one.
    fVatValue = CashDocument::VatValue(*Factory(), *config, entry.szWorkplaceId);
    const QString user = CashDocument::UserWorkplace(CurrentUser());
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString typeId =
        config->GetConfig(TCashInConstants::ManagerClassName(), user, TCashInConstants::TransactionTypeIdKey());
    const QString subjectId = config->GetConfig(common, user, TCommonConstants::DefaultIdForTheSubjectKey());
    const QString gainLossId = config->GetConfig(common, user, TCommonConstants::CurrencyGainLostAccountIdKey());
    const double dayRate = Factory()
                               ->Get<ICurrency>(TCurrencyConstants::ManagerClassName())
                               ->GetExchangeRate(entry.szWorkplaceId, entry.szCurrencyId, entry.dtmDate.date());

    Documents::TJournalBuilder journal(entry.szWorkplaceId, entry.dtmDate.date(), entry.szObjectId, typeId, userId);
    journal.Line(entry.szWorkplaceId, entry.szAccountId, entry.szWorkplaceId, subjectId, 1, entry.szAnnotation)
        .decDebit = entry.decAmount.MultipliedHalfEven(dayRate);
    int number = 2;
    for (const auto& item : entry.Items) {
        if (item->decTaxationRate == 0.0) {
            item->decTaxationRate = entry.decExchangeRate;
            item->decExchangeRate = entry.decExchangeRate;
        }
        journal
            .Line(item->szWorkplaceId, item->szAccountId, item->szWorkplaceId, item->szSubjectId, number++,
                  item->szAnnotation)
            .decCredit = Documents::TJournalBuilder::Round(
            CashDocument::LineValue(item->decAmount, fVatValue, item->decExchangeRate, item->decTaxationRate));
    }
    // The difference is taken between rounded lines, so that the journal balances to the unit.
    journal.Balance(journal.Imbalance(), entry.szWorkplaceId, gainLossId, entry.szWorkplaceId, subjectId, number,
                    entry.szAnnotation);
    return journal.Take();
}

void TCashIn::AddJournal(TEntryCashIn& entry)
{
    const auto journal = BuildJournal(entry, UserId());
    entry.szJournalReferenceId = Documents::BookJournal(*Journal(), *journal, UserId());
    ExecSQL(TSql::Fill(kUpdateReference, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szJournalReferenceId)}));
}

void TCashIn::RemoveJournal(const TJournalKey& key)
{
    // After an un-clearing the reference stays on the document while its journal is gone.
    if (Journal()->IsEntryExist(key))
        Journal()->DeleteEntry_woc(key);
}

bool TCashIn::StoredJournal(const TEntryCashIn& stored, TJournalKey& key)
{
    return Documents::StoredJournal(*Journal(), stored.szWorkplaceId, stored.szJournalReferenceId, key,
                                    fJournalEntryNotFound);
}

// ---- updating

void TCashIn::UpdateEntry(TEntryCashIn& entry)
{
    const TRecordState state(entry);
    Documents::RunUnit(
        *this, [&] { UpdateEntry_woc(entry); }, [&] { state.Restore(entry); });
}

void TCashIn::UpdateEntry_woc(TEntryCashIn& entry)
{
    RequireTransaction();
    RequireBookable(entry);
    entry.intTransactionId = TransactionIdIn(entry.szWorkplaceId, entry.szCashInId);
    LockDocument(entry.intTransactionId);
    const auto stored = GetEntry(entry.intTransactionId);
    if (!stored)
        throw EAppError(fCashInEntryNotFound);
    // The stored reference is the one that counts, whatever the caller's record carries.
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key) && Journal()->IsEntryExist(key);
    entry.szJournalReferenceId = stored->szJournalReferenceId;
    if (Same(stored->szGiroStatusId, kCleared)) {
        // A cleared document without a rate would lose its money from the layers.
        RequireClearingRate(entry.decExchangeRate);
        UnclearCheck_woc(entry, stored->szAccountId, stored->decAmount, stored->decExchangeRate);
        // A cleared document has its journal exactly while it lies inside the financial year.
        const bool inYear = Documents::IsInFinancialYear(*Configuration(), entry.szWorkplaceId, entry.dtmDate.date());
        const QString typeId =
            Configuration()->GetConfig(TCashInConstants::ManagerClassName(), CashDocument::UserWorkplace(CurrentUser()),
                                       TCashInConstants::TransactionTypeIdKey());
        if (hasJournal && inYear && Documents::KeepsKey(key, entry.dtmDate.date(), entry.szObjectId, typeId)) {
            const auto journal = BuildJournal(entry, UserId());
            Documents::Renumber(*journal, key.intSequence);
            Journal()->UpdateEntry_woc(*journal, UserId());
        } else {
            // A new date or object names another journal: the old one goes, a new one is
            // numbered under the new key, so no other journal's lines are overwritten. Before
            // the year there is none.
            if (hasJournal)
                RemoveJournal(key);
            if (inYear)
                AddJournal(entry);
            else if (!entry.szJournalReferenceId.isEmpty()) {
                // Its number may go to another journal: a reference left here would name that one.
                entry.szJournalReferenceId.clear();
                ExecSQL(TSql::Fill(kUpdateReference, {TSql::Int(entry.intTransactionId), TSql::Text(QString())}));
            }
        }
    }
    UpdateEntryOnly_woc(entry);
}

void TCashIn::UpdateEntryOnly_woc(const TEntryCashIn& entry)
{
    RequireTransaction();
    RequireBookable(entry);
    const auto added = kCashInFields.Values(entry);  // type, number ... rate, status
    std::vector<TSqlValue> values{TSql::Int(entry.intTransactionId)};
    for (size_t i = 1; i + 1 < added.size(); ++i)
        values.push_back(added[i]);
    ExecSQL(TSql::Fill(kUpdateEntry, values));
    ExecSQL(TSql::Fill(kDeleteItems, {TSql::Int(entry.intTransactionId)}));
    Documents::AddLines(*this, kAddItem, kCashInItemFields, entry.Items, entry.intTransactionId);
    ExecSQL(TSql::Fill(kUpdateBankInfo, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szWorkplaceId),
                                         TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId)}));
    CashFlowLayer()->UpdateEntry_woc(FlowRow(entry));
}

// ---- deleting

void TCashIn::DeleteEntry(bool isExactRate, qint64 transactionId)
{
    Documents::RunUnit(*this, [&] { DeleteEntry_woc(isExactRate, transactionId); });
}

void TCashIn::DeleteEntry_woc(bool isExactRate, qint64 transactionId)
{
    RequireTransaction();
    LockDocument(transactionId);
    const auto stored = GetEntry(transactionId);
    if (!stored)
        return;
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    if (Same(stored->szGiroStatusId, kCleared)) {
        const double rate = stored->decExchangeRate;
        stored->decExchangeRate = 0.0;  // nothing is added back
        stored->isExactRate = isExactRate;
        UnclearCheck_woc(*stored, stored->szAccountId, stored->decAmount, rate);
        if (hasJournal)
            RemoveJournal(key);
    }
    DeleteEntryOnly_woc(*stored);
}

void TCashIn::DeleteEntryOnly_woc(const TEntryCashIn& entry)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(entry.intTransactionId)}));
    CashFlowLayer()->DeleteEntry_woc(entry.szWorkplaceId, entry.szCashTypeId, entry.szCashInId);
}

void TCashIn::DeleteEntryByCashInId(const QString& cashInId)
{
    Documents::RunUnit(*this, [&] { DeleteEntryByCashInId_woc(cashInId); });
}

void TCashIn::DeleteEntryByCashInId_woc(const QString& cashInId)
{
    RequireTransaction();
    DeleteEntry_woc(false, GetTransactionId(cashInId));
}

// ---- giros

void TCashIn::ProcessGiro(const QString& giroStatusId, qint64 transactionId)
{
    Documents::RunUnit(*this, [&] { ProcessGiro_woc(giroStatusId, transactionId); });
}

void TCashIn::ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId)
{
    RequireTransaction();
    const bool toCleared = Same(giroStatusId, kCleared);
    if (!toCleared && !Same(giroStatusId, kPending) && !Same(giroStatusId, kRejected))
        return;
    // The row is locked before its status is read: a second clearing waits and then finds it done.
    LockDocument(transactionId);
    auto stored = GetEntry(transactionId);
    if (!stored)
        return;
    const bool wasCleared = Same(stored->szGiroStatusId, kCleared);
    if (toCleared) {
        if (wasCleared)
            return;
        RequireClearingRate(stored->decExchangeRate);
        LockLayers({stored->szAccountId});
        stored->szGiroStatusId = kCleared;
        ClearCheck_woc(*stored);
        AddJournal(*stored);
        return;
    }
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    ExecSQL(TSql::Fill(kUpdateStatus, {TSql::Int(transactionId), TSql::Text(giroStatusId.toUpper())}));
    if (wasCleared) {
        stored->szGiroStatusId = giroStatusId.toUpper();
        const double rate = stored->decExchangeRate;
        stored->decExchangeRate = 0.0;  // nothing is added back
        UnclearCheck_woc(*stored, stored->szAccountId, stored->decAmount, rate);
        if (hasJournal)
            RemoveJournal(key);
    }
}

// ---- reading

std::unique_ptr<TEntryCashIn> TCashIn::ReadDocument(const QString& headerSql)
{
    auto entry = ReadEntry(kCashInFields, headerSql);
    if (!entry)
        return nullptr;
    if (auto items = ReadList(kCashInItemFields, TSql::Fill(kGetItems, {TSql::Int(entry->intTransactionId)})))
        entry->Items = std::move(*items);
    return entry;
}

std::unique_ptr<TEntryCashIn> TCashIn::GetEntry(qint64 transactionId)
{
    return ReadDocument(TSql::Fill(kGetEntry, {TSql::Int(transactionId)}));
}

std::unique_ptr<TEntryCashIn> TCashIn::GetEntryByCashInId(const QString& cashInId)
{
    return ReadDocument(
        TSql::Fill(kGetEntryByNumber, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(cashInId)}));
}

qint64 TCashIn::GetLastTransactionId()
{
    return SelectValue(kLastId, QStringLiteral("intLastId")).toLongLong();
}

qint64 TCashIn::GetTransactionId(const QString& cashInId)
{
    return TransactionIdIn(CashDocument::UserWorkplace(CurrentUser()), cashInId);
}

qint64 TCashIn::TransactionIdIn(const QString& workplaceId, const QString& cashInId)
{
    return SelectValue(TSql::Fill(kGetTransactionId, {TSql::Text(workplaceId), TSql::Text(cashInId)}),
                       QStringLiteral("intTransactionId"))
        .toLongLong();
}

QString TCashIn::GetGiroStatusId(qint64 transactionId)
{
    return SelectValue(TSql::Fill(kGetStatus, {TSql::Int(transactionId)}), QStringLiteral("szStatusId"));
}

bool TCashIn::IsCashInIdExist(const QString& cashInId)
{
    return SelectFlag(
        TSql::Fill(kIsExist, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(cashInId)}),
        QStringLiteral("isExist"));
}

QString TCashIn::GetJournalReferenceId(const QString& cashInId)
{
    return SelectValue(
        TSql::Fill(kGetReference, {TSql::Text(CashDocument::UserWorkplace(CurrentUser())), TSql::Text(cashInId)}),
        QStringLiteral("szJournalReferenceId"));
}
