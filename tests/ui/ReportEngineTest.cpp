/*
 * Tests the report engine by building a sales report over an in-memory table, exporting it to PDF
 * in a temporary directory, and reading the PDF back through pdftotext and pdfinfo helpers. Checks
 * also use the engine's own PageCount and Placements list. SalesRows supplies the data and
 * BuildSalesReport lays out every band. Each test then changes one thing, such as row count,
 * filter, paper, disabled elements, long text or groups, and checks pages, text, positions or
 * alignment. The last test opens the preview dialog and exports from it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <map>

#include "framework/Errors.h"
#include "framework/Utils.h"
#include "tests/support/PdfTools.h"
#include "ui/Dialogs.h"
#include "ui/report/ReportEngine.h"
#include "ui/report/ReportPreview.h"

namespace {
const QString kCompany = QStringLiteral("Corvanta Test Company");
const QString kTitle = QStringLiteral("Sales by item");

// Zero-padding to four digits gives every id the same width, so no id is a substring of another
// and counting occurrences in the whole text finds each row exactly once.
QString ItemId(int i)
{
    return QStringLiteral("ITEM-%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Rows of a sales sheet: ids in order, three groups, amounts of very different widths.
std::unique_ptr<TMemTable> SalesRows(int count)
{
    auto table = std::make_unique<TMemTable>();
    table->AddField("szItemId", TFieldType::String);
    table->AddField("szName", TFieldType::String);
    table->AddField("szGroupId", TFieldType::String);
    table->AddField("decAmount", TFieldType::Decimal);
    table->Open();
    for (int i = 1; i <= count; ++i) {
        table->Append();
        table->FieldByName("szItemId").SetAsString(ItemId(i));
        table->FieldByName("szName").SetAsString(QStringLiteral("Product number %1").arg(i));
        // Splits the rows into three equal runs; for 300 rows, i=100 gives 99*3/300+1 = G1, i=101
        // gives G2 and i=300 gives G3. With count 0 the loop never runs, so nothing divides by
        // zero.
        table->FieldByName("szGroupId").SetAsString(QStringLiteral("G%1").arg((i - 1) * 3 / count + 1));
        // The cubic term makes widths differ sharply; i=300 gives the largest raw value,
        // 27,000,000 * 12345 + 5000, which the first test expects to print uncut.
        table->FieldByName("decAmount").SetAsAmount(TAmount::FromRaw(static_cast<int64_t>(i) * i * i * 12345 + 5000));
    }
    return table;
}

// A report shaped like the company reports: company header on every page, column captions,
// one row per item, a page number and the signature at the foot.
void BuildSalesReport(TReport& report, TQuery* rows)
{
    report.SetDataSet(rows);
    // Every band element is sized from the content width, so the same layout fits A4 and custom
    // paper alike.
    const double width = report.ContentWidth();
    TReportLabel* title = report.Title().AddLabel("lblReportTitle", QRectF(0, 2, width, 8), kTitle);
    title->font.setBold(true);
    title->font.setPointSizeF(13);
    report.Title().height = 12;

    TReportLabel* company = report.PageHeader().AddLabel("lblCompanyName", QRectF(0, 0, width, 6), kCompany);
    company->font.setBold(true);
    company->font.setPointSizeF(11);
    report.PageHeader().AddLabel("lblCompanyAddress", QRectF(0, 6, width, 5),
                                 "Jl. Merdeka 1\r\nJakarta 10110\r\nPhone/Fax: 021-555 / 021-556");
    report.PageHeader().height = 12;

    TReportBand& captions = report.ColumnHeader();
    captions.AddLabel("lblItemId", QRectF(0, 1, 30, 5), "Item");
    captions.AddLabel("lblName", QRectF(32, 1, 90, 5), "Name");
    // The caption is right-aligned in the same box as the amount field, so the caption's right
    // edge should line up with the amounts' right edges.
    captions.AddLabel("lblAmount", QRectF(width - 45, 1, 45, 5), "Amount")->alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    captions.AddLine("lnCaptions", QLineF(0, 6.5, width, 6.5));
    captions.height = 8;

    report.Detail().AddDataField("fldItemId", QRectF(0, 0, 30, 5), "szItemId");
    report.Detail().AddDataField("fldName", QRectF(32, 0, 90, 5), "szName");
    report.Detail().AddDataField("fldAmount", QRectF(width - 45, 0, 45, 5), "decAmount", TReportFormat::AsAmount(2));
    report.Detail().height = 5;

    TReportBand& footer = report.PageFooter();
    footer.AddLine("lnFooter", QLineF(0, 0.5, width, 0.5));
    TReportLabel* pageNumber = footer.AddLabel("lblPageNumber", QRectF(0, 1.5, 40, 5), QString());
    pageNumber->font.setItalic(true);
    // Captures the report by reference, so the report must outlive every export. The page count is
    // only right if the engine knows the total before it draws the footers.
    pageNumber->OnPrint = [&report](TReportLabel&, QString& value) {
        value = QString::asprintf("%d / %d", report.PageNumber(), report.PageCount());
    };
    TReportLabel* signature = footer.AddLabel("lblSignature", QRectF(width - 60, 1.5, 60, 5), QString());
    signature->font.setPointSizeF(8);
    signature->font.setItalic(true);
    signature->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The signature text follows the application's file version, so the checks rebuild it the same
    // way instead of using a fixed string.
    signature->OnPrint = [](TReportLabel&, QString& value) {
        value = QString::asprintf("CRV %s", qPrintable(TUtils::GetFileVersion()));
    };
    footer.height = 7;
}

// Each test writes its PDFs into a per-test temporary directory that is removed afterwards, unless
// the keep variable is set.
class ReportEngine : public testing::Test
{
protected:
    // CRV_KEEP_REPORTS=1 keeps the PDFs for a look at the pages.
    void SetUp() override { dir.setAutoRemove(qEnvironmentVariableIsEmpty("CRV_KEEP_REPORTS")); }
    // When auto-removal is off, prints the folder so the kept PDFs can be found.
    void TearDown() override
    {
        if (!dir.autoRemove())
            std::printf("reports kept in %s\n", qPrintable(dir.path()));
    }
    QString Pdf(const QString& name) { return dir.filePath(name + ".pdf"); }
    QTemporaryDir dir;
};

// The box (points) of the first word with that text on page 1.
QRectF WordBox(const QString& file, const QString& text)
{
    // pdftotext -bbox writes XHTML to stdout with one word element per word, carrying its box in
    // points.
    QXmlStreamReader xml(RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", file, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        // The attributes are read before readElementText, because that call moves the reader past
        // the element and its attributes.
        const auto a = xml.attributes();
        const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                         QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
        if (xml.readElementText() == text)
            return box;
    }
    // A null rect means the word was not found on page 1; callers check for this before using the
    // box.
    return QRectF();
}

// "page/pages" as the footer line of a page's text shows it (pdftotext drops the thin blanks
// around the slash in italics, so they are not compared).
QString FooterPageNumber(const QString& pageText)
{
    // Requiring "CRV " after the two numbers ties the match to the footer line, where the
    // signature follows the page number, and not to any other digits on the page.
    const auto match = QRegularExpression("(\\d+)\\s*/\\s*(\\d+)\\s+CRV ").match(pageText);
    return match.hasMatch() ? match.captured(1) + "/" + match.captured(2) : QString();
}

