#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/FieldMap.h"
#include "ui/ControlValue.h"
#include "ui/Dialog_Edit.h"
#include "ui/Frame_DataBrowser.h"

// A control bound to a record member, as the generic tests see it.
struct TBoundControl
{
    QWidget* control;
    QString column;  // the view column of the member
};

// The edit dialog of one record type T. Each control is bound once to a member of T's field map;
// the base loads every bound control (from the row of the list that opened it, else from
// ReadEntry(EntryKey)), builds the record from them (texts trimmed) on top of the loaded one, so
// members no control shows keep their values, saves it through the one SaveEntry hook, and makes
// the list search again.
template <typename T>
class TDialogEditEntry : public TDialogEdit
{
public:
    TDialogEditEntry(const QString& name, const QString& entryKey, const QString& title, int mode,
                     const TFieldMap<T>& fields)
        : TDialogEdit(name, entryKey, title, mode), fFields(fields), fEntry(std::make_unique<T>())
    {
    }

    const std::vector<TBoundControl>& BoundControls() const { return fBound; }
    // The record as the controls show it now.
    T Entry() const
    {
        T entry = *fEntry;
        for (const auto& b : fBindings)
            b.field->Set(entry, ControlValue(b.control));
        return entry;
    }

protected:
    // Binds the control to the member; the member must be in the field map.
    template <typename M>
    void Bind(QWidget* control, M member)
    {
        const TFieldOf<T>* field = fFields.Find(member);
        if (!field)
            throw EAppError(QStringLiteral("%1 is not a field of the record.").arg(control->objectName()));
        fBindings.push_back({control, field});
        fBound.push_back({control, field->Column()});
    }

    // The record of the key, when the dialog was not opened from its list's row; nullptr when
    // there is none.
    virtual std::unique_ptr<T> ReadEntry(const QString& key) = 0;
    // Adds the record in add mode, updates it in edit mode.
    virtual void SaveEntry(const T& entry) = 0;
    // Add mode: what a new record holds that no control shows (the user's workplace, say).
    virtual void NewEntry(T&) {}
    // After the controls were loaded in edit mode (ids made read-only and the like).
    virtual void EntryLoaded(const T&) {}

    void LoadEntry() override
    {
        auto* browser = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
        std::unique_ptr<T> loaded;
        if (browser && !browser->qryBrowser->Eof())
            loaded = fFields.FromRow(*browser->qryBrowser);
        else
            loaded = ReadEntry(EntryKey);
        if (!loaded)
            throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
        fEntry = std::move(loaded);
        for (const auto& b : fBindings)
            SetControlValue(b.control, b.field->Get(*fEntry));
        EntryLoaded(*fEntry);
    }
    void AddEntry() override
    {
        T entry = Entry();
        NewEntry(entry);
        SaveEntry(entry);
        RefreshBrowser();
    }
    void UpdateEntry() override
    {
        SaveEntry(Entry());
        RefreshBrowser();
    }

    const TFieldMap<T>& Fields() const { return fFields; }

private:
    struct TBinding
    {
        QWidget* control;
        const TFieldOf<T>* field;
    };
    const TFieldMap<T>& fFields;
    std::unique_ptr<T> fEntry;
    std::vector<TBinding> fBindings;
    std::vector<TBoundControl> fBound;
};
