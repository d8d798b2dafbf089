#pragma once

#include "cash/InterfaceCashTransfer.h"
#include "ui/Dialog_EditDocument.h"

class QLineEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// Adds or edits a funds transfer of the user's workplace. The amount is in the non-base currency
// of the two accounts; the rate proposed is the day's rate of that currency. In edit mode the
// date, the accounts and the rate stay as stored.
class TDialogEditCashTransfer : public TDialogEditDocument<TEntryCashTransfer>
{
    Q_OBJECT
public:
    TDialogEditCashTransfer(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateDate;
    QLineEdit* edReferenceId;
    TButtonEdit* edObjectId;
    QLineEdit* edObjectName;
    TPickEdit* edFromAccountId;
    QLineEdit* edFromCurrencyId;
    TPickEdit* edToAccountId;
    QLineEdit* edToCurrencyId;
    TCurrencyEdit* edAmount;
    TCurrencyEdit* edBaseAmount;
    TFloatEdit* edExchangeRate;
    QLineEdit* edNote;

    // The rate the dialog proposes for the accounts and the date (left alone without a rate).
    void DeriveDefaultRate();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCashTransfer> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryCashTransfer& entry) override;
    void CompleteDocument(TEntryCashTransfer& entry) override;
    void DocumentLoaded(const TEntryCashTransfer& entry) override;
    void PrepareNext(const TEntryCashTransfer&) override { RestoreAfterAdd(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ICashTransfer* CashTransfer() const;
    QString BaseCurrencyId() const;
    bool IsBase(const QLineEdit* currency) const;
    void edObjectIdExit();
    void AccountChanged(TPickEdit* chosen, QLineEdit* currency, TPickEdit* other);
    void CurrencyChanged();
    void AmountChanged();
    void BaseAmountChanged();
    void RestoreAfterAdd();
    // What the source pays, in its own currency.
    TAmount Payment(const TEntryCashTransfer& entry) const;

    QString fNewIdText;
    QString fDefaultObjectId;
    QString fAmountFormat;
    bool fLinking = false;
    struct
    {
        QString objectId, objectName, fromAccount, toAccount;
        double rate = 1;
        QDate date;
    } fLastAdd;
};
