#pragma once

#include "ui/Dialog_Edit.h"

class IWorkplace;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TEntryWorkplace;
class TPickEdit;

// Adds or edits one workplace.
class TDialogEditWorkplace : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditWorkplace(const QString& entryKey, const QString& title, int mode);

    IWorkplace* Workplace = nullptr;

    QLineEdit* edWorkplaceId;
    QLineEdit* edWorkplaceName;
    TPickEdit* edWorkplaceType;
    QTabWidget* PageControl;
    QWidget* tsAddress;
    QPlainTextEdit* memoAddress;
    QLineEdit* edCity;
    QLineEdit* edState;
    QLineEdit* edPostalCode;
    QLineEdit* edCountry;
    QLineEdit* edEmail;
    QLineEdit* edWebsite;
    QWidget* tsPhoneNumber;
    QLineEdit* edPhoneNumber_1;
    QLineEdit* edPhoneNumber_2;
    QLineEdit* edFaxNumber;

protected:
    bool Validate() override;
    void LoadEntry() override;
    void UpdateEntry() override;
    void AddEntry() override;

private:
    bool Refuse(const QString& key, QWidget* focus);
    TEntryWorkplace Entry() const;
    void RefreshBrowser();
};
