/*
 * Shows and prints the cost of goods sold for one workplace. The screen's constructor reads the
 * fiscal year, title and workplace-selection groups from configuration, hides the depth, object,
 * subject and year controls, and defines the browser table. Refresh then fills that table for the
 * chosen month alone. CreateReport builds a TReportCostOfGoodsSold and calls its Create. Its
 * Initialize lays out the title labels and a detail band whose first field restyles each row
 * through DetailBeforePrint, and its Create fills its own sheet from the start of the fiscal year
 * up to the screen's month.
 */
#include "ledger/Frame_ReportCostOfGoodsSold.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCostOfGoodsSold.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceMonthOfYear.h"
#include "ui/ButtonEdit.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

namespace {
const QString kCommon = TCommonConstants::ConfigurationOwner();
// Taken from TReportLedgerStatement so that this report, which derives from TReportAncestor, reads
// boolean settings the same way the statement reports do.
constexpr auto IsTrue = &TReportLedgerStatement::IsTrue;
// The fill of rows with an odd RecNo when row colouring is on; the other rows are white.
const QColor kGreyRow(243, 243, 243);

// The first text of the detail band: it sets the row's look before the band is measured.
class TRowField : public TReportDataField
{
public:
    // When set, it is called on each evaluation before the field reads its own value; the report
    // sets it to DetailBeforePrint.
    std::function<void()> BeforePrint;

protected:
    // The hook runs before the base evaluation, so the row's fill, line and bold fonts are already
    // in place when the band is measured and drawn.
    void Evaluate(TReport& report) override
    {
        if (BeforePrint)
            BeforePrint();
        TReportDataField::Evaluate(report);
    }
};

// With no signed-in user this gives an empty workplace, and the configuration lookups still run
// with that empty key.
QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId : QString();
}
}  // namespace
REGISTER_FRAME(TFrameReportCostOfGoodsSold)

TFrameReportCostOfGoodsSold::TFrameReportCostOfGoodsSold(QWidget* parent)
    : TFrameReportLedgerStatement(QStringLiteral("FrameReportCostOfGoodsSold"), parent)
{
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    ConfigurationManager = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // The values come back in request order: index 0 is the fiscal year, 1 the title and 2 the
    // workplace-selection groups; value() gives an empty string for any entry that is missing.
    const QStringList values = ConfigurationManager->GetConfigs(
        UserWorkplace(CurrentUser()), {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
                                       {kCommon, TCostOfGoodsSoldConstants::TitleKey()},
                                       {kCommon, TCostOfGoodsSoldConstants::WorkplaceGroupsKey()}});
    // A missing year, or one that is not a number, becomes 0.
    CurrentFiscalYear = values.value(0).trimmed().toInt();
    Title = values.value(1);
    WorkplaceSelectGroups = values.value(2);

    // This statement is driven by workplace and month alone, so the depth, object, subject and
    // year controls are hidden.
    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear})
        w->hide();
    // The lower month is not chosen here: Refresh derives it from the chosen month.
    for (QWidget* w : QList<QWidget*>{edMonthFrom, static_cast<QWidget*>(edKeywordAdvance)})
        w->setEnabled(false);
    pnlSearch->hide();
    pnlSearchAdvance->show();
    TCostOfGoodsSoldConstants::DefineTable(tbmBrowser);
    dbgBrowser->SetColumns({QStringLiteral("szCaption"), QStringLiteral("decBalance")});
    InitializeBrowser();
    // An empty configured title leaves the label's own text in place.
    if (!Title.isEmpty())
        lblTitle->setText(Title);
}

void TFrameReportCostOfGoodsSold::Refresh()
{
    TFrameReport::Refresh();
    // The screen shows the chosen month alone.
    const int month = Month();
    // Month 0 means no month was chosen and covers the whole year (LowerMonth 0, UpperMonth 12).
    // Month 5 gives LowerMonth 4 and UpperMonth 5, so the screen shows month 5 alone.
    LowerMonth = month > 0 ? month - 1 : 0;
    UpperMonth = month > 0 ? month : 12;
    // The ledger fills tbmBrowser in place; BindBrowser and tbmBrowserAfterPost then show the new
    // rows.
    LedgerManager->PrepareDataReportCostOfGoodsSold(tbmBrowser, WorkplaceId(), CurrentFiscalYear, LowerMonth,
                                                    UpperMonth);
    BindBrowser();
    tbmBrowserAfterPost();
}

std::unique_ptr<TReportAncestor> TFrameReportCostOfGoodsSold::CreateReport(const QString& title,
                                                                           const TQuery::TRowFilter& sheetFilter,
                                                                           const QString& filterText,
                                                                           const QString& keywordText)
{
    // Create runs here, so the returned report already holds its data.
    auto report = std::make_unique<TReportCostOfGoodsSold>(this);
    report->Create(title, sheetFilter, filterText, keywordText);
    return report;
}

TReportCostOfGoodsSold::TReportCostOfGoodsSold(TFrameReportCostOfGoodsSold* screen)
    : TReportAncestor(QStringLiteral("ReportCostOfGoodsSold")), Screen(screen)
{
}

