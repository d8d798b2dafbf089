/*
 * Edit dialog for one salary component group: an id of at most 25 characters, a brief, and a view
 * sequencer from 0 to 999999. The constructor builds the form and binds each control to its entry
 * field before InitializeForm. Validate, ReadEntry and SaveEntry all go through the group manager,
 * and SaveEntry chooses add or update by the dialog mode.
 */
#include "payroll/Dialog_EditSalaryComponentGroup.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "ui/NamedControl.h"

TDialogEditSalaryComponentGroup::TDialogEditSalaryComponentGroup(const QString& entryKey, const QString& title,
                                                                 int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditSalaryComponentGroup"), entryKey, title, mode,
                       kSalaryComponentGroupFields)
{
    auto* form = new QFormLayout;
    edComponentGroupId = NewNamed<QLineEdit>(this, "edComponentGroupId");
    edComponentGroupId->setMaxLength(25);
    memoBrief = NewNamed<QPlainTextEdit>(this, "memoBrief");
    edViewSequencer = NewNamed<QSpinBox>(this, "edViewSequencer");
    edViewSequencer->setRange(0, 999999);
    edViewSequencer->setValue(0);
    AddCaptionedRow(form, edComponentGroupId);
    AddCaptionedRow(form, memoBrief);
    AddCaptionedRow(form, edViewSequencer);
    BodyLayout()->addLayout(form);

    Bind(edComponentGroupId, &TEntrySalaryComponentGroup::szComponentGroupId);
    Bind(memoBrief, &TEntrySalaryComponentGroup::szBrief);
    Bind(edViewSequencer, &TEntrySalaryComponentGroup::intViewSequencer);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

ISalaryComponentGroup* TDialogEditSalaryComponentGroup::Groups() const
{
    return Manager<ISalaryComponentGroup>(TSalaryComponentGroupConstants::ManagerClassName());
}

// The id is trimmed before the checks, so an id of only spaces counts as blank. In add mode an id
// the manager already holds is refused. Edit mode skips that check because EntryLoaded makes the
// id read-only.
TRefusal TDialogEditSalaryComponentGroup::Validate()
{
    const QString id = edComponentGroupId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__ComponentGroupIdMustBeFilled"), edComponentGroupId);
    if (IsAddMode() && Groups()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__ComponentGroupIdAlreadyExisting"), edComponentGroupId);
    return Accepted();
}

std::unique_ptr<TEntrySalaryComponentGroup> TDialogEditSalaryComponentGroup::ReadEntry(const QString& key)
{
    return Groups()->GetEntry(key);
}

void TDialogEditSalaryComponentGroup::SaveEntry(const TEntrySalaryComponentGroup& entry)
{
    if (IsAddMode())
        Groups()->AddEntry(entry);
    else
        Groups()->UpdateEntry(entry);
}

void TDialogEditSalaryComponentGroup::EntryLoaded(const TEntrySalaryComponentGroup&)
{
    // A loaded entry's id is its key, so it is locked against change.
    edComponentGroupId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}

// The next group of a run of adds starts from the sequencer of the last one.
void TDialogEditSalaryComponentGroup::Save()
{
    // The sequencer is read before the base Save runs and written back after it, only in add mode.
    // For example, saving a group with sequencer 40 leaves 40 in the field, and focus returns to
    // the id for the next one.
    const int sequencer = edViewSequencer->value();
    TDialogEditEntry::Save();
    if (IsAddMode()) {
        edViewSequencer->setValue(sequencer);
        edComponentGroupId->setFocus();
    }
}
