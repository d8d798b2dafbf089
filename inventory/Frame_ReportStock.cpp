/*
 * Shows stock balances per warehouse and product for the current user's workplace between two
 * dates, with sums per group and rows at or below their minimum painted red. The constructor
 * reshapes the inherited report layout, adds two option boxes, sets the columns and installs the
 * painting delegate. ReadSettings fills the good stock types and the boxes' defaults from the
 * workplace configuration. Refresh builds a TStockFilter from the dates and boxes and lets the
 * stock manager fill tbmBrowser and MinimumList, which IsPaintedRed then reads row by row.
 */
#include "inventory/Frame_ReportStock.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "admin/InterfaceConfiguration.h"
#include "inventory/InterfaceStock.h"
#include "inventory/StockFrameSettings.h"
#include "inventory/StockReportFields.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FinancialYearFallback.h"
#include "ui/GroupSummaries.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/QueryModel.h"
#include "ui/WindowOpen.h"

namespace {
// ResetDateRange always moves dateFrom to this date, whatever the base class picked.
const QDate kFirstDate(1900, 1, 1);

// Paints the rows the frame marks red, white on red, unless they are selected.
class TMinimumDelegate : public QStyledItemDelegate
{
public:
    TMinimumDelegate(TFrameReportStock* frame, TQueryModel* model, QObject* parent)
        : QStyledItemDelegate(parent), fFrame(frame), fModel(model)
    {
    }

protected:
    // The base fills the option first; only then are background and text overridden, and only for
    // rows that IsPaintedRed accepts.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = fModel->RowOf(index);
        // A row below 0 means the index maps to no data row; such indexes keep the default look.
        if (row < 0 || !fFrame->IsPaintedRed(row, option->state & QStyle::State_Selected))
            return;
        option->backgroundBrush = QColor(255, 0, 0);
        option->palette.setColor(QPalette::Text, QColor(255, 255, 255));
    }

private:
    TFrameReportStock* fFrame;
    TQueryModel* fModel;
};

// A widget added to a QToolBar is shown and hidden through its action, so the action is hidden
// rather than the button.
void HidePrintPreview(QToolBar* toolBar, QWidget* button)
{
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == button)
            action->setVisible(false);
}
}  // namespace

// Come with the settings every window base reads.
static const bool stockPositionSettingsDeclared = [] {
    // Runs once at static start-up and declares all three stock keys for the stock owner.
    for (const QString& key : {TStockConstants::GoodStockTypeIdKey(), TStockConstants::ShowGoodStockOnlyAsDefaultKey(),
                               TStockConstants::ShowNonSampleProductsAsDefaultKey()})
        TWindowOpen::DeclareSetting(TStockConstants::ManagerClassName(), key);
    return true;
}();

TFrameReportStock::TFrameReportStock(QWidget* parent)
    : TFrameReport(TFinancialYearFallback::During(QStringLiteral("FrameReportStock")), parent)
{
    StockManager = Manager<IStock>(TStockConstants::ManagerClassName());
    AllowOlderDates = true;
    HidePrintPreview(toolBar, tbPrintPreview);
    pnlHeader->hide();
    for (QWidget* w : QList<QWidget*>{edMonthFrom, edMonthTo})
        w->hide();
    for (QWidget* w : QList<QWidget*>{lblDateFrom, dateFrom, lblDateTo, dateTo, lblSearchDefault, lblSearchAdvance})
        w->show();

    auto* options = NewNamed<QFrame>(this, "pnlOptions");
    checkShowGoodStockOnly = NewNamed<QCheckBox>(options, "checkShowGoodStockOnly");
    checkShowNonSampleOnly = NewNamed<QCheckBox>(options, "checkShowNonSampleOnly");
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(checkShowGoodStockOnly);
    row->addWidget(checkShowNonSampleOnly);
    row->addStretch();
    // Inserted at the grid's index, so the options sit directly above the grid.
    FrameLayout()->insertWidget(FrameLayout()->indexOf(dbgBrowser), options);

    StockReportFields::DefinePosition(tbmBrowser);
    dbgBrowser->SetColumns({"szWarehouseId", "szWarehouseName", "szProductId", "szProductName", "decQtyBalance",
                            "UomId", "decQtyBalanceBase", "szBaseUomId", "decStockPriceBase"});
    dbgBrowser->SetColumnWidths({{"szWarehouseId", 125},
                                 {"szWarehouseName", 225},
                                 {"szProductId", 125},
                                 {"szProductName", 225},
                                 {"decQtyBalance", 125},
                                 {"UomId", 100},
                                 {"decQtyBalanceBase", 125},
                                 {"szBaseUomId", 100},
                                 {"decStockPriceBase", 150}});
    dbgBrowser->GroupBy({"Workplace"});
    // The view owns the delegate as its parent; the delegate asks this frame which rows are red.
    dbgBrowser->View()->setItemDelegate(new TMinimumDelegate(this, dbgBrowser->Model(), dbgBrowser->View()));
    InitializeBrowser();
    // Runs after InitializeBrowser, so the boxes start from the workplace defaults.
    ReadSettings();
    // A box changed by the user searches at once.
    for (QCheckBox* box : {checkShowGoodStockOnly, checkShowNonSampleOnly})
        connect(box, &QCheckBox::clicked, this, [this] { RefreshAgain(); });
}

