// Times the product list over [rows] products (default 100,000) in 200 groups: the list's query into
// the dataset and the grid grouped by product group, against the mariadb client fetching the same
// statement, and reports the process's peak memory. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_ProductListBench [rows]; scripts/db stop $D/db
#include <QApplication>
#include <QTest>
#include <cstdio>
#include <stdexcept>

#include "framework/FactoryObject.h"
#include "inventory/InterfaceProduct.h"
#include "reference/GroupColumn.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/TestDatabase.h"
#include "ui/DataGrid.h"

namespace {
// The output is flushed so each line shows up at once, even when output is piped.
void ReportWithPeak(const char* what, qint64 ms)
{
    std::printf("%-52s %8lld ms   peak %s\n", what, static_cast<long long>(ms), qPrintable(PeakMemory()));
    std::fflush(stdout);
}

// Painting and the events queued by the reload finish inside the caller's timed span.
void SettleList(TDataGrid& grid)
{
    grid.repaint();
    QApplication::processEvents();
}

// Product seq 1234 gets id PX-0001234, group G035 (1 + 1234 % 200) and pigment P35 (1 + 1234 %
// 50). Every third product has no pigment (NULL).
void Fill(TDbConnection& connection, int rows)
{
    connection.ExecSQL(
        "INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName) VALUES "
        "('QUANTITY', 'BOX', 'Box'), ('QUANTITY', 'PCS', 'Piece')");
    connection.ExecSQL(
        "INSERT INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName) "
        "SELECT CONCAT('G', LPAD(seq, 3, '0')), CONCAT('Group ', seq) FROM seq_1_to_200");
    connection.ExecSQL(
        "INSERT INTO CRV_INV_ColorIndexPigment (szCIPigId, szName) "
        "SELECT CONCAT('P', seq), CONCAT('Pigment ', seq) FROM seq_1_to_50");
    connection.ExecSQL(TSql::Fill(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szDescription, szUomClassId, szUomId, "
        "szUomIdSmallest, decQtyMin, isVATSubject, szProductGroupId, szCIPigId, szBarcodeId) "
        "SELECT CONCAT('PX-', LPAD(seq, 7, '0')), CONCAT('Product ', seq), CONCAT('Description of product ', seq), "
        "'QUANTITY', 'BOX', 'PCS', seq % 100, seq % 2, CONCAT('G', LPAD(1 + seq % 200, 3, '0')), "
        "IF(seq % 3 = 0, NULL, CONCAT('P', 1 + seq % 50)), CONCAT('899', LPAD(seq, 10, '0')) FROM seq_1_to_%d",
        {TSql::Int(rows)}));
    // The commit makes the rows visible to the separate mariadb client session.
    connection.Commit();
}

int ProductListBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    auto& db = TTestDatabase::Instance();
    int rc = 0;
    try {
        auto connection = db.NewConnection();
        TManagerEnvironment environment;
        environment.connection = connection.get();
        // No user is logged on: the environment's current user is always null.
        environment.currentUser = [] { return nullptr; };
        TFactoryObject factory(environment);
        auto* products = factory.Get<IProduct>(TProductConstants::ManagerClassName());
        Fill(*connection, rows);
        std::printf("products: %d in 200 groups\n", rows);

        // The statement the list sends for an empty keyword.
        const TSqlValue k = TSql::Keyword("");
        const QString sql = TSql::Fill(
            "SELECT szProductId, szProductName, isVATSubject, szCIPigId, szCIPigName, szProductGroupId, "
            "szProductGroupName, szBarcodeId FROM View_Product_Product WHERE (szProductId LIKE %s OR szProductName "
            "LIKE %s OR szDescription LIKE %s OR szCIPigId LIKE %s OR szCIPigName LIKE %s OR szProductGroupId LIKE %s "
            "OR szProductGroupName LIKE %s) %s",
            {k, k, k, k, k, k, k, TSql::None()});
        ClientRun(db.Params(), sql + ";");  // warms the server's cache for both sides
        // Only this second run is measured; the first one warms the server for both sides.
        const qint64 client = ClientRun(db.Params(), sql + ";");

        TQuery dataset;
        TDataGrid grid;
        grid.resize(1200, 800);
        // The calculated group column joins the group's id and name. It has to exist before
        // GroupBy can name "ProductGroup".
        grid.AddCalculatedColumn(GroupColumn("ProductGroup", "szProductGroupId", "szProductGroupName"));
        grid.SetColumns({"szProductId", "szProductName", "szCIPigId", "szCIPigName", "szBarcodeId"});
        grid.GroupBy({"ProductGroup"});
        grid.show();
        // A grid that is never exposed ends the bench through the catch below, with exit code 1.
        if (!QTest::qWaitForWindowExposed(&grid))
            throw std::runtime_error("the grid was not shown");
        // The query into the dataset is timed apart from the grid, so the two costs can be
        // compared with the client separately.
        const qint64 query = Timed([&] { products->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("")); });
        const qint64 show = Timed([&] {
            grid.SetDataSet(&dataset);
            grid.Reload();
            SettleList(grid);
        });
        ReportWithPeak("mariadb client: the list's statement (--batch)", client);
        ReportWithPeak("list: query into the dataset (PrepareDataBrowser)", query);
        ReportWithPeak("list: grouped by 200 product groups, first screen", show);
        // The first ratio compares the dataset query alone with the client; the second adds the
        // grid's loading and grouping.
        std::printf("query / client: %.2f; query + grid / client: %.2f; rows: %d\n", Ratio(query, client),
                    Ratio(query + show, client), dataset.RecordCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench failed: %s\n", e.what());
        rc = 1;
    }
    // The database is dropped whether the bench succeeded or threw.
    db.Drop();
    return rc;
}

const TBenchRegistrar kProductListBenchEntry("ProductListBench", ProductListBenchMain);
}  // namespace
