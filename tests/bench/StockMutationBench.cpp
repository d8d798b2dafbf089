// Times [count] stock mutations (default 1,000) of three lines each, numbered and saved through
// IStockMutation (availability, parents locked, two stock rows and a price per line, the ledger's
// check), against the mariadb client replaying the statements one such save sent (taken from the
// server's general log) as many times with numbers of its own. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_StockMutationBench [count] [show]; scripts/db stop $D/db   (show: print the statements)
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "inventory/InterfaceStockMutation.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/inventory/StockMutationFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
class TStockMutationBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        AddWorkplaces({"W1", "W2"});
        StockMutationFixture::Reset([this](const QString& sql) { Exec(sql); });
        for (int i = 0; i < 3; ++i)
            parents << StockMutationFixture::AddParent([this](const QString& sql) { Exec(sql); },
                                                       [this](const QString& sql) { return SelectText(sql); }, 100000,
                                                       "PCS");
        Exec("CALL Stock_AddEntryStockPrice(" + parents[0] + ", 'USD', 1.10, 15000)");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        mutations = factory->Get<IStockMutation>(TStockMutationConstants::ManagerClassName());
        Save();  // the first save loads the managers

        const auto [statements, number] = Capture();
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Save();
        });
        const qint64 client = Replay(statements, number, count);
        std::printf("%d mutations of 3 lines: IStockMutation %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("stored %lld mutations, %lld lines, %lld stock rows\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockMutation")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockMutationItem")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock")));
        TearDown();
    }

private:
    QString Save()
    {
        TEntryStockMutation m;
        StockMutationFixture::Mutation(m);
        for (const QString& parent : parents)
            m.Items.push_back(StockMutationFixture::Line(parent, 2));
        mutations->AddEntry(m);
        return m.szMutationId;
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
        std::printf("replayed: %lld of %d mutations stored by the client\n",
                    static_cast<long long>(
                        SelectCount("SELECT COUNT(*) FROM CRV_INV_StockMutation WHERE szMutationId LIKE 'R-%'")),
                    count);
        return ms;
    }

    IStockMutation* mutations = nullptr;
    QStringList parents;
};

int StockMutationBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TStockMutationBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kStockMutationBenchEntry("StockMutationBench", StockMutationBenchMain);
}  // namespace
