#pragma once

#include <memory>

#include "documents/Dialog_EditOpenItemPayment.h"

class TEntryPayable;
class TEntryPayablePayment;
class TFrameDataBrowser;

// Enters a payment of one payable: of its goods part, or of its VAT (fiscal), in cash or by giro.
// A giro waits as "PENDING" until it is cleared; cash is settled at once. After each payment the
// dialog stays open with the last accounts and annotation for the next one.
class TDialogEditAPPayment : public TDialogEditOpenItemPayment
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
    TAmount Outstanding() const override;

    QLineEdit* edPOId;

protected:
    void LoadEntry() override;
    void UpdateEntry() override;
    QString ItemCurrencyId() const override;
    TRefusal RefuseAmount(const TAmount& amount) override;
    bool Exceeds(const TAmount& amount, const TAmount& open) const override;
    void AddPayment(const QString& giroStatusId) override;
    void ResetForNext() override;
    void checkFiscalPaymentChange() override;
    QString DefaultAnnotationText() const override;

private:
    std::unique_ptr<TEntryPayable> Payable() const;
    QString DefaultAnnotation(const TEntryPayable& p) const;
    std::unique_ptr<TEntryPayablePayment> ReadControls() const;

    qint64 fPaymentId = 0;
};
