/*
 * Exercises TPrintOutAncestor through a cash-out voucher declared here. Its LoadData fills the
 * header fields, fills the memory table tbmPrintOut with one row per line, and then lays out the
 * columns, the total and the signatures. ExportToPdf renders the voucher, and PdfPages and PdfText
 * read the result back so the tests can check pagination, the page headings, pre-printed paper and
 * the grid decimals. The fixture seeds two workplaces, writes the language texts used by the
 * dialog and the preview, and logs on at PHO while the voucher belongs to PB2. It also hooks
 * TDialogs so that every message is recorded in boxes and each confirmation gets answer. Print
 * goes through PrintToDefaultPrinter, which asks DefaultPrinterName, so clearing printerName puts
 * the voucher in the no-printer case.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTimer>

#include "cash/InterfaceCashOut.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/PrintOut_Ancestor.h"
#include "ui/report/ReportPreview.h"

namespace {
// A cash-out voucher declared on the base the way the document printouts are: header fields, line
// columns, a total and the signatures. The program has no such printout; it shows the base at work.
class TPrintOutTestCashOut : public TPrintOutAncestor
{
public:
    // prePrinted sets PrintOnPrePrintedForm, and the pre-printed test expects only the document's
    // values on paper.
    explicit TPrintOutTestCashOut(bool prePrinted = false) : TPrintOutAncestor(QStringLiteral("PrintOutTestCashOut"))
    {
        PrintOnPrePrintedForm = prePrinted;
    }
    QString printerName;  // what the system reports as its default printer
    void Print() override { PrintToDefaultPrinter(); }

protected:
    void LoadData() override
    {
        // The static_cast assumes Entry is a TEntryCashOut; every test here passes one to New.
        const auto& cashOut = static_cast<const TEntryCashOut&>(*Entry);
        // The workplace is taken from the document, so the page heading shows PB2's name and
        // address rather than PHO's, where the user is logged on.
        WorkplaceId = cashOut.szWorkplaceId;
        DocumentTitle = QStringLiteral("CASH PAYMENT VOUCHER");
        // The header fields are added in this order, and the first test expects Voucher No. and
        // Cash account to share a line, one in each column.
        AddHeaderField("CashOutId", "Voucher No.", cashOut.szCashOutId);
        AddHeaderField("Date", "Date", cashOut.dtmDate.toString("dd/MM/yyyy"));
        AddHeaderField("PayeeId", "Paid to", cashOut.szPayeeId);
        AddHeaderField("AccountId", "Cash account", cashOut.szAccountId + " " + cashOut.szAccountName);
        AddHeaderField("CurrencyId", "Currency", cashOut.szCurrencyId);

        // The line fields are defined and the table opened before any Append, since each row is
        // written by field name.
        tbmPrintOut.ClearFields();
        tbmPrintOut.AddField("intLineNo", TFieldType::Integer);
        tbmPrintOut.AddField("szAccountId", TFieldType::String);
        tbmPrintOut.AddField("szAnnotation", TFieldType::String);
        tbmPrintOut.AddField("decAmount", TFieldType::Decimal);
        tbmPrintOut.Open();
        int lineNo = 0;
        for (const auto& item : cashOut.Items) {
            tbmPrintOut.Append();
            // Line numbers are counted here, starting at 1.
            tbmPrintOut.FieldByName("intLineNo").SetAsInteger(++lineNo);
            tbmPrintOut.FieldByName("szAccountId").SetAsString(item->szAccountId);
            tbmPrintOut.FieldByName("szAnnotation").SetAsString(item->szAnnotation);
            tbmPrintOut.FieldByName("decAmount").SetAsAmount(item->decAmount);
        }
        // The columns name the tbmPrintOut fields above. Only the line number gets an explicit
        // integer format; the last test shows that the amount follows the grid currency decimals.
        AddColumn("intLineNo", "No.", 10, Qt::AlignRight, TReportFormat::AsInteger());
        AddColumn("szAccountId", "Account", 25);
        AddColumn("szAnnotation", "Description", 110);
        AddColumn("decAmount", "Amount", 44, Qt::AlignRight);
        // The total is the sum of the decAmount column, which for sixty lines comes to
        // 1,830,015.00.
        AddTotal("Total", "Total", ColumnSum("decAmount"));
        AddSignature("PreparedBy", "Prepared by");
        AddSignature("ApprovedBy", "Approved by");
        AddSignature("ReceivedBy", "Received by");
    }
    // Returning printerName lets each test decide what the system reports as its default printer.
    QString DefaultPrinterName() const override { return printerName; }
};

QString Line(int i)
{
    return QStringLiteral("Expense line %1").arg(i, 2, 10, QLatin1Char('0'));
}

std::unique_ptr<TEntryCashOut> CashOut(int lines)
{
    auto cashOut = std::make_unique<TEntryCashOut>();
    cashOut->szCashOutId = "CO-WP2-00042";
    cashOut->szWorkplaceId = "PB2";
    cashOut->dtmDate = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    cashOut->szPayeeId = "Budi Santoso";
    cashOut->szAccountId = "1101";
    cashOut->szAccountName = "Petty cash";
    cashOut->szCurrencyId = "IDR";
    for (int i = 1; i <= lines; ++i) {
        auto item = std::make_unique<TEntryCashOutItem>();
        item->szAccountId = QStringLiteral("61%1").arg(i, 2, 10, QLatin1Char('0'));
        item->szAnnotation = Line(i);
        item->decAmount = TAmount::FromUnits(1000 * i) + TAmount::FromRaw(2500);  // i thousand and a quarter
        cashOut->Items.push_back(std::move(item));
    }
    return cashOut;
}

// "n / N" of a page's footer (pdftotext may drop the blanks around the slash).
QString PageOfPages(const QString& pageText)
{
    // Matches the last "n / N" at the end of the trimmed page text and returns it as "n/N", or an
    // empty string when the footer is missing.
    const auto match = QRegularExpression("(\\d+)\\s*/\\s*(\\d+)\\s*$").match(pageText.trimmed());
    return match.hasMatch() ? match.captured(1) + "/" + match.captured(2) : QString();
}
}  // namespace

class PrintOutAncestorTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Deleting both rows first keeps the insert from colliding with rows left over from an
        // earlier run.
        Exec("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId IN ('PHO', 'PB2')");
        Exec(
            "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szPostalCode, "
            "szPhoneNumber_1, szFaxNumber) VALUES ('PHO', 'Head Office', 'HO', 'Jl. Sudirman 1', 'Jakarta', '10220', "
            "'021-1', '021-2'), ('PB2', 'Cabang Bandung', 'HO', 'Jl. Merdeka 17', 'Bandung', '40111', '022-4201', "
            "'022-4202')");
        // Writes the confirmation text asserted below and the preview's caption and export action.
        WriteLanguage(
            "[PrintOutAncestor]\nMessageConfirmation__NoPrinter=No printer is installed. Show the preview?\n"
            "[TReportPreview]\nCaption=Print Preview\nactExportPdf=Export to PDF\n");
        LogOn("clerk", "PHO");
        // Every message is recorded. Confirmations return answer, and any other dialog returns OK.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook({});
        TWindowTest::TearDown();
    }
    QString Pdf(const QString& name) { return home.filePath(name + ".pdf"); }

    QStringList boxes;
    int answer = TModalResult::mrYes;
};

TEST_F(PrintOutAncestorTest, SixtyLinesPrintUnderCaptionsOnEveryPageWithTotalsAndPageOfPages)
{
    const auto cashOut = CashOut(60);
    auto printOut = TPrintOutAncestor::New<TPrintOutTestCashOut>(cashOut.get());
    const QString file = Pdf("voucher");
    printOut->ExportToPdf(file);
    const int pages = PdfPages(file);
    // Sixty lines need at least three pages.
    ASSERT_GE(pages, 3) << "60 lines on a 177 mm paper";

    const QString first = PdfText(file, 1);
    EXPECT_TRUE(first.contains("CASH PAYMENT VOUCHER"));
    // The header fields of the document, in two columns: the first three left, the others right.
    for (const char* field :
         {"Voucher No.\\s*:\\s*CO-WP2-00042", "Date\\s*:\\s*13/12/2026", "Paid to\\s*:\\s*Budi Santoso",
          "Cash account\\s*:\\s*1101 Petty cash", "Currency\\s*:\\s*IDR"})
        EXPECT_TRUE(first.contains(QRegularExpression(field))) << field << "\n" << first.toStdString();
    // The fourth field, Cash account, must follow the first field's value on the same line, which
    // shows the two-column layout.
    EXPECT_TRUE(first.contains(QRegularExpression("Voucher No.\\s*:\\s*CO-WP2-00042\\s+Cash account")))
        << first.toStdString();

    QString all;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = PdfText(file, page);
        all += text;
        // The document's workplace heads every page, not the user's.
        EXPECT_TRUE(text.contains("Cabang Bandung"));
        EXPECT_TRUE(text.contains(QRegularExpression("Jl. Merdeka 17\\s*\\n\\s*Bandung 40111")));
        EXPECT_FALSE(text.contains("Head Office"));
        EXPECT_TRUE(text.contains(QRegularExpression("No.\\s+Account\\s+Description\\s+Amount"))) << text.toStdString();
        EXPECT_EQ(PageOfPages(text), QStringLiteral("%1/%2").arg(page).arg(pages)) << text.right(200).toStdString();
        // The title is printed only on the first page and the signatures only on the last.
        EXPECT_EQ(text.contains("CASH PAYMENT VOUCHER"), page == 1);
        EXPECT_EQ(text.contains("Prepared by"), page == pages);
    }
    for (int i = 1; i <= 60; ++i) {
        SCOPED_TRACE(i);
        const QString amount = QLocale(QLocale::English).toString(1000 * i) + ".25";
        // Each line must occur exactly once across all pages, so none is lost or repeated at a
        // page break.
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\b%1\\s+61%2\\s+%3\\s+%4\\b")
                                                   .arg(i)
                                                   .arg(i, 2, 10, QLatin1Char('0'))
                                                   .arg(Line(i), QRegularExpression::escape(amount)))),
                  1);
    }
    // 1000 x (1 + ... + 60) + 60 x 0.25
    const QString last = PdfText(file, pages);
    // 1000 x 1830 is 1,830,000, and 60 x 0.25 adds 15.
    EXPECT_TRUE(last.contains(QRegularExpression("Total\\s*:\\s*1,830,015.00"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QRegularExpression("Prepared by\\s+Approved by\\s+Received by")));
}

