/*
 * Tests the journal transfer browse frame and its printed report in a shown window. The fixture
 * creates users V, U1, U2 and U3 as administrators and makes ADMINISTRATOR the view-whole group.
 * It sets the financial year to the current year, logs on as V, and adds four balanced journals of
 * 10 with different dates. Message boxes go through a hook that records each text and answers OK,
 * so tests can check which boxes appeared. Open shows the frame and presses Return in the keyword
 * box to load the list. Select marks a journal's row, and Shown and Owner read the list and the
 * stored owner back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "ledger/Frame_DataBrowserJournalTransfer.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/Report_Journal.h"
#include "tests/ledger/JournalScreenFixture.h"
#include "tests/support/PdfTools.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/QueryModel.h"

// The fiscal year is this year. U1 owns J1 (this year) and J3 (last year); U2 owns J2 (this year,
// permanent) and J4 (next year). V is in the view-whole group.
class JournalTransferScreen : public TJournalScreenTest
{
protected:
    void SetUp() override
    {
        TJournalScreenTest::SetUp();
        // Users left from an earlier run are removed first so AddUser can create them again.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId IN ('V', 'U1', 'U2', 'U3')");
        for (const char* user : {"V", "U1", "U2", "U3"})
            TUserSetup::AddUser(*dm->Factory, user, "secret", {"ADMINISTRATOR"}, "W1");
        auto* config = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        // With ADMINISTRATOR as the view-whole group, the logged-on user sees the journals of U1
        // and U2, not only its own.
        config->UpdateConfig(TJournalConstants::ManagerClassName(), "W1",
                             TJournalConstants::ViewWholeJournalUserGroupsKey(), "ADMINISTRATOR");
        // The year comes from today's date, so the tests compare against year, year - 1 and year +
        // 1, never fixed years.
        config->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                             QString::number(year));
        LogOnAdministrator("V");
        j1 = Add("U1", QDate(year, 2, 1));
        j2 = Add("U2", QDate(year, 3, 1));
        // J2 is posted and then locked, which makes it permanent and keeps it out of the transfer
        // list.
        Journals()->PostingEntry(j2, true, "U2");
        Journals()->LockEntry(j2, "U2");
        j3 = Add("U1", QDate(year - 1, 6, 1));
        j4 = Add("U2", QDate(year + 1, 1, 5));
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Logs on as a member of ADMINISTRATOR, as the log-on dialog would.
    void LogOnAdministrator(const QString& userId)
    {
        LogOn(userId, "W1");
        auto group = std::make_unique<TEntryUserGroup>();
        group->Key = userId;
        group->szGroupId = "ADMINISTRATOR";
        dm->CurrentUser->Groups.push_back(std::move(group));
        dm->Factory->FreeObjects();
    }
    IJournal* Journals() { return dm->Factory->Get<IJournal>(TJournalConstants::ManagerClassName()); }
    // Builds two lines in W1 for object 15 and subject 11, debiting 1407 and crediting 2110 by 10,
    // so the journal balances and can be posted.
    TJournalKey Add(const QString& user, const QDate& date)
    {
        TEntryJournal j;
        j.szWorkplaceId = j.szObjectWpId = "W1";
        j.dtmDate = date;
        j.szObjectId = "15";
        j.szTranscTypeId = "GJ";
        j.szUserId = user;
        j.isManual = true;
        int n = 0;
        for (const char* account : {"1407", "2110"}) {
            auto item = std::make_unique<TEntryJournalItem>();
            item->szWorkplaceId = item->szObjectWpId = item->szSubjectWpId = "W1";
            item->dtmDate = date;
            item->szObjectId = "15";
            item->szTranscTypeId = "GJ";
            item->szAccountId = account;
            item->szSubjectId = "11";
            item->intItemSequence = ++n;
            (QString(account) == "1407" ? item->decDebit : item->decCredit) = TAmount::Parse("10");
            j.Items.push_back(std::move(item));
        }
        Journals()->AddEntry(j, user);
        return j.JournalKey();
    }
    void Open(TFrameDataBrowserJournalTransfer& frame)
    {
        frame.resize(900, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // Pressing Return in the keyword box runs the query that fills the list.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    QStringList Shown(TFrameDataBrowserJournalTransfer& frame)
    {
        QStringList ids;
        // Each row becomes the owner, a colon and the first four characters of the ISO date, its
        // year. A missing cell gives empty text, and sorting makes the result independent of the
        // grid's row order.
        for (int row = 0; row < frame.qryBrowser->RowCount(); ++row)
            ids << frame.qryBrowser->Cell(row, frame.qryBrowser->FieldIndex("szUserId")).value_or("") + ":" +
                       frame.qryBrowser->Cell(row, frame.qryBrowser->FieldIndex("dtmDate")).value_or("").left(4);
        ids.sort();
        return ids;
    }
    // Marks the data row of the journal (ctrl-click style, keeping the others).
    static void Select(TFrameDataBrowserJournalTransfer& frame, const TJournalKey& key)
    {
        // Locate by date alone finds the right journal because the fixture's journals all have
        // different dates.
        ASSERT_TRUE(frame.dbgBrowser->Locate("dtmDate", key.dtmDate.toString(Qt::ISODate)));
        QTreeView* view = frame.dbgBrowser->View();
        // Select with Rows adds the current row to the selection without clearing rows marked
        // earlier.
        view->selectionModel()->select(view->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString Owner(const TJournalKey& key)
    {
        // Date and number together pick one journal, since each fixture journal has a date of its
        // own.
        return SelectText(
            QStringLiteral("SELECT szUserId FROM CRV_GL_Journal WHERE dtmDate = '%1' AND intSequence = %2")
                .arg(key.dtmDate.toString(Qt::ISODate))
                .arg(key.intSequence));
    }

    const int year = QDate::currentDate().year();
    TJournalKey j1, j2, j3, j4;
    QStringList boxes;
};

TEST_F(JournalTransferScreen, OnlyOpenJournalsFromTheFiscalYearOnAreListed)
{
    TFrameDataBrowserJournalTransfer frame;
    Open(frame);
    // J2 is permanent and J3 is dated before the financial year, so only J1 and J4 are listed, J4
    // from the following year included.
    EXPECT_EQ(Shown(frame), (QStringList{QStringLiteral("U1:%1").arg(year), QStringLiteral("U2:%1").arg(year + 1)}));
    // Rows are grouped by year and then by owner, so the tree's top rows are group rows, not
    // journals.
    EXPECT_EQ(frame.dbgBrowser->GroupFields(), (QStringList{"Year", "szUserId"}));
    EXPECT_TRUE(frame.dbgBrowser->MultiSelect());
    EXPECT_TRUE(frame.bTransfer->isEnabled());
    EXPECT_TRUE(frame.tbPrintPreview->isVisible());
}

TEST_F(JournalTransferScreen, ByUserMovesEveryOpenJournalOfTheSelectedRowsUsers)
{
    TFrameDataBrowserJournalTransfer frame;
    Open(frame);
    Select(frame, j1);
    QTest::keyClicks(frame.edDestinationUserId, "U3");
    // Transfer by user moves every open journal of U1, the selected row's owner, including J3 from
    // last year that the list does not show. U2's journals stay, and two TRANSFER history rows are
    // written.
    frame.bTransferByUserId->click();
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(Owner(j1), "U3");
    EXPECT_EQ(Owner(j3), "U3");
    EXPECT_EQ(Owner(j2), "U2");
    EXPECT_EQ(Owner(j4), "U2");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalHistory WHERE szJournalActionId = 'TRANSFER'"), 2);
}

TEST_F(JournalTransferScreen, SelectedJournalsMoveAlone)
{
    TFrameDataBrowserJournalTransfer frame;
    Open(frame);
    Select(frame, j4);
    QTest::keyClicks(frame.edDestinationUserId, "U3");
    // A plain transfer moves only the selected journal, J4.
    frame.bTransfer->click();
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(Owner(j4), "U3");
    EXPECT_EQ(Owner(j1), "U1");
}

TEST_F(JournalTransferScreen, ABadDestinationOrAGroupRowStopsTheTransfer)
{
    struct Case
    {
        const char* name;
        QString destination;
        bool groupRowOnly;
        QString message;
    };
    const std::vector<Case> cases = {
        {"empty destination", "", false, "The user to move the journals to must be filled."},
        {"unknown destination", "NOBODY", false, "The user to move the journals to does not exist."},
        {"only group rows", "U3", true, "Select journal rows only, not group rows."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        TFrameDataBrowserJournalTransfer frame;
        Open(frame);
        if (c.groupRowOnly) {
            QTreeView* view = frame.dbgBrowser->View();
            view->selectionModel()->clearSelection();
            // Index (0, 0) is a top row, a group row under the grouping; SelectedRows leaves group
            // rows out, so no journal is selected.
            view->selectionModel()->select(view->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ASSERT_TRUE(frame.dbgBrowser->SelectedRows().isEmpty());
        } else {
            Select(frame, j1);
        }
        QTest::keyClicks(frame.edDestinationUserId, c.destination);
        frame.bTransferByUserId->click();
        // Each bad case shows exactly one box with its text, and no TRANSFER is written.
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalHistory WHERE szJournalActionId = 'TRANSFER'"), 0);
    }
}

TEST_F(JournalTransferScreen, ThePrintoutShadesRowsInPairs)
{
    // Two more open journals of U1 bring the listed rows to four: J1, J4 and these two.
    Add("U1", QDate(year, 4, 1));
    Add("U1", QDate(year, 5, 1));
    TReportJournalTransfer report{TBrowseFilter()};
    report.Create("Journals to transfer", {}, QString(), QString());
    ASSERT_EQ(report.qrySheet.RecordCount(), 4);
    // Rows are shaded in pairs: records 1 and 2 grey, records 3 and 4 white.
    const QColor grey(228, 228, 228), white(Qt::white);
    const std::vector<QColor> expected = {grey, grey, white, white};
    QString value;
    for (int recNo = 1; recNo <= 4; ++recNo) {
        report.qrySheet.MoveTo(recNo);
        // The journal id's print handler sets the row shade, so it runs for each record before the
        // colour is read.
        report.textJournalId->OnPrint(*report.textJournalId, value);
        EXPECT_EQ(report.shpRow->fillColor, expected[recNo - 1]) << recNo;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("transfer.pdf");
    // The exported PDF is read back as text to check which references were printed; the permanent
    // J2 is left out.
    report.ExportToPdf(file);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(j1.Reference()));
    EXPECT_TRUE(text.contains(j4.Reference()));
    EXPECT_FALSE(text.contains(j2.Reference()));
}

TEST_F(JournalTransferScreen, ThePrintoutKeepsToTheListsDateRange)
{
    TFrameDataBrowserJournalTransfer frame;
    Open(frame);
    struct Case
    {
        const char* name;
        QDate from;  // invalid: the range as the list opened it
        bool j1Printed;
    };
    const std::vector<Case> cases = {
        {"the list's own range", QDate(), true},
        {"from March on", QDate(year, 3, 1), false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting the range at the first of March leaves J1, dated the first of February, out,
        // while J4 stays.
        if (c.from.isValid())
            frame.dateFrom->SetDate(c.from);
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        // The report is built from the frame's current filter, so a date changed in the frame
        // reaches the printout.
        frame.MakeReport()->ExportToPdf(file);
        const QString text = PdfText(file);
        EXPECT_EQ(text.contains(j1.Reference()), c.j1Printed);
        EXPECT_TRUE(text.contains(j4.Reference()));
        EXPECT_FALSE(text.contains(j2.Reference()));  // permanent
        EXPECT_FALSE(text.contains(j3.Reference()));  // before the fiscal year
    }
}
