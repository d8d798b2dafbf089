/*
 * Runs the whole start-up routine, RunStartUp, through TStartUpHooks: a temporary configuration
 * home, program folder and download folder, no splash delay, and an answer hook that records
 * dialogs instead of showing them. Each test writes a configuration file, runs the start-up under
 * a 10 s guard, and checks the exit code and the recorded messages and questions. It also checks
 * whether the main window appeared and, for updates, what the test update server was asked for and
 * what landed in the program folder. The mainWindowShown hook closes the window on the next turn
 * of the loop, which lets RunStartUp return.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "tests/support/UpdateServer.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/Form_Splash.h"
#include "ui/StartUp.h"

namespace {
// A configuration home of its own, message boxes and questions recorded instead of shown.
class StartUp : public testing::Test
{
protected:
    // The configuration home is redirected before anything reads configuration. The folder created
    // here is the one WriteConfiguration writes into.
    void SetUp() override
    {
        fOldHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        QDir().mkpath(home.path() + "/Corvanta/Enterprise");
        hooks.splashMilliseconds = 0;
        // Confirmations are answered with answer, which is mrNo unless a test changes it. Errors
        // and information are kept with an "E:" or "I:" prefix so the tests can tell them apart.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& text) {
            if (kind == TDialogKind::Confirmation) {
                questions << text;
                return answer;
            }
            messages << (kind == TDialogKind::Error ? "E:" : "I:") + text;
            return TModalResult::mrOk;
        });
        // Records the title, the visibility and the connection state at the moment the window is
        // shown, before the queued close takes effect.
        hooks.mainWindowShown = [this](TFormMain& window) {
            mainWindowTitle = window.windowTitle();
            mainWindowVisible = window.isVisible();
            connected = TdmApp::Instance()->DatabaseConnection.Connected();
            // Closing the last window ends the loop, as the caption's close button does.
            QTimer::singleShot(0, &window, &QWidget::close);
        };
        hooks.programFolder = program.path();
        hooks.downloadFolder = downloads.path();
        hooks.currentVersion = "1.0.0.1";
    }
    void TearDown() override
    {
        // Clears the hook so that later tests show real dialogs again, and restores the caller's
        // configuration home.
        TDialogs::SetAnswerHook({});
        qputenv("XDG_CONFIG_HOME", fOldHome);
    }
    void WriteConfiguration(const QByteArray& text)
    {
        QFile file(home.path() + "/Corvanta/Enterprise/corvanta.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Uses the same database settings as the unreachable-database test, adds the test server as
    // the update host, and adds the public key that signatures are checked against.
    QByteArray Configuration(const TTestUpdateServer& server, const TTestSigningKey& key)
    {
        return "[Language]\nLanguage=English\n[Database]\nHostName=127.0.0.1\nPort=1\n[Update]\nHost=" +
               server.Host().toUtf8() + "\nPublicKey=" + key.PublicKeyBase64().toUtf8() + "\n";
    }
    // Runs the start-up; a loop that does not end by itself is ended after 10 s and reported.
    int Run()
    {
        // If the loop never ends, the guard closes all windows and quits, so RunStartUp still
        // returns and the test fails instead of hanging the suite.
        bool stuck = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&stuck] {
            stuck = true;
            QApplication::closeAllWindows();
            QApplication::quit();
        });
        guard.start(10000);
        const int code = RunStartUp(hooks);
        EXPECT_FALSE(stuck) << "the message loop did not end";
        return code;
    }

    QTemporaryDir home;
    QTemporaryDir program;
    QTemporaryDir downloads;
    TStartUpHooks hooks;
    QStringList messages;
    QStringList questions;
    int answer = TModalResult::mrNo;
    QString mainWindowTitle;
    bool mainWindowVisible = false;
    bool connected = true;
    QByteArray fOldHome;
};

// Returns an empty array when the file cannot be opened, so a file that was never written compares
// unequal to any expected content.
QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// With a one-second splash, the whole run must take at least that long. The database is never
// reached, because no statement runs before the log-on.
TEST_F(StartUp, UnreachableDatabaseStillShowsTheMainWindowAfterTheSplash)
{
    WriteConfiguration("[Language]\nLanguage=English\n[Database]\nHostName=127.0.0.1\nPort=1\n");
    hooks.splashMilliseconds = 1000;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Run(), 0);
    EXPECT_GE(timer.elapsed(), 1000) << "the splash stays for a second";
    EXPECT_TRUE(mainWindowVisible);
    EXPECT_EQ(mainWindowTitle, "Corvanta Enterprise");
    EXPECT_FALSE(connected) << "no statement runs before the log-on";
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(TdmApp::Instance(), nullptr) << "the data module is freed at the end";
}

// No configuration file is written here. The hook leaves the window open, yet the run must still
// end without the guard firing, after reporting one error.
TEST_F(StartUp, MissingConfigurationIsReportedAndTheLoopEndsAtOnce)
{
    hooks.mainWindowShown = [this](TFormMain&) { mainWindowVisible = true; };  // nobody closes it
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(messages, QStringList{"E:Cannot read configuration file. Application was terminated abnormally."});
    EXPECT_TRUE(mainWindowVisible);
}

// An exception thrown while the main window is shown is reported by its message key, not by the
// exception's own text.
TEST_F(StartUp, MainWindowFailureShowsTheUntranslatedKey)
{
    WriteConfiguration("[Language]\nLanguage=English\n");
    hooks.mainWindowShown = [](TFormMain&) { throw EAppError("no window today"); };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(messages, QStringList{"E:DATAMODULE_MESSAGEERROR_DATABASE_CONNECTION_ERROR"});
}

// These database settings make the data module fail while the configuration is read. The run
// returns non-zero and the main window is never shown.
TEST_F(StartUp, DataModuleErrorEndsTheProgramBeforeTheMainWindow)
{
    WriteConfiguration("[Database]\nPassword=%41%42\n");
    bool shown = false;
    hooks.mainWindowShown = [&shown](TFormMain&) { shown = true; };
    EXPECT_NE(Run(), 0);
    EXPECT_EQ(messages, QStringList{"E:Wrong message length."});
    EXPECT_FALSE(shown);
}

TEST_F(StartUp, SplashCopyrightFromTheLanguageFile)
{
    WriteConfiguration("[Language]\nLanguage=English\n");
    TdmApp dm;
    TFormSplash splash;
    EXPECT_EQ(splash.stCopyright->text(), QStringLiteral("Copyright (c) %1 Corvanta").arg(QDate::currentDate().year()));
}

// The archive is signed with the key the configuration trusts, and the question is answered Yes.
// It is asked once and names the new version. The file in the program folder is replaced, and one
// information message follows.
TEST_F(StartUp, SignedUpdateAcceptedIsInstalledThenTheMainWindowOpens)
{
    TTestUpdateServer server;
    ASSERT_TRUE(server.Started());
    TTestSigningKey key;
    server.Publish("2.1.3", "1.0.0.2", "corvanta-1.0.0.2.tar", MakeTestTar({{"corvanta", "new program", '0', 0755}}),
                   key);
    WriteConfiguration(Configuration(server, key));
    answer = TModalResult::mrYes;
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains("1.0.0.2")) << questions[0].toStdString();
    EXPECT_EQ(ReadFile(program.filePath("corvanta")), "new program");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("I:The update was installed")) << messages[0].toStdString();
    EXPECT_TRUE(mainWindowVisible);
}

// Declining still fetches the update index, but the archive is never requested and the program
// folder stays empty.
TEST_F(StartUp, UpdateDeclinedDownloadsNothing)
{
    TTestUpdateServer server;
    ASSERT_TRUE(server.Started());
    TTestSigningKey key;
    server.Publish("2.1.3", "1.0.0.2", "corvanta-1.0.0.2.tar", MakeTestTar({{"corvanta", "new"}}), key);
    WriteConfiguration(Configuration(server, key));
    answer = TModalResult::mrNo;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(server.WasRequested("updates.INF"));
    EXPECT_FALSE(server.WasRequested("corvanta-1.0.0.2.tar"));
    EXPECT_TRUE(QDir(program.path()).isEmpty());
    EXPECT_TRUE(mainWindowVisible);
}

// The archive is signed by a key the configuration does not trust. It is refused with one error
// before any question is asked, and the start-up goes on to the main window.
TEST_F(StartUp, BadlySignedUpdateIsRefusedAndTheStartUpGoesOn)
{
    TTestUpdateServer server;
    ASSERT_TRUE(server.Started());
    TTestSigningKey key;
    TTestSigningKey stranger;
    server.Publish("2.1.3", "1.0.0.2", "corvanta-1.0.0.2.tar", MakeTestTar({{"corvanta", "evil"}}), stranger);
    WriteConfiguration(Configuration(server, key));
    answer = TModalResult::mrYes;
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(questions.isEmpty()) << "a refused update is not offered";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("E:The update was refused")) << messages[0].toStdString();
    EXPECT_TRUE(QDir(program.path()).isEmpty());
    EXPECT_TRUE(mainWindowVisible);
}

// An update host that does not answer produces neither a question nor a message.
TEST_F(StartUp, NoUpdateServerAsksNothing)
{
    WriteConfiguration("[Language]\nLanguage=English\n[Update]\nHost=127.0.0.1:1\nPublicKey=AAAA\n");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(mainWindowVisible);
}
