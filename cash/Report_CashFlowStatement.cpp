/*
 * Builds and fills the printed cash flow statement. Initialize reads the continuous-paper setting
 * and lays out the title, column-header and detail bands. Create then writes the period, print
 * date and base-currency captions, and has the cash flow layer fill tbmSheet with the statement's
 * rows for the screen's workplace and month. While each detail row prints, the annotation label's
 * hook first sets the row's font and indent from its flag columns; the two labels then take their
 * text from szAnnotation and decAmount. Create writes captions on labels that Initialize makes, so
 * Initialize must run first.
 */
#include "cash/Report_CashFlowStatement.h"

#include <QDate>

#include "admin/InterfaceConfiguration.h"
#include "cash/Frame_ReportCashFlowStatement.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceMonthOfYear.h"
#include "ui/LanguageCaptions.h"

namespace {
// The configuration key of the continuous-paper switch; the error raised for a value that is no
// boolean quotes it.
const QString kContinuousPaperKey = QStringLiteral("Report - cash flow statement - continuous paper printing");

// The layout constants are in screen pixels of the report designer (96 per inch).
double Mm(double pixels)
{
    // 96 pixels make one inch of 25.4 mm, so Mm(12) is 3.175 mm and Mm(2) is about 0.53 mm.
    return pixels * 25.4 / 96.0;
}

}  // namespace

TReportCashFlowStatement::TReportCashFlowStatement(TFrameReportCashFlowStatement* screen)
    : TReportAncestor(QStringLiteral("ReportCashFlowStatement")), Screen(screen)
{
}

void TReportCashFlowStatement::Initialize()
{
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // Read for the current user's workplace, or with an empty workplace when there is no current
    // user.
    const QString continuous = configuration->GetConfig(TCommonConstants::ConfigurationOwner(),
                                                        user ? user->szWorkplaceId : QString(), kContinuousPaperKey);
    const std::optional<bool> on = TUtils::TryParseBoolean(continuous);
    // A value that TryParseBoolean cannot read stops initialization with an EAppError naming the
    // key and the stored text.
    if (!on)
        throw EAppError(FormatText(FormTexts().Value(QStringLiteral("MessageError__InvalidSetting")),
                                   {kContinuousPaperKey, continuous}));
    ContinuousPaper = *on;
    SetContinuousPaper(ContinuousPaper);

    // The period label spans the full content width; on the next line the print date takes the
    // left half and the base currency the right half.
    const double width = qrSheet.ContentWidth();
    lblPeriod = qrbandTitle->AddLabel(QStringLiteral("lblPeriod"), QRectF(0, 8, width, 5), QString());
    lblPeriod->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 14, width / 2, 5), QString());
    lblBaseCurrencyId =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrencyId"), QRectF(width / 2, 14, width / 2, 5), QString());
    lblBaseCurrencyId->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrbandTitle->height = 21;

    TReportBand& QRBand1 = qrSheet.ColumnHeader();
    QRBand1.height = 2;
    lnColumnHeader = QRBand1.AddLine(QStringLiteral("lnColumnHeader"), QLineF(0, 1, width, 1));
    lnColumnHeader->penWidth = Mm(2);

    TReportBand& qrbandDetail = qrSheet.Detail();
    qrbandDetail.height = 5;
    lblAnnotation = qrbandDetail.AddLabel(QStringLiteral("lblAnnotation"), QRectF(Mm(12), 0, Mm(481), 5), QString());
    lblAmount = qrbandDetail.AddLabel(QStringLiteral("lblAmount"), QRectF(Mm(508), 0, Mm(173), 5), QString());
    lblAmount->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The label's own caption (its language text) is what a line without an amount prints.
    lblAnnotation->OnPrint = [this](TReportLabel&, QString& value) {
        // The look is set inside the annotation's hook, so each row's font and indent are chosen
        // before its annotation text is taken.
        qrbandDetailBeforePrint();
        lblAnnotationPrint(value);
    };
    lblAmount->OnPrint = [this](TReportLabel&, QString& value) { lblAmountPrint(value); };
}

