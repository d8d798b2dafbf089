#pragma once

#include "cash/InterfaceDepositReturn.h"

class ICashOut;
class IDepositBalance;
class TEntryCashOut;
class TEntryDepositBalance;

// The deposit returns with their details and cash-outs.
class TDepositReturn : public IDepositReturn
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(TEntryDepositReturn& entry) override;
    void UpdateEntry(TEntryDepositReturn& entry) override;
    void DeleteEntry(const QString& transactionId) override;
    std::unique_ptr<TEntryDepositReturn> GetEntry(const QString& transactionId) override;

    static QString ReturnNotFoundKey() { return QStringLiteral("Exception__DepositReturnEntryNotFound"); }

private:
    // The stored return, its row locked first: a second change of the same return waits here and
    // then reads what the first one left. nullptr when there is no such return.
    std::unique_ptr<TEntryDepositReturn> LockEntry(const QString& transactionId);
    // The deposit row the user chose, locked; its rate becomes the return's. Refused when it is
    // not a row of the return's workplace, customer and currency.
    void TakeChosenRow(TEntryDepositReturn& entry);
    // Takes the amount off the row of the return's key and records it as the return's detail;
    // refused with the three-argument message when the row holds less.
    void Consume(const TEntryDepositReturn& entry);
    // Puts every detail of the return back on its row.
    void GiveBack(const TEntryDepositReturn& entry, qint64 transactionId);
    std::unique_ptr<TEntryCashOut> BuildCashOut(const TEntryDepositReturn& entry);
    QString Config(const QString& owner, const QString& workplaceId, const QString& key);
    ICashOut* CashOut();
    IDepositBalance* DepositBalance();

    QString fInsufficient;
    QString fEntryNotFound;
    QString fReturnNotFound;
    QString fAmountMustBeDefined;
    QString fAmountOutOfRange;
};
