#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"

// The database of this test binary: created from the schema on first use, dropped at the end.
// The server comes from CRV_DB_DIR/HOST/PORT/USER/PASSWORD (set by scripts/test).
class TTestDatabase
{
public:
    static TTestDatabase& Instance();
    // Creates the database on first call; fails the test when no server is configured.
    const TConnectionParams& Params();
    // A new, connected connection to this binary's database, with a short reconnection wait.
    std::unique_ptr<TDbConnection> NewConnection();
    void Drop();
    // Runs a shell command of the db script against this server (stop, start ...).
    static int RunDbScript(const QStringList& arguments);

private:
    TConnectionParams fParams;
    bool fCreated = false;
};

// A further database of this process, loaded from the schema and dropped with the object: for
// checks that need tables no other test has written to (the tests of a program share one database).
class TScratchDatabase
{
public:
    explicit TScratchDatabase(const QString& suffix);
    ~TScratchDatabase();
    TScratchDatabase(const TScratchDatabase&) = delete;
    TScratchDatabase& operator=(const TScratchDatabase&) = delete;
    // False (and the test failed) when it could not be created.
    bool Created() const { return fCreated; }
    const QString& Name() const { return fName; }
    // One value of a one-row query, read over a connection of its own that is closed again, so
    // that no open transaction keeps the database from being dropped.
    QString SelectText(const QString& sql) const;

private:
    QString fName;
    bool fCreated = false;
};

// Drops the binary's database when all its tests have run.
class TTestDatabaseEnvironment : public testing::Environment
{
public:
    void TearDown() override { TTestDatabase::Instance().Drop(); }
};

// A test with a connection and a factory over this binary's database.
class TDatabaseTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // One value of a one-row query (the connection's own, no commit).
    QString SelectText(const QString& sql);
    qint64 SelectCount(const QString& sql) { return SelectText(sql).toLongLong(); }
    // Runs a statement on the test's connection and commits it (test data set up behind the managers).
    void Exec(const QString& sql);
    // The workplaces a test's rows belong to, each named after its id (committed); ids already
    // there stay as they are. The schema refuses rows of a workplace that does not exist.
    void AddWorkplaces(const QStringList& ids);
    // A new factory whose managers take their language sections from texts (section name to its
    // keys), so that a test can tell which message an operation raised. Managers fetched earlier go.
    void UseSectionTexts(std::function<TNameValueList(const QString& section)> texts);

    std::unique_ptr<TDbConnection> connection;
    std::unique_ptr<TFactoryObject> factory;
    std::unique_ptr<TEntryUser> currentUser;
};
