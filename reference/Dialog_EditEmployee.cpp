/*
 * Dialog for one employee, with a head form (id, name, supervisor, active flag, salary template
 * pick list) and three tab pages of address, personal and phone data. Every field except the pick
 * list is bound to TEntryEmployee. Salary templates are kept outside the bindings: EntryLoaded
 * reloads the stored assignment list into fTemplates, and ShownTemplate finds the assignment for
 * the current workplace. SaveEntry merges the pick list's choice back into that list before adding
 * or updating. SetDefaults runs after form setup and again after each save, so every new record
 * starts as active and male.
 */
#include "reference/Dialog_EditEmployee.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <utility>

#include "payroll/InterfaceSalaryTemplate.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditEmployee::TDialogEditEmployee(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditEmployee"), entryKey, title, mode, kEmployeeFields)
{
    auto* head = new QFormLayout;
    edEmployeeId = NewNamed<QLineEdit>(this, "edEmployeeId");
    edEmployeeId->setMaxLength(25);
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edEmployeeName->setMaxLength(100);
    edSupervisorId = NewNamed<TButtonEdit>(this, "edSupervisorId");
    edSupervisorId->setMaxLength(25);
    edSupervisorName = NewNamed<QLineEdit>(this, "edSupervisorName");
    edSupervisorName->setReadOnly(true);
    checkActive = NewNamed<QCheckBox>(this, "checkActive");
    edSalaryTemplateId_DropdownList = NewNamed<TPickEdit>(this, "edSalaryTemplateId_DropdownList");
    edSalaryTemplateId_DropdownList->SetDropDownList(true);
    for (QWidget* w : QList<QWidget*>{edEmployeeId, edEmployeeName, edSupervisorId, edSupervisorName, checkActive,
                                      edSalaryTemplateId_DropdownList})
        AddCaptionedRow(head, w);
    BodyLayout()->addLayout(head);

    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    tsAddress = NewNamed<QWidget>(PageControl, "tsAddress");
    memoAddress = NewNamed<QPlainTextEdit>(tsAddress, "memoAddress");
    edCity = NewNamed<QLineEdit>(tsAddress, "edCity");
    edState = NewNamed<QLineEdit>(tsAddress, "edState");
    edPostalCode = NewNamed<QLineEdit>(tsAddress, "edPostalCode");
    // Each 0 admits one ASCII digit, so the postal code takes at most five digits.
    edPostalCode->setInputMask(QStringLiteral("00000"));
    edCountry = NewNamed<QLineEdit>(tsAddress, "edCountry");
    edEmail = NewNamed<QLineEdit>(tsAddress, "edEmail");
    auto* address = new QFormLayout(tsAddress);
    for (QLineEdit* w : {edCity, edState, edCountry, edEmail})
        w->setMaxLength(100);
    for (QWidget* w : QList<QWidget*>{memoAddress, edCity, edState, edPostalCode, edCountry, edEmail})
        AddCaptionedRow(address, w);
    tsPersonal = NewNamed<QWidget>(PageControl, "tsPersonal");
    edBirthPlace = NewNamed<QLineEdit>(tsPersonal, "edBirthPlace");
    edBirthPlace->setMaxLength(100);
    dateBirthDate = NewNamed<TDateEdit>(tsPersonal, "dateBirthDate");
    checkGenderMale = NewNamed<QCheckBox>(tsPersonal, "checkGenderMale");
    auto* personal = new QFormLayout(tsPersonal);
    for (QWidget* w : QList<QWidget*>{edBirthPlace, dateBirthDate, checkGenderMale})
        AddCaptionedRow(personal, w);
    tsPhoneNumber = NewNamed<QWidget>(PageControl, "tsPhoneNumber");
    edPhoneNumber_1 = NewNamed<QLineEdit>(tsPhoneNumber, "edPhoneNumber_1");
    edPhoneNumber_2 = NewNamed<QLineEdit>(tsPhoneNumber, "edPhoneNumber_2");
    auto* phones = new QFormLayout(tsPhoneNumber);
    for (QLineEdit* w : {edPhoneNumber_1, edPhoneNumber_2}) {
        w->setMaxLength(25);
        AddCaptionedRow(phones, w);
    }
    PageControl->addTab(tsAddress, QString());
    PageControl->addTab(tsPersonal, QString());
    PageControl->addTab(tsPhoneNumber, QString());
    BodyLayout()->addWidget(PageControl);

    Bind(edEmployeeId, &TEntryEmployee::szEmployeeId);
    Bind(edEmployeeName, &TEntryEmployee::szEmployeeName);
    Bind(edSupervisorId, &TEntryEmployee::szSupervisorId);
    Bind(edSupervisorName, &TEntryEmployee::szSupervisorName);
    Bind(checkActive, &TEntryEmployee::isActive);
    Bind(memoAddress, &TEntryEmployee::szAddress);
    Bind(edCity, &TEntryEmployee::szCity);
    Bind(edState, &TEntryEmployee::szState);
    Bind(edPostalCode, &TEntryEmployee::szPostalCode);
    Bind(edCountry, &TEntryEmployee::szCountry);
    Bind(edEmail, &TEntryEmployee::szEmail);
    Bind(edBirthPlace, &TEntryEmployee::szBirthPlace);
    Bind(dateBirthDate, &TEntryEmployee::dtmBirthDate);
    Bind(checkGenderMale, &TEntryEmployee::isGenderMale);
    Bind(edPhoneNumber_1, &TEntryEmployee::szPhoneNumber_1);
    Bind(edPhoneNumber_2, &TEntryEmployee::szPhoneNumber_2);
    // Leaving the supervisor id refreshes the read-only supervisor name beside it.
    connect(edSupervisorId, &QLineEdit::editingFinished, this, &TDialogEditEmployee::edSupervisorIdExit);

    // Only the current workplace's templates are offered; when Factory() is null, the list stays
    // empty.
    if (Factory())
        THelper::FillPickEdit(edSalaryTemplateId_DropdownList,
                              SalaryTemplate()->GetSalaryTemplatePairDataEntries(WorkplaceId()).get(), true);
    InitializeForm();
    SetDefaults();
    PageControl->setCurrentWidget(tsAddress);
    // After a save, the defaults are restored and focus returns to the id, ready for the next
    // employee.
    OnSaved = [this](TDialogEdit*) {
        SetDefaults();
        edEmployeeId->setFocus();
    };
    // The browser is found by its name on the active page rather than through FindBrowserFrame.
    BrowserFrame = THelper::FindControlOnPage(THelper::ActivePage(), QStringLiteral("FrameDataBrowserEmployee"));
}

