// Times the depreciation report over [count] acquisitions (default 100,000) with [periods] period
// rows each (default 10: 10^6 rows): the frame created, searched and its grid grouped and summed,
// against the mariadb client replaying the statements the frame sent. Goal: at most 5 s. Prints
// the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_DepreciationReportBench [count] [periods]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <cstdio>

#include "fixedassets/Frame_ReportFixedAssetDepreciation.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "ui/DataGrid.h"

namespace {
// W1's acquisitions spread over ten departments of five divisions each.
class TDepreciationReportBench : public TFixedAssetScreens
{
public:
    void TestBody() override {}

    void Run(int count, int periods)
    {
        SetUp();
        const qint64 prepared = Timed([&] { Prepare(count, periods); });
        std::printf("prepared %lld acquisitions and %lld periods in %lld ms\n",
                    SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetAcquisition"),
                    SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation"), static_cast<long long>(prepared));
        Open();  // loads the managers and warms the server's pages

        auto admin = NewAdminConnection();
        const QStringList statements = CaptureStatements(*admin, 0, [&] { Open(); });
        std::printf("the report sent %lld statements\n", static_cast<long long>(statements.size()));
        QString rows, sum;
        const qint64 ours = Timed([&] { Open(&rows, &sum); });
        const long peak = PeakMemoryKb();
        const qint64 client = ReplayStatements(statements, SelectText("SELECT @@SESSION.sql_mode"));
        std::printf("report of %s rows (footer %s): frame %lld ms, mariadb client %lld ms, ratio %.2f\n",
                    qPrintable(rows), qPrintable(sum), static_cast<long long>(ours), static_cast<long long>(client),
                    Ratio(ours, client));
        std::printf("peak memory of this process: %ld kB\n", peak);
        TearDown();
    }

private:
    // The report as the user opens it: created, searched, shown with its groups and sums.
    void Open(QString* rows = nullptr, QString* sum = nullptr)
    {
        TFrameReportFixedAssetDepreciation frame;
        frame.resize(1200, 800);
        frame.show();
        frame.bSearchDefault->click();
        QApplication::processEvents();
        if (rows)
            *rows = QString::number(frame.dbgBrowser->RowCount());
        if (sum)
            *sum = frame.dbgBrowser->SummaryText("BookValueBase");
    }

    void Prepare(int count, int periods)
    {
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Department (szWorkplaceId, szDepartmentId, szDepartmentName) "
            "SELECT 'W1', CONCAT('BD', seq), CONCAT('Department ', seq) FROM seq_0_to_9");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId, szDivisionName) "
            "SELECT 'W1', CONCAT('BD', d.seq), CONCAT('BV', v.seq), CONCAT('Division ', v.seq) FROM seq_0_to_9 d "
            "JOIN seq_0_to_4 v");
        const QString lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, DepreciationCost, AccumulatedDepreciationCost, BookValue, "
            "LastDepreciationDate) SELECT '2025-01-01', '2025-01-01', %s, CONCAT('BR-', seq), IF(MOD(seq, 3) = 0, "
            "'USD', 'IDR'), IF(MOD(seq, 3) = 0, 15900, 1), 1000 + MOD(seq, 997) + 0.1234, 60, 0, 1, 'W1', CONCAT('BD', "
            "MOD(seq, 10)), CONCAT('BV', MOD(seq, 5)), MOD(seq, 2), 1, 1.5, %d * 1.5, 1000 + MOD(seq, 997) + 0.1234 - "
            "%d * 1.5, "
            "'2025-01-10' FROM seq_1_to_%d",
            {TSql::Text(lathe), TSql::Int(periods), TSql::Int(periods), TSql::Int(count)}));
        Exec(TSql::Fill(
            "INSERT INTO CRV_FA_AssetDepreciation (AcquisitionId, DepreciationDate, DayCount, DepreciationCost, "
            "AccumulatedDepreciationCost, BookValue) SELECT a.AcquisitionId, '2025-01-01' + INTERVAL p.seq DAY, "
            "p.seq, 1.5, p.seq * 1.5, a.AcquisitionCost - p.seq * 1.5 FROM CRV_FA_AssetAcquisition a JOIN seq_1_to_%d "
            "p",
            {TSql::Int(periods)}));
    }
};

int DepreciationReportBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int periods = argc > 2 ? std::atoi(argv[2]) : 10;
    TDepreciationReportBench bench;
    bench.Run(count, periods);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kDepreciationReportBenchEntry("DepreciationReportBench", DepreciationReportBenchMain);
}  // namespace
