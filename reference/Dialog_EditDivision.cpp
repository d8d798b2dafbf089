/*
 * Dialog for one division, keyed by workplace, department and division id. The department is
 * chosen from a drop-down pick edit filled with the workplace's departments, while the workplace
 * always comes from the current user. ReadEntry splits a tab-joined key, and Validate checks the
 * fields in form order. EntryLoaded locks both key fields, so an edit keeps the same record.
 */
#include "reference/Dialog_EditDivision.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "reference/InterfaceDepartment.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditDivision::TDialogEditDivision(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditDivision"), entryKey, title, mode, kDivisionFields)
{
    auto* form = new QFormLayout;
    edDepartment = NewNamed<TPickEdit>(this, "edDepartment");
    edDepartment->SetDropDownList(true);
    edDivisionId = NewNamed<QLineEdit>(this, "edDivisionId");
    edDivisionId->setMaxLength(25);
    memoDivisionName = NewNamed<QPlainTextEdit>(this, "memoDivisionName");
    for (QWidget* w : QList<QWidget*>{edDepartment, edDivisionId, memoDivisionName})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edDepartment, &TEntryDivision::szDepartmentId);
    Bind(edDivisionId, &TEntryDivision::szDivisionId);
    Bind(memoDivisionName, &TEntryDivision::szDivisionName);

    // The pick list is filled only when Factory() is non-null. Otherwise it stays empty, and
    // Validate refuses every save for lack of a department.
    if (Factory())
        THelper::FillPickEdit(
            edDepartment,
            Manager<IDepartment>(TDepartmentConstants::ManagerClassName())->GetEntryPairData(WorkplaceId()).get(),
            false);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IDivision* TDialogEditDivision::Division() const
{
    return Manager<IDivision>(TDivisionConstants::ManagerClassName());
}

QString TDialogEditDivision::WorkplaceId() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

TRefusal TDialogEditDivision::Validate()
{
    // The department id is the pick key, not the shown text.
    const QString departmentId = THelper::GetPickKey(edDepartment);
    if (departmentId.isEmpty())
        return Refuse(QStringLiteral("MessageError__DepartmentIdMustBeDefined"), edDepartment);
    const QString id = edDivisionId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__DivisionIdMustBeDefined"), edDivisionId);
    // Duplicates are checked within the chosen department, so one division id may repeat across
    // departments.
    if (IsAddMode() && Division()->IsEntryExist(WorkplaceId(), departmentId, id))
        return Refuse(QStringLiteral("MessageError__DivisionAlreadyExist"), edDivisionId);
    if (memoDivisionName->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__DivisionNameMustBeDefined"), memoDivisionName);
    return Accepted();
}

// The key is "department id" and "division id" joined by a tab when the dialog is opened alone.
std::unique_ptr<TEntryDivision> TDialogEditDivision::ReadEntry(const QString& key)
{
    // For D1, a tab and V2, this gives department D1 and division V2. A key with no tab yields the
    // whole key as the department and an empty division id, and section 1 keeps everything after
    // the first tab.
    const QString departmentId = key.section(QLatin1Char('\t'), 0, 0);
    if (auto all = Division()->GetEntries(WorkplaceId(), departmentId))
        for (auto& entry : *all)
            if (entry->szDivisionId == key.section(QLatin1Char('\t'), 1))
                return std::move(entry);
    return nullptr;
}

void TDialogEditDivision::SaveEntry(const TEntryDivision& entry)
{
    if (IsAddMode())
        Division()->AddEntry(entry);
    else
        Division()->UpdateEntry(entry);
}

void TDialogEditDivision::NewEntry(TEntryDivision& entry)
{
    entry.szWorkplaceId = WorkplaceId();
}

void TDialogEditDivision::EntryLoaded(const TEntryDivision&)
{
    edDepartment->SetReadOnly(true);
    edDivisionId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
