/*
 * Shows the movements of the warehouse and product chosen in a sibling stock-position frame, for
 * the search's date range and keyword. The protected constructor sets up either per-lot or
 * per-warehouse columns and grouping, and the public one then runs InitializeBrowser and
 * ReadSettings. On each Refresh, PositionFrame locates the position once, HasChosenProduct decides
 * whether to fetch, and CardFilter passes the chosen warehouse, product and good-stock types to
 * IStock. The unit type comes from a window setting of the user's workplace.
 */
#include "inventory/Frame_ReportStockHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "inventory/Frame_ReportStock.h"
#include "inventory/InterfaceStock.h"
#include "inventory/StockFrameSettings.h"
#include "inventory/StockReportFields.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FinancialYearFallback.h"
#include "ui/GroupSummaries.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
// ResetDateRange puts the range start here, so a reset card covers every movement up to the end
// date.
const QDate kFirstDate(1900, 1, 1);
}  // namespace

// Comes with the settings every window base reads.
static const bool stockHistoryUomTypeDeclared =
    TWindowOpen::DeclareSetting(TStockConstants::ManagerClassName(), TStockConstants::StockHistoryUomTypeKey());

// The protected constructor leaves these two calls to whoever builds the frame, so a descendant
// can add its controls first; this byLot=false variant makes them itself.
TFrameReportStockHistory::TFrameReportStockHistory(QWidget* parent)
    : TFrameReportStockHistory(QStringLiteral("FrameReportStockHistory"), false, parent)
{
    InitializeBrowser();
    ReadSettings();
}

TFrameReportStockHistory::TFrameReportStockHistory(const QString& name, bool byLot, QWidget* parent)
    : TFrameReport(TFinancialYearFallback::During(name), parent)
{
    StockManager = Manager<IStock>(TStockConstants::ManagerClassName());
    AllowOlderDates = true;
    // Print preview is hidden through its action, since a toolbar widget's visibility follows its
    // action.
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == tbPrintPreview)
            action->setVisible(false);
    pnlHeader->hide();
    for (QWidget* w : QList<QWidget*>{edMonthFrom, edMonthTo})
        w->hide();
    for (QWidget* w : QList<QWidget*>{lblDateFrom, dateFrom, lblDateTo, dateTo, lblSearchDefault, lblSearchAdvance})
        w->show();
    // The by-lot layout shows the lot note and groups by lot; the other layout adds a lot id
    // column and groups by warehouse.
    if (byLot) {
        StockReportFields::DefineHistoryByLot(tbmBrowser);
        dbgBrowser->SetColumns({"intStockId", "szStockTypeId", "szProductId", "szProductName", "szLotNote", "dtmDate",
                                "decQtyIn", "decQtyOut", "szUomId"});
        dbgBrowser->SetColumnWidths({{"intStockId", 100},
                                     {"szStockTypeId", 125},
                                     {"szProductId", 125},
                                     {"szProductName", 250},
                                     {"szLotNote", 200},
                                     {"dtmDate", 100},
                                     {"decQtyIn", 100},
                                     {"decQtyOut", 100},
                                     {"szUomId", 75}});
        dbgBrowser->GroupBy({"szLotId"});
    } else {
        StockReportFields::DefineHistory(tbmBrowser);
        dbgBrowser->SetColumns({"intStockId", "szStockTypeId", "szProductId", "szProductName", "szLotId", "szLotNote",
                                "dtmDate", "decQtyIn", "decQtyOut", "UomId"});
        dbgBrowser->SetColumnWidths({{"intStockId", 100},
                                     {"szStockTypeId", 125},
                                     {"szProductId", 125},
                                     {"szProductName", 250},
                                     {"szLotId", 125},
                                     {"szLotNote", 200},
                                     {"dtmDate", 100},
                                     {"decQtyIn", 100},
                                     {"decQtyOut", 100},
                                     {"UomId", 75}});
        dbgBrowser->GroupBy({"Warehouse"});
    }
}

