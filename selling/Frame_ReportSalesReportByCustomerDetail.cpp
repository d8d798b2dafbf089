#include "selling/Frame_ReportSalesReportByCustomerDetail.h"

#include "selling/InterfaceSalesInvoice.h"
#include "ui/DataGrid.h"
#include "ui/FinancialYearFallback.h"
#include "ui/LanguageCaptions.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportSalesReportByCustomerDetail)

namespace {
TCalculatedColumn Pair(const QString& field, const QString& id, const QString& name)
{
    return {field, [id, name](const TQuery& dataset, int row) {
                const auto cell = [&](const QString& f) {
                    const int column = dataset.FieldIndex(f);
                    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
                };
                return QStringLiteral("%1 ~ %2").arg(cell(id), cell(name));
            }};
}
}  // namespace

TFrameReportSalesReportByCustomerDetail::TFrameReportSalesReportByCustomerDetail(QWidget* parent)
    : TFrameReportSalesReport(TFinancialYearFallback::During(QStringLiteral("FrameReportSalesReportByCustomerDetail")),
                              TCalculatedColumn::Concat({"szWorkplaceId", "szCustomerId", "szProductId"}), parent)
{
    dbgBrowser->AddCalculatedColumn(Pair(QStringLiteral("Workplace"), "szWorkplaceId", "szWorkplaceName"));
    dbgBrowser->AddCalculatedColumn(Pair(QStringLiteral("Customer"), "szCustomerId", "szCustomerName"));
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
    for (int offset = 0; offset < 3; ++offset)
        FormatYear(captions, quantities[2 - offset], ReportYear - offset, BaseUomId);
    for (const QString& column : quantities.mid(3))
        captions.SetValue(column, FormatText(fTexts.Value(column), {BaseUomId}));
}

void TFrameReportSalesReportByCustomerDetail::RunReport(const QString& workplaceId, TQuery& dataset,
                                                        const TBrowseFilter& filter)
{
    SalesInvoiceManager->PrepareDataBrowserSalesReportByCustomerDetail(workplaceId, dataset, filter);
}
