#pragma once

#include <QStringList>

#include "cash/CashDocumentManager.h"
#include "cash/InterfaceCashIn.h"
#include "ledger/InterfaceJournal.h"

class TCashIn : public TCashDocumentManager<ICashIn, TEntryCashIn, TEntryCashInItem, &TEntryCashIn::szCashInId>
{
public:
    TCashIn();

    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry_woc(TEntryCashIn& entry, bool generateId) override;
    void UpdateEntry_woc(TEntryCashIn& entry) override;
    void DeleteEntry(bool isExactRate, qint64 transactionId) override;
    void DeleteEntry_woc(bool isExactRate, qint64 transactionId) override;
    void DeleteEntryByCashInId(const QString& cashInId) override;
    void DeleteEntryByCashInId_woc(const QString& cashInId) override;
    void ClearCheck_woc(const TEntryCashIn& entry) override;
    void UnclearCheck_woc(const TEntryCashIn& entry, const QString& oldAccountId, TAmount oldAmount,
                          double oldRate) override;
    std::unique_ptr<TEntryCashIn> GetEntryByCashInId(const QString& cashInId) override;
    bool IsCashInIdExist(const QString& cashInId) override;

    // The journal of a cleared cash-in: the cash line at the day's rate, the lines at their own
    // rates (empty rates take the document's) and the rounding difference to gain and loss.
    std::unique_ptr<TEntryJournal> BuildJournal(TEntryCashIn& entry, const QString& userId);

protected:
    void ClearGiro(TEntryCashIn& stored) override;
    void UndoGiro(TEntryCashIn& stored) override;

private:
    [[noreturn]] void Insufficient() const;
    // A layer at a rate of 0 or below could never be taken out again.
    void RequireClearingRate(double rate);
    // Locks the accounts' layers, by account id and then by rate: the order every cash document
    // takes them in, before a number is drawn, so that two documents cannot wait on each other.
    void LockLayers(QStringList accountIds);
    void AddJournal(TEntryCashIn& entry);

    QString fCashInEntryNotFound;
};
