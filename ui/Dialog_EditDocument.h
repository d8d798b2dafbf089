#pragma once

#include <QAbstractItemModel>
#include <QPushButton>
#include <QVariant>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/Errors.h"
#include "framework/FieldMap.h"
#include "framework/Query.h"
#include "ui/ControlValue.h"
#include "ui/Dialog_EditEntry.h"
#include "ui/LineGrid.h"

// A line grid column bound to a line record member, as the generic tests see it.
struct TBoundColumn
{
    QString column;  // the grid column's Name
    QString field;   // the view column of the member (the line table's field)
};

namespace DocumentDialog {
// Stores a record member's value (as TFieldOf::Get gives it) into a line table field.
void SetField(TField field, const QVariant& value);
// The bound controls' values and the line table's cells as one text: what "changed" compares.
QString Fingerprint(const std::vector<QWidget*>& controls, TMemTable* lines);
// Asks the dialog's "Confirmation__DiscardChanges" question; true on Yes.
bool ConfirmDiscard(TDialogEdit& dialog);
// Closed and cancelled documents are history: they may be looked at, not changed.
bool IsFinishedStatus(const QString& status);
}  // namespace DocumentDialog

// The edit dialog of one document type TDoc with lines TItem (void: a document without lines). Each
// header control is bound once to a member of the document's field map, each line grid column to a
// member of the line's field map; the base does the rest:
// - loads the document (ReadDocument), its header into the controls and its lines into the grid;
// - builds the record on top of the loaded one (members without a control keep their values),
//   adds what no control holds (CompleteDocument, CompleteLine) and saves header and lines through
//   the one SaveDocument hook, which the manager runs as one transaction and which draws the number;
// - commits a cell still being edited before it validates or saves, and recomputes the totals
//   (LinesChanged) on every committed cell and every added or deleted line;
// - asks before Cancel discards a changed document; opens closed or cancelled documents read-only;
// - makes the list search again, and in add mode readies the dialog for the next document
//   (PrepareNext).
// A descendant builds its controls, Binds them, gives the grid (SetLines) and BindColumns, then
// calls InitializeForm(); it writes Validate, ReadDocument, SaveDocument and its own defaults.
template <typename TDoc, typename TItem = void>
class TDialogEditDocument : public TDialogEdit
{
    static constexpr bool kHasLines = !std::is_void_v<TItem>;
    struct TNoLine
    {
    };
    using TLine = std::conditional_t<kHasLines, TItem, TNoLine>;
    using TLineMap = TFieldMap<TLine>;

public:
    TDialogEditDocument(const QString& name, const QString& entryKey, const QString& title, int mode,
                        const TFieldMap<TDoc>& fields, const TLineMap* lineFields = nullptr)
        : TDialogEdit(name, entryKey, title, mode), fFields(fields), fLineFields(lineFields)
    {
        AddBaseTexts(QStringLiteral("DialogEditDocument"));
    }

