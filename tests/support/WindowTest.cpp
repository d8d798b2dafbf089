/*
 * Prepares each window test and undoes it afterwards. SetUp points XDG_CONFIG_HOME at a temporary
 * home and writes a configuration that selects the "Test" language. It then builds the data module
 * over the test database and gives THelper the module's current user. TearDown undoes these steps
 * in reverse order. LogOn and LogOff free the factory's objects before changing the current user.
 */
#include "tests/support/WindowTest.h"

#include <QDir>
#include <QFile>

#include "framework/EntryUser.h"
#include "ui/Helper.h"

void TWindowTest::SetUp()
{
    TDatabaseTest::SetUp();
    // Kept so that TearDown restores the caller's environment.
    fOldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // The configuration file is written before the data module is built, so the module reads
    // Language=Test.
    QDir().mkpath(TdmApp::ConfigurationFolder());
    QFile ini(TdmApp::ConfigurationFileName());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Language]\nLanguage=Test\n");
    ini.close();
    // Any message the data module reports fails the test.
    dm = std::make_unique<TdmApp>(nullptr, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    dm->Language->Folder = home.path();
    // Test.lang starts empty until a test writes its own text.
    WriteLanguage(QByteArray());
    dm->DatabaseConnection.SetParams(TTestDatabase::Instance().Params());
    dm->DatabaseConnection.SetReconnectWait(20);
    dm->DatabaseConnection.Connect();
    // The dm check makes the source return null once the module is gone.
    THelper::SetCurrentUserSource([this] { return dm ? dm->CurrentUser.get() : nullptr; });
}

void TWindowTest::TearDown()
{
    // Cleared before dm is reset, so the source is not called on a destroyed module.
    THelper::SetCurrentUserSource(nullptr);
    dm.reset();
    qputenv("XDG_CONFIG_HOME", fOldHome);
    TDatabaseTest::TearDown();
}

void TWindowTest::WriteLanguage(const QByteArray& text)
{
    QFile file(home.path() + QStringLiteral("/Test.lang"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

void TWindowTest::WriteShippedLanguage()
{
    QFile english(QStringLiteral(CRV_SOURCE_DIR "/languages/English.lang"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    WriteLanguage(english.readAll());
}

void TWindowTest::LogOn(const QString& userId, const QString& workplaceId)
{
    auto user = std::make_unique<TEntryUser>();
    user->szUserId = userId;
    user->szWorkplaceId = workplaceId;
    // Freed first, so that managers created from now on carry the new user and not the old one.
    dm->Factory->FreeObjects();
    dm->CurrentUser = std::move(user);
}

void TWindowTest::LogOff()
{
    dm->Factory->FreeObjects();
    dm->CurrentUser.reset();
}
