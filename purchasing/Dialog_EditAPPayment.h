#pragma once

#include <QDate>
#include <memory>

#include "framework/Amount.h"
#include "ui/Dialog_Edit.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TEntryPayable;
class TEntryPayablePayment;
class TFrameDataBrowser;
class TPickEdit;

// Enters a payment of one payable: of its goods part, or of its VAT (fiscal), in cash or by giro.
// A giro waits as "PENDING" until it is cleared; cash is settled at once. After each payment the
// dialog stays open with the last accounts and annotation for the next one.
class TDialogEditAPPayment : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditAPPayment(const QString& entryKey, const QString& title, int mode);

    // The payable paid, set by the payment list before the dialog is shown.
    qint64 PayableId = 0;
    QString POId;
    // The list whose current payment an edit changes.
    TFrameDataBrowser* PaymentList = nullptr;
    // The open payables above the payments; searched again after an edit.
    TFrameDataBrowser* Viewer = nullptr;
    // Fills the controls from the payable: currency, accounts, annotation, outstanding amount.
    void PrepareForPayable();
    // What is still open in the chosen currency: the VAT part for a fiscal payment (converted at
    // the payable's taxation rate when paid in the base currency), else the goods part.
    TAmount Outstanding() const;

    QLineEdit* edPOId;
    TDateEdit* datePaymentDate;
    QCheckBox* checkGiroPayment;
    QCheckBox* checkFiscalPayment;
    TPickEdit* edCurrencyId;
    TCurrencyEdit* edAmount;
    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TButtonEdit* edDiscountCashAccountId;
    QLineEdit* edDiscountCashAccountName;
    QLineEdit* edAnnotation;
    QPlainTextEdit* memoNote;
    QLineEdit* edGiroNumber;
    TDateEdit* dateDueDate;
    TPickEdit* edBank;
    TPickEdit* edGiroId;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void AddEntry() override;
    void UpdateEntry() override;

private:
    QString UserWorkplace() const;
    QString BaseCurrencyId() const;
    std::unique_ptr<TEntryPayable> Payable() const;
    QString DefaultAnnotation(const TEntryPayable& p) const;
    std::unique_ptr<TEntryPayablePayment> ReadControls() const;
    void ResetForNext();

    void checkGiroPaymentChange();
    void checkFiscalPaymentChange();
    void edCurrencyIdChange();
    void AccountExit(TButtonEdit* account, QLineEdit* name);
    void edBankChange();
    void edGiroIdChange();
    void edAnnotationExit();

    // The settled value of the payment being edited (0 in add mode).
    TAmount fStoredValue;
    QString fDefaultCashAccountId, fFiscalCashAccountId, fDefaultAnnotation, fCurrencyViewFormat, fCashAndBankParentId;
    bool fGuard = false;
    qint64 fPaymentId = 0;
    struct TRemembered
    {
        QString bank, account, accountName, discountAccount, discountAccountName, giroId, currency, annotation;
    } fRemembered;
};
