/*
 * Shows and prints the open receivables of the user's workplace whose due date falls before a
 * given day, grouped by customer. The frame hides the search controls it does not use, adds a
 * Customer column, groups by it with the latest due date first, and puts a count and three sums in
 * the footer. Refresh keeps the day and the filter in Today and Condition, sets the due-date row
 * filter and loads the rows. CreateReport passes both to TReportReceivableOverdue, so the print
 * uses the same day and filter as the screen. The report reads its decimals and paper settings in
 * Initialize and lays out its bands; Create fills the sheet sorted by customer, and the customer
 * and overall totals are added up row by row as the rows print.
 */
#include "selling/Frame_ReportReceivableOverdue.h"

#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "selling/InterfaceReceivable.h"
#include "ui/ButtonEdit.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportReceivableOverdue)

namespace {
const QString kCustomer = QStringLiteral("Customer");
const QString kInvalidSetting = QStringLiteral("MessageError__InvalidSetting");
// The columns the grid footer sums, after the invoice count.
const QStringList kSums = {QStringLiteral("decBaseAmount"), QStringLiteral("decBaseBalance"),
                           QStringLiteral("decBalanceFiscalBase")};

// With no signed-in user the workplace is empty.
QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId : QString();
}

IReceivable* Receivables()
{
    return TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName());
}
}  // namespace

TFrameReportReceivableOverdue::TFrameReportReceivableOverdue(QWidget* parent)
    : TFrameReport(QStringLiteral("FrameReportReceivableOverdue"), parent)
{
    // Read once when the frame is built; an empty title lets CreateReport use the title it is
    // given.
    Title = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                ->GetConfig(TCommonConstants::ConfigurationOwner(), UserWorkplace(CurrentUser()),
                            TCommonConstants::ReportReceivableOverdueTitleKey());
    // The inherited search fields play no part here; only the simple search panel stays visible.
    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear,
                         lblWorkplace, edWorkplace, edMonthFrom, edMonthTo, pnlSearchAdvance, lblSearchDefault})
        w->hide();
    pnlSearch->show();
    // The Customer text is built with CustomerOf, the same way FillSheet builds it, so the grid
    // and the print group alike.
    dbgBrowser->AddCalculatedColumn({kCustomer, [](const TQuery& dataset, int row) {
                                         return CustomerOf(CellText(dataset, row, QStringLiteral("szCustomerId")),
                                                           CellText(dataset, row, QStringLiteral("szCustomerName")));
                                     }});
    dbgBrowser->SetColumns({kCustomer, QStringLiteral("szInvoiceId"), QStringLiteral("dtmInvoiceDate"),
                            QStringLiteral("dtmDueDate"), QStringLiteral("szCurrencyId"), QStringLiteral("decAmount"),
                            QStringLiteral("decBalance"), QStringLiteral("decExchangeRate"),
                            QStringLiteral("decBaseAmount"), QStringLiteral("decBaseBalance"),
                            QStringLiteral("decBalanceFiscalBase")});
    // Per customer, latest due date first, which is the same order FillSheet gives the print.
    dbgBrowser->GroupBy({kCustomer});
    dbgBrowser->SortBy(QStringLiteral("dtmDueDate"), Qt::DescendingOrder);
    InitializeBrowser();
}

// Id C01 with name Alpha gives "C01 ~ Alpha".
QString TFrameReportReceivableOverdue::CustomerOf(const QString& id, const QString& name)
{
    return QStringLiteral("%1 ~ %2").arg(id, name);
}

// Judges the current row only: the first ten characters of dtmDueDate are read as an ISO date. A
// blank or unreadable due date fails isValid and drops the row; a row due on the day itself is not
// before it and is dropped as well.
TQuery::TRowFilter TFrameReportReceivableOverdue::DueBefore(const QDate& day)
{
    return [day](const TQuery& dataset) {
        const QDate due = QDate::fromString(
            CellText(dataset, dataset.CurrentRow(), QStringLiteral("dtmDueDate")).left(10), Qt::ISODate);
        return due.isValid() && due < day;
    };
}