// Every page: company header, column captions, "page / pages" with the real count, the signature.
void ExpectEveryPageFramed(const QString& file, int pages)
{
    const QString signature = "CRV " + TUtils::GetFileVersion();
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = PdfText(file, page);
        EXPECT_TRUE(text.contains(kCompany));
        EXPECT_TRUE(text.contains("Phone/Fax: 021-555 / 021-556"));
        EXPECT_TRUE(text.contains(QRegularExpression("Item\\s+Name\\s+Amount")));
        // Compares against the real page count, so a footer that printed a count estimated before
        // layout would fail here.
        EXPECT_EQ(FooterPageNumber(text), QStringLiteral("%1/%2").arg(page).arg(pages));
        EXPECT_TRUE(text.contains(signature));
        // The title band prints on page 1 only.
        EXPECT_EQ(text.contains(kTitle), page == 1);
    }
}
}  // namespace

TEST_F(ReportEngine, ManyRowsPrintOncePerRowWithHeaderAndPageCountOnEveryPage)
{
    auto rows = SalesRows(300);
    TReport report;
    BuildSalesReport(report, rows.get());
    // Moves the caller's cursor before the export so the test can check that the engine puts it
    // back afterwards.
    rows->MoveTo(7);
    report.ExportToPdf(Pdf("sales"));

    const int pages = PdfPages(Pdf("sales"));
    // 300 rows at one detail line each cannot fit on fewer pages.
    EXPECT_GE(pages, 5);
    // The count the engine reports must equal the pages actually written.
    EXPECT_EQ(report.PageCount(), pages);
    ExpectEveryPageFramed(Pdf("sales"), pages);
    const QString all = PdfText(Pdf("sales"));
    // ASSERT stops at the first missing or doubled row, to avoid 300 identical failures.
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(all.count(ItemId(i)), 1) << ItemId(i).toStdString();
    EXPECT_TRUE(all.contains("1,235.00"));       // 10 * 10 * 10 * 1.2345 + 0.5
    EXPECT_TRUE(all.contains("33,331,500.50"));  // the widest amount, not cut
    EXPECT_EQ(rows->RecNo(), 7);                 // the caller's cursor is left where it was
}