IEmployee* TDialogEditEmployee::Employee() const
{
    return Manager<IEmployee>(TEmployeeConstants::ManagerClassName());
}

ISalaryTemplate* TDialogEditEmployee::SalaryTemplate() const
{
    return Manager<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
}

QString TDialogEditEmployee::WorkplaceId() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TDialogEditEmployee::SetDefaults()
{
    checkActive->setChecked(true);
    checkGenderMale->setChecked(true);
}

void TDialogEditEmployee::edSupervisorIdExit()
{
    // name starts empty, so the supervisor name is cleared unless the lookup writes one.
    QString name;
    Employee()->GetEmployeeName(edSupervisorId->text().trimmed(), name);
    edSupervisorName->setText(name);
}

TRefusal TDialogEditEmployee::Validate()
{
    const QString id = edEmployeeId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__EmployeeIdMustBeFilled"), edEmployeeId);
    // The taken-id check runs only when adding; the name is required in both modes.
    if (IsAddMode() && Employee()->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__EmployeeIdAlreadyExist"), edEmployeeId);
    if (edEmployeeName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__EmployeeNameMustBeFilled"), edEmployeeName);
    return Accepted();
}

std::unique_ptr<TEntryEmployee> TDialogEditEmployee::ReadEntry(const QString& key)
{
    return Employee()->GetEntry(key);
}

int TDialogEditEmployee::ShownTemplate() const
{
    // Returns the index of the first assignment whose workplace matches, or -1 if none does. With
    // workplaces W2, W1, W1 and current workplace W1, it returns 1.
    for (size_t i = 0; i < fTemplates.size(); ++i)
        if (fTemplates[i].szWorkplaceId == WorkplaceId())
            return int(i);
    return -1;
}

void TDialogEditEmployee::EntryLoaded(const TEntryEmployee& entry)
{
    edEmployeeId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
    // The list's row has no templates: they come with the stored record.
    fTemplates.clear();
    // If the stored record is not found, fTemplates stays empty and ShownTemplate returns -1.
    if (auto stored = Employee()->GetEntry(entry.szEmployeeId))
        fTemplates = stored->SalaryTemplates;
    // Shows the template name of that assignment; if none matches, the pick list is left as it is.
    if (const int shown = ShownTemplate(); shown >= 0)
        edSalaryTemplateId_DropdownList->SetText(fTemplates[shown].szTemplateName);
}

// Only the assignment the pick list shows is replaced (or removed by the blank item); those of
// other workplaces and further ones stay.
void TDialogEditEmployee::SaveEntry(const TEntryEmployee& shown)
{
    TEntryEmployee entry = shown;
    // A new employee has no stored assignments to keep, so add mode starts from an empty list and
    // replaces nothing.
    entry.SalaryTemplates = IsAddMode() ? std::vector<TEntryEmployeeSalaryTemplate>() : fTemplates;
    const int replaced = IsAddMode() ? -1 : ShownTemplate();
    // The pick key is stored as the template name and is also the name used to look up the
    // template id.
    const QString chosen = THelper::GetPickKey(edSalaryTemplateId_DropdownList);
    if (!chosen.isEmpty()) {
        TEntryEmployeeSalaryTemplate assignment;
        assignment.szEmployeeId = entry.szEmployeeId;
        assignment.szWorkplaceId = WorkplaceId();
        assignment.szTemplateName = chosen;
        // The id is filled by reference from the name within the current workplace; the duplicate
        // pass below compares these ids.
        SalaryTemplate()->GetTemplateIdByName(WorkplaceId(), chosen, assignment.intTemplateId);
        if (replaced >= 0)
            entry.SalaryTemplates[replaced] = assignment;
        else
            entry.SalaryTemplates.push_back(assignment);
        // A template is assigned once, also when the one chosen was further down the list.
        std::vector<TEntryEmployeeSalaryTemplate> once;
        bool seen = false;
        for (const auto& t : entry.SalaryTemplates) {
            // std::exchange returns the old flag, so the first entry with this id is kept and
            // later ones are skipped. For example, with stored ids 5 and 7, index 0 shown and
            // template 7 picked, the list 7, 7 becomes 7.
            if (t.intTemplateId == assignment.intTemplateId && std::exchange(seen, true))
                continue;
            once.push_back(t);
        }
        entry.SalaryTemplates = once;
    } else if (replaced >= 0) {
        // A blank choice removes the shown assignment. In add mode, or when no assignment is
        // shown, nothing changes.
        entry.SalaryTemplates.erase(entry.SalaryTemplates.begin() + replaced);
    }
    if (IsAddMode()) {
        Employee()->AddEntry(entry);
    } else {
        Employee()->UpdateEntry(entry);
        // Keeps fTemplates equal to what was saved, so a further save from this dialog merges into
        // the new list.
        fTemplates = entry.SalaryTemplates;
    }
}
