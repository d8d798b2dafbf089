/*
 * Declares the manager that moves money from one cash account to another as a transfer entry. Its
 * private helpers build a cash-out leg for the source account and a cash-in leg for the
 * destination, which is given a cash-out id. They also build and store a journal for a given cost.
 * A TPlan made by Prepare records what the transfer's currencies decide, and each leg and journal
 * helper reads it.
 */
#pragma once

#include "cash/InterfaceCashTransfer.h"

class IConfiguration;
class ICashBalance;
class ICashIn;
class ICashOut;
class ICoa;
class ICurrency;
class IJournal;
class TEntryCashIn;
class TEntryCashOut;
class TEntryJournal;
struct TJournalKey;

class TCashTransfer : public ICashTransfer
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryCashTransfer& entry) override;
    void UpdateEntry(TEntryCashTransfer& entry) override;
    void DeleteEntry(qint64 transferId) override;
    std::unique_ptr<TEntryCashTransfer> GetEntry(qint64 transferId) override;
    bool IsEntryExist(const QString& referenceId) override;
    TAmount GetAmount(const QString& referenceId) override;

private:
    // What one transfer's currencies make of its values.
    struct TPlan
    {
        QString base;
        bool fromBase = false;
        bool toBase = false;
        double middle = 1;           // foreign in base currency on the date; 1 between base accounts
        bool considerLayers = true;  // journal line 1 at the layers' cost
    };

    IConfiguration* Configuration();
    ICashBalance* CashBalance();
    ICashIn* CashIn();
    ICashOut* CashOut();
    ICurrency* Currency();
    IJournal* Journal();
    QString UserId() const;

    // Takes the entry by non-const reference, so preparing the plan can change the entry before
    // the legs are built.
    TPlan Prepare(TEntryCashTransfer& entry);
    void LockAccounts(QStringList accounts);
    TEntryCashOut SourceLeg(const TEntryCashTransfer& entry, const TPlan& plan, TAmount sourceAmount);
    // Needs the id of a cash out, so the destination leg can only be built once the source leg has
    // one.
    TEntryCashIn DestinationLeg(const TEntryCashTransfer& entry, const TPlan& plan, qint64 cashOutId);
    std::unique_ptr<TEntryJournal> BuildJournal(const TEntryCashTransfer& entry, const TPlan& plan, TAmount cost);
    void StoreJournal(TEntryCashTransfer& entry, const TPlan& plan, TAmount cost);
    // The stored transfer's journal key; refuses a posted journal. False when it has none.
    bool StoredJournal(const TEntryCashTransfer& stored, TJournalKey& key);
    void LockEntry(qint64 transferId);
    void Add(TEntryCashTransfer& entry);
    void Update(TEntryCashTransfer& entry);
    void Delete(qint64 transferId);

    // Message texts for refused transfers.
    QString fJournalEntryNotFound;
    QString fCashInEntryNotFound;
    QString fExchangeRateNotFound;
    QString fTransferBetweenForeign;
    QString fSameAccount;
    QString fAmountMustBeAboveZero;
    QString fRateBelowOne;
    QString fAmountOutOfRange;
};
