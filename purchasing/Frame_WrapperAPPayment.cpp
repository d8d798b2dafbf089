/*
 * Builds the payable payment page. The first tab holds a vertical splitter with the open-payable
 * viewer above the payment browser. The second tab holds the paid-off payables. The constructor
 * links the viewer and the payment browser to each other through PaymentList and Viewer. It then
 * hides the viewer's action panel and the payment browser's search panels. Both tabs are added
 * with empty titles, and InitializeWrapper runs last, once both tabs exist.
 */
#include "purchasing/Frame_WrapperAPPayment.h"

#include <QFrame>
#include <QSplitter>
#include <QVBoxLayout>

#include "purchasing/Frame_DataBrowserAPPayment.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperAPPayment)

TFrameWrapperAPPayment::TFrameWrapperAPPayment(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperAPPayment"), parent)
{
    tsPayment = NewNamed<QWidget>(pageControl, "tsPayment");
    splitter = NewNamed<QSplitter>(tsPayment, "splitter");
    splitter->setOrientation(Qt::Vertical);
    FrameDataBrowserPayableViewer = new TFrameDataBrowserPayableViewer(splitter);
    FrameDataBrowserAPPayment = new TFrameDataBrowserAPPayment(splitter);
    splitter->addWidget(FrameDataBrowserPayableViewer);
    splitter->addWidget(FrameDataBrowserAPPayment);
    (new QVBoxLayout(tsPayment))->addWidget(splitter);
    // Both links are set before anything is shown, so each browser can reach the other. Both
    // browsers are children of the same splitter.
    FrameDataBrowserPayableViewer->PaymentList = FrameDataBrowserAPPayment;
    FrameDataBrowserAPPayment->Viewer = FrameDataBrowserPayableViewer;
    // The viewer is a picker here: its due date and open balance show, its own buttons do not.
    FrameDataBrowserPayableViewer->dbgBrowser->SetColumns({"dtmInvoiceDate", "szPOId", "szSupplierId", "szSupplierName",
                                                           "dtmDueDate", "decAmount", "decBalance", "szCurrencyId",
                                                           "decBaseAmount", "Return"});
    FrameDataBrowserPayableViewer->pnlAction->hide();
    FrameDataBrowserAPPayment->pnlSearch->hide();
    FrameDataBrowserAPPayment->pnlSearchAdvance->hide();
    pageControl->addTab(tsPayment, QString());

    tsPaidOff = NewNamed<QWidget>(pageControl, "tsPaidOff");
    FrameDataBrowserPayablePaidOff = new TFrameDataBrowserPayablePaidOff(tsPaidOff);
    (new QVBoxLayout(tsPaidOff))->addWidget(FrameDataBrowserPayablePaidOff);
    pageControl->addTab(tsPaidOff, QString());
    // Runs after both addTab calls, so both tabs are already in pageControl when it starts.
    InitializeWrapper();
}
