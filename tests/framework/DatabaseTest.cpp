#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"
#include "framework/UnitRun.h"
#include "tests/support/RerunPauses.h"
#include "tests/support/TestDatabase.h"

namespace {
// A manager of a probe table, to test the write convention against the real server.
class TProbe : public IManager
{
public:
    void AddTwo(const QString& first, const QString& second)
    {
        CommitOrRollback([&] { AddTwo_woc(first, second); });
    }
    void AddTwo_woc(const QString& first, const QString& second)
    {
        RequireTransaction();
        ExecSQL(TSql::Fill("INSERT INTO probe_rows(szId) VALUES(%s)", {TSql::Text(first)}));
        ExecSQL(TSql::Fill("INSERT INTO probe_rows(szId) VALUES(%s)", {TSql::Text(second)}));
    }
    // Stores the row, after the server broke the first `failures` attempts with `code`; counts the
    // attempts made.
    void AddAfterFailures(const QString& id, unsigned code, int failures, int& attempts)
    {
        CommitOrRollback([&] {
            ++attempts;
            ExecSQL(TSql::Fill("INSERT INTO probe_rows(szId) VALUES(%s)", {TSql::Text(id)}));
            if (attempts <= failures)
                throw EDatabaseError(code, QStringLiteral("broken by the server"));
        });
    }
    // As AddAfterFailures, with the error a cluster node gives a statement it aborted while the
    // statement opened a table (`fromCluster`) or the same error from one server; notes the
    // session of each attempt.
    void AddAfterMissingTable(const QString& id, bool fromCluster, std::vector<QString>& sessions)
    {
        CommitOrRollback([&] {
            sessions.push_back(SelectValue("SELECT CONNECTION_ID() AS id", "id"));
            ExecSQL(TSql::Fill("INSERT INTO probe_rows(szId) VALUES(%s)", {TSql::Text(id)}));
            if (sessions.size() == 1) {
                EDatabaseError missing(1146, QStringLiteral("Table 'CRV_GEN_UomConversion' doesn't exist"));
                if (fromCluster)
                    missing.SetAbortedByCluster();
                throw missing;
            }
        });
    }
    void AddThenFailInCode(const QString& id)
    {
        CommitOrRollback([&] {
            ExecSQL(TSql::Fill("INSERT INTO probe_rows(szId) VALUES(%s)", {TSql::Text(id)}));
            throw std::runtime_error("not an application error");
        });
    }
};
REGISTER_MANAGER(TProbe)

class DatabaseLayer : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        connection->ExecSQL(
            "CREATE TABLE IF NOT EXISTS probe_rows (szId VARCHAR(100) PRIMARY KEY, "
            "decAmount DECIMAL(19,4) NULL, dtmDate DATETIME NULL) ENGINE=InnoDB");
        connection->ExecSQL("DELETE FROM probe_rows");
        connection->Commit();
    }
    TProbe* Probe() { return factory->Get<TProbe>("TProbe"); }
};
}  // namespace

TEST_F(DatabaseLayer, TextRoundTripsExactlyAndNeverChangesTheStatement)
{
    const QString cases[] = {
        "it's \\' OR 1=1 -- ", "a\\'b", "x'; DROP TABLE probe_rows; --", "\\", "€ ü 日本", "tab\there", "line\nbreak",
    };
    int n = 0;
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        const QString id = QString::number(++n) + text;
        Probe()->ExecSQL(TSql::Fill("INSERT INTO probe_rows(szId) VALUES(%s)", {TSql::Text(id)}));
        connection->Commit();
        EXPECT_EQ(SelectText(TSql::Fill("SELECT szId FROM probe_rows WHERE szId = %s", {TSql::Text(id)})), id);
    }
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), n);
}

TEST_F(DatabaseLayer, DecimalsAndDatesAreReadExactly)
{
    connection->ExecSQL(TSql::Fill("INSERT INTO probe_rows VALUES(%s, \"%s\", %s)",
                                   {TSql::Text("a"), TSql::Amount(TAmount::Parse("922337203685.4321")),
                                    TSql::DateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)))}));
    auto q = connection->Open("SELECT decAmount, dtmDate, NULL AS nothing FROM probe_rows");
    EXPECT_EQ(q->FieldByName("decAmount").DataType(), TFieldType::Decimal);
    EXPECT_EQ(q->FieldByName("decAmount").AsAmount(), TAmount::Parse("922337203685.4321"));
    EXPECT_EQ(q->FieldByName("DTMDATE").AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15)));
    EXPECT_TRUE(q->FieldByName("nothing").IsNull());
    EXPECT_THROW(q->FieldByName("missing"), EAppError);
}

