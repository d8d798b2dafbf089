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
class TEntryReceivable;
class TEntryReceivablePayment;
class TFrameDataBrowser;
class TPickEdit;

// Enters a payment of one receivable: of its base part, or of its VAT part (fiscal), in cash or by
// giro. A return is refunded by a negative amount. After each payment the dialog stays open with
// the last accounts and annotation for the next one. In edit mode the key is the payment's id.
class TDialogEditARPayment : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditARPayment(const QString& entryKey, const QString& title, int mode);

    // The receivable paid, set by the payment list before the dialog is shown.
    qint64 ReceivableId = 0;
    QString InvoiceId;
    // The open receivables, searched again after a payment changed.
    TFrameDataBrowser* Viewer = nullptr;
    // Fills the controls from the receivable: currency, accounts, annotation, due amount.
    void PrepareForReceivable();
    // What is due now in the chosen currency: the VAT part for a fiscal payment, else the base part.
    TAmount DueAmount() const;

    QLineEdit* edInvoiceId;
    TDateEdit* datePaymentDate;
    QCheckBox* checkFiscalPayment;
    TPickEdit* edCurrencyId;
    TCurrencyEdit* edAmount;
    QCheckBox* checkGiroPayment;
    QLineEdit* edGiroNumber;
    TDateEdit* dateDueDate;
    TPickEdit* edBank;
    TPickEdit* edGiroId;
    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TButtonEdit* edDiscountCashAccountId;
    QLineEdit* edDiscountCashAccountName;
    QLineEdit* edAnnotation;
    QPlainTextEdit* memoNote;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void AddEntry() override;
    void UpdateEntry() override;

private:
    QString UserWorkplace() const;
    QString BaseCurrencyId() const;
    std::unique_ptr<TEntryReceivable> Receivable() const;
    QString DefaultAnnotation(const TEntryReceivable& r) const;
    std::unique_ptr<TEntryReceivablePayment> ReadControls() const;
    void ResetForNext();

    void checkGiroPaymentChange();
    void checkFiscalPaymentChange();
    void edCurrencyIdChange();
    void edAccountIdExit();
    void edDiscountCashAccountIdExit();
    void edBankChange();
    void edGiroIdChange();
    void edAnnotationExit();

    // The settled value of the payment being edited (0 in add mode).
    TAmount fStoredValue;
    QString fDefaultCashAccountId, fFiscalCashAccountId, fDefaultAnnotation, fGiroStatusId, fCurrencyViewFormat;
    bool fGuard = false;
    struct TRemembered
    {
        QString bank, account, discountAccount, accountName, discountAccountName, giroId, currency, annotation;
        QDate paymentDate;
    } fRemembered;
};
