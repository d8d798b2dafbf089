// Times the payable aging over [payables] open payables (default 1,000,000) of 5,000 suppliers and
// the receivable aging over [receivables] open receivables (default 1,000,000) of 10,000 customers:
// the frame created, searched and its grid grouped and summed, against the mariadb client running
// the aging SELECT alone (and the former per-row SELECT, for comparison). Goal: at most 5 s each. Prints the peak
// memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_AgingBench [payables] [receivables]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "purchasing/Frame_ReportPayableAging.h"
#include "selling/Frame_ReportReceivableAging.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"

namespace {
// What the frames send (the open amounts summed per party and bucket), and the former statement
// that read every open row with a function call each, for comparison.
constexpr const char* kPayableSelect =
    "SELECT MIN(szSupplierId) AS szSupplierId, MIN(szSupplierName) AS szSupplierName, MIN(intDueDays) AS intDueDays, "
    "SUM(decBalanceBase) AS decAmount FROM View_Report_PayableAging WHERE (szSupplierId LIKE '%' OR "
    "szSupplierName LIKE '%') AND szWorkplaceId = 'W1' AND (ISNULL(dtmPaidDate) OR ISNULL(dtmPaidDateFiscal)) GROUP "
    "BY szWorkplaceId, CAST(szSupplierId AS BINARY), CASE WHEN intDueDays <= 0 THEN 0 WHEN intDueDays > 120 THEN 5 "
    "ELSE (intDueDays - 1) DIV 30 + 1 END ORDER BY MIN(intPayableId);\n";
// The receivable twin of the payable select, grouped per customer. The CASE sorts due days into
// buckets: 0 or less gives 0, 45 gives (44 DIV 30) + 1 = 2, 120 gives 4, and 121 or more gives 5.
constexpr const char* kReceivableSelect =
    "SELECT MIN(szCustomerId) AS szCustomerId, MIN(szCustomerName) AS szCustomerName, MIN(intDueDays) AS intDueDays, "
    "SUM(decBalanceBase) AS decAmount FROM View_Report_ReceivableAging WHERE (szCustomerId LIKE '%' OR "
    "szCustomerName LIKE '%') AND szWorkplaceId = 'W1' AND (ISNULL(dtmPaidDate) OR ISNULL(dtmPaidDateFiscal)) GROUP "
    "BY szWorkplaceId, CAST(szCustomerId AS BINARY), CASE WHEN intDueDays <= 0 THEN 0 WHEN intDueDays > 120 THEN 5 "
    "ELSE (intDueDays - 1) DIV 30 + 1 END ORDER BY MIN(intReceivableId);\n";
// The former payable form, one balance function call per open row with no grouping. It is timed
// only in the mariadb client, never through the frame.
constexpr const char* kPayablePerRow =
    "SELECT *, Utils_GetPayableBalanceInBase(decBalance, decBalanceFiscal, decBalanceFiscalBase, decExchangeRate, "
    "decTaxationExchangeRate) AS `decAmount`FROM View_Report_PayableAging WHERE (szSupplierId LIKE '%' OR "
    "szSupplierName LIKE '%') AND szWorkplaceId = 'W1' AND (ISNULL(dtmPaidDate) OR ISNULL(dtmPaidDateFiscal));\n";
constexpr const char* kReceivablePerRow =
    "SELECT *, Utils_GetReceivableBalanceInBase(decBalance, decBalanceFiscal, decBalanceFiscalBase, decExchangeRate, "
    "decTaxationExchangeRate) AS `decAmount`FROM View_Report_ReceivableAging WHERE (szCustomerId LIKE '%' OR "
    "szCustomerName LIKE '%') AND szWorkplaceId = 'W1' AND (ISNULL(dtmPaidDate) OR ISNULL(dtmPaidDateFiscal));\n";

// Fixture driven by hand from AgingBenchMain: Run fills the database, logs on and times each aging
// frame against the client.
class TAgingBench : public TWindowTest
{
public:
    // The fixture is constructed directly rather than run as a gtest case, so the body stays empty
    // and Run does the work.
    void TestBody() override {}

