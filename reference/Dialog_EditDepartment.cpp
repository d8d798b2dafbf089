/*
 * Dialog for one department of the current user's workplace. WorkplaceId() scopes the duplicate
 * check, the lookup in ReadEntry and the workplace that NewEntry stamps on new entries, so the
 * same department id may exist in another workplace. Both the id and the name are required. The id
 * is locked after a record is loaded.
 */
#include "reference/Dialog_EditDepartment.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditDepartment::TDialogEditDepartment(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditDepartment"), entryKey, title, mode, kDepartmentFields)
{
    auto* form = new QFormLayout;
    edDepartmentId = NewNamed<QLineEdit>(this, "edDepartmentId");
    edDepartmentId->setMaxLength(25);
    memoDepartmentName = NewNamed<QPlainTextEdit>(this, "memoDepartmentName");
    AddCaptionedRow(form, edDepartmentId);
    AddCaptionedRow(form, memoDepartmentName);
    BodyLayout()->addLayout(form);

    Bind(edDepartmentId, &TEntryDepartment::szDepartmentId);
    Bind(memoDepartmentName, &TEntryDepartment::szDepartmentName);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IDepartment* TDialogEditDepartment::Department() const
{
    return Manager<IDepartment>(TDepartmentConstants::ManagerClassName());
}

QString TDialogEditDepartment::WorkplaceId() const
{
    // Without a current user, the workplace id is an empty string, and the manager calls receive
    // that as their workplace.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

TRefusal TDialogEditDepartment::Validate()
{
    const QString id = edDepartmentId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__DepartmentIdMustBeDefined"), edDepartmentId);
    if (IsAddMode() && Department()->IsEntryExist(WorkplaceId(), id))
        return Refuse(QStringLiteral("MessageError__DepartmentIdAlreadyExist"), edDepartmentId);
    if (memoDepartmentName->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__DepartmentNameMustBeDefined"), memoDepartmentName);
    return Accepted();
}

std::unique_ptr<TEntryDepartment> TDialogEditDepartment::ReadEntry(const QString& key)
{
    // Reads every department of the workplace and moves out the first whose id equals key; the
    // others are dropped along with the container.
    if (auto all = Department()->GetEntries(WorkplaceId()))
        for (auto& entry : *all)
            if (entry->szDepartmentId == key)
                return std::move(entry);
    // Also reached when the manager returns no list or when no id matches.
    return nullptr;
}

void TDialogEditDepartment::SaveEntry(const TEntryDepartment& entry)
{
    if (IsAddMode())
        Department()->AddEntry(entry);
    else
        Department()->UpdateEntry(entry);
}

void TDialogEditDepartment::NewEntry(TEntryDepartment& entry)
{
    entry.szWorkplaceId = WorkplaceId();
}

void TDialogEditDepartment::EntryLoaded(const TEntryDepartment&)
{
    edDepartmentId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
