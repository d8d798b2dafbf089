// Times the stock position, one product's stock card and the yearly stock report over [rows] ledger
// rows (default 1,000,000) of [products] products (default 2,000) in five warehouses, a tenth of the
// rows on one product, against the mariadb client replaying the statements the ledger sent. Goal:
// at most 1.3 times the client each. Prints the peak memory of this process. Not a test.
// With [stop] seconds, the yearly stock report alone runs instead, from its wait window, and the
// user stops it after that time; the server's process list, read every second, tells how long its
// copies go on running there (at most two minutes are watched).
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_StockReportBench [rows] [products] [stop]; scripts/db stop $D/db
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/NameValueList.h"
#include "framework/ServerWait.h"
#include "inventory/InterfaceStock.h"
#include "inventory/StockReportFields.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/support/TestDatabase.h"
#include "ui/ReconnectWait.h"

namespace {
void PrepareStockRows(TDbConnection& c, int rows, int products)
{
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W1', 'W1')");
    c.ExecSQL(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) SELECT 'W1', "
        "CONCAT('WH', seq), CONCAT('Store ', seq) FROM seq_0_to_4");
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_UomClass (szUomClassId, szUomClassName) VALUES ('COUNT', 'Count')");
    c.ExecSQL(
        "INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName) VALUES ('COUNT', 'BOX', 'Box'), "
        "('COUNT', 'PCS', 'Piece')");
    c.ExecSQL("DELETE FROM CRV_GEN_UomConversion WHERE szUomClassId = 'COUNT'");
    c.ExecSQL("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'PCS', 12)");
    c.ExecSQL("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'BOX', 1)");
    c.ExecSQL("CALL Uom_AddEntryConversion('COUNT', 'PCS', 'PCS', 1)");
    c.ExecSQL("INSERT IGNORE INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName) VALUES ('G1', 'G')");
    c.ExecSQL(TSql::Fill(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId, decQtyMin, szCategoryItemId_1) SELECT CONCAT('P', LPAD(seq, 5, '0')), CONCAT('Product ', "
        "seq), 'COUNT', 'BOX', 'PCS', 'G1', 10, 'REG' FROM seq_1_to_%d",
        {TSql::Int(products)}));
    c.Commit();
    // In slices: one statement of a million rows outlasts the connection's read timeout.
    for (int from = 0; from < rows; from += 100000) {
        c.ExecSQL(TSql::Fill(
            "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
            "decQtyIn, decQtyOut, szUomClassId, szUomId) SELECT 'W1', CONCAT('WH', MOD(n DIV %d, 5)), "
            "CONCAT('P', LPAD(IF(MOD(n, 10) = 0, 1, 1 + MOD(n, %d)), 5, '0')), CONCAT('L', MOD(n, 7)), "
            "IF(MOD(n, 9) = 0, 'RETURN', 'GOOD'), '2023-01-01' + INTERVAL MOD(n, 1460) DAY + INTERVAL MOD(n, 86400) "
            "SECOND, IF(MOD(n, 3) = 0, 0, 5), IF(MOD(n, 3) = 0, 2, 0), 'COUNT', IF(MOD(n, 2) = 0, 'PCS', 'BOX') "
            "FROM (SELECT %d + seq AS n FROM seq_1_to_%d) s",
            {TSql::Int(products), TSql::Int(products), TSql::Int(from), TSql::Int(std::min(100000, rows - from))}));
        c.Commit();
    }
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('USD', 'Dollar')");
    c.ExecSQL(
        "INSERT INTO CRV_INV_StockPrice (intStockId, szCurrencyId, decPurchasingPrice, decMultiplier) SELECT "
        "intStockId, 'USD', 1 + MOD(intStockId, 50), 1 FROM CRV_INV_Stock WHERE decQtyIn > 0");
    c.ExecSQL("CALL Configuration_UpdateConfig('TLedger', 'W1', 'Ledger - financial year', '2026')");
    c.ExecSQL("CALL Configuration_UpdateConfig('TProduct', 'W1', 'Category item id for regular product', 'REG')");
    c.ExecSQL("CALL Configuration_UpdateConfig('TCommon', 'W1', 'Report - stock report - base uom id', 'PCS')");
    c.Commit();
}

// Times the work, then replays what it sent with the client; prints the figures.
void Compare(const char* what, TDbConnection& admin, qint64 threadId, const QString& sqlMode,
             const std::function<QString()>& work)
{
    // The captured run also warms the server's pages and the managers.
    const QStringList statements = CaptureStatements(admin, threadId, [&] { work(); });
    QString result;
    const qint64 ours = Timed([&] { result = work(); });
    const qint64 client = ReplayStatements(statements, sqlMode);
    std::printf("%s (%s, %lld statements): ours %lld ms, mariadb client %lld ms, ratio %.2f; peak memory %ld kB\n",
                what, qPrintable(result), static_cast<long long>(statements.size()), static_cast<long long>(ours),
                static_cast<long long>(client), Ratio(ours, client), PeakMemoryKb());
    std::fflush(stdout);
}

// Sessions of the benchmark's database other than the observer's that still run a statement (or
// are on their way out after a kill).
qint64 RunningCopies(TDbConnection& observer)
{
    return observer
        .Open(
            "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND DB = DATABASE() "
            "AND COMMAND NOT IN ('Sleep', 'Daemon')")
        ->Fields(0)
        .AsInt64();
}