TEST_F(DatabaseLayer, CallWithTwoResultSetsIsDrainedAndTheNextStatementWorks)
{
    connection->ExecSQL("DROP PROCEDURE IF EXISTS probe_two_sets");
    connection->ExecSQL(
        "CREATE PROCEDURE probe_two_sets(IN p INT) BEGIN SELECT p AS first; "
        "SELECT p + 1 AS second; END");
    auto q = connection->Open("CALL probe_two_sets(41)");
    EXPECT_EQ(q->FieldByName("first").AsInteger(), 41);
    EXPECT_EQ(connection->ExecSQL("CALL probe_two_sets(1)"), 0);
    EXPECT_EQ(SelectText("SELECT 'next'"), "next");
}

TEST_F(DatabaseLayer, SessionRunsWithoutBackslashEscapesAndReadCommitted)
{
    EXPECT_TRUE(SelectText("SELECT @@SESSION.sql_mode").contains("NO_BACKSLASH_ESCAPES"));
    EXPECT_EQ(SelectText("SELECT @@SESSION.tx_isolation"), "READ-COMMITTED");
    EXPECT_EQ(SelectText("SELECT @@SESSION.autocommit"), "0");
}

TEST_F(DatabaseLayer, ServerErrorIsRaisedWithItsCode)
{
    try {
        connection->ExecSQL("SELECT * FROM no_such_table");
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Code(), 1146u);
    }
}

TEST_F(DatabaseLayer, WriteWhoseSecondStatementFailsLeavesNothing)
{
    Probe()->AddTwo("A", "B");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), 2);
    EXPECT_THROW(Probe()->AddTwo("C", "A"), EDatabaseError);  // second is a duplicate key
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows WHERE szId = 'C'"), 0);
}

TEST_F(DatabaseLayer, AnyErrorInsideAWriteRollsBack)
{
    EXPECT_THROW(Probe()->AddThenFailInCode("D"), std::runtime_error);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), 0);
}

TEST_F(DatabaseLayer, WocLeavesTheTransactionToTheCaller)
{
    {
        TTransaction abandoned(*connection);
        Probe()->AddTwo_woc("E", "F");
    }
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), 0);
    TTransaction caller(*connection);
    Probe()->AddTwo_woc("E", "F");
    caller.Commit();
    auto other = TTestDatabase::Instance().NewConnection();
    auto q = other->Open("SELECT COUNT(*) AS n FROM probe_rows");
    EXPECT_EQ(q->FieldByName("n").AsInteger(), 2);
}

TEST_F(DatabaseLayer, WocOutsideATransactionIsRefusedBeforeItWrites)
{
    EXPECT_THROW(Probe()->AddTwo_woc("W", "X"), EAppError);
    connection->Commit();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), 0);
}

TEST_F(DatabaseLayer, UncommittedRowsAreInvisibleToOtherSessions)
{
    TTransaction caller(*connection);
    Probe()->AddTwo_woc("G", "H");
    auto other = TTestDatabase::Instance().NewConnection();
    EXPECT_EQ(other->Open("SELECT COUNT(*) AS n FROM probe_rows")->FieldByName("n").AsInteger(), 0);
}

TEST_F(DatabaseLayer, OnlyTheOutermostScopeCommits)
{
    auto other = TTestDatabase::Instance().NewConnection();
    auto visible = [&] { return other->Open("SELECT COUNT(*) AS n FROM probe_rows")->FieldByName("n").AsInteger(); };
    {
        TTransaction document(*connection);
        Probe()->AddTwo("I", "J");  // a whole write of its own, called inside the document
        EXPECT_EQ(visible(), 0) << "the inner write committed before the document";
        Probe()->AddTwo_woc("K", "L");
        document.Commit();
    }
    EXPECT_EQ(visible(), 4);
}

TEST_F(DatabaseLayer, AFailingInnerWriteRollsTheWholeDocumentBack)
{
    {
        TTransaction document(*connection);
        Probe()->AddTwo_woc("M", "N");
        EXPECT_THROW(Probe()->AddTwo("O", "M"), EDatabaseError);  // duplicate key inside
        // A caller that catches and carries on cannot commit the rest.
        Probe()->AddTwo_woc("P", "Q");
        EXPECT_THROW(document.Commit(), EAppError);
    }
    connection->Commit();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), 0);
    // The next operation starts clean.
    Probe()->AddTwo("R", "S");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows"), 2);
}

