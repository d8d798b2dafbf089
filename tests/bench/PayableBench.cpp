// Times [count] payables (default 1,000), each booked with its purchase journal through
// IPayable::AddEntry, then one cleared payment on each, settled with its cash-out and that
// document's journal through IPayable::AddEntryPayment, against the mariadb client replaying the
// statements each step sent, from the same rows and counters. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_PayableBench [count] [show]; scripts/db stop $D/db   (show: one payable's and
//   one payment's statements)
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/purchasing/PayableFixture.h"

namespace {
// The payables fixture's W1 and S1: invoices in USD at 15,800 without an order (goods only), paid
// 50.00 each from 1112.
class TPayableBench : public PayableTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        // The warm-up loads the managers and their settings.
        Pay(Payment(AddPayable(Invoice()), "50", D(2026, 2, 2)));

        auto admin = NewAdminConnection();
        TBenchSnapshot snapshot(*admin);
        BenchStep("saving the data");
        connection->Commit();
        snapshot.Save();
        std::vector<qint64> ids;
        const auto addAll = [&] {
            ids.clear();
            for (int i = 0; i < count; ++i)
                ids.push_back(AddPayable(Invoice()));
        };
        const auto payAll = [&] {
            for (const qint64 id : ids)
                Pay(Payment(id, "50", D(2026, 2, 3)));
        };
        BenchStep("capturing");
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        const QStringList added = CaptureStatements(*admin, self, addAll);
        const QStringList paid = CaptureStatements(*admin, self, payAll);
        std::printf("%d payables: %lld statements; %d payments: %lld statements\n", count,
                    static_cast<long long>(added.size()), count, static_cast<long long>(paid.size()));
        if (show)
            for (const QStringList* step : {&added, &paid})
                for (const QString& statement : step->mid(0, step->size() / count))
                    std::printf("  %s\n", qPrintable(statement));

        BenchStep("restoring, then our run");
        connection->Commit();  // its reads hold the tables the restore alters
        snapshot.Restore();
        const qint64 oursAdd = Timed(addAll);
        const qint64 oursPay = Timed(payAll);
        const QString ourRows = Counts();

        BenchStep("restoring, then the client's run");
        connection->Commit();
        snapshot.Restore();
        const QString mode = SelectText("SELECT @@SESSION.sql_mode");
        const qint64 clientAdd = ReplayStatements(added, mode);
        const qint64 clientPay = ReplayStatements(paid, mode);
        connection->Commit();
        std::printf("%d payables with journals: IPayable %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    static_cast<long long>(oursAdd), static_cast<long long>(clientAdd), Ratio(oursAdd, clientAdd));
        std::printf(
            "%d cleared payments with cash-out and journal: IPayable %lld ms, mariadb client %lld ms, "
            "ratio %.2f\n",
            count, static_cast<long long>(oursPay), static_cast<long long>(clientPay), Ratio(oursPay, clientPay));
        std::printf("rows (payables, payments, cash-outs, journal lines): ours %s, client %s\n", qPrintable(ourRows),
                    qPrintable(Counts()));
        snapshot.Drop();
        TearDown();
    }

private:
    TEntryPayable Invoice()
    {
        TEntryPayable r = Payable(QString(), "1000", "0", "1000");
        r.isTaxable = false;
        return r;
    }
    QString Counts()
    {
        return SelectText(
            "SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM CRV_AP_Payable), (SELECT COUNT(*) FROM "
            "CRV_AP_PayablePayment), (SELECT COUNT(*) FROM CRV_CASH_CashOut), (SELECT COUNT(*) FROM "
            "CRV_GL_JournalItem))");
    }
};

int PayableBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TPayableBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kPayableBenchEntry("PayableBench", PayableBenchMain);
}  // namespace
