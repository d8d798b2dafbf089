/*
 * Shows the income statement analysis as a banded grid with a fixed filter. The constructor reads
 * the fiscal year, hides the depth, object, subject and year controls, and disables keyword entry
 * and the print preview. It then defines the table and builds nine bands by pairing kBandKeys with
 * BandFields at the same index. LoadTexts makes year-aware band captions, which Caption prefers
 * over plain text lookups, and CellColor paints negative figures red. Refresh fills the table from
 * the ledger manager before the base refresh, then binds it to the grid.
 */
#include "ledger/Frame_ReportAnalysisIncomeStatement.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "ledger/InterfaceAnalysisIncomeStatement.h"
#include "ledger/InterfaceLedger.h"
#include "ui/ButtonEdit.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

namespace {
using C = TAnalysisIncomeStatementConstants;

// The designed caption of each band: the key its text is looked up by.
const QStringList kBandKeys = {"BandPreviousYear",     "BandBudget",
                               "BandOutlook",          "BandDescription",
                               "BandMonths",           "BandCurrentYearToDate",
                               "BandBudgetYearToDate", "BandPreviousYearToDate",
                               "BandDateToYearOutlook"};

// The fields of each band, amount and ratio of every figure.
std::vector<QStringList> BandFields()
{
    // Column 0 is the previous year, 1 the outlook, 2 to 13 the twelve months, and 14 to 16 the
    // remaining to-date and outlook figures; the two budget bands use fixed field names, and the
    // list order must match kBandKeys.
    const auto figure = [](int column) { return QStringList{C::AmountField(column), C::RatioField(column)}; };
    QStringList months;
    for (int column = 2; column <= 13; ++column)
        months << figure(column);
    return {figure(0),  {"decBudgetAmount_fy0", "decBudgetRatio_fy0"},       figure(1),  {"szDescription"}, months,
            figure(14), {"decBudgetYTDAmount_fy0", "decBudgetYTDRatio_fy0"}, figure(15), figure(16)};
}

bool IsFigure(const QString& field)
{
    // Figures are told apart by the dec prefix; szDescription is not one.
    return field.startsWith(QLatin1String("dec"));
}

QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId : QString();
}
}  // namespace
REGISTER_FRAME(TFrameReportAnalysisIncomeStatement)

bool TFrameReportAnalysisIncomeStatement::IsBandShown(int band)
{
    return band != 1 && band != 2 && band != 6 && band != 8;
}

TFrameReportAnalysisIncomeStatement::TFrameReportAnalysisIncomeStatement(QWidget* parent)
    : TFrameReport(QStringLiteral("FrameReportAnalysisIncomeStatement"), parent)
{
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    ConfigurationManager = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // Read once here and used for the captions; Refresh reads the setting again.
    FiscalYearText = ConfigurationManager->GetConfig(TLedgerConstants::ManagerClassName(), UserWorkplace(CurrentUser()),
                                                     TLedgerConstants::FinancialYearKey());

    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear})
        w->hide();
    for (QWidget* w : QList<QWidget*>{edKeyword, edKeywordAdvance})
        w->setEnabled(false);
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == tbPrintPreview)
            action->setVisible(false);

    C::DefineTable(tbmBrowser);
    const std::vector<QStringList> bands = BandFields();
    std::vector<TGridBand> gridBands;
    QStringList columns;
    // Every band is registered with the grid, hidden ones included, but only shown bands add
    // columns: 2 + 1 + 24 + 2 + 2 gives 31.
    for (int band = 0; band < kBandCount; ++band) {
        gridBands.push_back({kBandKeys.at(band), bands.at(band)});
        if (IsBandShown(band))
            columns << bands.at(band);
    }
    dbgBrowser->SetColumns(columns);
    dbgBrowser->SetBands(gridBands);
    dbgBrowser->SetCellColor([this](int row, const QString& field) { return CellColor(row, field); });
    InitializeBrowser();
}

void TFrameReportAnalysisIncomeStatement::LoadTexts()
{
    TFrameReport::LoadTexts();
    const QString year = FiscalYearText.trimmed();
    // A fiscal year that is not a number reads as 0, which gives -1 as the previous year.
    const QString previous = QString::number(year.toInt() - 1);
    const auto text = [this](const char* key, const QStringList& values) {
        return FormatText(fTexts.Value(QString::fromLatin1(key)), values);
    };
    // Nine empty captions; bands 1, 3 and 6 stay empty and fall back to the text lookup by their
    // key.
    fBandCaptions = QStringList(kBandCount);
    fBandCaptions[0] = text("Caption__BandPreviousYearSummary", {previous});
    fBandCaptions[2] = text("Caption__BandCurrentYearOutlook", {year});
    fBandCaptions[4] = text("Caption__BandCurrentYearSummary", {year});
    fBandCaptions[5] = text("Caption__BandCurrentYearToDateActualSummary", {year});
    fBandCaptions[7] = text("Caption__BandPreviousYearToDateActualSummary", {previous});
    // The date-to-year outlook caption gets the year and two empty values.
    fBandCaptions[8] = text("Caption__BandCurrentYearDateToYearOutlook", {year, QString(), QString()});
    dbgBrowser->SetCaptionLookup([this](const QString& key) { return Caption(key); });
}

QString TFrameReportAnalysisIncomeStatement::Caption(const QString& key) const
{
    const int band = kBandKeys.indexOf(key);
    // A band key uses its built caption only when one was set.
    if (band >= 0 && !fBandCaptions.value(band).isEmpty())
        return fBandCaptions.at(band);
    // The amount columns name the currency they are in.
    if (key.contains(QLatin1String("Amount")))
        return FormatText(fTexts.Value(key), {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    // Other keys, and band keys with no built caption, use the plain text.
    return fTexts.Value(key);
}

QColor TFrameReportAnalysisIncomeStatement::CellColor(int row, const QString& field) const
{
    if (!IsFigure(field))
        return QColor();
    // A field missing from the table or an empty cell gives no colour; a cell reading -12.5 is
    // red, and 0 is not.
    const int column = tbmBrowser.FieldIndex(field);
    const auto cell = column >= 0 ? tbmBrowser.Cell(row, column) : std::nullopt;
    return cell && cell->toDouble() < 0 ? QColor(Qt::red) : QColor();
}

void TFrameReportAnalysisIncomeStatement::Refresh()
{
    // The year is read fresh, so Refresh follows a changed setting while the captions keep the
    // year read at creation; text that is not a number gives 0.
    const int year = ConfigurationManager
                         ->GetConfig(TLedgerConstants::ManagerClassName(), UserWorkplace(CurrentUser()),
                                     TLedgerConstants::FinancialYearKey())
                         .trimmed()
                         .toInt();
    // Filled while the grid still shows the last search, so that a refused setting leaves it as it was.
    LedgerManager->PrepareDataReportAnalysisIncomeStatement(tbmBrowser, UserWorkplace(CurrentUser()), QString(),
                                                            QString(), Filter().Keyword(), year, 0, QString());
    // The order is: table filled first, then the base refresh, then binding, then
    // tbmBrowserAfterPost.
    TFrameReport::Refresh();
    BindBrowser();
    tbmBrowserAfterPost();
}
