/*
 * Builds the application's data module. It reads the settings file into its sections, turns the
 * Database section into the connection's parameters, loads the language texts, and hands the
 * managers' factory a connection, a current user and a text lookup. The constructor's order
 * matters, since the connection and the texts both come from the settings read first. The last
 * module constructed is reachable through Instance until it is destroyed.
 */
#include "framework/DataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "framework/DbErrorMessages.h"
#include "framework/Errors.h"
#include "framework/IniFile.h"
#include "framework/ModuleCipher.h"

namespace {
// Set at the end of the constructor and cleared only by the module it points to.
TdmApp* gInstance = nullptr;
constexpr int kDefaultPort = 3306;

QString SectionName(TdmApp::TSection section)
{
    // Application, and any value not listed, name the Application section.
    switch (section) {
        case TdmApp::TSection::Language:
            return QStringLiteral("Language");
        case TdmApp::TSection::Database:
            return QStringLiteral("Database");
        case TdmApp::TSection::Application:
            break;
    }
    return QStringLiteral("Application");
}
}  // namespace

TdmApp::TdmApp(QObject* owner, TErrorReporter showError) : QObject(owner), fShowError(std::move(showError))
{
    setObjectName(QStringLiteral("dmApp"));
    Version = ProgramVersion();
    AppPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // Settings come first, because the connection, the language section and the error texts are
    // all read from them.
    LoadConfiguration();
    DatabaseConnection.Disconnect();
    ApplyConnectionSettings(DatabaseConnection);
    Language = std::make_unique<TLanguage>(AppPath + QStringLiteral("languages"));
    Language->LoadSection(LanguageSettings, objectName(), Messages);
    TDbErrorMessages::SetTexts(SectionTexts(TDbErrorMessages::SectionName()));

    TManagerEnvironment environment;
    environment.connection = &DatabaseConnection;
    // The user is fetched at each call, so a login after construction is seen by the managers.
    environment.currentUser = [this] { return CurrentUser.get(); };
    environment.sectionTexts = [this](const QString& section) { return SectionTexts(section); };
    Factory = std::make_unique<TFactoryObject>(std::move(environment));
    gInstance = this;
}

TdmApp::~TdmApp()
{
    Factory.reset();  // managers go before the connection they use
    if (gInstance == this)
        gInstance = nullptr;
}

TdmApp* TdmApp::Instance()
{
    return gInstance;
}

QString TdmApp::ConfigurationFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvanta/Enterprise");
}

QString TdmApp::ConfigurationFileName()
{
    return ConfigurationFolder() + QStringLiteral("/corvanta.ini");
}

bool TdmApp::LoadConfiguration()
{
    const TIniFile file(ConfigurationFileName());
    // A missing file is reported through the callback if one was given, and logged otherwise. The
    // sections are still read, so later steps run on whatever the unloaded file yields.
    if (!file.Loaded()) {
        if (fShowError)
            fShowError(MissingConfigurationMessage());
        else
            qCritical("%s", qPrintable(MissingConfigurationMessage()));
        // The start-up goes on; its message loop ends as soon as it would start.
        fTerminationRequested = true;
    }
    LanguageSettings = file.ReadSection(QStringLiteral("Language"));
    DatabaseSettings = file.ReadSection(QStringLiteral("Database"));
    ApplicationSettings = file.ReadSection(QStringLiteral("Application"));
    UpdateSettings = file.ReadSection(QStringLiteral("Update"));
    return file.Loaded();
}

void TdmApp::SaveConfiguration(TSection section)
{
    // Only these three sections are written; the Update section, read at load, never is.
    const TNameValueList& list = section == TSection::Language   ? LanguageSettings
                                 : section == TSection::Database ? DatabaseSettings
                                                                 : ApplicationSettings;
    TIniFile file(ConfigurationFileName());
    const QString name = SectionName(section);
    for (const auto& [key, value] : list.Pairs())
        file.WriteString(name, key, value);
    file.UpdateFile();
}

void TdmApp::ApplyConnectionSettings(TDbConnection& connection) const
{
    TConnectionParams params;
    params.host = DatabaseSettings.Value(QStringLiteral("HostName"));
    bool isInteger = false;
    // A port that is not an integer, such as "ab", falls back to 3306. The timeouts must also be
    // above zero, so Timeout=0 takes the default.
    const int port = DatabaseSettings.Value(QStringLiteral("Port")).trimmed().toInt(&isInteger);
    params.port = isInteger ? port : kDefaultPort;
    const int timeout = DatabaseSettings.Value(QStringLiteral("Timeout")).trimmed().toInt(&isInteger);
    connection.SetIoTimeout(isInteger && timeout > 0 ? timeout : TDbConnection::kDefaultIoTimeout);
    const int connectTimeout = DatabaseSettings.Value(QStringLiteral("ConnectTimeout")).trimmed().toInt(&isInteger);
    connection.SetConnectTimeout(isInteger && connectTimeout > 0 ? connectTimeout
                                                                 : TDbConnection::kDefaultConnectTimeout);
    params.database = DatabaseSettings.Value(QStringLiteral("DatabaseName"));
    params.user = DatabaseSettings.Value(QStringLiteral("UserName"));
    const QString stored = DatabaseSettings.Value(QStringLiteral("Password"));
    // An empty or "*" password means none; any other is decoded with the key built from the
    // version and the configuration folder.
    params.password =
        stored.isEmpty() || stored == QLatin1String("*") ? QString() : DecodeStoredPassword(stored, PasswordKey());
    connection.SetParams(params);
}

QString TdmApp::PasswordKey() const
{
    return StoredPasswordKey(Version, ConfigurationFolder());
}

TNameValueList TdmApp::SectionTexts(const QString& section) const
{
    // Empty until the language object exists.
    return Language ? Language->LoadSection(LanguageSettings, section) : TNameValueList();
}