void TFrameReportStock::ReadSettings()
{
    const TEntryUser* user = CurrentUser();
    // Without a user or a configuration manager the boxes keep their current state and
    // fGoodStockTypes stays as it was.
    if (!user || !ConfigurationManager)
        return;
    const QString owner = TStockConstants::ManagerClassName();
    const QStringList keys = {TStockConstants::GoodStockTypeIdKey(), TStockConstants::ShowGoodStockOnlyAsDefaultKey(),
                              TStockConstants::ShowNonSampleProductsAsDefaultKey()};
    QList<TConfigKey> configKeys;
    for (const QString& key : keys)
        configKeys.append({owner, key});
    // The values come back in the order of keys: good stock types, then the two box defaults.
    // value() gives an empty string for any that is missing.
    const QStringList values = WindowSettings(ConfigurationManager, user->szWorkplaceId, configKeys);
    fGoodStockTypesText = values.value(0);
    // The raw text is kept as well, since IsPaintedRed matches stock types against it.
    fGoodStockTypes = StockFrameSettings::StockTypes(fGoodStockTypesText);
    checkShowGoodStockOnly->setChecked(
        StockFrameSettings::Boolean(ConfigurationManager, owner, keys[1], values.value(1)));
    checkShowNonSampleOnly->setChecked(
        StockFrameSettings::Boolean(ConfigurationManager, owner, keys[2], values.value(2)));
}

void TFrameReportStock::LoadTexts()
{
    TFrameReport::LoadTexts();
    const QString format = fTexts.Value(QStringLiteral("SumFormat"));
    dbgBrowser->SetSummaries({{QStringLiteral("decStockPriceBase"), TSummaryKind::Sum}});
    // Any summaries attached by an earlier call are deleted first, so reloading the texts leaves
    // only one set on the model.
    delete TGroupSummaries::Of(dbgBrowser->Model());
    new TGroupSummaries(dbgBrowser->Model(),
                        {{QStringLiteral("decQtyBalanceBase"), format}, {QStringLiteral("decStockPriceBase"), format}});
}

void TFrameReportStock::ResetDateRange()
{
    TFrameReport::ResetDateRange();
    dateFrom->SetDate(kFirstDate);
}

void TFrameReportStock::Refresh()
{
    TFrameReport::Refresh();
    const TBrowseFilter search = Filter();
    TStockFilter filter;
    filter.szWorkplaceId = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    filter.dtmDateFrom = search.DateFrom();
    filter.dtmDateTo = search.DateTo();
    // Cleared, the box shows every row; ticked, the rows that are no samples.
    if (checkShowNonSampleOnly->isChecked())
        filter.isSample = false;
    // When ticked, only the good stock types read by ReadSettings are asked for.
    if (checkShowGoodStockOnly->isChecked())
        filter.stockTypeIds = fGoodStockTypes;
    // Cleared so minimums from the previous search are gone before FetchStock runs; IsPaintedRed
    // looks up a product's minimum here.
    MinimumList.Clear();
    StockManager->FetchStock(MinimumList, tbmBrowser, search.Keyword(), filter);
    BindBrowser();
}

bool TFrameReportStock::IsPaintedRed(int row, bool selected) const
{
    // Selected rows keep the selection colours.
    if (selected)
        return false;
    auto cell = [&](const char* field) {
        const int column = tbmBrowser.FieldIndex(QLatin1String(field));
        return column < 0 ? QString() : tbmBrowser.Cell(row, column).value_or(QString());
    };
    bool okBalance = false, okMinimum = false;
    const double balance = cell("decQtyBalance").toDouble(&okBalance);
    double minimum = 0;
    const QString minimumText = MinimumList.Value(cell("szProductId"));
    // A product with no minimum, or with one that does not parse, is never red.
    if (!TUtils::TryParseFloat(minimumText, minimum))
        return false;
    okMinimum = true;
    const QString type = cell("szStockTypeId");
    // Red needs a readable balance at or below the minimum and a stock type found in the good
    // types text. For example, a balance of 3 with a minimum of 5 is red, while a balance of 6 is
    // not.
    return okBalance && okMinimum && balance <= minimum && !type.isEmpty() &&
           fGoodStockTypesText.contains(type, Qt::CaseInsensitive);
}

QString TFrameReportStock::CurrentValue(const QString& field) const
{
    const int row = dbgBrowser->CurrentRow();
    const int column = tbmBrowser.FieldIndex(field);
    // No current row or an unknown field gives an empty string.
    if (row < 0 || column < 0)
        return QString();
    return tbmBrowser.Cell(row, column).value_or(QString());
}

void TFrameReportStock::QueryAfterScroll()
{
    // Without a current row the last position is left as it was.
    if (dbgBrowser->CurrentRow() < 0)
        return;
    LastPosition->Key = QStringLiteral("intStockId");
    LastPosition->Value = CurrentValue(LastPosition->Key);
}
