#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"
#include "framework/ServerWait.h"
#include "tests/support/PrivateServer.h"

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
        server = new TPrivateServer;
        ASSERT_TRUE(server->Start("probe"));
    }
    static void TearDownTestSuite()
    {
        server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server->Restart());
        connection.SetParams(server->Params());
        connection.SetReconnectWait(10);
        factory = std::make_unique<TFactoryObject>(TManagerEnvironment{&connection, nullptr, nullptr});
        manager = factory->Get<IManager>("TReconnectProbe");
    }
    void TearDown() override
    {
        server->Resume();
        factory.reset();
        connection.Disconnect();
    }
    static int Stop() { return server->Stop() ? 0 : 1; }
    static int Start() { return server->Restart() ? 0 : 1; }
    static void Hang() { server->Hang(); }
    static void Resume() { server->Resume(); }

    static inline TPrivateServer* server = nullptr;
    TDbConnection connection;
    std::unique_ptr<TFactoryObject> factory;
    IManager* manager = nullptr;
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
    ASSERT_EQ(Stop(), 0);
    int attempts = 0;
    connection.SetReconnectWaiter([&](int attempt, int) {
        attempts = attempt;
        if (attempt == 3) {
            EXPECT_EQ(Start(), 0);
        }
        return attempt < 50;
    });
    EXPECT_EQ(manager->OpenQuery("SELECT 2 AS two")->FieldByName("two").AsInteger(), 2);
    EXPECT_GE(attempts, 3);
}

TEST_F(Reconnection, GivingUpRaisesAClearError)
{
    manager->OpenQuery("SELECT 1");
    ASSERT_EQ(Stop(), 0);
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
    ASSERT_EQ(Stop(), 0);
    ASSERT_EQ(Start(), 0);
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
    EXPECT_EQ(firstAttempt, 2);  // a loss shows the window at once, without the quiet first wait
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

namespace {
// Statements of other sessions that the server still runs (killed ones on their way out aside).
qint64 RunningElsewhere(TDbConnection& observer)
{
    return observer
        .Open(
            "SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
            "AND COMMAND NOT IN ('Sleep', 'Killed', 'Daemon')")
        ->FieldByName("n")
        .AsInt64();
}

// Copies of a slow statement (whatever its text: inside a routine the server shows the inner one)
// that the server still runs.
qint64 SleepingCopies(TDbConnection& observer)
{
    return observer
        .Open(
            "SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() "
            "AND COMMAND <> 'Killed' AND STATE = 'User sleep'")
        ->FieldByName("n")
        .AsInt64();
}

// A function and a procedure that take as long as they are told.
const QStringList kSlowRoutines = {
    "DROP FUNCTION IF EXISTS slow_value",
    "CREATE FUNCTION slow_value(s INT) RETURNS INT NO SQL BEGIN DO SLEEP(s); RETURN s; END",
    "DROP PROCEDURE IF EXISTS slow_rows",
    "CREATE PROCEDURE slow_rows(s INT) BEGIN SELECT SLEEP(s) AS piled; END",
};

// True once no other session runs a statement; the lost session is ended from a connection of
// its own, which may take a moment to get there.
bool NothingRunsElsewhere(TDbConnection& observer)
{
    for (int i = 0; i < 1000; ++i) {
        if (RunningElsewhere(observer) == 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}
}  // namespace

// A long report outlasting the read timeout is sent again after the reconnection. The copy the lost
// session left running on the server is ended before that, and the last copy when the user gives up
// waiting: nothing is left running on the server. While a stored routine runs, the server shows
// the routine's inner statement, not the one sent, and its definer's user and host in place of
// the session's: the schema's routines are defined by the user that loaded it, not the program's.
TEST_F(HangingServer, AStatementGivenUpOnIsEndedOnTheServer)
{
    const QStringList& routines = kSlowRoutines;
    struct TDefiner
    {
        const char* name;
        std::function<bool()> create;
        const char* definer;
    };
    const std::vector<TDefiner> definers = {
        {"routines of the program's user",
         [&] {
             for (const QString& statement : routines)
                 manager->ExecSQL(statement);
             return true;
         },
         "crv@127.0.0.1"},
        {"routines loaded as the schema is",
         [&] { return server->RunAsSchemaLoader("DELIMITER //\n" + routines.join("//\n") + "//\n"); },
         "root@localhost"},
    };
    TDbConnection observer;
    observer.SetParams(server->Params());
    observer.Connect();
    struct TCase
    {
        const char* statement;
        int waits;  // the user gives up at this wait for the reconnection
    };
    const std::vector<TCase> cases = {
        {"SELECT SLEEP(20) AS piled", 1},
        {"SELECT SLEEP(20) AS piled", 2},
        {"SELECT slow_value(20) AS piled", 1},
        {"SELECT slow_value(20) AS piled", 2},
        {"SELECT slow_value(20) AS piled", 3},
        {"CALL slow_rows(20)", 1},
        {"CALL slow_rows(20)", 2},
        {"CALL slow_rows(20)", 3},
    };
    for (const TDefiner& definer : definers) {
        SCOPED_TRACE(definer.name);
        ASSERT_TRUE(definer.create());
        ASSERT_EQ(observer
                      .Open("SELECT DEFINER FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() "
                            "AND ROUTINE_NAME = 'slow_value'")
                      ->Fields(0)
                      .AsString(),
                  definer.definer);
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.statement) + ", given up at wait " + std::to_string(c.waits));
            int waits = 0;
            std::vector<qint64> runningAtWait;
            connection.SetReconnectWaiter([&](int, int) {
                // the copy sent before the last one was ended when the connection came back
                runningAtWait.push_back(SleepingCopies(observer));
                return ++waits < c.waits;
            });
            EXPECT_THROW(manager->OpenQuery(c.statement), EAppError);
            EXPECT_EQ(waits, c.waits);
            for (qint64 running : runningAtWait)
                EXPECT_LE(running, 1);
            EXPECT_TRUE(NothingRunsElsewhere(observer));
            connection.SetReconnectWaiter(nullptr);
            EXPECT_EQ(manager->OpenQuery("SELECT 7 AS seven")->FieldByName("seven").AsInteger(), 7);
        }
    }
}

