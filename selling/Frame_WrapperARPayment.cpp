/*
 * Builds the receivable payment wrapper from two tabs: the first holds a vertical splitter with
 * the receivable viewer above the payment browser, the second holds the paid-off browser alone.
 * Both tabs get empty captions, and InitializeWrapper is called only after every tab exists.
 */
#include "selling/Frame_WrapperARPayment.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "selling/Frame_DataBrowserARPayment.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperARPayment)

TFrameWrapperARPayment::TFrameWrapperARPayment(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperARPayment"), parent)
{
    tsPayment = NewNamed<QWidget>(pageControl, "tsPayment");
    splitter = NewNamed<QSplitter>(tsPayment, "splitter");
    splitter->setOrientation(Qt::Vertical);
    FrameDataBrowserReceivableViewer = new TFrameDataBrowserReceivableViewer(splitter);
    FrameDataBrowserARPayment = new TFrameDataBrowserARPayment(splitter);
    // The order of these addWidget calls sets the panes from top to bottom.
    splitter->addWidget(FrameDataBrowserReceivableViewer);
    splitter->addWidget(FrameDataBrowserARPayment);
    (new QVBoxLayout(tsPayment))->addWidget(splitter);
    // The two frames are linked both ways, so each one can reach the other.
    FrameDataBrowserReceivableViewer->PaymentList = FrameDataBrowserARPayment;
    FrameDataBrowserARPayment->Viewer = FrameDataBrowserReceivableViewer;
    pageControl->addTab(tsPayment, QString());

    tsPaidOff = NewNamed<QWidget>(pageControl, "tsPaidOff");
    FrameDataBrowserReceivablePaidOff = new TFrameDataBrowserReceivablePaidOff(tsPaidOff);
    (new QVBoxLayout(tsPaidOff))->addWidget(FrameDataBrowserReceivablePaidOff);
    pageControl->addTab(tsPaidOff, QString());
    InitializeWrapper();
}
