/*
 * Builds the payable aging screen and its printed report on the shared aging base classes. Both
 * take the same shape from AgingShapeOf: the supplier id and name columns, the title and
 * continuous-paper printing keys, and a loader that has the payable manager fill the dataset for a
 * filter. NewReport gives the frame's current aging filter to a new printed report.
 */
#include "purchasing/Frame_ReportPayableAging.h"

#include "framework/InterfaceCommon.h"
#include "purchasing/InterfacePayable.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportPayableAging)

namespace {
TAgingShape AgingShapeOf()
{
    return {QStringLiteral("szSupplierId"), QStringLiteral("szSupplierName"),
            TCommonConstants::ReportPayableAgingTitleKey(),
            TCommonConstants::ReportPayableAgingContinuousPaperPrintingKey(),
            [](TQuery& dataset, const TBrowseFilter& filter) {
                // The manager is looked up each time the loader runs, not when the shape is built.
                TAncestorBase::Manager<IPayable>(TPayableConstants::ManagerClassName())
                    ->PrepareDataBrowerPayableAging(dataset, filter);
            }};
}
}  // namespace

TFrameReportPayableAging::TFrameReportPayableAging(QWidget* parent)
    : TFrameReportAging(QStringLiteral("FrameReportPayableAging"), AgingShapeOf(), parent)
{
}

std::unique_ptr<TReportAncestor> TFrameReportPayableAging::NewReport()
{
    return std::make_unique<TReportPayableAging>(AgingFilter());
}

TReportPayableAging::TReportPayableAging(const TBrowseFilter& filter)
    : TReportAging(QStringLiteral("ReportPayableAging"), AgingShapeOf(), filter)
{
}