TEST_F(ReportEngine, AmountsAndTheirCaptionAreRightAligned)
{
    auto rows = SalesRows(40);
    TReport report;
    BuildSalesReport(report, rows.get());
    report.ExportToPdf(Pdf("aligned"));
    // Right edges (points) of the amount words and of the caption on page 1.
    QXmlStreamReader xml(RunTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", Pdf("aligned"), "-"}));
    // Matches only whole amount words such as 1,235.00, not ids, names or page numbers.
    const QRegularExpression amount("^[0-9,]+\\.[0-9]{2}$");
    std::vector<double> rightEdges;
    double captionRight = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        const double xMax = xml.attributes().value("xMax").toDouble();
        const QString word = xml.readElementText();
        if (amount.match(word).hasMatch())
            rightEdges.push_back(xMax);
        else if (word == "Amount")
            captionRight = xMax;
    }
    // Enough amounts must be on page 1 for the spread check to mean something.
    ASSERT_GE(rightEdges.size(), 30u);
    const auto [low, high] = std::minmax_element(rightEdges.begin(), rightEdges.end());
    // All right edges within one point means the amounts are right-aligned whatever their width.
    EXPECT_LT(*high - *low, 1.0);
    // The caption's right edge must meet the widest amount's right edge.
    EXPECT_NEAR(captionRight, *high, 1.0);
}

// On A4 the company name must start at the 12.7 mm margin, which is 36 points, once and not
// doubled. On custom paper it must start at the corner.
TEST_F(ReportEngine, A4KeepsItsMarginsOnceAndCustomPaperHasNone)
{
    constexpr double kPointsPerMm = 72 / 25.4;
    auto rows = SalesRows(5);
    TReport a4;
    BuildSalesReport(a4, rows.get());
    a4.ExportToPdf(Pdf("a4"));
    const QRectF company = WordBox(Pdf("a4"), "Corvanta");
    ASSERT_FALSE(company.isNull());
    // 12.7 mm * 72 / 25.4 = 36 points; a margin applied twice would put the word near 72.
    EXPECT_NEAR(company.left(), 12.7 * kPointsPerMm, 1.5);
    EXPECT_NEAR(company.top(), 12.7 * kPointsPerMm, 2.5);  // the line's ascent lies above the word

    TReport custom;
    // Custom paper is set before the layout is built, because BuildSalesReport reads ContentWidth.
    custom.SetCustomPaper(QSizeF(240, 140));
    BuildSalesReport(custom, rows.get());
    custom.ExportToPdf(Pdf("custom-corner"));
    const QRectF corner = WordBox(Pdf("custom-corner"), "Corvanta");
    EXPECT_NEAR(corner.left(), 0, 1.5);
    EXPECT_NEAR(corner.top(), 0, 2.5);
}