    void Run(int payables, int receivables)
    {
        // Called by hand because no gtest runner drives this fixture; TearDown at the end of Run
        // pairs with it.
        SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1"});
        // Removes any earlier bench user first, so AddUser does not meet an existing one when the
        // database is reused.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'bench'");
        TUserSetup::AddUser(*dm->Factory, "bench", "secret", {"ADMINISTRATOR"}, "W1");
        auto admin = NewAdminConnection();
        // The data goes in on the admin connection before LogOn, and its time is printed apart
        // from the measurements.
        const qint64 prepared = Timed([&] { Prepare(*admin, payables, receivables); });
        std::printf("prepared %d payables and %d receivables in %lld ms\n", payables, receivables,
                    static_cast<long long>(prepared));
        std::fflush(stdout);
        // Logs on only after the data is ready, so each frame opens as the bench user in W1.
        LogOn("bench", "W1");
        Measure<TFrameReportPayableAging>("payable aging", kPayableSelect, kPayablePerRow);
        Measure<TFrameReportReceivableAging>("receivable aging", kReceivableSelect, kReceivablePerRow);
        std::printf("peak memory of this process: %ld kB\n", PeakMemoryKb());
        TearDown();
    }

private:
    template <typename TFrame>
    void Measure(const char* what, const char* select, const char* perRow)
    {
        Open<TFrame>();  // loads the managers and warms the server's pages
        QString rows, sum;
        // The second, timed opening fills the row count and the footer sum printed below.
        const qint64 ours = Timed([&] { Open<TFrame>(&rows, &sum); });
        // The same grouped select run by the mariadb client. Ratio compares the frame's
        // milliseconds to this time.
        const qint64 client = ClientRun(TTestDatabase::Instance().Params(), QString::fromLatin1(select));
        std::printf("%s of %s rows (footer %s): frame %lld ms, mariadb client %lld ms, ratio %.2f\n", what,
                    qPrintable(rows), qPrintable(sum), static_cast<long long>(ours), static_cast<long long>(client),
                    Ratio(ours, client));
        const qint64 former = ClientRun(TTestDatabase::Instance().Params(), QString::fromLatin1(perRow));
        std::printf("  the former statement (every open row, a function call each) in the mariadb client: %lld ms\n",
                    static_cast<long long>(former));
        std::fflush(stdout);
    }

    // The aging as the user opens it: created, searched, shown with its group and sums.
    template <typename TFrame>
    void Open(QString* rows = nullptr, QString* sum = nullptr)
    {
        // The frame lives only within this call, so the warm-up opening and the timed one each
        // build a fresh frame.
        TFrame frame;
        frame.resize(1200, 800);
        frame.show();
        // processEvents lets the work queued by the search click run before the grid's row count
        // and summary are read.
        frame.bSearchDefault->click();
        QApplication::processEvents();
        if (rows)
            *rows = QString::number(frame.dbgBrowser->RowCount());
        if (sum)
            *sum = frame.dbgBrowser->SummaryText("decBalance");
    }

