// Many clients at once against a company database on one server or on the nodes of a Galera
// cluster (CRV_DB_PORTS: the client ports of the nodes, given by scripts/cluster env; without it
// the one server of CRV_DB_PORT). Clients take the nodes in turn, or all the first node with
// "one". With [clients] clients (12 unless given) runs [scale] (1 unless given) times 240 cleared
// cash-outs of 7.25 from one layer of 1,000 (some refused), 600 number draws and 600 journals, then
// two closings of one year on two nodes at once, and counts how every attempt ended and what must
// never happen: numbers drawn twice, layers below zero, nodes that differ. Not a test.
//   D=$(mktemp -d); scripts/cluster start $D; eval "$(scripts/cluster env $D)"
//   build/bin/bench_ClusterBench [spread|one] [clients] [scale]; scripts/cluster stop $D
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ClusterTools.h"
#include "tests/cash/CashOutFixture.h"

namespace {
using ClusterTools::TClient;
using ClusterTools::TOutcome;

// Borrows the cash-out fixture's connection, factory and helpers (Exec, SelectCount, Layers,
// Document, Journal) outside a test run; Run calls SetUp and TearDown itself.
class TClusterBench : public CashOut
{
public:
    // An empty body lets the fixture class be instantiated directly; the bench never runs it as a
    // test case.
    void TestBody() override {}

    // Run keeps a fixed order: SetUp must come first because the connection and factory used by
    // every later step come from it. PrepareClosing writes W2's ledger before any client starts,
    // and CompareNodes runs only after every phase has finished. Per-client counts use integer
    // division. With 12 clients and scale 1, each client makes 20 cash-outs and 50 draws and
    // journals. With 7 clients, each makes 240/7 = 34 cash-outs, 238 in all.
    void Run(bool spread, int clients, int scale)
    {
        SetUp();
        // Applied to the bench's own connection before the node list is read, so the checks
        // printed after each phase see what the other nodes wrote.
        ClusterTools::ReadAfterEveryNode(*connection);
        fNodes = ClusterTools::NodePorts();
        // In "one" mode the port list holds only the first node, so every client connects there
        // while CompareNodes still checks all of them.
        fPorts = spread ? fNodes : QList<int>{fNodes.first()};
        std::printf("%lld node(s), clients on %s\n", static_cast<long long>(fPorts.size()),
                    spread ? "every node in turn" : "the first node");
        PrepareClosing();
        // At 7.25 each, a layer of 1,000 covers at most 137 cash-outs, since 137 × 7.25 = 993.25
        // and a 138th would reach 1,000.50. With 240 attempts, about 103 should come back refused.
        CashOuts(clients, 240 * scale / clients, 1000 * scale);
        Draws(clients, 600 * scale / clients);
        Journals(clients, 600 * scale / clients);
        Closings();
        ClusterTools::CompareNodes(*connection, fNodes);
        TearDown();
    }

private:
    // Each client gets its own connection to the given port as user "clerk" on workplace W1. The
    // cash-out manager's section also maps the insufficient-balance key to kInsufficient, so a
    // refusal arrives as a text the outcome can recognise and count as expected.
    static std::unique_ptr<TClient> Client(int port)
    {
        return ClusterTools::Client(port, "clerk", "W1", [](const QString& section) {
            TNameValueList texts = TJournalDatabaseTest::JournalTexts(section);
            if (section == TCashOutConstants::ManagerClassName())
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
            return texts;
        });
    }
    // Hands the bench's ports and its client factory to ClusterTools::AtOnce and returns the
    // elapsed time that callers print as ms. The optional node function maps a client index to a
    // port position; when it is null, ClusterTools picks the position.
    qint64 AtOnce(int clients, const std::function<void(TClient&, int)>& attempts,
                  const std::function<int(int)>& node = nullptr)
    {
        return ClusterTools::AtOnce(fPorts, clients, &TClusterBench::Client, attempts, node);
    }

