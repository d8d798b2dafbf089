/*
 * Shows one receivable's payments in a dialog that saves nothing. The constructor embeds a payment
 * browser frame with its header, search and action panels hidden. LoadEntry then asks that frame
 * to list the payments of the receivable whose key is the entry key, together with the invoice id
 * given at construction.
 */
#include "selling/Dialog_EditReceivablePaymentHistory.h"

#include <QFrame>

#include "selling/Frame_DataBrowserARPayment.h"

TDialogEditReceivablePaymentHistory::TDialogEditReceivablePaymentHistory(const QString& receivableId,
                                                                         const QString& invoiceId, const QString& title,
                                                                         int mode)
    : TDialogEdit(QStringLiteral("DialogEditReceivablePaymentHistory"), receivableId, title, mode),
      fInvoiceId(invoiceId)
{
    FrameDataBrowserARPayment = new TFrameDataBrowserARPayment(this);
    for (QWidget* panel :
         QList<QWidget*>{FrameDataBrowserARPayment->pnlHeader, FrameDataBrowserARPayment->pnlSearch,
                         FrameDataBrowserARPayment->pnlSearchAdvance, FrameDataBrowserARPayment->pnlAction})
        panel->hide();
    BodyLayout()->addWidget(FrameDataBrowserARPayment);
    InitializeForm();
    // Hidden only after InitializeForm has run, so the dialog offers no action buttons.
    pnlAction->hide();
    resize(720, 360);
}

void TDialogEditReceivablePaymentHistory::LoadEntry()
{
    // The entry key is read as a 64-bit number; QString::toLongLong gives 0 for a key that is not
    // numeric.
    FrameDataBrowserARPayment->ShowReceivable(EntryKey.toLongLong(), fInvoiceId);
}
