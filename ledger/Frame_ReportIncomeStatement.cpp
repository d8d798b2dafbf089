/*
 * Shows and prints the income statement for a workplace, object, subject and month. The screen
 * adds a consider-beginning checkbox, and on each Refresh it fills a tree table of accounts
 * through the ledger manager, down to the chosen depth. CreateReport chooses between two printouts
 * by a common setting. TReportIncomeStatement fills the same tree data and prints it as an
 * indented column with a signature block. TReportIncomeStatementNonTree fills a separate sheet of
 * left-side columns and places the id, name and balance per row. Both read the screen's controls
 * when Create runs, so they print what the screen currently shows.
 */
#include "ledger/Frame_ReportIncomeStatement.h"

#include <QCheckBox>
#include <QDate>
#include <QFontMetricsF>
#include <QHBoxLayout>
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
#include "ui/WindowRegistry.h"

namespace {
const QString kCommon = TCommonConstants::ConfigurationOwner();
constexpr auto Mm = &TReportLedgerStatement::Mm;
// Both helpers come from TReportLedgerStatement so that the non-tree report, which derives from
// TReportAncestor, can use them too.
constexpr auto IsTrue = &TReportLedgerStatement::IsTrue;

}  // namespace
REGISTER_FRAME(TFrameReportIncomeStatement)

// The depth runs over the levels of the income statement accounts (class 3) alone.
TFrameReportIncomeStatement::TFrameReportIncomeStatement(QWidget* parent)
    : TFrameReportLedgerStatement(QStringLiteral("FrameReportIncomeStatement"), QStringLiteral("3"), parent)
{
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    CoaManager = Manager<ICoa>(TCoaConstants::ManagerClassName());
    ConfigurationManager = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString userWorkplace = user ? user->szWorkplaceId : QString();
    // Without a configuration manager, the selection groups and the title stay empty.
    if (ConfigurationManager) {
        // The values come back in request order: 0 is the workplace-selection groups and 1 is the
        // title.
        const QStringList values = ConfigurationManager->GetConfigs(
            userWorkplace,
            {{kCommon, QStringLiteral("Report - non tree income statement - user groups who are allowed to select "
                                      "the workplace")},
             {kCommon, QStringLiteral("Report - income statement - title")}});
        WorkplaceSelectGroups = values.value(0);
        fTitle = values.value(1);
    }
    // The month-from, advanced keyword and date range controls are disabled, so only the chosen
    // month bounds the period.
    for (QWidget* w : QList<QWidget*>{edMonthFrom, static_cast<QWidget*>(edKeywordAdvance), dateFrom, dateTo})
        w->setEnabled(false);
    // The box starts checked, and its state goes as the beginning flag to every fill: the screen's
    // and both printouts'.
    checkConsiderBeginning = new QCheckBox(pnlFilter);
    checkConsiderBeginning->setObjectName(QStringLiteral("checkConsiderBeginning"));
    checkConsiderBeginning->setChecked(true);
    // The layout of pnlFilter must be a QHBoxLayout; the static_cast does not check this.
    static_cast<QHBoxLayout*>(pnlFilter->layout())->addWidget(checkConsiderBeginning);
    InitializeBrowser();
    LookupAdditional = userWorkplace;
    if (!fTitle.isEmpty())
        lblTitle->setText(fTitle);
    TLedgerReportConstants::DefineTreeSheet(tbmBrowser);
    dbgBrowser->SetColumns({"szAccountId", "szAccountName", "decBalance"});
}

void TFrameReportIncomeStatement::Refresh()
{
    TFrameReport::Refresh();
    // The table is emptied so that each fill starts without the rows of the previous search.
    tbmBrowser.EmptyTable();
    // Object and subject ids are trimmed before use, and edDepth gives the deepest level to fill.
    LedgerManager->PrepareDataReportIncomeStatement(tbmBrowser, WorkplaceId(), edObjectId->text().trimmed(),
                                                    edSubjectId->text().trimmed(), Filter().Keyword(), Month(),
                                                    checkConsiderBeginning->isChecked(), edDepth->value());
    // The cursor moves to the first row before the grid is bound.
    tbmBrowser.First();
    BindBrowser();
    tbmBrowserAfterPost();
}

std::unique_ptr<TReportAncestor> TFrameReportIncomeStatement::CreateReport(const QString& title,
                                                                           const TQuery::TRowFilter& sheetFilter,
                                                                           const QString& filterText,
                                                                           const QString& keywordText)
{
    // The setting is read on every print, so a change to it applies to the next printout without
    // reopening the screen.
    const QString nonTree =
        ConfigurationManager ? ConfigurationManager
                                   ->GetConfigs(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                                                {{kCommon, QStringLiteral("Common - use non tree income statement")}})
                                   .value(0)
                             : QString();
    std::unique_ptr<TReportAncestor> report;
    // The non-tree layout is built only when IsTrue accepts the setting; in every other case the
    // tree layout is built.
    if (IsTrue(nonTree))
        report = std::make_unique<TReportIncomeStatementNonTree>(this);
    else
        report = std::make_unique<TReportIncomeStatement>(this);
    // Create is virtual, so this call runs the chosen class's own fill.
    report->Create(title, sheetFilter, filterText, keywordText);
    return report;
}

