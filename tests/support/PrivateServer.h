#pragma once

#include <sys/types.h>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "framework/DbConnection.h"

// A database server of one test program's own, for tests that stop it or make it hang, which the
// shared server of the other programs must never be. Start it once per suite.
class TPrivateServer
{
public:
    // Starts the server with one empty database; false (with a test failure) when it cannot.
    bool Start(const QString& database);
    // Starts it again on its port when it is not running (after Stop).
    bool Restart();
    bool Stop();
    // The process stops answering without going away, as a hung machine would; Resume ends that.
    void Hang();
    void Resume();
    TConnectionParams Params() const { return fParams; }
    // Runs SQL in the database as scripts/db loads the schema: as the server's administrator, so
    // that the routines it creates run as a definer other than the program's user.
    bool RunAsSchemaLoader(const QString& sql) const;

private:
    QString Read(const QString& name) const;
    bool Stopped() const;
    int Db(const QStringList& arguments) const;

    QTemporaryDir fDir;
    TConnectionParams fParams;
    pid_t fHungPid = 0;
};