TEST_F(ReportEngine, FilteredReportPrintsOnlyTheRowsTheFilterAccepts)
{
    auto rows = SalesRows(300);
    TReport report;
    BuildSalesReport(report, rows.get());
    // Keeps rows whose id ends in an even digit, which for these ids means even i. The const_cast
    // is needed because FieldByName is called on a const query.
    report.SetRowFilter([](const TQuery& q) {
        return const_cast<TQuery&>(q).FieldByName("szItemId").AsString().right(1).toInt() % 2 == 0;
    });
    report.ExportToPdf(Pdf("filtered"));

    const int pages = PdfPages(Pdf("filtered"));
    EXPECT_EQ(report.PageCount(), pages);
    ExpectEveryPageFramed(Pdf("filtered"), pages);
    const QString all = PdfText(Pdf("filtered"));
    // Odd ids must be missing entirely and even ids must appear once, so filtered-out rows leave
    // no trace.
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(all.count(ItemId(i)), i % 2 == 0 ? 1 : 0) << ItemId(i).toStdString();
}

// With no data rows the report still prints its frame and summary on a single page.
TEST_F(ReportEngine, EmptyReportPrintsOnePage)
{
    auto rows = SalesRows(0);
    TReport report;
    BuildSalesReport(report, rows.get());
    // The summary band is the only place the no-rows text can come from.
    report.Summary().AddLabel("lblNoRows", QRectF(0, 2, 80, 5), "No rows");
    report.Summary().height = 8;
    report.ExportToPdf(Pdf("empty"));

    EXPECT_EQ(PdfPages(Pdf("empty")), 1);
    ExpectEveryPageFramed(Pdf("empty"), 1);
    EXPECT_TRUE(PdfText(Pdf("empty")).contains("No rows"));
}

TEST_F(ReportEngine, FirstPageHeaderAndLastPageFooterCanBeLeftOut)
{
    auto rows = SalesRows(120);
    TReport report;
    BuildSalesReport(report, rows.get());
    // Turning both options off drops the page header on page 1 and the page footer on the last
    // page.
    report.firstPageHeader = false;
    report.lastPageFooter = false;
    report.ExportToPdf(Pdf("options"));

    const int pages = PdfPages(Pdf("options"));
    ASSERT_GE(pages, 2);
    // Page 1 loses the company header, and page 2 keeps it.
    EXPECT_FALSE(PdfText(Pdf("options"), 1).contains(kCompany));
    EXPECT_TRUE(PdfText(Pdf("options"), 2).contains(kCompany));
    // Page 1 still shows its footer, with the true total.
    EXPECT_EQ(FooterPageNumber(PdfText(Pdf("options"), 1)), QStringLiteral("1/%1").arg(pages));
    // The signature is in the footer, so its absence shows that the last page printed no footer.
    EXPECT_FALSE(PdfText(Pdf("options"), pages).contains("CRV "));
}

TEST_F(ReportEngine, DisabledElementsDoNotPrintAndTheHookSetsTheText)
{
    auto rows = SalesRows(3);
    TReport report;
    BuildSalesReport(report, rows.get());
    // Disabled elements are found by name and switched off after the layout is built.
    report.Find<TReportLabel>("lblCompanyAddress")->enabled = false;
    report.Find<TReportDataField>("fldName")->enabled = false;
    int calls = 0;
    // The hook replaces the label's text and counts its calls; the title band prints once per
    // pass.
    report.Find<TReportLabel>("lblReportTitle")->OnPrint = [&calls](TReportLabel&, QString& value) {
        ++calls;
        value = "Title from hook";
    };
    report.ExportToPdf(Pdf("disabled"));

    const QString text = PdfText(Pdf("disabled"));
    EXPECT_FALSE(text.contains("Jl. Merdeka"));
    EXPECT_FALSE(text.contains("Product number"));
    // The id field is still enabled, so rows print even though their names do not.
    EXPECT_TRUE(text.contains(ItemId(3)));
    EXPECT_TRUE(text.contains("Title from hook"));
    EXPECT_FALSE(text.contains(kTitle));
    EXPECT_EQ(calls, 2);  // once in the counting pass, once in the drawing pass
}

