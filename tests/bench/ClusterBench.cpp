// Many clients at once against a company database on one server or on the nodes of a Galera
// cluster (CRV_DB_PORTS: the client ports of the nodes, given by scripts/cluster env; without it
// the one server of CRV_DB_PORT). Clients take the nodes in turn, or all the first node with
// "one". Runs 12 x 20 cleared cash-outs of 7.25 from one layer of 1,000, 10 x 50 number draws,
// 10 x 50 journals and two closings of one year on two nodes at once, and counts how every attempt
// ended and what must never happen: numbers drawn twice, layers below zero, nodes that differ.
// Not a test.
//   D=$(mktemp -d); scripts/cluster start $D; eval "$(scripts/cluster env $D)"
//   build/bin/bench_ClusterBench [spread|one]; scripts/cluster stop $D
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <cstdio>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/cash/CashOutFixture.h"

namespace {
// How the attempts of one run ended, as their callers saw them.
struct TOutcome
{
    int stored = 0;
    int refused = 0;    // the refusal the operation gives with its reason
    int deadlocks = 0;  // a deadlock or lock-wait error reached the caller
    QStringList others;
    QStringList numbers;  // what the draws returned
    std::mutex guard;

    void Count(const std::function<void()>& attempt, const QString& refusal = QString())
    {
        try {
            attempt();
            std::lock_guard lock(guard);
            ++stored;
        } catch (const EDatabaseError& e) {
            std::lock_guard lock(guard);
            if (e.Code() == 1213 || e.Code() == 1205)
                ++deadlocks;
            else
                others << QString::number(e.Code()) + " " + e.Message();
        } catch (const EAppError& e) {
            std::lock_guard lock(guard);
            if (!refusal.isEmpty() && e.Message() == refusal)
                ++refused;
            else
                others << e.Message();
        } catch (const std::exception& e) {
            std::lock_guard lock(guard);
            others << QString::fromUtf8(e.what());
        }
    }
    void Print(const char* what, qint64 ms, int attempts) const
    {
        std::printf("%-34s %6lld ms %7.1f ops/s  stored %d, refused %d, deadlock errors shown %d, other errors %d\n",
                    what, static_cast<long long>(ms), ms > 0 ? attempts * 1000.0 / ms : 0.0, stored, refused, deadlocks,
                    static_cast<int>(others.size()));
        QStringList seen;
        for (const QString& e : others)
            if (!seen.contains(e) && seen.size() < 5)
                seen << e;
        for (const QString& e : seen)
            std::printf("    %s\n", qPrintable(e));
    }
};

class TClusterBench : public CashOut
{
public:
    void TestBody() override {}

