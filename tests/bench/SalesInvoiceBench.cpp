// Times [count] sales invoices (default 1,000) of five lines each, every second one using 100 of the
// customer's deposit (so that it takes deposit rows, writes usages and books its journal), saved
// through ISalesInvoice, against the mariadb client replaying the statements one save of each kind
// sent (taken from the server's general log) as many times with numbers of its own; then the peak
// memory of the process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_SalesInvoiceBench [count] [show]; scripts/db stop $D/db   (show: print the statements)
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceDepositBalance.h"
#include "framework/InterfaceCommon.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/bench/SellingBenchWorld.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
class TSalesInvoiceBench : public TDatabaseTest
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        AddWorkplaces({"W1"});
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        SellingBenchWorld::PrepareInvoices([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "bench";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        SellingBenchWorld::InvoiceSettings(*factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()));
        invoices = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
        factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName())
            ->AddEntry("W1", "C1", "USD", 15000, TAmount::FromUnits(100LL * (2 * count + 4)));
        Save(false);  // the first saves load the managers
        Save(true);

        const auto plain = Capture(false);
        const auto withDeposit = Capture(true);
        if (show)
            for (const QString& s : plain.first + withDeposit.first)
                std::printf("  %s\n", qPrintable(s));
        const qint64 ours = Timed([&] {
            for (int i = 0; i < count; ++i)
                Save(i % 2 == 1);
        });
        const qint64 client = Replay(plain, withDeposit, count);
        std::printf(
            "%d invoices of 5 lines, half with deposits: ISalesInvoice %lld ms, mariadb client %lld ms, "
            "ratio %.2f\n",
            count, static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("stored %lld invoices, %lld lines, %lld usages, %lld journal lines\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoice")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoiceItem")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoiceDepositUsage")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem")));
        std::printf("peak memory: %s\n", qPrintable(PeakMemory()));
        TearDown();
    }

private:
    QString Save(bool deposit)
    {
        TEntrySalesInvoice e;
        SellingBenchWorld::Invoice(e, deposit);
        invoices->AddEntry(e);
        return e.Key;
    }

    // The statements of one save as the server received them, in order, and the number it drew.
    std::pair<QStringList, QString> Capture(bool deposit)
    {
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        auto admin = TTestDatabase::Instance().NewConnection();
        admin->ExecSQL("SET GLOBAL log_output = 'TABLE'");
        admin->ExecSQL("TRUNCATE TABLE mysql.general_log");
        admin->ExecSQL("SET GLOBAL general_log = 1");
        const QString number = Save(deposit);
        admin->ExecSQL("SET GLOBAL general_log = 0");
        auto q = admin->Open(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) AS sql_text "
                                            "FROM mysql.general_log WHERE thread_id = %1 ORDER BY event_time")
                                 .arg(self));
        // Statements run inside the stored routines show their arguments as NAME_CONST.
        const QRegularExpression inner(QStringLiteral("NAME_CONST\\(|\\bINTO v"));
        QStringList statements;
        for (q->First(); !q->Eof(); q->Next())
            if (q->Fields(0).AsString() == QLatin1String("Query") && !q->Fields(1).AsString().contains(inner))
                statements << q->Fields(1).AsString();
        std::printf("one save%s: %lld statements, number %s\n", deposit ? " with a deposit" : "",
                    static_cast<long long>(statements.size()), qPrintable(number));
        return {statements, number};
    }

    // The client replays the saves under numbers and dates of its own (a date of its own keeps the
    // captured journal number free); the order ids the statements name are the captured save's.
    qint64 Replay(const std::pair<QStringList, QString>& plain, const std::pair<QStringList, QString>& withDeposit,
                  int count)
    {
        QTemporaryFile file;
        file.open();
        const QString mode = SelectText("SELECT @@SESSION.sql_mode");
        QString script = QStringLiteral(
                             "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                             "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                             .arg(mode);
        for (int i = 1; i <= count; ++i) {
            const auto& save = i % 2 == 0 ? withDeposit : plain;
            const QString date = QDate(2030, 1, 1).addDays(i).toString(Qt::ISODate);
            for (QString s : save.first)
                script += s.replace(QStringLiteral("'%1'").arg(save.second),
                                    QStringLiteral("'R-%1'").arg(i, 6, 10, QLatin1Char('0')))
                              .replace(QStringLiteral("2026-03-02"), date) +
                          QStringLiteral(";\n");
        }
        file.write(script.toUtf8());
        file.flush();
        return ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
    }

    static QString PeakMemory()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return QStringLiteral("unknown");
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return QString::fromLatin1(line.mid(6).trimmed());
        return QStringLiteral("unknown");
    }

    ISalesInvoice* invoices = nullptr;
};

int SalesInvoiceBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TSalesInvoiceBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kSalesInvoiceBenchEntry("SalesInvoiceBench", SalesInvoiceBenchMain);
}  // namespace
