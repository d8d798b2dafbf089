/*
 * Prints one account's ledger transactions on A4 landscape. Initialize reads the fiscal year from
 * configuration and widens the base bands to the landscape width. It then adds the title and
 * detail bands, fills tbmSheet with the beginning balance followed by the period's lines, and
 * takes the account header from the first row. Create runs afterwards and fills the captions from
 * FiscalYear and fMonth. Called before Initialize, it would print year 0.
 */
#include "ledger/Report_GeneralLedgerTransactions.h"

#include <QDate>

#include "admin/InterfaceConfiguration.h"
#include "ledger/InterfaceLedger.h"
#include "ui/LanguageCaptions.h"

namespace {
constexpr const char* kTitle = "General Ledger with transactions";
// Fill for even-numbered records; odd records get white.
const QColor kEvenRow(243, 243, 243);
}  // namespace

TReportLedgerTransactions::TReportLedgerTransactions(const QString& workplaceId, int month, const QString& monthName,
                                                     const QString& accountId)
    : TReportAncestor(QStringLiteral("ReportLedgerTransactions")),
      fWorkplaceId(workplaceId),
      fMonth(month),
      fMonthName(monthName),
      fAccountId(accountId)
{
}

void TReportLedgerTransactions::Initialize()
{
    // LedgerManager is only set here, so the dataset calls below depend on this line running
    // first.
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // With no current user the workplace is empty. The value is read under the ledger manager's
    // class name and the financial-year key.
    const QString yearText =
        ConfigurationManager->GetConfig(TLedgerConstants::ManagerClassName(), user ? user->szWorkplaceId : QString(),
                                        TLedgerConstants::FinancialYearKey());
    // Text that is not a number gives 0 through toInt, and both data calls below would then use
    // year 0.
    FiscalYear = yearText.trimmed().toInt();

    // The bands of the base were laid out for upright paper: widen them.
    qrSheet.SetPageA4Landscape();
    // Every horizontal position below derives from this landscape content width.
    const double width = qrSheet.ContentWidth();
    for (TReportElement* element : QList<TReportElement*>{lblCompanyName, lblCompanyAddress, lblReportTitle})
        element->rect.setWidth(width);
    lnPageFooter->line = QLineF(0, 1, width, 1);
    lblSignature->rect.setWidth(width / 2);
    // The signature takes the left half of the footer and the page number the right half.
    lblPageNumber->rect = QRectF(width / 2, 2, width / 2, 5);

    // Title band: the period, print date and currency, then the account's header.
    lblDateRange = qrbandTitle->AddLabel(QStringLiteral("lblDateRange"), QRectF(0, 9, width, 5), QString());
    lblDateRange->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 15, width / 2, 5), QString());
    lblBaseCurrencyId =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrencyId"), QRectF(width / 2, 15, width / 2, 5), QString());
    lblBaseCurrencyId->alignment = Qt::AlignRight | Qt::AlignVCenter;
    textAccountId = qrbandTitle->AddLabel(QStringLiteral("textAccountId"), QRectF(0, 22, 40, 6), QString());
    textAccountName =
        qrbandTitle->AddLabel(QStringLiteral("textAccountName"), QRectF(42, 22, width - 42, 6), QString());
    textAccountId->font.setBold(true);
    textAccountName->font.setBold(true);
    qrbandTitle->height = 30;

    // Lines, every second one on grey.
    TReportBand& detail = qrSheet.Detail();
    // shpRow spans the whole line behind the fields. Its fill is switched for each record by
    // lblRowColor's hook.
    shpRow = detail.AddShape(QStringLiteral("shpRow"), QRectF(0, 0, width, 5), TReportShape::Rectangle);
    shpRow->penWidth = 0;
    textDate = detail.AddDataField(QStringLiteral("textDate"), QRectF(1, 0, 22, 5), QStringLiteral("dtmDate"),
                                   TReportFormat::AsDate(QStringLiteral("yyyy-MM-dd")));
    textJournalId = detail.AddDataField(QStringLiteral("textJournalId"), QRectF(25, 0, 55, 5),
                                        QStringLiteral("szJournalId"), TReportFormat::AsText());
    // The brief takes what is left between x 82 and the three 40-wide amount columns. For a width
    // of 270 that is 270 − 82 − 120 = 68.
    textBrief = detail.AddDataField(QStringLiteral("textBrief"), QRectF(82, 0, width - 82 - 3 * 40, 5),
                                    QStringLiteral("szBrief"), TReportFormat::AsText());
    // Without formats the report uses 2 decimals. An empty pattern is built from the decimals: 3
    // gives "#,##0.000" and 0 gives "#,##0".
    const int decimals = HasFormats() ? FormatNumber.intCurrencyDecimalPlaces : 2;
    QString pattern = HasFormats() ? FormatNumber.szCurrencyFormat : QString();
    if (pattern.isEmpty())
        pattern =
            decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("#,##0");
    const TReportFormat amount = TReportFormat::AsAmount(decimals, pattern);
    // Each amount column is 39 wide inside a 40 slot counted from the right edge (−120, −80, −40),
    // which leaves a 1-unit gap.
    textDebit = detail.AddDataField(QStringLiteral("textDebit"), QRectF(width - 120, 0, 39, 5),
                                    QStringLiteral("decDebit"), amount);
    textCredit = detail.AddDataField(QStringLiteral("textCredit"), QRectF(width - 80, 0, 39, 5),
                                     QStringLiteral("decCredit"), amount);
    textBalance = detail.AddDataField(QStringLiteral("textBalance"), QRectF(width - 40, 0, 39, 5),
                                      QStringLiteral("decBalance"), amount);
    // The 1-wide empty label exists only for its OnPrint hook, which recolors shpRow from the
    // current record number.
    lblRowColor = detail.AddLabel(QStringLiteral("lblRowColor"), QRectF(0, 0, 1, 5), QString());
    lblRowColor->OnPrint = [this](TReportLabel&, QString&) {
        shpRow->fillColor = tbmSheet.RecNo() % 2 == 0 ? kEvenRow : QColor(Qt::white);
    };
    detail.height = 5;

    // The table is defined and bound before filling. The beginning balance is prepared before the
    // transactions so that it comes first in tbmSheet.
    DefineLedgerTransactionsTable(tbmSheet);
    qrSheet.SetDataSet(&tbmSheet);
    LedgerManager->PrepareDataReportBeginningBalance(tbmSheet, fWorkplaceId, fAccountId, FiscalYear, fMonth);
    // Unlike the beginning balance, this call gets no fiscal year.
    LedgerManager->PrepareDataReportLedgerTransactions(tbmSheet, fWorkplaceId, fMonth, fAccountId);
    // The header captions are read from the first row, which carries the account's id and name.
    tbmSheet.First();
    textAccountId->caption = tbmSheet.FieldByName(QStringLiteral("szAccountId")).AsString();
    textAccountName->caption = tbmSheet.FieldByName(QStringLiteral("szAccountName")).AsString();
}

void TReportLedgerTransactions::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                       const QString& filterText, const QString& keywordText)
{
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    lblReportTitle->caption = QString::fromLatin1(kTitle);
    const QString year = QString::number(FiscalYear);
    // The print date is today's date in ISO form.
    lblPrintDate->caption =
        FormatText(fTexts.Value(QStringLiteral("Caption__PrintDate")), {QDate::currentDate().toString(Qt::ISODate)});
    lblBaseCurrencyId->caption = FormatText(fTexts.Value(QStringLiteral("Caption__BaseCurrencyId")),
                                            {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    // Month 0 (the whole year) uses the date-range caption with the year in both slots. Any other
    // month shows its name and the year.
    lblDateRange->caption = fMonth > 0 ? FormatText(fTexts.Value(QStringLiteral("Caption__Month")), {fMonthName, year})
                                       : FormatText(fTexts.Value(QStringLiteral("Caption__DateRange")), {year, year});
}
