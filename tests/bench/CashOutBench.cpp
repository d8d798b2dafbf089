// Times [count] cleared cash-outs (default 1,000), each with its journal and the layers it uses,
// saved through ICashOut, against the mariadb client replaying the statements one such save sent
// (taken from the server's general log) as many times with fresh numbers. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_CashOutBench [count] [show]; scripts/db stop $D/db     (show: print the statements)
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/cash/CashOutFixture.h"

namespace {
// Marks of the one captured save, chosen so that they appear nowhere else in its statements.
const QString kCapturedNumber = QStringLiteral("CAPTURED-1");
constexpr qint64 kCapturedId = 876543210;
constexpr int kCapturedJournal = 987654;

// The processor time this process has used so far (user and system), in ms.
qint64 ProcessorTime()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

class TCashOutBench : public CashOut
{
public:
    void TestBody() override {}

    void Run(int count, bool show)
    {
        SetUp();
        Layers(QStringLiteral("15020:60;15480:%1").arg(count * 300));
        Save("WARM-1");  // the first save loads the managers and their settings

        const QStringList statements = Capture();
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        qint64 sent = 0;
        for (const QString& s : statements)
            sent += s.size();
        std::printf("one save: %lld statements, %lld characters\n", static_cast<long long>(statements.size()),
                    static_cast<long long>(sent));

        const qint64 processor = ProcessorTime();
        const qint64 ours = Timed([&] {
            for (int i = 1; i <= count; ++i)
                Save(QStringLiteral("O-%1").arg(i, 5, 10, QLatin1Char('0')));
        });

        const qint64 spent = ProcessorTime() - processor;
        const qint64 client = Replay(statements, count);
        std::printf("%d cleared cash-outs: ICashOut %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    static_cast<long long>(ours), static_cast<long long>(client),
                    client > 0 ? static_cast<double>(ours) / static_cast<double>(client) : 0.0);
        std::printf("processor time of this process during its saves: %lld ms\n", static_cast<long long>(spent));
        // Where our time goes besides the statements themselves: the framework pings before each.
        const int trips = static_cast<int>(statements.size()) * count;
        const qint64 pings = Timed([&] {
            for (int i = 0; i < trips; ++i)
                connection->Ping();
        });
        const qint64 selects = Timed([&] {
            for (int i = 0; i < trips; ++i)
                connection->Open(QStringLiteral("SELECT 1"));
        });
        std::printf("%d round trips on our connection: pings %lld ms, SELECT 1 %lld ms\n", trips,
                    static_cast<long long>(pings), static_cast<long long>(selects));
        std::printf("stored %lld cash-outs, %lld journals, %lld details; layers left: %s\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOutTransactionDetail")),
                    qPrintable(Stored().join(", ")));
        TearDown();
    }

private:
    void Save(const QString& number)
    {
        TEntryCashOut e = Document(number, "110", "CLEARED");
        cashOut->AddEntry(e, false);
    }

    // The statements of one save as the server received them, in order.
    QStringList Capture()
    {
        Exec(QStringLiteral("ALTER TABLE CRV_CASH_CashOut AUTO_INCREMENT = %1").arg(kCapturedId));
        Exec(QStringLiteral("INSERT INTO CRV_GL_JournalCounter VALUES ('W1', '2025-05-06', '15', 'CO', %1) "
                            "ON DUPLICATE KEY UPDATE intLastSequence = %1")
                 .arg(kCapturedJournal - 1));
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        auto admin = TTestDatabase::Instance().NewConnection();
        admin->ExecSQL("SET GLOBAL log_output = 'TABLE'");
        admin->ExecSQL("TRUNCATE TABLE mysql.general_log");
        admin->ExecSQL("SET GLOBAL general_log = 1");
        Save(kCapturedNumber);
        admin->ExecSQL("SET GLOBAL general_log = 0");
        auto q = admin->Open(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) AS sql_text "
                                            "FROM mysql.general_log WHERE thread_id = %1 ORDER BY event_time")
                                 .arg(self));
        // The log also shows the statements inside the stored functions called: their arguments
        // appear as NAME_CONST, their results go INTO local variables.
        const QRegularExpression inner(QStringLiteral("NAME_CONST\\(|\\bINTO v"));
        QStringList statements;
        int others = 0;
        int inside = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString text = q->Fields(1).AsString();
            if (q->Fields(0).AsString() != QLatin1String("Query"))
                ++others;
            else if (text.contains(inner))
                ++inside;
            else
                statements << text;
        }
        std::printf("captured: %lld statements, %d inside functions, %d other commands\n",
                    static_cast<long long>(statements.size()), inside, others);
        return statements;
    }

    // The captured save with its server-given keys read into variables and a number of its own.
    static QString Replayed(const QStringList& statements, const QString& number)
    {
        QString script;
        const QString reference = QStringLiteral("'2025-05-06.CO.15.%1'").arg(kCapturedJournal);
        for (QString s : statements) {
            s.replace(QStringLiteral("SELECT CashOut_GetLastTransactionId()"),
                      QStringLiteral("SELECT @id := CashOut_GetLastTransactionId()"));
            s.replace(QStringLiteral("SELECT Journal_TakeSequenceNumbers("),
                      QStringLiteral("SELECT @seq := Journal_TakeSequenceNumbers("));
            s.replace(reference, QStringLiteral("CONCAT('2025-05-06.CO.15.', @seq)"));
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedId)), QStringLiteral("@id"));
            s.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(kCapturedJournal)), QStringLiteral("@seq"));
            s.replace(QStringLiteral("'%1'").arg(kCapturedNumber), QStringLiteral("'%1'").arg(number));
            script += s + QStringLiteral(";\n");
        }
        return script;
    }

    qint64 Replay(const QStringList& statements, int count)
    {
        QTemporaryFile file;
        file.open();
        const QString mode = SelectText("SELECT @@SESSION.sql_mode");
        QString script = QStringLiteral(
                             "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                             "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                             .arg(mode);
        for (int i = 1; i <= count; ++i)
            script += Replayed(statements, QStringLiteral("R-%1").arg(i, 5, 10, QLatin1Char('0')));
        file.write(script.toUtf8());
        file.flush();

        const qint64 ms = ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
        const qint64 replayed = SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut WHERE szCashOutId LIKE 'R-%'");
        std::printf("replayed: %lld of %d cash-outs stored by the client\n", static_cast<long long>(replayed), count);
        return ms;
    }
};

int CashOutBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    TCashOutBench bench;
    bench.Run(count, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kCashOutBenchEntry("CashOutBench", CashOutBenchMain);
}  // namespace
