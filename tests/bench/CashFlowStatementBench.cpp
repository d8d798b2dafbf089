// Times the cash flow statement over a ledger of [rows] rows (default 10^6) of 1,000 accounts, 30
// of them mapped to a cash-flow type: the list and the report build of the year, and of April
// (which adds the earlier months), against the mariadb client running the same statements. Not a
// test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_CashFlowStatementBench [rows]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/WindowTest.h"

namespace {
// The statements the manager sends for the year of W1 (the month pieces are empty).
const char* kClientStatements[] = {
    "SELECT Ledger_GetBalance('W1', '%', '%', 2025, 0, '1%', False) AS decBalance",
    "SELECT szWorkplaceId, szCashFlowTypeId, szAccountId, szAccountName, SUM(decBalance) AS decBalance "
    "FROM View_Report_CashFlowStatement WHERE TRUE AND szWorkplaceId = 'W1' AND YEAR(dtmDate) = 2025 "
    "GROUP BY szAccountId ORDER BY szAccountId",
};
const char* kAccountQuery =
    "SELECT szAccountId, szAccountName, SUM(decBalance) AS decBalance FROM View_Report_CashFlowStatement "
    "WHERE szCashFlowTypeId = '%1' AND szWorkplaceId = 'W1' AND YEAR(dtmDate) = 2025 GROUP BY szAccountId "
    "ORDER BY szAccountId";

qint64 ClientRunStatements(const TConnectionParams& p, const QStringList& statements)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MYSQL_PWD", p.password);  // not on the command line
    client.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    client.start("mariadb", {"--no-defaults", "--batch", "-h", p.host, "-P", QString::number(p.port), "-u", p.user,
                             p.database, "-e", statements.join(";\n")});
    client.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    client.readAllStandardOutput();
    if (client.exitCode() != 0)
        std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
    return ms;
}

void Print(const char* what, int lines, qint64 ours, qint64 client)
{
    std::printf("%s: %d lines, ours %lld ms, mariadb client %lld ms, ratio %.2f\n", what, lines,
                static_cast<long long>(ours), static_cast<long long>(client),
                client > 0 ? static_cast<double>(ours) / static_cast<double>(client) : 0.0);
}

class TCashFlowStatementBench : public TWindowTest
{
public:
    void TestBody() override {}
    void Run(int rows)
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
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "SELECT CONCAT(1 + seq % 3, LPAD(seq, 4, '0')), CONCAT('Account ', seq), 1, '1', '1' FROM seq_0_to_999");
        // 30 accounts of class 1 (ids 1xxxx with seq % 3 = 0), ten per type.
        Exec(
            "INSERT IGNORE INTO CRV_GL_CoaCashFlowType (szAccountId, szCashFlowTypeId) SELECT "
            "CONCAT('1', LPAD(seq, 4, '0')), ELT(1 + seq % 3, 'OPERATING', 'INVESTING', 'FINANCING') "
            "FROM seq_0_to_999 WHERE seq % 3 = 0 AND seq < 90");
        // 1,000 accounts x 100 subjects per month, one month per statement (one statement for all
        // can outlast the connection's read timeout on a busy machine), cut to the rows asked for.
        for (int month = 0; month <= 12; ++month)
            Exec(
                TSql::Fill("INSERT INTO CRV_GL_Ledger SELECT 'W1', 2025, %d, a.szAccountId, 'W1', '15', 'W1', "
                           "CONCAT('S', s.seq), 1000.25 * %d, 10.5 * s.seq FROM CRV_GL_ChartOfAccount a "
                           "JOIN seq_1_to_100 s LIMIT %d",
                           {TSql::Int(month), TSql::Int(month), TSql::Int(rows / 13 + (month < rows % 13 ? 1 : 0))}));
        std::printf("ledger rows: %lld, mapped rows: %lld\n", SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger"),
                    SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger l JOIN CRV_GL_CoaCashFlowType m USING "
                                "(szAccountId)"));

        auto* configuration = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        configuration->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                                    "2025");
        configuration->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1",
                                    TCommonConstants::CashAndBankParentAccountIdKey(), "1");
        LogOn("bench", "W1");
        auto* flows = dm->Factory->Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
        const auto& params = TTestDatabase::Instance().Params();

        QStringList list;
        for (const char* sql : kClientStatements)
            list << QString::fromLatin1(sql);
        ClientRunStatements(params, list);  // warm the server's cache for both sides
        TMemTable sheet;
        const qint64 ourList = Timed([&] { flows->PrepareDataBrowserCashFlowStatement(sheet, "W1", 0); });
        Print("list, year", sheet.RecordCount(), ourList, ClientRunStatements(params, list));

        QStringList report = {list.first()};
        for (const char* type : {"OPERATING", "OPERATING", "INVESTING", "FINANCING"})
            report << QString::fromLatin1(kAccountQuery).arg(QString::fromLatin1(type));
        const qint64 ourReport = Timed([&] { flows->PrepareDataReportCashFlowStatement(sheet, "W1", 0); });
        Print("report, year (neutral template)", sheet.RecordCount(), ourReport, ClientRunStatements(params, report));

        const qint64 ourApril = Timed([&] { flows->PrepareDataReportCashFlowStatement(sheet, "W1", 4); });
        std::printf("report, April: %d lines, ours %lld ms\n", sheet.RecordCount(), static_cast<long long>(ourApril));
        TearDown();
    }
};

int CashFlowStatementBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    TCashFlowStatementBench bench;
    bench.Run(rows);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kCashFlowStatementBenchEntry("CashFlowStatementBench", CashFlowStatementBenchMain);
}  // namespace
