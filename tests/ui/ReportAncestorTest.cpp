/*
 * Tests TReportAncestor, the report base, by exporting reports to PDF and reading back the text of
 * each page. TReportTestJournal builds caption and detail bands in Initialize and loads a sheet of
 * N generated entries. It loads either within Initialize or later from the test, as two statics
 * say, and the fixture resets both. TReportTestPlain leaves the base untouched. The fixture
 * inserts workplace WPR with its address and phone, writes the language texts and logs on.
 * ExpectEveryPageFramed then checks the header, signature, page numbers and title on each page.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "framework/Errors.h"
#include "framework/Sql.h"
#include "framework/Utils.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Report_Ancestor.h"
#include "ui/report/ReportPreview.h"

namespace {
// "page/pages" of a footer line (pdftotext may drop the blanks around the slash in italics).
QString FooterPageNumber(const QString& pageText)
{
    const auto match = QRegularExpression("CRV \\S+\\s+(\\d+)\\s*/\\s*(\\d+)").match(pageText);
    return match.hasMatch() ? match.captured(1) + "/" + match.captured(2) : QString();
}

QString EntryId(int i)
{
    // Pads to five digits as the SQL's LPAD does: 7 gives "JV-00007".
    return QStringLiteral("JV-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A journal listing as the ledger reports are written on the base: column captions from the
// language file, one line per entry, page numbers on.
class TReportTestJournal : public TReportAncestor
{
public:
    TReportTestJournal() : TReportAncestor(QStringLiteral("ReportTestJournal")) {}

    static int rowsToLoad;
    static bool loadAfterCreate;

    // The CTE always counts to at least 1, and rows > 0 turns the WHERE false for 0. So Load(0)
    // yields an empty sheet with the same columns, and Load(350) yields entries 1 to 350 with
    // amount i × 1234.5.
    void Load(int rows)
    {
        // Rows from the server, the way a descendant opens its sheet.
        WorkplaceManager->ReopenQuery(
            TSql::Fill("WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                       "SELECT CONCAT('JV-', LPAD(i, 5, '0')) AS szEntryId, "
                       "CONCAT('Journal entry number ', i) AS szDescription, "
                       "CAST(i * 1234.5 AS DECIMAL(19, 4)) AS decAmount FROM n WHERE %s",
                       {TSql::Int(std::max(rows, 1)), TSql::Bool(rows > 0)}),
            qrySheet);
    }

protected:
    void Initialize() override
    {
        // The amount column is placed 45 units from the right edge of the printable width, so it
        // stays right-aligned whatever the page size.
        const double width = qrSheet.ContentWidth();
        TReportBand& captions = qrSheet.ColumnHeader();
        // Captions are left empty here; the tests expect them to read "Entry", "Description" and
        // "Amount" from the language texts under the same names.
        captions.AddLabel("lblEntryId", QRectF(0, 1, 30, 5), QString());
        captions.AddLabel("lblDescription", QRectF(32, 1, 100, 5), QString());
        captions.AddLabel("lblAmount", QRectF(width - 45, 1, 45, 5), QString())->alignment =
            Qt::AlignRight | Qt::AlignVCenter;
        captions.AddLine("lnCaptions", QLineF(0, 6.5, width, 6.5));
        captions.height = 8;
        qrSheet.Detail().AddDataField("fldEntryId", QRectF(0, 0, 30, 5), "szEntryId");
        qrSheet.Detail().AddDataField("fldDescription", QRectF(32, 0, 100, 5), "szDescription");
        qrSheet.Detail().AddDataField("fldAmount", QRectF(width - 45, 0, 45, 5), "decAmount",
                                      TReportFormat::AsAmount(2));
        qrSheet.Detail().height = 5;
        // Enabled here and nowhere in TReportTestPlain, which
        // PageNumberPrintsOnlyWhereAReportEnablesIt relies on.
        lblPageNumber->enabled = true;
        // When loadAfterCreate is set, the test calls Load itself after New returns.
        if (!loadAfterCreate)
            Load(rowsToLoad);
    }
};
// Statics let a test choose the row count before New constructs the report; SetUp resets them for
// each test.
int TReportTestJournal::rowsToLoad = 0;
bool TReportTestJournal::loadAfterCreate = false;

// The base as it is: no rows, page number off.
class TReportTestPlain : public TReportAncestor
{
public:
    TReportTestPlain() : TReportAncestor(QStringLiteral("ReportTestPlain")) {}
};

const QString kTitle = QStringLiteral("General Journal");
// Language texts: caption texts under the report's name, and the preview's title and export action
// under TReportPreview.
const QByteArray kTexts =
    "[ReportTestJournal]\nlblEntryId=Entry\nlblDescription=Description\nlblAmount=Amount\n"
    "[TReportPreview]\nCaption=Print Preview\nactExportPdf=Export to PDF\n";
}  // namespace

class ReportAncestorTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Setting CRV_KEEP_REPORTS keeps the PDFs, and TearDown prints where they are.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("CRV_KEEP_REPORTS"));
        // WPX is deleted and never inserted, so logging on to it gives a workplace with no record.
        Exec("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId IN ('WPR', 'WPX')");
        Exec(
            "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szPostalCode, "
            "szPhoneNumber_1, szFaxNumber) VALUES ('WPR', 'PT Sinar Jaya Abadi', 'HO', 'Jl. Merdeka 17', "
            "'Bandung', '40111', '022-4201', '022-4202')");
        WriteLanguage(kTexts);
        LogOn("reporter", "WPR");
        TReportTestJournal::rowsToLoad = 0;
        TReportTestJournal::loadAfterCreate = false;
    }
    void TearDown() override
    {
        if (!dir.autoRemove())
            std::printf("reports kept in %s\n", qPrintable(dir.path()));
        TWindowTest::TearDown();
    }
    QString Pdf(const QString& name) { return dir.filePath(name + ".pdf"); }

    // Every page: the workplace's header, the captions, "page / pages" with the real count and
    // the signature with the program's four-number version; the title on the first page only.
    void ExpectEveryPageFramed(const QString& file, int pages, bool numbered = true)
    {
        // The footer signature is "CRV " followed by the file version, which must be four
        // dot-separated numbers.
        const QString signature = "CRV " + TUtils::GetFileVersion();
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(TUtils::GetFileVersion()).hasMatch());
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const QString text = PdfText(file, page);
            EXPECT_TRUE(text.contains("PT Sinar Jaya Abadi"));
            EXPECT_TRUE(
                text.contains(QRegularExpression("Jl. Merdeka 17\\s*\\n\\s*Bandung 40111\\s*\\n\\s*"
                                                 "Phone/Fax: 022-4201 / 022-4202")))
                << text.left(400).toStdString();
            EXPECT_TRUE(text.contains(signature));
            if (numbered)
                EXPECT_EQ(FooterPageNumber(text), QStringLiteral("%1/%2").arg(page).arg(pages));
            else
                EXPECT_EQ(FooterPageNumber(text), QString());
            // The title must appear on page 1 and on no other page.
            EXPECT_EQ(text.contains(kTitle), page == 1);
        }
    }

    QTemporaryDir dir;
};