TReportIncomeStatement::TReportIncomeStatement(TFrameReportIncomeStatement* screen)
    : TReportLedgerStatement(QStringLiteral("ReportIncomeStatement")), Screen(screen)
{
}

void TReportIncomeStatement::Initialize()
{
    InitializeStatement(QStringLiteral("Report - income statement - continuous paper printing"));

    TReportBand& detail = qrSheet.Detail();
    detail.height = 5;
    // The account text: below the depth an account reads with its id, as it is no longer a heading.
    const int depth = Screen ? Screen->edDepth->value() : 0;
    // The account is a label filled by OnPrint rather than a data field, because its text depends
    // on the row's level and the depth.
    auto* account = detail.AddLabel(QStringLiteral("textAccount"), QRectF(0, 0, 100, 5), QString());
    auto* balance =
        detail.AddDataField(QStringLiteral("textBalance"), QRectF(0, 0, 45, 5), QStringLiteral("decBalance"));
    textAccount = account;
    textBalance = balance;
    account->OnPrint = [this, depth, balance](TReportLabel& label, QString& value) {
        const int level = tbmSheet.FieldByName("intLevel").AsInteger();
        const QString id = tbmSheet.FieldByName("szAccountId").AsString();
        const QString name = tbmSheet.FieldByName("szAccountName").AsString();
        // With depth 2, a level-3 row with id "31100" and name "Sales" prints "31100  Sales",
        // while a level-2 row prints its name alone.
        value = level > depth ? FormatText(QStringLiteral("%s  %s"), {id, name}) : name;
        // Subtotal rows have no account id.
        label.font.setBold(id.isEmpty());
        balance->font.setBold(id.isEmpty());
        IndentRow(label.rect, balance->rect, level);
    };

    AddSignatureBlock();
}

void TReportIncomeStatement::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                    const QString& filterText, const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    auto* ledger = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    const int month = Screen ? Screen->Month() : 0;
    FillStatementCaptions(month);

    qrSheet.SetDataSet(&tbmSheet);
    qrSheet.SetRowFilter(SheetFilter);
    // Without a screen or a ledger manager, the sheet is neither defined nor filled.
    if (Screen && ledger) {
        // This is the same definition the screen gives tbmBrowser, so the grid's SheetFilter
        // applies to these columns.
        TLedgerReportConstants::DefineTreeSheet(tbmSheet);
        ledger->PrepareDataReportIncomeStatement(tbmSheet, Screen->WorkplaceId(), Screen->edObjectId->text().trimmed(),
                                                 Screen->edSubjectId->text().trimmed(), Screen->Filter().Keyword(),
                                                 month, Screen->checkConsiderBeginning->isChecked(),
                                                 Screen->edDepth->value());
    }
}

TReportIncomeStatementNonTree::TReportIncomeStatementNonTree(TFrameReportIncomeStatement* screen)
    : TReportAncestor(QStringLiteral("ReportIncomeStatementNonTree")), Screen(screen)
{
}

