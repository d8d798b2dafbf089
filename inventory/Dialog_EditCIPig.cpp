/*
 * Edits one CIPig entry through the edit-entry base. The constructor binds three controls to
 * fields of TEntryCIPig. The base then calls ReadEntry, Validate, SaveEntry and EntryLoaded, and
 * each of these reaches the CIPig manager, looked up by its class name.
 */
#include "inventory/Dialog_EditCIPig.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditCIPig::TDialogEditCIPig(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCIPig"), entryKey, title, mode, kCIPigFields)
{
    auto* form = new QFormLayout;
    edCIPigId = NewNamed<QLineEdit>(this, "edCIPigId");
    // The limits of 25 and 100 characters stop longer ids and names as they are typed.
    edCIPigId->setMaxLength(25);
    edCIPigName = NewNamed<QLineEdit>(this, "edCIPigName");
    edCIPigName->setMaxLength(100);
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    for (QWidget* w : QList<QWidget*>{edCIPigId, edCIPigName, memoDescription})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edCIPigId, &TEntryCIPig::szCIPigId);
    Bind(edCIPigName, &TEntryCIPig::szName);
    Bind(memoDescription, &TEntryCIPig::szDescription);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

ICIPig* TDialogEditCIPig::ManagerCIPig() const
{
    return Manager<ICIPig>(TCIPigConstants::ManagerClassName());
}

TRefusal TDialogEditCIPig::Validate()
{
    const QString id = edCIPigId->text().trimmed();
    // The checks run in order, and the first one that fails is refused on its control. The
    // duplicate-id lookup runs only in add mode.
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__CIPigIdMustBeFilled"), edCIPigId);
    if (IsAddMode() && ManagerCIPig()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__CIPigIdAlreadyExist"), edCIPigId);
    if (edCIPigName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CIPigNameMustBeFilled"), edCIPigName);
    return Accepted();
}

std::unique_ptr<TEntryCIPig> TDialogEditCIPig::ReadEntry(const QString& key)
{
    return ManagerCIPig()->GetEntryCIPig(key);
}

void TDialogEditCIPig::SaveEntry(const TEntryCIPig& entry)
{
    // The dialog's mode alone decides between adding and updating.
    if (IsAddMode())
        ManagerCIPig()->AddEntry(entry);
    else
        ManagerCIPig()->UpdateEntry(entry);
}

void TDialogEditCIPig::EntryLoaded(const TEntryCIPig&)
{
    // Once a stored entry is shown, its id can no longer be changed.
    edCIPigId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