void TFrameReportReceivableOverdue::LoadTexts()
{
    TFrameReport::LoadTexts();
    // The invoice count comes first, then one sum for each of kSums.
    std::vector<TSummaryItem> footer{{QStringLiteral("szInvoiceId"), TSummaryKind::Count}};
    for (const QString& field : kSums)
        footer.push_back({field, TSummaryKind::Sum});
    dbgBrowser->SetSummaries(footer);
}

void TFrameReportReceivableOverdue::Refresh()
{
    // The base Refresh runs first; then the query is closed and given the due-date filter before
    // the manager opens it again, so the filter applies to the new rows.
    TFrameReport::Refresh();
    // Open: the base part or the VAT part unpaid; overdue: due before today.
    Today = QDate::currentDate();
    // Today and Condition are both kept for CreateReport, so a later print, even one made after
    // midnight, uses the same day and filter as the screen. Only the keyword comes from the frame
    // filter; the workplace is the user's and the status is fixed to OPEN.
    Condition = TBrowseFilter()
                    .SetKeyword(Filter().Keyword())
                    .SetWorkplace(UserWorkplace(CurrentUser()))
                    .SetStatuses({QStringLiteral("OPEN")});
    qryBrowser->Close();
    qryBrowser->SetFilter(DueBefore(Today));
    // The grid is bound to the query again before the rows are loaded.
    dbgBrowser->SetDataSet(qryBrowser.get());
    Receivables()->PrepareDataBrowser(*qryBrowser, Condition);
}

void TFrameReportReceivableOverdue::QueryAfterScroll()
{
    StoreLastPosition(QStringLiteral("intReceivableId"));
}

std::unique_ptr<TReportAncestor> TFrameReportReceivableOverdue::CreateReport(const QString& title,
                                                                             const TQuery::TRowFilter& sheetFilter,
                                                                             const QString& filterText,
                                                                             const QString& keywordText)
{
    // If Refresh has not run, Today is invalid and the current date is used instead.
    auto report = std::make_unique<TReportReceivableOverdue>(Condition, Today.isValid() ? Today : QDate::currentDate());
    // A configured title wins; otherwise the title passed in is used.
    report->Create(Title.isEmpty() ? title : Title, sheetFilter, filterText, keywordText);
    return report;
}

TReportReceivableOverdue::TReportReceivableOverdue(TBrowseFilter condition, QDate today)
    : TReportAncestor(QStringLiteral("ReportReceivableOverdue")), fCondition(std::move(condition)), fToday(today)
{
}

void TReportReceivableOverdue::Initialize()
{
    // Both settings come back from one call in the order they were asked: index 0 is the decimals,
    // index 1 the continuous paper.
    auto* configuration = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString common = TCommonConstants::ConfigurationOwner();
    const QStringList settings =
        configuration->GetConfigs(UserWorkplace(CurrentUser()),
                                  {{common, TCommonConstants::CurrencyDecimalPlacesForGridKey()},
                                   {common, TCommonConstants::ReportReceivableOverdueContinuousPaperPrintingKey()}});
    bool ok = false;
    Decimals = settings.value(0).trimmed().toInt(&ok);
    // Decimals that are not an integer, including a missing entry read as empty text, stop the
    // report with an error that names the key and the text read.
    if (!ok)
        throw EAppError(FormatText(FormTexts().Value(kInvalidSetting),
                                   {TCommonConstants::CurrencyDecimalPlacesForGridKey(), settings.value(0)}));
    // A paper setting that is missing or cannot be parsed means A4 landscape.
    ContinuousPaper = TUtils::TryParseBoolean(settings.value(1)).value_or(false);
    if (ContinuousPaper) {
        SetContinuousPaper(true);
    } else {
        // On A4 landscape the title labels and the footer line are stretched to the content width,
        // and the signature and page number each take one half of it.
        qrSheet.SetPageA4Landscape();
        const double width = qrSheet.ContentWidth();
        for (TReportLabel* label : {lblCompanyName, lblCompanyAddress, lblReportTitle})
            label->rect.setWidth(width);
        lnPageFooter->line.setP2(QPointF(width, lnPageFooter->line.y2()));
        lblSignature->rect.setWidth(width / 2);
        lblPageNumber->rect = QRectF(width / 2, lblPageNumber->rect.y(), width / 2, lblPageNumber->rect.height());
    }
    // Runs after the page is set, so the bands read the final content width.
    BuildBands();
}

