/*
 * Shows a workplace's balance sheet as an account tree and prints it in one of two layouts. The
 * frame reads, per workplace, whether to use the adjoining layout, which groups may pick the
 * workplace, and an optional title. Refresh fills the grid's table from the ledger manager with
 * the current object, subject, keyword, month and depth. CreateReport builds either a
 * TReportBalanceSheet, one column filtered like the grid, or a TReportBalanceSheetAdjoining, with
 * left and right halves side by side. Each report keeps a pointer to the frame, reads its filter
 * values when created, fills its own table, and uses TRowField hooks to set fonts and positions
 * row by row.
 */
#include "ledger/Frame_ReportBalanceSheet.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceMonthOfYear.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
const QString kCommon = TCommonConstants::ConfigurationOwner();
// Setting keys, all under the common configuration owner, declared at load further down.
const QString kUseAdjoiningKey = QStringLiteral("Common - use adjoining balance sheet");
const QString kWorkplaceGroupsKey =
    QStringLiteral("Report - adjoining balance sheet - user groups who are allowed to select the workplace");
const QString kTitleKey = QStringLiteral("Report - balance sheet - title");
// Pointers to static helpers of TReportLedgerStatement, so the code below can call them
// unqualified.
constexpr auto Mm = &TReportLedgerStatement::Mm;
constexpr auto IsTrue = &TReportLedgerStatement::IsTrue;
constexpr auto IntOr = &TReportLedgerStatement::IntOr;

// A data field that fixes its look for each row just before it prints.
class TRowField : public TReportDataField
{
public:
    // Optional; when it is empty, the field prints with its fixed look.
    std::function<void(TRowField&)> BeforePrint;

protected:
    // The hook runs before the base evaluation, so the font and rect it sets apply to the value
    // printed for that row.
    void Evaluate(TReport& report) override
    {
        if (BeforePrint)
            BeforePrint(*this);
        TReportDataField::Evaluate(report);
    }
};

}  // namespace
// The static initializer declares the three settings at load; && stops at the first declaration
// that returns false, leaving the later ones undeclared.
REGISTER_FRAME(TFrameReportBalanceSheet)
static const bool balanceSheetSettingsDeclared = TWindowOpen::DeclareSetting(kCommon, kUseAdjoiningKey) &&
                                                 TWindowOpen::DeclareSetting(kCommon, kWorkplaceGroupsKey) &&
                                                 TWindowOpen::DeclareSetting(kCommon, kTitleKey);

TFrameReportBalanceSheet::TFrameReportBalanceSheet(QWidget* parent)
    : TFrameReportLedgerStatement(QStringLiteral("FrameReportBalanceSheet"), QString(), parent)
{
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    CoaManager = Manager<ICoa>(TCoaConstants::ManagerClassName());
    ConfigurationManager = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // Settings are read for the user's workplace, or for an empty id when there is no user.
    const QString userWorkplace = user ? user->szWorkplaceId : QString();
    // Without a configuration manager, the three settings are not read.
    if (ConfigurationManager) {
        const auto setting = [&](const QString& key) {
            return WindowSetting(ConfigurationManager, userWorkplace, kCommon, key);
        };
        UseAdjoining = IsTrue(setting(kUseAdjoiningKey));
        WorkplaceSelectGroups = setting(kWorkplaceGroupsKey);
        fTitle = setting(kTitleKey);
    }
    // The start month, both dates and the advanced keyword are disabled; only the month, depth,
    // object, subject and keyword reach the query in Refresh.
    for (QWidget* w : QList<QWidget*>{edMonthFrom, static_cast<QWidget*>(edKeywordAdvance), dateFrom, dateTo})
        w->setEnabled(false);
    InitializeBrowser();
    // Set after InitializeBrowser.
    LookupAdditional = userWorkplace;
    // An empty title setting keeps the label's own text.
    if (!fTitle.isEmpty())
        lblTitle->setText(fTitle);
    TLedgerReportConstants::DefineTreeSheet(tbmBrowser);
    dbgBrowser->SetColumns({"szAccountId", "szAccountName", "decBalance"});
}

void TFrameReportBalanceSheet::Refresh()
{
    // Unlike the analysis frame, the base refresh runs before the table is filled.
    TFrameReport::Refresh();
    LedgerManager->PrepareDataReportBalanceSheet(tbmBrowser, WorkplaceId(), edObjectId->text().trimmed(),
                                                 edSubjectId->text().trimmed(), Filter().Keyword(), Month(),
                                                 edDepth->value());
    // The cursor goes back to the first row before the table is bound.
    tbmBrowser.First();
    BindBrowser();
    tbmBrowserAfterPost();
}

