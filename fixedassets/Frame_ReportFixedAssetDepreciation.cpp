/*
 * Builds a depreciation report of acquisitions grouped by department and division. It shows four
 * amounts converted to the base currency, with footer sums and per-group sums. Only the keyword
 * filter is shown, and Refresh sends the keyword and the user's workplace to the acquisition
 * manager. The four base columns come from BaseValue, which converts the whole result once into
 * fBaseValues. That cache is rebuilt when the query resets or its row count changes. LoadTexts
 * installs both kinds of sums with the window's sum format.
 */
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
// This order fixes the column index used by BaseValue and the cache layout. Each name without its
// last four characters ("Base") names the source amount, e.g. "AcquisitionCostBase" reads
// "AcquisitionCost".
const QStringList kBaseColumns = {QStringLiteral("AcquisitionCostBase"), QStringLiteral("DepreciationCostBase"),
                                  QStringLiteral("AccumulatedDepreciationCostBase"), QStringLiteral("BookValueBase")};

// "id ~ name" of a pair of columns.
TCalculatedColumn Pair(const QString& field)
{
    // The field is captured by value. "Department" reads DepartmentId and DepartmentName and
    // gives, for example, "D1 ~ Sales".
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
    // Made again for every result: dropped rows drop their values.
    fBaseWatch = qryBrowser->WatchReset([this] {
        fBaseValues = {};
        fBaseRows = -1;
    });
    for (int column = 0; column < kBaseColumns.size(); ++column) {
        // Keeps the column definition FixedAssetValueInBase gives and replaces only its value
        // function with the cached lookup.
        TCalculatedColumn calculated = FixedAssetValueInBase(kBaseColumns[column]);
        calculated.value = [this, column](const TQuery& dataset, int row) { return BaseValue(dataset, row, column); };
        dbgBrowser->AddCalculatedColumn(calculated);
    }
    dbgBrowser->SetColumns(QStringList{QStringLiteral("AssetNo"), QStringLiteral("AssetName"),
                                       QStringLiteral("StartUsageDate"), QStringLiteral("LastDepreciationDate"),
                                       QStringLiteral("Category"), QStringLiteral("CurrencyId"),
                                       QStringLiteral("AcquisitionCost")} +
                           kBaseColumns);
    dbgBrowser->GroupBy({QStringLiteral("Department"), QStringLiteral("Division")});
    InitializeBrowser();
}

QString TFrameReportFixedAssetDepreciation::BaseValue(const TQuery& dataset, int row, int column)
{
    const QString& source = kBaseColumns[column];
    // Any other dataset, or an inactive query, is converted directly, row by row, without the
    // cache.
    if (&dataset != qryBrowser.get() || !dataset.Active())
        return FixedAssetValueInBase(source).value(dataset, row);
    const int rows = dataset.RowCount();
    // The cache holds rows × 4 texts, row by row: row 2, column 1 sits at index 2 × 4 + 1 = 9.
    if (fBaseRows != rows) {
        const int rate = dataset.FieldIndex(QStringLiteral("ExchangeRate"));
        std::vector<int> amounts;
        for (const QString& field : kBaseColumns)
            amounts.push_back(dataset.FieldIndex(field.chopped(4)));
        const auto cell = [&dataset](int r, int c) {
            // A missing field (index -1) or a null cell reads as empty text.
            return c < 0 ? QString() : dataset.Cell(r, c).value_or(QString());
        };
        const int width = static_cast<int>(kBaseColumns.size());
        fBaseValues.assign(static_cast<size_t>(rows) * width, QString());
        for (int r = 0; r < rows; ++r) {
            const QString rateText = cell(r, rate);
            for (int c = 0; c < width; ++c)
                fBaseValues[static_cast<size_t>(r) * width + c] = FixedAssetBaseText(cell(r, amounts[c]), rateText);
        }
        fBaseRows = rows;
    }
    // A row outside the result falls back to the direct conversion.
    if (row < 0 || row >= rows)
        return FixedAssetValueInBase(source).value(dataset, row);
    return fBaseValues[static_cast<size_t>(row) * kBaseColumns.size() + column];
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
    // Removes any group summaries an earlier call attached, so calling LoadTexts again does not
    // add a second set.
    delete TGroupSummaries::Of(dbgBrowser->Model());
    new TGroupSummaries(dbgBrowser->Model(), sums);
}

void TFrameReportFixedAssetDepreciation::Refresh()
{
    // The base refresh runs first; only the keyword is then taken from its filter.
    TFrameReport::Refresh();
    TBrowseFilter filter;
    // Other parts of Filter() are not passed on: the report filters by keyword and workplace
    // alone.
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
    // Runs after the base's handling, so print preview stays disabled after every load.
    tbPrintPreview->setEnabled(false);
}