TEST_F(ReportAncestorTest, HundredsOfRowsPrintOnceEachUnderTheWorkplaceHeaderWithPageOfPages)
{
    TReportTestJournal::rowsToLoad = 350;
    auto report = TReportAncestor::New<TReportTestJournal>(kTitle);
    // 350 records right after New show that the sheet was loaded during Initialize.
    ASSERT_EQ(report->qrySheet.RecordCount(), 350);
    report->ExportToPdf(Pdf("journal"));

    const int pages = PdfPages(Pdf("journal"));
    // At least five pages makes sure the page breaks and the "page/pages" counts are exercised.
    ASSERT_GE(pages, 5);
    EXPECT_EQ(report->PageCount, pages);
    ExpectEveryPageFramed(Pdf("journal"), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(PdfText(Pdf("journal"), page).contains(QRegularExpression("Entry\\s+Description\\s+Amount")));
    const QString all = PdfText(Pdf("journal"));
    for (int i = 1; i <= 350; ++i)
        ASSERT_EQ(all.count(EntryId(i) + " "), 1) << EntryId(i).toStdString();
    // 350 × 1234.5 = 432075, printed as an amount with two decimals.
    EXPECT_TRUE(all.contains(QRegularExpression("JV-00350\\s+Journal entry number 350\\s+432,075.00")));
}

TEST_F(ReportAncestorTest, ReportFilteredLikeItsGridPrintsOnlyTheFilteredRows)
{
    // The grid's filter keeps entries ending in 7; the sheet is opened before or after it is set.
    const TQuery::TRowFilter endsInSeven = [](const TQuery& q) {
        return const_cast<TQuery&>(q).FieldByName("szEntryId").AsString().endsWith('7');
    };
    // The filter given to New must apply whether the sheet opens during Initialize or after New
    // returns.
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "sheet opened after creation" : "sheet opened in Initialize");
        TReportTestJournal::rowsToLoad = 300;
        TReportTestJournal::loadAfterCreate = after;
        auto report = TReportAncestor::New<TReportTestJournal>(kTitle, endsInSeven, "Entry ends with 7", "%7%");
        if (after)
            report->Load(300);
        EXPECT_EQ(report->FilterText, "Entry ends with 7");
        EXPECT_EQ(report->KeywordText, "%7%");
        const QString file = Pdf(after ? "filtered-after" : "filtered-before");
        report->ExportToPdf(file);

        const int pages = PdfPages(file);
        EXPECT_EQ(report->PageCount, pages);
        ExpectEveryPageFramed(file, pages);
        const QString all = PdfText(file);
        for (int i = 1; i <= 300; ++i)
            ASSERT_EQ(all.count(EntryId(i) + " "), i % 10 == 7 ? 1 : 0) << EntryId(i).toStdString();
    }
}

