/*
 * Declares the workplace dialog and its controls, which are public members. The head rows hold the
 * id, name and type, and PageControl holds the address tab (tsAddress) and the phone tab
 * (tsPhoneNumber). Validate refuses a missing id, name or type, a duplicate id in add mode, and
 * non-numeric phone or fax values.
 */
#pragma once

#include "reference/InterfaceWorkplace.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TPickEdit;

// Adds or edits one workplace.
class TDialogEditWorkplace : public TDialogEditEntry<TEntryWorkplace>
{
    Q_OBJECT
public:
    TDialogEditWorkplace(const QString& entryKey, const QString& title, int mode);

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
    TRefusal Validate() override;
    std::unique_ptr<TEntryWorkplace> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryWorkplace& entry) override;
    void EntryLoaded(const TEntryWorkplace& entry) override;

private:
    IWorkplace* Workplace() const;
};
