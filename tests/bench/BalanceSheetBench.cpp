// Times the balance sheet of one workplace over a ledger of [rows] rows (default 10^6) down to
// [depth] (default 3, every level: one balance per chart row): the manager's set query, against
// the mariadb client sending the same query, and against the older form of one balance call per
// chart row (on our connection and through the client). Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_BalanceSheetBench [rows] [depth]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>

#include "admin/InterfaceConfiguration.h"
#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/WindowTest.h"

namespace {
// The older form: the chart rows, then one balance per row.
constexpr const char* kAccounts =
    "SELECT szAccountId, szAccountName, intLevel, isParent FROM CRV_GL_ChartOfAccount WHERE 1 AND (szAccountId LIKE "
    "%s OR szAccountId LIKE %s) AND (szAccountId LIKE %s OR szAccountName LIKE %s) AND intLevel > 0 AND intLevel <= %d "
    "ORDER BY szAccountId";
constexpr const char* kBalance = "SELECT Ledger_GetBalance(%s, %s, %s, %d, %d, %s, %s) AS decBalance";
// The set query the manager sends for the same sheet (workplace W1, every object and subject,
// year 2025, months 0 to 12).
constexpr const char* kSetQuery =
    "SELECT c.szAccountId, c.szAccountName, c.intLevel, c.isParent, COALESCE(SUM(g.decBalance), 0) AS decBalance "
    "FROM CRV_GL_ChartOfAccount c LEFT JOIN (SELECT szAccountId, SUM(decDebit) - SUM(decCredit) AS decBalance FROM "
    "CRV_GL_Ledger FORCE INDEX (ix_Ledger_Balance) WHERE szWorkplaceId = 'W1' AND szWorkplaceId LIKE 'W1' ESCAPE "
    "'\\' AND intYear = 2025 AND intMonth BETWEEN 0 AND 12 AND "
    "szObjectId LIKE '%%' ESCAPE '\\' AND szSubjectId LIKE '%%' ESCAPE '\\' GROUP BY szAccountId) g ON g.szAccountId "
    "LIKE CONCAT(REPLACE(REPLACE(REPLACE(c.szAccountId, '\\', '\\\\'), '%%', '\\%%'), '_', '\\_'), '%%') ESCAPE '\\' "
    "WHERE 1 AND (c.szAccountId LIKE '1%%' OR c.szAccountId LIKE '2%%') AND (c.szAccountId LIKE '%%' OR "
    "c.szAccountName LIKE '%%') AND c.intLevel > 0 AND c.intLevel <= %d GROUP BY c.szAccountId, c.szAccountName, "
    "c.intLevel, c.isParent ORDER BY c.szAccountId";
// The client's session in the program's SQL mode: the set query writes a backslash as '\\'.
constexpr const char* kClientMode =
    "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,ERROR_FOR_DIVISION_BY_ZERO,"
    "NO_ENGINE_SUBSTITUTION';\n";

class TBalanceSheetBench : public TWindowTest
{
public:
    void TestBody() override {}
    void Run(int rows, int depth)
    {
        SetUp();
        AddWorkplaces({"W1"});
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) SELECT 'W1', CONCAT('S', seq), CONCAT('Subject ', seq), 'W1', '1', 1 "
            "FROM seq_1_to_100");
        // Classes 1 and 2: 9 groups each, 10 parents per group, 10 accounts per parent.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) SELECT CONCAT(c.seq, g.seq), "
            "CONCAT('Group ', c.seq, g.seq), 1, 2, c.seq, 1, 1, 0, c.seq FROM seq_1_to_2 c JOIN seq_1_to_9 g");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) SELECT CONCAT(a.szAccountId, LPAD(p.seq, 2, "
            "'0')), CONCAT('Parent ', a.szAccountId, p.seq), 2, 2, a.szAccountId, 1, 1, 0, CONCAT(a.szAccountId, "
            "',', a.szParentId) FROM CRV_GL_ChartOfAccount a JOIN seq_1_to_10 p WHERE a.intLevel = 1");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) SELECT CONCAT(a.szAccountId, LPAD(p.seq, 2, "
            "'0')), CONCAT('Account ', a.szAccountId, p.seq), 3, 0, a.szAccountId, 1, 0, 0, CONCAT(a.szAccountId, "
            "',', a.szHierarchy) FROM CRV_GL_ChartOfAccount a JOIN seq_1_to_10 p WHERE a.intLevel = 2");
        // 1,800 accounts x 13 months x subjects, cut to the rows asked for.
        // In slices of ten subjects: one statement over the whole ledger would outlast the
        // connection's timeout.
        for (int first = 1; first <= 100; first += 10) {
            const qint64 stored = SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger");
            if (stored >= rows)
                break;
            Exec(TSql::Fill(
                "INSERT INTO CRV_GL_Ledger SELECT 'W1', 2025, m.seq, a.szAccountId, 'W1', '15', 'W1', "
                "CONCAT('S', s.seq), 1000.25 * m.seq, 10.5 * s.seq FROM CRV_GL_ChartOfAccount a "
                "JOIN seq_0_to_12 m JOIN seq_1_to_100 s WHERE a.intLevel = 3 AND s.seq BETWEEN %d AND %d LIMIT %d",
                {TSql::Int(first), TSql::Int(first + 9), TSql::Int(rows - stored)}));
        }
        Exec("ANALYZE TABLE CRV_GL_Ledger");
        std::printf("ledger rows: %lld\n", SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger"));

        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(), "2025");
        LogOn("bench", "W1");
        auto* ledger = dm->Factory->Get<ILedger>(TLedgerConstants::ManagerClassName());

        // A first run warms the server's cache and names the accounts.
        TMemTable sheet;
        ledger->PrepareDataReportBalanceSheet(sheet, "W1", "", "", "", 0, depth);
        const QString setQuery = TSql::Fill(kSetQuery, {TSql::Int(depth)});
        const qint64 clientSet = ClientRun(TTestDatabase::Instance().Params(), kClientMode + setQuery + ";\n");
        const qint64 ours = Timed([&] { ledger->PrepareDataReportBalanceSheet(sheet, "W1", "", "", "", 0, depth); });

        // The older form: the chart query and a balance per listed account.
        const TSqlValue keyword = TSql::Keyword(QString());
        QString script =
            TSql::Fill(kAccounts, {TSql::Text("1%"), TSql::Text("2%"), keyword, keyword, TSql::Int(depth)}) + ";\n";
        for (sheet.First(); !sheet.Eof(); sheet.Next())
            script += TSql::Fill(kBalance,
                                 {TSql::Text("W1"), TSql::Text("%"), TSql::Text("%"), TSql::Int(2025), TSql::Int(0),
                                  TSql::Text(sheet.FieldByName("szAccountId").AsString() + "%"), TSql::Bool(true)}) +
                      ";\n";
        const qint64 clientPerAccount = ClientRun(TTestDatabase::Instance().Params(), script);
        const qint64 perAccount = Timed([&] {
            for (const QString& statement : script.split(";\n", Qt::SkipEmptyParts))
                connection->Open(statement);
        });
        std::printf(
            "balance sheet, depth %d: %d rows\n"
            "  set query, ours: %lld ms; mariadb client, same query: %lld ms; ratio %.2f\n"
            "  one balance per account (%d statements), our connection: %lld ms (%.1fx the set form); "
            "mariadb client: %lld ms\n",
            depth, sheet.RecordCount(), static_cast<long long>(ours), static_cast<long long>(clientSet),
            Ratio(ours, clientSet), sheet.RecordCount() + 1, static_cast<long long>(perAccount),
            Ratio(perAccount, ours), static_cast<long long>(clientPerAccount));
        TearDown();
    }
};

int BalanceSheetBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int depth = argc > 2 ? std::atoi(argv[2]) : 3;
    TBalanceSheetBench bench;
    bench.Run(rows, depth);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kBalanceSheetBenchEntry("BalanceSheetBench", BalanceSheetBenchMain);
}  // namespace
