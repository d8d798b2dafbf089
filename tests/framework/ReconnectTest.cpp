#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"

namespace {
class TReconnectProbe : public IManager
{
};
REGISTER_MANAGER(TReconnectProbe)

// A server of this test's own: it is stopped and started again, which the shared one must not be.
// Set up once for the suite; each test finds it running.
class Reconnection : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        ASSERT_EQ(Db({"start", dir->path()}), 0);
        ASSERT_EQ(Db({"create", dir->path(), "probe"}), 0);
    }
    static void TearDownTestSuite()
    {
        Db({"stop", dir->path()});
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(Db({"start", dir->path(), Read("port")}), 0);
        params.port = Read("port").toInt();
        params.user = "crv";
        params.password = Read("password");
        params.database = "probe";
        connection.SetParams(params);
        connection.SetReconnectWait(10);
        factory = std::make_unique<TFactoryObject>(TManagerEnvironment{&connection, nullptr, nullptr});
        manager = factory->Get<IManager>("TReconnectProbe");
    }
    void TearDown() override
    {
        Resume();
        factory.reset();
        connection.Disconnect();
    }
    // The server process stops answering without going away, as a hung machine would.
    void Hang()
    {
        pid = Read("mysqld.pid").toInt();
        ASSERT_GT(pid, 0);
        ASSERT_EQ(kill(pid, SIGSTOP), 0);
        // The signal takes effect a moment later; until then the server may still answer.
        for (int i = 0; i < 1000 && !Stopped(); ++i)
            QThread::msleep(5);
        ASSERT_TRUE(Stopped());
    }
    bool Stopped() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        const qsizetype end = text.lastIndexOf(')');  // the name may hold blanks
        return end > 0 && text.mid(end + 2, 1) == "T";
    }
    void Resume()
    {
        if (pid > 0)
            kill(pid, SIGCONT);
        pid = 0;
    }
    static QString Read(const QString& name)
    {
        QFile file(dir->filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }
    static int Db(const QStringList& arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(CRV_SOURCE_DIR "/scripts/db", arguments);
        return p.waitForFinished(120000) ? p.exitCode() : -1;
    }

    static inline QTemporaryDir* dir = nullptr;
    TConnectionParams params;
    TDbConnection connection;
    std::unique_ptr<TFactoryObject> factory;
    IManager* manager = nullptr;
    pid_t pid = 0;
};

// Short timeouts for the hanging server: the statement gives up waiting after a second.
class HangingServer : public Reconnection
{
protected:
    void SetUp() override
    {
        Reconnection::SetUp();
        connection.SetIoTimeout(1);
        manager->OpenQuery("SELECT 1");
    }
};
}  // namespace

TEST_F(Reconnection, FirstStatementOpensTheConnection)
{
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(manager->OpenQuery("SELECT 1 AS one")->FieldByName("one").AsInteger(), 1);
    EXPECT_TRUE(connection.Connected());
}

TEST_F(Reconnection, ReadWaitsWhileTheServerIsDownAndSucceedsWhenItIsBack)
{
    manager->OpenQuery("SELECT 1");
    ASSERT_EQ(Db({"stop", dir->path()}), 0);
    int attempts = 0;
    connection.SetReconnectWaiter([&](int attempt, int) {
        attempts = attempt;
        if (attempt == 3)
            EXPECT_EQ(Db({"start", dir->path(), QString::number(params.port)}), 0);
        return attempt < 50;
    });
    EXPECT_EQ(manager->OpenQuery("SELECT 2 AS two")->FieldByName("two").AsInteger(), 2);
    EXPECT_GE(attempts, 3);
}

TEST_F(Reconnection, GivingUpRaisesAClearError)
{
    manager->OpenQuery("SELECT 1");
    ASSERT_EQ(Db({"stop", dir->path()}), 0);
    connection.SetReconnectWaiter([](int attempt, int) { return attempt < 2; });
    try {
        manager->OpenQuery("SELECT 1");
        FAIL() << "no error";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "The connection to the database could not be restored.");
    }
}

