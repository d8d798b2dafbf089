#pragma once

#include "cash/InterfaceDepositReturn.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// Adds or edits a deposit return of the user's workplace: the user picks one of the customer's
// deposit rows in the account's currency, and the return takes its rate. In edit mode the date,
// customer, account and row stay.
class TDialogEditDepositReturn : public TDialogEditEntry<TEntryDepositReturn>
{
    Q_OBJECT
public:
    TDialogEditDepositReturn(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateDate;
    QLineEdit* edDepositReturnId;
    TButtonEdit* edCustomerId;
    QLineEdit* edCustomerName;
    TButtonEdit* edObjectId;
    QLineEdit* edObjectName;
    TPickEdit* edAccount_DropdownList;
    TPickEdit* edDepositBalance_DropdownList;
    TCurrencyEdit* edAmount;
    TPickEdit* edCurrencyId_DropdownList;
    TFloatEdit* edExchangeRate_Float;
    QPlainTextEdit* memoRemarks;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryDepositReturn> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryDepositReturn& entry) override;
    void NewEntry(TEntryDepositReturn& entry) override;
    void EntryLoaded(const TEntryDepositReturn& entry) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IDepositReturn* DepositReturn() const;
    QString BaseCurrency() const;
    void CustomerExit();
    void ObjectExit();
    void CurrencyChanged();
    void DepositChosen();
    void FillDeposits();
    void StartNew();

    QDate fLastDate;
    QString fLastAccount;
    QString fLastObjectId;
    bool fLoaded = false;
    QString fTransactionId;
};
