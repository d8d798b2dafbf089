#pragma once

#include "cash/InterfaceCashOut.h"
#include "ledger/InterfaceJournal.h"

class IConfiguration;
class ICashBalance;
class TEntryCashBalance;
class IJournal;
class ICashFlowLayer;
class ITax;
class ICurrency;

class TCashOut : public ICashOut
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryCashOut& entry, bool generateId) override;
    void AddEntryOnly_woc(TEntryCashOut& entry) override;
    void AddEntry_woc(TEntryCashOut& entry, bool generateId) override;
    void AddEntryCashOutTransactionDetail_woc(const QString& accountId, qint64 transactionId, double rate,
                                              TAmount amount) override;
    void UpdateEntry(TEntryCashOut& entry) override;
    void UpdateEntry_woc(TEntryCashOut& entry) override;
    void UpdateEntryOnly_woc(const TEntryCashOut& entry) override;
    void DeleteEntry(qint64 transactionId) override;
    void DeleteEntry_woc(qint64 transactionId) override;
    void DeleteEntryOnly_woc(const TEntryCashOut& entry) override;
    void DeleteEntryByCashOutId(const QString& cashOutId) override;
    void DeleteEntryByCashOutId_woc(const QString& cashOutId) override;
    void DeleteCashOutTransactionDetail_woc(const TEntryCashOut& entry) override;
    void ClearCheck(TEntryCashOut& entry, TAmount& cost, bool useDayRate) override;
    void ClearCheck_woc(TEntryCashOut& entry, TAmount& cost, bool useDayRate) override;
    void ProcessGiro(const QString& giroStatusId, qint64 transactionId) override;
    void ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId) override;
    void UpdateCashOutTransactionDetail_woc(TEntryCashOut& entry, TAmount& cost) override;
    void PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryCashOut> GetEntry(qint64 transactionId) override;
    std::unique_ptr<TEntryCashOut> GetEntryByCashOutId(const QString& cashOutId) override;
    TAmount GetAmount(qint64 transactionId) override;
    QString GetGiroStatusId(qint64 transactionId) override;
    bool IsCashOutIdExist(const QString& cashOutId) override;
    qint64 GetTransactionId(const QString& cashOutId) override;
    qint64 GetLastTransactionId() override;
    QString GetJournalReferenceId(const QString& cashOutId) override;

    // A cleared payment below zero would put money into the account with no layer behind it.
    static QString NegativeAmountKey() { return QStringLiteral("Exception__NegativeAmount"); }
    // A cleared payment of 0 pays nothing: the dialog's key, also the manager's.
    static QString NoValueToSaveKey() { return QStringLiteral("MessageError__NoValueToSave"); }

    // The journal of a cleared cash-out valued at cost; the lines' empty rates take the document's.
    std::unique_ptr<TEntryJournal> BuildJournal(TEntryCashOut& entry, const QString& userId, TAmount cost);

private:
    // The document's own workplace: an administrator may save a document of another workplace.
    qint64 TransactionIdIn(const QString& workplaceId, const QString& cashOutId);
    IConfiguration* Configuration();
    ICashBalance* CashBalance();
    IJournal* Journal();
    ICashFlowLayer* CashFlowLayer();
    QString UserId() const;
    // Throws ECashOutInsufficient with the balance the account still holds for the entry.
    [[noreturn]] void Insufficient(const TEntryCashOut& entry, TAmount available) const;
    // A cleared payment's total must be above 0.
    void RefuseNegative(const TEntryCashOut& entry) const;
    void RequireBookable(const TEntryCashOut& entry) const;

    std::unique_ptr<TEntryCashOut> ReadDocument(const QString& headerSql);
    static TAmount LayersTotal(const TEntryList<TEntryCashBalance>* layers);
    // Clearing and spending the layers; locked: the account's layers as this transaction read and
    // locked them (lowest rate first), nullptr to read them here.
    void Clear(TEntryCashOut& entry, TAmount& cost, bool useDayRate, const TEntryList<TEntryCashBalance>* locked);
    void ConsumeLayers(TEntryCashOut& entry, TAmount& cost, bool useDayRate,
                       const TEntryList<TEntryCashBalance>* locked = nullptr);
    void UndoClearing(const TEntryCashOut& entry);
    // Refuses a stored journal that is posted; the split key goes to key (false: no reference).
    bool StoredJournal(const TEntryCashOut& stored, TJournalKey& key);
    void AddJournal(TEntryCashOut& entry, TAmount cost);
    void RebuildJournal(TEntryCashOut& entry, int oldNumber, TAmount cost);
    void RemoveJournal(const TJournalKey& key);

    double fVatValue = 0;
    QString fJournalEntryNotFound;
    QString fInsufficientCashBalance;
    QString fNegativeAmount;
    QString fNoValueToSave;
    QString fRateMustBeDefined;
    QString fAmountOutOfRange;
};