// The yearly stock report runs from its wait window, whose "Stop the report" the user clicks after
// stopAfterMs; prints the seconds until no copy of it runs on the server any more.
void StopReport(IStock* stock, TDbConnection& connection, TDbConnection& observer, int stopAfterMs)
{
    TNameValueList texts;
    texts.Add("Message__ReconnectingToDatabase", "Connecting to the database server (attempt %s) ...");
    texts.Add("Caption__GiveUpReconnecting", "Give up");
    texts.Add("Message__WaitingForServer", "The database server does not answer. Waiting for it ...");
    texts.Add("Caption__StopWaiting", "Stop waiting");
    texts.Add("Message__ReportRunning", "The report is being prepared on the database server (%s seconds) ...");
    texts.Add("Caption__StopReport", "Stop the report");
    InstallReconnectWait(connection, texts);
    QElapsedTimer clock;
    qint64 stoppedAt = -1;
    QTimer stop;
    stop.setInterval(100);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (clock.elapsed() < stopAfterMs)
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("FormServerWait") && window->isVisible())
                if (auto* button = window->findChild<QPushButton*>()) {
                    std::printf("stopping: %s\n", qPrintable(button->text()));
                    stoppedAt = clock.elapsed();
                    button->click();
                    stop.stop();
                    return;
                }
    });
    TQuery report;
    QString outcome = QStringLiteral("finished");
    clock.start();
    stop.start();
    try {
        TLongStatements longRun;
        stock->FetchStockReportData("W1", "", report, "", TStockFilter());
    } catch (const EAppError& e) {
        outcome = e.Message();
    }
    const qint64 returnedAt = clock.elapsed();
    stop.stop();
    SetServerWait({});
    std::printf("report stopped at %lld ms, the call returned at %lld ms (%s)\n", static_cast<long long>(stoppedAt),
                static_cast<long long>(returnedAt), qPrintable(outcome));
    // Read every second, as an administrator would watch it.
    QElapsedTimer watch;
    watch.start();
    for (int second = 0; second <= 120; ++second) {
        const qint64 copies = RunningCopies(observer);
        std::printf("  %3d s after the call returned: %lld copies running\n", second, static_cast<long long>(copies));
        std::fflush(stdout);
        if (copies == 0) {
            std::printf("no copy left %d s after the stop (read every second)\n", second);
            break;
        }
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, (second + 1) * 1000 - watch.elapsed())));
    }
}

int StockReportBenchMain(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 1000000;
    const int products = argc > 2 ? QString(argv[2]).toInt() : 2000;
    const int stopAfter = argc > 3 ? QString(argv[3]).toInt() : 0;
    TTestDatabase& db = TTestDatabase::Instance();
    auto connection = db.NewConnection();
    auto admin = NewAdminConnection();  // its long statements outlast the program's read timeout
    const qint64 prepared = Timed([&] { PrepareStockRows(*admin, rows, products); });
    std::printf("prepared %d rows of %d products in %lld ms\n", rows, products, static_cast<long long>(prepared));
    std::fflush(stdout);

    TEntryUser user;
    user.szUserId = "bench";
    user.szWorkplaceId = "W1";
    TManagerEnvironment environment;
    environment.connection = connection.get();
    environment.currentUser = [&] { return &user; };
    environment.sectionTexts = [](const QString&) { return TNameValueList(); };
    TFactoryObject factory(std::move(environment));
    IStock* stock = factory.Get<IStock>(TStockConstants::ManagerClassName());

    if (stopAfter > 0) {
        StopReport(stock, *connection, *admin, stopAfter * 1000);
        db.Drop();
        return 0;
    }

    const qint64 threadId = connection->Open("SELECT CONNECTION_ID()")->Fields(0).AsInt64();
    const QString sqlMode = connection->Open("SELECT @@SESSION.sql_mode")->Fields(0).AsString();

    TMemTable position;
    StockReportFields::DefinePosition(position);
    Compare("stock position", *admin, threadId, sqlMode, [&] {
        TNameValueList minimum;
        TStockFilter filter;
        filter.szWorkplaceId = "W1";
        filter.dtmDateFrom = QDate(1900, 1, 1);
        filter.dtmDateTo = QDate(9999, 12, 31);
        filter.isSample = false;
        stock->FetchStock(minimum, position, "", filter);
        return QStringLiteral("%1 rows").arg(position.RecordCount());
    });
    position.Close();

    TMemTable card;
    StockReportFields::DefineHistory(card);
    Compare("stock card of the busiest product", *admin, threadId, sqlMode, [&] {
        TStockFilter filter;
        filter.szWorkplaceId = "W1";
        filter.szWarehouseId = "WH0";
        filter.szProductId = "P00001";
        stock->FetchStockHistory("W1", "SMALLEST", QDate(2025, 1, 1), QDate(9999, 12, 31), card, "", filter);
        return QStringLiteral("%1 rows").arg(card.RecordCount());
    });
    card.Close();

    TQuery report;
    Compare("stock report", *admin, threadId, sqlMode, [&] {
        stock->FetchStockReportData("W1", "", report, "", TStockFilter());
        return QStringLiteral("%1 products").arg(report.RecordCount());
    });
    db.Drop();
    return 0;
}

const TBenchRegistrar kStockReportBenchEntry("StockReportBench", StockReportBenchMain);
}  // namespace