void TReportIncomeStatementNonTree::Initialize()
{
    // The settings come back in request order: 0 is continuous paper and 1 is whether zero
    // balances show.
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QStringList settings = configuration->GetConfigs(
        user ? user->szWorkplaceId : QString(),
        {{kCommon, QStringLiteral("Report - income statement - continuous paper printing")},
         {kCommon, QStringLiteral("Report - non tree income statement - show zero balance")}});
    ContinuousPaper = IsTrue(settings.value(0));
    SetContinuousPaper(ContinuousPaper);
    ShowZero = IsTrue(settings.value(1));

    // The title band has the same layout as in the cost of goods sold report: the period centred,
    // the print date at the left and the base currency at the right.
    const double width = qrSheet.ContentWidth();
    lblPeriod = qrbandTitle->AddLabel(QStringLiteral("lblPeriod"), QRectF(0, 8, width, 5), QString());
    lblPeriod->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 14, width / 2, 5), QString());
    lblBaseCurrencyId =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrencyId"), QRectF(width / 2, 14, width / 2, 5), QString());
    lblBaseCurrencyId->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrbandTitle->height = 21;

    TReportBand& detail = qrSheet.Detail();
    detail.height = 5;
    // All three fields start at 0; the id label's OnPrint places them again for every row.
    textAccountId = detail.AddLabel(QStringLiteral("textAccountId"), QRectF(0, 0, 20, 5), QString());
    textAccountName = detail.AddDataField(QStringLiteral("textAccountName"), QRectF(0, 0, Mm(265), 5),
                                          QStringLiteral("szLeftAccountName"), TReportFormat::AsText());
    textBalance =
        detail.AddDataField(QStringLiteral("textBalance"), QRectF(0, 0, 40, 5), QStringLiteral("decLeftBalance"));
    // This callback sets the fonts and positions of all three fields from the row's parent and
    // summary flags.
    textAccountId->OnPrint = [this](TReportLabel& label, QString& value) {
        value = tbmSheet.FieldByName("szLeftAccountId").AsString().trimmed();
        const bool parent = tbmSheet.FieldByName("isLeftParent").AsBoolean();
        const bool summary = tbmSheet.FieldByName("isLeftSummary").AsBoolean();
        label.font.setBold(parent);
        textAccountName->font.setBold(parent || summary);
        textBalance->font.setBold(summary);
        // Parent ids start at Mm(16) and all other ids at Mm(100), so child rows are indented
        // under their parent.
        label.rect.moveLeft(Mm(parent ? 16 : 100));
        // QFontMetricsF measures in pixels, and 25.4 / 96.0 turns that into millimetres at 96
        // pixels per inch, so 96 pixels make 25.4. An empty id takes no width.
        const double idWidth = value.isEmpty() ? 0 : QFontMetricsF(label.font).horizontalAdvance(value) * 25.4 / 96.0;
        // The label is 1 wider than its text, and at least 1 wide when the id is empty.
        label.rect.setWidth(std::max(idWidth + 1, 1.0));
        // The name starts Mm(10) after the end of the id, however long the id is.
        textAccountName->rect.moveLeft(label.rect.left() + idWidth + Mm(10));
        // Summary balances move to a further column at Mm(572); all others sit at Mm(456).
        textBalance->rect.moveLeft(Mm(summary ? 572 : 456));
    };
}

void TReportIncomeStatementNonTree::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                           const QString& filterText, const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    auto* ledger = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    auto* months = Manager<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString yearText =
        configuration
            ->GetConfigs(user ? user->szWorkplaceId : QString(),
                         {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()}})
            .value(0)
            .trimmed();
    // A year that is not a number gives 0, and the QDate below then uses a fixed fallback year.
    const int year = yearText.toInt();
    const int month = Screen ? Screen->Month() : 0;
    // Without a screen, the beginning flag is false.
    const bool beginning = Screen && Screen->checkConsiderBeginning->isChecked();
    // Without a month manager, every month text is empty.
    auto monthText = [months](int m) { return months ? months->GetMonthId(QString::number(m)) : QString(); };

    lblPrintDate->caption =
        FormatText(FormTexts().Value(QStringLiteral("lblPrintDate")), {QDate::currentDate().toString("yyyy-MM-dd")});
    lblBaseCurrencyId->caption = FormatText(FormTexts().Value(QStringLiteral("lblBaseCurrencyId")),
                                            {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    QStringList period;
    if (month > 0) {
        const QString days = QString::number(QDate(year > 0 ? year : 2000, month, 1).daysInMonth());
        // The period ends on the chosen month's last day. With the box checked it starts on day 1
        // of the first month; otherwise it starts on day 1 of the chosen month.
        period = {QStringLiteral("1"), beginning ? monthText(1) : monthText(month), days, monthText(month), yearText};
    } else {
        period = {QStringLiteral("1"), QStringLiteral("January"), QStringLiteral("31"), QStringLiteral("December"),
                  yearText};
    }
    lblPeriod->caption = FormatText(FormTexts().Value(QStringLiteral("lblPeriod")), period);

    // The grid's filter is over the tree columns, which this sheet does not have; only the zero
    // rule decides which rows print.
    qrSheet.SetDataSet(&tbmSheet);
    // The flag is captured by value, so the filter keeps the setting as Initialize read it.
    const bool showZero = ShowZero;
    qrSheet.SetRowFilter([showZero](const TQuery& sheet) {
        auto& q = const_cast<TQuery&>(sheet);
        // A row prints when zero balances are shown, when its name is empty, when it is a parent
        // or a summary, or when its balance is not zero. With ShowZero off, only plain accounts
        // with a zero balance drop out.
        return showZero || q.FieldByName("szLeftAccountName").AsString().isEmpty() ||
               q.FieldByName("isLeftParent").AsBoolean() || q.FieldByName("isLeftSummary").AsBoolean() ||
               q.FieldByName("decLeftBalance").AsAmount() != TAmount();
    });
    if (Screen && ledger) {
        // The adjoining definition gives the sheet the left-side columns that OnPrint and the row
        // filter read.
        TLedgerReportConstants::DefineAdjoiningSheet(tbmSheet);
        // Month 0 becomes 12, the whole year; the tree fill, by contrast, receives the month as it
        // is.
        ledger->PrepareDataReportIncomeStatementNonTree(
            tbmSheet, Screen->WorkplaceId(), Screen->edObjectId->text().trimmed(),
            Screen->edSubjectId->text().trimmed(), month > 0 ? month : 12, beginning);
    }
}
