/*
 * Yearly stock report registered as a frame. It shows 45 quantity columns: ready, incoming and
 * outgoing for each of the two preceding fiscal years, then for the current year as a total and
 * for each of its 12 months. Captions are built from the language texts, with year numbers
 * relative to FinancialYear and the base unit from the workplace configuration. A supplier pick
 * added to the advanced search narrows the rows, and Refresh fetches into qryBrowser with the
 * user's workplace and that supplier.
 */
#include "inventory/Frame_ReportStockReport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceStock.h"
#include "purchasing/InterfaceSupplier.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FinancialYearFallback.h"
#include "ui/FormatTextNumbers.h"
#include "ui/GroupSummaries.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportStockReport)

namespace {
// The earlier year (fy2) comes first, so the grid runs from oldest to newest.
const QStringList kYearColumns = {"decQtyReady_fy2", "decQtyIn_fy2", "decQtyOut_fy2",
                                  "decQtyReady_fy1", "decQtyIn_fy1", "decQtyOut_fy1"};

// Yields 3 + 12 × 3 = 39 columns. Each month lists ready, in and out in that order: decQtyReady_1,
// decQtyIn_1, decQtyOut_1, decQtyReady_2, and so on.
QStringList CurrentYearColumns()
{
    QStringList columns = {"decQtyReady_fy0", "decQtyIn_fy0", "decQtyOut_fy0"};
    for (int month = 1; month <= 12; ++month)
        for (const char* kind : {"decQtyReady_", "decQtyIn_", "decQtyOut_"})
            columns << QLatin1String(kind) + QString::number(month);
    return columns;
}

// The year a column's caption carries, as an offset from the fiscal year: the ready stock of a
// year is the closing stock of the year before.
int YearOffset(const QString& field)
{
    // With FinancialYear Y, decQtyReady_fy2 is captioned Y−3, and decQtyIn_fy2 is captioned Y−2
    // together with decQtyReady_fy1.
    if (field == QLatin1String("decQtyReady_fy2"))
        return -3;
    if (field == QLatin1String("decQtyIn_fy2") || field == QLatin1String("decQtyOut_fy2") ||
        field == QLatin1String("decQtyReady_fy1"))
        return -2;
    if (field == QLatin1String("decQtyIn_fy1") || field == QLatin1String("decQtyOut_fy1") ||
        field == QLatin1String("decQtyReady_fy0"))
        return -1;
    // The current year's in/out totals and every monthly column carry FinancialYear itself.
    return 0;
}
}  // namespace

QStringList TFrameReportStockReport::QuantityColumns()
{
    return kYearColumns + CurrentYearColumns();
}