std::unique_ptr<TReportAncestor> TFrameReportBalanceSheet::CreateReport(const QString& title,
                                                                        const TQuery::TRowFilter& sheetFilter,
                                                                        const QString& filterText,
                                                                        const QString& keywordText)
{
    // The two columns follow the component settings, not the rows of the grid.
    std::unique_ptr<TReportAncestor> report;
    // The adjoining report ignores the grid's row filter and filter text and gets only the keyword
    // text.
    if (UseAdjoining) {
        report = std::make_unique<TReportBalanceSheetAdjoining>(this);
        report->Create(title, nullptr, QString(), keywordText);
    } else {
        report = std::make_unique<TReportBalanceSheet>(this);
        report->Create(title, sheetFilter, filterText, keywordText);
    }
    return report;
}

TReportBalanceSheet::TReportBalanceSheet(TFrameReportBalanceSheet* screen)
    : TReportLedgerStatement(QStringLiteral("ReportBalanceSheet")), Screen(screen)
{
}

void TReportBalanceSheet::Initialize()
{
    InitializeStatement(QStringLiteral("Report - balance sheet - continuous paper printing"));

    TReportBand& detail = qrSheet.Detail();
    detail.height = 5;
    auto* account = detail.Add<TRowField>(QStringLiteral("textAccount"), QRectF(0, 0, 100, 5));
    account->fieldName = QStringLiteral("szAccountName");
    account->SetFormat(TReportFormat::AsText());
    auto* balance = detail.Add<TRowField>(QStringLiteral("textBalance"), QRectF(0, 0, 45, 5));
    balance->fieldName = QStringLiteral("decBalance");
    balance->SetFormat(TReportFormat::ByColumn());
    textAccount = account;
    textBalance = balance;
    // The depth is taken once, when the layout is built; without a screen it is 0.
    const int depth = Screen ? Screen->edDepth->value() : 0;
    account->BeforePrint = [this, depth, balance](TRowField& field) {
        const int level = tbmSheet.FieldByName("intLevel").AsInteger();
        // A parent row is bold unless its level equals the depth: with depth 2, a parent at level
        // 1 is bold and one at level 2 is plain.
        const bool bold = tbmSheet.FieldByName("isParent").AsBoolean() && level != depth;
        field.font.setBold(bold);
        balance->font.setBold(bold);
        // IndentRow moves both the name and the balance by the row's level.
        IndentRow(field.rect, balance->rect, level);
    };

    AddSignatureBlock();
}

void TReportBalanceSheet::Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                                 const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    auto* ledger = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    // The month is 0 without a screen.
    const int month = Screen ? Screen->Month() : 0;
    FillStatementCaptions(month);

    qrSheet.SetDataSet(&tbmSheet);
    qrSheet.SetRowFilter(SheetFilter);
    // Without a screen or a ledger manager, the sheet stays unfilled; otherwise it uses the
    // frame's current filter values, as Refresh does.
    if (Screen && ledger)
        ledger->PrepareDataReportBalanceSheet(tbmSheet, Screen->WorkplaceId(), Screen->edObjectId->text().trimmed(),
                                              Screen->edSubjectId->text().trimmed(), Screen->Filter().Keyword(), month,
                                              Screen->edDepth->value());
}

TReportBalanceSheetAdjoining::TReportBalanceSheetAdjoining(TFrameReportBalanceSheet* screen)
    : TReportAncestor(QStringLiteral("ReportBalanceSheetAdjoining")), Screen(screen)
{
}

