#pragma once
// Timing helpers shared by the benchmarks (not tests).

#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

#include "framework/DbConnection.h"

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
