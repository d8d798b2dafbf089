#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/ModuleLanguage.h"
#include "framework/NameValueList.h"

// The data module: the one connection, the configuration file's sections, the language object,
// its own texts ("dmApp"), the manager factory and the logged-on user. One instance lives from the
// start-up to the end of the program; windows reach it through TdmApp::Instance().
//
// Configuration file: <XDG config home>/Corvanta/Enterprise/corvanta.ini
//   [Language]    Language = base name of the language file (English -> languages/English.lang)
//   [Database]    HostName, Port (3306 when missing or not an integer), DatabaseName, UserName,
//                 Password ("*" or empty = none; else the stored form of ModuleCipher.h),
//                 Timeout (seconds a statement waits for a server that does not answer; 30 when
//                 missing or not a positive integer), ConnectTimeout (seconds a connect waits for
//                 the server to accept; 5 when missing or not a positive integer)
//   [Application] TipsBeforeLogonShowInFuture, TipsAfterLogonShowInFuture, ConfirmationBeforeLockJournalEntry
//   [Update]      Host, UserName, Password (stored form), PublicKey: see ModuleAutoUpdater.h
// Every section keeps the keys it does not know; saving writes each pair of its list back.
class TdmApp : public QObject
{
public:
    enum class TSection { Language, Database, Application };
    // Shows an error message to the user (the start-up passes a message box).
    using TErrorReporter = std::function<void(const QString& message)>;

    // Reads the configuration, sets the connection up without connecting, loads the "dmApp" texts
    // and creates the factory. A missing configuration file is reported through showError and
    // sets TerminationRequested (the start-up then ends its message loop as soon as it starts);
    // construction goes on with empty settings. A stored password that cannot be deciphered
    // throws EAppError.
    explicit TdmApp(QObject* owner = nullptr, TErrorReporter showError = {});
    ~TdmApp() override;

    // The living data module, or nullptr before it is created and after it is freed.
    static TdmApp* Instance();
    static QString NewVersionMessageKey() { return QStringLiteral("Confirmation__NewVersionAvailable"); }
    static QString MissingConfigurationMessage()
    {
        return QStringLiteral("Cannot read configuration file. Application was terminated abnormally.");
    }
    // The program version text: input of the update paths and of the stored-password key.
    static QString ProgramVersion() { return QStringLiteral("2.1.3"); }
    // <XDG config home>/Corvanta/Enterprise (the folder is not created here).
    static QString ConfigurationFolder();
    static QString ConfigurationFileName();

    // Reads the file into the section lists; false (after the message) when the file is missing.
    bool LoadConfiguration();
    // Writes one list back to its section, creating the file when needed; keys of the file that
    // the list lacks stay. Throws EAppError when the file cannot be written.
    void SaveConfiguration(TSection section);
    // Host, port, database, user and password from DatabaseSettings.
    void ApplyConnectionSettings(TDbConnection& connection) const;
    // The key of stored passwords (see StoredPasswordKey in ModuleCipher.h).
    QString PasswordKey() const;
    // The texts of a language-file section in the selected language.
    TNameValueList SectionTexts(const QString& section) const;
    // True when construction found no configuration file: the program is to end.
    bool TerminationRequested() const { return fTerminationRequested; }

    TDbConnection DatabaseConnection;
    std::unique_ptr<TFactoryObject> Factory;
    TNameValueList ApplicationSettings;
    TNameValueList DatabaseSettings;
    TNameValueList LanguageSettings;
    TNameValueList UpdateSettings;  // read only: the program never writes [Update]
    QString AppPath;                // folder of the program file, with a trailing "/"
    std::unique_ptr<TLanguage> Language;
    TNameValueList Messages;  // section "dmApp"
    QString Version;          // ProgramVersion()
    // The logged-on user; set by the log-on, freed by the log-off; nullptr when nobody is logged on.
    std::unique_ptr<TEntryUser> CurrentUser;

private:
    TErrorReporter fShowError;
    bool fTerminationRequested = false;
};
