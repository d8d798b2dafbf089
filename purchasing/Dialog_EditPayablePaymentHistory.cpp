/*
 * Shows the payment history of one paid-off payable in a payment browser with its action panel and
 * Save button hidden. It is filled for the payable selected in the paid-off list on the active
 * page, or else for the entry key.
 */
#include "purchasing/Dialog_EditPayablePaymentHistory.h"

#include <QFrame>
#include <QPushButton>

#include "purchasing/Frame_DataBrowserAPPayment.h"
#include "ui/Helper.h"

TDialogEditPayablePaymentHistory::TDialogEditPayablePaymentHistory(const QString& entryKey, const QString& title,
                                                                   int mode)
    : TDialogEdit(QStringLiteral("DialogEditPayablePaymentHistory"), entryKey, title, mode)
{
    FrameDataBrowserAPPayment = new TFrameDataBrowserAPPayment(this);
    FrameDataBrowserAPPayment->pnlAction->hide();
    BodyLayout()->addWidget(FrameDataBrowserAPPayment, 1);
    resize(720, 420);
    InitializeForm();
    bSave->hide();
    PaidOffList = qobject_cast<TFrameDataBrowserPayablePaidOff*>(
        THelper::FindControlOnPage(THelper::ActivePage(), QStringLiteral("FrameDataBrowserPayablePaidOff")));
}

void TDialogEditPayablePaymentHistory::LoadEntry()
{
    qint64 payableId = EntryKey.toLongLong();
    QString poId;
    // A list positioned on a row wins over the entry key and also supplies the order id.
    if (PaidOffList && !PaidOffList->qryBrowser->Eof()) {
        payableId = PaidOffList->Value(QStringLiteral("intPayableId")).toLongLong();
        poId = PaidOffList->Value(QStringLiteral("szPOId"));
    }
    // A payable without an order is passed "-" as its order id, not an empty string.
    FrameDataBrowserAPPayment->ShowPayable(payableId, poId.isEmpty() ? QStringLiteral("-") : poId);
}