    void CashOuts(int clients, int saves, int layer)
    {
        // Puts one balance layer of the given size in place, so all clients draw on the same row
        // and the refusals come from that single balance.
        Layers(QStringLiteral("15020:%1").arg(layer));
        NumberFromCounter();
        TOutcome outcome;
        // The second lambda argument, the client index, is not needed here because every client
        // does the same work.
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* manager = client.factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i)
                outcome.Count(
                    [&] {
                        TEntryCashOut e = Document("placeholder", "7.25", "CLEARED");
                        manager->AddEntry(e, true);
                    },
                    {CashOutTexts::kInsufficient});
        });
        outcome.Print(QStringLiteral("cash-outs %1 x %2").arg(clients).arg(saves), ms, clients * saves);
        // The duplicate figure is rows minus distinct (workplace, number) pairs. For example, 137
        // rows with 136 distinct pairs gives 1. A balance below zero would mean two clients spent
        // the same money.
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
        // Deleting and re-inserting the DRAW key gives every run a fresh counter row with the same
        // format and length, whatever an earlier run left behind.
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
                    // All draws use the same date, so they share one counter period and can
                    // collide only through concurrency.
                    keys->GenerateFlexibleKey("W1", "DRAW", number, QDate(2025, 5, 6));
                    // Clients run on separate threads, so appends to the shared list are
                    // serialised with the outcome's own mutex.
                    std::lock_guard lock(outcome.guard);
                    outcome.numbers << number;
                });
        });
        outcome.Print(QStringLiteral("number draws %1 x %2").arg(clients).arg(draws), ms, clients * draws);
        const QSet<QString> distinct(outcome.numbers.begin(), outcome.numbers.end());
        std::printf("    numbers returned %lld, duplicate numbers %lld, counter stored %s\n",
                    static_cast<long long>(outcome.numbers.size()),
                    static_cast<long long>(outcome.numbers.size() - distinct.size()),
                    qPrintable(SelectText("SELECT intCounter FROM View_FlexibleKey_FlexibleKey WHERE szWorkplaceId = "
                                          "'W1' AND szFlexibleKeyId = 'DRAW'")));
    }

    // Every journal has the same date, type GJ and balanced lines of 10.5 on 1407 and 3110, so all
    // clients compete for the next sequence of one key. The check afterwards counts rows sharing a
    // full (workplace, date, object, type, sequence) key.
    void Journals(int clients, int adds)
    {
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* journals = client.factory->Get<IJournal>(TJournalConstants::ManagerClassName());
            for (int i = 0; i < adds; ++i)
                outcome.Count([&] {
                    TEntryJournal j =
                        Journal(QDate(2025, 6, 1), "GJ", {{"1407", A("10.5"), A("0")}, {"3110", A("0"), A("10.5")}});
                    // The user string passed here is the same "clerk" under which Client logs each
                    // connection on.
                    journals->AddEntry(j, "clerk");
                });
        });
        outcome.Print(QStringLiteral("journals %1 x %2").arg(clients).arg(adds), ms, clients * adds);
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
        // INSERT IGNORE leaves an existing 2320 row untouched, so the account setup does not fail
        // when the row is already there.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('2320', 'Last year profit', 1, '2', '2')");
        // The closing reads these W2 settings: the year being closed, the group allowed to close,
        // and the two profit accounts the result moves between.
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
        // The three rows are month 4 of 2025, with 1407 debited and both 3110 and 2310 credited by
        // the same 1,240.60.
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

    // Two clients close the same W2 year at once. The node function returns the client index, so
    // client 0 asks for port position 0 and client 1 for position 1.
    void Closings()
    {
        TOutcome outcome;
        const qint64 ms = AtOnce(
            2,
            [&](TClient& client, int) {
                TEntryList<TEntryUserGroup> groups;
                groups.push_back(std::make_unique<TEntryUserGroup>());
                // The group passed matches the ClosingUserGroupsKey value set in PrepareClosing.
                groups.back()->szGroupId = "ACCOUNTING";
                outcome.Count([&] {
                    client.factory->Get<ILedger>(TLedgerConstants::ManagerClassName())
                        ->ClosingFiscalYear("W2", 2025, 2026, groups);
                });
            },
            [](int c) { return c; });
        outcome.Print("two closings of W2's 2025", ms, 2);
        // Shows whether the financial year moved on and which month-0 rows of 2026 were written. A
        // closing that ran twice would show up here as doubled or repeated opening rows.
        std::printf("    financial year %s, 2026 opening %s\n",
                    qPrintable(SelectText("SELECT szValue FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = "
                                          "'W2' AND szObjectId = 'TLedger' AND szConfigId = " +
                                          TSql::Text(TLedgerConstants::FinancialYearKey()).Text())),
                    qPrintable(SelectText("SELECT GROUP_CONCAT(CONCAT(szAccountId, ' ', decDebit, '/', decCredit) "
                                          "ORDER BY szAccountId SEPARATOR ', ') FROM CRV_GL_Ledger WHERE "
                                          "szWorkplaceId = 'W2' AND intYear = 2026 AND intMonth = 0")));
    }

    QList<int> fNodes;  // every node
    QList<int> fPorts;  // the nodes the clients use
};

int ClusterBenchMain(int argc, char* argv[])
{
    // The offscreen platform lets QApplication start without a display; a platform already set in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TClusterBench bench;
    // Argument order is mode, clients, scale. Any first argument other than "one" spreads the
    // clients over the nodes. Scale is raised to at least 1, while clients is taken as given.
    bench.Run(!(argc > 1 && QString::fromLatin1(argv[1]) == QLatin1String("one")), argc > 2 ? std::atoi(argv[2]) : 12,
              argc > 3 ? std::max(1, std::atoi(argv[3])) : 1);
    // The bench database is dropped after the run so the next run starts from its own.
    TTestDatabase::Instance().Drop();
    return 0;
}

// Registers the entry point under "ClusterBench" in the bench registry.
const TBenchRegistrar kClusterBenchEntry("ClusterBench", ClusterBenchMain);
}  // namespace
