/*
 * Runs a database server of its own in a temporary directory through the scripts/db script,
 * reading the port and password that the script leaves there as files, and can freeze and thaw
 * that server's process with SIGSTOP and SIGCONT. Stop resumes a frozen process first, and Stopped
 * reads the process state from /proc.
 */
#include "tests/support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>

bool TPrivateServer::Start(const QString& database)
{
    EXPECT_TRUE(fDir.isValid());
    if (Db({"start", fDir.path()}) != 0 || Db({"create", fDir.path(), database}) != 0) {
        ADD_FAILURE() << "the private database server did not start";
        return false;
    }
    // The script writes the port and password into files in the server directory; Read trims the
    // trailing newline.
    fParams.port = Read("port").toInt();
    fParams.user = QStringLiteral("crv");
    fParams.password = Read("password");
    fParams.database = database;
    return true;
}

bool TPrivateServer::Restart()
{
    return Db({"start", fDir.path(), QString::number(fParams.port)}) == 0;
}

bool TPrivateServer::Stop()
{
    // A process held by SIGSTOP cannot act on a shutdown, so it is let go first.
    Resume();
    return Db({"stop", fDir.path()}) == 0;
}

void TPrivateServer::Hang()
{
    const pid_t pid = Read("mysqld.pid").toInt();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    fHungPid = pid;
    // The signal takes effect a moment later; until then the server may still answer.
    for (int i = 0; i < 1000 && !Stopped(); ++i)
        QThread::msleep(5);
    // The loop gives up after 1000 tries of 5 ms, about five seconds.
    ASSERT_TRUE(Stopped());
}

void TPrivateServer::Resume()
{
    if (fHungPid > 0)
        kill(fHungPid, SIGCONT);
    fHungPid = 0;
}

bool TPrivateServer::Stopped() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(fHungPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype end = text.lastIndexOf(')');  // the program name may hold blanks
    // /proc/<pid>/stat reads "pid (name) state ...", so the state letter sits two characters after
    // the last ')'; "T" means stopped.
    return end > 0 && text.mid(end + 2, 1) == "T";
}

QString TPrivateServer::Read(const QString& name) const
{
    QFile file(fDir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

int TPrivateServer::Db(const QStringList& arguments) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(CRV_SOURCE_DIR "/scripts/db"), arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool TPrivateServer::RunAsSchemaLoader(const QString& sql) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    // --no-defaults keeps option files out; the client connects as root over the socket in the
    // server directory.
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"), "--socket=" + fDir.filePath("mysqld.sock"), QStringLiteral("-uroot"),
             QStringLiteral("--default-character-set=utf8mb4"), fParams.database});
    if (!p.waitForStarted(10000))
        return false;
    p.write(sql.toUtf8());
    // Closing the input gives the client end of file, so it exits after the last statement.
    p.closeWriteChannel();
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