TEST_F(PrintOutAncestorTest, OnPrePrintedPaperOnlyTheDocumentsValuesPrint)
{
    const auto cashOut = CashOut(2);
    auto printOut = TPrintOutAncestor::New<TPrintOutTestCashOut>(cashOut.get(), true);
    const QString file = Pdf("preprinted");
    printOut->ExportToPdf(file);
    const QString text = PdfText(file);
    // "3,000.50" is the total of the two lines: 1,000.25 + 2,000.25.
    for (const char* printed : {"CO-WP2-00042", "Budi Santoso", "Expense line 01", "Expense line 02", "3,000.50"})
        EXPECT_TRUE(text.contains(printed)) << printed << "\n" << text.toStdString();
    // The text extraction may close up the spaces of a short label standing alone.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1 ?/ ?1\\b")))) << text.toStdString();
    // Labels, headings and the workplace are already on the form, so none of them may print.
    for (const char* carried :
         {"Cabang Bandung", "CASH PAYMENT VOUCHER", "Voucher No.", "Description", "Total", "Prepared by", ":"})
        EXPECT_FALSE(text.contains(carried)) << carried;
}

TEST_F(PrintOutAncestorTest, WithoutAPrinterTheUserIsToldAndOfferedThePreviewWithPdfExport)
{
    const auto cashOut = CashOut(3);
    auto printOut = TPrintOutAncestor::New<TPrintOutTestCashOut>(cashOut.get());
    printOut->printerName.clear();

    // Answering No must leave nothing modal open.
    answer = TModalResult::mrNo;
    printOut->Print();
    EXPECT_EQ(boxes, QStringList{"No printer is installed. Show the preview?"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    boxes.clear();
    answer = TModalResult::mrYes;
    const QString file = Pdf("from-preview");
    int shownPages = -1;
    bool exported = false;
    // Print blocks in the preview's modal loop, and this zero-delay timer runs inside that loop.
    // It replaces the save dialog with the fixed file name, exports, and then closes the preview.
    // An ASSERT here only leaves the lambda, which is why exported is asserted afterwards.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        shownPages = preview->PreviewWidget()->pageCount();
        ASSERT_NE(preview->actExportPdf, nullptr);
        preview->SaveFileNameProvider = [&](const QString&, const QString&, const QString&) { return file; };
        preview->actExportPdf->trigger();
        exported = true;
        preview->reject();
    });
    printOut->Print();
    EXPECT_EQ(boxes, QStringList{"No printer is installed. Show the preview?"});
    // Three lines fit on a single preview page.
    EXPECT_EQ(shownPages, 1);
    ASSERT_TRUE(exported);
    EXPECT_TRUE(PdfText(file).contains("Expense line 03"));
}

TEST_F(PrintOutAncestorTest, AmountsPrintWithTheGridCurrencyDecimalsOfTheWorkplace)
{
    // Nobody logged on: the window keeps the catalogue's 2.
    LogOff();
    // Without a logon, the value comes from the catalogue rather than a workplace setting.
    EXPECT_EQ(TPrintOutTestCashOut().GridCurrencyDecimals, 2);

    // Stores 0 grid decimals for PHO, the workplace logged on below; the voucher itself belongs to
    // PB2.
    Exec("CALL Configuration_UpdateConfig('TCommon', 'PHO', 'Common - currency decimal places for grid', '0')");
    LogOn("clerk", "PHO");
    const auto cashOut = CashOut(2);
    auto printOut = TPrintOutAncestor::New<TPrintOutTestCashOut>(cashOut.get());
    EXPECT_EQ(printOut->GridCurrencyDecimals, 0);
    const QString file = Pdf("whole");
    printOut->ExportToPdf(file);
    const QString text = PdfText(file);
    // With no decimals, 1,000.25 prints as "1,000", and the total 3,000.50 rounds up to "3,001".
    EXPECT_TRUE(text.contains(QRegularExpression("Expense line 01\\s+1,000\\s"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Total\\s*:\\s*3,001\\s"))) << text.toStdString();
}
