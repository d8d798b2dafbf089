#pragma once

#include <QFormLayout>
#include <QLineEdit>

#include "fixedassets/KeyedNameList.h"
#include "ui/Dialog_EditEntry.h"
#include "ui/NamedControl.h"

// What one dialog of a keyed name list names: its controls, its messages and its manager.
template <typename T>
struct TKeyedNameDialogShape
{
    const char* idControl;
    const char* nameControl;
    QString T::*id;
    QString T::*name;
    QString T::*notes;
    const char* idMissingKey;
    const char* idExistsKey;
    const char* nameMissingKey;
    QString managerClassName;
};

// Adds or edits one row of a list whose id the user types, with a name and notes (the disposal
// reasons and the asset conditions). In edit mode the id is read-only and not checked again.
template <typename T>
class TDialogEditKeyedName : public TDialogEditEntry<T>
{
public:
    TDialogEditKeyedName(const QString& dialogName, const QString& entryKey, const QString& title, int mode,
                         const TFieldMap<T>& fields, const TKeyedNameDialogShape<T>& shape)
        : TDialogEditEntry<T>(dialogName, entryKey, title, mode, fields), fShape(shape)
    {
        auto* form = new QFormLayout;
        fId = NewNamed<QLineEdit>(this, shape.idControl);
        fId->setMaxLength(25);
        fName = NewNamed<QLineEdit>(this, shape.nameControl);
        fName->setMaxLength(100);
        fNotes = NewNamed<QLineEdit>(this, "edNotes");
        for (QWidget* w : QList<QWidget*>{fId, fName, fNotes})
            AddCaptionedRow(form, w);
        this->BodyLayout()->addLayout(form);
        this->Bind(fId, shape.id);
        this->Bind(fName, shape.name);
        this->Bind(fNotes, shape.notes);
    }

protected:
    TRefusal Validate() override
    {
        const QString id = fId->text().trimmed();
        if (id.isEmpty())
            return this->Refuse(QString::fromLatin1(fShape.idMissingKey), fId);
        if (this->IsAddMode() && List()->IsEntryExist(id))
            return this->Refuse(QString::fromLatin1(fShape.idExistsKey), fId);
        if (fName->text().trimmed().isEmpty())
            return this->Refuse(QString::fromLatin1(fShape.nameMissingKey), fName);
        return this->Accepted();
    }
    std::unique_ptr<T> ReadEntry(const QString& key) override { return List()->GetEntry(key); }
    void SaveEntry(const T& entry) override
    {
        if (this->IsAddMode())
            List()->AddEntry(entry);
        else
            List()->UpdateEntry(entry);
    }
    void EntryLoaded(const T&) override
    {
        fId->setReadOnly(true);
        this->PrepareControls(this, false);  // the read-only look
    }

    QLineEdit* fId;
    QLineEdit* fName;
    QLineEdit* fNotes;

private:
    IKeyedNameList<T>* List() const { return TAncestorBase::Manager<IKeyedNameList<T>>(fShape.managerClassName); }
    const TKeyedNameDialogShape<T> fShape;
};
