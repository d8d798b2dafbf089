/*
 * Builds the aging list frame and its printed report. The frame shows only the keyword search,
 * sets party id, party name, the bucket columns and the balance as grid columns, and on Refresh
 * lets the shape's run refill the grid's dataset for the keyword and the user's workplace.
 * CreateReport asks the subclass for a report and titles it from a per-workplace setting. The
 * report reads its decimals and paper settings in Initialize and lays out its bands from the page
 * width. Create runs the same aging into its own sheet. Detail labels feed the row amounts into
 * totals that the summary band prints.
 */
#include "documents/Frame_ReportAging.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"

namespace {
const QString kWorkplace = QStringLiteral("Workplace");
const QString kBalance = QStringLiteral("decBalance");
// Label name suffixes, taken by the same index as AmountColumns(); BuildBands reads kAmountCount
// of them, so the array must hold at least that many.
const char* const kAmountNames[] = {"Current", "30days", "60days", "90days", "120days", "Over120days", "Balance"};
// Message key for a setting that does not parse; FormatText fills it with the setting's key and
// its text.
const QString kInvalidSetting = QStringLiteral("MessageError__InvalidSetting");

// Bucket columns in AgingBuckets order, then the balance last; this order is the index into fRow,
// fTotals, lblAmounts and lblSums.
QStringList AmountColumns()
{
    QStringList columns;
    for (const char* column : AgingBuckets::kColumns)
        columns << QString::fromLatin1(column);
    columns << kBalance;
    return columns;
}

// With no user logged in this is empty, and the empty workplace goes into both the filter and the
// settings lookups.
QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId : QString();
}
}  // namespace

TFrameReportAging::TFrameReportAging(const QString& name, TAgingShape shape, QWidget* parent)
    : TFrameReport(name, parent), fAging(std::move(shape))
{
    RunsLong = true;  // a whole period of a big company
    // The keyword is the only filter: the list is the user's workplace as it stands today.
    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear,
                         lblWorkplace, edWorkplace, edMonthFrom, edMonthTo, pnlSearchAdvance, lblSearchDefault})
        w->hide();
    pnlSearch->show();
    // The grid's columns are set before InitializeBrowser, which comes last in the constructor.
    dbgBrowser->SetColumns(QStringList{fAging.partyIdField, fAging.partyNameField} + AmountColumns());
    dbgBrowser->GroupBy({kWorkplace});
    dbgBrowser->SortBy(fAging.partyNameField);
    InitializeBrowser();
}

void TFrameReportAging::LoadTexts()
{
    TFrameReport::LoadTexts();
    // The footer counts party names and sums every amount column in AmountColumns order.
    std::vector<TSummaryItem> footer{{fAging.partyNameField, TSummaryKind::Count}};
    for (const QString& column : AmountColumns())
        footer.push_back({column, TSummaryKind::Sum});
    dbgBrowser->SetSummaries(footer);
}

// Built anew on each call, so a change of user or keyword shows on the next Refresh. It carries no
// date or status.
TBrowseFilter TFrameReportAging::AgingFilter() const
{
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    filter.SetWorkplace(UserWorkplace(CurrentUser()));
    return filter;
}

void TFrameReportAging::Refresh()
{
    TFrameReport::Refresh();
    // The run empties and refills tbmBrowser, so the grid is bound only after it.
    fAging.run(tbmBrowser, AgingFilter());
    BindBrowser();
    tbmBrowserAfterPost();
}

std::unique_ptr<TReportAncestor> TFrameReportAging::CreateReport(const QString& title,
                                                                 const TQuery::TRowFilter& sheetFilter,
                                                                 const QString& filterText, const QString&)
{
    // The title is the setting's as it stands when the report is printed.
    const QString setting =
        Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->GetConfig(TCommonConstants::ConfigurationOwner(), UserWorkplace(CurrentUser()), fAging.titleKey);
    auto report = NewReport();
    // The frame's keyword goes in as the keyword text, and the unnamed fourth argument is dropped.
    report->Create(setting.isEmpty() ? title : setting, sheetFilter, filterText, Filter().Keyword());
    return report;
}

TReportAging::TReportAging(const QString& name, TAgingShape shape, TBrowseFilter filter)
    : TReportAncestor(name), fAging(std::move(shape)), fFilter(std::move(filter))
{
}

void TReportAging::Initialize()
{
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString common = TCommonConstants::ConfigurationOwner();
    // A single call reads both settings in the order listed: value(0) is the decimals, value(1) is
    // continuous paper.
    const QStringList settings = configuration->GetConfigs(
        UserWorkplace(CurrentUser()),
        {{common, TCommonConstants::CurrencyDecimalPlacesForGridKey()}, {common, fAging.continuousPaperKey}});
    bool ok = false;
    // The text is trimmed and must be an integer, so " 2 " gives 2; empty or non-numeric text
    // throws and stops the report.
    Decimals = settings.value(0).trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(FormatText(FormTexts().Value(kInvalidSetting),
                                   {TCommonConstants::CurrencyDecimalPlacesForGridKey(), settings.value(0)}));
    // Text that does not parse as a boolean counts as false.
    ContinuousPaper = TUtils::TryParseBoolean(settings.value(1)).value_or(false);
    qrSheet.SetPageA3Landscape();
    SetContinuousPaper(ContinuousPaper);
    if (!ContinuousPaper) {
        // The base laid its bands out for A4: stretch them to the wide page.
        const double width = qrSheet.ContentWidth();
        for (TReportLabel* label : {lblCompanyName, lblCompanyAddress, lblReportTitle})
            label->rect.setWidth(width);
        lnPageFooter->line.setP2(QPointF(width, lnPageFooter->line.y2()));
        lblSignature->rect.setWidth(width / 2);
        lblPageNumber->rect = QRectF(width / 2, lblPageNumber->rect.y(), width / 2, lblPageNumber->rect.height());
    }
    // Runs after the page setup, because BuildBands also sizes everything from ContentWidth.
    BuildBands();
}

