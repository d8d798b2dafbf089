/*
 * Builds the sales reports wrapper with three report tabs: customer, then supplier, then customer
 * detail. The order of the AddTab calls is the tab order, and InitializeWrapper runs once all tabs
 * exist.
 */
#include "selling/Frame_WrapperSalesReports.h"

#include <QVBoxLayout>

#include "selling/Frame_ReportSalesReportByCustomer.h"
#include "selling/Frame_ReportSalesReportByCustomerDetail.h"
#include "selling/Frame_ReportSalesReportBySupplier.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperSalesReports)

namespace {
// Creates a named page on pageControl and fills it with a new TFrame through a vertical layout. It
// stores the frame through the reference argument, appends the page without a caption and returns
// the page for its member.
template <typename TFrame>
QWidget* AddTab(QTabWidget* pageControl, const char* tabName, TFrame*& frame)
{
    auto* page = NewNamed<QWidget>(pageControl, tabName);
    auto* layout = new QVBoxLayout(page);
    frame = new TFrame(page);
    layout->addWidget(frame);
    pageControl->addTab(page, QString());
    return page;
}
}  // namespace

TFrameWrapperSalesReports::TFrameWrapperSalesReports(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperSalesReports"), parent)
{
    tsGroupedByCustomer = AddTab(pageControl, "tsGroupedByCustomer", FrameReportSalesReportByCustomer);
    tsGroupedBySupplier = AddTab(pageControl, "tsGroupedBySupplier", FrameReportSalesReportBySupplier);
    tsGroupedByCustomerDetail =
        AddTab(pageControl, "tsGroupedByCustomerDetail", FrameReportSalesReportByCustomerDetail);
    InitializeWrapper();
}
