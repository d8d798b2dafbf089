#pragma once

#include "ui/Frame_Wrapper.h"

class QSplitter;
class TFrameDataBrowserARPayment;
class TFrameDataBrowserReceivablePaidOff;
class TFrameDataBrowserReceivableViewer;

// The receivable payment page: the open receivables above the payments of the current one, and
// the paid-off receivables in a tab of their own.
class TFrameWrapperARPayment : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperARPayment(QWidget* parent = nullptr);

    QWidget* tsPayment;
    QSplitter* splitter;
    TFrameDataBrowserReceivableViewer* FrameDataBrowserReceivableViewer;
    TFrameDataBrowserARPayment* FrameDataBrowserARPayment;
    QWidget* tsPaidOff;
    TFrameDataBrowserReceivablePaidOff* FrameDataBrowserReceivablePaidOff;
};
