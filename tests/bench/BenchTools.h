#pragma once
// Timing helpers shared by the benchmarks (not tests).

#include <sys/resource.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>

#include "framework/DbConnection.h"
#include "tests/support/TestDatabase.h"

template <typename F>
qint64 Timed(F&& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.elapsed();
}

// The milliseconds the mariadb client takes to run the statements (read from its standard input,
// so a script of many statements fits) against the benchmark's database.
inline qint64 ClientRun(const TConnectionParams& p, const QString& sql)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MYSQL_PWD", p.password);  // not on the command line
    client.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    client.start("mariadb",
                 {"--no-defaults", "--batch", "-h", p.host, "-P", QString::number(p.port), "-u", p.user, p.database});
    client.waitForStarted(-1);
    client.write(sql.toUtf8());
    client.closeWriteChannel();
    client.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    client.readAllStandardOutput();
    if (client.exitCode() != 0)
        std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
    return ms;
}

// The milliseconds the mariadb client takes to run the script file against the benchmark's
// database (a file, so a replay of many thousands of statements is not held in a pipe).
inline qint64 ClientRunFile(const TConnectionParams& p, const QString& fileName)
{
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MYSQL_PWD", p.password);  // not on the command line
    client.setProcessEnvironment(env);
    client.setStandardInputFile(fileName);
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    client.start("mariadb",
                 {"--no-defaults", "--batch", "-h", p.host, "-P", QString::number(p.port), "-u", p.user, p.database});
    client.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    if (client.exitCode() != 0)
        std::fprintf(stderr, "mariadb: %s\n", client.readAllStandardError().constData());
    return ms;
}

inline double Ratio(qint64 ours, qint64 client)
{
    return client > 0 ? static_cast<double>(ours) / static_cast<double>(client) : 0.0;
}

// The statements the connection `connectionId` sends while `work` runs, in order, as the server's
// general log records them; those run inside stored routines (their arguments shown as
// NAME_CONST, or reading INTO a routine's variable) are left out.
template <typename F>
QStringList CapturedStatements(qint64 connectionId, F&& work)
{
    auto admin = TTestDatabase::Instance().NewConnection();
    admin->ExecSQL("SET GLOBAL log_output = 'TABLE'");
    admin->ExecSQL("TRUNCATE TABLE mysql.general_log");
    admin->ExecSQL("SET GLOBAL general_log = 1");
    work();
    admin->ExecSQL("SET GLOBAL general_log = 0");
    auto q = admin->Open(QStringLiteral("SELECT command_type, CONVERT(argument USING utf8mb4) AS sql_text "
                                        "FROM mysql.general_log WHERE thread_id = %1 ORDER BY event_time")
                             .arg(connectionId));
    const QRegularExpression inner(QStringLiteral("NAME_CONST\\(|\\bINTO v"));
    QStringList statements;
    for (q->First(); !q->Eof(); q->Next())
        if (q->Fields(0).AsString() == QLatin1String("Query") && !q->Fields(1).AsString().contains(inner))
            statements << q->Fields(1).AsString();
    return statements;
}

// The milliseconds the mariadb client takes to replay the statements `count` times, each time i
// (from 1) through edit(statement, i), in a session set up as the program's (no autocommit, read
// committed, utf8mb4, the given sql_mode).
inline qint64 ClientReplay(const QString& sqlMode, const QStringList& statements, int count,
                           const std::function<QString(const QString&, int)>& edit)
{
    QTemporaryFile file;
    file.open();
    QString script = QStringLiteral(
                         "SET autocommit = 0;\nSET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED;\n"
                         "SET NAMES utf8mb4;\nSET SESSION sql_mode = '%1';\n")
                         .arg(sqlMode);
    for (int i = 1; i <= count; ++i)
        for (const QString& s : statements)
            script += edit(s, i) + QStringLiteral(";\n");
    file.write(script.toUtf8());
    file.flush();
    return ClientRunFile(TTestDatabase::Instance().Params(), file.fileName());
}

// Peak resident memory of this process, in kB.
inline long PeakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Peak resident memory of this process, as "<n> MB".
inline QString PeakMemory()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::number(line.mid(6).trimmed().split(' ').first().toLongLong() / 1024) + " MB";
    return QString();
}

// Peak and current resident memory of this process, in MB.
inline QString Memory()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return QString();
    QString peak, now;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            peak = QString::number(line.mid(6).trimmed().split(' ').first().toLongLong() / 1024);
        if (line.startsWith("VmRSS:"))
            now = QString::number(line.mid(6).trimmed().split(' ').first().toLongLong() / 1024);
    }
    return QStringLiteral("peak %1 MB, now %2 MB").arg(peak, now);
}
