// Many clients saving one kind of document at once over the nodes of a Galera cluster (CRV_DB_PORTS,
// from scripts/cluster env; without it the one server of CRV_DB_PORT), through the program's own
// managers, each client on its own connection: goods receipts of five lines (one numbering),
// sales invoices of five lines of which every second uses part of one customer's deposit (which
// runs out), cleared payments of one receivable, or deliveries and supplier returns drawing on one
// stock row. Counts how every attempt ended and checks what must never happen: numbers drawn twice
// or skipped, a deposit below zero, payments lost, nodes that differ. "nodestop" streams receipts
// while the third node is shut down and started again (CRV_CLUSTER_DIR: the cluster's folder;
// CRV_SOURCE_DIR: this repository); "firstlogon" has a client that never connected save its first
// receipt on a node that has lost the cluster; "replay" saves one receipt through the program, takes
// the statements it sent from the node's general log and has the mariadb client alone run them
// (numbers and lots of each client's own) from as many clients, spread over the nodes the same way.
// Every run counts the statements that ran for 5 s or more on any node (the process list). Run once
// per kind (each run has a database of its own). Not a test.
//   D=$(mktemp -d); scripts/cluster start $D; eval "$(scripts/cluster env $D)"
//   build/bin/bench_ClusterDocumentsBench KIND [spread|one] [clients] [saves]
//     KIND: receipts|invoices|payments|deliveries|nodestop|firstlogon|replay|replaylate
//     (replaylate: the replay with the number drawn just before the commit, the counter row held
//     for the shortest time)
//   scripts/cluster stop $D
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "cash/InterfaceDepositBalance.h"
#include "framework/ServerWait.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceReceiptGood.h"
#include "inventory/InterfaceStock.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ClusterTools.h"
#include "tests/bench/ReplayTools.h"
#include "tests/bench/SellingBenchWorld.h"
#include "tests/inventory/DeliveryGoodFixture.h"
#include "tests/inventory/ReceiptGoodFixture.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
using ClusterTools::TClient;
using ClusterTools::TOutcome;

// Refusals the runs expect, as short texts whose beginning the outcome recognises.
const QString kDepositShort = QStringLiteral("deposit short");
const QString kStockShort = QStringLiteral("stock short");

// Maps the exceptions the runs expect to the short texts above plus %s placeholders, so the
// outcome can match a refusal by its start. Sections not listed get an empty list.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TSalesInvoiceConstants::ManagerClassName())
        texts.Add(TSalesInvoiceConstants::InsufficientDepositBalanceMessage(), kDepositShort + " %s");
    if (section == TReceiptGoodConstants::ManagerClassName() || section == TStockConstants::ManagerClassName() ||
        section == TDeliveryGoodConstants::ManagerClassName())
        texts.Add(QStringLiteral("Exception__InsufficientStock"), kStockShort + " %s %s");
    return texts;
}

// Uses the database test fixture's connection, factory and helpers outside a test run; Run
// performs SetUp and TearDown itself. The empty TestBody only lets the class be created.
class TClusterDocumentsBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(const QString& kind, bool spread, int clients, int saves)
    {
        SetUp();
        // Both workplaces must exist before any kind runs; the documents are saved on W1.
        AddWorkplaces({"W1", "W2"});
        ClusterTools::ReadAfterEveryNode(*connection);
        fNodes = ClusterTools::NodePorts();
        fPorts = spread ? fNodes : QList<int>{fNodes.first()};
        std::printf("%lld node(s), %d clients on %s, %d saves each\n", static_cast<long long>(fNodes.size()), clients,
                    spread ? "every node in turn" : "the first node", saves);
        // The bench's own factory works as user "bench" on W1, the same identity AtOnce gives
        // every client.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(Texts);
        // The stall watch is created before the chosen kind runs and printed after it, so it
        // covers the whole concurrent phase on every node.
        ClusterTools::TStallWatch stalls(fNodes);
        if (kind == QLatin1String("receipts"))
            Receipts(clients, saves);
        else if (kind == QLatin1String("invoices"))
            Invoices(clients, saves);
        else if (kind == QLatin1String("payments"))
            Payments(clients, saves);
        else if (kind == QLatin1String("deliveries"))
            Draws(clients, saves);
        else if (kind == QLatin1String("nodestop"))
            NodeStop(clients, saves);
        else if (kind == QLatin1String("firstlogon"))
            FirstLogon();
        else if (kind == QLatin1String("replay") || kind == QLatin1String("replaylate"))
            Replay(clients, saves, kind == QLatin1String("replaylate"));
        else
            std::printf("unknown kind %s\n", qPrintable(kind));
        stalls.Print();
        ClusterTools::CompareNodes(*connection, fNodes);
        TearDown();
    }

