/*
 * Builds the disposed-asset report grid: the constructor reads whether older data may be shown,
 * leaves only the keyword search visible, adds calculated columns, sets their order and grouping,
 * then calls InitializeBrowser and hides the print action. Each Refresh runs the base refresh,
 * then has the disposal manager fill qryBrowser for the keyword and the user's workplace, and
 * binds it to the grid. The calculated columns are worked out per row from the query's cells:
 * id-and-name pairs, useful life split into years and months, true/false flags and values in the
 * base currency. QueryAfterOpen keeps print preview disabled after each open.
 */
#include "fixedassets/Frame_ReportFixedAssetDisposedAsset.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/FixedAssetBaseColumn.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "framework/Utils.h"
#include "ui/ButtonEdit.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportFixedAssetDisposedAsset)

namespace {
// "id ~ name" when there is an id.
TCalculatedColumn Pair(const QString& field, const QString& id, const QString& name)
{
    // Without an id the cell stays empty even when a name is present; with DepartmentId "12" and
    // DepartmentName "Sales" it reads "12 ~ Sales".
    return {field, [id, name](const TQuery& dataset, int row) {
                const QString key = CellText(dataset, row, id);
                return key.isEmpty() ? QString() : QStringLiteral("%1 ~ %2").arg(key, CellText(dataset, row, name));
            }};
}

TCalculatedColumn Flag(const QString& field, const QString& source)
{
    return {field,
            [source](const TQuery& dataset, int row) {
                // The cell text is read as an integer, so any nonzero value gives "True"; empty or
                // non-numeric text parses to 0 and gives "False".
                return CellText(dataset, row, source).toLongLong() != 0 ? QStringLiteral("True")
                                                                        : QStringLiteral("False");
            },
            TColumnKind::Boolean};
}
}  // namespace

TFrameReportFixedAssetDisposedAsset::TFrameReportFixedAssetDisposedAsset(QWidget* parent)
    : TFrameReport(QStringLiteral("FrameReportFixedAssetDisposedAsset"), parent)
{
    DisposalManager = Manager<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
    // With no current user AllowOlderDates keeps its default. The setting's text is trimmed first,
    // and text that is no boolean counts as false.
    if (const TEntryUser* user = CurrentUser())
        AllowOlderDates =
            TUtils::TryParseBoolean(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                        ->GetConfig(TFixedAssetDisposalConst::ManagerClassName(), user->szWorkplaceId,
                                                    TFixedAssetDisposalConst::AllowOlderDataKey())
                                        .trimmed())
                .value_or(false);
    // The keyword is the only filter.
    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear,
                         lblWorkplace, edWorkplace, edMonthFrom, edMonthTo, pnlSearchAdvance, lblSearchDefault})
        w->hide();
    // The search panel stays visible so its keyword edit can be used, while the advanced panel and
    // the default label above are hidden.
    pnlSearch->show();
    // Each row gives the calculated field, the id column and the name column, in the order Pair
    // takes them.
    const QString pairs[][3] = {{"Department", "DepartmentId", "DepartmentName"},
                                {"Division", "DivisionId", "DivisionName"},
                                {"Category", "CategoryId", "CategoryName"},
                                {"DepreciationMethod", "DepreciationMethodId", "DepreciationMethodName"},
                                {"Receiver", "ReceiverId", "ReceiverName"},
                                {"Reason", "ReasonId", "ReasonName"},
                                {"Condition", "ConditionId", "ConditionName"}};
    for (const auto& p : pairs)
        dbgBrowser->AddCalculatedColumn(Pair(p[0], p[1], p[2]));
    dbgBrowser->AddCalculatedColumn({QStringLiteral("UsefulLifeComposite"), [](const TQuery& dataset, int row) {
                                         const qint64 months =
                                             CellText(dataset, row, QStringLiteral("UsefulLife")).toLongLong();
                                         // Months are split into whole years and the rest; 30
                                         // months shows "2/6", which the constant Uom column
                                         // labels as year/month.
                                         return QStringLiteral("%1/%2").arg(months / 12).arg(months % 12);
                                     }});
    dbgBrowser->AddCalculatedColumn(
        {QStringLiteral("Uom"), [](const TQuery&, int) { return QStringLiteral("year/month"); }});
    dbgBrowser->AddCalculatedColumn(Flag(QStringLiteral("Tangiable"), QStringLiteral("IsTangiable")));
    dbgBrowser->AddCalculatedColumn(Flag(QStringLiteral("Fiscal"), QStringLiteral("IsFiscal")));
    // The three base-currency columns come from FixedAssetValueInBase. Each one has the name of
    // its source column plus "Base" and follows that column in the list below.
    for (const char* field : {"AcquisitionCostBase", "AccumulatedDepreciationCostBase", "BookValueBase"})
        dbgBrowser->AddCalculatedColumn(FixedAssetValueInBase(QString::fromLatin1(field)));
    // This list fixes the grid's column order. It names the calculated fields added above as well
    // as query columns.
    dbgBrowser->SetColumns({"DisposedDate",
                            "DisposedBy",
                            "AssetNo",
                            "AssetName",
                            "Category",
                            "DisposalValue",
                            "Receiver",
                            "Condition",
                            "Reason",
                            "StartUsageDate",
                            "AcquisitionDate",
                            "LastDepreciationDate",
                            "UsefulLifeComposite",
                            "Uom",
                            "Tangiable",
                            "Fiscal",
                            "DepreciationMethod",
                            "CurrencyId",
                            "AcquisitionCost",
                            "AcquisitionCostBase",
                            "AccumulatedDepreciationCost",
                            "AccumulatedDepreciationCostBase",
                            "BookValue",
                            "BookValueBase"});
    // Groups on two of the Pair columns, so each group heading reads "id ~ name". The columns and
    // grouping are set before InitializeBrowser.
    dbgBrowser->GroupBy({QStringLiteral("Department"), QStringLiteral("Division")});
    InitializeBrowser();
    // A grid to export, not to print: the tool bar's action holds the button's visibility.
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == tbPrintPreview)
            action->setVisible(false);
}

// No date condition: every disposed asset of the workplace, whatever the date fields show.
void TFrameReportFixedAssetDisposedAsset::Refresh()
{
    // The base refresh runs first; the query is prepared and bound only after it.
    TFrameReport::Refresh();
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    // With no current user the workplace is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    DisposalManager->PrepareDataBrowserReport(*qryBrowser, filter);
    dbgBrowser->SetDataSet(qryBrowser.get());
}

void TFrameReportFixedAssetDisposedAsset::QueryAfterOpen()
{
    TFrameReport::QueryAfterOpen();
    // Runs after the base's handling of each open, so disabling the button is the last step every
    // time.
    tbPrintPreview->setEnabled(false);
}
