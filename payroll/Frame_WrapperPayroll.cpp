/*
 * Builds a two-tab frame with the payroll list on the first tab and the lines of the chosen
 * payroll on the second. Each browser fills its own tab through a vertical layout. The tabs are
 * added in display order only after both browsers exist, and InitializeWrapper runs last, once
 * every page is in place.
 */
#include "payroll/Frame_WrapperPayroll.h"

#include <QVBoxLayout>

#include "payroll/Frame_DataBrowserPayroll.h"
#include "payroll/Frame_DataBrowserPayrollDetail.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperPayroll)

TFrameWrapperPayroll::TFrameWrapperPayroll(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperPayroll"), parent)
{
    // The line list first: the payroll list tells it its payroll as soon as its query opens.
    tsPayrollDetail = NewNamed<QWidget>(pageControl, "tsPayrollDetail");
    FrameDataBrowserPayrollDetail = new TFrameDataBrowserPayrollDetail(tsPayrollDetail);
    (new QVBoxLayout(tsPayrollDetail))->addWidget(FrameDataBrowserPayrollDetail);
    tsPayroll = NewNamed<QWidget>(pageControl, "tsPayroll");
    FrameDataBrowserPayroll = new TFrameDataBrowserPayroll(tsPayroll);
    (new QVBoxLayout(tsPayroll))->addWidget(FrameDataBrowserPayroll);
    // Tab captions are left empty here; the tab order follows these calls, not the order of
    // creation above.
    pageControl->addTab(tsPayroll, QString());
    pageControl->addTab(tsPayrollDetail, QString());
    // Opens on the payroll list.
    pageControl->setCurrentIndex(0);
    InitializeWrapper();
}
