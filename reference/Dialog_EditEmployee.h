#pragma once

#include <vector>

#include "reference/InterfaceEmployee.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TButtonEdit;
class TDateEdit;
class TPickEdit;
class ISalaryTemplate;

// Adds or edits one employee and the salary template it has in the user's workplace.
class TDialogEditEmployee : public TDialogEditEntry<TEntryEmployee>
{
    Q_OBJECT
public:
    TDialogEditEmployee(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    TButtonEdit* edSupervisorId;
    QLineEdit* edSupervisorName;
    QCheckBox* checkActive;
    TPickEdit* edSalaryTemplateId_DropdownList;
    QTabWidget* PageControl;
    QWidget* tsAddress;
    QPlainTextEdit* memoAddress;
    QLineEdit* edCity;
    QLineEdit* edState;
    QLineEdit* edPostalCode;
    QLineEdit* edCountry;
    QLineEdit* edEmail;
    QWidget* tsPersonal;
    QLineEdit* edBirthPlace;
    TDateEdit* dateBirthDate;
    QCheckBox* checkGenderMale;
    QWidget* tsPhoneNumber;
    QLineEdit* edPhoneNumber_1;
    QLineEdit* edPhoneNumber_2;

public slots:
    void edSupervisorIdExit();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryEmployee> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryEmployee& entry) override;
    void EntryLoaded(const TEntryEmployee& entry) override;

private:
    IEmployee* Employee() const;
    ISalaryTemplate* SalaryTemplate() const;
    QString WorkplaceId() const;
    void SetDefaults();
    // The assignment the pick list shows: the first one of a template of the user's workplace.
    int ShownTemplate() const;
    // The employee's assignments as stored when the dialog was loaded.
    std::vector<TEntryEmployeeSalaryTemplate> fTemplates;
};
