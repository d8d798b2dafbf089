/*
 * Adds a user group or edits its description through the group manager. The id and description
 * controls are bound to the entry, Validate checks a new id, and SaveEntry adds or updates the
 * group according to the mode.
 */
#include "admin/Dialog_EditGroup.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/NamedControl.h"

TDialogEditGroup::TDialogEditGroup(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditGroup"), entryKey, title, mode, kGroupFields)
{
    auto* form = new QFormLayout;
    edGroupId = NewNamed<QLineEdit>(this, "edGroupId");
    edGroupId->setMaxLength(25);
    memoBrief = NewNamed<QPlainTextEdit>(this, "memoBrief");
    AddCaptionedRow(form, edGroupId)->setObjectName(QStringLiteral("lblGroup"));
    AddCaptionedRow(form, memoBrief)->setObjectName(QStringLiteral("lblBrief"));
    BodyLayout()->addLayout(form);
    Bind(edGroupId, &TEntryGroup::Key);
    Bind(memoBrief, &TEntryGroup::szDescription);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IGroup* TDialogEditGroup::Group() const
{
    return Manager<IGroup>(TGroupConstants::ManagerClassName());
}

// In edit mode the id is read-only, so there is nothing to check. A new id must be filled in and
// must not match a stored group; a non-null GetEntry result means the group exists.
TRefusal TDialogEditGroup::Validate()
{
    if (!IsAddMode())
        return Accepted();
    const QString id = edGroupId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__FieldGroupMustBeFilled"), edGroupId, {bAdd->text()});
    if (Group()->GetEntry(id))
        return Refuse(QStringLiteral("MessageError__GroupIdAlreadyExist"), edGroupId);
    return Accepted();
}

std::unique_ptr<TEntryGroup> TDialogEditGroup::ReadEntry(const QString& key)
{
    return Group()->GetEntry(key);
}

void TDialogEditGroup::SaveEntry(const TEntryGroup& entry)
{
    if (IsAddMode())
        Group()->AddEntry(entry);
    else
        Group()->UpdateEntry(entry);
}

void TDialogEditGroup::EntryLoaded(const TEntryGroup&)
{
    // The loaded group's id is its key and can't be changed.
    edGroupId->setReadOnly(true);
    PrepareControls(this, false);
}
