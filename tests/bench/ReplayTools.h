#pragma once
// Capture and verbatim replay of what the program sent, for the benchmarks (not tests): the data
// is saved once, the program's work runs with the server's general log on to capture its
// statements, the data is put back (rows and auto-increment counters), the work runs again timed,
// the data is put back once more and the mariadb client replays the captured statements. Both
// timed runs start from the same rows and counters, so the replay draws the same keys and numbers.

#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <memory>

#include "framework/DbConnection.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/TestDatabase.h"

// A connection for the capture and the restores, whose long statements (copying every table,
// reading the log) may take minutes.
inline std::unique_ptr<TDbConnection> NewAdminConnection()
{
    auto admin = std::make_unique<TDbConnection>();
    admin->SetParams(TTestDatabase::Instance().Params());
    admin->SetIoTimeout(3600);
    admin->Connect();
    return admin;
}

inline void BenchStep(const char* step)
{
    std::fprintf(stderr, "%s\n", step);
}

// The base tables of the benchmark's database, copied into bench_<n> tables and restored.
class TBenchSnapshot
{
public:
    explicit TBenchSnapshot(TDbConnection& admin) : fAdmin(admin) {}

    void Save()
    {
        auto q = fAdmin.Open(
            "SELECT TABLE_NAME, COALESCE(AUTO_INCREMENT, 0) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
            "DATABASE() AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME NOT LIKE 'bench\\_%'");
        fTables.clear();
        for (q->First(); !q->Eof(); q->Next())
            fTables.push_back({q->Fields(0).AsString(), q->Fields(1).AsInt64()});
        for (size_t i = 0; i < fTables.size(); ++i) {
            fAdmin.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS bench_%1").arg(i));
            fAdmin.ExecSQL(QStringLiteral("CREATE TABLE bench_%1 ENGINE=InnoDB AS SELECT * FROM `%2`")
                               .arg(i)
                               .arg(fTables[i].name));
        }
        fAdmin.Commit();
    }

    // Puts every saved table back as it was saved, its auto-increment counter too.
    void Restore()
    {
        fAdmin.ExecSQL("SET FOREIGN_KEY_CHECKS = 0");
        for (size_t i = 0; i < fTables.size(); ++i) {
            const QString& t = fTables[i].name;
            fAdmin.ExecSQL(QStringLiteral("DELETE FROM `%1`").arg(t));
            fAdmin.ExecSQL(QStringLiteral("INSERT INTO `%1` SELECT * FROM bench_%2").arg(t).arg(i));
        }
        fAdmin.Commit();
        for (const auto& t : fTables)
            if (t.autoIncrement > 0)
                fAdmin.ExecSQL(QStringLiteral("ALTER TABLE `%1` AUTO_INCREMENT = %2").arg(t.name).arg(t.autoIncrement));
        fAdmin.ExecSQL("SET FOREIGN_KEY_CHECKS = 1");
        fAdmin.Commit();
    }

    void Drop()
    {
        for (size_t i = 0; i < fTables.size(); ++i)
            fAdmin.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS bench_%1").arg(i));
    }

private:
    struct TTable
    {
        QString name;
        qint64 autoIncrement;
    };
    TDbConnection& fAdmin;
    std::vector<TTable> fTables;
};

// The statements the connection of that thread id (every connection but admin's when 0) sent while
// work ran, in order, without the statements of the stored routines called (the log shows them too).
inline QStringList CaptureStatements(TDbConnection& admin, qint64 threadId, const std::function<void()>& work)
{
    admin.ExecSQL("SET GLOBAL log_output = 'TABLE'");
    admin.ExecSQL("TRUNCATE TABLE mysql.general_log");
    admin.ExecSQL("SET GLOBAL general_log = 1");
    work();
    admin.ExecSQL("SET GLOBAL general_log = 0");
    auto q = admin.Open(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) AS sql_text "
                                       "FROM mysql.general_log WHERE %1 ORDER BY event_time")
                            .arg(threadId > 0 ? QStringLiteral("thread_id = %1").arg(threadId)
                                              : QStringLiteral("thread_id <> CONNECTION_ID()")));
    const QRegularExpression inner(QStringLiteral("NAME_CONST\\(|\\bINTO v"));
    QStringList statements;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString text = q->Fields(1).AsString();
        if (q->Fields(0).AsString() == QLatin1String("Query") && !text.contains(inner))
            statements << text;
    }
    admin.ExecSQL("TRUNCATE TABLE mysql.general_log");
    return statements;
}

// The milliseconds the mariadb client takes to run the statements in the program's session
// settings (the sql_mode given; autocommit off, READ COMMITTED, utf8mb4), after the session
// statements given (the server day the program's session was set to, say).
inline qint64 ReplayStatements(const QStringList& statements, const QString& sqlMode, const QStringList& session = {})
{
    QTemporaryFile file;
    file.open();
    file.write(QStringLiteral("SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                              "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                   .arg(sqlMode)
                   .toUtf8());
    for (const QString& s : session + statements)
        file.write((s + QStringLiteral(";\n")).toUtf8());
    file.write("COMMIT;\n");
    file.flush();
    return ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
}
