/*
 * Builds a one-column form for a product group's id, name and description, binds each control to
 * the matching entry field, and hands reading, saving and the duplicate check to the product group
 * manager. Validate refuses on the first rule that fails, and once an existing group is loaded its
 * id can no longer be edited.
 */
#include "inventory/Dialog_EditProductGroup.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditProductGroup::TDialogEditProductGroup(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditProductGroup"), entryKey, title, mode, kProductGroupFields)
{
    auto* form = new QFormLayout;
    edProductGroupId = NewNamed<QLineEdit>(this, "edProductGroupId");
    // The id takes at most 25 characters and the name at most 100.
    edProductGroupId->setMaxLength(25);
    edProductGroupName = NewNamed<QLineEdit>(this, "edProductGroupName");
    edProductGroupName->setMaxLength(100);
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    for (QWidget* w : QList<QWidget*>{edProductGroupId, edProductGroupName, memoDescription})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edProductGroupId, &TEntryProductGroup::szProductGroupId);
    Bind(edProductGroupName, &TEntryProductGroup::szProductGroupName);
    Bind(memoDescription, &TEntryProductGroup::szDescription);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IProductGroup* TDialogEditProductGroup::ManagerProductGroup() const
{
    return Manager<IProductGroup>(TProductGroupConstants::ManagerClassName());
}

TRefusal TDialogEditProductGroup::Validate()
{
    const QString id = edProductGroupId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductGroupIdMustBeDefined"), edProductGroupId);
    // An existing id is refused only when adding; when editing, the id field is read-only after
    // loading, so the stored key cannot clash.
    if (IsAddMode() && ManagerProductGroup()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__ProductGroupIdAlreadyExist"), edProductGroupId);
    if (edProductGroupName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ProductGroupNameMustBeFilled"), edProductGroupName);
    return Accepted();
}

std::unique_ptr<TEntryProductGroup> TDialogEditProductGroup::ReadEntry(const QString& key)
{
    return ManagerProductGroup()->GetEntry(key);
}

void TDialogEditProductGroup::SaveEntry(const TEntryProductGroup& entry)
{
    // The dialog's mode alone decides between inserting a new group and updating the one that was
    // read.
    if (IsAddMode())
        ManagerProductGroup()->AddEntry(entry);
    else
        ManagerProductGroup()->UpdateEntry(entry);
}

void TDialogEditProductGroup::EntryLoaded(const TEntryProductGroup&)
{
    // The id is locked because it is the key the group is read by; only name and description stay
    // editable.
    edProductGroupId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}
