#pragma once

#include "ui/Dialog_Edit.h"

class QLabel;
class QLineEdit;
class QTabWidget;
class TPickEdit;

// The local settings of the configuration file: the database connection and the language. Opens
// without a log-on, so the stored database password is never shown: the password box starts empty
// and the stored password stays unless a new one is typed.
class TDialogEditApplicationConfiguration : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditApplicationConfiguration(const QString& entryKey, const QString& title, int mode);

    static QString InformationConfigurationSavedKey() { return QStringLiteral("Information__ConfigurationSaved"); }
    static QString PortMustBeIntegerKey() { return QStringLiteral("MessageError__PortMustBeInteger"); }
    static QString NoPasswordMarker() { return QStringLiteral("*"); }

    QTabWidget* dxPageControl1;
    QWidget* tsDatabase;
    QLineEdit* edRemoteHost;
    QLineEdit* edPort;
    QLineEdit* edDatabaseName;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QWidget* tsLanguage;
    TPickEdit* edLanguage;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void UpdateEntry() override;
    void AddEntry() override {}
};
