// Times the write-off of one count of [lines] lines (default 1,000), each a loss on a priced stock
// row, through IStockOpname, against the mariadb client replaying the statements the write-off of
// an identical count sent (taken from the server's general log, after that write-off was cancelled
// again). Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_StockOpnameWriteOffBench [lines] [show]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>

#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/inventory/StockOpnameFixture.h"

namespace {
class TStockOpnameWriteOffBench : public TStockOpnameTest
{
public:
    void TestBody() override {}

    void Run(int lines, bool show)
    {
        SetUp();
        const QString captured = Count(lines);
        const QString timed = Count(lines);
        const QStringList statements = Capture(captured);
        if (show)
            for (const QString& s : statements)
                std::printf("  %s\n", qPrintable(s));
        opname->CancelWriteOff("W1", captured);
        const qint64 ours = Timed([&] { opname->WriteOff("W1", timed); });
        const qint64 client = Replay(statements);
        std::printf("write-off of %d lines: IStockOpname %lld ms, mariadb client %lld ms, ratio %.2f\n", lines,
                    static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("journals %lld, adjustment rows %lld\n",
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal")),
                    static_cast<long long>(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock WHERE isAdjustment = 1")));
        TearDown();
    }

private:
    // An approved count of `lines` losses of 3 on rows of 24 pieces at 3,456.7891; its number.
    QString Count(int lines)
    {
        auto d = Header();
        for (int i = 0; i < lines; ++i)
            d->Items.push_back(Counted(Row(24, "3456.7891"), 24, 21));
        return Approved(*d);
    }

    QStringList Capture(const QString& id)
    {
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        auto admin = TTestDatabase::Instance().NewConnection();
        admin->ExecSQL("SET GLOBAL log_output = 'TABLE'");
        admin->ExecSQL("TRUNCATE TABLE mysql.general_log");
        admin->ExecSQL("SET GLOBAL general_log = 1");
        opname->WriteOff("W1", id);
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
        std::printf("one write-off: %lld statements\n", static_cast<long long>(statements.size()));
        return statements;
    }

    qint64 Replay(const QStringList& statements)
    {
        QTemporaryFile file;
        file.open();
        const QString mode = SelectText("SELECT @@SESSION.sql_mode");
        QString script = QStringLiteral(
                             "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                             "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                             .arg(mode);
        for (const QString& s : statements)
            script += s + QStringLiteral(";\n");
        file.write(script.toUtf8());
        file.flush();
        return ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
    }
};

int StockOpnameWriteOffBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000;
    TStockOpnameWriteOffBench bench;
    bench.Run(lines, argc > 2 && QByteArray(argv[2]) == "show");
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kStockOpnameWriteOffBenchEntry("StockOpnameWriteOffBench", StockOpnameWriteOffBenchMain);
}  // namespace
