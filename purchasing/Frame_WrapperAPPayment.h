#pragma once

#include "ui/Frame_Wrapper.h"

class QSplitter;
class TFrameDataBrowserAPPayment;
class TFrameDataBrowserPayablePaidOff;
class TFrameDataBrowserPayableViewer;

// The payable payment page: the open payables above the payments of the current one, and the
// paid-off payables in a tab of their own.
class TFrameWrapperAPPayment : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperAPPayment(QWidget* parent = nullptr);

    QWidget* tsPayment;
    QSplitter* splitter;
    TFrameDataBrowserPayableViewer* FrameDataBrowserPayableViewer;
    TFrameDataBrowserAPPayment* FrameDataBrowserAPPayment;
    QWidget* tsPaidOff;
    TFrameDataBrowserPayablePaidOff* FrameDataBrowserPayablePaidOff;
};
