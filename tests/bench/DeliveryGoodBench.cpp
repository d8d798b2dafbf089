// Times [count] goods deliveries (default 1,000) of five lines each, numbered (shipping list and
// delivery) and saved through IDeliveryGood (parents checked and locked, availability, one outgoing
// row per line, the links, the ledger's check), against the mariadb client replaying the statements
// one such save sent (taken from the server's general log) as many times with numbers of its own.
// Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_DeliveryGoodBench [count] [show]; scripts/db stop $D/db   (show: print the statements)
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "inventory/InterfaceDeliveryGood.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/inventory/DeliveryGoodFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
class TDeliveryGoodBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        AddWorkplaces({"W1", "W2"});
        DeliveryGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        for (int i = 0; i < 5; ++i)
            parents << DeliveryGoodFixture::AddParent([this](const QString& sql) { Exec(sql); },
                                                      [this](const QString& sql) { return SelectText(sql); }, 100000);
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        deliveries = factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
        Save();  // the first save loads the managers

        QString number, shippingList;
        const QStringList statements = CapturedStatements(SelectCount("SELECT CONNECTION_ID()"), [&] {
            const auto [n, s] = Save();
            number = n;
            shippingList = s;
        });
        std::printf("one save: %lld statements, numbers %s and %s\n", static_cast<long long>(statements.size()),
                    qPrintable(shippingList), qPrintable(number));
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Save();
        });
        const qint64 client =
            ClientReplay(SelectText("SELECT @@SESSION.sql_mode"), statements, count, [&](QString s, int i) {
                return s
                    .replace(QStringLiteral("'%1'").arg(number),
                             QStringLiteral("'R-%1'").arg(i, 5, 10, QLatin1Char('0')))
                    .replace(QStringLiteral("'%1'").arg(shippingList),
                             QStringLiteral("'RS-%1'").arg(i, 5, 10, QLatin1Char('0')));
            });
        std::printf("replayed: %lld of %d deliveries stored by the client\n",
                    static_cast<long long>(
                        SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGood WHERE szDeliveryId LIKE 'R-%'")),
                    count);
        std::printf("%d deliveries of 5 lines: IDeliveryGood %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("stored %lld deliveries, %lld lines, %lld stock rows\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGood")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGoodItem")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock")));
        TearDown();
    }

private:
    std::pair<QString, QString> Save()
    {
        TEntryDeliveryGood d;
        DeliveryGoodFixture::Delivery(d);
        for (const QString& parent : parents)
            d.Items.push_back(DeliveryGoodFixture::Line(parent, 2));
        deliveries->AddEntry(d);
        return {d.Key, d.szShippingListId};
    }

    IDeliveryGood* deliveries = nullptr;
    QStringList parents;
};

int DeliveryGoodBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TDeliveryGoodBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kDeliveryGoodBenchEntry("DeliveryGoodBench", DeliveryGoodBenchMain);
}  // namespace
