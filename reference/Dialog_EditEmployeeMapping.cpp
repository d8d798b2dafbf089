/*
 * Dialog that maps an employee to a workplace, department and division. The employee id and name
 * and the three names are read-only, while the three ids are button edits. Their editingFinished
 * signals all go to edWorkplaceIdExit with the edit that was left, which looks the names up again
 * in cascade. Validate accepts only when all three names are shown, and every save goes to
 * UpdateEntryMapping whatever the mode.
 */
#include "reference/Dialog_EditEmployeeMapping.h"

#include <QFormLayout>
#include <QLineEdit>

#include "reference/InterfaceDepartment.h"
#include "reference/InterfaceDivision.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/ButtonEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"

TDialogEditEmployeeMapping::TDialogEditEmployeeMapping(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditEmployeeMapping"), entryKey, title, mode, kEmployeeMapFields)
{
    auto* form = new QFormLayout;
    edEmployeeId = NewNamed<QLineEdit>(this, "edEmployeeId");
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edWorkplaceId = NewNamed<TButtonEdit>(this, "edWorkplaceId");
    edWorkplaceName = NewNamed<QLineEdit>(this, "edWorkplaceName");
    edDepartmentId = NewNamed<TButtonEdit>(this, "edDepartmentId");
    edDepartmentName = NewNamed<QLineEdit>(this, "edDepartmentName");
    edDivisionId = NewNamed<TButtonEdit>(this, "edDivisionId");
    edDivisionName = NewNamed<QLineEdit>(this, "edDivisionName");
    for (QLineEdit* w : {edEmployeeId, edEmployeeName, edWorkplaceName, edDepartmentName, edDivisionName})
        w->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{edEmployeeId, edEmployeeName, edWorkplaceId, edWorkplaceName, edDepartmentId,
                                      edDepartmentName, edDivisionId, edDivisionName})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edEmployeeId, &TEntryEmployeeMap::szEmployeeId);
    Bind(edEmployeeName, &TEntryEmployeeMap::szEmployeeName);
    Bind(edWorkplaceId, &TEntryEmployeeMap::szWorkplaceId);
    Bind(edWorkplaceName, &TEntryEmployeeMap::szWorkplaceName);
    Bind(edDepartmentId, &TEntryEmployeeMap::szDepartmentId);
    Bind(edDepartmentName, &TEntryEmployeeMap::szDepartmentName);
    Bind(edDivisionId, &TEntryEmployeeMap::szDivisionId);
    Bind(edDivisionName, &TEntryEmployeeMap::szDivisionName);
    // Each lambda passes its own edit, because one slot serves all three and the cascade depends
    // on which edit was left.
    for (TButtonEdit* edit : {edWorkplaceId, edDepartmentId, edDivisionId})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { edWorkplaceIdExit(edit); });

    InitializeForm();
    BrowserFrame = THelper::FindControlOnPage(THelper::ActivePage(), QStringLiteral("FrameDataBrowserEmployee"));
}

void TDialogEditEmployeeMapping::edWorkplaceIdExit(QLineEdit* left)
{
    const QString workplaceId = edWorkplaceId->text().trimmed();
    const QString departmentId = edDepartmentId->text().trimmed();
    const QString divisionId = edDivisionId->text().trimmed();
    QString name;
    // For example, leaving the department edit skips this block, runs the department and division
    // lookups, and leaves the workplace name as shown.
    if (left == edWorkplaceId) {
        Manager<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetWorkplaceName(workplaceId, name);
        edWorkplaceName->setText(name);
    }
    // The department name is resolved within the typed workplace, so a workplace change rechecks
    // the same department id.
    if (left == edWorkplaceId || left == edDepartmentId) {
        Manager<IDepartment>(TDepartmentConstants::ManagerClassName())
            ->GetDepartmentName(workplaceId, departmentId, name);
        edDepartmentName->setText(name);
    }
    // Runs whichever edit was left, since each id above the division changes its scope.
    Manager<IDivision>(TDivisionConstants::ManagerClassName())
        ->GetDivisionName(workplaceId, departmentId, divisionId, name);
    edDivisionName->setText(name);
    // Keeps the lookup scope in step with the ids just entered.
    SetLookupValues();
}

void TDialogEditEmployeeMapping::SetLookupValues()
{
    LookupAdditional = edWorkplaceId->text().trimmed();
    // The department id goes through TSql::Text, while the workplace id is stored trimmed but
    // otherwise unchanged.
    LookupAdditionalEx = TSql::Text(edDepartmentId->text().trimmed());
}

TRefusal TDialogEditEmployeeMapping::Validate()
{
    // An id exists exactly when its name was found.
    if (edWorkplaceName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceIdDoesNotExist"), edWorkplaceId);
    // The checks run from workplace down to division, so the first missing name decides which edit
    // is named in the refusal.
    if (edDepartmentName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__DepartmentIdDoesNotExist"), edDepartmentId);
    if (edDivisionName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__DivisionIdDoesNotExist"), edDivisionId);
    return Accepted();
}

std::unique_ptr<TEntryEmployeeMap> TDialogEditEmployeeMapping::ReadEntry(const QString& key)
{
    return Manager<IEmployee>(TEmployeeConstants::ManagerClassName())->GetEntryMapping(key);
}

void TDialogEditEmployeeMapping::SaveEntry(const TEntryEmployeeMap& entry)
{
    // Called in every mode; the dialog has no insert path.
    Manager<IEmployee>(TEmployeeConstants::ManagerClassName())->UpdateEntryMapping(entry);
}

void TDialogEditEmployeeMapping::EntryLoaded(const TEntryEmployeeMap&)
{
    // A loaded record sets the lookup scope from its own ids before any edit is left.
    SetLookupValues();
}