TEST_F(Reconnection, ConnectionLostInsideATransactionRaisesAndCommitsNothing)
{
    manager->ExecSQL("CREATE TABLE IF NOT EXISTS t (id INT PRIMARY KEY) ENGINE=InnoDB");
    manager->ExecSQL("DELETE FROM t");
    manager->CommitOrRollback([] {});
    manager->ExecSQL("INSERT INTO t VALUES (1)");
    ASSERT_EQ(Db({"stop", dir->path()}), 0);
    ASSERT_EQ(Db({"start", dir->path(), QString::number(params.port)}), 0);
    try {
        manager->CommitOrRollback([&] { manager->ExecSQL("INSERT INTO t VALUES (2)"); });
        FAIL() << "no error";
    } catch (const EAppError& e) {
        EXPECT_TRUE(e.Message().contains("not saved")) << e.Message().toStdString();
    }
    EXPECT_EQ(manager->OpenQuery("SELECT COUNT(*) AS n FROM t")->FieldByName("n").AsInteger(), 0);
}

TEST_F(HangingServer, AReadReachesTheWaitAndGivingUpEndsItWithAClearError)
{
    int calls = 0, firstAttempt = 0;
    connection.SetReconnectWaiter([&](int attempt, int) {
        if (++calls == 1)
            firstAttempt = attempt;
        return false;
    });
    Hang();
    try {
        manager->OpenQuery("SELECT 1");
        FAIL() << "no error";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "The connection to the database could not be restored.");
    }
    EXPECT_EQ(calls, 1);
    EXPECT_GE(firstAttempt, 1);
}

TEST_F(HangingServer, AReadGoesThroughWhenTheServerAnswersAgain)
{
    connection.SetReconnectWaiter([&](int, int) {
        Resume();
        return true;
    });
    Hang();
    EXPECT_EQ(manager->OpenQuery("SELECT 7 AS seven")->FieldByName("seven").AsInteger(), 7);
}

TEST_F(HangingServer, AStatementThatHangsMidwayShowsTheWaitAtOnce)
{
    // The ping passes; the statement itself outlasts the timeout.
    std::vector<int> attempts;
    connection.SetReconnectWaiter([&](int attempt, int) {
        attempts.push_back(attempt);
        return false;
    });
    EXPECT_THROW(manager->OpenQuery("SELECT SLEEP(3)"), EAppError);
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0], 2);  // the window's attempt: no silent first wait after a timeout
}

TEST_F(HangingServer, OpenChangesAreReportedNotSavedAndNothingIsCommitted)
{
    manager->ExecSQL("CREATE TABLE IF NOT EXISTS h (id INT PRIMARY KEY) ENGINE=InnoDB");
    manager->ExecSQL("DELETE FROM h");
    manager->CommitOrRollback([] {});
    for (bool giveUp : {false, true}) {
        SCOPED_TRACE(giveUp ? "the user gives up" : "the server comes back");
        connection.SetReconnectWaiter([&](int, int) {
            if (giveUp)
                return false;
            Resume();
            return true;
        });
        try {
            manager->CommitOrRollback([&] {
                manager->ExecSQL("INSERT INTO h VALUES (1)");
                Hang();
                manager->ExecSQL("INSERT INTO h VALUES (2)");
            });
            FAIL() << "no error";
        } catch (const EAppError& e) {
            EXPECT_TRUE(e.Message().contains("not saved")) << e.Message().toStdString();
        }
        Resume();
        connection.SetReconnectWaiter(nullptr);
        EXPECT_EQ(manager->OpenQuery("SELECT COUNT(*) AS n FROM h")->FieldByName("n").AsInteger(), 0);
        // the next action starts clean
        manager->CommitOrRollback([&] { manager->ExecSQL("INSERT INTO h VALUES (3)"); });
        manager->CommitOrRollback([&] { manager->ExecSQL("DELETE FROM h"); });
    }
}
