// Times the general ledger: the account totals over a ledger of [rows] rows (default 10^6) against
// the mariadb client running the same statement, and the transactions printout of one account
// with [lines] posted lines (default 33,000, about 1,000 landscape pages) written as a PDF, with
// the process's peak memory. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_GeneralLedgerBench [rows] [lines]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/Report_GeneralLedgerTransactions.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"

namespace {
// The statement the ledger manager sends for the totals of a year and workplace.
constexpr const char* kTotals =
    "SELECT szWorkplaceId, szAccountId, szAccountName, SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit, "
    "IF(Utils_IsSubString(%s, szAccountId), -1, 1) * SUM(decDebit - decCredit) AS decBalance FROM View_Ledger_Ledger "
    "WHERE (1) AND (szAccountId LIKE %s OR szAccountName LIKE %s) AND (intYear = %d AND (%d = 0 OR intMonth <= %d)%s) "
    "GROUP BY szAccountId ORDER BY szAccountId";

class TGeneralLedgerBench : public TWindowTest
{
public:
    void TestBody() override {}
    void Run(int rows, int lines)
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
        // Account ids cycle their first digit through 1, 2 and 3. For example, seq 0 gives 10000,
        // seq 1 gives 20001 and seq 2 gives 30002. Account 10000 is the one the printout uses.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "SELECT CONCAT(1 + seq % 3, LPAD(seq, 4, '0')), CONCAT('Account ', seq), 1, '1', '1' FROM seq_0_to_999");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal')");
        // 1,000 accounts x 13 months x subjects, cut to the rows asked for.
        Exec(
            TSql::Fill("INSERT INTO CRV_GL_Ledger SELECT 'W1', 2025, m.seq, a.szAccountId, 'W1', '15', 'W1', "
                       "CONCAT('S', s.seq), 1000.25 * m.seq, 10.5 * s.seq FROM CRV_GL_ChartOfAccount a "
                       "JOIN seq_0_to_12 m JOIN seq_1_to_100 s LIMIT %d",
                       {TSql::Int(rows)}));
        // The cross join gives at most 1,000 x 13 x 100 = 1,300,000 rows, so a larger request is
        // capped there.
        const int stored = SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger");
        std::printf("ledger rows: %d\n", stored);

        auto* configuration = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        // Year 2025 and the "2,3" key match the values placed into kTotals below, so the manager
        // and the client compute the same totals.
        configuration->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                                    "2025");
        configuration->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1",
                                    TCommonConstants::ReportLedgerTransactionParentsOfAccountsImposedInversionKey(),
                                    "2,3");
        LogOn("bench", "W1");
        auto* ledger = dm->Factory->Get<ILedger>(TLedgerConstants::ManagerClassName());

        // Month 0 makes "%d = 0 OR intMonth <= %d" true, so the whole year is summed. The last %s
        // is the workplace condition taken from the filter.
        const QString sql = TSql::Fill(
            kTotals, {TSql::Text("2,3"), TSql::Keyword(""), TSql::Keyword(""), TSql::Int(2025), TSql::Int(0),
                      TSql::Int(0), TBrowseFilter().SetWorkplace("W1").Conditions({.workplace = "szWorkplaceId"})});
        // The first client run only warms the server's cache; the second is the one timed.
        ClientRun(TTestDatabase::Instance().Params(), sql);  // warm the server's cache for both sides
        const qint64 client = ClientRun(TTestDatabase::Instance().Params(), sql);
        TQuery totals;
        const qint64 ours = Timed([&] {
            // Same year and workplace as the client's statement.
            ledger->PrepareDataBrowserGeneralLedger(totals, TBrowseFilter().SetWorkplace("W1").SetYear(2025), 0);
        });
        std::printf("totals: %d accounts, ours %lld ms, mariadb client %lld ms, ratio %.2f\n", totals.RecordCount(),
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));

        // One account's lines: one posted journal per line, spread over the year.
        Exec(
            TSql::Fill("INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
                       "intSequence, isPosted, szUserId) SELECT 'W1', DATE_ADD('2025-01-01', INTERVAL seq % 365 DAY), "
                       "'W1', '15', 'GJ', seq, 1, 'bench' FROM seq_1_to_%d",
                       {TSql::Int(lines)}));
        // One item per journal, all on account 10000 and subject S1. Odd sequences post a debit of
        // 125.5 and even ones a credit of 75.25.
        Exec(
            "INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
            "intSequence, intItemSequence, szAccountId, szSubjectWpId, szSubjectId, szAnnotation, decDebit, decCredit) "
            "SELECT szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence, 1, '10000', 'W1', "
            "'S1', CONCAT('Payment for invoice ', intSequence), IF(intSequence % 2, 125.5, 0), "
            "IF(intSequence % 2, 0, 75.25) FROM CRV_GL_Journal");
        // The directory and the PDF inside it are removed when dir leaves scope.
        QTemporaryDir dir;
        const QString file = dir.filePath("ledger.pdf");
        int pages = 0;
        // The timing covers building the report and writing the PDF together.
        const qint64 pdf = Timed([&] {
            TReportLedgerTransactions report("W1", 0, QString(), "10000");
            report.Create("General ledger", {}, QString(), QString());
            report.ExportToPdf(file);
            // Read inside the lambda while the report still exists.
            pages = report.PageCount;
        });
        std::printf("printout: %d lines, %d pages, %lld ms, peak memory %s\n", lines, pages,
                    static_cast<long long>(pdf), qPrintable(PeakMemory()));
        TearDown();
    }
};

int GeneralLedgerBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number.
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 33000;
    TGeneralLedgerBench bench;
    bench.Run(rows, lines);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kGeneralLedgerBenchEntry("GeneralLedgerBench", GeneralLedgerBenchMain);
}  // namespace
