// Times [count] receivable payments (default 1,000), each cleared at once and so settled with its
// cash-in document and that document's journal, saved through IReceivable, against the mariadb
// client replaying the statements one payment sent (taken from the server's general log) as many
// times under cash-in numbers and dates of its own. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_ReceivablePaymentBench [count] [show]; scripts/db stop $D/db   (show: print the statements)
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <cstdio>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceReceivable.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/bench/SellingBenchWorld.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
class TReceivablePaymentBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        AddWorkplaces({"W1"});
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        SellingBenchWorld::PreparePayments([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        SellingBenchWorld::PaymentSettings(*factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()));
        receivables = factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());
        TEntryReceivable r;
        r.szWorkplaceId = "W1";
        r.szCustomerId = "C1";
        r.decAmount = TAmount::FromUnits(10LL * (count + 10));
        r.szCurrencyId = "USD";
        r.decExchangeRate = 15200;
        r.decTaxationExchangeRate = 15200;
        r.isBeginningBalance = true;
        r.dtmInvoiceDate = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
        receivables->AddEntry(r, "bench");
        receivableId = r.intReceivableId;
        Pay(QDate(2026, 3, 2));  // the first payments load the managers
        Pay(QDate(2026, 3, 2));

        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        qint64 captured = 0;
        const QStringList statements = CapturedStatements(self, [&] { captured = Pay(QDate(2026, 3, 3)); });
        const qint64 capturedCashIn = SelectCount("SELECT MAX(intTransactionId) FROM CRV_CASH_CashIn");
        std::printf("one payment: %lld statements, payment %lld\n", static_cast<long long>(statements.size()),
                    static_cast<long long>(captured));
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));

        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Pay(QDate(2026, 3, 4));
        });
        // Each replayed payment gets the payment and cash-in ids the server gives it next (ids are
        // drawn in turn in one session) and a day of its own, so that neither the document nor the
        // journal key repeats the captured one's and the clearing finds its own payment.
        const QRegularExpression paymentId(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(captured));
        const QRegularExpression cashInId(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(capturedCashIn));
        const qint64 client =
            ClientReplay(SelectText("SELECT @@SESSION.sql_mode"), statements, count, [&](const QString& s, int i) {
                return QString(s)
                    .replace(paymentId, QString::number(captured + count + i))
                    .replace(cashInId, QString::number(capturedCashIn + count + i))
                    .replace(QStringLiteral("2026-03-03"), QDate(2027, 1, 1).addDays(i).toString(Qt::ISODate));
            });
        std::printf(
            "%d payments with settlement, cash-in and journal: IReceivable %lld ms, mariadb client %lld ms, "
            "ratio %.2f\n",
            count, static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("stored %lld payments, %lld cash-ins, %lld journal lines\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_ReceivablePayment")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem")));
        TearDown();
    }

private:
    qint64 Pay(const QDate& date)
    {
        TEntryReceivablePayment p = SellingBenchWorld::Payment(receivableId, date);
        receivables->AddEntryPayment(p);
        return p.intPaymentId;
    }

    IReceivable* receivables = nullptr;
    qint64 receivableId = 0;
};

int ReceivablePaymentBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TReceivablePaymentBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kReceivablePaymentBenchEntry("ReceivablePaymentBench", ReceivablePaymentBenchMain);
}  // namespace