void TReportAging::BuildBands()
{
    const double width = qrSheet.ContentWidth();
    lblAgedBy = qrbandTitle->AddLabel(QStringLiteral("lblAgedBy"), QRectF(0, 8, width, 5), QString());
    lblAgedBy->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // The title prints once at the start of every pass: the totals start again there, so that the
    // counting pass and the drawing pass each sum the rows once.
    lblAgedBy->OnPrint = [this](TReportLabel&, QString&) {
        fTotals = {};
        fCountedRow = 0;
    };
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 14, width / 2, 5), QString());
    lblBaseCurrency =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrency"), QRectF(width / 2, 14, width / 2, 5), QString());
    lblBaseCurrency->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrbandTitle->height = 21;

    // Party id, party name, then seven amount columns sharing the rest of the width.
    const double idWidth = width * 0.09;
    const double nameWidth = width * 0.21;
    // For a width of 400: id 36, name 84, each of the 7 amount columns (400−120)/7 = 40.
    const double amountWidth = (width - idWidth - nameWidth) / kAmountCount;
    auto amountRect = [&](int i, double height) {
        // Each label is 1 narrower than its column, which leaves a gap between neighbours.
        return QRectF(idWidth + nameWidth + i * amountWidth, 0.5, amountWidth - 1, height);
    };

    TReportBand& header = qrSheet.ColumnHeader();
    header.height = 8;
    header.AddLabel(QStringLiteral("lblPartyId"), QRectF(0, 0.5, idWidth - 1, 6), fAging.partyIdField);
    header.AddLabel(QStringLiteral("lblPartyName"), QRectF(idWidth, 0.5, nameWidth - 1, 6), fAging.partyNameField);
    for (int i = 0; i < kAmountCount; ++i) {
        auto* caption = header.AddLabel(QStringLiteral("lblCaption%1").arg(QLatin1String(kAmountNames[i])),
                                        amountRect(i, 6), AmountColumns().at(i));
        caption->alignment = Qt::AlignRight | Qt::AlignVCenter;
        caption->font.setBold(true);
    }
    header.AddLine(QStringLiteral("lnColumnHeader"), QLineF(0, 7.5, width, 7.5));

    TReportBand& detail = qrSheet.Detail();
    detail.height = 6;
    detail.AddDataField(QStringLiteral("txtPartyId"), QRectF(0, 0.5, idWidth - 1, 5), fAging.partyIdField,
                        TReportFormat::AsText());
    detail.AddDataField(QStringLiteral("txtPartyName"), QRectF(idWidth, 0.5, nameWidth - 1, 5), fAging.partyNameField,
                        TReportFormat::AsText());
    for (int i = 0; i < kAmountCount; ++i) {
        TReportLabel* label =
            detail.AddLabel(QStringLiteral("lbl%1").arg(QLatin1String(kAmountNames[i])), amountRect(i, 5), QString());
        label->alignment = Qt::AlignRight | Qt::AlignVCenter;
        label->OnPrint = [this, i](TReportLabel&, QString& value) {
            // Only column 0 reads the row, so this relies on lblCurrent printing before the row's
            // other amount labels.
            if (i == 0)
                DetailBeforePrint();
            value = Formatted(fRow[i]);
        };
        lblAmounts[i] = label;
    }

    TReportBand& summary = qrSheet.Summary();
    summary.height = 8;
    summary.AddLine(QStringLiteral("lnSummary"), QLineF(0, 0.5, width, 0.5));
    for (int i = 0; i < kAmountCount; ++i) {
        TReportLabel* label = summary.AddLabel(QStringLiteral("lblSUM%1").arg(QLatin1String(kAmountNames[i])),
                                               QRectF(amountRect(i, 5).translated(0, 1.5)), QString());
        label->alignment = Qt::AlignRight | Qt::AlignVCenter;
        label->font.setBold(true);
        label->OnPrint = [this, i](TReportLabel&, QString& value) { value = Formatted(fTotals[i]); };
        lblSums[i] = label;
    }
}

void TReportAging::DetailBeforePrint()
{
    const QStringList columns = AmountColumns();
    for (int i = 0; i < kAmountCount; ++i)
        fRow[i] = tbmSheet.FieldByName(columns.at(i)).AsAmount();
    // A row moved to the next page is measured again: it counts once.
    const int row = tbmSheet.RecNo();
    // A record number equal to the last one counted is a reprint; fCountedRow is reset to 0 by the
    // title at the start of each pass.
    if (row == fCountedRow)
        return;
    fCountedRow = row;
    for (int i = 0; i < kAmountCount; ++i)
        fTotals[i] += fRow[i];
}

QString TReportAging::Formatted(TAmount amount) const
{
    // Uses the Decimals that Initialize parsed, or 2 before Initialize runs.
    return TUtils::RoundCurrencyToText(QString(), Decimals, amount);
}

void TReportAging::Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                          const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    lblPrintDate->caption = FormatText(FormTexts().Value(QStringLiteral("Const_CaptionPrintDate")),
                                       {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    lblBaseCurrency->caption = FormatText(FormTexts().Value(QStringLiteral("Caption__BaseCurrency")),
                                          {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    // The dataset and the row filter are attached before the run fills tbmSheet.
    qrSheet.SetDataSet(&tbmSheet);
    qrSheet.SetRowFilter(SheetFilter);
    // Uses the filter given at construction; it is not read again from the frame.
    fAging.run(tbmSheet, fFilter);
}
