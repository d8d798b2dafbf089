#pragma once

#include <QStringList>

#include "cash/InterfaceCashIn.h"
#include "ledger/InterfaceJournal.h"

class IConfiguration;
class ICashBalance;
class IJournal;
class ICashFlowLayer;

class TCashIn : public ICashIn
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryCashIn& entry, bool generateId) override;
    void AddEntryOnly_woc(TEntryCashIn& entry) override;
    void AddEntry_woc(TEntryCashIn& entry, bool generateId) override;
    void UpdateEntry(TEntryCashIn& entry) override;
    void UpdateEntry_woc(TEntryCashIn& entry) override;
    void UpdateEntryOnly_woc(const TEntryCashIn& entry) override;
    void DeleteEntry(bool isExactRate, qint64 transactionId) override;
    void DeleteEntry_woc(bool isExactRate, qint64 transactionId) override;
    void DeleteEntryOnly_woc(const TEntryCashIn& entry) override;
    void DeleteEntryByCashInId(const QString& cashInId) override;
    void DeleteEntryByCashInId_woc(const QString& cashInId) override;
    void ProcessGiro(const QString& giroStatusId, qint64 transactionId) override;
    void ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId) override;
    void ClearCheck_woc(const TEntryCashIn& entry) override;
    void UnclearCheck_woc(const TEntryCashIn& entry, const QString& oldAccountId, TAmount oldAmount,
                          double oldRate) override;
    void PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryCashIn> GetEntry(qint64 transactionId) override;
    std::unique_ptr<TEntryCashIn> GetEntryByCashInId(const QString& cashInId) override;
    qint64 GetLastTransactionId() override;
    qint64 GetTransactionId(const QString& cashInId) override;
    QString GetGiroStatusId(qint64 transactionId) override;
    bool IsCashInIdExist(const QString& cashInId) override;
    QString GetJournalReferenceId(const QString& cashInId) override;

    // The journal of a cleared cash-in: the cash line at the day's rate, the lines at their own
    // rates (empty rates take the document's) and the rounding difference to gain and loss.
    std::unique_ptr<TEntryJournal> BuildJournal(TEntryCashIn& entry, const QString& userId);

private:
    // The document's own workplace: an administrator may save a document of another workplace.
    qint64 TransactionIdIn(const QString& workplaceId, const QString& cashInId);
    IConfiguration* Configuration();
    ICashBalance* CashBalance();
    IJournal* Journal();
    ICashFlowLayer* CashFlowLayer();
    QString UserId() const;
    [[noreturn]] void Insufficient() const;
    // A layer at a rate of 0 or below could never be taken out again.
    void RequireClearingRate(double rate);
    void RequireBookable(const TEntryCashIn& entry) const;
    // Locks the accounts' layers, by account id and then by rate: the order every cash document
    // takes them in, before a number is drawn, so that two documents cannot wait on each other.
    void LockLayers(QStringList accountIds);
    void LockDocument(qint64 transactionId);

    std::unique_ptr<TEntryCashIn> ReadDocument(const QString& headerSql);
    // Refuses a stored journal that is posted; the split key goes to key (false: no reference).
    bool StoredJournal(const TEntryCashIn& stored, TJournalKey& key);
    void AddJournal(TEntryCashIn& entry);
    void RemoveJournal(const TJournalKey& key);

    double fVatValue = 0;
    QString fJournalEntryNotFound;
    QString fCashInEntryNotFound;
    QString fInsufficientCashBalance;
    QString fRateMustBeDefined;
    QString fAmountOutOfRange;
};