void TReportCostOfGoodsSold::Initialize()
{
    // The report reads its settings itself rather than taking them from the screen.
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // Index 0 is continuous paper, 1 the fiscal year and 2 row colouring, in request order.
    const QStringList settings = configuration->GetConfigs(
        UserWorkplace(CurrentUser()), {{kCommon, TCostOfGoodsSoldConstants::ContinuousPaperKey()},
                                       {TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
                                       {kCommon, TCostOfGoodsSoldConstants::RowColorKey()}});
    ContinuousPaper = IsTrue(settings.value(0));
    SetContinuousPaper(ContinuousPaper);
    FiscalYearText = settings.value(1).trimmed();
    ShowRowColor = IsTrue(settings.value(2));

    // The period is centred in its own line at 8. The print date and the base currency share the
    // line at 14, each half the content width, and the band height of 21 leaves room below them.
    const double width = qrSheet.ContentWidth();
    lblPeriod = qrbandTitle->AddLabel(QStringLiteral("lblPeriod"), QRectF(0, 8, width, 5), QString());
    lblPeriod->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 14, width / 2, 5), QString());
    lblBaseCurrencyId =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrencyId"), QRectF(width / 2, 14, width / 2, 5), QString());
    lblBaseCurrencyId->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrbandTitle->height = 21;

    TReportBand& detail = qrSheet.Detail();
    detail.height = 6;
    // The rectangle covers the whole row behind the text so DetailBeforePrint can colour it; a pen
    // width of 0 hides its border.
    shpRow = detail.AddShape(QStringLiteral("shpRow"), QRectF(0, 0, width, 6), TReportShape::Rectangle);
    shpRow->penWidth = 0;
    // The caption is a TRowField so that its evaluation restyles the row before the balance beside
    // it is drawn.
    auto* caption = detail.Add<TRowField>(QStringLiteral("textCaption"), QRectF(2, 0.5, width - 70, 5));
    caption->fieldName = QStringLiteral("szCaption");
    caption->SetFormat(TReportFormat::AsText());
    caption->BeforePrint = [this] { DetailBeforePrint(); };
    textCaption = caption;
    // For a content width W, the caption runs from 2 to W - 68 and the balance from W - 62 to W -
    // 2, leaving a gap between them.
    textBalance = detail.AddDataField(QStringLiteral("textBalance"), QRectF(width - 62, 0.5, 60, 5),
                                      QStringLiteral("decBalance"));
    // The line sits near the bottom of the 6-high row, at 5.8; DetailBeforePrint makes it black
    // under summary rows and transparent under all others.
    qrshapeHorizontalLine = detail.AddLine(QStringLiteral("qrshapeHorizontalLine"), QLineF(0, 5.8, width, 5.8));
}

void TReportCostOfGoodsSold::DetailBeforePrint()
{
    // When ShowRowColor is off, the fill is never changed.
    if (ShowRowColor)
        shpRow->fillColor = tbmSheet.RecNo() % 2 == 1 ? kGreyRow : QColor(Qt::white);
    // Summary rows print bold over a black line.
    const bool summary = tbmSheet.FieldByName(QStringLiteral("isSummary")).AsBoolean();
    qrshapeHorizontalLine->color = summary ? QColor(Qt::black) : QColor(Qt::transparent);
    textCaption->font.setBold(summary);
    textBalance->font.setBold(summary);
}

void TReportCostOfGoodsSold::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                    const QString& filterText, const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    auto* months = Manager<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName());
    lblPrintDate->caption =
        FormatText(FormTexts().Value(QStringLiteral("lblPrintDate")), {QDate::currentDate().toString("yyyy-MM-dd")});
    lblBaseCurrencyId->caption = FormatText(FormTexts().Value(QStringLiteral("lblBaseCurrencyId")),
                                            {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    // A fiscal year that is not a number gives 0 here. A missing screen gives month 0, which is
    // the whole-year case.
    const int year = FiscalYearText.toInt();
    const int month = Screen ? Screen->Month() : 0;
    // The list fills the lblPeriod template in order; without a month it spans the whole year, up
    // to the 31st of December.
    QStringList period = {QStringLiteral("January"), QStringLiteral("31"), QStringLiteral("December"), FiscalYearText};
    if (month > 0) {
        // With a month, both month slots get its id and the day slot gets its last day. A year
        // that is not positive falls back to a fixed year so QDate stays valid. For example, month
        // 2 of 2024 gives 29.
        const QString monthText = months ? months->GetMonthId(QString::number(month)) : QString();
        const QString lastDay = QString::number(QDate(year > 0 ? year : 2000, month, 1).daysInMonth());
        period = {monthText, lastDay, monthText, FiscalYearText};
    }
    lblPeriod->caption = FormatText(FormTexts().Value(QStringLiteral("lblPeriod")), period);

    // The printout covers the fiscal year from its start up to the month.
    qrSheet.SetDataSet(&tbmSheet);
    // The printout's months differ from the screen's: for month 5 the screen asked for months 4 to
    // 5, but the fill below asks for 0 to 5.
    qrSheet.SetRowFilter(SheetFilter);
    TCostOfGoodsSoldConstants::DefineTable(tbmSheet);
    // Without a screen or a ledger manager, the sheet is defined but never filled.
    if (Screen && LedgerManager)
        LedgerManager->PrepareDataReportCostOfGoodsSold(tbmSheet, Screen->WorkplaceId(), year, 0,
                                                        month > 0 ? month : 12);
}
