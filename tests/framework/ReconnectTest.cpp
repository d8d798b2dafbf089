#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"

namespace {
class TReconnectProbe : public IManager
{
};
REGISTER_MANAGER(TReconnectProbe)

// A server of this test's own: it is stopped and started again, which the shared one must not be.
// Set up once for the suite; each test finds it running.
class Reconnection : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ASSERT_TRUE(dir->isValid());
        ASSERT_EQ(Db({"start", dir->path()}), 0);
        ASSERT_EQ(Db({"create", dir->path(), "probe"}), 0);
    }
    static void TearDownTestSuite()
    {
        Db({"stop", dir->path()});
        delete dir;
        dir = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(Db({"start", dir->path(), Read("port")}), 0);
        params.port = Read("port").toInt();
        params.user = "crv";
        params.password = Read("password");
        params.database = "probe";
        connection.SetParams(params);
        connection.SetReconnectWait(10);
        factory = std::make_unique<TFactoryObject>(TManagerEnvironment{&connection, nullptr, nullptr});
        manager = factory->Get<IManager>("TReconnectProbe");
    }
    void TearDown() override
    {
        factory.reset();
        connection.Disconnect();
    }
    static QString Read(const QString& name)
    {
        QFile file(dir->filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }
    static int Db(const QStringList& arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(CRV_SOURCE_DIR "/scripts/db", arguments);
        return p.waitForFinished(120000) ? p.exitCode() : -1;
    }

    static inline QTemporaryDir* dir = nullptr;
    TConnectionParams params;
    TDbConnection connection;
    std::unique_ptr<TFactoryObject> factory;
    IManager* manager = nullptr;
};
}  // namespace

TEST_F(Reconnection, FirstStatementOpensTheConnection)
{
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(manager->OpenQuery("SELECT 1 AS one")->FieldByName("one").AsInteger(), 1);
    EXPECT_TRUE(connection.Connected());
}

TEST_F(Reconnection, ReadWaitsWhileTheServerIsDownAndSucceedsWhenItIsBack)
{
    manager->OpenQuery("SELECT 1");
    ASSERT_EQ(Db({"stop", dir->path()}), 0);
    int attempts = 0;
    connection.SetReconnectWaiter([&](int attempt, int) {
        attempts = attempt;
        if (attempt == 3) {
            EXPECT_EQ(Db({"start", dir->path(), QString::number(params.port)}), 0);
        }
        return attempt < 50;
    });
    EXPECT_EQ(manager->OpenQuery("SELECT 2 AS two")->FieldByName("two").AsInteger(), 2);
    EXPECT_GE(attempts, 3);
}

TEST_F(Reconnection, GivingUpRaisesAClearError)
{
    manager->OpenQuery("SELECT 1");
    ASSERT_EQ(Db({"stop", dir->path()}), 0);
    connection.SetReconnectWaiter([](int attempt, int) { return attempt < 2; });
    try {
        manager->OpenQuery("SELECT 1");
        FAIL() << "no error";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "The connection to the database could not be restored.");
    }
}

TEST_F(Reconnection, ConnectionLostInsideATransactionRaisesAndCommitsNothing)
{
    manager->ExecSQL("CREATE TABLE IF NOT EXISTS t (id INT PRIMARY KEY) ENGINE=InnoDB");
    manager->ExecSQL("DELETE FROM t");
    manager->CommitOrRollback([] {});
    manager->ExecSQL("INSERT INTO t VALUES (1)");
    ASSERT_EQ(Db({"stop", dir->path()}), 0);
    ASSERT_EQ(Db({"start", dir->path(), QString::number(params.port)}), 0);
    try {
        manager->CommitOrRollback([&] { manager->ExecSQL("INSERT INTO t VALUES (2)"); });
        FAIL() << "no error";
    } catch (const EAppError& e) {
        EXPECT_TRUE(e.Message().contains("not saved")) << e.Message().toStdString();
    }
    EXPECT_EQ(manager->OpenQuery("SELECT COUNT(*) AS n FROM t")->FieldByName("n").AsInteger(), 0);
}
