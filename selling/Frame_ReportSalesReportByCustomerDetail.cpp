/*
 * Customer and product quantity list, with rows keyed by workplace, customer and product. The
 * quantities of fy2, fy1, fy0 and the twelve months are followed by the unit column. Unlike the
 * report by customer, the fy0 caption carries the year as well, and this list sets no grouping.
 */
#include "selling/Frame_ReportSalesReportByCustomerDetail.h"

#include "reference/GroupColumn.h"
#include "selling/InterfaceSalesInvoice.h"
#include "ui/DataGrid.h"
#include "ui/FinancialYearFallback.h"
#include "ui/LanguageCaptions.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportSalesReportByCustomerDetail)

TFrameReportSalesReportByCustomerDetail::TFrameReportSalesReportByCustomerDetail(QWidget* parent)
    : TFrameReportSalesReport(TFinancialYearFallback::During(QStringLiteral("FrameReportSalesReportByCustomerDetail")),
                              TCalculatedColumn::Concat({"szWorkplaceId", "szCustomerId", "szProductId"}), parent)
{
    dbgBrowser->AddCalculatedColumn(GroupColumn(QStringLiteral("Workplace"), "szWorkplaceId", "szWorkplaceName"));
    dbgBrowser->AddCalculatedColumn(GroupColumn(QStringLiteral("Customer"), "szCustomerId", "szCustomerName"));
    // The Customer column stands in for the customer id and name. The fifteen period columns are
    // followed by szUomId, which Bands places at the end of the current-year band.
    dbgBrowser->SetColumns(QStringList{"Customer", "szProductId", "szProductName"} + PeriodColumns("decQty") +
                           QStringList{"szUomId"});
    InitializeReport();
}

std::vector<TGridBand> TFrameReportSalesReportByCustomerDetail::Bands() const
{
    const QStringList quantities = PeriodColumns(QStringLiteral("decQty"));
    return {{QStringLiteral("Caption__BandProductInfo"), {"Customer", "szProductId", "szProductName"}},
            {QStringLiteral("Caption__BandPreviousYearsSellingSummary"), quantities.mid(0, 2)},
            {QStringLiteral("Caption__BandCurrentYearSellingSummary"), quantities.mid(2) + QStringList{"szUomId"}}};
}

QStringList TFrameReportSalesReportByCustomerDetail::SummedColumns() const
{
    return PeriodColumns(QStringLiteral("decQty"));
}

void TFrameReportSalesReportByCustomerDetail::FormatCaptions(TNameValueList& captions) const
{
    const QStringList quantities = PeriodColumns(QStringLiteral("decQty"));
    // Offsets 0, 1 and 2 map to quantities[2], [1] and [0]. So fy0 gets ReportYear, fy1 gets
    // ReportYear - 1 and fy2 gets ReportYear - 2.
    for (int offset = 0; offset < 3; ++offset)
        FormatYear(captions, quantities[2 - offset], ReportYear - offset, BaseUomId);
    // mid(3) skips the three year columns, leaving the months, which get only the unit.
    for (const QString& column : quantities.mid(3))
        captions.SetValue(column, FormatText(fTexts.Value(column), {BaseUomId}));
}

void TFrameReportSalesReportByCustomerDetail::RunReport(const QString& workplaceId, TQuery& dataset,
                                                        const TBrowseFilter& filter)
{
    SalesInvoiceManager->PrepareDataBrowserSalesReportByCustomerDetail(workplaceId, dataset, filter);
}
