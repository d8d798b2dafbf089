/*
 * Tests the reconnect wait window shown when the database server stops answering. A private
 * server, started once for the suite, can be made to hang. The connection gets a short I/O timeout
 * and a long reconnect wait, so the window stays until the test clicks Give up. WhenTheWaitShows
 * polls for that modal window, records its label and runs an action on it. ErrorOf turns the
 * EAppError thrown by the aborted call into its message. One test aborts a plain read; the other
 * aborts a transaction, and its first insert must be gone afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"
#include "framework/NameValueList.h"
#include "framework/ServerWait.h"
#include "tests/support/PrivateServer.h"
#include "ui/ReconnectWait.h"

namespace {
// An empty manager registered by name, so the factory can hand out an IManager that runs SQL over
// the test's connection.
class TReconnectWaitProbe : public IManager
{
};
REGISTER_MANAGER(TReconnectWaitProbe)

// The program's wait window in front of a server that hangs: a server of the test's own, so that
// it can be stopped.
class ReconnectWaitWindow : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Shared by every test through the static pointer and stopped once, in TearDownTestSuite.
        server = new TPrivateServer;
        ASSERT_TRUE(server->Start("waitprobe"));
    }
    static void TearDownTestSuite()
    {
        server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        connection.SetParams(server->Params());
        connection.SetIoTimeout(1);
        connection.SetReconnectWait(10000);  // the window stays until the test acts
        connection.Connect();
        TNameValueList texts;
        texts.Add("Message__ReconnectingToDatabase", "Reconnecting to the database, attempt %s ...");
        texts.Add("Caption__GiveUpReconnecting", "Give up");
        // The texts match what the tests expect on the window's label and button.
        InstallReconnectWait(connection, texts);
        factory = std::make_unique<TFactoryObject>(TManagerEnvironment{&connection, nullptr, nullptr});
        manager = factory->Get<IManager>("TReconnectWaitProbe");
        // An InnoDB table supports rollback, which the transaction test depends on; emptying and
        // committing it gives each test zero rows to start from.
        manager->ExecSQL("CREATE TABLE IF NOT EXISTS w (id INT PRIMARY KEY) ENGINE=InnoDB");
        manager->ExecSQL("DELETE FROM w");
        manager->CommitOrRollback([] {});
    }
    void TearDown() override
    {
        // The server resumes first, so that disconnecting and the next test find it answering
        // again.
        server->Resume();
        SetServerWait({});
        factory.reset();
        connection.Disconnect();
    }
    // Runs `act` on the wait window once it shows; the label it showed goes to shownText.
    void WhenTheWaitShows(std::function<void(QProgressDialog&)> act)
    {
        // Polling is needed because the window appears only inside the blocking database call. The
        // timer is parented to the application and deletes itself once it finds the window.
        auto* poll = new QTimer(qApp);
        poll->setInterval(20);
        // act is captured by value because the lambda runs after this method has returned.
        QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
            auto* wait = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!wait || wait->objectName() != "FormReconnectWait")
                return;
            poll->stop();
            poll->deleteLater();
            shownText = wait->findChild<QLabel*>()->text();
            act(*wait);
        });
        poll->start();
    }
    static void ClickGiveUp(QProgressDialog& wait)
    {
        auto* button = wait.findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Give up");
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static inline TPrivateServer* server = nullptr;
    TDbConnection connection;
    std::unique_ptr<TFactoryObject> factory;
    IManager* manager = nullptr;
    QString shownText;
};

// Returns "<no error>" when the action completes, so a missing error shows up as a text mismatch;
// exceptions of other types propagate.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}
}  // namespace

TEST_F(ReconnectWaitWindow, GivingUpOnAHangingServerEndsTheReadWithAClearError)
{
    server->Hang();
    // The window watch is armed before the query, because the query does not return until Give up
    // is clicked.
    WhenTheWaitShows(ClickGiveUp);
    EXPECT_EQ(ErrorOf([&] { manager->OpenQuery("SELECT 1"); }),
              "The connection to the database could not be restored.");
    EXPECT_TRUE(shownText.startsWith("Reconnecting to the database, attempt")) << shownText.toStdString();
}

TEST_F(ReconnectWaitWindow, GivingUpInsideATransactionSaysTheChangesWereNotSaved)
{
    WhenTheWaitShows(ClickGiveUp);
    const QString error = ErrorOf([&] {
        manager->CommitOrRollback([&] {
            manager->ExecSQL("INSERT INTO w VALUES (1)");
            // The first insert has reached the server; the hang makes the second insert wait and
            // shows the window.
            server->Hang();
            manager->ExecSQL("INSERT INTO w VALUES (2)");
        });
    });
    EXPECT_TRUE(error.contains("not saved")) << error.toStdString();
    EXPECT_FALSE(shownText.isEmpty());
    // With the server back and a short reconnect wait, the count query runs; zero rows shows that
    // the first insert was rolled back.
    server->Resume();
    connection.SetReconnectWait(10);
    EXPECT_EQ(manager->OpenQuery("SELECT COUNT(*) AS n FROM w")->FieldByName("n").AsInteger(), 0);
}
