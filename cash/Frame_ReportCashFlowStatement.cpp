/*
 * Builds the cash flow statement report page. When a factory exists, the constructor fetches the
 * cash flow manager, the report title and the user groups that may choose the workplace. It hides
 * the filters that this report does not use and sets up the grid's columns, grouping, sort order
 * and balance sum. Refresh runs the base refresh, lets the manager fill the browser for the chosen
 * workplace and end month, then binds the grid. The printed report is created with the configured
 * title.
 */
#include "cash/Frame_ReportCashFlowStatement.h"

#include <QLabel>
#include <QSpinBox>
#include "admin/InterfaceConfiguration.h"

#include "cash/InterfaceCashFlowLayer.h"
#include "cash/Report_CashFlowStatement.h"
#include "framework/InterfaceCommon.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportCashFlowStatement)

TFrameReportCashFlowStatement::TFrameReportCashFlowStatement(QWidget* parent)
    : TFrameReport(QStringLiteral("FrameReportCashFlowStatement"), parent)
{
    // Without a factory the manager and the settings are not read: CashFlowManager stays null and
    // the title stays empty.
    if (Factory()) {
        CashFlowManager = Manager<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        const TEntryUser* user = CurrentUser();
        // The two values come back in the order they were asked for. QStringList::value gives an
        // empty string for a missing position.
        const QStringList values =
            Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                ->GetConfigs(user ? user->szWorkplaceId : QString(),
                             {{common, QStringLiteral("Report - cash flow statement - title")},
                              {common, QStringLiteral("Report - cash flow statement - user groups who are allowed to "
                                                      "select the workplace")}});
        fTitle = values.value(0);
        WorkplaceSelectGroups = values.value(1);
    }
    // This report uses only the workplace and month pickers.
    for (QWidget* w : QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear,
                                      edYear, dateFrom, dateTo})
        w->setVisible(false);
    // Only the end month can be chosen; Month() reads edMonthTo.
    edMonthFrom->setEnabled(false);
    dbgBrowser->SetColumns({"szAccountId", "szAccountName", "decBalance"});
    dbgBrowser->GroupBy({"szCashFlowTypeId", "szFlowDirectionId"});
    // Rows are sorted by flow direction in descending order within the grouping.
    dbgBrowser->SortBy("szFlowDirectionId", Qt::DescendingOrder);
    dbgBrowser->SetSummaries({{QStringLiteral("decBalance")}});
    InitializeBrowser();
    if (!fTitle.isEmpty())
        lblTitle->setText(fTitle);
}

QString TFrameReportCashFlowStatement::WorkplaceId() const
{
    return THelper::GetPickKey(edWorkplace).trimmed();
}

int TFrameReportCashFlowStatement::Month() const
{
    // Text that is not a number becomes 0 through toInt, so an empty pick gives 0.
    return THelper::GetPickKey(edMonthTo).trimmed().toInt();
}

void TFrameReportCashFlowStatement::Refresh()
{
    TFrameReport::Refresh();
    // Runs after the base refresh; the grid is bound only after the manager has filled tbmBrowser.
    CashFlowManager->PrepareDataBrowserCashFlowStatement(tbmBrowser, WorkplaceId(), Month());
    BindBrowser();
    tbmBrowserAfterPost();
}

std::unique_ptr<TReportAncestor> TFrameReportCashFlowStatement::CreateReport(const QString&,
                                                                             const TQuery::TRowFilter& sheetFilter,
                                                                             const QString& filterText,
                                                                             const QString& keywordText)
{
    auto report = std::make_unique<TReportCashFlowStatement>(this);
    // The sheet's lines are not the grid's rows: the grid's filter does not apply to them.
    Q_UNUSED(sheetFilter);
    // The stored configured title is used; the title argument is ignored.
    report->Create(fTitle, {}, filterText, keywordText);
    return report;
}