void TReportCashFlowStatement::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                      const QString& filterText, const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    auto* months = Manager<IMonthOfYear>(TMonthOfYearConstants::ManagerClassName());
    auto* cashFlow = Manager<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString yearText =
        configuration
            ->GetConfig(TLedgerConstants::ManagerClassName(), user ? user->szWorkplaceId : QString(),
                        TLedgerConstants::FinancialYearKey())
            .trimmed();
    // Without a screen the month is 0, which keeps the default whole-year period.
    const int month = Screen ? Screen->Month() : 0;
    QStringList period = {QStringLiteral("1"), QStringLiteral("January"), QStringLiteral("31"),
                          QStringLiteral("December"), yearText};
    // A chosen month narrows the period to its first and last day: month 2 with the year setting
    // 2024 gives 1, the month's id, 29, the id again and 2024.
    if (month > 0) {
        const QString name = months ? months->GetMonthId(QString::number(month)) : QString();
        const int year = yearText.toInt();
        // A year setting that is not a positive number counts the month's days in 2000, so
        // February then has 29 days.
        period = {QStringLiteral("1"), name, QString::number(QDate(year > 0 ? year : 2000, month, 1).daysInMonth()),
                  name, yearText};
    }
    lblPeriod->caption = FormatText(FormTexts().Value(QStringLiteral("lblPeriod")), period);
    lblPrintDate->caption = FormatText(FormTexts().Value(QStringLiteral("lblPrintDate")),
                                       {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    lblBaseCurrencyId->caption = FormatText(FormTexts().Value(QStringLiteral("lblBaseCurrencyId")),
                                            {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});

    // The sheet is bound to tbmSheet before the cash flow layer fills it.
    qrSheet.SetDataSet(&tbmSheet);
    cashFlow->PrepareDataReportCashFlowStatement(tbmSheet, Screen ? Screen->WorkplaceId() : QString(), month);
}

void TReportCashFlowStatement::qrbandDetailBeforePrint()
{
    struct TLook
    {
        const char* flag;
        double size;
        bool bold;
        double left;
        double width;
    };
    // The first flag set on the row wins, in this order. Detail lines start at 62 designer pixels
    // instead of 12, about 13 mm deeper, and are 50 pixels narrower, so every look ends at 492
    // pixels.
    static const TLook kLooks[] = {{"isParent", 12, true, 12, 480},
                                   {"isParentSection", 9, false, 12, 480},
                                   {"isDetail", 9, false, 62, 430},
                                   {"isSummary", 11, false, 12, 480}};
    for (const TLook& look : kLooks) {
        if (!tbmSheet.FieldByName(look.flag).AsBoolean())
            continue;
        for (TReportLabel* label : {lblAnnotation, lblAmount}) {
            label->font.setPointSizeF(look.size);
            label->font.setBold(look.bold);
        }
        lblAnnotation->rect.moveLeft(Mm(look.left));
        lblAnnotation->rect.setWidth(Mm(look.width));
        return;
    }
    // A blank line keeps the look of the line before it.
}

void TReportCashFlowStatement::lblAnnotationPrint(QString& value)
{
    value = tbmSheet.FieldByName("szAnnotation").AsString();
}

void TReportCashFlowStatement::lblAmountPrint(QString& value)
{
    const TField amount = tbmSheet.FieldByName("decAmount");
    // A null or zero amount returns with the value left as it came in, so no figure is printed for
    // it.
    if (amount.IsNull() || amount.AsAmount().IsZero())
        return;
    // A non-zero amount is rounded to the grid's currency decimal places.
    value = TUtils::RoundCurrencyToText(QString(), FormatNumber.intGridCurrencyDecimalPlaces, amount.AsAmount());
}
