#pragma once

#include "ui/Dialog_Edit.h"

class TFrameDataBrowserARPayment;

// The payments of a paid-off receivable, to look at only: nothing is saved from here.
class TDialogEditReceivablePaymentHistory : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditReceivablePaymentHistory(const QString& receivableId, const QString& invoiceId, const QString& title,
                                        int mode);

    TFrameDataBrowserARPayment* FrameDataBrowserARPayment;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override;
    void UpdateEntry() override {}
    void AddEntry() override {}

private:
    QString fInvoiceId;
};
