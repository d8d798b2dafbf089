#include "fixedassets/Frame_ReportFixedAssetDepreciation.h"

#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "fixedassets/FixedAssetBaseColumn.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "ui/ButtonEdit.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/GroupSummaries.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportFixedAssetDepreciation)

namespace {
const QStringList kBaseColumns = {QStringLiteral("AcquisitionCostBase"), QStringLiteral("DepreciationCostBase"),
                                  QStringLiteral("AccumulatedDepreciationCostBase"), QStringLiteral("BookValueBase")};

// "id ~ name" of a pair of columns.
TCalculatedColumn Pair(const QString& field)
{
    return {field, [field](const TQuery& dataset, int row) {
                return QStringLiteral("%1 ~ %2").arg(CellText(dataset, row, field + QStringLiteral("Id")),
                                                     CellText(dataset, row, field + QStringLiteral("Name")));
            }};
}
}  // namespace

TFrameReportFixedAssetDepreciation::TFrameReportFixedAssetDepreciation(QWidget* parent)
    : TFrameReport(QStringLiteral("FrameReportFixedAssetDepreciation"), parent)
{
    AcquisitionManager = Manager<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
    // The keyword is the only filter.
    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear,
                         lblWorkplace, edWorkplace, edMonthFrom, edMonthTo, pnlSearchAdvance, lblSearchDefault})
        w->hide();
    pnlSearch->show();
    for (const QString& field : {QStringLiteral("Department"), QStringLiteral("Division"), QStringLiteral("Category")})
        dbgBrowser->AddCalculatedColumn(Pair(field));
    for (const QString& field : kBaseColumns)
        dbgBrowser->AddCalculatedColumn(FixedAssetValueInBase(field));
    dbgBrowser->SetColumns(QStringList{QStringLiteral("AssetNo"), QStringLiteral("AssetName"),
                                       QStringLiteral("StartUsageDate"), QStringLiteral("LastDepreciationDate"),
                                       QStringLiteral("Category"), QStringLiteral("CurrencyId"),
                                       QStringLiteral("AcquisitionCost")} +
                           kBaseColumns);
    dbgBrowser->GroupBy({QStringLiteral("Department"), QStringLiteral("Division")});
    InitializeBrowser();
}

void TFrameReportFixedAssetDepreciation::LoadTexts()
{
    TFrameReport::LoadTexts();
    // The sums' format is a text of the window ("Sum is 0.00").
    const QString format = fTexts.Value(QStringLiteral("SumFormat"));
    std::vector<TSummaryItem> footer;
    std::vector<TGroupSummaries::TItem> sums;
    for (const QString& field : kBaseColumns) {
        footer.push_back({field, TSummaryKind::Sum});
        sums.push_back({field, format});
    }
    dbgBrowser->SetSummaries(footer);
    delete TGroupSummaries::Of(dbgBrowser->Model());
    new TGroupSummaries(dbgBrowser->Model(), sums);
}

void TFrameReportFixedAssetDepreciation::Refresh()
{
    TFrameReport::Refresh();
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    // The grid is bound while the query is empty: the rows are then grouped and summed once, when
    // the search is done, not once more for the binding.
    qryBrowser->Close();
    dbgBrowser->SetDataSet(qryBrowser.get());
    AcquisitionManager->PrepareDataBrowserDepreciation(*qryBrowser, filter);
}

void TFrameReportFixedAssetDepreciation::QueryAfterOpen()
{
    TFrameReport::QueryAfterOpen();
    tbPrintPreview->setEnabled(false);
}
