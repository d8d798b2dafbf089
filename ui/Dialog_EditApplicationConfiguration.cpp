/*
 * Edits the local configuration's database connection and language on two tabs. The registered
 * opener runs it modally in edit mode, so the base's showEvent calls LoadEntry to fill the
 * database boxes from the data module's DatabaseSettings; the language list and the current
 * language are filled in the constructor instead. On Save the base runs Validate, which checks
 * only the port, and then UpdateEntry, which writes the settings back, saves the Database and
 * Language sections one after the other and reports success, after which the edit-mode save closes
 * the dialog with mrYes.
 */
#include "ui/Dialog_EditApplicationConfiguration.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "framework/DataModule.h"
#include "framework/ModuleCipher.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

namespace {
// Registration runs during static initialization of this file. The opener builds the dialog on the
// stack with an empty entry key in mode 1, so exec loads the stored settings on show. The comma
// expression only makes the initializer true.
[[maybe_unused]] const bool registered =
    (TWindowRegistry::RegisterDialog(QStringLiteral("TDialogEditApplicationConfiguration"),
                                     [](const QString& title) {
                                         TDialogEditApplicationConfiguration dialog(QString(), title, 1);
                                         dialog.exec();
                                     }),
     true);

// Turns a missing data module into an EAppError. In LoadEntry that makes the base's load attempt
// fail, so the dialog cancels rather than edit blank boxes. In UpdateEntry the save fails and the
// input is kept.
TdmApp& DataModule()
{
    TdmApp* dm = TdmApp::Instance();
    if (!dm)
        throw EAppError(QStringLiteral("No data module: the configuration cannot be read."));
    return *dm;
}
}  // namespace

TDialogEditApplicationConfiguration::TDialogEditApplicationConfiguration(const QString& entryKey, const QString& title,
                                                                         int mode)
    : TDialogEdit(QStringLiteral("DialogEditApplicationConfiguration"), entryKey, title, mode)
{
    dxPageControl1 = NewNamed<QTabWidget>(this, "dxPageControl1");
    tsDatabase = NewNamed<QWidget>(dxPageControl1, "tsDatabase");
    edRemoteHost = NewNamed<QLineEdit>(tsDatabase, "edRemoteHost");
    edPort = NewNamed<QLineEdit>(tsDatabase, "edPort");
    edDatabaseName = NewNamed<QLineEdit>(tsDatabase, "edDatabaseName");
    edUser = NewNamed<QLineEdit>(tsDatabase, "edUser");
    edPassword = NewNamed<QLineEdit>(tsDatabase, "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    auto* database = new QFormLayout(tsDatabase);
    // The labels are named after the controls' Part names: lblRemoteHost, lblPort, ...
    for (QWidget* w : QList<QWidget*>{edRemoteHost, edPort, edDatabaseName, edUser, edPassword})
        AddCaptionedRow(database, w);
    tsLanguage = NewNamed<QWidget>(dxPageControl1, "tsLanguage");
    edLanguage = NewNamed<TPickEdit>(tsLanguage, "edLanguage");
    edLanguage->SetDropDownList(true);
    AddCaptionedRow(new QFormLayout(tsLanguage), edLanguage);
    dxPageControl1->addTab(tsDatabase, QString());
    dxPageControl1->addTab(tsLanguage, QString());
    BodyLayout()->addWidget(dxPageControl1);
    // Called only once every control exists, as the base requires of a descendant.
    InitializeForm();

    // Unlike LoadEntry, a missing data module is tolerated here. The language list then stays
    // empty, and without a Language object only the stored language text is set.
    if (TdmApp* dm = TdmApp::Instance()) {
        if (dm->Language)
            for (const TEntryLanguage& language : dm->Language->Languages)
                edLanguage->addItem(language.Name);
        edLanguage->SetText(dm->LanguageSettings.Value(QStringLiteral("Language")));
    }
}

void TDialogEditApplicationConfiguration::LoadEntry()
{
    const TNameValueList& settings = DataModule().DatabaseSettings;
    edRemoteHost->setText(settings.Value(QStringLiteral("HostName")));
    edPort->setText(settings.Value(QStringLiteral("Port")));
    edDatabaseName->setText(settings.Value(QStringLiteral("DatabaseName")));
    edUser->setText(settings.Value(QStringLiteral("UserName")));
    edPassword->clear();  // anyone at the machine can open this dialog: the stored password stays unseen
}

TRefusal TDialogEditApplicationConfiguration::Validate()
{
    bool isInteger = false;
    // Example: " 5432 " trims to 5432 and passes. "", "54a", "0" and "65536" are refused with
    // edPort as the control to correct, so the base brings the Database tab forward before
    // focusing it.
    const int port = edPort->text().trimmed().toInt(&isInteger);
    if (!isInteger || port < 1 || port > 65535)
        return Refuse(PortMustBeIntegerKey(), edPort);
    return Accepted();
}

void TDialogEditApplicationConfiguration::UpdateEntry()
{
    TdmApp& dm = DataModule();
    TNameValueList& settings = dm.DatabaseSettings;
    // Each box is stored trimmed; the port is kept as the trimmed text Validate accepted.
    settings.SetValue(QStringLiteral("HostName"), edRemoteHost->text().trimmed());
    settings.SetValue(QStringLiteral("Port"), edPort->text().trimmed());
    settings.SetValue(QStringLiteral("DatabaseName"), edDatabaseName->text().trimmed());
    settings.SetValue(QStringLiteral("UserName"), edUser->text().trimmed());
    // An empty box keeps what is stored, even a value this key cannot decipher.
    if (!edPassword->text().isEmpty())
        settings.SetValue(QStringLiteral("Password"), EncodeStoredPassword(edPassword->text(), dm.PasswordKey()));
    else if (settings.Value(QStringLiteral("Password")).isEmpty())
        settings.SetValue(QStringLiteral("Password"), NoPasswordMarker());
    // The sections are written separately, the database first. If that write throws, the language
    // value has not been set yet and the save is shown as failed.
    dm.SaveConfiguration(TdmApp::TSection::Database);
    dm.LanguageSettings.SetValue(QStringLiteral("Language"), edLanguage->Text().trimmed());
    dm.SaveConfiguration(TdmApp::TSection::Language);
    // Shown only after both sections were saved; the base then closes the dialog.
    TDialogs::Information(FormTexts().Value(InformationConfigurationSavedKey()));
}