void TFrameReportStockHistory::ReadSettings()
{
    const TEntryUser* user = CurrentUser();
    // Without a user or configuration manager UomType stays empty, which counts in each product's
    // own unit.
    if (!user || !ConfigurationManager)
        return;
    UomType = WindowSetting(ConfigurationManager, user->szWorkplaceId, TStockConstants::ManagerClassName(),
                            TStockConstants::StockHistoryUomTypeKey());
}

void TFrameReportStockHistory::LoadTexts()
{
    TFrameReport::LoadTexts();
    const QString format = fTexts.Value(QStringLiteral("SumFormat"));
    dbgBrowser->SetSummaries(
        {{QStringLiteral("decQtyIn"), TSummaryKind::Sum}, {QStringLiteral("decQtyOut"), TSummaryKind::Sum}});
    // Any group summaries already attached to the model are deleted first, so only one set
    // carrying the current format remains.
    delete TGroupSummaries::Of(dbgBrowser->Model());
    new TGroupSummaries(dbgBrowser->Model(),
                        {{QStringLiteral("decQtyIn"), format}, {QStringLiteral("decQtyOut"), format}});
}

void TFrameReportStockHistory::ResetDateRange()
{
    TFrameReport::ResetDateRange();
    dateFrom->SetDate(kFirstDate);
}

// The flag also caches a miss, so when no position was found the search is not repeated. The loop
// climbs the ancestors, and findChild searches each one's whole subtree; in the stock-card wrapper
// it reaches the tab widget that holds the position page.
TFrameReportStock* TFrameReportStockHistory::PositionFrame()
{
    if (!fPositionSearched) {
        fPositionSearched = true;
        // The page the card sits on holds the position too.
        for (QWidget* w = parentWidget(); w && !fPosition; w = w->parentWidget())
            fPosition = w->findChild<TFrameReportStock*>(QStringLiteral("FrameReportStock"));
    }
    return fPosition;
}

bool TFrameReportStockHistory::HasChosenProduct()
{
    TFrameReportStock* position = PositionFrame();
    // Without a position frame or a chosen row, CurrentValue yields "" and this is false.
    return position && !position->CurrentValue(QStringLiteral("szProductId")).isEmpty();
}

TStockFilter TFrameReportStockHistory::CardFilter()
{
    TStockFilter filter;
    filter.szWorkplaceId = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    if (TFrameReportStock* position = PositionFrame()) {
        filter.szWarehouseId = position->CurrentValue(QStringLiteral("szWarehouseId"));
        filter.szProductId = position->CurrentValue(QStringLiteral("szProductId"));
        // Good-stock types narrow the card only while the position's checkbox is ticked; otherwise
        // stockTypeIds keeps its default.
        if (position->checkShowGoodStockOnly->isChecked())
            filter.stockTypeIds = position->GoodStockTypes();
    }
    return filter;
}

void TFrameReportStockHistory::Refresh()
{
    TFrameReport::Refresh();
    // Numbering and binding run in both branches, so an emptied table is rebound as well.
    if (!HasChosenProduct()) {
        // Without a chosen product the card has nothing to show.
        tbmBrowser.EmptyTable();
    } else {
        const TBrowseFilter search = Filter();
        StockManager->FetchStockHistory(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), UomType,
                                        search.DateFrom(), search.DateTo(), tbmBrowser, search.Keyword(), CardFilter());
    }
    StockReportFields::NumberRows(tbmBrowser);
    BindBrowser();
}

QString TFrameReportStockHistory::CurrentValue(const QString& field) const
{
    const int row = dbgBrowser->CurrentRow();
    const int column = tbmBrowser.FieldIndex(field);
    // Gives "" when there is no current row, when the field is not in the table, or when the cell
    // is null.
    if (row < 0 || column < 0)
        return QString();
    return tbmBrowser.Cell(row, column).value_or(QString());
}

void TFrameReportStockHistory::QueryAfterScroll()
{
    // With no current row, LastPosition keeps its previous key and value.
    if (dbgBrowser->CurrentRow() < 0)
        return;
    LastPosition->Key = QStringLiteral("RecId");
    LastPosition->Value = CurrentValue(LastPosition->Key);
}
