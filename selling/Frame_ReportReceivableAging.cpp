/*
 * Sets up both the receivable aging screen and its printed report from one shape: the customer id
 * and name columns, the title and continuous-paper setting keys, and a loader that asks the
 * receivable manager for the aging rows. The frame and the report each build the shape afresh, and
 * NewReport hands the report the frame's current aging filter.
 */
#include "selling/Frame_ReportReceivableAging.h"

#include "framework/InterfaceCommon.h"
#include "selling/InterfaceReceivable.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportReceivableAging)

namespace {
TAgingShape AgingShapeOf()
{
    return {QStringLiteral("szCustomerId"), QStringLiteral("szCustomerName"),
            TCommonConstants::ReportReceivableAgingTitleKey(),
            TCommonConstants::ReportReceivableAgingContinuousPaperPrintingKey(),
            [](TQuery& dataset, const TBrowseFilter& filter) {
                TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName())
                    ->PrepareDataBrowerReceivableAging(dataset, filter);
            }};
}
}  // namespace

TFrameReportReceivableAging::TFrameReportReceivableAging(QWidget* parent)
    : TFrameReportAging(QStringLiteral("FrameReportReceivableAging"), AgingShapeOf(), parent)
{
}

std::unique_ptr<TReportAncestor> TFrameReportReceivableAging::NewReport()
{
    return std::make_unique<TReportReceivableAging>(AgingFilter());
}

TReportReceivableAging::TReportReceivableAging(const TBrowseFilter& filter)
    : TReportAging(QStringLiteral("ReportReceivableAging"), AgingShapeOf(), filter)
{
}
