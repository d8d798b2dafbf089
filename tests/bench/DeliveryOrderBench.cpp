// Times [count] delivery orders (default 1,000) of five lines, each line drawing on a stock row of
// its own, numbered, checked against the rows' available stock and saved through IDeliveryOrder,
// against the mariadb client replaying the statements one such save sent (taken from the server's
// general log) as many times with numbers of its own. Prints the peak memory of this process. Not
// a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_DeliveryOrderBench [count] [show]; scripts/db stop $D/db   (show: print the statements)
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>

#include "selling/InterfaceDeliveryOrder.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
constexpr int kLines = 5;

class TDeliveryOrderBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("DELETE FROM CRV_INV_StockPrice");
        Exec("DELETE FROM CRV_INV_Stock");
        // Rows 1 to 5: plenty of pieces, so that no save of the run is refused.
        Exec(
            "INSERT INTO CRV_INV_Stock (intStockId, szWorkplaceId, szWarehouseId, szProductId, szLotId, "
            "szStockTypeId, dtmDate, decQtyIn, szUomClassId, szUomId) SELECT seq, 'W1', 'WH1', 'P1', "
            "CONCAT('LOT-', seq), 'GOOD', '2026-02-01', 1000000, 'COUNT', 'PCS' FROM seq_1_to_5");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        deliveries = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        Save();  // the first save loads the managers and their settings

        const auto [statements, number] = Capture();
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Save();
        });
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("stored %lld orders, %lld lines\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrderItem")));
        // The client starts from the same few orders: every check sums the open orders' lines.
        Exec("DELETE FROM CRV_AR_DeliveryOrder WHERE szDOId NOT IN ('DO/26/0001', 'DO/26/0002')");
        const qint64 client = Replay(statements, number, count);
        std::printf("%d orders of %d lines: IDeliveryOrder %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    kLines, static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("peak memory of this process: %ld kB\n", usage.ru_maxrss);
        TearDown();
    }

private:
    QString Save()
    {
        auto d = SellingFixture::NewDeliveryOrder();
        for (int line = 1; line <= kLines; ++line)
            d->Items.push_back(SellingFixture::DoLine("P1", line, QString::number(line)));
        deliveries->AddEntry(*d);
        return d->Key;
    }

    // The statements of one save as the server received them, in order, and the number it drew.
    std::pair<QStringList, QString> Capture()
    {
        QString number;
        const QStringList statements =
            CapturedStatements(SelectCount("SELECT CONNECTION_ID()"), [&] { number = Save(); });
        std::printf("one save: %lld statements, number %s\n", static_cast<long long>(statements.size()),
                    qPrintable(number));
        return {statements, number};
    }

    qint64 Replay(const QStringList& statements, const QString& number, int count)
    {
        const qint64 ms =
            ClientReplay(SelectText("SELECT @@SESSION.sql_mode"), statements, count, [&](QString s, int i) {
                return s.replace(QStringLiteral("'%1'").arg(number),
                                 QStringLiteral("'R-%1'").arg(i, 5, 10, QLatin1Char('0')));
            });
        std::printf(
            "replayed: %lld of %d orders stored by the client\n",
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder WHERE szDOId LIKE 'R-%'")),
            count);
        return ms;
    }

    IDeliveryOrder* deliveries = nullptr;
};

int DeliveryOrderBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TDeliveryOrderBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kDeliveryOrderBenchEntry("DeliveryOrderBench", DeliveryOrderBenchMain);
}  // namespace