private:
    // Every client connects to the next port in fPorts as "bench" on W1, using the same section
    // texts as the bench.
    qint64 AtOnce(int clients, const std::function<void(TClient&, int)>& attempts)
    {
        return ClusterTools::AtOnce(
            fPorts, clients, [](int port) { return ClusterTools::Client(port, "bench", "W1", Texts); }, attempts);
    }
    // The numbers of a series: how many, how many twice, and how many counters were skipped.
    void PrintNumbers(const char* table, const char* column, const char* pattern)
    {
        // The last dash-separated part of each number is read as its counter; for example,
        // "RG-00012" gives 12. Counters skipped is the highest counter minus the row count. Rows 1
        // to 300 with two missing leave 298 rows and report 2.
        const QString from = QStringLiteral(" FROM %1 WHERE szWorkplaceId = 'W1' AND %2 LIKE '%3'")
                                 .arg(QLatin1String(table), QLatin1String(column), QLatin1String(pattern));
        const QString number = QStringLiteral("CAST(SUBSTRING_INDEX(%1, '-', -1) AS UNSIGNED)").arg(column);
        const qint64 count = SelectCount("SELECT COUNT(*)" + from);
        std::printf("    numbers %lld, duplicate numbers %lld, counters skipped %lld\n", static_cast<long long>(count),
                    static_cast<long long>(
                        SelectCount(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT %1)").arg(column) + from)),
                    static_cast<long long>(SelectCount("SELECT COALESCE(MAX(" + number + "), 0)" + from) - count));
    }
    // The duplicate figure is rows minus distinct (workplace, date, object, type, sequence) keys,
    // the same test ClusterBench applies to its journals.
    void PrintJournals()
    {
        std::printf(
            "    journals %lld, duplicate journal sequences %lld\n",
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal")),
            static_cast<long long>(SelectCount("SELECT COUNT(*) - COUNT(DISTINCT szWorkplaceId, dtmDate, szObjectId, "
                                               "szTranscTypeId, intSequence) FROM CRV_GL_Journal")));
    }

    void Receipts(int clients, int saves)
    {
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int c) {
            auto* receipts = client.factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i)
                outcome.Count([&] {
                    TEntryReceiptGood r = ReceiptGoodFixture::Receipt();
                    // Even lines are P1 in pieces, with a lot unique to client c and save i such
                    // as L3-7. Odd lines are P2 in kilograms with no lot. Each receipt therefore
                    // adds three new lots and shares one numbering series.
                    for (int line = 0; line < 5; ++line)
                        r.Items.push_back(line % 2 ? ReceiptGoodFixture::Line("P2", 1.5 + line, "KG")
                                                   : ReceiptGoodFixture::Line("P1", 10 + line, "PCS",
                                                                              QStringLiteral("L%1-%2").arg(c).arg(i)));
                    receipts->AddEntry(r);
                });
        });
        outcome.Print(QStringLiteral("receipts %1 x %2").arg(clients).arg(saves), ms, clients * saves);
        PrintNumbers("CRV_INV_ReceiptGood", "szReceiptId", "RG-%");
        // A line whose stock reference has no matching stock row is counted by the LEFT JOIN as
        // "without its row".
        std::printf("    lines %lld, stock rows %lld, lines without their row %lld\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGoodItem")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock")),
                    static_cast<long long>(
                        SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGoodItem i LEFT JOIN CRV_INV_Stock s ON "
                                    "s.intStockId = i.intStockReferenceId WHERE s.intStockId IS NULL")));
    }

    void Invoices(int clients, int saves)
    {
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        SellingBenchWorld::PrepareInvoices([this](const QString& sql) { Exec(sql); });
        SellingBenchWorld::InvoiceSettings(*factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()));
        // Enough deposit for two thirds of the invoices that use it: the rest are refused.
        const int withDeposit = clients * saves / 2;
        const TAmount deposit = TAmount::FromUnits(100LL * (withDeposit * 2 / 3));
        factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName())
            ->AddEntry("W1", "C1", "USD", 15000, deposit);
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* invoices = client.factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i)
                outcome.Count(
                    [&] {
                        TEntrySalesInvoice e;
                        // Passing true on odd saves makes that invoice draw on customer C1's
                        // deposit.
                        SellingBenchWorld::Invoice(e, i % 2 == 1);
                        invoices->AddEntry(e);
                    },
                    {kDepositShort});
        });
        outcome.Print(QStringLiteral("invoices %1 x %2").arg(clients).arg(saves), ms, clients * saves);
        PrintNumbers("CRV_AR_SalesInvoice", "szSIId", "SI-%");
        std::printf(
            "    deposit %s, used by %lld invoices, left %s, rows below zero %lld\n", qPrintable(deposit.ToString()),
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoiceDepositUsage")),
            qPrintable(SelectText("SELECT COALESCE(SUM(decAmount), 0) FROM CRV_CASH_DepositBalance")),
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_DepositBalance WHERE decAmount < 0")));
        PrintJournals();
    }

    void Payments(int clients, int saves)
    {
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        SellingBenchWorld::PreparePayments([this](const QString& sql) { Exec(sql); });
        SellingBenchWorld::PaymentSettings(*factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()));
        auto* receivables = factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());
        TEntryReceivable r;
        r.szWorkplaceId = "W1";
        r.szCustomerId = "C1";
        // The receivable is sized from the total number of attempts plus ten; for example, 300
        // attempts give FromUnits(3,100).
        r.decAmount = TAmount::FromUnits(10LL * (clients * saves + 10));
        r.szCurrencyId = "USD";
        r.decExchangeRate = 15200;
        r.decTaxationExchangeRate = 15200;
        r.isBeginningBalance = true;
        r.dtmInvoiceDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
        // The payments below use r.intReceivableId after AddEntry has run on r, so every client
        // pays the same receivable.
        receivables->AddEntry(r, "bench");
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int) {
            auto* manager = client.factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i)
                outcome.Count([&] {
                    TEntryReceivablePayment p = SellingBenchWorld::Payment(r.intReceivableId, QDate(2026, 3, 4));
                    manager->AddEntryPayment(p);
                });
        });
        outcome.Print(QStringLiteral("payments of one receivable %1 x %2").arg(clients).arg(saves), ms,
                      clients * saves);
        // The payment count, their sum and the cash-in count show together whether any payment was
        // lost or recorded without its cash-in.
        std::printf("    payments %lld, their sum %s, cash-ins %lld\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_ReceivablePayment")),
                    qPrintable(SelectText("SELECT COALESCE(SUM(decAmount), 0) FROM CRV_AR_ReceivablePayment")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn")));
        PrintJournals();
    }

    // Deliveries (even clients) and supplier returns (odd clients) of 2 pieces each, all drawing on
    // one incoming row of 100 pieces: about half of them cannot have their goods.
    void Draws(int clients, int saves)
    {
        DeliveryGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        // The return numbering key is replaced so returns are numbered under RGR- by year, month
        // and counter. PrintNumbers then checks that series apart from the deliveries' DG- series.
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'RECEIPTGOODRETURN'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'RECEIPTGOODRETURN', 'RGR-@year_yy@month-@counter', '@year', 5, 1, 1)");
        // AddParent creates the incoming row of 100 pieces and returns its stock id as text. Every
        // delivery and return line below points to that id.
        const QString parent = DeliveryGoodFixture::AddParent(
            [this](const QString& sql) { Exec(sql); }, [this](const QString& sql) { return SelectText(sql); }, 100);
        TOutcome outcome;
        const qint64 ms = AtOnce(clients, [&](TClient& client, int c) {
            auto* deliveries = client.factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
            auto* receipts = client.factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i)
                outcome.Count(
                    [&] {
                        // The client index, not the save index, decides the document type, so half
                        // of the clients only deliver and the other half only return.
                        if (c % 2 == 0) {
                            TEntryDeliveryGood d;
                            DeliveryGoodFixture::Delivery(d);
                            d.Items.push_back(DeliveryGoodFixture::Line(parent, 2));
                            deliveries->AddEntry(d);
                        } else {
                            TEntryReceiptGood r = ReceiptGoodFixture::Receipt();
                            r.isReturn = true;
                            r.Items.push_back(ReceiptGoodFixture::Line("PR", 2, "PCS", "L1", parent));
                            receipts->AddEntry(r);
                        }
                    },
                    {kStockShort});
        });
        outcome.Print(QStringLiteral("deliveries and returns %1 x %2").arg(clients).arg(saves), ms, clients * saves);
        // Drawn sums decQtyOut over the rows hanging under the parent, excluding the parent row
        // itself. The stock manager reports what remains available.
        std::printf(
            "    of the row of 100: deliveries %lld, returns %lld, drawn %s, available left %s\n",
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGood")),
            static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood WHERE isReturn = 1")),
            qPrintable(SelectText(TSql::Fill("SELECT COALESCE(SUM(decQtyOut), 0) FROM CRV_INV_Stock WHERE "
                                             "intParentStockId = %s AND intStockId <> %s",
                                             {TSql::Int(parent.toLongLong()), TSql::Int(parent.toLongLong())}))),
            qPrintable(QString::number(
                factory->Get<IStock>(TStockConstants::ManagerClassName())->GetStockAvailableStock(parent, "PCS"))));
        PrintNumbers("CRV_INV_DeliveryGood", "szDeliveryId", "DG-%");
        PrintNumbers("CRV_INV_ReceiptGood", "szReceiptId", "RGR-%");
    }

    // Receipts stream in from every node; a quarter of the way through the third node is shut
    // down, and started again (scripts/cluster start CRV_CLUSTER_DIR) ten seconds later. Its clients
    // wait for it as a user would in the reconnection window (never cancelled here); every receipt
    // they were saving when it went is either reported lost or may have been saved.
    void NodeStop(int clients, int saves)
    {
        // Without the cluster folder or a third node there is nothing to stop, so the kind prints
        // why and returns. Run still compares the nodes afterwards.
        const QString dir = qEnvironmentVariable("CRV_CLUSTER_DIR");
        if (dir.isEmpty() || fNodes.size() < 3) {
            std::printf("the node stop needs CRV_CLUSTER_DIR and three nodes\n");
            return;
        }
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        const int total = clients * saves;
        // finished counts every attempt, whatever its outcome. The operator thread reads it to
        // choose the moment of the stop.
        std::atomic<int> finished{0};
        std::mutex guard;
        QStringList lostTags, uncertainTags;
        QSet<int> waited;  // clients that saw the reconnection wait
        QElapsedTimer clock;
        clock.start();
        qint64 stoppedAt = 0, startedAt = 0, rejoinedAt = 0;
        // For example, 12 × 25 = 300 attempts puts the shutdown after 75 have finished. The
        // shutdown goes through node 3's socket, followed by ten seconds down and a restart
        // through the cluster script, and the times of each step are kept for the report.
        std::thread operatorThread([&] {
            while (finished < total / 4)
                QThread::msleep(20);
            stoppedAt = clock.elapsed();
            QProcess::execute(
                QStringLiteral("mariadb-admin"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--socket=%1/node3/mysqld.sock").arg(dir),
                 QStringLiteral("-uroot"), QStringLiteral("shutdown")});
            QThread::sleep(10);
            startedAt = clock.elapsed();
            QProcess::execute(QStringLiteral("%1/scripts/cluster").arg(qEnvironmentVariable("CRV_SOURCE_DIR")),
                              {QStringLiteral("start"), dir});
            rejoinedAt = clock.elapsed();
        });
        TOutcome outcome;
        const QString lost = QStringLiteral("The connection to the database");
        const qint64 ms = AtOnce(clients, [&](TClient& client, int c) {
            client.connection->SetReconnectWait(1000);
            // The waiter records that client c saw the wait, sleeps the wait it is given, and
            // keeps waiting only while the attempt number is below 180.
            client.connection->SetReconnectWaiter([&, c](int attempt, int waitMs) {
                {
                    std::lock_guard lock(guard);
                    waited.insert(c);
                }
                QThread::msleep(static_cast<unsigned long>(waitMs));
                return attempt < 180;
            });
            auto* receipts = client.factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
            for (int i = 0; i < saves; ++i) {
                // The tag, stored as the reference and the lot, ties each attempt to a database
                // row. The stored lambda below uses it to check what happened to lost and
                // uncertain saves.
                const QString tag = QStringLiteral("c%1-%2").arg(c).arg(i);
                outcome.Count(
                    [&] {
                        TEntryReceiptGood r = ReceiptGoodFixture::Receipt();
                        r.szReferenceId = tag;
                        for (int line = 0; line < 5; ++line)
                            r.Items.push_back(ReceiptGoodFixture::Line("P1", 10 + line, "PCS", tag));
                        // Both handlers record the tag and rethrow, so Count still classifies the
                        // attempt. Only messages beginning with the lost-connection text go to
                        // lostTags.
                        try {
                            receipts->AddEntry(r);
                        } catch (const ESaveOutcomeUnknown&) {
                            std::lock_guard lock(guard);
                            uncertainTags << tag;
                            throw;
                        } catch (const EAppError& e) {
                            if (e.Message().startsWith(lost)) {
                                std::lock_guard lock(guard);
                                lostTags << tag;
                            }
                            throw;
                        }
                    },
                    {lost});
                ++finished;
            }
        });
        // Joining here ensures the node was restarted, and its times were set, before they are
        // printed and the checks run.
        operatorThread.join();
        outcome.Print(QStringLiteral("receipts, node 3 stopped %1 x %2").arg(clients).arg(saves), ms, total);
        std::printf("    node 3 shut down at %lld ms, started again at %lld ms, synced at %lld ms\n",
                    static_cast<long long>(stoppedAt), static_cast<long long>(startedAt),
                    static_cast<long long>(rejoinedAt));
        // Counts the stored receipts carrying any of the given tags. A reported-lost tag that is
        // stored, or an uncertain tag whose row is present or missing, is shown side by side with
        // its count.
        const auto stored = [&](const QStringList& tags) {
            qint64 n = 0;
            for (const QString& tag : tags)
                n += SelectCount(
                    TSql::Fill("SELECT COUNT(*) FROM CRV_INV_ReceiptGood WHERE szReferenceId = %s", {TSql::Text(tag)}));
            return n;
        };
        std::printf(
            "    clients that saw the reconnection wait %lld; reported lost, not saved %lld (stored %lld); "
            "may have saved %lld (stored %lld)\n",
            static_cast<long long>(waited.size()), static_cast<long long>(lostTags.size()),
            static_cast<long long>(stored(lostTags)), static_cast<long long>(uncertainTags.size()),
            static_cast<long long>(stored(uncertainTags)));
        PrintNumbers("CRV_INV_ReceiptGood", "szReceiptId", "RG-%");
        for (int port : fNodes) {
            auto node = ClusterTools::Client(port, "check", "W1", Texts);
            // With wsrep_sync_wait set to 1, each node's reads wait until it has applied the
            // writes already replicated. The per-node figures then compare settled states rather
            // than a lagging one.
            node->connection->ExecSQL("SET SESSION wsrep_sync_wait = 1");
            auto q = node->connection->Open(
                "SELECT (SELECT COUNT(*) FROM CRV_INV_ReceiptGood), (SELECT COUNT(*) FROM CRV_INV_ReceiptGood g WHERE "
                "(SELECT COUNT(*) FROM CRV_INV_ReceiptGoodItem i WHERE i.szWorkplaceId = g.szWorkplaceId AND "
                "i.szReceiptId = g.szReceiptId) <> 5), (SELECT COUNT(*) FROM CRV_INV_ReceiptGoodItem i LEFT JOIN "
                "CRV_INV_Stock s ON s.intStockId = i.intStockReferenceId WHERE s.intStockId IS NULL)");
            std::printf("    node on port %d: receipts %s, without all their lines %s, lines without their row %s\n",
                        port, qPrintable(q->Fields(0).AsString()), qPrintable(q->Fields(1).AsString()),
                        qPrintable(q->Fields(2).AsString()));
            // The rollback ends the transaction the read opened on this check connection.
            node->connection->Rollback();
        }
    }

    // Nodes 1 and 2 are frozen, so that node 3 loses the cluster and refuses all work; a client
    // that has never connected saves a receipt there, as a user's first log-on would. Its wait for
    // the server comes (never cancelled here), and at its third attempt the two nodes go on; the
    // save is through once node 3 is back in the cluster.
    void FirstLogon()
    {
        const QString dir = qEnvironmentVariable("CRV_CLUSTER_DIR");
        if (dir.isEmpty() || fNodes.size() < 3) {
            std::printf("the first log-on needs CRV_CLUSTER_DIR and three nodes\n");
            return;
        }
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        // Committing makes the reset visible to node 3 before nodes 1 and 2 are frozen.
        connection->Commit();
        // Signals the mysqld processes of nodes 1 and 2 through their pid files; a node whose pid
        // file cannot be read is skipped.
        const auto signalNodes = [&](int signal) {
            for (int n : {1, 2}) {
                QFile pidFile(QStringLiteral("%1/node%2/mysqld.pid").arg(dir).arg(n));
                if (pidFile.open(QIODevice::ReadOnly))
                    ::kill(static_cast<pid_t>(pidFile.readAll().trimmed().toLongLong()), signal);
            }
        };
        TConnectionParams params = TTestDatabase::Instance().Params();
        params.port = fNodes[2];
        QElapsedTimer clock;
        clock.start();
        signalNodes(SIGSTOP);
        qint64 notReadyAt = -1;
        // Probes node 3 every 500 ms, up to 120 times, until a connect throws. If it never throws,
        // notReadyAt stays -1 and the save below proceeds anyway.
        for (int i = 0; i < 120 && notReadyAt < 0; ++i) {
            TDbConnection probe;
            probe.SetParams(params);
            try {
                probe.Connect();
                QThread::msleep(500);
            } catch (const EAppError& e) {
                notReadyAt = clock.elapsed();
                const auto* database = dynamic_cast<const EDatabaseError*>(&e);
                std::printf("    node 3 refuses work after %lld ms: %u %s\n", static_cast<long long>(notReadyAt),
                            database ? database->Code() : 0u, qPrintable(e.Message()));
            }
        }
        TDbConnection first;
        first.SetParams(params);
        first.SetReconnectWait(1000);
        std::vector<int> attempts;
        // On its third attempt the waiter resumes nodes 1 and 2, so the attempt list shows how
        // many waits the first save went through before node 3 rejoined.
        first.SetReconnectWaiter([&](int attempt, int waitMs) {
            attempts.push_back(attempt);
            if (attempt == 3)
                signalNodes(SIGCONT);
            QThread::msleep(static_cast<unsigned long>(waitMs));
            return attempt < 120;
        });
        TEntryUser user;
        user.szUserId = QStringLiteral("bench");
        user.szWorkplaceId = QStringLiteral("W1");
        // The environment is built by hand around the fresh connection, so this factory shares
        // nothing with the bench's own connection, just as on a first log-on.
        TManagerEnvironment environment;
        environment.connection = &first;
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = Texts;
        TFactoryObject factory(std::move(environment));
        const qint64 start = clock.elapsed();
        QString result = QStringLiteral("stored");
        try {
            TEntryReceiptGood r = ReceiptGoodFixture::Receipt();
            r.szReferenceId = QStringLiteral("first log-on");
            r.Items.push_back(ReceiptGoodFixture::Line("P1", 10, "PCS", r.szReferenceId));
            factory.Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName())->AddEntry(r);
        } catch (const EAppError& e) {
            result = QStringLiteral("refused: ") + e.Message();
        }
        // Resuming the nodes again here ensures they run even when the save ended before the
        // waiter reached attempt 3.
        signalNodes(SIGCONT);
        QStringList seen;
        for (int attempt : attempts)
            seen << QString::number(attempt);
        std::printf("first save on a node out of the cluster: %s after %lld ms; waits (attempt numbers) %s\n",
                    qPrintable(result), static_cast<long long>(clock.elapsed() - start), qPrintable(seen.join(' ')));
        // This count goes through the bench's own connection, not the one used for the save.
        std::printf("    stored on node 1: %lld\n",
                    static_cast<long long>(
                        SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood WHERE szReferenceId = 'first log-on'")));
    }

    // The program's receipt unit without the program: the statements one receipt sent (routines
    // called, not the statements inside them), run by the mariadb client with a number and a lot of
    // each client's own in place of the captured ones. No rerun after a conflict: the client goes on
    // with the next statement (--force), and its errors are shown.
    void Replay(int clients, int saves, bool drawLast)
    {
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        auto capturer = ClusterTools::Client(fNodes.first(), "bench", "W1", Texts);
        // The connection id lets CaptureStatements pick this session's statements out of the
        // general log. The rollback ends the transaction opened by that read.
        const qint64 session = capturer->connection->Open("SELECT CONNECTION_ID()")->Fields(0).AsInt64();
        capturer->connection->Rollback();
        const QString lot = QStringLiteral("LREPLAY");
        TEntryReceiptGood captured = ReceiptGoodFixture::Receipt();
        for (int line = 0; line < 5; ++line)
            captured.Items.push_back(line % 2 ? ReceiptGoodFixture::Line("P2", 1.5 + line, "KG")
                                              : ReceiptGoodFixture::Line("P1", 10 + line, "PCS", lot));
        auto admin = NewAdminConnection();
        // CaptureStatements, run through the admin connection, collects the statements session
        // sent while the lambda saved one receipt.
        QStringList unit = CaptureStatements(*admin, session, [&] {
            capturer->factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName())->AddEntry(captured);
        });
        // In the late variant every counter-draw statement is moved just before the last COMMIT.
        // For example, [A, DRAW, B, COMMIT] becomes [A, B, DRAW, COMMIT]; with no COMMIT the draws
        // go to the end.
        if (drawLast) {
            const QStringList draws = unit.filter(QStringLiteral("FlexibleKey_DrawCounter"));
            for (const QString& draw : draws)
                unit.removeAll(draw);
            const qsizetype commit = unit.lastIndexOf(QStringLiteral("COMMIT"));
            for (const QString& draw : draws)
                unit.insert(commit < 0 ? unit.size() : commit, draw);
        }
        // The highest receipt number is taken as the one the captured save drew; it is replaced in
        // every replayed statement.
        const QString number = SelectText("SELECT MAX(szReceiptId) FROM CRV_INV_ReceiptGood");
        std::printf("replayed unit: %lld statements, number %s\n", static_cast<long long>(unit.size()),
                    qPrintable(number));
        std::vector<std::unique_ptr<QTemporaryFile>> files;
        for (int c = 0; c < clients; ++c) {
            files.push_back(std::make_unique<QTemporaryFile>());
            QTemporaryFile& file = *files.back();
            file.open();
            // Each client file starts with these session settings. Autocommit is off, so only the
            // COMMIT statements of the unit end its transactions.
            file.write(
                "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,"
                "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION';\nSET SESSION TRANSACTION ISOLATION "
                "LEVEL READ COMMITTED;\nSET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;\nSET autocommit = 0;\n");
            for (int i = 0; i < saves; ++i)
                for (QString statement : unit) {
                    // For example, client 2's save 7 replaces the captured number with RX-2-7 and
                    // the lot with L2-7, so clients never share a number or lot.
                    statement.replace(number, QStringLiteral("RX-%1-%2").arg(c).arg(i));
                    statement.replace(lot, QStringLiteral("L%1-%2").arg(c).arg(i));
                    file.write((statement + QStringLiteral(";\n")).toUtf8());
                }
            file.flush();
        }
        const TConnectionParams params = TTestDatabase::Instance().Params();
        std::vector<std::unique_ptr<QProcess>> processes;
        QElapsedTimer timer;
        timer.start();
        for (int c = 0; c < clients; ++c) {
            processes.push_back(std::make_unique<QProcess>());
            QProcess& client = *processes.back();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The mariadb client reads MYSQL_PWD from its environment, which keeps the password
            // off the command line.
            env.insert("MYSQL_PWD", params.password);
            client.setProcessEnvironment(env);
            client.setStandardInputFile(files[c]->fileName());
            client.setStandardOutputFile(QProcess::nullDevice());
            // Client c connects to node c modulo the node count, regardless of the spread or one
            // choice.
            client.start("mariadb", {"--no-defaults", "--batch", "--force", "-h", params.host, "-P",
                                     QString::number(fNodes[c % fNodes.size()]), "-u", params.user, params.database});
        }
        QMap<QString, int> errors;
        for (auto& client : processes) {
            client->waitForFinished(-1);
            // Errors are grouped by the text before the first parenthesis, that is, the word ERROR
            // and its code, so each kind of error is counted once per occurrence.
            for (const QByteArray& line : client->readAllStandardError().split('\n'))
                if (line.startsWith("ERROR"))
                    ++errors[QString::fromUtf8(line.left(line.indexOf('(')).trimmed())];
        }
        const qint64 ms = timer.elapsed();
        std::printf("replay by the mariadb client %d x %d   %6lld ms, receipts stored %lld\n", clients, saves,
                    static_cast<long long>(ms),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood") - 1));
        for (auto e = errors.cbegin(); e != errors.cend(); ++e)
            std::printf("    %s: %d\n", qPrintable(e.key()), e.value());
    }

    QList<int> fNodes;  // every node
    QList<int> fPorts;  // the nodes the clients use
};

int ClusterDocumentsBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString kind = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("receipts");
    // A second argument of "one" puts every client on the first node; any other value spreads
    // them.
    const bool spread = !(argc > 2 && QByteArray(argv[2]) == "one");
    const int clients = argc > 3 ? std::atoi(argv[3]) : 12;
    // The defaults are receipts, 12 clients and 25 saves each.
    const int saves = argc > 4 ? std::atoi(argv[4]) : 25;
    TClusterDocumentsBench bench;
    bench.Run(kind, spread, clients, saves);
    // Each run drops its database, so every kind starts with a database of its own.
    TTestDatabase::Instance().Drop();
    return 0;
}

// Registers the entry point under "ClusterDocumentsBench" in the bench registry.
const TBenchRegistrar kClusterDocumentsBenchEntry("ClusterDocumentsBench", ClusterDocumentsBenchMain);
}  // namespace
