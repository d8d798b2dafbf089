/*
 * Tests for the journalizing page and its journal browsers, driven through Qt widgets against the
 * database. SetUp creates the users clerk and other at W1, both in ADMINISTRATOR, and logs on as
 * clerk. It adds a manual journal for clerk and a non-manual document journal for other, each with
 * two items of 100. A dialog hook records every message box text in boxes and answers yes to
 * confirmations and ok to anything else, so clicks that ask a question run without a user. Each
 * test searches with an empty keyword, locates rows, and checks button states, row counts and
 * table counts by SQL.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "ledger/Dialog_EditJournal.h"
#include "ledger/Frame_DataBrowserJournal.h"
#include "ledger/Frame_WrapperJournalizing.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/Report_Journal.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/PdfTools.h"
#include "tests/ledger/JournalScreenFixture.h"
#include "ui/DataGrid.h"
#include "ui/Dialog_EditConfirmation.h"
#include "ui/Dialogs.h"
#include "ui/Form_Progress.h"
#include "ui/LineGrid.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The journalizing page of W1: clerk's manual journal M (today) and a document's journal D of
// "other", both 100 on 1407 against 2110.
class JournalizingScreens : public TJournalScreenTest
{
protected:
    void SetUp() override
    {
        TJournalScreenTest::SetUp();
        // Both users are removed first, so each run adds them from a clean state.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId IN ('clerk', 'other')");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        TUserSetup::AddUser(*dm->Factory, "other", "secret", {"ADMINISTRATOR"}, "W1");
        // ADMINISTRATOR, the clerk's group, may view the whole journal, so the clerk sees other's
        // journal too; the test at 189 narrows this to AUDIT.
        ViewWhole("ADMINISTRATOR");
        LogOnAdministrator("clerk");
        AddJournal("clerk", true);
        AddJournal("other", false);
        // The hook captures this and appends each message to boxes; confirmations get mrYes so
        // posting and unposting go ahead.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures the fixture, so it is removed before the fixture is destroyed.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void ViewWhole(const QString& groups)
    {
        // Writes the group list under the journal manager's class name for W1, where the browsers
        // read who may see every user's journal.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(TJournalConstants::ManagerClassName(), "W1",
                           TJournalConstants::ViewWholeJournalUserGroupsKey(), groups);
    }
    // Logs on as a member of ADMINISTRATOR, as the log-on dialog would.
    void LogOnAdministrator(const QString& userId)
    {
        // LogOn alone does not add the group, so the group row is pushed onto the current user by
        // hand, and the factory objects are freed after that.
        LogOn(userId, "W1");
        auto group = std::make_unique<TEntryUserGroup>();
        group->Key = userId;
        group->szGroupId = "ADMINISTRATOR";
        dm->CurrentUser->Groups.push_back(std::move(group));
        dm->Factory->FreeObjects();
    }
    IJournal* Journals() { return dm->Factory->Get<IJournal>(TJournalConstants::ManagerClassName()); }
    TJournalKey AddJournal(const QString& user, bool manual)
    {
        // Every journal is dated today with object 15 and type GJ, so its reference begins with
        // today's ISO date followed by ".GJ.15.", which the posting and print tests look for.
        TEntryJournal j;
        j.szWorkplaceId = j.szObjectWpId = "W1";
        j.dtmDate = QDate::currentDate();
        j.szObjectId = "15";
        j.szTranscTypeId = "GJ";
        j.szUserId = user;
        j.isManual = manual;
        int n = 0;
        // Two items with sequences 1 and 2: account 1407 takes a debit of 100 and account 2110 a
        // credit of 100, so each journal balances and shows as two rows in the browsers.
        for (const char* account : {"1407", "2110"}) {
            auto item = std::make_unique<TEntryJournalItem>();
            item->szWorkplaceId = item->szObjectWpId = item->szSubjectWpId = "W1";
            item->dtmDate = j.dtmDate;
            item->szObjectId = "15";
            item->szTranscTypeId = "GJ";
            item->szAccountId = account;
            item->szSubjectId = "11";
            item->intItemSequence = ++n;
            (QString(account) == "1407" ? item->decDebit : item->decCredit) = TAmount::Parse("100");
            j.Items.push_back(std::move(item));
        }
        // The key is read after AddEntry, so it reflects the entry as AddEntry left it; the tests
        // locate rows by its intSequence.
        Journals()->AddEntry(j, user);
        return j.JournalKey();
    }
    static void Search(TFrameDataBrowser& frame)
    {
        // An empty keyword followed by Return loads every row the browser's filter allows.
        frame.edKeyword->clear();
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    static bool Shows(TFrameDataBrowser& frame, const QString& field)
    {
        // Only display columns are scanned, so a field that exists in the data but is hidden
        // counts as not shown.
        auto* model = frame.dbgBrowser->Model();
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == field)
                return true;
        return false;
    }
    std::unique_ptr<TFrameWrapperJournalizing> OpenPage()
    {
        // The page is built through the window registry by class name, the same way the
        // application opens it.
        auto creator = TWindowRegistry::FindFrame("TFrameWrapperJournalizing");
        EXPECT_TRUE(creator);
        std::unique_ptr<TFrameWrapperJournalizing> page(qobject_cast<TFrameWrapperJournalizing*>(creator()));
        // The page is sized, shown and exposed so that isVisible and focus checks in the tests
        // reflect a real window.
        page->resize(1000, 700);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return page;
    }
    QStringList boxes;
};

TEST_F(JournalizingScreens, DocumentJournalsPostButAreNotChangedHereAndTheHistoryFollows)
{
    auto page = OpenPage();
    auto& list = *page->FrameDataBrowserJournal;
    Search(list);
    // Four rows: two journals of two items each, grouped under their JournalId.
    ASSERT_EQ(list.dbgBrowser->RowCount(), 4);
    EXPECT_TRUE(Shows(list, "szUserId"));
    EXPECT_EQ(list.dbgBrowser->GroupFields(), QStringList{"JournalId"});
    EXPECT_TRUE(list.tbPrintPreview->isVisible());
    EXPECT_TRUE(list.tbPrintPreview->isEnabled());

    struct Case
    {
        const char* user;
        bool editable;
    };
    // clerk's manual journal may be edited and deleted here, but other's document journal may not.
    // Both may be posted, and each has one history row, its ADD.
    for (const Case& c : {Case{"clerk", true}, Case{"other", false}}) {
        SCOPED_TRACE(c.user);
        ASSERT_TRUE(list.dbgBrowser->Locate("szUserId", c.user));
        EXPECT_EQ(list.bEdit->isEnabled(), c.editable);
        EXPECT_EQ(list.bDelete->isEnabled(), c.editable);
        EXPECT_TRUE(list.bPosting->isEnabled());
        EXPECT_EQ(page->FrameDataBrowserJournalHistory->dbgBrowser->RowCount(), 1);
    }

    // the document's journal posts: it leaves this list for the posted one, its history grows
    list.bPosting->click();
    // The click posted the row located last in the loop, which is other's journal; it asked one
    // confirmation, naming the journal by its reference.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Post the journal " + QDate::currentDate().toString(Qt::ISODate) + ".GJ.15."))
        << boxes[0].toStdString();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE isPosted = 1 AND szUserId = 'other'"), 1);
    // Only clerk's two item rows stay in the unposted list.
    EXPECT_EQ(list.dbgBrowser->RowCount(), 2);
    page->pageControl->setCurrentWidget(page->tsTransaction);
    auto& posted = *page->FrameDataBrowserJournalTransaction;
    Search(posted);
    ASSERT_EQ(posted.dbgBrowser->RowCount(), 2);
    EXPECT_EQ(page->FrameDataBrowserJournalHistory->dbgBrowser->RowCount(), 2);  // ADD, POST
}

TEST_F(JournalizingScreens, APermanentJournalCanNeitherBeUnpostedNorLockedAgain)
{
    // key is posted and then locked, which makes it permanent; open is only posted. With the two
    // SetUp journals still unposted, the posted list holds 2 × 2 = 4 rows.
    const TJournalKey key = AddJournal("clerk", true);
    Journals()->PostingEntry(key, true, "clerk");
    Journals()->LockEntry(key, "clerk");
    const TJournalKey open = AddJournal("clerk", true);
    Journals()->PostingEntry(open, true, "clerk");
    auto page = OpenPage();
    page->pageControl->setCurrentWidget(page->tsTransaction);
    auto& posted = *page->FrameDataBrowserJournalTransaction;
    Search(posted);
    ASSERT_EQ(posted.dbgBrowser->RowCount(), 4);
    // Unpost and Permanent are disabled on the permanent journal only.
    for (const auto& [sequence, permanent] : {std::pair{key.intSequence, true}, std::pair{open.intSequence, false}}) {
        SCOPED_TRACE(sequence);
        ASSERT_TRUE(posted.dbgBrowser->Locate("intSequence", QString::number(sequence)));
        EXPECT_EQ(posted.bUnpost->isEnabled(), !permanent);
        EXPECT_EQ(posted.bPermanent->isEnabled(), !permanent);
    }
    // the open one unposts
    posted.bUnpost->click();
    // The loop ended on open, so the click unposts it; only the permanent journal stays posted,
    // leaving its two rows in the list.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE isPosted = 1"), 1);
    EXPECT_EQ(posted.dbgBrowser->RowCount(), 2);
}

TEST_F(JournalizingScreens, OutsideTheViewWholeGroupsAUserSeesHisOwnJournalsOnly)
{
    // clerk is not in AUDIT, so the list is filtered to his own journal: two rows, and no user
    // column.
    ViewWhole("AUDIT");
    TFrameDataBrowserJournal list;
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    Search(list);
    EXPECT_EQ(list.dbgBrowser->RowCount(), 2);
    EXPECT_FALSE(Shows(list, "szUserId"));
    EXPECT_TRUE(list.dbgBrowser->Locate("szAccountId", "1407"));
    // The user field is still present in the data though hidden, and the located row is clerk's.
    EXPECT_EQ(list.Value("szUserId"), "clerk");
}

TEST_F(JournalizingScreens, TheLockQuestionIsAskedUntilTheUserUnticksIt)
{
    struct Step
    {
        const char* name;
        bool asked;
        bool untick;
        QString storedAfter;
    };
    // An empty setting counts as "not yet answered", so the first step must ask.
    dm->ApplicationSettings.SetValue(TFrameDataBrowserJournalTransaction::ConfirmationKey(), "");
    // Ticked, the answer is stored as "1" and the question comes back; unticked, "0" is stored and
    // later clicks make the journal permanent without a dialog.
    const std::vector<Step> steps = {
        {"without the key it asks", true, false, "1"},
        {"unticked, the choice is stored", true, true, "0"},
        {"then it asks nothing", false, false, "0"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Each step posts a fresh journal of its own, so every step has a journal that is not yet
        // permanent.
        const TJournalKey key = AddJournal("clerk", true);
        Journals()->PostingEntry(key, true, "clerk");
        TFrameDataBrowserJournalTransaction posted;
        posted.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&posted));
        Search(posted);
        ASSERT_TRUE(posted.dbgBrowser->Locate("intSequence", QString::number(key.intSequence)));
        bool asked = false;
        if (s.asked)
            WhenDialogOpens<TDialogEditConfirmation>([&](TDialogEditConfirmation& d) {
                asked = true;
                EXPECT_TRUE(d.lblConfirmation->text().startsWith("Make the journal "));
                if (s.untick)
                    d.checkFutureShow->setChecked(false);
                else
                    d.checkFutureShow->setChecked(true);
                d.bSave->click();
            });
        posted.bPermanent->click();
        // Lets the confirmation and its follow-up events run before the results are checked.
        QApplication::processEvents();
        EXPECT_EQ(asked, s.asked);
        // Whether or not the question was asked, the journal ends permanent.
        EXPECT_EQ(SelectCount(QStringLiteral("SELECT COUNT(*) FROM CRV_GL_Journal WHERE isPermanent = 1 AND "
                                             "intSequence = %1")
                                  .arg(key.intSequence)),
                  1);
        EXPECT_EQ(dm->ApplicationSettings.Value(TFrameDataBrowserJournalTransaction::ConfirmationKey()), s.storedAfter);
    }
}

TEST_F(JournalizingScreens, ThePrintoutGroupsByJournalWithItsSums)
{
    const TJournalKey second = AddJournal("clerk", true);
    // The report over unposted journals sees SetUp's two journals and second: 3 journals × 2 items
    // = 6 rows.
    TReportJournal report{TBrowseFilter()};
    report.Create("Unposted journals", {}, QString(), QString());
    ASSERT_EQ(report.qrySheet.RecordCount(), 6);
    QTemporaryDir dir;
    const QString file = dir.filePath("journals.pdf");
    report.ExportToPdf(file);
    const QString text = PdfText(file);
    // three journal headers, each followed by its own sums, then the totals
    EXPECT_EQ(text.count(QDate::currentDate().toString(Qt::ISODate) + ".GJ.15."), 3);
    EXPECT_TRUE(text.contains(second.Reference()));
    EXPECT_TRUE(text.contains("1407 ~ Receivables"));
    // Each of the six item lines shows 100.00 once, and each journal's sum line shows 100.00 for
    // both debit and credit: 6 × 1 + 3 × 2 = 12.
    EXPECT_EQ(text.count("100.00"), 6 * 1 + 3 * 2);
    // The grand totals are 3 × 100 = 300.00, once for debit and once for credit.
    EXPECT_EQ(text.count("300.00"), 2);
}

TEST_F(JournalizingScreens, UnpostAllLeavesPermanentJournalsPosted)
{
    // The fiscal year is set to the current year so that journals dated today fall inside the year
    // that Unpost All covers.
    dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                       QString::number(QDate::currentDate().year()));
    const TJournalKey locked = AddJournal("clerk", true);
    Journals()->PostingEntry(locked, true, "clerk");
    Journals()->LockEntry(locked, "clerk");
    Journals()->PostingEntry(AddJournal("clerk", true), true, "clerk");
    TFrameDataBrowserJournalTransaction posted;
    posted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&posted));
    Search(posted);
    // Four rows: the locked journal and the merely posted one, two items each.
    ASSERT_EQ(posted.dbgBrowser->RowCount(), 4);
    posted.bUnPostAll->click();
    // value(0) yields an empty string if no box was shown, so this also fails cleanly when nothing
    // was asked.
    EXPECT_EQ(boxes.value(0), "Unpost every posted journal of the fiscal year that is not permanent?");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE isPosted = 1"), 1);
    // The single journal still posted is the permanent one; its two rows remain in the list.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE isPosted = 1 AND isPermanent = 1"), 1);
    EXPECT_EQ(posted.dbgBrowser->RowCount(), 2);
    EXPECT_EQ(TFormProgress::Current(), nullptr);  // the progress window is gone
}