// Only the lost session is ended: another program of the same user goes on with its statement.
TEST_F(HangingServer, OtherSessionsOfTheUserAreLeftRunning)
{
    connection.SetReconnectWaiter([&](int, int) { return false; });
    EXPECT_THROW(manager->OpenQuery("SELECT SLEEP(20) AS piled"), EAppError);
    TDbConnection observer;
    observer.SetParams(server->Params());
    observer.Connect();
    ASSERT_TRUE(NothingRunsElsewhere(observer));
    TDbConnection other;
    other.SetParams(server->Params());
    other.SetIoTimeout(30);
    other.Connect();
    std::thread busy([&] {
        try {
            other.Open("SELECT SLEEP(3) AS busy");
        } catch (const EAppError&) {
        }
    });
    for (int i = 0; i < 500 && RunningElsewhere(observer) == 0; ++i)
        QThread::msleep(10);
    connection.SetReconnectWaiter(nullptr);
    EXPECT_EQ(manager->OpenQuery("SELECT 7 AS seven")->FieldByName("seven").AsInteger(), 7);
    EXPECT_EQ(RunningElsewhere(observer), 1);
    busy.join();
}

// A server started again gives the session ids anew: the id of the lost session may name another
// program's session on the new server, which the reconnection leaves running.
TEST_F(HangingServer, ASessionOfAServerStartedAgainIsLeftRunningUnderTheLostSessionsId)
{
    connection.SetConnectTimeout(1);
    // The lost session's id lies beyond the first ones a new server gives.
    for (int i = 0; i < 30; ++i) {
        TDbConnection passing;
        passing.SetParams(server->Params());
        passing.Connect();
    }
    connection.Disconnect();
    const qint64 lost = manager->OpenQuery("SELECT CONNECTION_ID() AS id")->FieldByName("id").AsInt64();
    TDbConnection other;
    qint64 otherId = 0;
    std::thread busy;
    bool answered = false;
    connection.SetReconnectWaiter([&](int, int) {
        if (busy.joinable())
            return true;
        QThread::msleep(2500);  // the ending of the lost session from aside has given the hung server up
        EXPECT_EQ(Stop(), 0);
        EXPECT_EQ(Start(), 0);
        other.SetParams(server->Params());
        other.SetIoTimeout(30);
        for (int i = 0; i < 200; ++i) {
            other.Connect();
            otherId = other.Open("SELECT CONNECTION_ID() AS id")->FieldByName("id").AsInt64();
            if (otherId >= lost)
                break;
        }
        busy = std::thread([&] {
            try {
                answered = other.Open("SELECT SLEEP(3) AS busy")->FieldByName("busy").AsInteger() == 0;
            } catch (const EAppError&) {
            }
        });
        TDbConnection observer;
        observer.SetParams(server->Params());
        observer.Connect();
        for (int i = 0; i < 500 && RunningElsewhere(observer) == 0; ++i)
            QThread::msleep(10);
        return true;
    });
    Hang();
    EXPECT_EQ(manager->OpenQuery("SELECT 7 AS seven")->FieldByName("seven").AsInteger(), 7);
    ASSERT_TRUE(busy.joinable());
    busy.join();
    EXPECT_EQ(otherId, lost);
    EXPECT_TRUE(answered);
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

namespace {
// The session is killed from a second connection, as an administrator or a crashed server
// thread would end it; no ping runs inside a transaction, so the statements themselves find out.
class KilledSession : public Reconnection
{
protected:
    void SetUp() override
    {
        Reconnection::SetUp();
        manager->ExecSQL("CREATE TABLE IF NOT EXISTS k (id INT PRIMARY KEY) ENGINE=InnoDB");
        manager->ExecSQL("DELETE FROM k");
        manager->CommitOrRollback([] {});
    }
    // Returns once the server has ended the manager's session.
    void Kill()
    {
        const QString id = manager->SelectValue("SELECT CONNECTION_ID() AS id", "id");
        TDbConnection admin;
        admin.SetParams(server->Params());
        admin.Connect();
        admin.ExecSQL("KILL " + id);
        for (int i = 0; i < 500; ++i) {
            if (admin.Open("SELECT COUNT(*) AS n FROM information_schema.PROCESSLIST WHERE ID = " + id)
                    ->FieldByName("n")
                    .AsInteger() == 0)
                return;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "the session was not ended";
    }
    qint64 Stored() { return manager->OpenQuery("SELECT COUNT(*) AS n FROM k")->FieldByName("n").AsInt64(); }
};
}  // namespace

TEST_F(KilledSession, ALossInsideAUnitIsReportedNotSavedAndRollsEverythingBack)
{
    const char* notSaved = "The connection to the database was lost. The changes of this operation were not saved.";
    // Found out at the commit: the server may have taken it before the session went, so the
    // message may not say that nothing was saved.
    const char* maybeSaved =
        "The connection to the database was lost while the changes of this operation were being saved. The server "
        "may have saved them: look them up before you enter them again.";
    struct TCase
    {
        const char* name;
        std::function<void()> unit;
        const char* message;
    };
    const std::vector<TCase> cases = {
        {"a write, then the next statement",
         [this] {
             manager->ExecSQL("INSERT INTO k VALUES (1)");
             Kill();
             manager->ExecSQL("INSERT INTO k VALUES (2)");
         },
         notSaved},
        {"the last write, then the commit",
         [this] {
             manager->ExecSQL("INSERT INTO k VALUES (1)");
             Kill();
         },
         maybeSaved},
        {"a locking read, then a write",
         [this] {
             manager->OpenQuery("SELECT id FROM k FOR UPDATE");
             Kill();
             manager->ExecSQL("INSERT INTO k VALUES (2)");
         },
         notSaved},
        {"a read, then a read",
         [this] {
             manager->ExecSQL("INSERT INTO k VALUES (1)");
             manager->OpenQuery("SELECT 1");
             Kill();
             manager->OpenQuery("SELECT COUNT(*) FROM k");
         },
         notSaved},
        {"inside a nested scope",
         [this] {
             manager->ExecSQL("INSERT INTO k VALUES (1)");
             manager->CommitOrRollback([&] {
                 manager->ExecSQL("INSERT INTO k VALUES (2)");
                 Kill();
                 manager->ExecSQL("INSERT INTO k VALUES (3)");
             });
         },
         notSaved},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            manager->CommitOrRollback(c.unit);
            ADD_FAILURE() << "no error";
        } catch (const EAppError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(connection.TransactionDepth(), 0);
        EXPECT_FALSE(connection.HasPendingWrites());
        EXPECT_EQ(Stored(), 0);
        // The next unit runs on the new session and is saved.
        manager->CommitOrRollback([&] { manager->ExecSQL("INSERT INTO k VALUES (9)"); });
        EXPECT_EQ(Stored(), 1);
        manager->CommitOrRollback([&] { manager->ExecSQL("DELETE FROM k"); });
    }
}

TEST_F(KilledSession, ALossBeforeTheUnitsFirstStatementIsRepairedQuietly)
{
    // Nothing of the unit was on the server yet: the statement runs again on a new session.
    Kill();
    {
        TTransaction scope(connection);
        manager->ExecSQL("INSERT INTO k VALUES (1)");
        scope.Commit();
    }
    Kill();
    manager->CommitOrRollback([&] { manager->ExecSQL("INSERT INTO k VALUES (2)"); });
    EXPECT_EQ(Stored(), 2);
}

TEST_F(KilledSession, AReadOnAnOpenConnectionSendsNoPingAndRunsAgainQuietlyWhenTheSessionIsGone)
{
    // A ping is a round trip of its own: over a branch's line it doubled every window's opening.
    const auto pings = [this] {
        return manager->OpenQuery("SHOW SESSION STATUS LIKE 'Com_admin_commands'")->FieldByName("Value").AsInt64();
    };
    const qint64 before = pings();
    for (int i = 0; i < 3; ++i)
        manager->OpenQuery("SELECT COUNT(*) FROM k");
    EXPECT_EQ(pings(), before);
    // A write still asks first, so that a server found gone before it loses nothing.
    manager->ExecSQL("INSERT INTO k VALUES (1)");
    EXPECT_EQ(pings(), before + 1);
    manager->CommitOrRollback([] {});

    const QString session = manager->SelectValue("SELECT CONNECTION_ID() AS id", "id");
    Kill();
    EXPECT_EQ(Stored(), 1);
    EXPECT_NE(manager->SelectValue("SELECT CONNECTION_ID() AS id", "id"), session);
}

namespace {
// A server that stops answering while a call waits for it: the server-wait hook is called all the
// while (a window keeps the program answering there), and the user may stop waiting. The hook is
// removed again with this object.
struct TServerWaitProbe
{
    explicit TServerWaitProbe(IManager* manager) : manager(manager)
    {
        manager->ExecSQL("CREATE TABLE IF NOT EXISTS s (id INT PRIMARY KEY) ENGINE=InnoDB");
        manager->ExecSQL("DELETE FROM s");
        manager->CommitOrRollback([] {});
    }
    ~TServerWaitProbe() { SetServerWait({}); }
    // The user stops waiting once the hook has been called for stopAfterMs.
    void StopWaitingAfter(qint64 stopAfterMs)
    {
        calls = finished = 0;
        SetServerWait([this, stopAfterMs](qint64 waitedMs, bool done) {
            ++(done ? finished : calls);
            return waitedMs < stopAfterMs;
        });
    }
    static QString CancelledMessage(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const EDatabaseWaitCancelled& e) {
            return e.Message();
        }
        return QStringLiteral("<not cancelled>");
    }
    qint64 Stored() { return manager->OpenQuery("SELECT COUNT(*) AS n FROM s")->FieldByName("n").AsInt64(); }

    IManager* manager;
    int calls = 0, finished = 0;
};
}  // namespace

TEST_F(Reconnection, StoppingTheWaitForAHungServerClosesTheConnectionAndSaysWhatWasLost)
{
    TServerWaitProbe probe(manager);
    const QString stopped = "The database server did not answer, and the wait for it was cancelled.";
    struct TCase
    {
        const char* name;
        std::function<void()> action;
        const char* lost;
        qint64 stored;  // -1: either, the server may have carried the commit out
    };
    const std::vector<TCase> cases = {
        {"a read outside a unit",
         [this] {
             Hang();
             manager->OpenQuery("SELECT 1");
         },
         "Nothing unsaved was lost.", 0},
        {"a write inside a unit",
         [this] {
             manager->CommitOrRollback([&] {
                 manager->ExecSQL("INSERT INTO s VALUES (1)");
                 Hang();
                 manager->ExecSQL("INSERT INTO s VALUES (2)");
             });
         },
         "The changes of this operation were not saved.", 0},
        {"the commit of a unit",
         [this] {
             manager->CommitOrRollback([&] {
                 manager->ExecSQL("INSERT INTO s VALUES (1)");
                 Hang();
             });
         },
         "The server may have saved the changes of this operation before it stopped answering: look them up "
         "before you enter them again.",
         -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        probe.StopWaitingAfter(300);
        EXPECT_EQ(probe.CancelledMessage(c.action), stopped + " " + c.lost);
        EXPECT_GT(probe.calls, 1);
        EXPECT_EQ(probe.finished, 1);
        EXPECT_FALSE(connection.Connected());
        EXPECT_EQ(connection.TransactionDepth(), 0);
        EXPECT_FALSE(connection.HasPendingWrites());
        Resume();
        // The next statement opens a new connection and goes through.
        if (c.stored >= 0) {
            EXPECT_EQ(probe.Stored(), c.stored);
        }
        manager->CommitOrRollback([&] { manager->ExecSQL("DELETE FROM s"); });
        EXPECT_TRUE(connection.Connected());
    }
}

TEST_F(Reconnection, AHungServerThatAnswersAgainEndsTheWaitOnTheSameConnection)
{
    TServerWaitProbe probe(manager);
    const QString session = manager->SelectValue("SELECT CONNECTION_ID() AS id", "id");
    int calls = 0, finished = 0;
    QString refused;
    SetServerWait([&](qint64 waitedMs, bool done) {
        if (done) {
            ++finished;
            return true;
        }
        if (++calls == 1) {
            // Whatever the events run meanwhile, the connection takes no other statement.
            try {
                manager->OpenQuery("SELECT 2");
            } catch (const EDatabaseError& e) {
                refused = e.Message();
            }
        }
        if (waitedMs >= 300)
            Resume();
        return true;
    });
    manager->CommitOrRollback([&] {
        manager->ExecSQL("INSERT INTO s VALUES (5)");
        Hang();
        manager->ExecSQL("INSERT INTO s VALUES (6)");
    });
    EXPECT_GT(calls, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(refused, "The database connection is busy waiting for the server.");
    EXPECT_EQ(manager->SelectValue("SELECT CONNECTION_ID() AS id", "id"), session);
    EXPECT_EQ(probe.Stored(), 2);
}

// A report known to run long is not given up at the read timeout: the wait goes on while the hook
// shows how long it has run, and the answer comes on the same connection. Outside such a report,
// or with nobody to stop it, the timeout holds. Stopping it ends it on the server.
TEST_F(HangingServer, AStatementKnownToRunLongGoesOnPastTheTimeoutWhileTheUserWaits)
{
    TDbConnection observer;
    observer.SetParams(server->Params());
    observer.Connect();
    const QString session = manager->SelectValue("SELECT CONNECTION_ID() AS id", "id");
    struct TCase
    {
        const char* name;
        bool longRun, hook;
        qint64 stopAfterMs;  // the user stops waiting then; 0: never
        const char* outcome;
    };
    const std::vector<TCase> cases = {
        {"a long report with the wait window", true, true, 0, "answered"},
        {"an ordinary statement", false, true, 0, "lost"},
        {"a long report without a wait window", true, false, 0, "lost"},
        {"a long report the user stops", true, true, 1500, "stopped"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 longest = 0;
        int finished = 0;
        if (c.hook)
            SetServerWait([&](qint64 waitedMs, bool done) {
                finished += done;
                longest = std::max(longest, waitedMs);
                return c.stopAfterMs == 0 || waitedMs < c.stopAfterMs;
            });
        else
            SetServerWait({});
        int waits = 0;
        connection.SetReconnectWaiter([&](int, int) { return ++waits < 0; });
        QString outcome = "answered";
        try {
            std::optional<TLongStatements> longRun;
            if (c.longRun)
                longRun.emplace();
            EXPECT_EQ(manager->OpenQuery("SELECT SLEEP(2) AS slept")->FieldByName("slept").AsInteger(), 0);
        } catch (const EDatabaseWaitCancelled&) {
            outcome = "stopped";
        } catch (const EAppError&) {
            outcome = "lost";
        }
        SetServerWait({});
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "answered") {
            EXPECT_GE(longest, 1500);  // past the one-second timeout, the hook still called
            EXPECT_EQ(finished, 1);
            EXPECT_EQ(waits, 0);
            EXPECT_EQ(manager->SelectValue("SELECT CONNECTION_ID() AS id", "id"), session);
        }
        EXPECT_TRUE(NothingRunsElsewhere(observer));
        connection.SetReconnectWaiter(nullptr);
        EXPECT_EQ(manager->OpenQuery("SELECT 7 AS seven")->FieldByName("seven").AsInteger(), 7);
    }
}

// The user stops a long report in its wait window: it ends on the server within a second or two,
// also inside a routine of the schema, which runs as the user that loaded the schema.
TEST_F(HangingServer, AReportTheUserStopsEndsOnTheServerWithinSeconds)
{
    ASSERT_TRUE(server->RunAsSchemaLoader("DELIMITER //\n" + kSlowRoutines.join("//\n") + "//\n"));
    TDbConnection observer;
    observer.SetParams(server->Params());
    observer.Connect();
    for (const char* statement :
         {"SELECT SLEEP(30) AS slept", "SELECT slow_value(30) AS slept", "CALL slow_rows(30)"}) {
        SCOPED_TRACE(statement);
        SetServerWait([](qint64 waitedMs, bool) { return waitedMs < 1500; });
        EXPECT_THROW(
            {
                TLongStatements longRun;
                manager->OpenQuery(statement);
            },
            EDatabaseWaitCancelled);
        SetServerWait({});
        QElapsedTimer clock;
        clock.start();
        while (SleepingCopies(observer) > 0 && clock.elapsed() < 10000)
            QThread::msleep(50);
        EXPECT_LE(clock.elapsed(), 2000);
        EXPECT_EQ(manager->OpenQuery("SELECT 7 AS seven")->FieldByName("seven").AsInteger(), 7);
    }
}

// A save that waits past the read timeout behind another session's lock (as behind a cluster
// node's certification) is not reported lost while the server answers a connection of its own: the
// wait window stays, the user may stop it, and the save goes through on the same session once the
// lock is gone. A server that does not answer, or nobody to show the wait to, still ends it.
TEST_F(HangingServer, ASaveWaitingBehindALockKeepsTheWaitWhileTheServerAnswers)
{
    TServerWaitProbe probe(manager);
    connection.SetConnectTimeout(1);
    TDbConnection holder;
    holder.SetParams(server->Params());
    holder.Connect();
    const QString session = manager->SelectValue("SELECT CONNECTION_ID() AS id", "id");
    struct TCase
    {
        const char* name;
        bool hook, hang;
        qint64 stopAfterMs;  // the user stops waiting then; 0: never
        const char* outcome;
    };
    const std::vector<TCase> cases = {
        {"behind a lock, with the wait window", true, false, 0, "saved"},
        {"behind a lock, stopped by the user past the timeout", true, false, 1800, "stopped"},
        {"behind a lock, without a wait window", false, false, 0, "lost"},
        {"on a server that stopped answering", true, true, 0, "lost"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        manager->CommitOrRollback([&] {
            manager->ExecSQL("DELETE FROM s");
            manager->ExecSQL("INSERT INTO s VALUES (1)");
        });
        holder.ExecSQL("SELECT id FROM s WHERE id = 1 FOR UPDATE");
        qint64 longest = 0;
        if (c.hook)
            SetServerWait([&](qint64 waitedMs, bool done) {
                if (!done)
                    longest = std::max(longest, waitedMs);
                return c.stopAfterMs == 0 || waitedMs < c.stopAfterMs;
            });
        else
            SetServerWait({});
        int waits = 0;
        connection.SetReconnectWaiter([&](int, int) {
            Resume();
            return ++waits < 0;
        });
        std::thread release([&] {
            QThread::msleep(2500);
            holder.Commit();
        });
        QString outcome = "saved";
        try {
            manager->CommitOrRollback([&] {
                manager->ExecSQL("INSERT INTO s VALUES (2)");
                if (c.hang)
                    Hang();
                manager->ExecSQL("DELETE FROM s WHERE id = 1");
            });
        } catch (const EDatabaseWaitCancelled&) {
            outcome = "stopped";
        } catch (const EAppError&) {
            outcome = "lost";
        }
        release.join();
        SetServerWait({});
        Resume();
        connection.SetReconnectWaiter(nullptr);
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "saved") {
            EXPECT_GE(longest, 2000);  // past the one-second timeout, the window still up
            EXPECT_EQ(waits, 0);
            EXPECT_EQ(manager->SelectValue("SELECT CONNECTION_ID() AS id", "id"), session);
            EXPECT_EQ(manager->SelectValue("SELECT GROUP_CONCAT(id) AS ids FROM s", "ids"), "2");
        } else {
            EXPECT_EQ(manager->SelectValue("SELECT GROUP_CONCAT(id) AS ids FROM s", "ids"), "1");
        }
    }
}
