/*
 * Implements one manager shared by cash-in and cash-out documents. It is parameterised by the
 * interface, the entry and line types and the member holding the document number, and a kind
 * record supplies the SQL object names, fields and configuration keys. The constructor builds
 * every statement once from that kind. The public AddEntry, UpdateEntry and ProcessGiro run their
 * _woc steps in a unit through Documents::RunUnit, and the _woc steps work inside the caller's
 * transaction. Each stored document keeps a cash-flow row in step with it, and a cleared giro's
 * journal reference is written back onto the document.
 */
#include "cash/CashDocumentManager.h"

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocumentChecks.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"

namespace {
using CashDocument::kCleared;
using CashDocument::kPending;
using CashDocument::kRejected;
// Giro statuses are compared case-blind everywhere below, so a stored status in lower case still
// matches kCleared.
constexpr auto Same = CashDocument::SameCode;

// {Doc} is the kind's name, {Number} its number column, {Party} its payer or payee column: names
// of this program's own objects, never input.
QString Statement(const char* text, const QString& document, const QString& number, const QString& party)
{
    // QString::replace changes every occurrence, so with a document named X the getEntry text
    // names View_X_X and the lock names CRV_CASH_X.
    return QString::fromLatin1(text)
        .replace(QLatin1String("{Doc}"), document)
        .replace(QLatin1String("{Number}"), number)
        .replace(QLatin1String("{Party}"), party);
}
}  // namespace

TCashDocumentSql::TCashDocumentSql(const QString& document, const QString& number, const QString& party)
{
    // Only the kind's own names are pasted in as text here; the %s and %d slots are filled later
    // through TSql::Fill with values made by TSql::Int or TSql::Text.
    auto s = [&](const char* text) { return Statement(text, document, number, party); };
    // Sixteen slots, one for each value fields.Values gives; updateEntry has fifteen because the
    // update drops two of those values and adds the id.
    addEntry = s("CALL {Doc}_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)");
    lastId = s("SELECT {Doc}_GetLastTransactionId() AS intLastId");
    addItem = s("CALL {Doc}_AddEntryItem(%s, %s, %s, %s, %s, %s)");
    addBankInfo = s("CALL {Doc}_AddEntryBankAccountInfo(%d, %s, %s, %s)");
    updateEntry = s("CALL {Doc}_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)");
    updateBankInfo = s("CALL {Doc}_UpdateEntryBankAccountInfo(%d, %s, %s, %s)");
    deleteItems = s("CALL {Doc}_DeleteEntriesItem(%d)");
    deleteEntry = s("CALL {Doc}_DeleteEntry(%d)");
    updateStatus = s("CALL {Doc}_UpdateGiroStatusId(%d, %s)");
    updateReference = s("CALL {Doc}_UpdateJournalReferenceId(%d, %s)");
    // FOR UPDATE holds the row lock until the enclosing transaction ends, which is what
    // LockDocument relies on.
    lockDocument = s("SELECT szGiroStatusId FROM CRV_CASH_{Doc} WHERE intTransactionId = %d FOR UPDATE");
    getEntry = s("SELECT * FROM View_{Doc}_{Doc} WHERE intTransactionId = %d");
    getItems = s("SELECT * FROM View_{Doc}_{Doc}Item WHERE intTransactionId = %d");
    getEntryByNumber = s("SELECT * FROM View_{Doc}_{Doc} WHERE szWorkplaceId = %s AND {Number} = %s");
    getStatus = s("SELECT {Doc}_GetGiroStatusId(%d) AS szStatusId");
    isExist = s("SELECT {Doc}_Is{Doc}IdExist(%s, %s) AS isExist");
    getTransactionId = s("SELECT {Doc}_GetTransactionId(%s, %s) AS intTransactionId");
    getReference = s("SELECT {Doc}_GetJournalReferenceId(%s, %s) AS szJournalReferenceId");
    // The keyword fills the six LIKE slots, the seventh %s takes the filter's conditions after the
    // parenthesis, and the last takes the cash type. Rows with an empty giro number are left out,
    // and the newest come first.
    browseIssuedChecks =
        s("SELECT intTransactionId, szWorkplaceId, szWpName, {Number}, dtmDueDate, szGiroNumber, {Party}, decAmount, "
          "szCurrencyId, szGiroStatusId FROM View_{Doc}_{Doc} WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR "
          "{Number} LIKE %s OR szGiroNumber LIKE %s OR {Party} LIKE %s OR szGiroStatusId LIKE %s) %s "
          "AND szCashTypeId = %s AND szGiroNumber <> \"\" ORDER BY intTransactionId DESC");
}

