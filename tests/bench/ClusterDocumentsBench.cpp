// Many clients saving one kind of document at once over the nodes of a Galera cluster (CRV_DB_PORTS,
// from scripts/cluster env; without it the one server of CRV_DB_PORT), through the program's own
// managers, each client on its own connection: goods receipts of five lines (one numbering),
// sales invoices of five lines of which every second uses part of one customer's deposit (which
// runs out), or cleared payments of one receivable. Counts how every attempt ended and checks what
// must never happen: numbers drawn twice or skipped, a deposit below zero, payments lost, nodes
// that differ. Run once per kind (each run has a database of its own). Not a test.
//   D=$(mktemp -d); scripts/cluster start $D; eval "$(scripts/cluster env $D)"
//   build/bin/bench_ClusterDocumentsBench receipts|invoices|payments [spread|one] [clients] [saves]
//   scripts/cluster stop $D
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "cash/InterfaceDepositBalance.h"
#include "inventory/InterfaceReceiptGood.h"
#include "inventory/InterfaceStock.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ClusterTools.h"
#include "tests/bench/SellingBenchWorld.h"
#include "tests/inventory/ReceiptGoodFixture.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
using ClusterTools::TClient;
using ClusterTools::TOutcome;

// Refusals the runs expect, as short texts whose beginning the outcome recognises.
const QString kDepositShort = QStringLiteral("deposit short");
const QString kStockShort = QStringLiteral("stock short");

TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TSalesInvoiceConstants::ManagerClassName())
        texts.Add(TSalesInvoiceConstants::InsufficientDepositBalanceMessage(), kDepositShort + " %s");
    if (section == TReceiptGoodConstants::ManagerClassName() || section == TStockConstants::ManagerClassName())
        texts.Add(QStringLiteral("Exception__InsufficientStock"), kStockShort + " %s %s");
    return texts;
}

class TClusterDocumentsBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(const QString& kind, bool spread, int clients, int saves)
    {
        SetUp();
        AddWorkplaces({"W1", "W2"});
        fNodes = ClusterTools::NodePorts();
        fPorts = spread ? fNodes : QList<int>{fNodes.first()};
        std::printf("%lld node(s), %d clients on %s, %d saves each\n", static_cast<long long>(fNodes.size()), clients,
                    spread ? "every node in turn" : "the first node", saves);
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(Texts);
        if (kind == QLatin1String("receipts"))
            Receipts(clients, saves);
        else if (kind == QLatin1String("invoices"))
            Invoices(clients, saves);
        else if (kind == QLatin1String("payments"))
            Payments(clients, saves);
        else
            std::printf("unknown kind %s\n", qPrintable(kind));
        ClusterTools::CompareNodes(*connection, fNodes);
        TearDown();
    }

private:
    qint64 AtOnce(int clients, const std::function<void(TClient&, int)>& attempts)
    {
        return ClusterTools::AtOnce(
            fPorts, clients, [](int port) { return ClusterTools::Client(port, "bench", "W1", Texts); }, attempts);
    }
    // The numbers of a series: how many, how many twice, and whether they run 1..n without a gap.
    void PrintNumbers(const char* table, const char* column, const char* pattern)
    {
        const QString from = QStringLiteral(" FROM %1 WHERE szWorkplaceId = 'W1'").arg(QLatin1String(table));
        const QString number = QStringLiteral("CAST(SUBSTRING_INDEX(%1, '-', -1) AS UNSIGNED)").arg(column);
        std::printf("    numbers %lld, duplicate numbers %lld, highest counter %lld (%s)\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*)" + from)),
                    static_cast<long long>(
                        SelectCount(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT %1)").arg(column) + from)),
                    static_cast<long long>(SelectCount("SELECT COALESCE(MAX(" + number + "), 0)" + from +
                                                       QStringLiteral(" AND %1 LIKE '%2'").arg(column, pattern))),
                    "equal to the numbers: no gap");
    }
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
                    for (int line = 0; line < 5; ++line)
                        r.Items.push_back(line % 2 ? ReceiptGoodFixture::Line("P2", 1.5 + line, "KG")
                                                   : ReceiptGoodFixture::Line("P1", 10 + line, "PCS",
                                                                              QStringLiteral("L%1-%2").arg(c).arg(i)));
                    receipts->AddEntry(r);
                });
        });
        outcome.Print(QStringLiteral("receipts %1 x %2").arg(clients).arg(saves), ms, clients * saves);
        PrintNumbers("CRV_INV_ReceiptGood", "szReceiptId", "RG-%");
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
        r.decAmount = TAmount::FromUnits(10LL * (clients * saves + 10));
        r.szCurrencyId = "USD";
        r.decExchangeRate = 15200;
        r.decTaxationExchangeRate = 15200;
        r.isBeginningBalance = true;
        r.dtmInvoiceDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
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
        std::printf("    payments %lld, their sum %s, cash-ins %lld\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_ReceivablePayment")),
                    qPrintable(SelectText("SELECT COALESCE(SUM(decAmount), 0) FROM CRV_AR_ReceivablePayment")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn")));
        PrintJournals();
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
    const bool spread = !(argc > 2 && QByteArray(argv[2]) == "one");
    const int clients = argc > 3 ? std::atoi(argv[3]) : 12;
    const int saves = argc > 4 ? std::atoi(argv[4]) : 25;
    TClusterDocumentsBench bench;
    bench.Run(kind, spread, clients, saves);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kClusterDocumentsBenchEntry("ClusterDocumentsBench", ClusterDocumentsBenchMain);
}  // namespace