    static void Prepare(TDbConnection& c, int payables, int receivables)
    {
        // Empties the payables and receivables with their payments, so the counts printed later
        // are only the rows inserted here.
        for (const char* sql : {"DELETE FROM CRV_AP_PayablePayment", "DELETE FROM CRV_AP_Payable",
                                "DELETE FROM CRV_AR_ReceivablePayment", "DELETE FROM CRV_AR_Receivable"})
            c.ExecSQL(QString::fromLatin1(sql));
        // INSERT IGNORE leaves currencies, suppliers and customers already present, so a rerun
        // does not fail on duplicate keys.
        c.ExecSQL(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah'), "
            "('USD', 'Dollar')");
        // 5,000 suppliers S00001 to S05000; the payables below pick one by 1 + MOD(n, 5000), so n
        // = 5000 lands on S00001.
        c.ExecSQL(
            "INSERT IGNORE INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) SELECT "
            "'W1', CONCAT('S', LPAD(seq, 5, '0')), CONCAT('Supplier ', seq), 'IDR' FROM seq_1_to_5000");
        c.ExecSQL(
            "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName) SELECT 'W1', "
            "CONCAT('C', LPAD(seq, 5, '0')), CONCAT('Customer ', seq) FROM seq_1_to_10000");
        c.Commit();
        // In slices: one statement of a million rows outlasts the connection's read timeout. A third
        // in USD with VAT open, due dates spread over a year around today.
        for (int from = 0; from < payables; from += 100000) {
            // n runs from 1 to payables over the slices. For 250,000 payables the slices are
            // 100,000 rows from 0, 100,000 rows from 100,000, and min(100000, 50000) = 50,000 rows
            // from 200,000. Rows with MOD(n, 3) = 0 are in USD with no fiscal paid date; the
            // others get today as their fiscal paid date.
            c.ExecSQL(TSql::Fill(
                "INSERT INTO CRV_AP_Payable (szWorkplaceId, szSupplierId, szCurrencyId, decExchangeRate, "
                "decTaxationExchangeRate, decAmount, decBalance, decBalanceInitial, decBalanceFiscal, "
                "decBalanceFiscalBase, dtmInvoiceDate, dtmPaidDateFiscal) SELECT 'W1', CONCAT('S', LPAD(1 + MOD(n, "
                "5000), 5, '0')), IF(MOD(n, 3) = 0, 'USD', 'IDR'), IF(MOD(n, 3) = 0, 15800, 1), IF(MOD(n, 3) = 0, "
                "15700, 1), 100 + MOD(n, 997), 100 + MOD(n, 997), 100 + MOD(n, 997), IF(MOD(n, 3) = 0, 10, 0), "
                "IF(MOD(n, 3) = 0, 157000, 0), CURDATE() - INTERVAL CAST(MOD(n, 365) AS SIGNED) - 30 DAY, "
                "IF(MOD(n, 3) = 0, NULL, CURDATE()) FROM (SELECT %s + seq AS n FROM seq_1_to_%s) s",
                {TSql::Int(from), TSql::Int(std::min(100000, payables - from))}));
            // Commits each slice, so no transaction spans the whole load.
            c.Commit();
        }
        for (int from = 0; from < receivables; from += 100000) {
            // Same slicing and value pattern as the payables, spread over 10,000 customers by 1 +
            // MOD(n, 10000).
            c.ExecSQL(TSql::Fill(
                "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate, "
                "decTaxationExchangeRate, decAmount, decBalance, decBalanceInitial, decBalanceFiscal, "
                "decBalanceFiscalBase, dtmInvoiceDate, dtmPaidDateFiscal) SELECT 'W1', CONCAT('C', LPAD(1 + MOD(n, "
                "10000), 5, '0')), IF(MOD(n, 3) = 0, 'USD', 'IDR'), IF(MOD(n, 3) = 0, 15800, 1), IF(MOD(n, 3) = 0, "
                "15700, 1), 100 + MOD(n, 997), 100 + MOD(n, 997), 100 + MOD(n, 997), IF(MOD(n, 3) = 0, 10, 0), "
                "IF(MOD(n, 3) = 0, 157000, 0), CURDATE() - INTERVAL CAST(MOD(n, 365) AS SIGNED) - 30 DAY, "
                "IF(MOD(n, 3) = 0, NULL, CURDATE()) FROM (SELECT %s + seq AS n FROM seq_1_to_%s) s",
                {TSql::Int(from), TSql::Int(std::min(100000, receivables - from))}));
            c.Commit();
        }
    }
};

// Entry point registered below. With no platform set it uses offscreen, so the frames can show
// without a display.
int AgingBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi returns 0 for a non-numeric argument; 0 or a negative count skips the insert loops, and
    // the frames then age an empty ledger.
    const int payables = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int receivables = argc > 2 ? std::atoi(argv[2]) : 1000000;
    TAgingBench bench;
    bench.Run(payables, receivables);
    // Drops the test database once both agings are printed.
    TTestDatabase::Instance().Drop();
    return 0;
}

// Registers the entry under the name AgingBench when the program starts.
const TBenchRegistrar kAgingBenchEntry("AgingBench", AgingBenchMain);
}  // namespace