// Custom paper gives pages of exactly that size, in mm converted to points, with no margin.
TEST_F(ReportEngine, CustomPaperHasItsSizeAndNoMargins)
{
    auto rows = SalesRows(30);
    TReport report;
    report.SetCustomPaper(QSizeF(240, 140));
    BuildSalesReport(report, rows.get());
    report.ExportToPdf(Pdf("custom"));

    const QString info = RunTool("pdfinfo", {Pdf("custom")});
    const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // 240 mm / 25.4 * 72 is about 680.3 points, and 140 mm is about 396.9 points.
    EXPECT_NEAR(size.captured(1).toDouble(), 240 / 25.4 * 72, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 140 / 25.4 * 72, 1.0);
    EXPECT_EQ(report.PageCount(), PdfPages(Pdf("custom")));
    // The first band placed starts at the very top of the page, so there is no top margin.
    EXPECT_EQ(report.Placements().front().top, 0.0);
    ExpectEveryPageFramed(Pdf("custom"), report.PageCount());
}

TEST_F(ReportEngine, LongTextsGrowTheirBandAndNothingRunsIntoTheFooter)
{
    auto rows = SalesRows(60);
    const QString longName =
        "A very long product description that cannot possibly fit into the narrow column it was given "
        "and must wrap over several lines Supercalifragilisticexpialidociouslylongwordwithoutspaces end";
    // Walks the rows by record number; every fifth of 60 rows, which is 12 rows, gets the long
    // name.
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->RecNo() % 5 == 0)
            rows->FieldByName("szName").SetAsString(longName);
    TReport report;
    BuildSalesReport(report, rows.get());
    // Narrows the name column so that the long text has to wrap over several lines.
    report.Find<TReportDataField>("fldName")->rect.setWidth(40);
    report.ExportToPdf(Pdf("long"));

    // A page with no footer placement would read 0 from the map and fail every check below, so
    // every page must have a footer.
    std::map<int, double> footerTop;
    for (const auto& p : report.Placements())
        if (p.type == TReportBandType::PageFooter)
            footerTop[p.page] = p.top;
    int grown = 0;
    for (const auto& p : report.Placements()) {
        if (p.type == TReportBandType::PageFooter)
            continue;
        // Each band must end at or above its page's footer top; the 1e-6 allows for floating-point
        // rounding.
        EXPECT_LE(p.top + p.height, footerTop[p.page] + 1e-6) << "page " << p.page;
        // Rows with the long name must grow past three times the 5-unit detail height.
        if (p.type == TReportBandType::Detail && p.recNo % 5 == 0) {
            EXPECT_GT(p.height, 15.0);
            ++grown;
        }
    }
    // All 12 long rows were placed, none dropped at a page break.
    EXPECT_EQ(grown, 12);
    const QString text = PdfText(Pdf("long")).simplified();
    EXPECT_EQ(text.count("must wrap over several lines"), 12);
    // The overlong word still appears in full for each row, as the existing comment notes.
    EXPECT_EQ(text.count("Supercalifragilistic"), 12);  // a word wider than its box is broken, not cut
}

// Adds a group on szGroupId over 200 rows. It checks that each group's footer prints once and that
// each group header is directly followed by a detail row on the same page, so no header is left
// alone at the foot of a page.
TEST_F(ReportEngine, GroupsOpenAndCloseAroundTheirRowsAndHeadersNeverEndAPage)
{
    auto rows = SalesRows(200);
    TReport report;
    BuildSalesReport(report, rows.get());
    TReportGroup& group = report.AddGroup("szGroupId");
    group.Header().AddDataField("fldGroupHeader", QRectF(0, 1, 60, 5), "szGroupId");
    group.Header().height = 7;
    // The footer's hook reads the current row's group id, so the engine must still sit on the
    // group's last row when the footer prints.
    group.Footer().AddLabel("lblGroupFooter", QRectF(0, 0, 60, 5), QString())->OnPrint =
        [&rows](TReportLabel&, QString& value) { value = "End of group " + rows->FieldByName("szGroupId").AsString(); };
    group.Footer().height = 6;
    report.ExportToPdf(Pdf("groups"));

    const QString text = PdfText(Pdf("groups"));
    for (const QString g : {"G1", "G2", "G3"})
        EXPECT_EQ(text.count("End of group " + g), 1) << g.toStdString();
    const auto& placed = report.Placements();
    int headers = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].type != TReportBandType::GroupHeader)
            continue;
        ++headers;
        // Guards the next index; a header as the last placement would itself break the rule.
        ASSERT_LT(i + 1, placed.size());
        EXPECT_EQ(placed[i + 1].type, TReportBandType::Detail);
        EXPECT_EQ(placed[i + 1].page, placed[i].page);
    }
    // Three runs of group ids give exactly three group headers.
    EXPECT_EQ(headers, 3);
    for (int i = 1; i <= 200; ++i)
        ASSERT_EQ(text.count(ItemId(i)), 1);
}

