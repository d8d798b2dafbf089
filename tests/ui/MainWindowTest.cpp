/*
 * Drives the main window through its ribbon buttons, tab pages, status bar and modal dialogs
 * against a real test database. The tests cover log-on, log-off, password changes, tips, exports
 * and the wait for an unreachable server. Each test starts from the MainWindow fixture. The
 * fixture points the configuration home at a temporary folder, writes a configuration file there,
 * builds the data module and the main window, and records message boxes and confirmation answers
 * in lists instead of showing them. A dialog's exec() blocks the test, so OnNextModal queues each
 * dialog's handling on a polling timer before the click that opens it. TearDown deletes the timers
 * that never fired before the window and data module go.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "admin/InterfaceUser.h"
#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "framework/IniFile.h"
#include "framework/ModuleCipher.h"
#include "framework/ServerWait.h"
#include "framework/Sql.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestUsers.h"
#include "ui/Dialog_EditChangePassword.h"
#include "ui/Dialog_EditLogon.h"
#include "ui/Dialog_EditTips.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/Form_Splash.h"
#include "ui/Frame_Ancestor.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/ReconnectWait.h"
#include "ui/WindowRegistry.h"

namespace {
// The running test's owner of the OnNextModal timers: a timer whose dialog never opened goes with
// the test instead of acting (on the test's freed locals) in the next one.
QObject*& ModalTimerOwner()
{
    // A function-local static gives every OnNextModal call and the fixture one shared slot. SetUp
    // points it at the fixture's own QObject and TearDown clears it, so outside a test, timers are
    // created with no parent.
    static QObject* owner = nullptr;
    return owner;
}

// Runs the action on the next modal dialog that opens (polling, since exec() blocks the caller).
void OnNextModal(std::function<void(QDialog*)> action, QWidget* notThis = nullptr)
{
    // Parented to the current owner so TearDown can delete it when no dialog ever appeared; a
    // timer that fired removes itself with deleteLater.
    auto* timer = new QTimer(ModalTimerOwner());
    // The timer keeps running inside the nested event loop of the dialog's exec(), so it sees the
    // dialog a few milliseconds after it becomes the active modal widget.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action, notThis] {
        // The active modal widget is polled because the dialog is created inside code the test
        // cannot hook. notThis lets a chained handler skip a dialog that is still open, as the
        // after-log-on tips handler skips the log-on dialog.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == notThis)
            return;
        // Stopped before the action runs, so an action that blocks in another nested loop, or
        // queues another OnNextModal, cannot fire this timer a second time on the same dialog.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start();
}

// A data module over this binary's database with a configuration home of its own, the main
// window, and message boxes recorded instead of shown.
class MainWindow : public TDatabaseTest
{
protected:
    // The home is redirected and the configuration written before the data module and window are
    // built; tests that need other settings rebuild both after calling WriteConfiguration again.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Every OnNextModal timer created from here on hangs off fModalTimers.
        ModalTimerOwner() = &fModalTimers;
        // Kept so TearDown can put the environment back for later tests in the same process.
        fOldHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        // Both tips switches are off, so the log-on in most tests brings no tips dialog and
        // AnswerLogon meets the log-on dialog first.
        WriteConfiguration("0", "0");
        // Any text the data module reports through this callback becomes a test failure instead of
        // going unnoticed.
        dm = std::make_unique<TdmApp>(nullptr, [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
        // A short reconnect wait keeps a failing connection from stalling the test.
        dm->DatabaseConnection.SetReconnectWait(20);
        // As the program starts: windows read their rights for the user the data module logged on.
        THelper::SetCurrentUserSource([this] { return dm ? dm->CurrentUser.get() : nullptr; });
        // Confirmations are recorded and answered with the fixture's answer field, which tests
        // change between clicks. Errors and information are recorded with an "E:" or "I:" prefix
        // and answered with OK, so expected lists read like "E:" plus the text.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& text) {
            if (kind == TDialogKind::Confirmation) {
                questions << text;
                return answer;
            }
            messages << (kind == TDialogKind::Error ? "E:" : "I:") + text;
            return TModalResult::mrOk;
        });
        // The counter gives each test its own user id (u1, u2, ...), so log rows and
        // wrong-password counts left in the database by an earlier test do not count toward this
        // one.
        userId = QStringLiteral("u%1").arg(++fUserCounter);
        AddTestUser(*factory, userId, "secret");
        main = std::make_unique<TFormMain>();
        // Exit reaches this hook instead of ending the application, so tests only count how often
        // it was called.
        main->TerminateHook = [this] { ++terminated; };
    }
    // Runs roughly in reverse of SetUp: pending timers first, then the window before the data
    // module, because the window reads the current user through dm. The hooks and the environment
    // are restored last.
    void TearDown() override
    {
        // Timers still waiting for a dialog stop here, before anything they may touch goes.
        ModalTimerOwner() = nullptr;
        // Direct children are the timers still waiting; deleting them stops lambdas that hold
        // references into the finished test.
        for (QTimer* timer : fModalTimers.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            delete timer;
        main.reset();
        THelper::SetCurrentUserSource(nullptr);
        dm.reset();
        SetServerWait({});
        TDialogs::SetAnswerHook({});
        qputenv("XDG_CONFIG_HOME", fOldHome);
        TDatabaseTest::TearDown();
    }

    // Writes the language, the shared test database's connection, the stored password and both
    // tips switches. A port of 0 keeps the database's own port; any other value replaces it, and
    // the unreachable-server test uses this to aim at a port with no listener.
    void WriteConfiguration(const QString& tipsBefore, const QString& tipsAfter, int port = 0)
    {
        // This folder path is also an input to the stored-password key below, so changing one
        // means changing both.
        const QString folder = home.path() + "/Corvanta/Enterprise";
        QDir().mkpath(folder);
        const TConnectionParams& db = TTestDatabase::Instance().Params();
        TIniFile file(folder + "/corvanta.ini");
        file.WriteString("Language", "Language", "English");
        file.WriteString("Database", "HostName", db.host);
        file.WriteString("Database", "Port", QString::number(port ? port : db.port));
        file.WriteString("Database", "DatabaseName", db.database);
        file.WriteString("Database", "UserName", db.user);
        // The key is built from the program version and this folder path.
        file.WriteString("Database", "Password",
                         EncodeStoredPassword(db.password, StoredPasswordKey(TdmApp::ProgramVersion(), folder)));
        file.WriteString("Application", "TipsBeforeLogonShowInFuture", tipsBefore);
        file.WriteString("Application", "TipsAfterLogonShowInFuture", tipsAfter);
        // Nothing reaches the disk until UpdateFile.
        file.UpdateFile();
    }
    QString ConfigurationValue(const QString& key)
    {
        // Reads the file afresh each time, so tests see what was actually stored rather than what
        // the data module holds in memory.
        return TIniFile(TdmApp::ConfigurationFileName()).ReadString("Application", key);
    }
    // Expected strings come from the loaded language sections through the data module, so the
    // tests follow the language file instead of repeating its texts.
    QString Text(const QString& section, const QString& key) { return dm->SectionTexts(section).Value(key); }
    QString LogonText(const QString& key) { return Text("DialogEditLogon", key); }
    QString Blocked(int minutes)
    {
        // The blocked message carries a %d for the minutes; Blocked(30) is the text raised on the
        // third wrong password.
        return LogonText("MessageError__UserIdIsBlocked").replace("%d", QString::number(minutes));
    }
    // Committed at once so the change is visible outside this connection, for example to the data
    // module's.
    void Exec(const QString& sql)
    {
        connection->ExecSQL(sql);
        connection->Commit();
    }
    qint64 LogRows(const QString& user, const QString& action)
    {
        // TSql::Text quotes the user id and the action as SQL literals.
        return SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserLog WHERE szUserId = " + TSql::Text(user).Text() +
                           " AND szAction = " + TSql::Text(action).Text());
    }
    // Answers the log-on dialog with the user id and password; Cancel when user is empty.
    void AnswerLogon(const QString& user, const QString& password)
    {
        // Queued before the click that opens the dialog; the handler then runs from inside that
        // dialog's exec().
        OnNextModal([this, user, password](QDialog* dialog) {
            auto* logon = qobject_cast<TDialogEditLogon*>(dialog);
            // Any other dialog is rejected so its exec() returns and the test fails instead of
            // hanging.
            if (!logon) {
                ADD_FAILURE() << "expected the log-on dialog, got " << dialog->objectName().toStdString();
                dialog->reject();
                return;
            }
            ++logonDialogs;
            if (user.isEmpty()) {
                // A real mouse click, so the dialog's own Cancel handling runs.
                QTest::mouseClick(logon->bCancel, Qt::LeftButton);
                return;
            }
            // keyClicks types into the line edits as a user would; the click on bSave then submits
            // them.
            QTest::keyClicks(logon->edUserId, user);
            QTest::keyClicks(logon->edPassword, password);
            QTest::mouseClick(logon->bSave, Qt::LeftButton);
        });
    }
    void Click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QWidget* CloseButton(int index)
    {
        // Depending on the style, the close button may sit on the right or on the left of a tab,
        // so both sides are tried.
        QTabBar* bar = main->PageControl->tabBar();
        QWidget* right = bar->tabButton(index, QTabBar::RightSide);
        return right ? right : bar->tabButton(index, QTabBar::LeftSide);
    }
    bool HasCloseButton(int index)
    {
        QWidget* button = CloseButton(index);
        // The only page may keep a close button that is merely hidden, so a hidden button counts
        // as none.
        return button && !button->isHidden();
    }
    void LogOnThroughWorkplace()
    {
        // Workplace while logged off asks for a log-on first and then opens the workplace list, so
        // afterwards one page is open.
        AnswerLogon(userId, "secret");
        Click(main->bWorkplace);
        // ASSERT_TRUE leaves only this helper; the calling test goes on, and its own later checks
        // report the failure.
        ASSERT_TRUE(dm->CurrentUser);
    }

    // The temporary configuration home, removed together with the fixture.
    QTemporaryDir home;
    std::unique_ptr<TdmApp> dm;
    std::unique_ptr<TFormMain> main;
    QString userId;
    QStringList messages;
    QStringList questions;
    // The reply to the next confirmation question; tests set it to mrNo or mrYes before a click.
    int answer = TModalResult::mrYes;
    // Counts the calls to TerminateHook.
    int terminated = 0;
    // Counts only the log-on dialogs handled through AnswerLogon.
    int logonDialogs = 0;

private:
    QByteArray fOldHome;
    QObject fModalTimers;
    // Shared by every test of the fixture and never reset, so user ids stay unique for the whole
    // run.
    static inline int fUserCounter = 0;
};
}  // namespace

TEST_F(MainWindow, RibbonHasTwelvePagesAndNinetyButtonsByName)
{
    // Twelve ribbon pages, with the Application page first and current.
    EXPECT_EQ(main->ToolBarPager->count(), 12);
    EXPECT_EQ(main->ToolBarPager->currentWidget()->objectName(), "pagemenuApplication");
    EXPECT_EQ(main->ToolBarPager->tabText(0), "Application");
    EXPECT_EQ(TFormMain::Buttons().size(), 90);
    QStringList names;
    // Each table row names a button, its tool bar and its page; the object tree must match this as
    // button, then tool bar group, then page.
    for (const auto& row : TFormMain::Buttons()) {
        auto* button = main->findChild<QToolButton*>(row.button);
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_EQ(button->parent()->objectName(), row.toolBar) << row.button;
        EXPECT_EQ(button->parent()->parent()->objectName(), row.page) << row.button;
        names << row.button;
    }
    // removeDuplicates returns how many entries it removed, so 0 proves the ninety names are
    // distinct.
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_EQ(main->bWorkplace->objectName(), "bWorkplace");
    EXPECT_EQ(main->actionFundsTransfer->objectName(), "actionFundsTransfer");
    EXPECT_EQ(main->bWorkplace->text(), "Workplace");
    EXPECT_EQ(main->findChild<QGroupBox*>("toolbarMasterDataGeneral")->title().trimmed(), "General Master Data");

    // The table state can hide a button or show it disabled; these two checks cover one button of
    // each kind.
    EXPECT_TRUE(main->bReportCOGS->isHidden());
    EXPECT_FALSE(main->bAnalysisBalanceSheet->isEnabled());
    EXPECT_FALSE(main->bAnalysisBalanceSheet->isHidden());
    // These buttons work without anyone logged on.
    for (QToolButton* always :
         {main->bLogon, main->bExit, main->bChangePassword, main->bAbout, main->bToolTips, main->bWorkplace})
        EXPECT_TRUE(always->isEnabled()) << always->objectName().toStdString();
    // An area that is not part of the program yet: its button says so and does nothing. The first
    // such button is taken, so that the areas built meanwhile do not break the check.
    const TFormMain::TButtonRow* missing = nullptr;
    // Looks for a frame button marked as shown whose target class the window registry cannot find.
    for (const auto& row : TFormMain::Buttons())
        if (row.kind == TFormMain::TButtonKind::Frame && row.state == TFormMain::TButtonState::Shown &&
            !TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass))) {
            missing = &row;
            break;
        }
    if (!missing)
        return;  // every area is built
    auto* button = main->findChild<QToolButton*>(QString::fromLatin1(missing->button));
    auto* action = main->findChild<QAction*>(QString::fromLatin1(missing->action));
    ASSERT_TRUE(button && action) << missing->button;
    EXPECT_FALSE(button->isEnabled()) << missing->button;
    EXPECT_EQ(button->toolTip(), "This area is not available yet.");
    // Calling the action's handler directly, past the disabled button, must still open no page.
    main->actionUserManagerExecute(action);
    EXPECT_EQ(main->PageControl->count(), 0);
}

// A page without a caption was a bare close button: the click meant to select it closed it.
TEST_F(MainWindow, EveryPageTabAndTitleShowTheWindowsCaptionAndAClickOnATabSelectsIt)
{
    // The workplace list opened by the log-on is page 0, so opened starts at 1.
    LogOnThroughWorkplace();
    main->show();
    int opened = 1;
    for (const auto& row : TFormMain::Buttons()) {
        // Only frame buttons with a registered class take part, since the others open nothing.
        if (row.kind != TFormMain::TButtonKind::Frame ||
            !TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass)))
            continue;
        SCOPED_TRACE(row.targetClass);
        // Each click adds a new page at the end of the tab widget.
        Click(main->findChild<QToolButton*>(row.button));
        ASSERT_EQ(main->PageControl->count(), ++opened);
        const int index = main->PageControl->count() - 1;
        // The frame is a direct child of its tab page.
        auto* frame =
            main->PageControl->widget(index)->findChild<TFrameAncestor*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(frame, nullptr);
        // The language section is the class name without its leading T: TFrameDataBrowserWorkplace
        // reads the section FrameDataBrowserWorkplace.
        const QString caption = Text(QString::fromLatin1(row.targetClass).mid(1), "lblTitle");
        EXPECT_FALSE(caption.isEmpty());
        // A report's title is the company's own setting ("Balance Sheet", say); every other page
        // shows its caption from the language file.
        if (!QByteArray(row.targetClass).startsWith("TFrameReport")) {
            EXPECT_EQ(frame->lblTitle->text(), caption);
        }
        EXPECT_FALSE(frame->lblTitle->text().isEmpty());
        EXPECT_EQ(main->PageControl->tabText(index), frame->lblTitle->text());
    }
    QTabBar* bar = main->PageControl->tabBar();
    // Clicks the centre of tab 1, then tab 0, then the last tab. Each click must select that tab
    // and leave the page count unchanged.
    for (int index : {1, 0, opened - 1}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        EXPECT_EQ(main->PageControl->currentIndex(), index);
        EXPECT_EQ(main->PageControl->count(), opened);
    }
    // Only a click on the close button closes a page.
    QTest::mouseClick(CloseButton(1), Qt::LeftButton);
    EXPECT_EQ(main->PageControl->count(), opened - 1);
}

// "Save to" opened in the program's working folder and said nothing after saving.
TEST_F(MainWindow, AnExportStartsInTheLastFolderUsedAndTheStatusBarSaysWhereTheFileWent)
{
    // Clicks reach only a window that is shown.
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    LogOnThroughWorkplace();
    // Page 0 is the workplace list opened by the log-on.
    auto* list = main->PageControl->widget(0)->findChild<TFrameDataBrowser*>();
    ASSERT_NE(list, nullptr);
    // The list does not search on opening: the user searches first, and the user's workplace is a row.
    QTest::mouseClick(list->bSearchDefault, Qt::LeftButton);
    ASSERT_GT(list->dbgBrowser->RowCount(), 0);
    ASSERT_TRUE(list->tbSaveTo->isEnabled());
    QTemporaryDir earlier;
    QTemporaryDir chosen;
    // A folder used in an earlier run is kept in the user's configuration.
    TIniFile ini(TdmApp::ConfigurationFileName());
    // Written straight into the configuration file, as an earlier run would have left it.
    ini.WriteString("Application", "LastSaveFolder", earlier.path());
    ini.UpdateFile();

    // Answers the file dialog with a full path. It then checks the folder the dialog opened in,
    // that the file exists, and that status panel 0 names the file with native separators.
    const auto exportTo = [&](const QString& expectedFolder, const QString& file) {
        QString opened;
        OnNextModal([&](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr) << dialog->metaObject()->className();
            opened = files->directory().absolutePath();
            files->selectFile(file);
            // accept is invoked by name as a slot, so the dialog closes as if the user had pressed
            // Save.
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseClick(list->tbSaveTo, Qt::LeftButton);
        EXPECT_EQ(opened, QDir(expectedFolder).absolutePath());
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_TRUE(main->StatusPanel(0)->text().contains(QDir::toNativeSeparators(file)))
            << main->StatusPanel(0)->text().toStdString();
    };
    // The first export opens in the stored earlier folder and saves into chosen.
    exportTo(earlier.path(), QDir(chosen.path()).filePath("Workplaces.xlsx"));
    // Saving stores the folder of the chosen file as the new last folder.
    EXPECT_EQ(ConfigurationValue("LastSaveFolder"), QDir(chosen.path()).absolutePath());
    // The second export must open where the first one saved.
    exportTo(chosen.path(), QDir(chosen.path()).filePath("Again.xlsx"));
    EXPECT_TRUE(messages.filter("E:").isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(MainWindow, StatusBarHasSixPanelsWithDateAndTime)
{
    // Panels 0 to 5 exist and index 6 returns null.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(main->StatusPanel(i), nullptr);
    EXPECT_EQ(main->StatusPanel(6), nullptr);
    EXPECT_EQ(main->StatusPanel(0)->width(), 400);
    // Panel 1 shows the date in year-month-day form and panel 2 a twelve-hour time such as 9:05:07
    // AM.
    EXPECT_EQ(main->StatusPanel(1)->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d (AM|PM)$").match(main->StatusPanel(2)->text()).hasMatch())
        << main->StatusPanel(2)->text().toStdString();
}

TEST_F(MainWindow, WorkplaceWhileLoggedOffAsksForLogOnAndCancelOpensNothing)
{
    // An empty user makes AnswerLogon press Cancel.
    AnswerLogon(QString(), QString());
    Click(main->bWorkplace);
    EXPECT_EQ(logonDialogs, 1);
    EXPECT_EQ(main->PageControl->count(), 0);
    EXPECT_FALSE(dm->CurrentUser);
    // A cancelled log-on writes no log row.
    EXPECT_EQ(LogRows(userId, "Logon"), 0);
}

TEST_F(MainWindow, LogOnOpensTheWorkplaceListAndEveryClickAnotherPage)
{
    AnswerLogon(userId, "secret");
    Click(main->bWorkplace);
    ASSERT_TRUE(dm->CurrentUser);
    EXPECT_EQ(dm->CurrentUser->szUserId, userId);
    // Exactly one message, the log-on success, and no error.
    EXPECT_EQ(messages, QStringList{"I:" + LogonText("Message__LogonSucceeded")});
    EXPECT_EQ(LogRows(userId, "Logon"), 1);
    EXPECT_EQ(main->bLogon->text(), "Log Off");
    // Status panel 4 shows the logged-on user id.
    EXPECT_EQ(main->StatusPanel(4)->text(), userId);

    ASSERT_EQ(main->PageControl->count(), 1);
    const auto* title = main->PageControl->widget(0)->findChild<QLabel*>("lblTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), Text("FrameDataBrowserWorkplace", "lblTitle"));
    EXPECT_EQ(main->PageControl->tabText(0), title->text());
    // The frame's object name is its class name without the leading T.
    EXPECT_EQ(main->PageControl->widget(0)->findChild<QWidget*>("FrameDataBrowserWorkplace")->metaObject()->className(),
              QString("TFrameDataBrowserWorkplace"));
    EXPECT_FALSE(HasCloseButton(0)) << "the only page cannot be closed";

    // A second click while logged on opens another list page without asking again.
    Click(main->bWorkplace);
    EXPECT_EQ(logonDialogs, 1) << "a logged-on user is not asked again";
    ASSERT_EQ(main->PageControl->count(), 2);
    EXPECT_NE(main->PageControl->widget(0), main->PageControl->widget(1));
    EXPECT_EQ(main->PageControl->tabText(1), title->text());
    EXPECT_EQ(main->PageControl->currentIndex(), 1);
    EXPECT_TRUE(HasCloseButton(1));

    // Closing by the tab frees the page with its frame and leaves the last one without a button.
    QPointer<QWidget> closed = main->PageControl->widget(1);
    // Emitting the signal stands for a click on the tab's close button; the QPointer turns null
    // once the page widget is deleted.
    emit main->PageControl->tabCloseRequested(1);
    EXPECT_TRUE(closed.isNull());
    ASSERT_EQ(main->PageControl->count(), 1);
    EXPECT_FALSE(HasCloseButton(0));
}

TEST_F(MainWindow, LogOnButtonShowsTheDialogOnceAndLogsOffAfterTheQuestion)
{
    AnswerLogon(userId, "secret");
    // The Log On button only logs on and opens no page.
    Click(main->bLogon);
    EXPECT_EQ(logonDialogs, 1);
    ASSERT_TRUE(dm->CurrentUser);
    EXPECT_EQ(main->PageControl->count(), 0) << "log-on opens no page";

    // With mrNo the question is recorded but the user stays logged on.
    answer = TModalResult::mrNo;
    Click(main->bLogon);
    EXPECT_EQ(questions, QStringList{"Do you want to log off?"});
    EXPECT_TRUE(dm->CurrentUser) << "No keeps the user logged on";

    answer = TModalResult::mrYes;
    Click(main->bLogon);
    EXPECT_FALSE(dm->CurrentUser);
    EXPECT_EQ(LogRows(userId, "Logoff"), 1);
    EXPECT_EQ(main->bLogon->text(), "Log On");
}

TEST_F(MainWindow, LogOffClosesAllPagesRecordsItAndFreesTheManagers)
{
    LogOnThroughWorkplace();
    Click(main->bWorkplace);
    Click(main->bWorkplace);
    ASSERT_EQ(main->PageControl->count(), 3);
    // The title label's parent is the first page's frame, watched so its deletion can be seen.
    QPointer<QWidget> frame = main->PageControl->widget(0)->findChild<QLabel*>("lblTitle")->parentWidget();
    // The user manager object lives in the factory only while someone is logged on.
    ASSERT_NE(dm->Factory->FindObject("TUser"), nullptr);

    // Logs off directly, without going through the button.
    main->LogOff(false);
    EXPECT_EQ(main->PageControl->count(), 0);
    EXPECT_TRUE(frame.isNull()) << "closing a page frees its frame";
    EXPECT_EQ(LogRows(userId, "Logoff"), 1);
    EXPECT_EQ(dm->Factory->FindObject("TUser"), nullptr);
    EXPECT_FALSE(dm->CurrentUser);
    EXPECT_EQ(main->bLogon->text(), "Log On");
    EXPECT_EQ(main->StatusPanel(4)->text(), userId) << "the last user stays shown until the next log-on";

    // A second user logs on and off the same way.
    const QString second = userId + "b";
    // A second user is added with its own password.
    AddTestUser(*factory, second, "other");
    AnswerLogon(second, "other");
    Click(main->bLogon);
    ASSERT_TRUE(dm->CurrentUser);
    EXPECT_EQ(main->StatusPanel(4)->text(), second);
    main->LogOff(false);
    EXPECT_EQ(LogRows(second, "Logoff"), 1);
    // The first user's log-off count stays at one.
    EXPECT_EQ(LogRows(userId, "Logoff"), 1);
}

TEST_F(MainWindow, ThirdWrongPasswordLocksTheUserIdForThirtyMinutes)
{
    QStringList raised;
    bool lockedOut = false;
    // All four attempts run inside one handler and call bAddClick directly, so each attempt's
    // exception reaches the test.
    OnNextModal([&](QDialog* dialog) {
        auto* logon = qobject_cast<TDialogEditLogon*>(dialog);
        QTest::keyClicks(logon->edUserId, userId);
        // Attempts 1 and 2 are wrong and report an invalid password. Attempt 3 is the third wrong
        // one in a row and also raises the 30-minute block. Attempt 4 is correct but still raises
        // the block.
        for (int attempt = 1; attempt <= 4; ++attempt) {
            logon->edPassword->clear();
            if (attempt == 4)
                QThread::msleep(1100);  // a second later, less than 30 whole minutes are left
            QTest::keyClicks(logon->edPassword, attempt == 4 ? "secret" : "wrong");
            try {
                logon->bAddClick();
            } catch (const EAppError& e) {
                raised << QString("%1:%2").arg(attempt).arg(e.Message());
            }
            if (attempt < 3) {
                EXPECT_EQ(logon->focusWidget(), logon->edPassword);
            }
        }
        // The lock leaves the dialog open rather than closing it.
        lockedOut = logon->isVisible();
        logon->bCancelClick();
    });
    // Logon returns the dialog's result, which after Cancel is not mrYes.
    EXPECT_NE(main->Logon(), TModalResult::mrYes);

    const QString invalid = "E:" + LogonText("MessageError__InvalidPassword");
    // Attempts 1 to 3 each report an invalid password; attempt 4 reports only the block.
    EXPECT_EQ(messages, (QStringList{invalid, invalid, invalid}));
    EXPECT_EQ(raised, (QStringList{"3:" + Blocked(30), "4:" + Blocked(29)}));
    EXPECT_TRUE(lockedOut) << "the dialog stays open";
    EXPECT_FALSE(dm->CurrentUser);
    // The wrong-password counter in the user's record is expected back at 0 once the lock is set.
    EXPECT_EQ(SelectCount(TSql::Fill("SELECT intWrongPassword FROM CRV_SYS_UserInfo WHERE szUserId = %s",
                                     {TSql::Text(userId)})),
              0);
}

TEST_F(MainWindow, LogOnChecksTheUserIdFirstAndTrimsWhatIsTyped)
{
    OnNextModal([&](QDialog* dialog) {
        auto* logon = qobject_cast<TDialogEditLogon*>(dialog);
        // The first submit has an empty user id, so it fails and the focus moves to the user id.
        QTest::keyClicks(logon->edPassword, "secret");
        logon->bAddClick();
        EXPECT_EQ(logon->focusWidget(), logon->edUserId);
        // Spaces around both fields are trimmed before the check, so the log-on succeeds with the
        // plain id.
        QTest::keyClicks(logon->edUserId, "  " + userId + " ");
        logon->edPassword->setText(" secret  ");
        logon->bAddClick();
    });
    EXPECT_EQ(main->Logon(), TModalResult::mrYes);
    // Only the first message is checked; the success message follows it.
    EXPECT_EQ(messages.first(), "E:" + LogonText("MessageError__UserIdCannotBeEmpty"));
    ASSERT_TRUE(dm->CurrentUser);
    EXPECT_EQ(dm->CurrentUser->szUserId, userId);
}

TEST_F(MainWindow, ExpiredUserCannotLogOn)
{
    // A past expiry date makes the user expired.
    Exec(TSql::Fill("UPDATE CRV_SYS_User SET dtmExpired = '2000-01-01' WHERE szUserId = %s", {TSql::Text(userId)}));
    OnNextModal([&](QDialog* dialog) {
        auto* logon = qobject_cast<TDialogEditLogon*>(dialog);
        QTest::keyClicks(logon->edUserId, userId);
        QTest::keyClicks(logon->edPassword, "secret");
        logon->bAddClick();
        // A refused log-on leaves the dialog open.
        EXPECT_TRUE(logon->isVisible());
        logon->bCancelClick();
    });
    EXPECT_EQ(main->Logon(), TModalResult::mrCancel);
    // The expired text comes from the TUser section, not from the dialog's section.
    EXPECT_EQ(messages, QStringList{"E:" + Text("TUser", "MessageError__UserIdExpired")});
    EXPECT_FALSE(dm->CurrentUser);
    EXPECT_EQ(LogRows(userId, "Logon"), 0);
}

TEST_F(MainWindow, AboutAndTipsNeverAskForLogOn)
{
    QString opened;
    // Whatever dialog About opens is recorded by class and closed.
    OnNextModal([&](QDialog* dialog) {
        opened = dialog->metaObject()->className();
        dialog->reject();
    });
    Click(main->bAbout);
    EXPECT_EQ(opened, "TFormSplash");

    // The raw bytes of the configuration, used to prove that Tips writes nothing.
    const QByteArray before = [] {
        QFile file(TdmApp::ConfigurationFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    bool boxEnabled = true;
    OnNextModal([&](QDialog* dialog) {
        opened = dialog->metaObject()->className();
        if (auto* tips = qobject_cast<TDialogEditTips*>(dialog))
            boxEnabled = tips->checkFutureShow->isEnabled();
        dialog->reject();
    });
    Click(main->bToolTips);
    EXPECT_EQ(opened, "TDialogEditTips");
    EXPECT_FALSE(boxEnabled);
    QFile file(TdmApp::ConfigurationFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the Tips button stores nothing";
    EXPECT_EQ(logonDialogs, 0);
    EXPECT_FALSE(dm->CurrentUser);
}

TEST_F(MainWindow, ExitAsksAndLogsOffOnlyOnYes)
{
    answer = TModalResult::mrNo;
    Click(main->bExit);
    // With mrNo the exit is only asked about and nothing ends.
    EXPECT_EQ(questions, QStringList{"Do you want to exit Corvanta Enterprise?"});
    EXPECT_EQ(terminated, 0);

    answer = TModalResult::mrYes;
    Click(main->bExit);
    EXPECT_EQ(terminated, 1) << "nobody logged on: no log-on dialog, no log-off";
    EXPECT_EQ(logonDialogs, 0);

    // Logged on and with the answer still mrYes, Exit logs off, closes the pages and calls the
    // hook a second time.
    LogOnThroughWorkplace();
    Click(main->bExit);
    EXPECT_EQ(terminated, 2);
    EXPECT_EQ(LogRows(userId, "Logoff"), 1);
    EXPECT_EQ(main->PageControl->count(), 0);
    EXPECT_FALSE(dm->CurrentUser);
}

TEST_F(MainWindow, ClosingTheWindowWhileLoggedOnRecordsTheLogOff)
{
    main->show();
    LogOnThroughWorkplace();
    // close() returns true when the close event is accepted; no question is asked on the way.
    EXPECT_TRUE(main->close());
    EXPECT_EQ(LogRows(userId, "Logoff"), 1);
    EXPECT_FALSE(dm->CurrentUser);
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindow, EscapeDoesNotCloseTheMainWindow)
{
    main->show();
    // Escape sent to the window itself must not hide it.
    QTest::keyClick(main.get(), Qt::Key_Escape);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindow, ChangePasswordChecksTheOldOneAndTheConfirmation)
{
    LogOnThroughWorkplace();
    // Clears the log-on success message so only this dialog's messages are compared.
    messages.clear();
    const QString changePassword = Text("DialogEditChangePassword", "MessageError__WrongOldPassword");
    OnNextModal([&](QDialog* dialog) {
        auto* change = qobject_cast<TDialogEditChangePassword*>(dialog);
        ASSERT_NE(change, nullptr);
        // The dialog is opened for the logged-on user's id.
        EXPECT_EQ(change->EntryKey, userId);
        // The first try has a wrong old password.
        QTest::keyClicks(change->edOldPassword, "wrong");
        QTest::keyClicks(change->edNewPassword, "fresh");
        QTest::keyClicks(change->edConfirmation, "fresh");
        change->bAddClick();
        // The second try has the right old password, but the confirmation differs only in case and
        // is refused, so the focus goes to the confirmation.
        change->edOldPassword->setText("secret");
        change->edConfirmation->setText("Fresh");
        change->bAddClick();
        EXPECT_EQ(change->focusWidget(), change->edConfirmation);
        // The third try matches in every field and changes the password.
        change->edConfirmation->setText("fresh");
        change->bAddClick();
    });
    Click(main->bChangePassword);
    EXPECT_EQ(messages,
              (QStringList{"E:" + changePassword,
                           "E:" + Text("DialogEditChangePassword", "MessageError__ConfirmedPasswordDoesntMatch"),
                           "I:" + Text("DialogEditChangePassword", "MessageDialog__PasswordChanged")}));
    // The factory's TUser object confirms that only the new password now works.
    IUser* users = factory->Get<IUser>("TUser");
    EXPECT_TRUE(users->IsPasswordValid(userId, "fresh"));
    EXPECT_FALSE(users->IsPasswordValid(userId, "secret"));
}

namespace {
// Tips stored for no workplace: two before the log-on (the second without an English text) and
// one after it.
void StoreTips(TDbConnection& connection)
{
    // Tip 4 belongs to another workplace and is expected to be left out. Tip 1's language id is
    // lower-case yet expected to show for English, and tip 2 has only a German text.
    connection.ExecSQL("DELETE FROM CRV_SYS_Tips");
    connection.ExecSQL(
        "INSERT INTO CRV_SYS_Tips(intTipsId, szClassId, szWorkplaceId) VALUES "
        "(1, 'BeforeLogon', ''), (2, 'BeforeLogon', ''), (3, 'AfterLogon', ''), (4, 'AfterLogon', 'WP9')");
    connection.ExecSQL(
        "INSERT INTO CRV_SYS_TipsMessage(intTipsId, szLanguageId, szMessage) VALUES "
        "(1, 'english', 'First tip'), (2, 'German', 'Zweiter Tipp'), (3, 'English', 'After tip'), "
        "(4, 'English', 'Elsewhere')");
    connection.Commit();
}
}  // namespace

TEST_F(MainWindow, TipsDialogWalksThroughTheTipsOfItsClass)
{
    StoreTips(*connection);
    // The state of both buttons and the shown text at one look.
    struct Step
    {
        bool previous, next;
        QString text;
    };
    QList<Step> seen;
    OnNextModal([&](QDialog* dialog) {
        auto* tips = qobject_cast<TDialogEditTips*>(dialog);
        auto look = [&] {
            seen << Step{tips->bPreviousTips->isEnabled(), tips->bNextTips->isEnabled(), tips->memoTips->toPlainText()};
        };
        // Looks at the first tip, then after two steps forward and one step back.
        look();
        QTest::mouseClick(tips->bNextTips, Qt::LeftButton);
        look();
        QTest::mouseClick(tips->bNextTips, Qt::LeftButton);
        look();
        QTest::mouseClick(tips->bPreviousTips, Qt::LeftButton);
        look();
        tips->bCancelClick();
    });
    main->ShowTips();
    // Every class, in the order the database gives; the tip of another workplace is not shown.
    ASSERT_EQ(seen.size(), 4);
    // The first three looks are the three tips in database order. Sorted, they must be the empty
    // text, the after tip and the first tip.
    QStringList texts{seen[0].text, seen[1].text, seen[2].text};
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"", "After tip", "First tip"})) << "no text in the current language: empty";
    // The first tip allows only Next and the last allows only Previous.
    EXPECT_TRUE(!seen[0].previous && seen[0].next);
    EXPECT_TRUE(seen[1].previous && seen[1].next);
    EXPECT_TRUE(seen[2].previous && !seen[2].next);
    // Stepping back from the last tip returns to the second.
    EXPECT_EQ(seen[3].text, seen[1].text);
    EXPECT_TRUE(seen[3].previous && seen[3].next);
}

TEST_F(MainWindow, EmptyOrSingleTipListLeavesBothButtonsDisabled)
{
    connection->ExecSQL("DELETE FROM CRV_SYS_Tips");
    connection->Commit();
    // false passes no list at all (nullptr); true passes a list holding one tip.
    for (const bool single : {false, true}) {
        TTipsList list;
        if (single) {
            auto tip = std::make_unique<TEntryTips>();
            auto text = std::make_unique<TEntryTipsMessage>();
            text->szLanguageId = "English";
            text->szMessage = "Only tip";
            tip->Messages.push_back(std::move(text));
            list.push_back(std::move(tip));
        }
        // Built directly, not through the main window, from a list, a language and a class.
        TDialogEditTips tips(single ? &list : nullptr, "English", "BeforeLogon");
        bool previous = true, next = true;
        QString text = "x";
        OnNextModal([&](QDialog* dialog) {
            // Tips is the only dialog opened here, so the cast needs no check.
            auto* shown = static_cast<TDialogEditTips*>(dialog);
            previous = shown->bPreviousTips->isEnabled();
            next = shown->bNextTips->isEnabled();
            text = shown->memoTips->toPlainText();
            shown->bCancelClick();
        });
        tips.ShowTips();
        EXPECT_FALSE(previous);
        EXPECT_FALSE(next);
        EXPECT_EQ(text, single ? "Only tip" : "");
        EXPECT_EQ(tips.windowTitle(), "Tips");
    }
}

TEST_F(MainWindow, TipsBeforeAndAfterLogOnStoreTheirBoxInTheConfiguration)
{
    StoreTips(*connection);
    // The window goes before the data module, as in TearDown. The configuration is then rewritten
    // with both tips switches on, and both objects are rebuilt to read it.
    main.reset();
    dm.reset();
    WriteConfiguration("1", "1");
    // Built without the failure callback that SetUp passes.
    dm = std::make_unique<TdmApp>();
    dm->DatabaseConnection.SetReconnectWait(20);
    main = std::make_unique<TFormMain>();

    QStringList order;
    // The tips before the log-on come first; their box is unticked, so they will not come again.
    OnNextModal([&](QDialog* dialog) {
        auto* tips = qobject_cast<TDialogEditTips*>(dialog);
        ASSERT_NE(tips, nullptr);
        order << "before:" + tips->memoTips->toPlainText();
        EXPECT_TRUE(tips->checkFutureShow->isChecked());
        EXPECT_TRUE(tips->checkFutureShow->isEnabled());
        tips->checkFutureShow->setChecked(false);
        tips->bCancelClick();
        OnNextModal([&](QDialog* next) {
            order << next->metaObject()->className();
            auto* logon = qobject_cast<TDialogEditLogon*>(next);
            QTest::keyClicks(logon->edUserId, userId);
            QTest::keyClicks(logon->edPassword, "secret");
            // notThis is the log-on dialog, which stays the active modal widget until bAddClick
            // closes it, so this timer waits for the tips dialog that follows.
            OnNextModal(
                [&](QDialog* after) {
                    auto* tips = qobject_cast<TDialogEditTips*>(after);
                    ASSERT_NE(tips, nullptr);
                    order << "after:" + tips->memoTips->toPlainText();
                    tips->bCancelClick();  // ticked: the tips after the log-on stay on
                },
                next);
            logon->bAddClick();
        });
    });
    EXPECT_EQ(main->Logon(), TModalResult::mrYes);
    EXPECT_EQ(order, (QStringList{"before:First tip", "TDialogEditLogon", "after:After tip"}));
    // The unticked before-tips switch is stored as 0, the after-tips switch stays 1, and the data
    // module's own settings agree.
    EXPECT_EQ(ConfigurationValue("TipsBeforeLogonShowInFuture"), "0");
    EXPECT_EQ(ConfigurationValue("TipsAfterLogonShowInFuture"), "1");
    EXPECT_EQ(dm->ApplicationSettings.Value("TipsBeforeLogonShowInFuture"), "0");
}

TEST_F(MainWindow, UnreachableServerCanBeGivenUpInsteadOfWaitingWithoutEnd)
{
    main.reset();
    dm.reset();
    WriteConfiguration("1", "0", 1);  // nothing listens on port 1
    dm = std::make_unique<TdmApp>();
    dm->DatabaseConnection.SetReconnectWait(20);
    // Installs the wait window shown while the connection is retried.
    InstallReconnectWait(dm->DatabaseConnection, dm->Messages);
    main = std::make_unique<TFormMain>();

    // The user gives up as soon as the wait window is there (whichever attempt that is).
    QString shown;
    // The test uses its own timer here, since it only cancels the wait window. The timer keeps
    // polling until the local goes at the end of the test.
    QTimer giveUp;
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            shown = wait->labelText();
            wait->cancel();
        }
    });
    giveUp.start(5);
    QString raised;
    // Cancelling the wait makes Logon throw EAppError with the restore message.
    try {
        main->Logon();
    } catch (const EAppError& e) {
        raised = e.Message();
    }
    EXPECT_EQ(raised, "The connection to the database could not be restored.");
    EXPECT_TRUE(shown.startsWith("Connecting to the database server (attempt ")) << shown.toStdString();
    EXPECT_FALSE(dm->CurrentUser);
}

TEST_F(MainWindow, RibbonIconsShareOneSizeAndDisabledButtonsShowGreyIcons)
{
    // The tab widget of the ribbon has no corner widgets.
    EXPECT_EQ(main->ToolBarPager->cornerWidget(Qt::TopLeftCorner), nullptr);
    EXPECT_EQ(main->ToolBarPager->cornerWidget(Qt::TopRightCorner), nullptr);
    int disabled = 0;
    for (const auto& row : TFormMain::Buttons()) {
        SCOPED_TRACE(row.button);
        auto* button = main->findChild<QToolButton*>(row.button);
        ASSERT_NE(button, nullptr);
        // Every icon is 32 by 32, and actualSize matching proves that none is drawn smaller.
        EXPECT_EQ(button->iconSize(), QSize(32, 32));
        EXPECT_EQ(button->icon().actualSize(button->iconSize()), button->iconSize());
        if (button->isEnabled())
            continue;
        ++disabled;
        // The disabled-mode pixmap is taken at scale 1.0. A pixel counts as coloured when it is
        // not fully transparent and its channels differ: (120,120,120) is grey, (200,30,30) is
        // coloured. So 0 means every visible pixel is grey.
        const QImage image = button->icon().pixmap(button->iconSize(), 1.0, QIcon::Disabled).toImage();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                coloured += qAlpha(p) > 0 && (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ? 1 : 0;
            }
        EXPECT_EQ(coloured, 0);
    }
    // At least one button must be disabled, such as the balance sheet button, so the grey check
    // runs at all.
    EXPECT_GT(disabled, 0);
}
