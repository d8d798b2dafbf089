// Times a list of 100,000 rows: the query into the dataset, the grid showing it, sorting, grouping,
// summing and exporting, against the mariadb client fetching the same rows. Not a test.
// With "ledger", loads a ledger-like list of 10 columns (ids, names, dates, DECIMAL amounts) twice
// into a grid, the second time as a refresh, and reports the process's peak memory after each step.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_GridBench [rows] [ledger]; scripts/db stop $D/db
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <stdexcept>

#include "framework/FactoryObject.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/TestDatabase.h"
#include "ui/DataGrid.h"

namespace {
// Started just before the query, so its elapsed time gives the combined query + show total.
QElapsedTimer gClock;

void Report(const char* what, qint64 ms)
{
    // Fixed-width columns keep the results lined up. Flushing makes each line appear at once, even
    // when output goes to a pipe.
    std::printf("%-58s %8lld ms\n", what, static_cast<long long>(ms));
    std::fflush(stdout);
}

void Settle(TDataGrid& grid)
{
    // repaint paints right away rather than scheduling a paint, so the timing includes the visible
    // screen.
    grid.repaint();  // a full paint of what is visible
    // Handles pending events so deferred layout and updates also fall inside the timing.
    QApplication::processEvents();
}

void ReportMemory(const char* what, qint64 ms)
{
    std::printf("%-40s %8lld ms   %s\n", what, static_cast<long long>(ms), qPrintable(Memory()));
    std::fflush(stdout);
}

int LedgerBench(TDbConnection& connection, int rows)
{
    ReportMemory("start", 0);
    // Amounts: odd seq is a debit and even seq a credit, for example seq 3 posts a debit of
    // 3000.75. Accounts repeat every 500 rows and dates every 366 days.
    connection.ExecSQL(
        "CREATE TABLE bench_ledger (intNo INT PRIMARY KEY, szWorkplaceId VARCHAR(20), szJournalId VARCHAR(20), "
        "szAccountId VARCHAR(20), szAccountName VARCHAR(100), dtmDate DATE, szDescription VARCHAR(200), "
        "decDebit DECIMAL(19,4), decCredit DECIMAL(19,4), szCurrencyId VARCHAR(5))");
    connection.ExecSQL(
        TSql::Fill("INSERT INTO bench_ledger SELECT seq, 'HO', CONCAT('JV/2024/', LPAD(seq, 7, '0')), "
                   "CONCAT('1-', LPAD(seq % 500, 4, '0')), CONCAT('Account ', seq % 500), "
                   "DATE_ADD('2024-01-01', INTERVAL seq % 366 DAY), CONCAT('Payment for invoice ', seq), "
                   "IF(seq % 2, seq * 1000.25, 0), IF(seq % 2, 0, seq * 1000.25), 'IDR' FROM seq_1_to_%d",
                   {TSql::Int(rows)}));
    connection.Commit();
    ReportMemory("table filled on the server", 0);
    TQuery dataset;
    TDataGrid grid;
    grid.resize(1200, 800);
    grid.SetDataSet(&dataset);
    grid.show();
    (void)QTest::qWaitForWindowExposed(&grid);
    // The same load runs twice. The second time replaces an already loaded dataset and grid, so
    // the memory reported after it shows what a reload adds.
    auto load = [&] {
        connection.Open("SELECT * FROM bench_ledger ORDER BY intNo", dataset);
        grid.Reload();
        Settle(grid);
    };
    ReportMemory("load into the grid", Timed(load));
    ReportMemory("refresh (load again)", Timed(load));
    ReportMemory("sort by account name", Timed([&] {
                     grid.SortBy("szAccountName");
                     Settle(grid);
                 }));
    // Not settled, so only setting the summary is timed, with no paint.
    ReportMemory("sum of debit", Timed([&] { grid.SetSummaries({{"decDebit", TSummaryKind::Sum}}); }));
    QTemporaryDir dir;
    ReportMemory("export xlsx", Timed([&] { grid.Export(TExportFormat::Spreadsheet, dir.filePath("ledger")); }));
    ReportMemory("export text", Timed([&] { grid.Export(TExportFormat::Text, dir.filePath("ledger")); }));
    // The row count and debit sum confirm what the grid actually loaded.
    std::printf("rows: %d, summary %s\n", dataset.RecordCount(), qPrintable(grid.SummaryText("decDebit")));
    return 0;
}

// Time runs from starting the client to its exit, so it includes process start-up. --no-defaults
// ignores option files, and waitForFinished(-1) waits with no limit.
qint64 ClientFetch(const TConnectionParams& p, const QString& sql, qint64* bytes)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MYSQL_PWD", p.password);  // not on the command line
    client.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    client.start("mariadb", {"--no-defaults", "--batch", "-h", p.host, "-P", QString::number(p.port), "-u", p.user,
                             p.database, "-e", sql});
    client.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    *bytes = client.readAllStandardOutput().size();
    // A failed client run is reported, but its time is still returned.
    if (client.exitCode() != 0)
        std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
    return ms;
}

int GridBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    auto& db = TTestDatabase::Instance();
    int rc = 0;
    try {
        auto connection = db.NewConnection();
        // Ledger mode uses its own table and returns early, still dropping the database.
        if (argc > 2 && QByteArray(argv[2]) == "ledger") {
            rc = LedgerBench(*connection, rows);
            db.Drop();
            return rc;
        }
        TManagerEnvironment environment;
        environment.connection = connection.get();
        // The managers run with no logged-on user.
        environment.currentUser = [] { return nullptr; };
        TFactoryObject factory(environment);
        auto* workplaces = factory.Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());

        // Ids are W plus 7 digits, so seq 50000 is W0050000, the row found by Locate below. Type
        // cycles every 3 rows and city every 50, giving the 150 type and city groups once there
        // are at least 150 rows.
        connection->ExecSQL(TSql::Fill(
            "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szState, "
            "szPostalCode, szCountry, szPhoneNumber_1, szEmail, szWebsite) "
            "SELECT CONCAT('W', LPAD(seq, 7, '0')), CONCAT('Workplace ', seq), ELT(1 + seq % 3, 'HO', 'BR', 'WH'), "
            "CONCAT('Street ', seq % 997, ' no. ', seq), CONCAT('City ', seq % 50), 'State', LPAD(seq % 99999, 5, "
            "'0'), "
            "'Indonesia', CONCAT('022', seq), CONCAT('w', seq, '@example.com'), 'https://example.com' "
            "FROM seq_1_to_%d",
            {TSql::Int(rows)}));
        connection->Commit();
        std::printf("rows: %d\n", rows);

        const QString sql = TSql::Fill(
            "SELECT * FROM View_Workplace_Workplace WHERE 1 AND (szWorkplaceId LIKE %s OR szWpName LIKE %s) %s",
            {TSql::Keyword(""), TSql::Keyword(""), TSql::None()});
        qint64 bytes = 0;
        ClientFetch(db.Params(), sql, &bytes);  // warm the server's cache for both sides
        // The first fetch only warmed the cache; this second one sets both client and bytes.
        const qint64 client = ClientFetch(db.Params(), sql, &bytes);

        TQuery dataset;
        TDataGrid grid;
        grid.resize(1200, 800);
        grid.SetColumns({"szWorkplaceId", "szWpName", "szWpTypeName", "szCity", "szPostalCode", "szEmail"});
        grid.show();
        // Caught below, which gives exit code 1.
        if (!QTest::qWaitForWindowExposed(&grid))
            throw std::runtime_error("the grid was not shown");
        gClock.start();
        const qint64 query = Timed([&] { workplaces->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("")); });
        const qint64 show = Timed([&] {
            grid.SetDataSet(&dataset);
            grid.Reload();
            Settle(grid);
        });
        const qint64 total = gClock.elapsed();
        Report("mariadb client: fetch all rows (--batch, to a pipe)", client);
        Report("grid: query into the dataset (PrepareDataBrowser)", query);
        Report("grid: model built and first screen painted", show);
        Report("grid: query + show, total", total);
        Report("sort by name, descending", Timed([&] {
                   grid.SortBy("szWpName", Qt::DescendingOrder);
                   Settle(grid);
               }));
        {
            // Grouping is timed on the model without a view, to separate the model's cost from the
            // grid's. The model is sorted first, as the grid is, and it is dropped before the grid
            // groups.
            TQueryModel bare;  // the model alone, without a view
            bare.SetDataSet(&dataset);
            bare.SortByField("szWpName", Qt::DescendingOrder);
            Report("model only: group by type and city", Timed([&] {
                       bare.SetGroupFields({"szWpTypeName", "szCity"});
                   }));
        }
        Report("group by type and city (150 groups), all expanded", Timed([&] {
                   grid.GroupBy({"szWpTypeName", "szCity"});
                   Settle(grid);
               }));
        Report("footer summary: count", Timed([&] {
                   grid.SetSummaries({{"szWorkplaceId", TSummaryKind::Count}});
                   Settle(grid);
               }));
        Report("scroll to the last row", Timed([&] {
                   grid.View()->scrollToBottom();
                   Settle(grid);
               }));
        Report("locate a row by key and make it current", Timed([&] {
                   grid.Locate("szWorkplaceId", "W0050000");
                   Settle(grid);
               }));
        QTemporaryDir dir;
        for (auto [format, name] :
             {std::pair{TExportFormat::Text, "export text"}, std::pair{TExportFormat::Html, "export HTML"},
              std::pair{TExportFormat::Xml, "export XML"}, std::pair{TExportFormat::Spreadsheet, "export xlsx"}})
            Report(name, Timed([&, format = format] { grid.Export(format, dir.filePath("bench")); }));
        std::printf("client output: %lld bytes; dataset rows: %d\n", static_cast<long long>(bytes),
                    dataset.RecordCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        rc = 1;
    }
    // Runs after both success and failure, so the bench database is always dropped.
    db.Drop();
    return rc;
}

const TBenchRegistrar kGridBenchEntry("GridBench", GridBenchMain);
}  // namespace