// Every committing operation starts again when the server breaks its transaction over a lock, as a
// cluster does at commit for a write that lost certification; other errors and a caller's own
// transaction go straight to the caller.
TEST_F(DatabaseLayer, AWriteBrokenOverALockRunsAgainFromItsStart)
{
    const int reruns = UnitRun::Reruns();
    const TRecordedPauses noWait;
    struct Case
    {
        const char* id;
        unsigned code;
        int failures;
        bool insideCaller;
        int attempts;  // made before the operation returned or threw
        bool stored;
    };
    for (const Case c :
         {Case{"deadlock", 1213, 2, false, 3, true}, Case{"lock wait", 1205, 1, false, 2, true},
          Case{"duplicate", 1062, 1, false, 1, false}, Case{"inside a document", 1213, 1, true, 1, false},
          Case{"never through", 1213, reruns + 1, false, reruns + 1, false}}) {
        SCOPED_TRACE(c.id);
        int attempts = 0;
        bool threw = false;
        try {
            if (c.insideCaller) {
                TTransaction document(*connection);
                Probe()->AddAfterFailures(c.id, c.code, c.failures, attempts);
                document.Commit();
            } else {
                Probe()->AddAfterFailures(c.id, c.code, c.failures, attempts);
            }
        } catch (const EDatabaseError& e) {
            threw = true;
            EXPECT_EQ(e.Code(), c.code);
        }
        EXPECT_EQ(threw, !c.stored);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(SelectCount(TSql::Fill("SELECT COUNT(*) FROM probe_rows WHERE szId = %s", {TSql::Text(c.id)})),
                  c.stored ? 1 : 0);
    }
}

// A cluster node that aborts a stored routine while it opens its tables reports a table or
// routine as missing, and keeps reporting it to that session: the save runs again on a new session
// and is stored. The same error from one server is a real fault and goes to the caller at once.
TEST_F(DatabaseLayer, AStatementAbortedByTheClusterRunsAgainOnANewSession)
{
    const TRecordedPauses noWait;
    std::vector<QString> sessions;
    Probe()->AddAfterMissingTable("cluster", true, sessions);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_NE(sessions[0], sessions[1]);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows WHERE szId = 'cluster'"), 1);

    sessions.clear();
    try {
        Probe()->AddAfterMissingTable("one server", false, sessions);
        ADD_FAILURE() << "a missing table on one server was not reported";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Code(), 1146u);
    }
    EXPECT_EQ(sessions.size(), 1u);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM probe_rows WHERE szId = 'one server'"), 0);
}

// A save that keeps losing to other clients waits long enough in all to outlast a conflict of a
// few seconds, each rerun waits a little (clients that collided do not meet again in step), and the
// whole wait stays bounded.
TEST_F(DatabaseLayer, TheRerunsPausesOutlastAConflictOfSecondsAndStayBounded)
{
    const TRecordedPauses recorded;
    int attempts = 0;
    EXPECT_THROW(Probe()->AddAfterFailures("never", 1213, 1000, attempts), EDatabaseError);
    const std::vector<int>& pauses = recorded.Pauses();
    ASSERT_EQ(static_cast<int>(pauses.size()), UnitRun::Reruns());
    EXPECT_EQ(attempts, UnitRun::Reruns() + 1);
    long long total = 0;
    for (size_t i = 0; i < pauses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(pauses[i], UnitRun::PauseFloor(static_cast<int>(i)));
        EXPECT_LE(pauses[i], UnitRun::PauseCeiling(static_cast<int>(i)));
        EXPECT_GT(pauses[i], 0);
        total += pauses[i];
    }
    EXPECT_LE(pauses.front(), 10) << "the first rerun follows at once";
    EXPECT_GE(total, 5000) << "the reruns end before a conflict of five seconds is over";
    EXPECT_LE(total, 15000) << "a save waits too long before it tells the user";
}

TEST_F(DatabaseLayer, SingleValuesReadTheFirstRowAndAnswerEmptyWithoutOne)
{
    EXPECT_EQ(Probe()->SelectValue("SELECT 'x' AS szValue UNION ALL SELECT 'y'", "szValue"), "x");
    EXPECT_EQ(Probe()->SelectValue("SELECT szId FROM probe_rows", "szId"), QString());
    EXPECT_TRUE(Probe()->SelectFlag("SELECT 2 AS isExist", "isExist"));
    EXPECT_FALSE(Probe()->SelectFlag("SELECT 0 AS isExist", "isExist"));
    EXPECT_FALSE(Probe()->SelectFlag("SELECT NULL AS isExist", "isExist"));
    EXPECT_FALSE(Probe()->SelectFlag("SELECT 1 AS isExist FROM probe_rows", "isExist"));
}
