// corvanta-admin: the first-use steps of scripts/run that need the program's own code.
//
//   corvanta-admin create-admin   adds the user "admin" in the group "ADMINISTRATOR" with a generated
//                                 password and prints that password once
//   corvanta-admin write-config   writes the configuration file when there is none
//
// Both take the server from CRV_DB_HOST, CRV_DB_PORT, CRV_DB_NAME and CRV_DB_USER, and the database
// password from the first line of standard input, so that it never stands on a command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

#include "admin/UserSetup.h"
#include "framework/DataModule.h"
#include "framework/DbConnection.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/IniFile.h"
#include "framework/ModuleCipher.h"

namespace {
const QString kAdminId = QStringLiteral("admin");
const QString kAdminGroup = QStringLiteral("ADMINISTRATOR");

QString RandomText(int length, const QString& alphabet)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(QRandomGenerator::system()->bounded(alphabet.size()));
    return text;
}

QString GeneratedPassword()
{
    // No look-alike characters: the password is read off the screen and typed once.
    return RandomText(16, QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789"));
}

QString ReadPasswordFromInput()
{
    QTextStream input(stdin);
    return input.readLine();
}

TConnectionParams ServerFromEnvironment()
{
    TConnectionParams params;
    params.host = qEnvironmentVariable("CRV_DB_HOST", QStringLiteral("127.0.0.1"));
    params.port = qEnvironmentVariable("CRV_DB_PORT", QStringLiteral("3306")).toInt();
    params.database = qEnvironmentVariable("CRV_DB_NAME");
    params.user = qEnvironmentVariable("CRV_DB_USER");
    if (params.database.isEmpty() || params.user.isEmpty())
        throw EAppError(QStringLiteral("CRV_DB_NAME and CRV_DB_USER must be set."));
    params.password = ReadPasswordFromInput();
    return params;
}

void CreateAdmin()
{
    TDbConnection connection;
    connection.SetParams(ServerFromEnvironment());
    connection.SetReconnectWait(200);
    connection.Connect();
    TManagerEnvironment environment;
    environment.connection = &connection;
    environment.currentUser = [] { return static_cast<const TEntryUser*>(nullptr); };
    TFactoryObject factory(std::move(environment));
    // The administrator belongs to the first workplace of a new installation (the demo company),
    // since the user's workplace filters nearly every list.
    auto first = connection.Open(QStringLiteral("SELECT MIN(szWorkplaceId) AS szWorkplaceId FROM CRV_GEN_Workplace"));
    const QString workplaceId = first->FieldByName(QStringLiteral("szWorkplaceId")).AsString();
    const QString password = GeneratedPassword();
    TUserSetup::AddUser(factory, kAdminId, password, {kAdminGroup}, workplaceId, QStringLiteral("Administrator"), true);
    std::printf(
        "\nThe first administrator has been created. Log on with\n"
        "    user id:  %s\n    password: %s\n"
        "This password is shown only now and is not kept anywhere; change it after the first log-on.\n\n",
        qPrintable(kAdminId), qPrintable(password));
    std::fflush(stdout);
}

// A key of our own for the stored password: the key derived from the version text is the same on
// every installation and so protects nothing. Created readable by its owner only.
void EnsureKeyFile(const QString& folder)
{
    if (!qEnvironmentVariableIsEmpty("CRV_PASSWORD_KEY"))
        return;
    const QString fileName = QDir(folder).filePath(QStringLiteral("corvanta.key"));
    if (QFileInfo::exists(fileName))
        return;
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw EAppError(QStringLiteral("Cannot create the key file %1.").arg(fileName));
    const QByteArray key = RandomText(32, QStringLiteral("0123456789ABCDEF")).toLatin1() + '\n';
    const bool written = ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size();
    ::close(fd);
    if (!written)
        throw EAppError(QStringLiteral("Cannot write the key file %1.").arg(fileName));
}

void WriteConfiguration()
{
    const QString fileName = TdmApp::ConfigurationFileName();
    if (QFileInfo::exists(fileName))
        return;
    const TConnectionParams server = ServerFromEnvironment();
    const QString folder = TdmApp::ConfigurationFolder();
    if (!QDir().mkpath(folder))
        throw EAppError(QStringLiteral("Cannot create the folder %1.").arg(folder));
    EnsureKeyFile(folder);
    const QString key = StoredPasswordKey(TdmApp::ProgramVersion(), folder);
    TIniFile file(fileName);
    file.WriteString(QStringLiteral("Language"), QStringLiteral("Language"), QStringLiteral("English"));
    file.WriteString(QStringLiteral("Database"), QStringLiteral("HostName"), server.host);
    file.WriteString(QStringLiteral("Database"), QStringLiteral("Port"), QString::number(server.port));
    file.WriteString(QStringLiteral("Database"), QStringLiteral("DatabaseName"), server.database);
    file.WriteString(QStringLiteral("Database"), QStringLiteral("UserName"), server.user);
    file.WriteString(QStringLiteral("Database"), QStringLiteral("Password"),
                     EncodeStoredPassword(server.password, key));
    for (const char* name :
         {"TipsBeforeLogonShowInFuture", "TipsAfterLogonShowInFuture", "ConfirmationBeforeLockJournalEntry"})
        file.WriteString(QStringLiteral("Application"), QString::fromLatin1(name), QStringLiteral("1"));
    file.WriteString(QStringLiteral("Update"), QStringLiteral("Host"), QString());
    file.UpdateFile();
    // The file holds the database password, even if only in its protected form.
    QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::printf("Configuration written to %s\n", qPrintable(fileName));
}
}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString command = arguments.size() == 2 ? arguments.at(1) : QString();
    try {
        if (command == QLatin1String("create-admin"))
            CreateAdmin();
        else if (command == QLatin1String("write-config"))
            WriteConfiguration();
        else {
            std::fprintf(stderr,
                         "usage: corvanta-admin create-admin | write-config\n"
                         "(server in CRV_DB_HOST, CRV_DB_PORT, CRV_DB_NAME, CRV_DB_USER; "
                         "its password on standard input)\n");
            return 2;
        }
    } catch (const EAppError& e) {
        std::fprintf(stderr, "corvanta-admin: %s\n", qPrintable(e.Message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvanta-admin: %s\n", e.what());
        return 1;
    }
    return 0;
}
