/*
 * Creates one database per test program on the server that scripts/test started, named after the
 * program and its process id and created by the first Params call; RunDbScript runs the db script
 * that creates and drops it and the scratch databases named after it. TDatabaseTest gives each
 * test a new connection and a factory bound to it, and rolls back whatever the test left
 * uncommitted.
 */
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include "framework/EntryUser.h"
#include "framework/Sql.h"

TTestDatabase& TTestDatabase::Instance()
{
    static TTestDatabase instance;
    return instance;
}

int TTestDatabase::RunDbScript(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // The server directory from CRV_DB_DIR goes in after the command, so {"create", name} runs the
    // script as create, the directory, name.
    process.start(QStringLiteral(CRV_SOURCE_DIR "/scripts/db"),
                  QStringList{arguments.first(), qEnvironmentVariable("CRV_DB_DIR")} + arguments.mid(1));
    // A script still running after 120 seconds counts as failed (-1).
    if (!process.waitForFinished(120000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

const TConnectionParams& TTestDatabase::Params()
{
    if (fCreated)
        return fParams;
    if (qEnvironmentVariableIsEmpty("CRV_DB_DIR")) {
        ADD_FAILURE() << "No test database server: run the tests through scripts/test.";
        // Throwing as well keeps the caller from going on without parameters.
        throw std::runtime_error("no test database server");
    }
    // An application "entity-tests" with process id 4242 gives crv_test_entity_tests_4242, so
    // programs running at once on one server each get their own database.
    const QString name = QStringLiteral("crv_test_%1_%2")
                             .arg(QCoreApplication::applicationName().replace(QRegularExpression("[^A-Za-z0-9_]"), "_"))
                             .arg(QCoreApplication::applicationPid());
    if (RunDbScript({QStringLiteral("create"), name}) != 0) {
        ADD_FAILURE() << "Could not create the test database " << name.toStdString();
        throw std::runtime_error("could not create the test database");
    }
    fParams.host = qEnvironmentVariable("CRV_DB_HOST", QStringLiteral("127.0.0.1"));
    fParams.port = qEnvironmentVariable("CRV_DB_PORT").toInt();
    fParams.user = qEnvironmentVariable("CRV_DB_USER");
    fParams.password = qEnvironmentVariable("CRV_DB_PASSWORD");
    fParams.database = name;
    fCreated = true;
    return fParams;
}

std::unique_ptr<TDbConnection> TTestDatabase::NewConnection()
{
    auto connection = std::make_unique<TDbConnection>();
    connection->SetParams(Params());
    connection->SetReconnectWait(20);
    connection->Connect();
    return connection;
}

void TTestDatabase::Drop()
{
    if (fCreated)
        RunDbScript({QStringLiteral("drop"), fParams.database});
    // Reset so that a later Params call creates the database again.
    fCreated = false;
}

TScratchDatabase::TScratchDatabase(const QString& suffix)
    : fName(TTestDatabase::Instance().Params().database + QLatin1Char('_') + suffix)
{
    // Params runs first in the initializer, so the main database exists before this one is named
    // after it.
    fCreated = TTestDatabase::RunDbScript({QStringLiteral("create"), fName}) == 0;
    if (!fCreated)
        ADD_FAILURE() << "Could not create the database " << fName.toStdString();
}

QString TScratchDatabase::SelectText(const QString& sql) const
{
    TConnectionParams params = TTestDatabase::Instance().Params();
    params.database = fName;
    TDbConnection connection;
    connection.SetParams(params);
    connection.Connect();
    auto q = connection.Open(sql);
    const QString text = q->Eof() ? QString() : q->Fields(0).AsString();
    // Ending the transaction before disconnecting leaves nothing open on the database that the
    // destructor drops.
    connection.Rollback();
    connection.Disconnect();
    return text;
}

TScratchDatabase::~TScratchDatabase()
{
    TTestDatabase::RunDbScript({QStringLiteral("drop"), fName});
}

void TDatabaseTest::SetUp()
{
    connection = TTestDatabase::Instance().NewConnection();
    // Every test starts with a factory that has no section texts.
    UseSectionTexts(nullptr);
}

void TDatabaseTest::TearDown()
{
    // The factory goes before the connection, since its environment holds the connection's raw
    // pointer.
    factory.reset();
    if (connection && connection->Connected())
        connection->Rollback();
    connection.reset();
}

void TDatabaseTest::Exec(const QString& sql)
{
    connection->ExecSQL(sql);
    connection->Commit();
}

void TDatabaseTest::AddWorkplaces(const QStringList& ids)
{
    for (const QString& id : ids)
        connection->ExecSQL(TSql::Fill("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES (%s, %s)",
                                       {TSql::Text(id), TSql::Text(id)}));
    connection->Commit();
}

void TDatabaseTest::UseSectionTexts(std::function<TNameValueList(const QString& section)> texts)
{
    factory.reset();
    TManagerEnvironment environment;
    environment.connection = connection.get();
    // The user is looked up on each call, so a user set after the factory is built is still seen.
    environment.currentUser = [this] { return currentUser.get(); };
    environment.sectionTexts = std::move(texts);
    factory = std::make_unique<TFactoryObject>(std::move(environment));
}

QString TDatabaseTest::SelectText(const QString& sql)
{
    auto q = connection->Open(sql);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}
