// [clients] clients (default 10), each on its own connection, save [saves] cleared cash-outs of 7.25
// (default 20) with generated numbers from one account holding [balance] (default 1,000), all at
// once. Reports what was stored and refused, and counts what must never happen: overdrawn layers,
// duplicate numbers and deadlock errors shown to a caller. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_CashOutClientsBench [clients] [saves] [balance]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <thread>

#include "framework/Errors.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/cash/CashOutFixture.h"

namespace {
// What one client's callers saw.
struct TShown
{
    int stored = 0;
    int refused = 0;    // the insufficient-balance text
    int deadlocks = 0;  // a deadlock or lock-wait error reached the caller
    QStringList others;
};

class TCashOutClientsBench : public CashOut
{
public:
    void TestBody() override {}

    void Run(int clients, int saves, int balance)
    {
        SetUp();
        Layers(QStringLiteral("15020:%1").arg(balance));
        NumberFromCounter();

        std::vector<TShown> shown(clients);
        std::vector<std::thread> threads;
        QElapsedTimer timer;
        timer.start();
        for (auto& s : shown)
            threads.emplace_back([&s, saves] { Client(saves, s); });
        for (auto& t : threads)
            t.join();
        const qint64 ms = timer.elapsed();

        TShown all;
        for (const auto& s : shown) {
            all.stored += s.stored;
            all.refused += s.refused;
            all.deadlocks += s.deadlocks;
            all.others << s.others;
        }
        const TAmount paid =
            TAmount::Parse(SelectText("SELECT COALESCE(SUM(decAmount), 0) FROM CRV_CASH_CashOutTransactionDetail"));
        // A layer is overdrawn when it went below zero or paid out more than it held.
        const qint64 overdrawn =
            SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashBalance WHERE szAccountId = '1112' AND decBalance < 0") +
            (paid > TAmount::FromUnits(balance) ? 1 : 0);
        const qint64 duplicates =
            SelectCount("SELECT COUNT(*) - COUNT(DISTINCT szWorkplaceId, szCashOutId) FROM CRV_CASH_CashOut") +
            SelectCount("SELECT COUNT(*) - COUNT(DISTINCT szJournalReferenceId) FROM CRV_CASH_CashOut");
        std::printf("%d clients x %d cash-outs of 7.25 from %d: %lld ms\n", clients, saves, balance,
                    static_cast<long long>(ms));
        std::printf("stored %d (in the database %lld), refused %d, left %s, paid %s\n", all.stored,
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut")), all.refused,
                    qPrintable(Stored().join(", ")), qPrintable(paid.ToString()));
        std::printf("overdrawn layers %lld, duplicate numbers %lld, deadlock errors shown %d, other errors %lld\n",
                    static_cast<long long>(overdrawn), static_cast<long long>(duplicates), all.deadlocks,
                    static_cast<long long>(all.others.size()));
        for (const QString& e : all.others)
            std::printf("  %s\n", qPrintable(e));
        TearDown();
    }

private:
    static void Client(int saves, TShown& shown)
    {
        auto own = TTestDatabase::Instance().NewConnection();
        TEntryUser user;
        user.szUserId = "clerk";
        user.szWorkplaceId = "W1";
        TManagerEnvironment environment;
        environment.connection = own.get();
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = [](const QString& section) {
            TNameValueList texts;
            if (section == TCashOutConstants::ManagerClassName())
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
            return texts;
        };
        TFactoryObject factory(std::move(environment));
        auto* manager = factory.Get<ICashOut>(TCashOutConstants::ManagerClassName());
        for (int i = 0; i < saves; ++i) {
            try {
                TEntryCashOut e = Document("placeholder", "7.25", "CLEARED");
                manager->AddEntry(e, true);
                ++shown.stored;
            } catch (const EDatabaseError& e) {
                if (e.Code() == 1213 || e.Code() == 1205)
                    ++shown.deadlocks;
                else
                    shown.others << e.Message();
            } catch (const EAppError& e) {
                if (e.Message() == CashOutTexts::kInsufficient)
                    ++shown.refused;
                else
                    shown.others << e.Message();
            }
        }
    }
};

int CashOutClientsBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clients = argc > 1 ? std::atoi(argv[1]) : 10;
    const int saves = argc > 2 ? std::atoi(argv[2]) : 20;
    const int balance = argc > 3 ? std::atoi(argv[3]) : 1000;
    TCashOutClientsBench bench;
    bench.Run(clients, saves, balance);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kCashOutClientsBenchEntry("CashOutClientsBench", CashOutClientsBenchMain);
}  // namespace
