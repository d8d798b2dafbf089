/*
 * Checks password hashing: each stored hash records the round count it was made with, Verify uses
 * that recorded count, and counts that are out of range are refused. Test programs hash with fewer
 * rounds than DefaultIterations, while the separately run first-use tool must still store the full
 * count.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "admin/PasswordHash.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
QString IterationsOf(const QString& stored)
{
    // Takes the text between the first and second '$'; for "a$12$b" this gives "12".
    return stored.section(QLatin1Char('$'), 1, 1);
}
}  // namespace

TEST(PasswordHash, TestProgramsHashWithFewerRoundsThatStillVerify)
{
    // The round count in effect here must be below the default, or the tests would run at full
    // cost.
    ASSERT_LT(TPasswordHash::Iterations(), TPasswordHash::DefaultIterations);
    const QString stored = TPasswordHash::Make("s3cret pass");
    EXPECT_EQ(IterationsOf(stored), QString::number(TPasswordHash::Iterations()));
    EXPECT_TRUE(TPasswordHash::Verify("s3cret pass", stored));
    EXPECT_FALSE(TPasswordHash::Verify("s3cret pas", stored));
}

TEST(PasswordHash, AHashKeepsTheRoundsItWasMadeWith)
{
    // Passing an explicit count overrides the reduced test count, and Verify reads that count back
    // from the hash.
    const QString full = TPasswordHash::Make("pw", TPasswordHash::DefaultIterations);
    EXPECT_EQ(IterationsOf(full), "600000");
    EXPECT_TRUE(TPasswordHash::Verify("pw", full));
    EXPECT_FALSE(TPasswordHash::Verify("pW", full));
}

TEST(PasswordHash, CountsAHashCouldNotBeVerifiedWithAreRefused)
{
    const int before = TPasswordHash::Iterations();
    // Zero, a negative and a very large count are each refused, both by Make and when set as the
    // current count.
    for (int iterations : {0, -1, 10000001}) {
        SCOPED_TRACE(iterations);
        EXPECT_FALSE(RaisedMessage([&] { TPasswordHash::Make("pw", iterations); }).isEmpty());
        EXPECT_FALSE(RaisedMessage([&] { TPasswordHash::SetIterationsForTests(iterations); }).isEmpty());
        // A refused set leaves the current count as it was.
        EXPECT_EQ(TPasswordHash::Iterations(), before);
    }
}

// The shipped first-use tool is not a test program: the administrator it creates gets the full count.
using PasswordHashOfTheProgram = TDatabaseTest;

TEST_F(PasswordHashOfTheProgram, FirstUseToolKeepsTheFullCount)
{
    TScratchDatabase toolDatabase(QStringLiteral("tool"));
    ASSERT_TRUE(toolDatabase.Created());
    // The tool makes the administrator a member of the first workplace, as scripts/run's demo has one.
    Exec(QStringLiteral("INSERT INTO `%1`.CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId) "
                        "VALUES ('HO', 'Head office', 'HO')")
             .arg(toolDatabase.Name()));
    // The tool gets the test server's host, port and user through environment variables, with the
    // database name pointing at the scratch database.
    const TConnectionParams& server = TTestDatabase::Instance().Params();
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CRV_DB_HOST", server.host);
    environment.insert("CRV_DB_PORT", QString::number(server.port));
    environment.insert("CRV_DB_NAME", toolDatabase.Name());
    environment.insert("CRV_DB_USER", server.user);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(CRV_BIN_DIR "/corvanta-admin"), {QStringLiteral("create-admin")});
    // The server password is fed on stdin, and closing the write channel gives the tool its end of
    // input.
    tool.write((server.password + '\n').toUtf8());
    tool.closeWriteChannel();
    // Waits at most 120 seconds; on a nonzero exit the tool's stderr is shown.
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Keeps the text after the first "password:" up to the end of that line, trimmed; this is the
    // administrator password the tool generated.
    const QString password = QString::fromUtf8(tool.readAllStandardOutput())
                                 .section(QStringLiteral("password:"), 1)
                                 .section('\n', 0, 0)
                                 .trimmed();
    ASSERT_FALSE(password.isEmpty());

    const QString stored =
        toolDatabase.SelectText("SELECT szHash FROM CRV_SYS_UserPasswordHistory WHERE szUserId = 'admin'");
    // The tool's hash carries the full 600000 rounds and verifies against the printed password.
    EXPECT_EQ(IterationsOf(stored), "600000");
    EXPECT_TRUE(TPasswordHash::Verify(password, stored));
}