    const std::vector<TBoundControl>& BoundControls() const { return fBound; }
    const std::vector<TBoundColumn>& BoundColumns() const { return fBoundColumns; }
    TLineGrid* LineGrid() const { return fGrid; }
    TMemTable* LineTable() const { return fLines; }
    const TFieldMap<TDoc>& Fields() const { return fFields; }
    const TLineMap* LineFields() const { return fLineFields; }
    // The document as loaded (edit mode); nullptr before loading and in add mode.
    const TDoc* Loaded() const { return fLoaded.get(); }
    // True when a bound control or a line differs from what was loaded or last saved.
    bool IsChanged() const { return Fingerprint() != fBaseline; }
    // The record the controls and lines make now: a new record (in edit mode with the loaded
    // document's mapped members) built as BuildInto does. The caller owns it.
    std::unique_ptr<TDoc> BuildDocument()
    {
        auto document = NewRecord();
        if (fLoaded)
            for (const auto& f : fFields.Fields())
                f.Set(*document, f.Get(*fLoaded));
        BuildInto(*document);
        return document;
    }

protected:
    // Binds the control to the member; the member must be in the field map.
    template <typename M>
    void Bind(QWidget* control, M member)
    {
        const TFieldOf<TDoc>* field = fFields.Find(member);
        if (!field)
            throw EAppError(QStringLiteral("%1 is not a field of the record.").arg(control->objectName()));
        fBindings.push_back({control, field});
        fBound.push_back({control, field->Column()});
    }
    // The grid of the lines and the table it shows (both the descendant's). Fields the line map has
    // and the table lacks are added while the table is not open yet.
    void SetLines(TLineGrid* grid, TMemTable* table)
    {
        fGrid = grid;
        fLines = table;
        if constexpr (kHasLines) {
            if (fLineFields && !table->Active()) {
                for (const auto& f : fLineFields->Fields())
                    if (table->FieldIndex(f.Column()) < 0)
                        table->AddField(f.Column(), FieldTypeOf(f));
                table->Open();
            }
        }
        QObject::connect(grid->Model(), &QAbstractItemModel::dataChanged, this, [this] { CellsChanged(); });
        QObject::connect(grid, &TLineGrid::RowsChanged, this, [this] { CellsChanged(); });
    }
    // Binds the grid column of that Name to the line member; the member must be in the line map.
    template <typename M>
    void BindColumn(const QString& columnName, M member)
    {
        if constexpr (kHasLines) {
            const auto* field = fLineFields ? fLineFields->Find(member) : nullptr;
            if (!field || !fGrid || !fGrid->Column(columnName))
                throw EAppError(QStringLiteral("%1 is not a field of the line.").arg(columnName));
            fBoundColumns.push_back({columnName, field->Column()});
        }
    }

    // The bound controls into their members, then what no control holds (CompleteDocument), then
    // the lines (the old ones replaced, each completed by CompleteLine). Members without a control
    // keep the values the record had.
    void BuildInto(TDoc& document)
    {
        for (const auto& b : fBindings)
            b.field->Set(document, ControlValue(b.control));
        CompleteDocument(document);
        if constexpr (kHasLines) {
            if (fLines && fLineFields) {
                document.Items.clear();
                for (fLines->First(); !fLines->Eof(); fLines->Next()) {
                    auto item = fLineFields->FromRow(*fLines);
                    CompleteLine(*item, document);
                    document.Items.push_back(std::move(item));
                }
            }
        }
    }
    // An empty record of the document's class (a descendant's class, for a shared base).
    virtual std::unique_ptr<TDoc> NewRecord() { return std::make_unique<TDoc>(); }
    // The document of the key with its lines; nullptr when there is none.
    virtual std::unique_ptr<TDoc> ReadDocument(const QString& key) = 0;
    // Adds (add mode, drawing the number) or updates the document with its lines, in one transaction.
    virtual void SaveDocument(TDoc& document) = 0;
    // What no control holds: the workplace, the status, the totals, the kind.
    virtual void CompleteDocument(TDoc&) {}
    // What no column of a line holds (its workplace, trimmed ids).
    virtual void CompleteLine(TLine&, const TDoc&) {}
    // After the controls and lines were loaded in edit mode (keys made read-only and the like).
    virtual void DocumentLoaded(const TDoc&) {}
    // A document that may be looked at only (its status is closed or cancelled, say).
    virtual bool IsReadOnlyDocument(const TDoc&) const { return false; }
    // A cell was committed or a line added or deleted: the totals are due.
    virtual void LinesChanged() {}
    // Add mode, after a save and after the inputs were cleared: the state the next document starts
    // from (the kept header; the lines are gone).
    virtual void PrepareNext(const TDoc&) {}
    // Ready for a new document or after loading: what Cancel compares against from now on.
    void MarkUnchanged() { fBaseline = Fingerprint(); }
    bool IsLoading() const { return fLoading; }