TEST_F(ReportEngine, ExportToAnUnwritablePlaceRaises)
{
    auto rows = SalesRows(2);
    TReport report;
    BuildSalesReport(report, rows.get());
    // A folder that does not exist makes the export raise instead of failing silently.
    EXPECT_THROW(report.ExportToPdf("/nonexistent-folder/report.pdf"), EAppError);
}

// Where no window manager maximised it, the preview opened at the dialog's own 811 x 109 pixels
// with the whole page shrunk to 5%.
TEST_F(ReportEngine, PreviewOpensAtThePagesWidthInALargeWindowWithTheReportsPages)
{
    auto rows = SalesRows(150);
    TReport report;
    BuildSalesReport(report, rows.get());
    TNameValueList texts;
    texts.Add("Caption", "Print Preview");
    texts.Add("actExportPdf", "Export to PDF");
    QWidget mainWindow;
    // The main window's size is the yardstick for how large the preview must open.
    mainWindow.resize(1140, 810);
    TReportPreview preview(report, texts, &mainWindow);
    preview.show();
    QApplication::processEvents();

    // The preview must ask to be maximised and cover at least two thirds of the main window in
    // each dimension, even without a window manager.
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    EXPECT_GE(preview.width() * 3, mainWindow.width() * 2) << preview.width();
    EXPECT_GE(preview.height() * 3, mainWindow.height() * 2) << preview.height();
    ASSERT_NE(preview.PreviewWidget(), nullptr);
    EXPECT_EQ(preview.PreviewWidget()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // Fit-to-width with a factor above one half rules out the shrunken page.
    EXPECT_GT(preview.PreviewWidget()->zoomFactor(), 0.5);
    EXPECT_GE(report.PageCount(), 3);
    // The preview shows the same pages the report counted.
    EXPECT_EQ(preview.PreviewWidget()->pageCount(), report.PageCount());
    EXPECT_EQ(preview.windowTitle(), "Print Preview");
    // The preview places each page at the printer's paint area: it must be the whole paper,
    // or the report's own margins would be added twice.
    const QPageLayout layout = preview.printer()->pageLayout();
    // A paint rect at the origin with the full paper's size means the printer adds no margins.
    EXPECT_EQ(layout.paintRectPixels(preview.printer()->resolution()).topLeft(), QPoint(0, 0));
    EXPECT_EQ(layout.fullRectPixels(preview.printer()->resolution()).size(),
              layout.paintRectPixels(preview.printer()->resolution()).size());
    EXPECT_EQ(preview.actExportPdf->text(), "Export to PDF");

    // Exporting from the preview returns true on success and writes every page.
    EXPECT_TRUE(preview.ExportToPdf(Pdf("from-preview")));
    EXPECT_EQ(PdfPages(Pdf("from-preview")), report.PageCount());

    QString shown;
    // The hook answers the error dialog, so the failing export does not block on a modal box, and
    // it records the message.
    TDialogs::SetAnswerHook([&shown](TDialogKind kind, const QString& message) {
        EXPECT_EQ(kind, TDialogKind::Error);
        shown = message;
        return TModalResult::mrOk;
    });
    // On failure the preview returns false and shows an error naming the path.
    EXPECT_FALSE(preview.ExportToPdf("/nonexistent-folder/report.pdf"));
    // The hook is cleared at once so later code gets real dialogs again.
    TDialogs::SetAnswerHook(nullptr);
    EXPECT_TRUE(shown.contains("/nonexistent-folder/report.pdf"));
    preview.close();
}
