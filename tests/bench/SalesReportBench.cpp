// Times the sales report by customer and product over [lines] invoice lines (default 1,000,000)
// of [customers] customers (default 200) buying from [products] products (default 50) over three
// years, against the mariadb client running the same statement. Goal: at most 1.3 times the
// client. Prints the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_SalesReportBench [lines] [customers] [products]; scripts/db stop $D/db
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "framework/BrowseFilter.h"
#include "framework/FactoryObject.h"
#include "selling/InterfaceSalesInvoice.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/support/TestDatabase.h"

namespace {
// Each invoice gets this many lines, so the invoice count is lines divided by it.
constexpr int kLinesPerInvoice = 10;

// The reference rows use INSERT IGNORE, so rows left from an earlier run do not fail. Products and
// customers are drawn from seq_1_to_N sequence tables, with ids zero-padded to five digits, such
// as P00001 and C00001.
void PrepareInvoiceLines(TDbConnection& c, int lines, int customers, int products)
{
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W1', 'W1')");
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_UomClass (szUomClassId, szUomClassName) VALUES ('COUNT', 'Count')");
    c.ExecSQL(
        "INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName) VALUES ('COUNT', 'BOX', 'Box'), "
        "('COUNT', 'PCS', 'Piece')");
    // Clears the COUNT conversions first, so the BOX-to-PCS factor of 12 added by the procedure is
    // the only one.
    c.ExecSQL("DELETE FROM CRV_GEN_UomConversion WHERE szUomClassId = 'COUNT'");
    c.ExecSQL("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'PCS', 12)");
    c.ExecSQL("INSERT IGNORE INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName) VALUES ('G1', 'G')");
    c.ExecSQL(TSql::Fill(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId) SELECT CONCAT('P', LPAD(seq, 5, '0')), CONCAT('Product ', seq), 'COUNT', 'BOX', 'PCS', "
        "'G1' FROM seq_1_to_%d",
        {TSql::Int(products)}));
    c.ExecSQL(TSql::Fill(
        "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szCurrencyId) SELECT 'W1', "
        "CONCAT('C', LPAD(seq, 5, '0')), CONCAT('Customer ', seq), 'IDR' FROM seq_1_to_%d",
        {TSql::Int(customers)}));
    c.Commit();
    // With the default 1,000,000 lines this gives 100,000 invoices, inserted in ten batches of
    // 10,000 that are each committed; with lines = 25 it gives one batch of 2 invoices and 20
    // lines. max keeps at least one invoice.
    const int invoices = std::max(1, lines / kLinesPerInvoice);
    for (int from = 0; from < invoices; from += 10000) {
        const int count = std::min(10000, invoices - from);
        // For invoice n: every 50th is a return, every 40th is Canceled, dates spread over 1,095
        // days from 2024-01-01, the customer is 1 + n mod customers, and the amount is 1000 + n
        // mod 900.
        c.ExecSQL(TSql::Fill(
            "INSERT INTO CRV_AR_SalesInvoice (szWorkplaceId, szSIId, isReturn, szStatusId, dtmDate, szCustomerId, "
            "szCurrencyId, decExchangeRate, decAmount, decCOGS) SELECT 'W1', CONCAT('SI', n), IF(MOD(n, 50) = 0, 1, "
            "0), IF(MOD(n, 40) = 0, 'Canceled', 'Queue'), '2024-01-01' + INTERVAL MOD(n, 1095) DAY, CONCAT('C', "
            "LPAD(1 + MOD(n, %d), 5, '0')), 'IDR', 1, 1000 + MOD(n, 900), 600 FROM (SELECT %d + seq AS n FROM "
            "seq_1_to_%d) s",
            {TSql::Int(customers), TSql::Int(from), TSql::Int(count)}));
        // Crossing the batch with k = 1 to 10 gives ten lines per invoice. Line k uses product 1 +
        // (7n + k) mod products and quantity 1 + k mod 5, and its unit is PCS when k is even and
        // BOX when it is odd.
        c.ExecSQL(TSql::Fill(
            "INSERT INTO CRV_AR_SalesInvoiceItem (szWorkplaceId, szSIId, szProductId, decQty, szUomClassId, szUomId) "
            "SELECT 'W1', CONCAT('SI', n), CONCAT('P', LPAD(1 + MOD(n * 7 + k, %d), 5, '0')), 1 + MOD(k, 5), "
            "'COUNT', IF(MOD(k, 2) = 0, 'PCS', 'BOX') FROM (SELECT %d + seq AS n FROM seq_1_to_%d) s, "
            "(SELECT seq AS k FROM seq_1_to_%d) l",
            {TSql::Int(products), TSql::Int(from), TSql::Int(count), TSql::Int(kLinesPerInvoice)}));
        c.Commit();
    }
    c.ExecSQL("CALL Configuration_UpdateConfig('TLedger', 'W1', 'Ledger - financial year', '2026')");
    // Sets PCS as the report's base unit, which the BOX-to-PCS factor of 12 above serves.
    c.ExecSQL("CALL Configuration_UpdateConfig('TCommon', 'W1', 'Report - sales report - base uom id', 'PCS')");
    c.Commit();
}

int SalesReportBenchMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // QString::toInt returns 0 for a non-numeric argument.
    const int lines = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    const int customers = argc > 2 ? QString(argv[2]).toInt() : 200;
    const int products = argc > 3 ? QString(argv[3]).toInt() : 50;
    TTestDatabase& db = TTestDatabase::Instance();
    auto connection = db.NewConnection();
    // Setup and capture run on the admin connection, while the manager works on the separate
    // connection, so the log can be filtered by that connection's thread id.
    auto admin = NewAdminConnection();
    const qint64 prepared = Timed([&] { PrepareInvoiceLines(*admin, lines, customers, products); });
    std::printf("prepared %d invoice lines of %d customers and %d products in %lld ms\n", lines, customers, products,
                static_cast<long long>(prepared));
    // Flushes so the preparation result shows before the long report runs.
    std::fflush(stdout);

    TEntryUser user;
    user.szUserId = "bench";
    user.szWorkplaceId = "W1";
    TManagerEnvironment environment;
    environment.connection = connection.get();
    environment.currentUser = [&] { return &user; };
    environment.sectionTexts = [](const QString&) { return TNameValueList(); };
    TFactoryObject factory(std::move(environment));
    auto* invoices = factory.Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());

    // The thread id limits the capture to this connection's statements, and the sql_mode lets the
    // client replay them under the same mode.
    const qint64 threadId = connection->Open("SELECT CONNECTION_ID()")->Fields(0).AsInt64();
    const QString sqlMode = connection->Open("SELECT @@SESSION.sql_mode")->Fields(0).AsString();
    TQuery report;
    // The captured call's statements are what the client replays; the timed call below runs the
    // same report again into the same query.
    const QStringList statements = CaptureStatements(*admin, threadId, [&] {
        invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", report, TBrowseFilter());
    });
    const qint64 ours =
        Timed([&] { invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", report, TBrowseFilter()); });
    const qint64 client = ReplayStatements(statements, sqlMode);
    std::printf(
        "sales report by customer and product (%d rows, %lld statements): ours %lld ms, mariadb client "
        "%lld ms, ratio %.2f; peak memory %ld kB\n",
        report.RecordCount(), static_cast<long long>(statements.size()), static_cast<long long>(ours),
        static_cast<long long>(client), Ratio(ours, client), PeakMemoryKb());
    // Drops the test database, including the generated invoices.
    db.Drop();
    return 0;
}

// Registers the entry point under this name in the bench registry.
const TBenchRegistrar kSalesReportBenchEntry("SalesReportBench", SalesReportBenchMain);
}  // namespace
