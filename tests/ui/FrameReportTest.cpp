/*
 * Drives a report-style list frame end to end against a real database. A test subclass fills its
 * memory table from a recursive query of 240 generated journal rows, and a matching report reopens
 * the same query for printing. The fixture seeds two workplaces, a group holding four rights on
 * the frame and a user in that group, then writes the frame's texts and logs on. Every dialog
 * message is routed into a list, so each test can assert that none appeared. Tests click searches,
 * filter the grid, handle the modal preview through a zero-delay timer, and read the exported PDF
 * or text back to compare entry ids one by one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/UserSetup.h"
#include "framework/Sql.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Frame_Report.h"
#include "ui/PickEdit.h"
#include "ui/Report_Ancestor.h"
#include "ui/report/ReportPreview.h"

namespace {
// Builds rows 1 to 240 with a recursive CTE, so no table is needed. Ids are JV- plus the number
// padded to five digits, and amounts are the number times 1234.5. The trailing %s is filled by
// TSql::Fill with the keyword and used as a LIKE pattern on the description. The frame and the
// report both run this text, which is what lets the tests compare the grid with the print.
constexpr const char* kJournal =
    "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 240) "
    "SELECT CONCAT('JV-', LPAD(i, 5, '0')) AS szEntryId, CONCAT('Journal entry number ', i) AS szDescription, "
    "CAST(i * 1234.5 AS DECIMAL(19, 4)) AS decAmount FROM n WHERE CONCAT('Journal entry number ', i) LIKE %s";

// Rebuilds the id the query produces (7 gives JV-00007), so expected ids can be looked for in
// printed or exported text.
QString EntryId(int i)
{
    return QStringLiteral("JV-%1").arg(i, 5, 10, QLatin1Char('0'));
}

// The printable journal: it opens the rows of the list's search itself.
class TReportTestJournal : public TReportAncestor
{
public:
    TReportTestJournal() : TReportAncestor(QStringLiteral("ReportTestJournal")) {}

protected:
    // Lays out one detail band with two fields bound by column name, 5 high, and turns on page
    // numbering. The description field starts at 32, just past the end of the 30-wide id field.
    void Initialize() override
    {
        qrSheet.Detail().AddDataField("fldEntryId", QRectF(0, 0, 30, 5), "szEntryId");
        qrSheet.Detail().AddDataField("fldDescription", QRectF(32, 0, 100, 5), "szDescription");
        qrSheet.Detail().height = 5;
        lblPageNumber->enabled = true;
    }

public:
    // Re-runs the journal query with the given keyword into the report's own sheet query, so the
    // report reads rows from the database rather than from the grid's memory table.
    void Open(const TSqlValue& keyword) { WorkplaceManager->ReopenQuery(TSql::Fill(kJournal, {keyword}), qrySheet); }
};

// A journal list on the report frame: the memory table holds the rows of the search.
class TFrameReportTestJournal : public TFrameReport
{
public:
    // Only prepares the browser. A test below expects refreshes to stay 0 until a search is asked
    // for.
    TFrameReportTestJournal() : TFrameReport(QStringLiteral("FrameReportTestJournal")) { InitializeBrowser(); }

    // Counts Refresh calls, so tests can tell how many searches a key press or a picker change
    // caused.
    int refreshes = 0;
    // The filter text most recently handed to CreateReport, compared after a preview with the
    // grid's own filter text.
    QString reportFilterText;

    // Calls the base first, then rebuilds the memory table from scratch. It empties the table,
    // drops and re-adds the two string fields, opens it, and appends one row per query row with
    // the id and description copied. BindBrowser then attaches the grid. The query's decAmount is
    // never copied.
    void Refresh() override
    {
        TFrameReport::Refresh();
        ++refreshes;
        // The filter's keyword becomes the LIKE pattern. The search test expects "number 1" to
        // keep 111 rows: 1, 10-19 and 100-199.
        auto rows = WorkplaceManager->OpenQuery(TSql::Fill(kJournal, {Filter().KeywordValue()}));
        tbmBrowser.EmptyTable();
        tbmBrowser.ClearFields();
        for (const char* field : {"szEntryId", "szDescription"})
            tbmBrowser.AddField(field, TFieldType::String);
        tbmBrowser.Open();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            tbmBrowser.Append();
            tbmBrowser.FieldByName("szEntryId").SetAsString(rows->FieldByName("szEntryId").AsString());
            tbmBrowser.FieldByName("szDescription").SetAsString(rows->FieldByName("szDescription").AsString());
        }
        BindBrowser();
    }

protected:
    // Records the filter text, builds the report through New with the title, row filter and both
    // texts, then opens its query with the same keyword the grid used. Grid and print therefore
    // start from the same rows.
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override
    {
        reportFilterText = filterText;
        auto report = TReportAncestor::New<TReportTestJournal>(title, sheetFilter, filterText, keywordText);
        report->Open(Filter().KeywordValue());
        return report;
    }
};

// Language texts for the frame's section and for the preview caption. The fixture writes them
// before log-on, so labels and the caption read these values.
const QByteArray kTexts =
    "[FrameReportTestJournal]\nlblTitle=General Journal\nbSearchDefault=Search\nbSearchAdvance=Search\n"
    "tbPrintPreview=Print preview\nlblDepth=Depth\nlblObjectId=Account\nlblSubjectId=Department\n"
    "[TReportPreview]\nCaption=Print Preview\n";
}  // namespace

// Fixture shared by every frame test: a seeded user with rights on the frame, logged on at the
// head-office workplace, with message boxes captured instead of shown.
class FrameReportTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Removes rows an earlier run may have left, so each test starts from the same seed.
        for (const char* sql : {"DELETE FROM CRV_SYS_User WHERE szUserId = 'reporter'",
                                "DELETE FROM CRV_SYS_Group WHERE szGroupId = 'REPORTERS'",
                                "DELETE FROM CRV_SYS_AccessRight WHERE szFormId = 'FrameReportTestJournal'",
                                "DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId IN ('WPR', 'WPS')"})
            Exec(QString::fromLatin1(sql));
        // WPR is the head office the user logs on at, and its name is expected in the printed
        // header. WPS is the second workplace, picked in the workplace test.
        Exec(
            "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szPostalCode, "
            "szPhoneNumber_1, szFaxNumber) VALUES ('WPR', 'PT Sinar Jaya Abadi', 'HO', 'Jl. Merdeka 17', 'Bandung', "
            "'40111', '022-4201', '022-4202'), ('WPS', 'Sinar Jaya Surabaya', 'BR', '', 'Surabaya', '', '', '')");
        Exec("INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('REPORTERS', '')");
        // Four rights exist for the frame and the group is granted all four, so the user can
        // search, preview and save to text.
        Exec(
            "INSERT INTO CRV_SYS_AccessRight VALUES ('FrameReportTestJournal', 'bSearchDefault', 'Search'), "
            "('FrameReportTestJournal', 'bSearchAdvance', 'Search'), "
            "('FrameReportTestJournal', 'tbPrintPreview', 'Print preview'), "
            "('FrameReportTestJournal', 'menuSaveToText', 'Save to text')");
        Exec(
            "INSERT INTO CRV_SYS_GroupAccessRight VALUES ('REPORTERS', 'FrameReportTestJournal', 'bSearchDefault'), "
            "('REPORTERS', 'FrameReportTestJournal', 'bSearchAdvance'), "
            "('REPORTERS', 'FrameReportTestJournal', 'tbPrintPreview'), "
            "('REPORTERS', 'FrameReportTestJournal', 'menuSaveToText')");
        // Creates the user in REPORTERS with WPR as its workplace. LogOn then makes that user the
        // current one.
        TUserSetup::AddUser(*dm->Factory, "reporter", "secret", {"REPORTERS"}, "WPR");
        WriteLanguage(kTexts);
        LogOn("reporter", "WPR");
        // Every dialog answers OK at once and its message is kept. Tests therefore never block on
        // a box and can assert that boxes stays empty.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Clears the hook before the base teardown, so later tests get the normal dialogs.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    QStringList boxes;
    // Holds the exported PDF and text files and is removed together with the fixture.
    QTemporaryDir dir;
};

// After creation the edit buttons, date range and search labels are hidden. Preview is visible but
// disabled until a search gives rows. Depth and object filters sit on the filter panel, and the
// month pickers sit on the advanced search row.
TEST_F(FrameReportTest, ShowsReportFiltersInsteadOfTheEditButtons)
{
    TFrameReportTestJournal frame;
    frame.show();
    for (QWidget* w :
         QList<QWidget*>{frame.bAdd, frame.bEdit, frame.bDelete, frame.bEmpty, frame.dateFrom, frame.dateTo,
                         frame.lblDateFrom, frame.lblDateTo, frame.lblSearchDefault, frame.lblSearchAdvance}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->isVisibleTo(&frame));
    }
    EXPECT_TRUE(frame.tbPrintPreview->isVisibleTo(&frame));
    EXPECT_FALSE(frame.tbPrintPreview->isEnabled());
    EXPECT_EQ(frame.lblTitle->text(), "General Journal");
    EXPECT_EQ(frame.lblDepth->text(), "Depth");
    EXPECT_EQ(frame.edDepth->parentWidget(), frame.pnlFilter);
    EXPECT_EQ(frame.edObjectId->parentWidget(), frame.pnlFilter);
    EXPECT_EQ(frame.edMonthFrom->parentWidget(), frame.pnlSearchAdvance);
}

// Each month picker has 13 items: an empty first item, then PickText of the number and the month
// for 1 to 12, so item 3 is "3 ~ March". It is a drop-down list that starts on the empty item.
TEST_F(FrameReportTest, MonthPickersListTheMonthsInOrderAfterAnEmptyItem)
{
    TFrameReportTestJournal frame;
    const QStringList months{"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    for (TPickEdit* picker : {frame.edMonthFrom, frame.edMonthTo}) {
        SCOPED_TRACE(picker->objectName().toStdString());
        ASSERT_EQ(picker->count(), 13);
        EXPECT_EQ(picker->itemText(0), QString());
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(picker->itemText(i + 1), THelper::PickText(QString::number(i + 1), months[i]));
        EXPECT_TRUE(picker->IsDropDownList());
        EXPECT_EQ(picker->Text(), QString());
    }
}

// Enter in the keyword edit runs exactly one search. The grid then reads from tbmBrowser, and
// preview and save become enabled. A second search with no match leaves an empty grid, disables
// both again and raises no message box.
TEST_F(FrameReportTest, SearchFillsTheGridFromTheMemoryTableAndOffersThePreview)
{
    TFrameReportTestJournal frame;
    frame.show();
    QTest::keyClicks(frame.edKeyword, "number 1");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.refreshes, 1);
    // 1, 10-19, 100-199
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 111);
    EXPECT_EQ(frame.dbgBrowser->DataSet(), &frame.tbmBrowser);
    EXPECT_TRUE(frame.tbPrintPreview->isEnabled());
    EXPECT_TRUE(frame.tbSaveTo->isEnabled());

    frame.edKeyword->clear();
    QTest::keyClicks(frame.edKeyword, "no such entry");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    EXPECT_FALSE(frame.tbPrintPreview->isEnabled());
    EXPECT_FALSE(frame.tbSaveTo->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// A search with no keyword gives all 240 rows. A filter on the memory table then keeps ids ending
// in 3 (3, 13 … 233), which is 24 rows.
TEST_F(FrameReportTest, PreviewOfAFilteredGridPrintsOnlyTheRowsTheGridShows)
{
    TFrameReportTestJournal frame;
    frame.show();
    frame.bSearchDefault->click();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 240);
    // The grid keeps entries ending in 3.
    frame.tbmBrowser.SetFilter(
        [](const TQuery& q) { return const_cast<TQuery&>(q).FieldByName("szEntryId").AsString().endsWith('3'); });
    // Reload makes the grid apply the filter just set on its table; without it the row count would
    // not change.
    frame.dbgBrowser->Reload();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 24);

    const QString file = dir.filePath("preview.pdf");
    QString caption;
    int pages = 0;
    // The preview is modal, so its checks are queued with zero delay. They run inside the
    // preview's event loop: read the caption and page count, export a PDF, then reject, which lets
    // mouseClick return.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        caption = preview->windowTitle();
        pages = preview->PreviewWidget()->pageCount();
        EXPECT_TRUE(preview->ExportToPdf(file));
        preview->reject();
    });
    QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(caption, "Print Preview");
    EXPECT_EQ(pages, 1);

    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("General Journal"));
    EXPECT_TRUE(text.contains("PT Sinar Jaya Abadi"));
    // Every one of the 240 ids is counted in the PDF text. The count must be 1 exactly where i %
    // 10 == 3 (13, 233) and 0 everywhere else, and ASSERT stops at the first wrong id.
    for (int i = 1; i <= 240; ++i)
        ASSERT_EQ(text.count(EntryId(i) + " "), i % 10 == 3 ? 1 : 0) << EntryId(i).toStdString();
}

// A filter the user types in a column header must carry through three outputs, the grid, the
// printed preview and the text export, and clearing it must restore all 240 rows in each of them.
TEST_F(FrameReportTest, ListFilteredByTheUserPrintsAndExportsExactlyTheFilteredRows)
{
    TFrameReportTestJournal frame;
    frame.show();
    frame.bSearchDefault->click();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 240);

    // The user opens the filter of the entry column and types a condition.
    QHeaderView* header = frame.dbgBrowser->View()->header();
    // Clicks 8 pixels in from the right edge of the first column's header, at half its height. The
    // popup is then looked up by name to confirm that it opened.
    const QPoint button(header->sectionViewportPosition(0) + header->sectionSize(0) - 8, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button);
    auto* popup = frame.dbgBrowser->findChild<QWidget*>("FilterPopup");
    ASSERT_NE(popup, nullptr);
    QTest::keyClicks(popup->findChild<QLineEdit*>("edFilterCondition"), "contains 7");
    QTest::keyClick(popup->findChild<QLineEdit*>("edFilterCondition"), Qt::Key_Return);
    // Ids containing a 7 among 1 to 240, counted rather than hard-coded. Units digit 7 gives 24
    // ids, tens digit 7 gives 20, and 77 and 177 are in both, for 42.
    auto kept = [](int i) { return EntryId(i).contains('7'); };
    int expected = 0;
    for (int i = 1; i <= 240; ++i)
        expected += kept(i);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), expected);

    // printed: exactly the filtered rows, with the filter's text handed to the report
    const QString pdf = dir.filePath("filtered.pdf");
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->ExportToPdf(pdf));
        preview->reject();
    });
    QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // The frame hands the grid's filter text to CreateReport. The expected form puts the field
    // name in brackets and quotes the value.
    EXPECT_EQ(frame.reportFilterText, frame.dbgBrowser->FilterText());
    EXPECT_EQ(frame.reportFilterText, "[szEntryId] contains '7'");
    const QString printed = PdfText(pdf);
    for (int i = 1; i <= 240; ++i)
        ASSERT_EQ(printed.count(EntryId(i) + " "), kept(i) ? 1 : 0) << EntryId(i).toStdString();

    // exported: the same rows
    const QString text = dir.filePath("filtered.txt");
    // Replaces the save dialog with a fixed path, so triggering the menu writes straight to the
    // temp file.
    frame.SaveFileNameProvider = [&](const QString&, const QString&) { return text; };
    auto exportedIds = [&] {
        QFile file(text);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList ids;
        // Skips empty lines and the first line, takes the first tab-separated field of each
        // remaining line and drops its first character before comparing with EntryId.
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).mid(1))
            ids << line.section('\t', 0, 0).mid(1);
        return ids;
    };
    frame.menuSaveToText->trigger();
    QStringList wanted;
    for (int i = 1; i <= 240; ++i)
        if (kept(i))
            wanted << EntryId(i);
    EXPECT_EQ(exportedIds(), wanted);

    // one click on the clear button brings every row back, in the grid, the print and the export
    QTest::mouseClick(frame.dbgBrowser->findChild<QToolButton*>("bClearFilter"), Qt::LeftButton);
    // After clearing, the export and the preview are both run again. Each must show all 240 ids,
    // and the filter text handed to the report becomes empty.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 240);
    frame.menuSaveToText->trigger();
    EXPECT_EQ(exportedIds().size(), 240);
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->ExportToPdf(pdf));
        preview->reject();
    });
    QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
    EXPECT_EQ(frame.reportFilterText, QString());
    const QString all = PdfText(pdf);
    for (int i = 1; i <= 240; ++i)
        ASSERT_EQ(all.count(EntryId(i) + " "), 1) << EntryId(i).toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Gives the current user the REPORTERS group and lists it among the frame's workplace-select
// groups, so the workplace picker is enabled. The picker starts on the logged-on WPR, with
// LookupAdditional set to it.
TEST_F(FrameReportTest, ChoosingNoWorkplaceDisablesAndEmptiesObjectAndSubject)
{
    auto group = std::make_unique<TEntryUserGroup>();
    group->szGroupId = "REPORTERS";
    dm->CurrentUser->Groups.push_back(std::move(group));
    TFrameReportTestJournal frame;
    frame.WorkplaceSelectGroups = "ACCOUNTANTS,REPORTERS";
    frame.show();
    frame.lblSearchDefault->show();
    QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);  // the advanced search, as a descendant shows it
    frame.pnlFilter->show();
    frame.pnlFilter->setEnabled(true);
    EXPECT_TRUE(frame.edWorkplace->isEnabled());
    EXPECT_EQ(frame.refreshes, 0);  // the list does not search by itself at creation
    EXPECT_EQ(frame.edWorkplace->Text(), THelper::PickText("WPR", "PT Sinar Jaya Abadi"));
    EXPECT_EQ(frame.LookupAdditional, "WPR");
    EXPECT_TRUE(frame.edObjectId->isEnabled());
    QTest::keyClicks(frame.edObjectId, "1101");
    QTest::keyClicks(frame.edSubjectId, "SALES");

    QTest::keyClick(frame.edWorkplace, Qt::Key_Home);  // the empty first item
    // Choosing the empty item clears LookupAdditional, empties and disables object, subject and
    // their labels, and runs one search.
    EXPECT_EQ(frame.edWorkplace->Text(), QString());
    EXPECT_EQ(frame.LookupAdditional, QString());
    for (QWidget* w : QList<QWidget*>{frame.edObjectId, frame.edSubjectId, frame.lblObjectId, frame.lblSubjectId})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(frame.edObjectId->text(), QString());
    EXPECT_EQ(frame.edSubjectId->text(), QString());
    EXPECT_EQ(frame.refreshes, 1);

    // findText gives the index of WPS. Pressing Down that many times from the empty item 0 lands
    // on it, and each step changes the choice and runs a search, so refreshes goes from 1 to 1 +
    // index.
    const int surabaya = frame.edWorkplace->findText(THelper::PickText("WPS", "Sinar Jaya Surabaya"));
    ASSERT_GT(surabaya, 0);
    for (int i = 0; i < surabaya; ++i)
        QTest::keyClick(frame.edWorkplace, Qt::Key_Down);
    EXPECT_EQ(frame.LookupAdditional, "WPS");
    for (QWidget* w : QList<QWidget*>{frame.edObjectId, frame.edSubjectId, frame.lblObjectId, frame.lblSubjectId})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(frame.refreshes, 1 + surabaya);

    // Enter in a filter edit searches as the advanced search button.
    const int before = frame.refreshes;
    for (QWidget* w : QList<QWidget*>{frame.edDepth, frame.edObjectId, frame.edSubjectId})
        QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(frame.refreshes, before + 3);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Each month picker carries its label in the shipped texts, left of it in the search row; a window
// that hides a picker hides its label with it, and shows both again.
TEST_F(FrameReportTest, MonthPickersAreNamedByLabelsThatHideWithThem)
{
    // Loads the shipped texts, so the month labels show their real captions instead of the test
    // texts.
    WriteShippedLanguage();
    // A descendant that hides the from-month picker in its constructor, as a window would.
    struct TWithoutFromMonth : TFrameReportTestJournal
    {
        TWithoutFromMonth() { edMonthFrom->hide(); }
    };
    TWithoutFromMonth frame;
    // Opens the advanced search row before the frame is shown.
    QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);
    frame.show();
    QApplication::processEvents();
    QWidget* row = frame.pnlSearchAdvance;
    ASSERT_TRUE(row->isVisible());
    EXPECT_EQ(frame.lblMonthTo->text(), "To month");
    EXPECT_EQ(frame.lblMonthFrom->text(), "From month");
    EXPECT_EQ(frame.lblMonthTo->buddy(), frame.edMonthTo);
    EXPECT_TRUE(frame.lblMonthTo->isVisible());
    // The label must end left of its picker, and the picker must contain the point at its own
    // centre x and the label's centre y, which means both share one row.
    EXPECT_LT(frame.lblMonthTo->geometry().right(), frame.edMonthTo->geometry().left());
    EXPECT_TRUE(frame.edMonthTo->geometry().contains(frame.edMonthTo->geometry().center().x(),
                                                     frame.lblMonthTo->geometry().center().y()));
    EXPECT_FALSE(frame.lblMonthFrom->isVisible());

    frame.edMonthFrom->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame.lblMonthFrom->isVisible());
    EXPECT_LT(frame.lblMonthFrom->geometry().right(), frame.edMonthFrom->geometry().left());
    // With both pickers shown, the from-month pair comes first and the to-month label follows to
    // its right.
    EXPECT_LT(frame.edMonthFrom->geometry().right(), frame.lblMonthTo->geometry().left());
    frame.edMonthTo->hide();
    // Checked without processing events: hiding the picker hides its label at once.
    EXPECT_FALSE(frame.lblMonthTo->isVisible());
}