TReportLabel* TReportReceivableOverdue::AmountLabel(TReportBand& band, const QString& name, const QRectF& rect,
                                                    std::function<TAmount()> value)
{
    // The label starts empty; OnPrint fills it at print time with the value formatted to the
    // report's decimals.
    TReportLabel* label = band.AddLabel(name, rect, QString());
    label->alignment = Qt::AlignRight | Qt::AlignVCenter;
    label->OnPrint = [this, value = std::move(value)](TReportLabel&, QString& text) { text = Formatted(value()); };
    return label;
}

void TReportReceivableOverdue::BuildBands()
{
    const double width = qrSheet.ContentWidth();
    // The title prints once at the start of every pass: the sums start again there.
    lblPrintDate = qrbandTitle->AddLabel(QStringLiteral("lblPrintDate"), QRectF(0, 9, width / 2, 5), QString());
    // Zeroing fCountedRow lets the first detail row of a new pass be counted again.
    lblPrintDate->OnPrint = [this](TReportLabel&, QString&) {
        fTotal = {};
        fGroup = {};
        fCountedRow = 0;
    };
    lblBaseCurrency =
        qrbandTitle->AddLabel(QStringLiteral("lblBaseCurrency"), QRectF(width / 2, 9, width / 2, 5), QString());
    lblBaseCurrency->alignment = Qt::AlignRight | Qt::AlignVCenter;
    qrbandTitle->height = 16;

    // Invoice, due date, amount, currency, base amount, balance, base balance, rate.
    const double w = width / 8;
    // Eight equal slots, each cell one unit narrower to leave a gap: with a content width of 280,
    // w is 35 and column 2 runs from 70 to 104.
    auto at = [&](int column, double top = 0.5) { return QRectF(column * w, top, w - 1, 5); };
    const char* const captions[] = {"lblInvoiceId",  "lblDueDate", "lblAmount",      "lblCurrencyId",
                                    "lblBaseAmount", "lblBalance", "lblBaseBalance", "lblExchangeRate"};
    TReportBand& header = qrSheet.ColumnHeader();
    header.height = 7;
    for (int c = 0; c < 8; ++c) {
        // The default text is the name without its three-letter prefix: "lblDueDate" prints
        // "DueDate".
        TReportLabel* label =
            header.AddLabel(QString::fromLatin1(captions[c]), at(c), QString::fromLatin1(captions[c]).mid(3));
        label->font.setBold(true);
        // Invoice, due date and currency stay left-aligned; the number columns are right-aligned.
        if (c != 0 && c != 1 && c != 3)
            label->alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    header.AddLine(QStringLiteral("lnColumnHeader"), QLineF(0, 6.5, width, 6.5));

    // A group breaks whenever the Customer value changes, which FillSheet's sort keeps together.
    TReportGroup& group = qrSheet.AddGroup([](TQuery& dataset) { return dataset.FieldByName(kCustomer).AsString(); });
    TReportBand& groupHeader = group.Header();
    groupHeader.height = 7;
    TReportLabel* customerCaption =
        groupHeader.AddLabel(QStringLiteral("lblCustomer"), QRectF(0, 1, 25, 5), QStringLiteral("Pelanggan :"));
    customerCaption->font.setBold(true);
    // The group sums are reset when the group header prints, so each customer's footer covers only
    // that customer's rows.
    customerCaption->OnPrint = [this](TReportLabel&, QString&) { fGroup = {}; };
    groupHeader
        .AddDataField(QStringLiteral("txtCustomer"), QRectF(26, 1, width - 26, 5), kCustomer, TReportFormat::AsText())
        ->font.setBold(true);

    TReportBand& detail = qrSheet.Detail();
    detail.height = 6;
    detail.AddDataField(QStringLiteral("txtInvoiceId"), at(0), QStringLiteral("szInvoiceId"), TReportFormat::AsText());
    detail.AddDataField(QStringLiteral("txtDueDate"), at(1), QStringLiteral("dtmDueDate"),
                        TReportFormat::AsDate(QStringLiteral("yyyy-MM-dd")));
    // amount(name) returns a reader of that sheet field, called at print time; the field name is a
    // string literal, so the pointer stays valid inside the lambda.
    auto amount = [this](const char* field) {
        return [this, field] { return tbmSheet.FieldByName(QString::fromLatin1(field)).AsAmount(); };
    };
    // The first amount label of each detail row also adds the row to the sums; the other amount
    // labels only read their fields.
    AmountLabel(detail, QStringLiteral("lblAmountValue"), at(2), [this, amount] {
        DetailBeforePrint();
        return amount("decAmount")();
    });
    detail.AddDataField(QStringLiteral("txtCurrencyId"), at(3), QStringLiteral("szCurrencyId"),
                        TReportFormat::AsText());
    AmountLabel(detail, QStringLiteral("lblBaseAmountValue"), at(4), amount("decBaseAmount"));
    AmountLabel(detail, QStringLiteral("lblBalanceValue"), at(5), amount("decBalance"));
    AmountLabel(detail, QStringLiteral("lblBaseBalanceValue"), at(6), amount("decBaseBalance"));
    // The rate prints as a rate, with its own decimals, not as an amount.
    TReportLabel* rate = detail.AddLabel(QStringLiteral("lblExchangeRateValue"), at(7), QString());
    rate->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Uses the sheet's rate format and rate decimals, not the currency decimals of Formatted.
    rate->OnPrint = [this](TReportLabel&, QString& text) {
        const TGridNumberFormat& numbers = qrSheet.numberFormat;
        text = TQueryModel::FormatFloat(numbers.rateFormat, numbers.rateDecimals,
                                        tbmSheet.FieldByName(QStringLiteral("decExchangeRate")).AsFloat());
    };

    TReportBand& groupFooter = group.Footer();
    groupFooter.height = 8;
    groupFooter.AddLine(QStringLiteral("lnGroupFooter"), QLineF(0, 0.5, width, 0.5));
    groupFooter.AddLabel(QStringLiteral("lblRowCount"), QRectF(0, 1.5, 30, 5), QStringLiteral("Jumlah Baris :"));
    // Shows the group's row count as added up by DetailBeforePrint.
    groupFooter.AddLabel(QStringLiteral("lblGroupCount"), QRectF(31, 1.5, w, 5), QString())->OnPrint =
        [this](TReportLabel&, QString& text) { text = QString::number(fGroup.count); };
    AmountLabel(groupFooter, QStringLiteral("lblGroupBaseAmount"), at(4, 1.5), [this] { return fGroup.baseAmount; });
    AmountLabel(groupFooter, QStringLiteral("lblGroupBaseBalance"), at(6, 1.5), [this] { return fGroup.baseBalance; });

    TReportBand& summary = qrSheet.Summary();
    summary.height = 9;
    summary.AddLine(QStringLiteral("lnSummary"), QLineF(0, 0.5, width, 0.5));
    summary.AddLabel(QStringLiteral("lblTotalRowCount"), QRectF(0, 2, 30, 5), QStringLiteral("Jumlah Baris :"));
    summary.AddLabel(QStringLiteral("lblTotalCount"), QRectF(31, 2, w, 5), QString())->OnPrint =
        [this](TReportLabel&, QString& text) { text = QString::number(fTotal.count); };
    AmountLabel(summary, QStringLiteral("lblTotalBaseAmount"), at(4, 2), [this] { return fTotal.baseAmount; });
    AmountLabel(summary, QStringLiteral("lblTotalBaseBalance"), at(6, 2), [this] { return fTotal.baseBalance; });
    // Every label in the group footer and the summary is made bold, captions and values alike.
    for (TReportBand* band : {&groupFooter, &summary})
        for (const auto& element : band->Elements())
            if (auto* label = dynamic_cast<TReportLabel*>(element.get()))
                label->font.setBold(true);
}

void TReportReceivableOverdue::DetailBeforePrint()
{
    // A row moved to the next page is measured again: it counts once.
    const int row = tbmSheet.RecNo();
    // The same RecNo as the last counted row means that row is being laid out again.
    if (row == fCountedRow)
        return;
    fCountedRow = row;
    const TAmount baseAmount = tbmSheet.FieldByName(QStringLiteral("decBaseAmount")).AsAmount();
    const TAmount baseBalance = tbmSheet.FieldByName(QStringLiteral("decBaseBalance")).AsAmount();
    // Each row adds to both the customer's sums and the overall sums: base amounts 100 and 50 for
    // one customer give 150 in the group and the total, with a count of 2.
    for (TSums* sums : {&fGroup, &fTotal}) {
        ++sums->count;
        sums->baseAmount += baseAmount;
        sums->baseBalance += baseBalance;
    }
}

QString TReportReceivableOverdue::Formatted(TAmount amount) const
{
    // Rounded to the currency decimals read in Initialize.
    return TUtils::RoundCurrencyToText(QString(), Decimals, amount);
}

void TReportReceivableOverdue::FillSheet()
{
    // The same due-date cut as the screen, against the day handed over from the frame.
    qrySheet.SetFilter(TFrameReportReceivableOverdue::DueBefore(fToday));
    Receivables()->PrepareDataBrowser(qrySheet, fCondition);
    // The groups break where the customer changes: the rows go by customer, latest due date first
    // (the list query is in invoice order), with the customer as a column the grid's filter may name.
    std::vector<TFieldDef> fields;
    // The field definitions are copied, and Customer is appended as the last column.
    for (int c = 0; c < qrySheet.FieldCount(); ++c)
        fields.push_back(qrySheet.FieldDef(c));
    fields.push_back({kCustomer, TFieldType::String});
    const int id = qrySheet.FieldIndex(QStringLiteral("szCustomerId"));
    const int name = qrySheet.FieldIndex(QStringLiteral("szCustomerName"));
    const int due = qrySheet.FieldIndex(QStringLiteral("dtmDueDate"));
    std::vector<TQuery::TRow> rows;
    // Only rows that pass the due-date filter are reached here; each is copied cell by cell, with
    // its Customer text added at the end.
    for (qrySheet.First(); !qrySheet.Eof(); qrySheet.Next()) {
        const int r = qrySheet.CurrentRow();
        TQuery::TRow row;
        for (int c = 0; c < qrySheet.FieldCount(); ++c)
            row.push_back(qrySheet.Cell(r, c));
        row.push_back(TFrameReportReceivableOverdue::CustomerOf(qrySheet.Cell(r, id).value_or(QString()),
                                                                qrySheet.Cell(r, name).value_or(QString())));
        rows.push_back(std::move(row));
    }
    const int customer = static_cast<int>(fields.size()) - 1;
    // stable_sort keeps the query's order for rows with the same customer and due date. Customers
    // compare as text; within a customer the due dates compare as text in descending order, which
    // follows date order for ISO text.
    std::stable_sort(rows.begin(), rows.end(), [&](const TQuery::TRow& a, const TQuery::TRow& b) {
        if (a[customer] != b[customer])
            return a[customer].value_or(QString()) < b[customer].value_or(QString());
        return a[due].value_or(QString()) > b[due].value_or(QString());
    });
    // Closed once its rows are copied; the report then reads from tbmSheet.
    qrySheet.Close();
    tbmSheet.Assign(std::move(fields), std::move(rows));
}

void TReportReceivableOverdue::Create(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                      const QString& filterText, const QString& keywordText)
{
    // The base Create runs first; the captions are then set, and the sheet is filled, bound and
    // filtered.
    TReportAncestor::Create(title, sheetFilter, filterText, keywordText);
    // The print date is the day Create runs, which can differ from fToday used for the due-date
    // cut.
    lblPrintDate->caption = FormatText(FormTexts().Value(QStringLiteral("Caption__PrintDate")),
                                       {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    // With no base currency known, the caption gets an empty currency.
    lblBaseCurrency->caption = FormatText(FormTexts().Value(QStringLiteral("Caption__BaseCurrency")),
                                          {BaseCurrency ? BaseCurrency->szCurrencyId : QString()});
    FillSheet();
    qrSheet.SetDataSet(&tbmSheet);
    qrSheet.SetRowFilter(SheetFilter);
}
