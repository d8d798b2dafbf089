#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameDataBrowserPayroll;
class TFrameDataBrowserPayrollDetail;

// The payrolls of the user's workplace and the lines of the chosen one, each list in its tab.
class TFrameWrapperPayroll : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperPayroll(QWidget* parent = nullptr);

    QWidget* tsPayroll;
    TFrameDataBrowserPayroll* FrameDataBrowserPayroll;
    QWidget* tsPayrollDetail;
    TFrameDataBrowserPayrollDetail* FrameDataBrowserPayrollDetail;
};