TEST_F(ReportAncestorTest, EmptyReportPrintsOnePageWithHeaderAndFooter)
{
    auto report = TReportAncestor::New<TReportTestJournal>(kTitle);
    // rowsToLoad is 0 here, so the sheet is empty; the report still prints a single framed page.
    ASSERT_TRUE(report->qrySheet.IsEmpty());
    report->ExportToPdf(Pdf("empty"));
    EXPECT_EQ(PdfPages(Pdf("empty")), 1);
    ExpectEveryPageFramed(Pdf("empty"), 1);
}

TEST_F(ReportAncestorTest, PageNumberPrintsOnlyWhereAReportEnablesIt)
{
    auto report = TReportAncestor::New<TReportTestPlain>(kTitle);
    EXPECT_FALSE(report->lblPageNumber->enabled);
    report->ExportToPdf(Pdf("plain"));
    EXPECT_EQ(PdfPages(Pdf("plain")), 1);
    ExpectEveryPageFramed(Pdf("plain"), 1, false);
    // Even on a one-page report, no "1 / 1" may print when the page number is off.
    EXPECT_FALSE(PdfText(Pdf("plain")).contains(QRegularExpression("\\b1\\s*/\\s*1\\b")));
}

TEST_F(ReportAncestorTest, WithoutAWorkplaceRecordTheHeaderStaysAsDesigned)
{
    // Logging on again to WPX leaves the report with no workplace record and empty company labels.
    LogOn("reporter", "WPX");
    auto report = TReportAncestor::New<TReportTestPlain>(kTitle);
    EXPECT_EQ(report->Workplace, nullptr);
    EXPECT_EQ(report->lblCompanyName->caption, QString());
    EXPECT_EQ(report->lblCompanyAddress->caption, QString());
    report->ExportToPdf(Pdf("no-workplace"));
    const QString text = PdfText(Pdf("no-workplace"));
    EXPECT_TRUE(text.contains(kTitle));
    EXPECT_FALSE(text.contains("Phone/Fax"));
    EXPECT_TRUE(text.contains("CRV " + TUtils::GetFileVersion()));
}

TEST_F(ReportAncestorTest, PreviewShowsAsManyPagesAsTheFooterCounts)
{
    TReportTestJournal::rowsToLoad = 200;
    auto report = TReportAncestor::New<TReportTestJournal>(kTitle);
    int shownPages = -1;
    QString caption;
    // The zero-delay timer fires inside the modal loop that PreparePageCount is expected to start
    // by showing the preview; it reads the preview there and closes it.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        shownPages = preview->PreviewWidget()->pageCount();
        caption = preview->windowTitle();
        preview->reject();
    });
    report->PreparePageCount();
    // 200 rows must fill at least three pages for the comparison to cover more than one page.
    EXPECT_GE(report->PageCount, 3);
    EXPECT_EQ(shownPages, report->PageCount);
    EXPECT_EQ(caption, "Print Preview");
}
