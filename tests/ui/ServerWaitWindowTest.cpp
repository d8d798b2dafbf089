#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "admin/InterfaceUser.h"
#include "admin/UserSetup.h"
#include "framework/ServerWait.h"
#include "framework/Sql.h"
#include "reference/Frame_DataBrowserWorkplace.h"
#include "tests/support/PrivateServer.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/ReconnectWait.h"

namespace {
constexpr qint64 kLongestGapMs = 500;

// Counts the paint events a widget receives.
class TPaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};
}  // namespace

// The program's data module over a server of the test's own, so that the server can be stopped,
// with the application's waits installed as the start-up installs them.
class ServerWaitWindow : public TWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        server = new TPrivateServer;
        ASSERT_TRUE(server->Start("serverwait"));
    }
    static void TearDownTestSuite()
    {
        server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        dm->DatabaseConnection.SetParams(server->Params());
        dm->DatabaseConnection.Connect();
        InstallReconnectWait(dm->DatabaseConnection, dm->SectionTexts("dmApp"));
        dm->DatabaseConnection.ExecSQL(
            "INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
        dm->DatabaseConnection.Commit();
        // The server lives for the suite: the user of an earlier test is there already.
        if (!dm->Factory->Get<IUser>(TUserConstants::ManagerClassName())->IsEntryExist("clerk"))
            TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        server->Resume();
        SetServerWait({});
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    static void SearchFor(TFrameDataBrowser& frame, const QString& keyword)
    {
        frame.edKeyword->clear();
        QTest::keyClicks(frame.edKeyword, keyword);
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }

    static inline TPrivateServer* server = nullptr;
    QStringList boxes;
};

TEST_F(ServerWaitWindow, AListSearchingAHungServerKeepsAnsweringAndTheUserCanStopWaiting)
{
    TFrameDataBrowserWorkplace frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    SearchFor(frame, "Head");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);

    // A timer of the window's thread that asks the list to repaint at each tick.
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    TPaintCounter painted;
    frame.installEventFilter(&painted);
    QTimer tick;
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        frame.update();
    });
    // The user reads the wait window for a moment, then stops waiting.
    qint64 shownAt = -1, stoppedAt = -1;
    QString shownText;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!wait || wait->objectName() != "FormServerWait" || stoppedAt >= 0)
            return;
        if (shownAt < 0) {
            shownAt = clock.elapsed();
            shownText = wait->labelText();
        }
        if (clock.elapsed() - shownAt < 1000)
            return;
        auto* button = wait->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Stop waiting");
        stoppedAt = clock.elapsed();
        QTest::mouseClick(button, Qt::LeftButton);
    });

    server->Hang();
    clock.start();
    tick.start();
    user.start();
    SearchFor(frame, "Head");
    const qint64 returnedAt = clock.elapsed();
    const int paintsWhileHung = painted.paints;
    while (clock.elapsed() < 10000)
        QTest::qWait(20);
    server->Resume();
    user.stop();

    EXPECT_GE(shownAt, 0) << "no wait window";
    EXPECT_EQ(shownText, "The database server does not answer. Waiting for it ...");
    ASSERT_GE(stoppedAt, 0);
    EXPECT_LT(returnedAt - stoppedAt, 1000);
    // The wait runs in 50 ms slices; the bound leaves room for a machine busy with other tests,
    // where the thread may not be scheduled for a few hundred ms. A freeze takes seconds.
    EXPECT_LE(longestGap, kLongestGapMs);
    EXPECT_GT(paintsWhileHung, 10);
    EXPECT_EQ(boxes, QStringList{"The database server did not answer, and the wait for it was cancelled. "
                                 "Nothing unsaved was lost."});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The server answers again: the next search reconnects and finds the row.
    boxes.clear();
    SearchFor(frame, "Head");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_LE(longestGap, kLongestGapMs);
}

namespace {
// The workplace list as a report known to run long.
class TLongWorkplaceList : public TFrameDataBrowserWorkplace
{
public:
    TLongWorkplaceList() { RunsLong = true; }
};
}  // namespace

// A report known to run long is waited for past the read timeout: the wait window says how long it
// has run and offers to stop it, and the answer comes on the same connection.
TEST_F(ServerWaitWindow, AReportKnownToRunLongShowsHowLongItHasRunAndIsNotGivenUp)
{
    dm->DatabaseConnection.SetIoTimeout(1);
    dm->DatabaseConnection.Connect();
    TLongWorkplaceList frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    SearchFor(frame, "Head");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    auto session = [this] {
        return dm->DatabaseConnection.Open("SELECT CONNECTION_ID() AS id")->FieldByName("id").AsString();
    };
    const QString before = session();
    QStringList shown;
    QString button;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!wait || wait->objectName() != "FormServerWait")
            return;
        if (!shown.contains(wait->labelText()))
            shown << wait->labelText();
        if (auto* stop = wait->findChild<QPushButton*>())
            button = stop->text();
    });
    user.start();
    // Another session holds the table for three seconds, three times the read timeout: the server
    // takes that long over the search.
    dm->DatabaseConnection.Rollback();  // the first search's read leaves the table to the lock
    TDbConnection locker;
    locker.SetParams(server->Params());
    locker.Connect();
    locker.ExecSQL("LOCK TABLES CRV_GEN_Workplace WRITE");
    QTimer::singleShot(3000, [&] { locker.ExecSQL("UNLOCK TABLES"); });
    SearchFor(frame, "Head");
    user.stop();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(session(), before);
    ASSERT_FALSE(shown.isEmpty()) << "no wait window";
    for (const QString& text : shown)
        EXPECT_TRUE(text.startsWith("The report is being prepared on the database server (")) << text.toStdString();
    EXPECT_TRUE(shown.contains("The report is being prepared on the database server (2 seconds) ..."))
        << shown.join("|").toStdString();
    EXPECT_EQ(button, "Stop the report");
}