    void LoadEntry() override
    {
        std::unique_ptr<TDoc> document = ReadDocument(EntryKey);
        if (!document)
            throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
        fLoading = true;
        for (const auto& b : fBindings)
            SetControlValue(b.control, b.field->Get(*document));
        if constexpr (kHasLines) {
            if (fLines && fLineFields) {
                fLines->EmptyTable();
                for (const auto& item : document->Items) {
                    fLines->Append();
                    for (const auto& f : fLineFields->Fields())
                        if (fLines->FindField(f.Column()))
                            DocumentDialog::SetField(fLines->FieldByName(f.Column()), f.Get(*item));
                }
                fLines->First();
                fGrid->Reload();
            }
        }
        fLoading = false;
        fLoaded = std::move(document);
        DocumentLoaded(*fLoaded);
        if (IsReadOnlyDocument(*fLoaded)) {
            bSave->setEnabled(false);
            if (fGrid)
                for (TLineGridColumn* column : fGrid->Columns())
                    column->ReadOnly = true;
        }
        LinesChanged();
        MarkUnchanged();
    }
    void AddEntry() override
    {
        auto document = NewRecord();
        BuildInto(*document);
        SaveDocument(*document);
        RefreshBrowser();
        if (fLines) {
            fLoading = true;
            fLines->EmptyTable();
            fGrid->Reload();
            fLoading = false;
        }
        fSaved = std::move(document);
    }
    // Add mode: after the base cleared the inputs, the descendant readies the next document.
    void Save() override
    {
        fSaved.reset();
        TDialogEdit::Save();
        if (IsAddMode() && fSaved) {
            PrepareNext(*fSaved);
            LinesChanged();
            MarkUnchanged();
        }
    }
    // The loaded document itself is built on and saved: what no control shows stays as stored.
    void UpdateEntry() override
    {
        if (!fLoaded)
            throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
        BuildInto(*fLoaded);
        SaveDocument(*fLoaded);
        RefreshBrowser();
        MarkUnchanged();
    }
    // The cell being edited is stored (and its row posted) before anything is checked: what the
    // user typed last is what is validated, counted and saved.
    bool BeforeValidate() override
    {
        if (fGrid && !fGrid->Post())
            return false;
        LinesChanged();
        return true;
    }
    bool CanClose() override
    {
        if (fGrid && fGrid->IsEditing())
            fGrid->Post();  // what the user typed last counts as a change
        return !IsChanged() || DocumentDialog::ConfirmDiscard(*this);
    }
    void showEvent(QShowEvent* event) override
    {
        TDialogEdit::showEvent(event);
        // Add mode: the defaults the descendant put in are not a change of the user's.
        if (!fShown && IsAddMode())
            MarkUnchanged();
        fShown = true;
    }

private:
    struct TBinding
    {
        QWidget* control;
        const TFieldOf<TDoc>* field;
    };
    template <typename F>
    static TFieldType FieldTypeOf(const F& f)
    {
        const QVariant sample = f.Get({});
        if (sample.userType() == qMetaTypeId<TAmount>())
            return TFieldType::Decimal;
        if (sample.userType() == QMetaType::Double)
            return TFieldType::Float;
        if (sample.userType() == QMetaType::QString)
            return TFieldType::String;
        if (sample.userType() == QMetaType::QDate)
            return TFieldType::Date;
        if (sample.userType() == QMetaType::QDateTime)
            return TFieldType::DateTime;
        if (sample.userType() == QMetaType::Bool)
            return TFieldType::Boolean;
        return TFieldType::Integer;
    }
    QString Fingerprint() const
    {
        std::vector<QWidget*> controls;
        for (const auto& b : fBindings)
            controls.push_back(b.control);
        return DocumentDialog::Fingerprint(controls, fLines);
    }
    void CellsChanged()
    {
        if (fLoading || !fLines)
            return;
        const int position = fLines->RecNo();
        LinesChanged();
        if (position > 0)
            fLines->MoveTo(position);
    }

    const TFieldMap<TDoc>& fFields;
    const TLineMap* fLineFields;
    std::vector<TBinding> fBindings;
    std::vector<TBoundControl> fBound;
    std::vector<TBoundColumn> fBoundColumns;
    TLineGrid* fGrid = nullptr;
    TMemTable* fLines = nullptr;
    std::unique_ptr<TDoc> fLoaded;
    std::unique_ptr<TDoc> fSaved;
    QString fBaseline;
    bool fLoading = false;
    bool fShown = false;
};
