/*
 * Tests the data module TdmApp against configuration files in a temporary XDG configuration home
 * of its own for each test. Construction reads the configuration and reports problems through the
 * message callback it is given. It becomes TdmApp::Instance() until destroyed, and fills the
 * settings lists and connection parameters without connecting. The stored password is deciphered
 * under the key derived from the version text, because CRV_PASSWORD_KEY is cleared.
 * SaveConfiguration writes one section back into the file. Every configuration path depends on the
 * fixture's environment, so SetUp must run before any path is asked for.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "framework/IniFile.h"
#include "framework/ModuleCipher.h"

namespace {
// Each test gets its own configuration home.
class DataModule : public testing::Test
{
protected:
    void SetUp() override
    {
        fOldHome = qgetenv("XDG_CONFIG_HOME");
        // Points the configuration home at the temporary folder before anything computes a path,
        // so every file TdmApp touches lands inside it.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        // With the variable gone and no key file, the key derived from the version text applies.
        qunsetenv("CRV_PASSWORD_KEY");
        // Creates the folder but not the file, so a test sees a missing configuration unless it
        // writes one.
        QDir().mkpath(TdmApp::ConfigurationFolder());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", fOldHome); }
    // Replaces the whole file; the QFile destructor flushes and closes it before the module is
    // created.
    void WriteConfiguration(const QByteArray& text)
    {
        QFile file(TdmApp::ConfigurationFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadConfiguration()
    {
        QFile file(TdmApp::ConfigurationFileName());
        // A missing or unreadable file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<TdmApp> Create()
    {
        // Appends each text the module passes to its message callback to shown, in order, so tests
        // can assert on what was reported.
        return std::make_unique<TdmApp>(nullptr, [this](const QString& message) { shown << message; });
    }

    QTemporaryDir home;
    QStringList shown;
    QByteArray fOldHome;
};
}  // namespace

TEST_F(DataModule, ConfigurationLivesInTheXdgConfigHome)
{
    EXPECT_EQ(TdmApp::ConfigurationFileName(), home.path() + "/Corvanta/Enterprise/corvanta.ini");
}

TEST_F(DataModule, MissingFileIsReportedAndEndsTheProgramWithEmptySettings)
{
    auto dm = Create();
    // A missing file does not throw: the module reports it once, asks for termination and still
    // finishes, with empty lists and the port at its default of 3306.
    EXPECT_EQ(shown, QStringList{"Cannot read configuration file. Application was terminated abnormally."});
    EXPECT_TRUE(dm->TerminationRequested());
    EXPECT_EQ(TdmApp::Instance(), dm.get());
    EXPECT_TRUE(dm->DatabaseSettings.IsEmpty());
    EXPECT_TRUE(dm->LanguageSettings.IsEmpty());
    EXPECT_TRUE(dm->Messages.IsEmpty());
    const TConnectionParams& params = dm->DatabaseConnection.Params();
    EXPECT_EQ(params.host, QString());
    EXPECT_EQ(params.port, 3306);
    EXPECT_EQ(params.password, QString());
    EXPECT_FALSE(dm->DatabaseConnection.Connected());
    // Destroying the module clears the instance pointer.
    dm.reset();
    EXPECT_EQ(TdmApp::Instance(), nullptr);
}

TEST_F(DataModule, ConnectionSettingsWithoutConnecting)
{
    // Enciphers under the same derived key the module uses when no key variable or file is set.
    const QString stored = EncodeStoredPassword("top secret", NormaliseHexKey(MD5Hex("2.1.3"), 128));
    WriteConfiguration(
        "[Language]\nLanguage=English\n[Database]\nHostName=127.0.0.1\nPort=1\nDatabaseName=books\n"
        "UserName=clerk\nPassword=" +
        stored.toLatin1() + "\n");
    auto dm = Create();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_FALSE(dm->TerminationRequested());
    const TConnectionParams& params = dm->DatabaseConnection.Params();
    EXPECT_EQ(params.host, "127.0.0.1");
    EXPECT_EQ(params.port, 1);
    EXPECT_EQ(params.database, "books");
    EXPECT_EQ(params.user, "clerk");
    EXPECT_EQ(params.password, "top secret");
    EXPECT_FALSE(dm->DatabaseConnection.Connected()) << "nothing connects before the first statement";
    EXPECT_EQ(dm->Version, "2.1.3");
    // AppPath is the executable's folder with a trailing slash.
    EXPECT_EQ(dm->AppPath, QCoreApplication::applicationDirPath() + "/");
    EXPECT_FALSE(dm->Messages.Value(TdmApp::NewVersionMessageKey()).isEmpty()) << "dmApp texts of English.lang";
}

TEST_F(DataModule, PortAndPasswordDefaults)
{
    struct TCase
    {
        QByteArray lines;
        int port;
        int timeout = 30;
        int connectTimeout = 5;
    };
    // Each case writes HostName plus its own lines; unlisted fields expect TCase's defaults of
    // port 3306, I/O timeout 30 and connect timeout 5. Empty or non-numeric values fall back to
    // the default, as do a zero timeout and a negative Timeout, and Password=* gives an empty
    // password.
    const TCase cases[] = {
        {"Port=abc\nPassword=*\n", 3306},
        {"Password=\n", 3306},
        {"Port=\n", 3306},
        {"Port=3307\n", 3307},
        {"Timeout=5\n", 3306, 5},
        {"Timeout=0\n", 3306},
        {"Timeout=-4\n", 3306},
        {"Timeout=soon\n", 3306},
        {"ConnectTimeout=12\n", 3306, 30, 12},
        {"ConnectTimeout=0\n", 3306},
        {"ConnectTimeout=later\n", 3306},
        {"Timeout=9\nConnectTimeout=2\n", 3306, 9, 2},
    };
    for (const TCase& c : cases) {
        WriteConfiguration("[Database]\nHostName=db\n" + c.lines);
        auto dm = Create();
        EXPECT_EQ(dm->DatabaseConnection.Params().port, c.port) << c.lines.constData();
        EXPECT_EQ(dm->DatabaseConnection.Params().password, QString()) << c.lines.constData();
        EXPECT_EQ(dm->DatabaseConnection.IoTimeout(), c.timeout) << c.lines.constData();
        EXPECT_EQ(dm->DatabaseConnection.ConnectTimeout(), c.connectTimeout) << c.lines.constData();
        // Each module is destroyed before the next is created, so two never exist at once.
        dm.reset();
    }
}

TEST_F(DataModule, UndecipherablePasswordStopsTheConstruction)
{
    // Three escaped bytes are not a whole cipher block, so deciphering the password throws out of
    // the constructor.
    WriteConfiguration("[Database]\nPassword=%41%42%43\n");
    try {
        Create();
        FAIL() << "the data module was created";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "Wrong message length.");
    }
    // A constructor that throws leaves no instance registered.
    EXPECT_EQ(TdmApp::Instance(), nullptr);
}

TEST_F(DataModule, SavingASectionKeepsOtherKeysCommentsAndSections)
{
    WriteConfiguration(
        "; installed by the administrator\n[Database]\nHostName=old\nReplicaHost=r1\n"
        "[Application]\nTipsBeforeLogonShowInFuture=1\n");
    auto dm = Create();
    EXPECT_EQ(dm->DatabaseSettings.Value("ReplicaHost"), "r1");
    dm->DatabaseSettings.SetValue("HostName", "new");
    dm->DatabaseSettings.SetValue("Port", "3310");
    dm->DatabaseSettings.Remove("ReplicaHost");  // still in the file: only the list's pairs are written
    // Only the Database section is written: keys in the list are updated or added, while the
    // leading comment and the other section stay in the file.
    dm->SaveConfiguration(TdmApp::TSection::Database);
    const QByteArray text = ReadConfiguration();
    EXPECT_TRUE(text.contains("; installed by the administrator")) << text.constData();
    // Reads back through TIniFile rather than matching text, so key order and spacing do not
    // matter.
    TIniFile file(TdmApp::ConfigurationFileName());
    EXPECT_EQ(file.ReadString("Database", "HostName"), "new");
    EXPECT_EQ(file.ReadString("Database", "Port"), "3310");
    EXPECT_EQ(file.ReadString("Database", "ReplicaHost"), "r1");
    EXPECT_EQ(file.ReadString("Application", "TipsBeforeLogonShowInFuture"), "1");
}

TEST_F(DataModule, FirstSaveCreatesTheFile)
{
    auto dm = Create();
    ASSERT_FALSE(QFile::exists(TdmApp::ConfigurationFileName()));
    dm->LanguageSettings.SetValue("Language", "English");
    dm->SaveConfiguration(TdmApp::TSection::Language);
    // Section and key names match whatever their case, and saving one section does not create the
    // others.
    EXPECT_EQ(TIniFile(TdmApp::ConfigurationFileName()).ReadString("language", "language"), "English");
    EXPECT_EQ(TIniFile(TdmApp::ConfigurationFileName()).ReadSection("Database").Count(), 0);
}

TEST_F(DataModule, SaveIntoAMissingFolderRaises)
{
    auto dm = Create();
    // The folder is removed after construction, so the save has nowhere to write and raises
    // EAppError.
    QDir(TdmApp::ConfigurationFolder()).removeRecursively();
    dm->ApplicationSettings.SetValue("TipsAfterLogonShowInFuture", "0");
    EXPECT_THROW(dm->SaveConfiguration(TdmApp::TSection::Application), EAppError);
}

TEST_F(DataModule, FactoryGetsTheCurrentUserAndSectionTexts)
{
    WriteConfiguration("[Language]\nLanguage=English\n");
    auto dm = Create();
    // The factory's environment points at the module's connection and reads the current user when
    // called, so a user set after construction is seen.
    const TManagerEnvironment& environment = dm->Factory->Environment();
    EXPECT_EQ(environment.connection, &dm->DatabaseConnection);
    EXPECT_EQ(environment.currentUser(), nullptr);
    dm->CurrentUser = std::make_unique<TEntryUser>();
    EXPECT_EQ(environment.currentUser(), dm->CurrentUser.get());
    // sectionTexts("dmApp") serves the same loaded texts as Messages.
    EXPECT_EQ(environment.sectionTexts("dmApp").Value(TdmApp::NewVersionMessageKey()),
              dm->Messages.Value(TdmApp::NewVersionMessageKey()));
}
