/*
 * Supplier quantity list, with rows keyed by supplier, CIPig, product and customer. Rows are
 * grouped by supplier, then CIPig, then product, and list customers with the quantities of fy2,
 * fy1 and fy0 and the unit. With no month columns, only the three year captions are formatted, and
 * the unit stands in its own band.
 */
#include "selling/Frame_ReportSalesReportBySupplier.h"

#include "reference/GroupColumn.h"
#include "selling/InterfaceSalesInvoice.h"
#include "ui/DataGrid.h"
#include "ui/FinancialYearFallback.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportSalesReportBySupplier)

namespace {
// Only the year columns of decQty, in the fy2, fy1, fy0 order that PeriodColumns uses; they are
// also the only sums.
const QStringList kQuantities = {"decQty_fy2", "decQty_fy1", "decQty_fy0"};
}  // namespace

TFrameReportSalesReportBySupplier::TFrameReportSalesReportBySupplier(QWidget* parent)
    : TFrameReportSalesReport(TFinancialYearFallback::During(QStringLiteral("FrameReportSalesReportBySupplier")),
                              TCalculatedColumn::Concat({"szSupplierId", "szCIPigId", "szProductId", "szCustomerId"}),
                              parent)
{
    dbgBrowser->AddCalculatedColumn(GroupColumn(QStringLiteral("Supplier"), "szSupplierId", "szSupplierName"));
    dbgBrowser->AddCalculatedColumn(GroupColumn(QStringLiteral("CIPig"), "szCIPigId", "szCIPigName"));
    dbgBrowser->AddCalculatedColumn(GroupColumn(QStringLiteral("Product"), "szProductId", "szProductName"));
    dbgBrowser->SetColumns(QStringList{"szCustomerId", "szCustomerName"} + kQuantities + QStringList{"szUomId"});
    // The rows nest under the Supplier, CIPig and Product calculated columns in that order.
    dbgBrowser->GroupBy({QStringLiteral("Supplier"), QStringLiteral("CIPig"), QStringLiteral("Product")});
    InitializeReport();
}

std::vector<TGridBand> TFrameReportSalesReportBySupplier::Bands() const
{
    return {{QStringLiteral("Caption__BandCustomerInfo"), {"szCustomerId", "szCustomerName"}},
            {QStringLiteral("Caption__BandPreviousYearsSellingSummary"), {"decQty_fy2", "decQty_fy1"}},
            {QStringLiteral("Caption__BandCurrentYearSellingSummary"), {"decQty_fy0"}},
            {QStringLiteral("Caption__BandUom"), {"szUomId"}}};
}

QStringList TFrameReportSalesReportBySupplier::SummedColumns() const
{
    return kQuantities;
}

void TFrameReportSalesReportBySupplier::FormatCaptions(TNameValueList& captions) const
{
    // Index 2 - offset maps offset 0 to fy0 with ReportYear and offset 2 to fy2 with ReportYear -
    // 2.
    for (int offset = 0; offset < 3; ++offset)
        FormatYear(captions, kQuantities[2 - offset], ReportYear - offset, BaseUomId);
}

void TFrameReportSalesReportBySupplier::RunReport(const QString& workplaceId, TQuery& dataset,
                                                  const TBrowseFilter& filter)
{
    SalesInvoiceManager->PrepareDataBrowserSalesReportBySupplier(workplaceId, dataset, filter);
}
