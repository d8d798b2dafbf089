#pragma once

#include <memory>

#include "documents/Dialog_EditOpenItemPayment.h"

class TEntryReceivable;
class TEntryReceivablePayment;
class TFrameDataBrowser;

// Enters a payment of one receivable: of its base part, or of its VAT part (fiscal), in cash or by
// giro. A return is refunded by a negative amount. After each payment the dialog stays open with
// the last accounts and annotation for the next one. In edit mode the key is the payment's id.
class TDialogEditARPayment : public TDialogEditOpenItemPayment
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
    TAmount Outstanding() const override { return DueAmount(); }

    QLineEdit* edInvoiceId;

protected:
    void LoadEntry() override;
    void UpdateEntry() override;
    QString ItemCurrencyId() const override;
    TRefusal RefuseAmount(const TAmount& amount) override;
    bool Exceeds(const TAmount& amount, const TAmount& due) const override;
    void AddPayment(const QString& giroStatusId) override;
    void ResetForNext() override;
    void checkFiscalPaymentChange() override;
    QString DefaultAnnotationText() const override;

private:
    std::unique_ptr<TEntryReceivable> Receivable() const;
    QString DefaultAnnotation(const TEntryReceivable& r) const;
    std::unique_ptr<TEntryReceivablePayment> ReadControls() const;
    void edDiscountCashAccountIdExit();

    QString fGiroStatusId;
};