template <typename I, typename E, typename TItem, QString E::*Number>
TCashDocumentManager<I, E, TItem, Number>::TCashDocumentManager(const TCashDocumentKind<E, TItem>& kind)
    : fKind(kind), fSql(kind.document, kind.number, kind.party)
{
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::LoadTexts()
{
    // The base texts load first. The four messages cached here are the ones the checks and the
    // journal lookup pass on, and they stay empty until this has run.
    I::LoadTexts();
    fJournalEntryNotFound = this->Text(fKind.journalEntryNotFoundKey);
    fInsufficientCashBalance = this->Text(fKind.insufficientCashBalanceKey);
    fRateMustBeDefined = this->Text(CashDocument::kRateMustBeDefinedKey);
    fAmountOutOfRange = this->Text(Documents::AmountOutOfRangeKey());
}

template <typename I, typename E, typename TItem, QString E::*Number>
IConfiguration* TCashDocumentManager<I, E, TItem, Number>::Configuration()
{
    // Each accessor asks the factory anew on every call; no manager pointer is kept in this
    // object.
    return this->Factory()->template Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

template <typename I, typename E, typename TItem, QString E::*Number>
ICashBalance* TCashDocumentManager<I, E, TItem, Number>::CashBalance()
{
    return this->Factory()->template Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
}

template <typename I, typename E, typename TItem, QString E::*Number>
IJournal* TCashDocumentManager<I, E, TItem, Number>::Journal()
{
    return this->Factory()->template Get<IJournal>(TJournalConstants::ManagerClassName());
}

template <typename I, typename E, typename TItem, QString E::*Number>
ICashFlowLayer* TCashDocumentManager<I, E, TItem, Number>::CashFlowLayer()
{
    return this->Factory()->template Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
}

template <typename I, typename E, typename TItem, QString E::*Number>
QString TCashDocumentManager<I, E, TItem, Number>::UserId() const
{
    // Empty when nobody is logged on; this is the user id handed to the journal manager when
    // booking.
    return this->CurrentUser() ? this->CurrentUser()->szUserId : QString();
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::RequireBookable(const E& entry) const
{
    // Passes the cached texts, so a failed rate or range check carries the loaded message.
    CashDocument::RequireBookable(entry, fRateMustBeDefined, fAmountOutOfRange);
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::UseBaseRate(E& entry)
{
    // Only a document in the workplace's base currency is touched. For example, line rates 0 and
    // 1.5 then become 0 and 1, and the document's rate becomes 1.
    if (!Documents::IsBaseCurrency(*Configuration(), entry.szWorkplaceId, entry.szCurrencyId))
        return;
    entry.decExchangeRate = 1;
    // A line's 0 stays: it stands for the document's rate.
    for (auto& item : entry.Items)
        for (double* rate : {&item->decExchangeRate, &item->decTaxationRate})
            if (*rate != 0.0)
                *rate = 1;
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::LockDocument(qint64 transactionId)
{
    // The selected status is not read here; the statement is run only for its row lock.
    this->ExecSQL(TSql::Fill(fSql.lockDocument, {TSql::Int(transactionId)}));
}

template <typename I, typename E, typename TItem, QString E::*Number>
TEntryCashFlowLayer TCashDocumentManager<I, E, TItem, Number>::FlowRow(const E& entry) const
{
    // Number picks the document's own number field, and the kind's flowSide picks the debit or the
    // credit column.
    return CashDocument::FlowRow(entry, Number, fKind.flowSide);
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::PrepareDataBrowserIssuedChecks(TQuery& dataset,
                                                                               const TBrowseFilter& filter)
{
    // One keyword value goes into all six LIKE slots.
    const TSqlValue k = filter.KeywordValue();
    this->ReopenQuery(
        TSql::Fill(fSql.browseIssuedChecks,
                   {k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDueDate"}),
                    TSql::Text(fKind.cashTypeId)}),
        dataset);
}

// ---- adding

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::AddEntry(E& entry, bool generateId)
{
    // The number, id, reference and line rates are captured before the work, so that the second
    // callable given to RunUnit can put the caller's record back before a rerun.
    const TRecordState state(entry);
    Documents::RunUnit(
        *this, [&] { this->AddEntry_woc(entry, generateId); }, [&] { state.Restore(entry); });
}

template <typename I, typename E, typename TItem, QString E::*Number>
QString TCashDocumentManager<I, E, TItem, Number>::Numbering(const E& entry)
{
    // The numbering key is read per call from this kind's configuration for the document's
    // workplace.
    return Configuration()->GetConfig(fKind.managerClassName, entry.szWorkplaceId, fKind.flexibleKeyIdKey);
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::DrawNumber(E& entry, const QString& flexibleKeyId)
{
    // The generated number is written straight into the entry's number field, drawn for its
    // workplace and document date.
    this->GenerateFlexibleKey(entry.szWorkplaceId, flexibleKeyId, entry.*Number, entry.dtmDate.date());
}

template <typename I, typename E, typename TItem, QString E::*Number>
bool TCashDocumentManager<I, E, TItem, Number>::IsInFinancialYear(const E& entry)
{
    return Documents::IsInFinancialYear(*Configuration(), entry.szWorkplaceId, entry.dtmDate.date());
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::AddEntryOnly_woc(E& entry)
{
    // The insert, the id read-back, the lines, the bank row and the cash-flow row all belong to
    // the caller's one transaction.
    this->RequireTransaction();
    RequireBookable(entry);
    // The bookability check runs before anything is written, so a refused rate or amount leaves no
    // partial rows.
    this->ExecSQL(TSql::Fill(fSql.addEntry, fKind.fields.Values(entry)));
    // The id is read back through lastId right after the insert, and the lines and the bank row
    // are keyed by it, so it must be set before them.
    entry.intTransactionId = Documents::OwnInsertId(*this, fSql.lastId);
    Documents::AddLines(*this, fSql.addItem.toLatin1().constData(), fKind.itemFields, entry.Items,
                        entry.intTransactionId);
    // The bank row is added only when both the bank and the account are given; the update path
    // writes it unconditionally.
    if (!entry.szBankId.isEmpty() && !entry.szBankAccountId.isEmpty())
        this->ExecSQL(TSql::Fill(fSql.addBankInfo, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szWorkplaceId),
                                                    TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId)}));
    // The cash-flow row is built from the entry after its id and number are set.
    CashFlowLayer()->AddEntry_woc(FlowRow(entry));
}

// ---- updating

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::UpdateEntry(E& entry)
{
    const TRecordState state(entry);
    Documents::RunUnit(
        *this, [&] { this->UpdateEntry_woc(entry); }, [&] { state.Restore(entry); });
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::UpdateEntryOnly_woc(const E& entry)
{
    this->RequireTransaction();
    RequireBookable(entry);
    // Adding takes sixteen values, starting with the type and ending with the status. The update
    // drops both of those and leads with the id: 1 + 14 = 15 values, matching updateEntry's slots.
    const auto added = fKind.fields.Values(entry);  // type, number ... rate, status
    std::vector<TSqlValue> values{TSql::Int(entry.intTransactionId)};
    for (size_t i = 1; i + 1 < added.size(); ++i)
        values.push_back(added[i]);
    this->ExecSQL(TSql::Fill(fSql.updateEntry, values));
    // Lines are replaced wholesale: every stored line is deleted and the entry's current lines are
    // inserted again under the same id.
    this->ExecSQL(TSql::Fill(fSql.deleteItems, {TSql::Int(entry.intTransactionId)}));
    Documents::AddLines(*this, fSql.addItem.toLatin1().constData(), fKind.itemFields, entry.Items,
                        entry.intTransactionId);
    // Written even when the bank or the account is empty.
    this->ExecSQL(TSql::Fill(fSql.updateBankInfo, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szWorkplaceId),
                                                   TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId)}));
    // The cash-flow row is updated from the same entry, so it follows the new date, account and
    // amount.
    CashFlowLayer()->UpdateEntry_woc(FlowRow(entry));
}

// ---- deleting

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::DeleteStored_woc(qint64 transactionId,
                                                                 const std::function<void(E&)>& adjust)
{
    this->RequireTransaction();
    // The row is locked before it is read, so the status tested below cannot change before the
    // transaction ends.
    LockDocument(transactionId);
    const auto stored = GetEntry(transactionId);
    // An id with no stored document deletes nothing and raises nothing.
    if (!stored)
        return;
    TJournalKey key;
    // The journal key is resolved before anything is undone, while the stored reference still
    // points at it.
    const bool hasJournal = StoredJournal(*stored, key);
    // Only a cleared document has a giro effect and a journal to reverse. The optional adjust
    // callback may change the stored copy first, and UndoGiro then works on that changed copy.
    if (Same(stored->szGiroStatusId, kCleared)) {
        if (adjust)
            adjust(*stored);
        UndoGiro(*stored);
        if (hasJournal)
            RemoveJournal(key);
    }
    // The document and its cash-flow row are deleted whatever the status was.
    this->DeleteEntryOnly_woc(*stored);
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::DeleteEntryOnly_woc(const E& entry)
{
    this->RequireTransaction();
    this->ExecSQL(TSql::Fill(fSql.deleteEntry, {TSql::Int(entry.intTransactionId)}));
    // The cash-flow row is found by workplace, cash type and document number, not by the
    // transaction id.
    CashFlowLayer()->DeleteEntry_woc(entry.szWorkplaceId, entry.szCashTypeId, entry.*Number);
}

// ---- giros

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::ProcessGiro(const QString& giroStatusId, qint64 transactionId)
{
    // Unlike adding and updating, no record state is put back here, because only a freshly read
    // copy of the document is changed.
    Documents::RunUnit(*this, [&] { ProcessGiro_woc(giroStatusId, transactionId); });
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId)
{
    this->RequireTransaction();
    const bool toCleared = Same(giroStatusId, kCleared);
    // Any status other than the three known ones returns without error and without locking.
    if (!toCleared && !Same(giroStatusId, kPending) && !Same(giroStatusId, kRejected))
        return;
    // The row is locked before its status is read: a second clearing waits and then finds it done.
    LockDocument(transactionId);
    auto stored = GetEntry(transactionId);
    if (!stored)
        return;
    const bool wasCleared = Same(stored->szGiroStatusId, kCleared);
    if (toCleared) {
        // Clearing an already cleared document does nothing, so a second clearing that waited on
        // the lock has no effect.
        if (wasCleared)
            return;
        // On this path the copy is marked cleared and handed to ClearGiro; the updateStatus
        // statement below is not run for clearing.
        stored->szGiroStatusId = kCleared;
        ClearGiro(*stored);
        return;
    }
    TJournalKey key;
    const bool hasJournal = StoredJournal(*stored, key);
    // Pending or rejected is stored upper-cased, so 'rejected' becomes REJECTED. A document that
    // was cleared then has its giro undone and its journal removed, while one that was not only
    // changes its status.
    this->ExecSQL(TSql::Fill(fSql.updateStatus, {TSql::Int(transactionId), TSql::Text(giroStatusId.toUpper())}));
    if (wasCleared) {
        stored->szGiroStatusId = giroStatusId.toUpper();
        UndoGiro(*stored);
        if (hasJournal)
            RemoveJournal(key);
    }
}

// ---- journal

template <typename I, typename E, typename TItem, QString E::*Number>
typename TCashDocumentManager<I, E, TItem, Number>::TJournalSettings
TCashDocumentManager<I, E, TItem, Number>::ReadJournalSettings(const E& entry)
{
    auto* config = Configuration();
    const QString user = CashDocument::UserWorkplace(this->CurrentUser());
    const QString common = TCommonConstants::ConfigurationOwner();
    TJournalSettings settings;
    // The VAT fraction comes from the document's workplace, but the transaction type, subject and
    // gain/loss account come from the logged-on user's workplace.
    settings.vatValue = CashDocument::VatValue(*this->Factory(), *config, entry.szWorkplaceId);
    settings.typeId = config->GetConfig(fKind.managerClassName, user, fKind.transactionTypeIdKey);
    settings.subjectId = config->GetConfig(common, user, TCommonConstants::DefaultIdForTheSubjectKey());
    settings.gainLossId = config->GetConfig(common, user, TCommonConstants::CurrencyGainLostAccountIdKey());
    return settings;
}

template <typename I, typename E, typename TItem, QString E::*Number>
Documents::TJournalBuilder TCashDocumentManager<I, E, TItem, Number>::StartJournal(const E& entry,
                                                                                   const QString& userId,
                                                                                   QString& subjectId,
                                                                                   QString& gainLossId)
{
    // Read before every build, or ahead in the same unit: the setting or the tax may have changed
    // since the last one.
    const TJournalSettings settings = fSettingsAhead ? *fSettingsAhead : ReadJournalSettings(entry);
    // LineValue reads fVatValue, so StartJournal must run before any line is valued.
    fVatValue = settings.vatValue;
    subjectId = settings.subjectId;
    gainLossId = settings.gainLossId;
    // The journal is keyed by the document's workplace, date and object together with the
    // configured transaction type.
    return Documents::TJournalBuilder(entry.szWorkplaceId, entry.dtmDate.date(), entry.szObjectId, settings.typeId,
                                      userId);
}

template <typename I, typename E, typename TItem, QString E::*Number>
double TCashDocumentManager<I, E, TItem, Number>::LineValue(const E& entry, TItem& item) const
{
    // A line whose tax rate is 0 takes the document's rate for both of its rates and keeps them in
    // the item. For example, tax 0 and exchange 1.5 under a document rate of 1.2 become 1.2 and
    // 1.2; a line whose tax rate is already set is left as it is.
    if (item.decTaxationRate == 0.0) {
        item.decTaxationRate = entry.decExchangeRate;
        item.decExchangeRate = entry.decExchangeRate;
    }
    return CashDocument::LineValue(item.decAmount, fVatValue, item.decExchangeRate, item.decTaxationRate);
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::BookJournal(E& entry, TEntryJournal& journal)
{
    // The journal manager's new reference goes into the entry and, through updateReference, into
    // the stored document.
    entry.szJournalReferenceId = Documents::BookJournal(*Journal(), journal, UserId());
    this->ExecSQL(
        TSql::Fill(fSql.updateReference, {TSql::Int(entry.intTransactionId), TSql::Text(entry.szJournalReferenceId)}));
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::KeepJournal(
    E& entry, bool hasJournal, const TJournalKey& key, const std::function<std::unique_ptr<TEntryJournal>()>& build)
{
    const bool inYear = IsInFinancialYear(entry);
    // The type is read again from the user's workplace, to test whether the old key still fits
    // this document.
    const QString typeId = Configuration()->GetConfig(
        fKind.managerClassName, CashDocument::UserWorkplace(this->CurrentUser()), fKind.transactionTypeIdKey);
    // The old journal is rewritten in place only when it exists, the date falls in the financial
    // year, and KeepsKey accepts the date, object and type. Renumber gives the new build the old
    // key's sequence.
    if (hasJournal && inYear && Documents::KeepsKey(key, entry.dtmDate.date(), entry.szObjectId, typeId)) {
        const auto journal = build();
        Documents::Renumber(*journal, key.intSequence);
        Journal()->UpdateEntry_woc(*journal, UserId());
        return;
    }
    // A new date or object names another journal: the old one goes, a new one is numbered under
    // the new key, so no other journal's lines are overwritten. Before the year there is none.
    if (hasJournal)
        RemoveJournal(key);
    // Outside the financial year no journal is booked, and any old one has already been removed
    // above.
    if (inYear) {
        BookJournal(entry, *build());
    } else if (!entry.szJournalReferenceId.isEmpty()) {
        // Its number may go to another journal: a reference left here would name that one.
        entry.szJournalReferenceId.clear();
        this->ExecSQL(TSql::Fill(fSql.updateReference, {TSql::Int(entry.intTransactionId), TSql::Text(QString())}));
    }
}

template <typename I, typename E, typename TItem, QString E::*Number>
void TCashDocumentManager<I, E, TItem, Number>::RemoveJournal(const TJournalKey& key)
{
    // After an un-clearing the reference stays on the document while its journal is gone.
    if (Journal()->IsEntryExist(key))
        Journal()->DeleteEntry_woc(key);
}

template <typename I, typename E, typename TItem, QString E::*Number>
bool TCashDocumentManager<I, E, TItem, Number>::StoredJournal(const E& stored, TJournalKey& key)
{
    // The stored reference is resolved into key within the document's workplace, with the cached
    // not-found text passed along.
    return Documents::StoredJournal(*Journal(), stored.szWorkplaceId, stored.szJournalReferenceId, key,
                                    fJournalEntryNotFound);
}

// ---- reading

template <typename I, typename E, typename TItem, QString E::*Number>
std::unique_ptr<E> TCashDocumentManager<I, E, TItem, Number>::ReadDocument(const QString& headerSql)
{
    // A missing header gives null. Lines are read only for a found header, and a failed line read
    // leaves Items as the header read set them.
    auto entry = this->ReadEntry(fKind.fields, headerSql);
    if (!entry)
        return nullptr;
    if (auto items = this->ReadList(fKind.itemFields, TSql::Fill(fSql.getItems, {TSql::Int(entry->intTransactionId)})))
        entry->Items = std::move(*items);
    return entry;
}

template <typename I, typename E, typename TItem, QString E::*Number>
std::unique_ptr<E> TCashDocumentManager<I, E, TItem, Number>::GetEntry(qint64 transactionId)
{
    return ReadDocument(TSql::Fill(fSql.getEntry, {TSql::Int(transactionId)}));
}

template <typename I, typename E, typename TItem, QString E::*Number>
std::unique_ptr<E> TCashDocumentManager<I, E, TItem, Number>::GetEntryByNumber(const QString& number)
{
    // The number is looked up within the logged-on user's workplace, which is empty when nobody is
    // logged on.
    return ReadDocument(TSql::Fill(fSql.getEntryByNumber,
                                   {TSql::Text(CashDocument::UserWorkplace(this->CurrentUser())), TSql::Text(number)}));
}

template <typename I, typename E, typename TItem, QString E::*Number>
qint64 TCashDocumentManager<I, E, TItem, Number>::GetLastTransactionId()
{
    // The same lastId statement that AddEntryOnly_woc uses to read back a new id.
    return this->SelectValue(fSql.lastId, QStringLiteral("intLastId")).toLongLong();
}

template <typename I, typename E, typename TItem, QString E::*Number>
qint64 TCashDocumentManager<I, E, TItem, Number>::GetTransactionId(const QString& number)
{
    // TransactionIdIn lets a caller name a workplace other than the user's.
    return TransactionIdIn(CashDocument::UserWorkplace(this->CurrentUser()), number);
}

template <typename I, typename E, typename TItem, QString E::*Number>
qint64 TCashDocumentManager<I, E, TItem, Number>::TransactionIdIn(const QString& workplaceId, const QString& number)
{
    // The function's result is converted with toLongLong, which gives 0 for an empty value.
    return this
        ->SelectValue(TSql::Fill(fSql.getTransactionId, {TSql::Text(workplaceId), TSql::Text(number)}),
                      QStringLiteral("intTransactionId"))
        .toLongLong();
}

template <typename I, typename E, typename TItem, QString E::*Number>
QString TCashDocumentManager<I, E, TItem, Number>::GetGiroStatusId(qint64 transactionId)
{
    return this->SelectValue(TSql::Fill(fSql.getStatus, {TSql::Int(transactionId)}), QStringLiteral("szStatusId"));
}

template <typename I, typename E, typename TItem, QString E::*Number>
bool TCashDocumentManager<I, E, TItem, Number>::IsNumberExist(const QString& number)
{
    // Existence is checked within the user's workplace only, so the same number in another
    // workplace does not count.
    return this->SelectFlag(
        TSql::Fill(fSql.isExist, {TSql::Text(CashDocument::UserWorkplace(this->CurrentUser())), TSql::Text(number)}),
        QStringLiteral("isExist"));
}

template <typename I, typename E, typename TItem, QString E::*Number>
QString TCashDocumentManager<I, E, TItem, Number>::GetJournalReferenceId(const QString& number)
{
    return this->SelectValue(
        TSql::Fill(fSql.getReference,
                   {TSql::Text(CashDocument::UserWorkplace(this->CurrentUser())), TSql::Text(number)}),
        QStringLiteral("szJournalReferenceId"));
}

// Emits the code for both kinds here, where the members are defined: cash-in is numbered by
// szCashInId and cash-out by szCashOutId.
template class TCashDocumentManager<ICashIn, TEntryCashIn, TEntryCashInItem, &TEntryCashIn::szCashInId>;
template class TCashDocumentManager<ICashOut, TEntryCashOut, TEntryCashOutItem, &TEntryCashOut::szCashOutId>;
