#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "cash/CashDocument.h"
#include "documents/DocumentServices.h"
#include "framework/FieldMap.h"
#include "ledger/InterfaceJournal.h"

class IConfiguration;
class ICashBalance;
class ICashFlowLayer;

// What tells the cash-in and cash-out managers' shared steps apart: the names their tables, views
// and routines are built from, their field maps, their settings and the side of the cash flow.
template <typename E, typename TItem>
struct TCashDocumentKind
{
    QString document;  // "CashIn": the routines' prefix, the table's and the views' name
    QString number;    // the number column, "szCashInId"
    QString party;     // the payer or payee column
    QString cashTypeId;
    QString managerClassName;  // the owner of the settings below
    QString flexibleKeyIdKey;
    QString transactionTypeIdKey;
    QString journalEntryNotFoundKey;
    QString insufficientCashBalanceKey;
    const TFieldMap<E>& fields;
    const TFieldMap<TItem>& itemFields;
    TAmount TEntryCashFlowLayer::*flowSide;  // debit for money in, credit for money out
};

// The statements both managers run, for one kind.
struct TCashDocumentSql
{
    explicit TCashDocumentSql(const QString& document, const QString& number, const QString& party);
    QString addEntry, lastId, addItem, addBankInfo, updateEntry, updateBankInfo, deleteItems, deleteEntry;
    QString updateStatus, updateReference, lockDocument, getEntry, getItems, getEntryByNumber, getStatus, isExist;
    QString getTransactionId, getReference, browseIssuedChecks;
};

// One implementation of what the cash-in and the cash-out documents do alike: header, lines, bank
// information and cash-flow row written and read, the record put back before a rerun, the giro
// steps and the journal kept while the document is cleared. The manager gives its kind and the
// steps that differ: how clearing moves the layers and how the journal is built.
template <typename I, typename E, typename TItem, QString E::*Number>
class TCashDocumentManager : public I
{
public:
    explicit TCashDocumentManager(const TCashDocumentKind<E, TItem>& kind);

    void LoadTexts() override;
    void PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(E& entry, bool generateId) override;
    void AddEntryOnly_woc(E& entry) override;
    void UpdateEntry(E& entry) override;
    void UpdateEntryOnly_woc(const E& entry) override;
    void DeleteEntryOnly_woc(const E& entry) override;
    void ProcessGiro(const QString& giroStatusId, qint64 transactionId) override;
    void ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId) override;
    std::unique_ptr<E> GetEntry(qint64 transactionId) override;
    qint64 GetLastTransactionId() override;
    qint64 GetTransactionId(const QString& number) override;
    QString GetGiroStatusId(qint64 transactionId) override;
    QString GetJournalReferenceId(const QString& number) override;

protected:
    // A giro of the stored document is cleared now (its status is set): the layers and the journal.
    virtual void ClearGiro(E& stored) = 0;
    // The stored document's clearing is undone (a giro back to pending or rejected, a deletion).
    virtual void UndoGiro(E& stored) = 0;
    virtual std::unique_ptr<E> ReadDocument(const QString& headerSql);

    IConfiguration* Configuration();
    ICashBalance* CashBalance();
    IJournal* Journal();
    ICashFlowLayer* CashFlowLayer();
    QString UserId() const;
    void RequireBookable(const E& entry) const;
    // A document in the workplace's base currency is worth its amounts: its rate and every rate
    // its lines name become 1, whatever the caller handed over.
    void UseBaseRate(E& entry);
    // The document's own workplace: an administrator may save a document of another workplace.
    qint64 TransactionIdIn(const QString& workplaceId, const QString& number);
    std::unique_ptr<E> GetEntryByNumber(const QString& number);
    bool IsNumberExist(const QString& number);
    void LockDocument(qint64 transactionId);
    // The kind's numbering scheme (a setting, read before anything is locked), and its next number
    // drawn into the entry.
    QString Numbering(const E& entry);
    void DrawNumber(E& entry, const QString& flexibleKeyId);
    bool IsInFinancialYear(const E& entry);

    // Deletes the document with its cleared amounts and its journal; nothing when there is none.
    // adjust prepares the stored record before its clearing is undone.
    void DeleteStored_woc(qint64 transactionId, const std::function<void(E&)>& adjust = {});

    // The settings a journal is built with.
    struct TJournalSettings
    {
        double vatValue = 0;
        QString typeId, subjectId, gainLossId;
    };
    TJournalSettings ReadJournalSettings(const E& entry);
    // While it lives, StartJournal takes the settings read when it was made: a unit makes it before
    // its first lock, so that the rows it locks are not held over these reads.
    class TJournalSettingsAhead
    {
    public:
        TJournalSettingsAhead(TCashDocumentManager& manager, const E& entry) : fManager(manager)
        {
            fManager.fSettingsAhead = fManager.ReadJournalSettings(entry);
        }
        ~TJournalSettingsAhead() { fManager.fSettingsAhead.reset(); }
        TJournalSettingsAhead(const TJournalSettingsAhead&) = delete;
        TJournalSettingsAhead& operator=(const TJournalSettingsAhead&) = delete;

    private:
        TCashDocumentManager& fManager;
    };
    // The journal's header and the settings its lines need; reads the VAT value (fVatValue) anew,
    // unless they were read ahead.
    Documents::TJournalBuilder StartJournal(const E& entry, const QString& userId, QString& subjectId,
                                            QString& gainLossId);
    // The base-currency value of a line, unrounded; a line without rates takes the document's.
    double LineValue(const E& entry, TItem& item) const;
    // Books the journal and stores its reference on the document.
    void BookJournal(E& entry, TEntryJournal& journal);
    // A cleared document has its journal exactly while it lies inside the financial year: the
    // stored one is rewritten under its key, or replaced, or removed. build gives the new journal.
    void KeepJournal(E& entry, bool hasJournal, const TJournalKey& key,
                     const std::function<std::unique_ptr<TEntryJournal>()>& build);
    // Refuses a stored journal that is posted; the split key goes to key (false: no reference).
    bool StoredJournal(const E& stored, TJournalKey& key);
    void RemoveJournal(const TJournalKey& key);

    const TCashDocumentKind<E, TItem>& fKind;
    const TCashDocumentSql fSql;
    double fVatValue = 0;
    std::optional<TJournalSettings> fSettingsAhead;
    QString fJournalEntryNotFound;
    QString fInsufficientCashBalance;
    QString fRateMustBeDefined;
    QString fAmountOutOfRange;

private:
    using TRecordState = CashDocument::TRecordState<E, Number>;
    TEntryCashFlowLayer FlowRow(const E& entry) const;
};
