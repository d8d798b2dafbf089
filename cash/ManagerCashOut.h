#pragma once

#include <optional>

#include "cash/CashDocumentManager.h"
#include "cash/InterfaceCashOut.h"
#include "ledger/InterfaceJournal.h"

class TEntryCashBalance;

class TCashOut : public TCashDocumentManager<ICashOut, TEntryCashOut, TEntryCashOutItem, &TEntryCashOut::szCashOutId>
{
public:
    TCashOut();

    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry_woc(TEntryCashOut& entry, bool generateId) override;
    void AddEntryCashOutTransactionDetail_woc(const QString& accountId, qint64 transactionId, double rate,
                                              TAmount amount) override;
    void UpdateEntry_woc(TEntryCashOut& entry) override;
    void DeleteEntry(qint64 transactionId) override;
    void DeleteEntry_woc(qint64 transactionId) override;
    void DeleteEntryByCashOutId(const QString& cashOutId) override;
    void DeleteEntryByCashOutId_woc(const QString& cashOutId) override;
    void DeleteCashOutTransactionDetail_woc(const TEntryCashOut& entry) override;
    void ClearCheck(TEntryCashOut& entry, TAmount& cost, bool useDayRate) override;
    void ClearCheck_woc(TEntryCashOut& entry, TAmount& cost, bool useDayRate) override;
    void UpdateCashOutTransactionDetail_woc(TEntryCashOut& entry, TAmount& cost) override;
    std::unique_ptr<TEntryCashOut> GetEntryByCashOutId(const QString& cashOutId) override;
    TAmount GetAmount(qint64 transactionId) override;
    bool IsCashOutIdExist(const QString& cashOutId) override;

    // A cleared payment below zero would put money into the account with no layer behind it.
    static QString NegativeAmountKey() { return QStringLiteral("Exception__NegativeAmount"); }
    // A cleared payment of 0 pays nothing: the dialog's key, also the manager's.
    static QString NoValueToSaveKey() { return QStringLiteral("MessageError__NoValueToSave"); }

    // The journal of a cleared cash-out valued at cost; the lines' empty rates take the document's.
    std::unique_ptr<TEntryJournal> BuildJournal(TEntryCashOut& entry, const QString& userId, TAmount cost);

protected:
    void ClearGiro(TEntryCashOut& stored) override;
    void UndoGiro(TEntryCashOut& stored) override;
    std::unique_ptr<TEntryCashOut> ReadDocument(const QString& headerSql) override;

private:
    // Throws ECashOutInsufficient with the balance the account still holds for the entry.
    [[noreturn]] void Insufficient(const TEntryCashOut& entry, TAmount available) const;
    // A cleared payment's total must be above 0.
    void RefuseNegative(const TEntryCashOut& entry) const;

    static TAmount LayersTotal(const TEntryList<TEntryCashBalance>* layers);
    // Clearing and spending the layers; locked: the account's layers as this transaction read and
    // locked them (lowest rate first), nullptr to read them here.
    void Clear(TEntryCashOut& entry, TAmount& cost, bool useDayRate, const TEntryList<TEntryCashBalance>* locked);
    void ConsumeLayers(TEntryCashOut& entry, TAmount& cost, bool useDayRate,
                       const TEntryList<TEntryCashBalance>* locked = nullptr);
    void UndoClearing(const TEntryCashOut& entry);
    void AddJournal(TEntryCashOut& entry, TAmount cost);
    // What the layers are valued at: each at its own rate, or all at one (the day's, or the
    // document's). Read ahead by an add before it locks the layers (fClearingAhead).
    struct TClearingSettings
    {
        bool layerRates = false;
        double dayRate = 0;
    };
    TClearingSettings ReadClearingSettings(const TEntryCashOut& entry, bool useDayRate);

    QString fNegativeAmount;
    QString fNoValueToSave;
    std::optional<TClearingSettings> fClearingAhead;
};