void TReportBalanceSheetAdjoining::Initialize()
{
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // The indent width comes from configuration, with 0 passed to IntOr as the fallback.
    IndentWidth =
        IntOr(configuration->GetConfigs(user ? user->szWorkplaceId : QString(), {{kCommon, "Report - indent width"}})
                  .value(0),
              0);
    qrSheet.SetCustomPaper(QSizeF(297, 210));  // A4 landscape
    // Taken after the paper is set, so the title labels span the landscape width.
    const double width = qrSheet.ContentWidth();
    lblPeriod = qrbandTitle->AddLabel(QStringLiteral("lblPeriod"), QRectF(0, 8, width, 5), QString());
    lblPeriod->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // The print date fills the left half, and the base currency fills the right half, right
    // aligned.
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 14, width / 2, 5), QString());
    lblBaseCurrencyId =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrencyId"), QRectF(width / 2, 14, width / 2, 5), QString());
    lblBaseCurrencyId->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrbandTitle->height = 21;
    TReportBand& header = qrSheet.ColumnHeader();
    // Column headers for the left and right halves, placed at 8 and 524.
    header.AddLabel(QStringLiteral("lblHeaderActiva"), QRectF(Mm(8), 0, Mm(500), 6), QString())->font.setBold(true);
    header.AddLabel(QStringLiteral("lblHeaderPassiva"), QRectF(Mm(524), 0, Mm(500), 6), QString())->font.setBold(true);
    header.height = 7;

    TReportBand& band = qrSheet.Detail();
    band.height = 5;
    // Two passes build the same three parts for each half; the right half is shifted by 516, and
    // its names use Right, as in szRightAccountName and decRightBalance.
    for (const bool left : {true, false}) {
        const QString side = left ? QStringLiteral("Left") : QStringLiteral("Right");
        const double offset = left ? 0 : 516;
        auto* name = band.Add<TRowField>(QStringLiteral("text%1AccountName").arg(side), QRectF(0, 0, Mm(333), 5));
        name->fieldName = QStringLiteral("sz%1AccountName").arg(side);
        name->SetFormat(TReportFormat::AsText());
        auto* balance = band.AddDataField(QStringLiteral("text%1Balance").arg(side), QRectF(0, 0, Mm(150), 5),
                                          QStringLiteral("dec%1Balance").arg(side));
        auto* line = band.AddLine(
            left ? QStringLiteral("qrshapeSummaryHorizontalLine") : QStringLiteral("qrshapeRightSummaryHorizontalLine"),
            QLineF(0, 0, 1, 0));
        // Each hook captures the balance and line of its own pass, so each half adjusts only its
        // own parts.
        name->BeforePrint = [this, left, side, offset, balance, line](TRowField& field) {
            const bool summary = tbmSheet.FieldByName("is" + side + "Summary").AsBoolean();
            const bool parent = tbmSheet.FieldByName("is" + side + "Parent").AsBoolean();
            const bool total = tbmSheet.FieldByName("is" + side + "TotalSummary").AsBoolean();
            balance->font.setBold(summary);
            line->enabled = summary;
            field.font.setBold(parent);
            // A parent name starts at 8; other names start at the indent width and lose half of it
            // from their width: IndentWidth 20 gives left 20 and width 323.
            field.rect.moveLeft(Mm(offset + (parent ? 8 : IndentWidth)));
            field.rect.setWidth(Mm(parent ? 333 : 333 - std::round(IndentWidth / 2.0)));
            const double lineLeft = left ? 308 : 823;
            // The summary line starts at 308 on the left and 823 on the right and is 165 long, or
            // 189 on a total row, where the balance also moves 24 to the right.
            line->line = QLineF(Mm(lineLeft), 0, Mm(lineLeft + (total ? 189 : 165)), 0);
            balance->rect.moveLeft(Mm(offset + 324 + (total ? 24 : 0)));
        };
    }
}

void TReportBalanceSheetAdjoining::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                          const QString& filterText, const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    auto* ledger = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    auto* months = Manager<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // The year is read from configuration for the user's workplace and trimmed; it appears in the
    // period text as it is.
    const QString yearText =
        configuration
            ->GetConfigs(user ? user->szWorkplaceId : QString(),
                         {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()}})
            .value(0)
            .trimmed();
    const int year = yearText.toInt();
    const int month = Screen ? Screen->Month() : 0;
    // Month ids come from the month manager by number, and are empty without one.
    auto monthText = [months](int m) { return months ? months->GetMonthId(QString::number(m)) : QString(); };
    lblPrintDate->caption =
        FormatText(FormTexts().Value(QStringLiteral("lblPrintDate")), {QDate::currentDate().toString("yyyy-MM-dd")});
    lblBaseCurrencyId->caption = FormatText(FormTexts().Value(QStringLiteral("lblBaseCurrencyId")),
                                            {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    // The balances run from the year's start, so the period always starts on 1 January.
    const QStringList period = month > 0
                                   ? QStringList{QStringLiteral("1"), monthText(1),
                                                 QString::number(QDate(year > 0 ? year : 2000, month, 1).daysInMonth()),
                                                 monthText(month), yearText}
                                   : QStringList{QStringLiteral("1"), QStringLiteral("January"), QStringLiteral("31"),
                                                 QStringLiteral("December"), yearText};
    // The end day is the chosen month's length, computed in 2000 when the year is not positive, so
    // month 2 gives 29; without a month, the text uses fixed English month names and 31.
    lblPeriod->caption = FormatText(FormTexts().Value(QStringLiteral("lblPeriod")), period);

    qrSheet.SetDataSet(&tbmSheet);
    // The table is defined after it is set on the sheet.
    TLedgerReportConstants::DefineAdjoiningSheet(tbmSheet);
    // No month means the full year, sent as 12.
    if (Screen && ledger)
        ledger->PrepareDataReportBalanceSheetAdjoining(tbmSheet, Screen->WorkplaceId(),
                                                       Screen->edObjectId->text().trimmed(),
                                                       Screen->edSubjectId->text().trimmed(), month > 0 ? month : 12);
}