TFrameReportStockReport::TFrameReportStockReport(QWidget* parent)
    : TFrameReport(TFinancialYearFallback::During(QStringLiteral("FrameReportStockReport")), parent)
{
    RunsLong = true;  // a whole period of a big company
    StockManager = Manager<IStock>(TStockConstants::ManagerClassName());
    SupplierManager = Manager<ISupplier>(TSupplierConstants::ManagerClassName());
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == tbPrintPreview)
            action->setVisible(false);
    // The years follow the fiscal year setting: no dates, only the keyword and the supplier.
    pnlSearch->hide();
    pnlSearchAdvance->show();
    for (QWidget* w : QList<QWidget*>{edMonthFrom, edMonthTo, lblDateFrom, dateFrom, lblDateTo, dateTo})
        w->hide();
    // Both widgets are inserted at the search button's index; the label goes second, so the order
    // is label, supplier, button.
    lblSupplier = NewNamed<QLabel>(pnlSearchAdvance, "lblSupplier");
    edSupplier = NewNamed<TPickEdit>(pnlSearchAdvance, "edSupplier");
    edSupplier->SetDropDownList(true);
    edSupplier->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    edSupplier->setMinimumContentsLength(20);
    const int at = AdvanceRow->indexOf(bSearchAdvance);
    AdvanceRow->insertWidget(at, edSupplier);
    AdvanceRow->insertWidget(at, lblSupplier);

    // Shows the pigment as "id ~ name", for example "P1 ~ Blue".
    dbgBrowser->AddCalculatedColumn({QStringLiteral("CIPig"), [](const TQuery& dataset, int row) {
                                         return QStringLiteral("%1 ~ %2").arg(CellText(dataset, row, "szCIPigId"),
                                                                              CellText(dataset, row, "szCIPigName"));
                                     }});
    // The lambda reads fWorkplaceText each time it runs, so it shows the value assigned after
    // InitializeBrowser.
    dbgBrowser->AddCalculatedColumn(
        {QStringLiteral("Workplace"), [this](const TQuery&, int) { return fWorkplaceText; }});
    dbgBrowser->SetColumns(QStringList{"CIPig", "szProductId", "szProductName"} + QuantityColumns());
    dbgBrowser->GroupBy({"Workplace"});
    InitializeBrowser();
    fWorkplaceText = edWorkplace->Text();

    // Without a user, BaseUomId stays empty and the supplier list is not filled.
    if (const TEntryUser* user = CurrentUser()) {
        if (ConfigurationManager)
            BaseUomId = ConfigurationManager->GetConfig(TCommonConstants::ConfigurationOwner(), user->szWorkplaceId,
                                                        TCommonConstants::ReportStockReportBaseUomIdKey());
        const auto suppliers = SupplierManager->GetSupplierPairData(user->szWorkplaceId);
        THelper::FillPickEdit(edSupplier, suppliers.get(), true);
    }
    // Keeps at least one item in the pick edit when no suppliers were added.
    if (edSupplier->count() == 0)
        edSupplier->addItem(QString());
    // Runs last so the band captions include BaseUomId.
    CaptionColumns();
}

void TFrameReportStockReport::LoadTexts()
{
    TFrameReport::LoadTexts();
    const QString format = fTexts.Value(QStringLiteral("SumFormat"));
    std::vector<TSummaryItem> footer;
    std::vector<TGroupSummaries::TItem> sums;
    // Every quantity column gets a footer sum and a group sum using the SumFormat text.
    for (const QString& field : QuantityColumns()) {
        footer.push_back({field, TSummaryKind::Sum});
        sums.push_back({field, format});
    }
    dbgBrowser->SetSummaries(footer);
    delete TGroupSummaries::Of(dbgBrowser->Model());
    new TGroupSummaries(dbgBrowser->Model(), sums);
}

void TFrameReportStockReport::CaptionColumns()
{
    // The language file's captions hold "%d" for the year and "%s" for the unit; only those
    // places are filled.
    TNameValueList captions = fTexts;
    for (const QString& field : QuantityColumns())
        captions.SetValue(field, FormatTextNumbers(fTexts.Value(field), {FinancialYear + YearOffset(field)}));
    // Bands are captioned through the same lookup, by their keys.
    const QString previous = QStringLiteral("Caption__BandPreviousYearSummary");
    const QString current = QStringLiteral("Caption__BandCurrentYearSummary");
    captions.SetValue(previous, FormatText(fTexts.Value(previous), {BaseUomId}));
    captions.SetValue(current, FormatText(fTexts.Value(current), {BaseUomId}));
    dbgBrowser->SetCaptions(captions);
    // Three bands: product info, the six previous-year columns, and the current year.
    dbgBrowser->SetBands(
        {{QStringLiteral("Caption__BandProductInfo"), {"Workplace", "CIPig", "szProductId", "szProductName"}},
         {previous, kYearColumns},
         {current, QStringList{"decQtyReady_fy"} + CurrentYearColumns()}});
}

void TFrameReportStockReport::Refresh()
{
    TFrameReport::Refresh();
    const TEntryUser* user = CurrentUser();
    TStockFilter filter;
    filter.szWorkplaceId = user ? user->szWorkplaceId : QString();
    // A blank or all-space pick key gives an empty supplier id.
    filter.szSupplierId = THelper::GetPickKey(edSupplier).trimmed();
    StockManager->FetchStockReportData(filter.szWorkplaceId, QString(), *qryBrowser, Filter().Keyword(), filter);
    dbgBrowser->SetDataSet(qryBrowser.get());
}

void TFrameReportStockReport::QueryAfterScroll()
{
    // The position is kept by product id.
    StoreLastPosition(QStringLiteral("szProductId"));
}
