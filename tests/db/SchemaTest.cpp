/*
 * Tests run against a live test database to check that the schema keeps its rules. They check that
 * every table and text column shares one collation, that a reload over an existing database keeps
 * rows and user edits, and that each named step runs once and is retried after a failure. They
 * also check that foreign keys refuse deletes of rows still referenced. The Schema fixture adds
 * four helpers on top of the base test's connection and its Exec, SelectCount and SelectText.
 * Names and Rows turn a query into text to compare, LoadAgain reruns the load script and
 * reconnects, and RefusalCode tries a statement and always rolls it back.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "framework/Errors.h"
#include "framework/Sql.h"
#include "tests/support/TestDatabase.h"

namespace {
// Every column the schema compares with another must share one collation: two columns of
// different collations in one comparison fail with "Illegal mix of collations".
constexpr const char* kCollation = "utf8mb4_unicode_ci";

// Fixture whose helpers all work through the base class's connection member, which LoadAgain
// replaces, so callers must not keep a pointer to the old connection across a load.
class Schema : public TDatabaseTest
{
protected:
    // Reads the first column of every row, in the order the query returns them; a query with no
    // rows gives an empty list, which the collation test expects as its pass result.
    QStringList Names(const QString& sql)
    {
        QStringList names;
        for (auto q = connection->Open(sql); !q->Eof(); q->Next())
            names << q->Fields(0).AsString();
        return names;
    }
    // Loads the schema list into this database again, as scripts/run does at every start.
    void LoadAgain()
    {
        // The test's connection is released before the script runs, and a new one is taken from
        // the same TTestDatabase instance afterwards.
        connection.reset();
        const int exitCode =
            TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database});
        // Connected again first: a failed load must fail the test, not leave it without a connection.
        connection = TTestDatabase::Instance().NewConnection();
        ASSERT_EQ(exitCode, 0);
    }
    // One text of every row: a table's contents to compare before and after a load.
    QString Rows(const QString& sql) { return Names(sql).join(QLatin1Char('|')); }
    // The error number of the refusal; 0 when the statement goes through.
    unsigned RefusalCode(const QString& sql)
    {
        // Any EDatabaseError is caught and turned into its code, so a refused statement yields a
        // number to compare rather than ending the test.
        try {
            connection->ExecSQL(sql);
        } catch (const EDatabaseError& e) {
            // Rolled back after a refusal so the connection can take the next statement of the
            // test.
            connection->Rollback();
            return e.Code();
        }
        // A statement that went through is undone as well, so a probe leaves no trace: the WH
        // delete below first returns 0 here and then must still be run with Exec.
        connection->Rollback();
        return 0;
    }
};
}  // namespace

// Each query lists what breaks the rule, so a failure prints the offending table or column names.
// Columns without a collation, such as numbers and dates, have a NULL COLLATION_NAME, and NULL <>
// text is never true in SQL, so they drop out.
TEST_F(Schema, EveryTableAndTextColumnUsesTheOneCollation)
{
    const QString collation = QString::fromLatin1(kCollation);
    EXPECT_EQ(Names(TSql::Fill("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                               "AND TABLE_TYPE = 'BASE TABLE' AND TABLE_COLLATION <> %s ORDER BY TABLE_NAME",
                               {TSql::Text(collation)})),
              QStringList());
    EXPECT_EQ(Names(TSql::Fill("SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME) FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() AND COLLATION_NAME <> %s ORDER BY 1",
                               {TSql::Text(collation)})),
              QStringList());
}

// Only the comparison matters, not the count. A collation mismatch between the two id columns
// would make SelectCount throw, and EXPECT_NO_THROW would catch that.
TEST_F(Schema, IdsOfDifferentTablesCompareWithoutACollationError)
{
    // Lists of later areas join these small catalogues with their own tables.
    for (const char* sql : {
             "SELECT COUNT(*) FROM CRV_GEN_Reason r JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szReasonId",
             "SELECT COUNT(*) FROM CRV_GEN_DocumentStatus s JOIN CRV_SYS_User u ON u.szUserId = s.szStatusId",
             "SELECT COUNT(*) FROM CRV_INV_StockType t JOIN CRV_GEN_Currency c ON c.szCurrencyId = t.szStockTypeId",
             "SELECT COUNT(*) FROM CRV_INV_StockSampleKind k JOIN CRV_SYS_Group g ON g.szGroupId = k.szSampleKindId",
             "SELECT COUNT(*) FROM View_MonthOfYear_MonthOfYear m JOIN CRV_SYS_Group g ON g.szGroupId = m.szMonthId",
         }) {
        // Names the failing join in the test output, since one test covers every pair.
        SCOPED_TRACE(sql);
        EXPECT_NO_THROW(SelectCount(QString::fromLatin1(sql)));
    }
}

TEST_F(Schema, LoadsAgainOverItself)
{
    // An existing database is brought up to date by loading the schema list again.
    connection.reset();
    // The same load as LoadAgain, run inline.
    ASSERT_EQ(TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database}), 0);
    connection = TTestDatabase::Instance().NewConnection();
    // A non-empty access-right table shows that the reload left the seeded catalogue in place.
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight"), 0);
}

TEST_F(Schema, LoadingAgainKeepsRowsAndWhatUsersChanged)
{
    // Workplace, user and group membership form a chain, so the reload must keep rows that depend
    // on each other.
    Exec("INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId) VALUES ('WKEEP', 'Kept', 'BR')");
    Exec("INSERT INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('keeper', 'Keeper', 'WKEEP')");
    Exec("INSERT INTO CRV_SYS_UserGroup (szUserId, szGroupId) VALUES ('keeper', 'ADMINISTRATOR')");
    // Edits a seeded row, so a reload that re-seeded defaults over user values would show up here.
    Exec("UPDATE CRV_GEN_WorkplaceType SET szWpTypeName = 'Outlet' WHERE szWpTypeId = 'BR'");
    Exec(
        "UPDATE CRV_SYS_ConfigurationGeneral SET szValue = 'yyyy-MM-dd' "
        "WHERE szObjectId = 'TCommon' AND szConfigId = 'Report - date format'");
    Exec(
        "UPDATE CRV_SYS_Configuration SET szDefaultValue = '3' "
        "WHERE szObjectId = 'TCommon' AND szConfigId = 'Common - float decimal places'");
    Exec(
        "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) "
        "VALUES ('WKEEP', 'TCurrency', 'Base currency id', 'IDR')");
    // An administrator took a right away from the default group: it stays away.
    Exec(
        "DELETE FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR' AND szFormId = 'FormMain' "
        "AND szAccessRightId = 'bExit'");
    // Each query folds a row into comma-joined fields, ordered, so Rows gives one string per
    // table. CONCAT_WS skips NULL fields. The step table's dtmApplied is part of the snapshot, so
    // a reload that re-applied any step would change it and fail the compare.
    const QStringList tables = {
        "SELECT CONCAT_WS(',', szWorkplaceId, szWpName, szWpTypeId) FROM CRV_GEN_Workplace ORDER BY 1",
        "SELECT CONCAT_WS(',', szWpTypeId, szWpTypeName) FROM CRV_GEN_WorkplaceType ORDER BY 1",
        "SELECT CONCAT_WS(',', szUserId, szWorkplaceId) FROM CRV_SYS_User ORDER BY 1",
        "SELECT CONCAT_WS(',', szUserId, szGroupId) FROM CRV_SYS_UserGroup ORDER BY 1",
        "SELECT CONCAT_WS(',', szObjectId, szConfigId, szDefaultValue) FROM CRV_SYS_Configuration ORDER BY 1",
        "SELECT CONCAT_WS(',', szObjectId, szConfigId, szValue) FROM CRV_SYS_ConfigurationGeneral ORDER BY 1",
        "SELECT CONCAT_WS(',', szWorkplaceId, szConfigId, szValue) FROM CRV_SYS_ConfigurationWorkplace ORDER BY 1",
        "SELECT CONCAT_WS(',', szFormId, szAccessRightId) FROM CRV_SYS_AccessRight ORDER BY 1",
        "SELECT CONCAT_WS(',', szGroupId, szFormId, szAccessRightId) FROM CRV_SYS_GroupAccessRight ORDER BY 1",
        "SELECT CONCAT_WS(',', intSequenceId, szMonthId) FROM CRV_GEN_MonthOfYear ORDER BY 1",
        "SELECT CONCAT_WS(',', szStepId, dtmApplied) FROM CRV_SYS_SchemaStep ORDER BY 1",
    };
    // Snapshot taken before the load, at the same index as its query, for the paired compare
    // below.
    QStringList before;
    for (const QString& sql : tables)
        before << Rows(sql);

    LoadAgain();

    // Compared table by table, with the query in the trace, so a mismatch names the table that
    // changed.
    for (int i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].toStdString());
        EXPECT_EQ(Rows(tables[i]), before[i]);
    }
    // Spot checks on the two user changes the load must not restore, even though the snapshots
    // already cover them.
    EXPECT_EQ(SelectText("SELECT szValue FROM CRV_SYS_ConfigurationGeneral "
                         "WHERE szObjectId = 'TCommon' AND szConfigId = 'Report - date format'"),
              "yyyy-MM-dd");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_GroupAccessRight WHERE szAccessRightId = 'bExit'"), 0);
}

TEST_F(Schema, AStepRunsOnceAndAFailedStepIsTriedAgain)
{
    // IF NOT EXISTS lets the test run again on a database where the probe table is left over.
    Exec("CREATE TABLE IF NOT EXISTS CRV_TEST_StepProbe (intRun INT NOT NULL) ENGINE=InnoDB");
    // The same step id is called twice. With the run-once rule the probe ends with one row and the
    // step table with one record.
    for (int i = 0; i < 2; ++i)
        Exec("CALL Schema_RunStep('Test-01 add a row', 'INSERT INTO CRV_TEST_StepProbe (intRun) VALUES (1)')");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_StepProbe"), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_SchemaStep WHERE szStepId = 'Test-01 add a row'"), 1);

    // The step's statement names a table that does not exist yet, so the call must throw.
    EXPECT_THROW(Exec("CALL Schema_RunStep('Test-02 fails', 'INSERT INTO CRV_TEST_NoSuchTable VALUES (1)')"),
                 EDatabaseError);
    // Rolled back so the connection is usable again after the failed call.
    connection->Rollback();
    // A failed step leaves no record, which is what lets the retry below run it.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_SchemaStep WHERE szStepId = 'Test-02 fails'"), 0);
    // The table the failed step needs is created, so the second call under the same id can
    // succeed.
    Exec("CREATE TABLE IF NOT EXISTS CRV_TEST_NoSuchTable (intRun INT NOT NULL) ENGINE=InnoDB");
    Exec("CALL Schema_RunStep('Test-02 fails', 'INSERT INTO CRV_TEST_NoSuchTable VALUES (1)')");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_NoSuchTable"), 1);
}

TEST_F(Schema, ADatabaseOfTheEarlierVersionGainsItsForeignKeysAndKeepsItsRows)
{
    // The earlier version had no steps and no foreign key from users to workplaces, so a user could
    // name a workplace that is gone.
    Exec("ALTER TABLE CRV_SYS_User DROP FOREIGN KEY FK_User_Workplace");
    // Deleting the step records makes the load treat the User steps as not yet applied, so it runs
    // them against this altered table.
    Exec("DELETE FROM CRV_SYS_SchemaStep WHERE szStepId LIKE 'User-%'");
    // Nor did its password history know each row's place.
    Exec("ALTER TABLE CRV_SYS_UserPasswordHistory DROP KEY UX_UserPasswordHistory_Sequence, "
         "DROP COLUMN intUserSequence");
    // Possible only because the foreign key was dropped above: the user names a workplace id that
    // has no row.
    Exec("INSERT INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('old', 'Old user', 'GONE')");
    // Its demo head office had numbers the dialog refuses; the fax was changed by the user since.
    Exec("DELETE FROM CRV_SYS_SchemaStep WHERE szStepId LIKE 'Workplace-%'");
    // HO gets a phone number with a plus sign and spaces. The expectation below wants digits only,
    // 02155500100, with the user's fax 0217654 kept as typed.
    Exec(
        "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szPhoneNumber_1, szFaxNumber) "
        "VALUES ('HO', 'Demo', '+62 21 555 0100', '0217654')");

    LoadAgain();

    EXPECT_EQ(SelectText("SELECT CONCAT(szPhoneNumber_1, '/', szFaxNumber) FROM CRV_GEN_Workplace "
                         "WHERE szWorkplaceId = 'HO'"),
              "02155500100/0217654");
    // Removes the HO row this test inserted once its numbers have been checked.
    Exec("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'HO'");

    // The orphan user keeps its workplace id. The next check shows the load added a GONE workplace
    // row, which lets the foreign key be created without losing the user.
    EXPECT_EQ(SelectText("SELECT szWorkplaceId FROM CRV_SYS_User WHERE szUserId = 'old'"), "GONE");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'GONE'"), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS "
                          "WHERE CONSTRAINT_SCHEMA = DATABASE() AND CONSTRAINT_NAME = 'FK_User_Workplace'"),
              1);
    // 1451 is the server's refusal code for deleting a row that a foreign key still references,
    // here the user pointing at GONE.
    EXPECT_EQ(RefusalCode("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'GONE'"), 1451u);
}

TEST_F(Schema, ARecordStillInUseCannotBeDeleted)
{
    // Each workplace is given exactly one kind of use below, so each refusal can be traced to one
    // reference. WH has its own type and holds only typed input history.
    Exec(
        "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId) VALUES "
        "('WU', 'Users', 'BR'), ('WS', 'Settings', 'BR'), ('WR', 'Rates', 'BR'), ('WH', 'History', 'WH')");
    Exec("INSERT INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('user_wu', 'U', 'WU')");
    Exec(
        "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) "
        "VALUES ('WS', 'TCurrency', 'Base currency id', 'IDR')");
    Exec("INSERT INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah'), ('USD', 'Dollar')");
    Exec(
        "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate) "
        "VALUES ('WR', 'USD', 'IDR', '2024-01-02')");
    Exec(
        "INSERT INTO CRV_SYS_InputHistory (szWorkplaceId, szFormId, szInputId, szValue, dtmLastUsed) "
        "VALUES ('WH', 'Form', 'edInput', 'typed', NOW())");
    // Pairs of trace name and statement: each statement deletes something still referenced, either
    // through the stored procedures or directly.
    const std::pair<const char*, const char*> used[] = {
        {"a workplace with users", "CALL Workplace_DeleteWorkplace('WU')"},
        {"a workplace with settings", "CALL Workplace_DeleteWorkplace('WS')"},
        {"a workplace with exchange rates", "CALL Workplace_DeleteWorkplace('WR')"},
        {"a currency with exchange rates", "CALL Currency_DeleteEntry('USD')"},
        {"a workplace type with workplaces", "DELETE FROM CRV_GEN_WorkplaceType WHERE szWpTypeId = 'BR'"},
    };
    for (const auto& [name, sql] : used) {
        SCOPED_TRACE(name);
        // RefusalCode rolls back every attempt, so the cases do not affect one another.
        EXPECT_EQ(RefusalCode(QString::fromLatin1(sql)), 1451u);
    }
    // All three referenced workplaces are still there after their refused deletes.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId IN ('WU', 'WS', 'WR')"), 3);
    // Typed values are no use of the workplace: they go with it.
    EXPECT_EQ(RefusalCode("CALL Workplace_DeleteWorkplace('WH')"), 0u);
    // Run for real after the probe, because RefusalCode rolled the probe back.
    Exec("CALL Workplace_DeleteWorkplace('WH')");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_InputHistory WHERE szWorkplaceId = 'WH'"), 0);
}

TEST_F(Schema, TheDemoHeadOfficeCanBeEditedButNotDeleted)
{
    // Reads the demo script from the source tree. CRV_SOURCE_DIR must be defined at build time for
    // this path to exist.
    QFile demo(QStringLiteral(CRV_SOURCE_DIR "/db/demo/Workplace.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // Users of HO are deleted first, then HO itself, so the demo insert below starts without the
    // row.
    Exec("DELETE FROM CRV_SYS_User WHERE szWorkplaceId = 'HO'");
    Exec("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'HO'");
    QString statement;
    // Only lines starting with "--" are dropped. Everything else is joined and run as one text
    // through a single Exec.
    for (const QString& line : QString::fromUtf8(demo.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("--")))
            statement += line + QLatin1Char('\n');
    Exec(statement);
    // The workplace dialog accepts digits only in the phone and fax numbers.
    const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    for (const char* column : {"szPhoneNumber_1", "szPhoneNumber_2", "szFaxNumber"}) {
        const QString value = SelectText(
            QStringLiteral("SELECT %1 FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'HO'").arg(QLatin1String(column)));
        EXPECT_TRUE(digits.match(value).hasMatch()) << column << ": " << value.toStdString();
    }
    // The first administrator belongs to it.
    Exec("INSERT INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('admin', 'Administrator', 'HO')");
    // With the administrator attached, deleting HO must be refused with the foreign-key code.
    EXPECT_EQ(RefusalCode("CALL Workplace_DeleteWorkplace('HO')"), 1451u);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'HO'"), 1);
}
