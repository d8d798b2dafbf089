// Times the stock ledger against the mariadb client doing the same work: [rows] rows (default
// 100,000) written through IStock::AddEntry_woc in units of 100, each unit committed after the
// ledger's check, and the available quantity of an incoming row with 10,000 outgoing rows among
// [big] rows (default 1,000,000). Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_StockLedgerBench [rows] [big]; scripts/db stop $D/db
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "inventory/InterfaceStock.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/TestDatabase.h"

namespace {
constexpr int kUnitRows = 100;

void PrepareLedgerMasters(TDbConnection& c)
{
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W1', 'W1')");
    c.ExecSQL(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'MAIN', 'Main')");
    c.ExecSQL("INSERT IGNORE INTO CRV_GEN_UomClass (szUomClassId, szUomClassName) VALUES ('COUNT', 'Count')");
    c.ExecSQL(
        "INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName) VALUES ('COUNT', 'BOX', 'Box'), "
        "('COUNT', 'PCS', 'Piece')");
    c.ExecSQL("DELETE FROM CRV_GEN_UomConversion WHERE szUomClassId = 'COUNT'");
    c.ExecSQL("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'PCS', 12)");
    c.ExecSQL("INSERT IGNORE INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName) VALUES ('G1', 'G')");
    c.ExecSQL(
        "INSERT IGNORE INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, "
        "szUomIdSmallest, szProductGroupId) VALUES ('PR', 'Primer', 'COUNT', 'BOX', 'PCS', 'G1')");
    c.Commit();
}

void Clear(TDbConnection& c)
{
    c.ExecSQL("DELETE FROM CRV_INV_StockPrice");
    c.ExecSQL("DELETE FROM CRV_INV_Stock");
    c.Commit();
}

// Row i of the write run: every tenth an incoming batch of 100 boxes, the others 1 piece drawn
// on the latest batch.
TEntryStock RowOf(int i, QString& parent, const QString& lastBatch)
{
    TEntryStock row;
    row.szWorkplaceId = "W1";
    row.szWarehouseId = "MAIN";
    row.szProductId = "PR";
    row.szStockTypeId = "GOOD";
    row.dtmDate = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    row.szUomClassId = "COUNT";
    if (i % 10 == 0) {
        row.decQtyIn = 100;
        row.szUomId = "BOX";
        parent.clear();
    } else {
        row.decQtyOut = 1;
        row.szUomId = "PCS";
        parent = lastBatch;
    }
    return row;
}

int StockLedgerBenchMain(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const int big = argc > 2 ? QString(argv[2]).toInt() : 1000000;
    TTestDatabase& db = TTestDatabase::Instance();
    auto connection = db.NewConnection();
    PrepareLedgerMasters(*connection);
    Clear(*connection);

    TManagerEnvironment environment;
    environment.connection = connection.get();
    environment.currentUser = [] { return nullptr; };
    environment.sectionTexts = [](const QString&) { return TNameValueList(); };
    TFactoryObject factory(std::move(environment));
    IStock* stock = factory.Get<IStock>(TStockConstants::ManagerClassName());

    // The same rows as a script: the ids are known in advance (the table starts empty and ids are
    // given), so the client replays exactly what the manager sends, check and commit included.
    QString script;
    const qint64 ours = Timed([&] {
        QString lastBatch;
        for (int unit = 0; unit < rows / kUnitRows; ++unit) {
            TTransaction scope(*connection);
            for (int j = 0; j < kUnitRows; ++j) {
                const int i = unit * kUnitRows + j;
                QString parent;
                TEntryStock row = RowOf(i, parent, lastBatch);
                row.szStockId = QString::number(i + 1);
                stock->AddEntry_woc(row, parent);
                if (parent.isEmpty())
                    lastBatch = row.szStockId;
            }
            scope.Commit();
        }
    });
    {
        QString lastBatch;
        for (int unit = 0; unit < rows / kUnitRows; ++unit) {
            for (int j = 0; j < kUnitRows; ++j) {
                const int i = unit * kUnitRows + j;
                QString parent;
                const TEntryStock row = RowOf(i, parent, lastBatch);
                const QString id = QString::number(i + 1);
                script += TSql::Fill(
                    "CALL Stock_AddEntry(%s, %s, 'W1', 'MAIN', 'PR', '', 'GOOD', False, NULL, '2026-03-02 10:00:00', "
                    "\"%s\", \"%s\", 'COUNT', %s, False);\n",
                    {TSql::Int(parent.toLongLong()), TSql::Int(id.toLongLong()), TSql::Decimal(row.decQtyIn),
                     TSql::Decimal(row.decQtyOut), TSql::Text(row.szUomId)});
                if (parent.isEmpty())
                    lastBatch = id;
            }
            script += "CALL Stock_CheckLedger();\nCOMMIT;\n";
        }
    }
    Clear(*connection);
    const qint64 client = ClientRun(
        db.Params(), "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n" + script);
    std::printf("%d rows in units of %d: ours %lld ms, client %lld ms, ratio %.2f\n", rows, kUnitRows,
                static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
    std::fflush(stdout);

    // One batch with 10,000 children among `big` rows of other batches.
    Clear(*connection);
    // In slices: one statement of a million rows outlasts the connection's read timeout.
    for (int from = 0; from < big - 10000; from += 100000)
        connection->ExecSQL(TSql::Fill(
            "INSERT INTO CRV_INV_Stock (intStockId, szWorkplaceId, szWarehouseId, szProductId, szStockTypeId, dtmDate, "
            "decQtyIn, szUomClassId, szUomId) SELECT %d + seq, 'W1', 'MAIN', 'PR', 'GOOD', '2026-03-02', 1000, "
            "'COUNT', "
            "'BOX' FROM seq_1_to_%d",
            {TSql::Int(from), TSql::Int(std::min(100000, big - 10000 - from))}));
    connection->ExecSQL(TSql::Fill(
        "INSERT INTO CRV_INV_Stock (intStockId, intParentStockId, szWorkplaceId, szWarehouseId, szProductId, "
        "szStockTypeId, dtmDate, decQtyOut, szUomClassId, szUomId) SELECT %d + seq, 1, 'W1', 'MAIN', 'PR', 'GOOD', "
        "'2026-03-03', 0.01, 'COUNT', IF(MOD(seq, 2) = 0, 'PCS', 'BOX') FROM seq_1_to_10000",
        {TSql::Int(big)}));
    connection->Commit();
    constexpr int kAsks = 50;
    double available = 0;
    const qint64 oursAvailable = Timed([&] {
        for (int i = 0; i < kAsks; ++i)
            available = stock->GetStockAvailableStock("1", "PCS");
    });
    QString asks;
    for (int i = 0; i < kAsks; ++i)
        asks += "SELECT Stock_GetStockAvailableStock(1, 'PCS');\n";
    const qint64 clientAvailable = ClientRun(db.Params(), asks);
    std::printf(
        "available of a row with 10,000 children among %d rows (%g PCS), %d asks: ours %lld ms, client "
        "%lld ms, ratio %.2f\n",
        big, available, kAsks, static_cast<long long>(oursAvailable), static_cast<long long>(clientAvailable),
        Ratio(oursAvailable, clientAvailable));
    Clear(*connection);
    db.Drop();
    return 0;
}

const TBenchRegistrar kStockLedgerBenchEntry("StockLedgerBench", StockLedgerBenchMain);
}  // namespace
