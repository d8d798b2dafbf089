// Times the disposed-asset report over [count] disposed assets (default 100,000) in 1,000
// disposals: the frame created, searched and its grid grouped by department and division, against
// the mariadb client replaying the statements the frame sent. Goal: at most 5 s. Prints the peak
// memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_DisposedAssetReportBench [count]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "fixedassets/Frame_ReportFixedAssetDisposedAsset.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "ui/DataGrid.h"

namespace {
// W1's disposed acquisitions spread over ten departments of five divisions each, a third in USD.
class TDisposedAssetReportBench : public TFixedAssetScreens
{
public:
    void TestBody() override {}

    // Runs the bench in a fixed order: prepare the data, open the report once untimed, capture
    // what a second open sends, time a third open, then time the client replaying the captured
    // statements.
    void Run(int count)
    {
        SetUp();
        // Only Prepare is inside the timer, so the printed preparation time excludes SetUp.
        const qint64 prepared = Timed([&] { Prepare(count); });
        std::printf("prepared %lld disposed assets in %lld disposals in %lld ms\n",
                    SelectCount("SELECT COUNT(*) FROM CRV_FA_DisposalItem"),
                    SelectCount("SELECT COUNT(*) FROM CRV_FA_Disposal"), static_cast<long long>(prepared));
        Open();  // loads the managers and warms the server's pages

        auto admin = NewAdminConnection();
        // The captured open is the second one, so the replay gets what an already warm frame
        // sends, not what the first load of the managers sent.
        const QStringList statements = CaptureStatements(*admin, 0, [&] { Open(); });
        std::printf("the report sent %lld statements\n", static_cast<long long>(statements.size()));
        QString rows;
        // Only this third open is timed, and only it fills rows with the grid's row count.
        const qint64 ours = Timed([&] { Open(&rows); });
        // Read before the replay, so the figure covers the preparation and the three opens of this
        // process.
        const long peak = PeakMemoryKb();
        // The replay is given this connection's sql_mode, so the client runs the statements under
        // the same mode the frame's connection used.
        const qint64 client = ReplayStatements(statements, SelectText("SELECT @@SESSION.sql_mode"));
        std::printf("report of %s rows: frame %lld ms, mariadb client %lld ms, ratio %.2f\n", qPrintable(rows),
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("peak memory of this process: %ld kB\n", peak);
        TearDown();
    }

private:
    // The report as the user opens it: created, searched, shown with its groups.
    void Open(QString* rows = nullptr)
    {
        // The frame is a local: each Open builds a fresh frame, searches again and destroys it on
        // return.
        TFrameReportFixedAssetDisposedAsset frame;
        frame.resize(1200, 800);
        frame.show();
        // The click starts the search; processEvents then handles the pending events before the
        // row count is read and before a timed Open ends.
        frame.bSearchDefault->click();
        QApplication::processEvents();
        if (rows)
            *rows = QString::number(frame.dbgBrowser->RowCount());
    }

    void Prepare(int count)
    {
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_FA_DisposalReason (ReasonId, Reason) VALUES ('OLD', 'Obsolete')");
        Exec("INSERT IGNORE INTO CRV_FA_Condition (ConditionId, `Condition`) VALUES ('BROKEN', 'Broken')");
        // A plain INSERT, because the receiver's id is given by the server; the disposals below
        // pick it up with MAX(ReceiverId).
        Exec("INSERT INTO CRV_FA_DisposalReceiver (ReceiverName, WorkplaceId) VALUES ('Scrap dealer', 'W1')");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Department (szWorkplaceId, szDepartmentId, szDepartmentName) "
            "SELECT 'W1', CONCAT('BD', seq), CONCAT('Department ', seq) FROM seq_0_to_9");
        // The cross join gives 10 x 5 = 50 divisions, BV0 to BV4 under each of BD0 to BD9.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId, szDivisionName) "
            "SELECT 'W1', CONCAT('BD', d.seq), CONCAT('BV', v.seq), CONCAT('Division ', v.seq) FROM seq_0_to_9 d "
            "JOIN seq_0_to_4 v");
        const QString lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        // Row seq decides every spread: every third seq is in USD at 15900, the rest in IDR at 1.
        // For seq 7 this gives IDR, cost 1007.1234, BD7, BV2, IsFiscal 1 and book value 992.1234,
        // which is the cost less the accumulated 15.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, DepreciationCost, AccumulatedDepreciationCost, BookValue, "
            "LastDepreciationDate, DisposedDate) SELECT '2024-01-01', '2024-01-01', %s, CONCAT('BR-', seq), "
            "IF(MOD(seq, 3) = 0, 'USD', 'IDR'), IF(MOD(seq, 3) = 0, 15900, 1), 1000 + MOD(seq, 997) + 0.1234, 62, 0, "
            "1, 'W1', CONCAT('BD', MOD(seq, 10)), CONCAT('BV', MOD(seq, 5)), MOD(seq, 2), 1, 1.5, 15, 985 + MOD(seq, "
            "997) + 0.1234, '2025-01-10', '2025-06-01' FROM seq_1_to_%d",
            {TSql::Text(lathe), TSql::Int(count)}));
        // One approved, closed request and one disposal of it per hundred assets.
        const int disposals = std::max(1, count / 100);
        // For the default count of 100,000 this makes BQ-1 to BQ-1000; any count under 200 still
        // gets one request through the max.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_DisposalRequest (DocumentNo, RequestedDate, RequestedBy, WorkplaceId, DepartmentId, "
            "DivisionId, DisposalMethodId, ApprovedDate, ApprovedBy, IsClosed) SELECT CONCAT('BQ-', seq), "
            "'2025-05-01', 'clerk1', 'W1', 'BD0', 'BV0', 'SALE', '2025-05-02', 'boss', 1 FROM seq_1_to_%d",
            {TSql::Int(disposals)}));
        // Disposal BS-n refers to request BQ-n; even-numbered disposals get the last receiver
        // inserted, odd ones none.
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_Disposal (DocumentId, DisposedDate, DisposedBy, ReferenceId, WorkplaceId, "
            "DepartmentId, DivisionId, DisposalMethodId, ReceiverId, DisposalValueTotal) SELECT CONCAT('BS-', seq), "
            "'2025-06-01', 'clerk1', CONCAT('BQ-', seq), 'W1', 'BD0', 'BV0', 'SALE', IF(MOD(seq, 2) = 0, (SELECT "
            "MAX(ReceiverId) FROM CRV_FA_DisposalReceiver), NULL), 0 FROM seq_1_to_%d",
            {TSql::Int(disposals)}));
        // Every acquisition in the table is matched, not only those just inserted, to disposal
        // BS-(1 + id mod disposals). With 1,000 disposals, id 2345 goes to BS-346 with a disposal
        // value of 10 + 45 = 55.
        Exec(
            TSql::Fill("INSERT INTO CRV_FA_DisposalItem (DisposalId, AcquisitionId, ReasonId, ConditionId, BookValue, "
                       "DisposalValue) SELECT d.DisposalId, a.AcquisitionId, 'OLD', 'BROKEN', a.BookValue, 10 + "
                       "MOD(a.AcquisitionId, "
                       "50) FROM CRV_FA_AssetAcquisition a JOIN CRV_FA_Disposal d ON d.DocumentId = CONCAT('BS-', 1 + "
                       "MOD(a.AcquisitionId, %d)) AND d.WorkplaceId = 'W1'",
                       {TSql::Int(disposals)}));
    }
};

int DisposedAssetReportBenchMain(int argc, char* argv[])
{
    // An offscreen platform is forced only when none is set, so the frame can be shown without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    TDisposedAssetReportBench bench;
    bench.Run(count);
    // The test database is dropped after the run, so the bench leaves no data behind.
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kDisposedAssetReportBenchEntry("DisposedAssetReportBench", DisposedAssetReportBenchMain);
}  // namespace
