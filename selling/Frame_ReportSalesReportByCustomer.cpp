/*
 * Sales by customer over the workplace's financial year, in five figure families under a customer
 * info band. Each family is split into the two years before and the current year with its months.
 * Every row gets the same Workplace value, so grouping by it yields one group whose summaries
 * cover the whole list. The current row is kept by the user's workplace id followed by the
 * customer id.
 */
#include "selling/Frame_ReportSalesReportByCustomer.h"

#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceSalesInvoice.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/FinancialYearFallback.h"
#include "ui/LanguageCaptions.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportSalesReportByCustomer)

namespace {
// The order of the families sets the order of their columns inside each band.
const QStringList kFamilies = {"decQty", "decAmount", "decForeignAmount", "decGrossMargin", "decGMRatio"};
}  // namespace

TFrameReportSalesReportByCustomer::TFrameReportSalesReportByCustomer(QWidget* parent)
    : TFrameReportSalesReport(
          TFinancialYearFallback::During(QStringLiteral("FrameReportSalesReportByCustomer")),
          [](const TQuery& dataset, int row) {
              return (CurrentUser() ? CurrentUser()->szWorkplaceId : QString()) +
                     CellText(dataset, row, "szCustomerId");
          },
          parent)
{
    dbgBrowser->AddCalculatedColumn(
        {QStringLiteral("Workplace"), [this](const TQuery&, int) { return WorkplaceText(); }});
    QStringList columns = {"szCustomerId", "szCustomerName"};
    // Columns are laid out by year block. First come fy2 and fy1 of all five families (10
    // columns), then fy0 and months 1 to 12 of each family (65 columns). This matches the two
    // figure bands that Bands returns.
    for (const QString& family : kFamilies)
        columns << PeriodColumns(family).mid(0, 2);
    for (const QString& family : kFamilies)
        columns << PeriodColumns(family).mid(2);
    dbgBrowser->SetColumns(columns);
    dbgBrowser->GroupBy({QStringLiteral("Workplace")});
    InitializeReport();
}

std::vector<TGridBand> TFrameReportSalesReportByCustomer::Bands() const
{
    QStringList previous, current;
    for (const QString& family : kFamilies) {
        previous << PeriodColumns(family).mid(0, 2);
        current << PeriodColumns(family).mid(2);
    }
    return {{QStringLiteral("Caption__BandCustomerInfo"), {"szCustomerId", "szCustomerName"}},
            {QStringLiteral("Caption__BandPreviousYearsSellingSummary"), previous},
            {QStringLiteral("Caption__BandCurrentYearSellingSummary"), current}};
}

QStringList TFrameReportSalesReportByCustomer::SummedColumns() const
{
    QStringList columns;
    for (const QString& family : kFamilies)
        columns << PeriodColumns(family);
    return columns;
}

void TFrameReportSalesReportByCustomer::FormatCaptions(TNameValueList& captions) const
{
    // Without a base currency, the amount and margin captions get an empty unit.
    const QString base = BaseCurrency ? BaseCurrency->szCurrencyId : QString();
    const QList<std::pair<QString, QString>> units = {{"decQty", BaseUomId},
                                                      {"decAmount", base},
                                                      {"decForeignAmount", ReferenceCurrencyId},
                                                      {"decGrossMargin", base},
                                                      {"decGMRatio", QString()}};
    for (const auto& [family, unit] : units) {
        const QStringList columns = PeriodColumns(family);
        // columns[0] is fy2 and columns[1] is fy1, so they get ReportYear - 2 and ReportYear - 1.
        // The decGMRatio family gets an empty unit.
        FormatYear(captions, columns[0], ReportYear - 2, unit);
        FormatYear(captions, columns[1], ReportYear - 1, unit);
        // The current year and its months carry the unit only.
        for (const QString& column : columns.mid(2))
            captions.SetValue(column, FormatText(fTexts.Value(column), {unit}));
    }
}

void TFrameReportSalesReportByCustomer::RunReport(const QString& workplaceId, TQuery& dataset,
                                                  const TBrowseFilter& filter)
{
    // The manager fills the dataset for the workplace and the keyword; Refresh attaches it to the
    // grid afterwards.
    SalesInvoiceManager->PrepareDataBrowserSalesReportByCustomer(workplaceId, dataset, filter);
}