    void Run(bool spread)
    {
        SetUp();
        for (const QString& port : qEnvironmentVariable("CRV_DB_PORTS").split(' ', Qt::SkipEmptyParts))
            fPorts << port.toInt();
        if (fPorts.isEmpty())
            fPorts << TTestDatabase::Instance().Params().port;
        fNodes = fPorts;
        if (!spread)
            fPorts = {fPorts.first()};
        std::printf("%lld node(s), clients on %s\n", static_cast<long long>(fPorts.size()),
                    spread ? "every node in turn" : "the first node");
        PrepareClosing();
        CashOuts(12, 20);
        Draws(10, 50);
        Journals(10, 50);
        Closings();
        CompareNodes();
        TearDown();
    }

private:
    // A client's own connection, factory and user, on the node of that port.
    struct TClient
    {
        std::unique_ptr<TDbConnection> connection;
        TEntryUser user;
        std::unique_ptr<TFactoryObject> factory;
    };
    static std::unique_ptr<TClient> Client(int port)
    {
        auto client = std::make_unique<TClient>();
        TConnectionParams params = TTestDatabase::Instance().Params();
        params.port = port;
        client->connection = std::make_unique<TDbConnection>();
        client->connection->SetParams(params);
        client->connection->Connect();
        client->user.szUserId = "clerk";
        client->user.szWorkplaceId = "W1";
        TManagerEnvironment environment;
        environment.connection = client->connection.get();
        environment.currentUser = [user = &client->user] { return user; };
        environment.sectionTexts = [](const QString& section) {
            TNameValueList texts = TJournalDatabaseTest::JournalTexts(section);
            if (section == TCashOutConstants::ManagerClassName())
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
            return texts;
        };
        client->factory = std::make_unique<TFactoryObject>(std::move(environment));
        return client;
    }
    // Runs every client's attempts at once; the milliseconds from the common start.
    qint64 AtOnce(int clients, const std::function<void(TClient&, int)>& attempts,
                  const std::function<int(int)>& node = nullptr)
    {
        std::latch ready(clients + 1);
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] {
                auto client = Client(fPorts[(node ? node(c) : c) % fPorts.size()]);
                ready.arrive_and_wait();
                attempts(*client, c);
            });
        ready.arrive_and_wait();
        QElapsedTimer timer;
        timer.start();
        for (auto& t : threads)
            t.join();
        return timer.elapsed();
    }

    void CashOuts(int clients, int saves)
    {
        Layers("15020:1000");
        NumberFromCounter();
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* manager = client.factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i)
                outcome.Count(
                    [&] {
                        TEntryCashOut e = Document("placeholder", "7.25", "CLEARED");
                        manager->AddEntry(e, true);
                    },
                    CashOutTexts::kInsufficient);
        });
        outcome.Print(qPrintable(QStringLiteral("cash-outs %1 x %2").arg(clients).arg(saves)), ms, clients * saves);
        std::printf(
            "    in the database %lld, layers below zero %lld, left %s, duplicate numbers %lld\n",
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut")),
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashBalance WHERE decBalance < 0")),
            qPrintable(Stored().join(", ")),
            static_cast<long long>(
                SelectCount("SELECT COUNT(*) - COUNT(DISTINCT szWorkplaceId, szCashOutId) FROM CRV_CASH_CashOut")));
    }

    void Draws(int clients, int draws)
    {
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'DRAW'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
            "VALUES ('W1', 'DRAW', 'D-@counter', '', 5, 1)");
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* keys = client.factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
            for (int i = 0; i < draws; ++i)
                outcome.Count([&] {
                    QString number;
                    keys->GenerateFlexibleKey("W1", "DRAW", number, QDate(2025, 5, 6));
                    std::lock_guard lock(outcome.guard);
                    outcome.numbers << number;
                });
        });
        outcome.Print(qPrintable(QStringLiteral("number draws %1 x %2").arg(clients).arg(draws)), ms, clients * draws);
        const QSet<QString> distinct(outcome.numbers.begin(), outcome.numbers.end());
        std::printf("    numbers returned %lld, duplicate numbers %lld, counter stored %s\n",
                    static_cast<long long>(outcome.numbers.size()),
                    static_cast<long long>(outcome.numbers.size() - distinct.size()),
                    qPrintable(SelectText("SELECT intCounter FROM View_FlexibleKey_FlexibleKey WHERE szWorkplaceId = "
                                          "'W1' AND szFlexibleKeyId = 'DRAW'")));
    }

    void Journals(int clients, int adds)
    {
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* journals = client.factory->Get<IJournal>(TJournalConstants::ManagerClassName());
            for (int i = 0; i < adds; ++i)
                outcome.Count([&] {
                    TEntryJournal j =
                        Journal(QDate(2025, 6, 1), "GJ", {{"1407", A("10.5"), A("0")}, {"3110", A("0"), A("10.5")}});
                    journals->AddEntry(j, "clerk");
                });
        });
        outcome.Print(qPrintable(QStringLiteral("journals %1 x %2").arg(clients).arg(adds)), ms, clients * adds);
        std::printf(
            "    journals of the day %lld, duplicate sequences %lld\n",
            static_cast<long long>(SelectCount(
                "SELECT COUNT(*) FROM CRV_GL_Journal WHERE dtmDate = '2025-06-01' AND szTranscTypeId = 'GJ'")),
            static_cast<long long>(SelectCount("SELECT COUNT(*) - COUNT(DISTINCT szWorkplaceId, dtmDate, szObjectId, "
                                               "szTranscTypeId, intSequence) FROM CRV_GL_Journal")));
    }

    // W2's 2025: 1407 D 1,240.60 against sales 3110, mirrored on the current profit 2310.
    void PrepareClosing()
    {
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('2320', 'Last year profit', 1, '2', '2')");
        auto* settings = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        settings->UpdateConfig(TLedgerConstants::ManagerClassName(), "W2", TLedgerConstants::FinancialYearKey(),
                               "2025");
        settings->UpdateConfig(TLedgerConstants::ManagerClassName(), "W2", TLedgerConstants::ClosingUserGroupsKey(),
                               "ACCOUNTING");
        settings->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W2",
                               TLedgerConstants::CurrentProfitAccountKey(), "2310");
        settings->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W2",
                               TLedgerConstants::LastYearProfitAccountKey(), "2320");
        auto* ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
        for (const auto& [account, debit, credit] : std::vector<std::tuple<QString, const char*, const char*>>{
                 {"1407", "1240.60", "0"}, {"3110", "0", "1240.60"}, {"2310", "0", "1240.60"}}) {
            TEntryLedger row;
            row.szWorkplaceId = "W2";
            row.intYear = 2025;
            row.intMonth = 4;
            row.szAccountId = account;
            row.szObjectId = "15";
            row.szSubjectId = "11";
            row.decDebit = A(debit);
            row.decCredit = A(credit);
            ledger->AddEntry(row, true);
        }
    }

    void Closings()
    {
        TOutcome outcome;
        const qint64 ms = AtOnce(
            2,
            [&](TClient& client, int) {
                TEntryList<TEntryUserGroup> groups;
                groups.push_back(std::make_unique<TEntryUserGroup>());
                groups.back()->szGroupId = "ACCOUNTING";
                outcome.Count([&] {
                    client.factory->Get<ILedger>(TLedgerConstants::ManagerClassName())
                        ->ClosingFiscalYear("W2", 2025, 2026, groups);
                });
            },
            [](int c) { return c; });
        outcome.Print("two closings of W2's 2025", ms, 2);
        std::printf("    financial year %s, 2026 opening %s\n",
                    qPrintable(SelectText("SELECT szValue FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = "
                                          "'W2' AND szObjectId = 'TLedger' AND szConfigId = " +
                                          TSql::Text(TLedgerConstants::FinancialYearKey()).Text())),
                    qPrintable(SelectText("SELECT GROUP_CONCAT(CONCAT(szAccountId, ' ', decDebit, '/', decCredit) "
                                          "ORDER BY szAccountId SEPARATOR ', ') FROM CRV_GL_Ledger WHERE "
                                          "szWorkplaceId = 'W2' AND intYear = 2026 AND intMonth = 0")));
    }

    // The checksum of every table, read on every node once it has applied what was committed.
    void CompareNodes()
    {
        if (fNodes.size() < 2)
            return;
        QStringList tables;
        auto list = connection->Open(
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
            "TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
        for (; !list->Eof(); list->Next())
            tables << list->Fields(0).AsString();
        QStringList sums;
        for (int node = 0; node < fNodes.size(); ++node) {
            auto client = Client(fNodes[node]);
            client->connection->ExecSQL("SET SESSION wsrep_sync_wait = 1");
            QStringList values;
            for (const QString& table : tables)
                values << client->connection->Open("CHECKSUM TABLE `" + table + "`")->Fields(1).AsString();
            client->connection->Rollback();
            sums << values.join(',');
        }
        int differing = 0;
        for (int t = 0; t < tables.size(); ++t)
            for (int node = 1; node < sums.size(); ++node)
                if (sums[node].split(',')[t] != sums[0].split(',')[t]) {
                    ++differing;
                    break;
                }
        std::printf("nodes compared: %lld tables, %d differ\n", static_cast<long long>(tables.size()), differing);
    }

    QList<int> fNodes;  // every node
    QList<int> fPorts;  // the nodes the clients use
};

int ClusterBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TClusterBench bench;
    bench.Run(!(argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("one")));
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kClusterBenchEntry("ClusterBench", ClusterBenchMain);
}  // namespace
