/*
 * Backs the dialog that adds or edits one unit of measure inside a unit class. The class list is
 * filled from the unit manager when a factory is present. Leaving the name proposes the short
 * name. In add mode, SaveEntry remembers the class, and OnSaved restores it and focuses the id for
 * the next unit. Class and id together form the key, so they are locked once an entry is loaded,
 * and Validate checks only new units.
 */
#include "reference/Dialog_EditUom.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditUom::TDialogEditUom(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditUom"), entryKey, title, mode, kUomFields)
{
    auto* form = new QFormLayout;
    edUomClass = NewNamed<TPickEdit>(this, "edUomClass");
    edUomClass->SetDropDownList(true);
    edUomId = NewNamed<QLineEdit>(this, "edUomId");
    edUomId->setMaxLength(50);
    edUomName = NewNamed<QLineEdit>(this, "edUomName");
    edUomName->setMaxLength(100);
    edUomNickName = NewNamed<QLineEdit>(this, "edUomNickName");
    edUomNickName->setMaxLength(10);
    for (QWidget* w : QList<QWidget*>{edUomClass, edUomId, edUomName, edUomNickName})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edUomClass, &TEntryUom::szUomClassId);
    Bind(edUomId, &TEntryUom::szUomId);
    Bind(edUomName, &TEntryUom::szUomName);
    Bind(edUomNickName, &TEntryUom::szUomNickname);

    // The short name is proposed each time the name edit is left, not while typing.
    connect(edUomName, &QLineEdit::editingFinished, this, [this] { NameLeft(); });
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode()) {
            edUomClass->SetText(fRememberedClass);
            edUomId->setFocus();
        }
    };
    // Without a factory the class list stays empty.
    if (Factory())
        THelper::FillPickEdit(edUomClass, Uom()->GetUomClassPairData().get(), false);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IUom* TDialogEditUom::Uom() const
{
    return Manager<IUom>(TUomConstants::ManagerClassName());
}

void TDialogEditUom::NameLeft()
{
    // A new unit's short name follows its name; an edited one keeps a short name it has.
    if (IsAddMode() || edUomNickName->text().trimmed().isEmpty())
        edUomNickName->setText(edUomName->text().trimmed().left(edUomNickName->maxLength()));
}

TRefusal TDialogEditUom::Validate()
{
    // In edit mode class and id are locked, so there is nothing left to check.
    if (!IsAddMode())
        return Accepted();
    const QString uomClass = THelper::GetPickKey(edUomClass).trimmed();
    if (uomClass.isEmpty())
        return Refuse(QStringLiteral("MsgErr__UomClassIdMustBeDefined"), edUomClass);
    const QString id = edUomId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__UomIdMustBeDefined"), edUomId);
    // A duplicate is checked within the chosen class, so the same id may exist in another class.
    if (Uom()->IsEntryUomExist(uomClass, id))
        return Refuse(QStringLiteral("MsgErr__UomAlreadyExist"), edUomId);
    return Accepted();
}

std::unique_ptr<TEntryUom> TDialogEditUom::ReadEntry(const QString& key)
{
    // The class comes from the pick edit, so it must be set before the entry is read.
    return Uom()->GetEntryUom(THelper::GetPickKey(edUomClass).trimmed(), key);
}

void TDialogEditUom::SaveEntry(const TEntryUom& entry)
{
    if (IsAddMode()) {
        Uom()->InsertEntry(entry);
        // Remembered only after a successful add, for OnSaved to restore.
        fRememberedClass = edUomClass->Text();
    } else {
        Uom()->UpdateEntry(entry);
    }
}

void TDialogEditUom::EntryLoaded(const TEntryUom&)
{
    edUomClass->SetReadOnly(true);
    edUomId->setReadOnly(true);
    PrepareControls(this, false);
}
