/*
 * An editable grid of lines over a TMemTable. TLineGridModel shows the table's rows as cells of
 * the TLineGridColumn list, TLineGridDelegate opens an editor for each column kind and refuses
 * text that is not a value of that kind, TLineGridView sends navigation keys to
 * TLineGrid::HandleKey, and TLineGridFooter paints the column sums. The grid tracks one changed
 * row: fChangedRow, with the row's values from before the change in fPostedValues. Leaving that
 * row posts it through the BeforePost and AfterPost hooks, and Cancel restores the row or removes
 * it. An optional new-item row follows the table's rows and becomes a real line once a value is
 * typed into it. View rows count from 0, and table rows are reached with MoveTo(row + 1).
 */
#include "ui/LineGrid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"

namespace {
// The colour the framework gives read-only edits.
const QColor kReadOnlyCellColor(255, 255, 202);
// Dates are stored in kSqlDateFormat and read from their first ten characters; they are shown and
// edited in kDateFormat.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kSqlDateFormat = QStringLiteral("yyyy-MM-dd");

// Numeric columns are right-aligned, and their cell texts are measured when column widths are kept
// whole.
bool IsNumeric(TLineColumnKind kind)
{
    return kind == TLineColumnKind::Integer || kind == TLineColumnKind::Money || kind == TLineColumnKind::Float;
}

// The stored form of a typed text: nullopt for an empty number; false (with the message key)
// when the text is not a value of the column's kind.
bool ParseTyped(const TLineGridColumn& column, const QString& typed, std::optional<QString>& stored,
                QString& messageKey)
{
    // Numbers are parsed from the trimmed text, while Pick and the default case use the text as
    // typed. messageKey is filled even on success; callers read it only when the result is false.
    const QString text = typed.trimmed();
    switch (column.Kind()) {
        // E.g. " 42 " is stored as "42", while "4.2", or a number outside the qint64 range, fails
        // toLongLong and is refused with InvalidInteger.
        case TLineColumnKind::Integer: {
            bool ok = text.isEmpty();
            const qint64 value = text.toLongLong(&ok);
            if (text.isEmpty())
                stored.reset();
            else if (ok)
                stored = QString::number(value);
            messageKey = QStringLiteral("MessageError__InvalidInteger");
            return text.isEmpty() || ok;
        }
        // Parsed in the user's locale and stored in the form TAmount::ToString gives, which
        // DisplayText and ComputeSummary parse back without a locale.
        case TLineColumnKind::Money: {
            TAmount amount;
            const bool ok = text.isEmpty() || TAmount::TryParse(text, QLocale(), amount);
            if (text.isEmpty())
                stored.reset();
            else if (ok)
                stored = amount.ToString();
            messageKey = QStringLiteral("MessageError__InvalidNumber");
            return ok;
        }
        // 17 significant digits keep the double exact when read back; e.g. "0,1" in a comma locale
        // is stored as "0.10000000000000001".
        case TLineColumnKind::Float: {
            bool ok = false;
            const double value = QLocale().toDouble(text, &ok);
            if (text.isEmpty())
                stored.reset();
            else if (ok)
                stored = QString::number(value, 'g', 17);
            messageKey = QStringLiteral("MessageError__InvalidNumber");
            return text.isEmpty() || ok;
        }
        // Never refused: the stored value is the key part of the chosen item, and an empty key
        // clears the cell.
        case TLineColumnKind::Pick: {
            const QString key = THelper::GetPickItemPart(typed, 0);
            stored = key.isEmpty() ? std::nullopt : std::optional<QString>(key);
            return true;
        }
        // Text and the other kinds are stored exactly as typed, so an empty text is stored as an
        // empty string rather than cleared.
        default:
            stored = typed;
            return true;
    }
}
}  // namespace

// ---- the model: the memory table's rows as cells of the columns

class TLineGridModel : public QAbstractTableModel
{
public:
    explicit TLineGridModel(TLineGrid* grid) : QAbstractTableModel(grid), fGrid(grid) {}

    // A flat table whose row count includes the new-item row when that row is on.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : fGrid->ViewRowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(fGrid->Columns().size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TLineGridColumn& column = *fGrid->Columns()[index.column()];
        const std::optional<QString> cell = Cell(index.row(), index.column());
        switch (role) {
            case Qt::DisplayRole:
                // A check column shows no text, only its box.
                return column.Kind() == TLineColumnKind::Check ? QVariant() : DisplayText(column, cell);
            case Qt::EditRole:
                return EditText(column, cell);
            case Qt::CheckStateRole:
                if (column.Kind() != TLineColumnKind::Check)
                    return {};
                // The stored text is read through IsTrue, so a cell such as "TRUE" or "2" shows as
                // checked.
                return IsTrue(cell) ? Qt::Checked : Qt::Unchecked;
            case Qt::TextAlignmentRole:
                return IsNumeric(column.Kind()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                : int(Qt::AlignLeft | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                // ReadOnlyLook only colours the cell; whether it can be edited is decided by
                // ReadOnly in flags.
                return column.ReadOnlyLook ? QVariant(kReadOnlyCellColor) : QVariant();
            case Qt::ForegroundRole:
                return column.ReadOnlyLook ? QVariant(QColor(Qt::black)) : QVariant();
            default:
                return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Only the check boxes are set through the model; editors store through StoreCell.
        if (!index.isValid() || role != Qt::CheckStateRole ||
            fGrid->Columns()[index.column()]->Kind() != TLineColumnKind::Check)
            return false;
        // A check box is stored as "1" or "0".
        StoreCell(index.row(), index.column(),
                  value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const TLineGridColumn& column = *fGrid->Columns()[index.column()];
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // A read-only cell can still be selected and made current, but it is neither edited nor
        // checked.
        if (column.ReadOnly)
            return f;
        // A check column is checkable but not editable, so no editor ever opens for it.
        return f | (column.Kind() == TLineColumnKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Rows are numbered from 1, and the new-item row shows "*" instead of a number.
        if (orientation == Qt::Vertical)
            return fGrid->IsNewItemRow(section) ? QVariant(QStringLiteral("*")) : QVariant(section + 1);
        if (section < 0 || section >= columnCount())
            return {};
        const TLineGridColumn& column = *fGrid->Columns()[section];
        // Falls back to the column's object name while no caption has been set.
        return column.Caption.isEmpty() ? column.objectName() : column.Caption;
    }

    std::optional<QString> Cell(int row, int column) const
    {
        TMemTable* table = fGrid->DataSet();
        const int field = table ? table->FieldIndex(fGrid->Columns()[column]->FieldName()) : -1;
        // Gives nullopt when there is no table, when the column's field is not in the table, or
        // when the row lies past the table; the last case covers the new-item row.
        if (field < 0 || row < 0 || row >= table->RowCount())
            return std::nullopt;
        return table->Cell(row, field);
    }

    // The single path by which a value reaches the table: from the editors, the check boxes and
    // WriteLookupKey.
    void StoreCell(int row, int column, const std::optional<QString>& value)
    {
        TMemTable* table = fGrid->DataSet();
        if (!table || row < 0)
            return;
        // A value typed into the new-item row first turns that row into a real table row, so the
        // row < RowCount() test below then holds; e.g. with 3 lines, row 3 becomes table row 3.
        if (fGrid->IsNewItemRow(row)) {
            if (!value || value->isEmpty())
                return;  // nothing entered: the new-item row stays empty
            fGrid->AddNewItemLine();
        }
        if (row >= table->RowCount())
            return;
        // Must run before the write, so that fPostedValues holds the row as it was before this
        // change.
        fGrid->RowChanging(row);
        table->MoveTo(row + 1);
        TField field = table->FieldByName(fGrid->Columns()[column]->FieldName());
        if (value)
            field.SetAsString(*value);
        else
            field.Clear();
        // Summaries are recomputed after every store, and the header change they signal also
        // re-checks the column widths.
        emit dataChanged(index(row, column), index(row, column));
        UpdateSummaries();
    }

    // The view is told before the table changes. E.g. rows A,B,C with an insert at 1: Append gives
    // A,B,C,_, the copies give A,B,B,C, and clearing row 1 gives A,_,B,C.
    void InsertRowAt(int row)
    {
        TMemTable* table = fGrid->DataSet();
        beginInsertRows(QModelIndex(), row, row);
        table->Append();
        // The table only appends: move the rows below down by one and empty the new place.
        for (int r = table->RowCount() - 1; r > row; --r)
            CopyRow(*table, r - 1, r);
        // Clears every field of the table, not only the fields of the grid's columns.
        table->MoveTo(row + 1);
        for (int c = 0; c < table->FieldCount(); ++c)
            table->Fields(c).Clear();
        endInsertRows();
        UpdateSummaries();
    }

    // A line for the new-item row: the table's new last row takes its place, and a new empty
    // row follows (the view's current cell, maybe with an open editor, stays where it is).
    void AppendBeforeNewItemRow()
    {
        TMemTable* table = fGrid->DataSet();
        const int row = table->RowCount();
        // The view sees the new row after the former new-item row. The row being edited keeps its
        // index and becomes the table's row, and a new "*" row appears below it.
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        table->Append();
        for (int c = 0; c < table->FieldCount(); ++c)
            table->Fields(c).Clear();
        endInsertRows();
    }

    // The dialog or Cancel changed the row's values in the table.
    void RowRefreshed(int row)
    {
        // Repaints the whole row, because hooks such as OnNewRecord may change any of its fields.
        emit dataChanged(index(row, 0), index(row, std::max(0, columnCount() - 1)));
        UpdateSummaries();
    }

    // Takes a snapshot of all the table's fields by index, the basis on which Cancel restores the
    // row.
    std::vector<std::optional<QString>> RowValues(int row) const
    {
        std::vector<std::optional<QString>> values;
        TMemTable* table = fGrid->DataSet();
        for (int c = 0; c < table->FieldCount(); ++c)
            values.push_back(table->Cell(row, c));
        return values;
    }

    // A null entry clears its field; the fields are written in the same order RowValues read them.
    void RestoreRow(int row, const std::vector<std::optional<QString>>& values)
    {
        TMemTable* table = fGrid->DataSet();
        table->MoveTo(row + 1);
        for (int c = 0; c < table->FieldCount() && c < static_cast<int>(values.size()); ++c) {
            if (values[c])
                table->Fields(c).SetAsString(*values[c]);
            else
                table->Fields(c).Clear();
        }
        RowRefreshed(row);
    }

    void RemoveRowAt(int row)
    {
        TMemTable* table = fGrid->DataSet();
        beginRemoveRows(QModelIndex(), row, row);
        table->MoveTo(row + 1);
        table->Delete();
        endRemoveRows();
        UpdateSummaries();
    }

    // A change of the rows or columns the view cannot follow piece by piece.
    void Reset(const std::function<void()>& change = {})
    {
        // The change runs between the begin and end calls, so the view never sees columns or rows
        // that are half changed.
        beginResetModel();
        if (change)
            change();
        endResetModel();
        UpdateSummaries();
    }

    void SetSummaries(const std::vector<TSummaryItem>& items)
    {
        fSummaries = items;
        UpdateSummaries();
    }

    QString SummaryText(const QString& field) const
    {
        // Summaries are keyed by the lower-cased field name, so the lookup ignores case; a field
        // with no summary gives an empty text.
        const auto it = fSummaryTexts.find(field.toLower());
        return it == fSummaryTexts.end() ? QString() : it->second;
    }

    void UpdateSummaries()
    {
        fSummaryTexts.clear();
        for (const TSummaryItem& item : fSummaries)
            fSummaryTexts[item.field.toLower()] = ComputeSummary(item);
        // The header change serves as the signal that the sums changed; the footer repaint and the
        // width checks in the grid listen for it.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
    }

    QString DisplayText(const TLineGridColumn& column, const std::optional<QString>& cell) const
    {
        if (!cell)
            return QString();
        switch (column.Kind()) {
            case TLineColumnKind::Money: {
                TAmount amount;
                // An amount that does not parse is shown exactly as stored.
                return TAmount::TryParse(*cell, amount)
                           ? TQueryModel::FormatAmount(column.DisplayFormat, column.Decimals, amount)
                           : *cell;
            }
            case TLineColumnKind::Float:
                // A text that does not parse as a double is shown as 0.
                return TQueryModel::FormatFloat(column.DisplayFormat, column.Decimals, cell->toDouble());
            case TLineColumnKind::Date: {
                // A date that does not parse is shown exactly as stored.
                const QDate date = QDate::fromString(cell->left(10), kSqlDateFormat);
                return date.isValid() ? date.toString(kDateFormat) : *cell;
            }
            case TLineColumnKind::Pick:
                // Shows the whole item text whose key matches, or the bare key when no item
                // matches.
                return column.PickTextOf(*cell);
            default:
                return *cell;
        }
    }

    static QString EditText(const TLineGridColumn& column, const std::optional<QString>& cell)
    {
        if (!cell)
            return QString();
        // Typed back in the user's locale, so the text is edited in the form it is parsed in.
        if (TAmount amount; column.Kind() == TLineColumnKind::Money && TAmount::TryParse(*cell, amount))
            return amount.ToString(QLocale().decimalPoint().front());
        if (column.Kind() == TLineColumnKind::Float) {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale.toString(cell->toDouble(), 'f', QLocale::FloatingPointShortest);
        }
        return *cell;
    }

    static bool IsTrue(const std::optional<QString>& cell)
    {
        if (!cell)
            return false;
        bool ok = false;
        const double v = cell->trimmed().toDouble(&ok);
        // Checked for any non-zero number or for "true" in any case, e.g. "1", "-1", "0.5" or
        // "TRUE"; unchecked for "0", an empty text, "yes" or a null cell.
        return (ok && v != 0) || cell->trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }

private:
    static void CopyRow(TMemTable& table, int from, int to)
    {
        std::vector<std::optional<QString>> values;
        for (int c = 0; c < table.FieldCount(); ++c)
            values.push_back(table.Cell(from, c));
        // All values are read before the move, because writing goes through the current row while
        // Cell reads by index.
        table.MoveTo(to + 1);
        for (int c = 0; c < table.FieldCount(); ++c) {
            if (values[c])
                table.Fields(c).SetAsString(*values[c]);
            else
                table.Fields(c).Clear();
        }
    }

    QString ComputeSummary(const TSummaryItem& item) const
    {
        TMemTable* table = fGrid->DataSet();
        const int field = table ? table->FieldIndex(item.field) : -1;
        if (field < 0)
            return QString();
        // Count counts the table's rows, so the new-item row is never included; it still needs the
        // field to exist in the table.
        if (item.kind == TSummaryKind::Count)
            return QString::number(table->RowCount());
        // The column whose field name matches decides the kind and the format; when several match,
        // the last one wins.
        const TLineGridColumn* column = nullptr;
        for (const TLineGridColumn* c : fGrid->Columns())
            if (c->FieldName().compare(item.field, Qt::CaseInsensitive) == 0)
                column = c;
        // A field without a column is summed as money with the format "#,##0.00" and 2 decimals.
        const TLineColumnKind kind = column ? column->Kind() : TLineColumnKind::Money;
        const QString format = column ? column->DisplayFormat : QStringLiteral("#,##0.00");
        const int decimals = column ? column->Decimals : 2;
        if (kind == TLineColumnKind::Float) {
            double total = 0;
            for (int r = 0; r < table->RowCount(); ++r)
                if (const auto& cell = table->Cell(r, field))
                    total += cell->toDouble();
            return TQueryModel::FormatFloat(format, decimals, total);
        }
        if (kind == TLineColumnKind::Integer) {
            qint64 total = 0;
            for (int r = 0; r < table->RowCount(); ++r)
                if (const auto& cell = table->Cell(r, field))
                    total += cell->toLongLong();
            return QString::number(total);
        }
        // Money adds up exactly: 10,000 times 0.0001 is 1.0000, not 0.99999...
        TAmount total;
        // Cells that are null or do not parse add nothing.
        for (int r = 0; r < table->RowCount(); ++r) {
            TAmount amount;
            if (const auto& cell = table->Cell(r, field); cell && TAmount::TryParse(*cell, amount))
                total += amount;
        }
        return TQueryModel::FormatAmount(format, decimals, total);
    }

    TLineGrid* fGrid;
    std::vector<TSummaryItem> fSummaries;
    // Holds the formatted sums that UpdateSummaries rebuilds, keyed by lower-cased field name.
    std::map<QString, QString> fSummaryTexts;
};

// ---- the cell editors

class TLineGridDelegate : public QStyledItemDelegate
{
public:
    explicit TLineGridDelegate(TLineGrid* grid) : QStyledItemDelegate(grid), fGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        TLineGridColumn* column = fGrid->Columns()[index.column()];
        QWidget* editor = nullptr;
        switch (column->Kind()) {
            // No editor is opened; check cells change through setData.
            case TLineColumnKind::Check:
                return nullptr;
            case TLineColumnKind::Date: {
                auto* date = new QDateEdit(parent);
                date->setDisplayFormat(kDateFormat);
                date->setCalendarPopup(true);
                editor = date;
                break;
            }
            case TLineColumnKind::Pick: {
                auto* pick = new QComboBox(parent);  // a drop-down list: only its items
                pick->addItems(column->PickItems());
                editor = pick;
                break;
            }
            case TLineColumnKind::Button: {
                auto* button = new TButtonEdit(parent);
                button->SetButtonsVisible(column->ButtonVisible);
                // The QPointer turns the click into nothing if the column is destroyed while the
                // editor is still open.
                QPointer<TLineGridColumn> target(column);
                QObject::connect(button, &TButtonEdit::buttonClicked, fGrid, [grid = fGrid, target] {
                    if (target)
                        grid->RunButton(target);
                });
                editor = button;
                break;
            }
            default: {
                auto* line = new QLineEdit(parent);
                if (IsNumeric(column->Kind()))
                    line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                editor = line;
                break;
            }
        }
        // Lets EditorValid find the editor's column from the editor alone, without a model index.
        editor->setProperty("lineGridColumn", index.column());
        // Remembered so that FinishEditing and the view's mouse handling can reach the open
        // editor.
        fEditor = editor;
        // Tells listeners that IsEditing() has changed.
        emit fGrid->StateChanged();
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const TLineGridColumn& column = *fGrid->Columns()[index.column()];
        const std::optional<QString> cell = fGrid->fModel->Cell(index.row(), index.column());
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            // An empty cell, or one that does not parse, opens the editor on today's date.
            const QDate value = cell ? QDate::fromString(cell->left(10), kSqlDateFormat) : QDate();
            date->setDate(value.isValid() ? value : QDate::currentDate());
        } else if (auto* pick = qobject_cast<QComboBox*>(editor)) {
            const QString key = cell.value_or(QString());
            int found = -1;
            for (int i = 0; i < pick->count() && found < 0; ++i)
                if (THelper::GetPickItemPart(pick->itemText(i), 0) == key)
                    found = i;
            // A key that matches no item leaves no item selected (index -1), so the editor shows
            // blank.
            pick->setCurrentIndex(found);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(TLineGridModel::EditText(column, cell));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // A date editor always holds a valid date, so it is stored without ParseTyped.
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            fGrid->fModel->StoreCell(index.row(), index.column(), date->date().toString(kSqlDateFormat));
            return;
        }
        // The stored value is filled by ParseTyped, and nullopt clears the cell.
        std::optional<QString> stored;
        QString messageKey;
        // A text that is not a value of its kind was refused while the editor was open; it is
        // never stored, in particular not as 0.
        if (ParseTyped(*fGrid->Columns()[index.column()], EditorText(editor), stored, messageKey))
            fGrid->fModel->StoreCell(index.row(), index.column(), stored);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    // True when the editor's text is a value of its column's kind (its message key otherwise).
    bool EditorValid(QWidget* editor, QString* messageKey = nullptr) const
    {
        // An editor this delegate did not create passes.
        if (!editor || !editor->property("lineGridColumn").isValid())
            return true;
        const int column = editor->property("lineGridColumn").toInt();
        std::optional<QString> stored;
        QString key;
        const bool valid = ParseTyped(*fGrid->Columns()[column], EditorText(editor), stored, key);
        if (messageKey)
            *messageKey = key;
        return valid;
    }

    // The open editor's text refused with a message; true when the editor may close.
    bool EditorPasses(QWidget* editor) const
    {
        QString messageKey;
        if (EditorValid(editor, &messageKey))
            return true;
        // While one message shows, a second one is not opened (focus leaving during the message
        // calls this again); the editor is still refused.
        if (!fShowing) {
            QPointer<QWidget> stays(editor);  // the window may close while the message shows
            fShowing = true;
            TDialogs::Error(fGrid->GridText(messageKey));
            fShowing = false;
            // Back in the cell with its text selected: the next key types over it.
            // The window the message came from is active again (a closed box gives the
            // activation to no window by itself on some platforms).
            if (stays) {
                stays->window()->activateWindow();
                stays->setFocus(Qt::OtherFocusReason);
                SelectText(stays);
            }
        }
        return false;
    }

    QWidget* OpenEditor() const { return fEditor; }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Only the editor that was recorded clears fEditor, so destroying an older editor leaves a
        // newer one in place.
        if (editor == fEditor)
            fEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
        // Tells listeners that IsEditing() has changed.
        emit fGrid->StateChanged();
    }

    // Stores (when asked and it passes) and closes the open editor; false when it was refused.
    bool FinishEditing(bool store)
    {
        // With no editor open, the call succeeds at once.
        QWidget* editor = fEditor;
        if (!editor)
            return true;
        // A refused text keeps the editor open, and the caller stops what it was doing.
        if (store && !EditorPasses(editor))
            return false;
        // commitData leads the view to setModelData, which runs StoreCell; with store false the
        // typed text is dropped.
        if (store)
            emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        // Keys the grid handles itself first store the editor. A refused text swallows the key and
        // keeps the editor open; otherwise the grid acts on the key.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (OwnKey(editor, key)) {
                if (!FinishEditing(true))
                    return true;
                fGrid->HandleKey(key->key(), key->modifiers());
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Another window in front (a message, a lookup) or the window closing: the editor
            // stays as it is. A window that closes must not store into a table it has freed.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Focus lost to a popup, to another window or to our own error message leaves the
            // editor as it is.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || fShowing)
                return false;
            // Leaving a cell with a text that is not a value keeps the editor open.
            if (!EditorPasses(editor))
                return true;
        }
        // Other events, such as Escape, take the default delegate handling.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static void SelectText(QWidget* editor)
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        else if (auto* pick = qobject_cast<QComboBox*>(editor); pick && pick->lineEdit())
            pick->lineEdit()->selectAll();
    }

    // A QDateEdit gives an empty text. A date column parses through the default case, which never
    // refuses, so a date editor always passes.
    static QString EditorText(QWidget* editor)
    {
        if (auto* pick = qobject_cast<QComboBox*>(editor))
            return pick->currentText();
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            return line->text();
        return QString();
    }

    // The keys the grid handles itself while a cell is being edited.
    static bool OwnKey(QWidget* editor, const QKeyEvent* key)
    {
        // Up and Down move between rows only from a line editor without Alt, because combo boxes
        // and date editors use those keys themselves.
        const bool lineEditor = qobject_cast<QLineEdit*>(editor) != nullptr;
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Insert:
                return true;
            // Ctrl+Delete deletes the row, while a plain Delete edits the text.
            case Qt::Key_Delete:
                return key->modifiers() & Qt::ControlModifier;
            case Qt::Key_Up:
            case Qt::Key_Down:
                return lineEditor && !(key->modifiers() & Qt::AltModifier);  // lists and dates use them
            default:
                return false;
        }
    }

    TLineGrid* fGrid;
    // Mutable because the const overrides of the delegate set it; the QPointer becomes null if the
    // editor is destroyed elsewhere.
    mutable QPointer<QWidget> fEditor;
    // Set while an error message is open; eventFilter ignores focus loss during that time.
    mutable bool fShowing = false;
};

// ---- the view and the footer

class TLineGridView : public QTableView
{
public:
    TLineGridView(TLineGrid* grid, TLineGridDelegate* delegate) : QTableView(grid), fGrid(grid), fDelegate(delegate) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Outside editing, the grid's own keys come first; keys it does not take get the default
        // view handling.
        if (state() != EditingState && fGrid->HandleKey(event->key(), event->modifiers()))
            return;
        QTableView::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A refused editor keeps the cell: the click does not move away from it.
        if (fDelegate->OpenEditor() && !fDelegate->EditorValid(fDelegate->OpenEditor()))
            return;
        QTableView::mousePressEvent(event);
    }

    bool focusNextPrevChild(bool next) override
    {
        // Tab is the grid's own key while it has rows.
        if (fGrid->ViewRowCount() > 0 && fGrid->HandleKey(next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier))
            return true;
        // With no rows, Tab and Backtab move the focus out of the grid.
        return QTableView::focusNextPrevChild(next);
    }

private:
    TLineGrid* fGrid;
    TLineGridDelegate* fDelegate;
};

class TLineGridFooter : public QWidget
{
public:
    TLineGridFooter(TLineGrid* grid, QTableView* view) : QWidget(grid), fGrid(grid), fView(view)
    {
        // Tall enough for one line of text plus 8 pixels.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        QHeaderView* header = fView->horizontalHeader();
        // The viewport's x offset covers the row-number header, and sectionViewportPosition covers
        // horizontal scrolling, so each sum lines up under its column.
        const int offset = fView->viewport()->x();
        for (int c = 0; c < static_cast<int>(fGrid->Columns().size()); ++c) {
            const QString text = fGrid->SummaryText(fGrid->Columns()[c]->FieldName());
            if (text.isEmpty() || header->isSectionHidden(c))
                continue;
            // The sum is inset 3 pixels from each border; e.g. a section 100 pixels wide gives a
            // text rectangle 94 pixels wide.
            const QRect cell(offset + header->sectionViewportPosition(c) + 3, 0, header->sectionSize(c) - 6, height());
            // A column the user narrowed shows its sum elided, never cut.
            const QString shown = painter.fontMetrics().horizontalAdvance(text) <= cell.width()
                                      ? text
                                      : painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width());
            // Sums are right-aligned, like the numeric cells above them.
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, shown);
        }
    }

private:
    TLineGrid* fGrid;
    QTableView* fView;
};

// ---- the column

TLineGridColumn::TLineGridColumn(TLineGrid* grid, const QString& name, const QString& fieldName, TLineColumnKind kind)
    : QObject(grid), fGrid(grid), fFieldName(fieldName), fKind(kind)
{
    setObjectName(name);
    // A float column starts with an empty display format.
    if (kind == TLineColumnKind::Float)
        DisplayFormat = QString();
    // The starting values count as the shared format, so ApplySharedFormat can tell a column's own
    // format from the shared one.
    fSharedFormat = DisplayFormat;
    fSharedDecimals = Decimals;
}

void TLineGridColumn::ApplySharedFormat(const QString& format, int decimals)
{
    // Only values still equal to the last shared ones follow the new shared format. E.g. when the
    // shared format changes, a column set to "0.000" keeps it, while a column still on the old
    // shared format takes the new one.
    if (DisplayFormat == fSharedFormat)
        DisplayFormat = format;
    if (Decimals == fSharedDecimals)
        Decimals = decimals;
    fSharedFormat = format;
    fSharedDecimals = decimals;
}

QString TLineGridColumn::PickTextOf(const QString& key) const
{
    // Empty items are skipped, and the first item whose key part equals the key wins.
    for (const QString& item : fPickItems)
        if (!item.isEmpty() && THelper::GetPickItemPart(item, 0) == key)
            return item;
    return key;
}

bool TLineGridColumn::IsLookup() const
{
    // A column whose last name part is "NoRet" gives no lookup.
    return !THelper::IsLastNamePart(objectName(), QStringLiteral("NoRet"));
}

void TLineGridColumn::ClickButton()
{
    // buttonClicked is always emitted, and lookupRequested follows only for lookup columns.
    emit buttonClicked(this);
    if (IsLookup())
        emit lookupRequested(this);
}

void TLineGridColumn::WriteLookupKey(const QString&, const QString& key)
{
    // The first parameter is not used. The key is stored at the current row through StoreCell, so
    // a key on the new-item row creates a line and marks that row changed.
    const int row = fGrid->CurrentRow();
    const auto& columns = fGrid->Columns();
    const auto it = std::find(columns.begin(), columns.end(), this);
    // With no current row, or with a column not in this grid, nothing is stored.
    if (row >= 0 && it != columns.end())
        fGrid->fModel->StoreCell(row, static_cast<int>(it - columns.begin()), key);
}

// ---- the grid

TLineGrid::TLineGrid(QWidget* parent) : QWidget(parent)
{
    // The buttons take the grid's own texts, not those of the window around it.
    setProperty(kOwnTextsProperty, true);
    fModel = new TLineGridModel(this);
    auto* delegate = new TLineGridDelegate(this);
    fView = new TLineGridView(this, delegate);
    fView->setObjectName(QStringLiteral("viewLines"));
    fView->setModel(fModel);
    fView->setItemDelegate(delegate);
    fView->setSelectionMode(QAbstractItemView::SingleSelection);
    fView->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing, a double click, the edit key or a click on the selected cell opens an editor.
    fView->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    fView->setTabKeyNavigation(true);
    fFooter = new TLineGridFooter(this, fView);

    // Tool buttons with no focus keep the grid's current cell and its open editor when they are
    // clicked.
    auto makeButton = [this](const char* name, QStyle::StandardPixmap icon, const std::function<void()>& action) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFocusPolicy(Qt::NoFocus);  // the grid keeps the focus and its current cell
        connect(button, &QToolButton::clicked, this, action);
        return button;
    };
    bAddLine = makeButton("bAddLine", QStyle::SP_FileDialogNewFolder, [this] { AppendRow(); });
    bInsertLine = makeButton("bInsertLine", QStyle::SP_ArrowRight, [this] { InsertRow(); });
    bDeleteLine = makeButton("bDeleteLine", QStyle::SP_TrashIcon, [this] { DeleteRow(); });

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(bAddLine);
    buttons->addWidget(bInsertLine);
    buttons->addWidget(bDeleteLine);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(fView);
    layout->addWidget(fFooter);

    // A change of the current row is what posts the row being left; see CurrentRowChanged.
    connect(fView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                CurrentRowChanged(current.row(), previous.row());
            });
    // The footer repaints whenever sections move or resize and whenever the sums change.
    auto repaintFooter = [this] { fFooter->update(); };
    connect(fView->horizontalHeader(), &QHeaderView::sectionResized, fFooter, repaintFooter);
    connect(fView->horizontalHeader(), &QHeaderView::geometriesChanged, fFooter, repaintFooter);
    connect(fModel, &QAbstractItemModel::headerDataChanged, fFooter, repaintFooter);
    // A reset gives every column the default width again (connected after the header's own slot).
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] {
        KeepCaptionsWhole();
        SpreadSpareWidth();
    });
    // UpdateSummaries emits this after every store, so the widths are checked after each edit.
    connect(fModel, &QAbstractItemModel::headerDataChanged, this, [this] {
        KeepCaptionsWhole();
        SpreadSpareWidth();
    });
    connect(fView->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // The spare column's own resizes, and the grid's own (fSpreading), do not spread again;
        // this keeps resizeSection from calling itself back.
        if (!fSpreading && column != SpareWidthColumn())
            SpreadSpareWidth();
    });
    // The row numbers' header widens as rows come (the new-item row's "*" first) and narrows the
    // viewport after the table has laid it out, without a resize the filter below would see.
    connect(
        fView->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { SpreadSpareWidth(); },
        Qt::QueuedConnection);
    // Resizes of the viewport reach eventFilter, which spreads the spare width again.
    fView->viewport()->installEventFilter(this);

    // Without the app data module, the buttons keep no text until SetGridTexts is called.
    if (TdmApp* dm = TdmApp::Instance())
        SetGridTexts(dm->SectionTexts(QStringLiteral("TLineGrid")));
}

int TLineGrid::SpareWidthColumn() const
{
    // The last free text (a description, an annotation), not a code: the text a reader wants whole.
    // Without one the last text column, codes included.
    const QHeaderView* header = fView->horizontalHeader();
    int lastText = -1;
    // Walks visual positions from right to left. A text column whose field name ends in "Id", in
    // any case, counts as a code. E.g. ItemId, Description, Amount gives Description; with only
    // ItemId and CustomerId, the rightmost of the two wins.
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int c = header->logicalIndex(visual);
        if (c < 0 || c >= static_cast<int>(fColumns.size()) || header->isSectionHidden(c) ||
            fColumns[c]->Kind() != TLineColumnKind::Text)
            continue;
        if (!fColumns[c]->FieldName().endsWith(QLatin1String("Id"), Qt::CaseInsensitive))
            return c;
        if (lastText < 0)
            lastText = c;
    }
    // Gives -1 when no visible text column exists.
    return lastText;
}

void TLineGrid::KeepCaptionsWhole()
{
    // The sums change with every edit (and say so as a header change): the column of a typed
    // figure, or of a sum it grew, widens then.
    QHeaderView* header = fView->horizontalHeader();
    const QFontMetrics metrics(fView->font());
    const int rows = fModel->rowCount();
    // Set while sections resize here so that the sectionResized connection does not spread the
    // spare width once for each section.
    fSpreading = true;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // Columns only ever widen here; a column wider than needed keeps its width.
        int needed = header->sectionSizeHint(c);
        if (c < static_cast<int>(fColumns.size())) {
            const TLineColumnKind kind = fColumns[c]->Kind();
            // For numeric columns, each cell's shown text plus 12 pixels counts, so a long figure
            // is never cut.
            if (kind == TLineColumnKind::Money || kind == TLineColumnKind::Float || kind == TLineColumnKind::Integer)
                for (int r = 0; r < rows; ++r)
                    needed = std::max(needed, metrics.horizontalAdvance(fModel->index(r, c).data().toString()) + 12);
            // The footer draws its sum a padding in from both borders.
            if (const QString sum = SummaryText(fColumns[c]->FieldName()); !sum.isEmpty())
                needed = std::max(needed, metrics.horizontalAdvance(sum) + 7);
        }
        // E.g. a sum 80 pixels wide in a column 70 pixels wide widens the column to 87.
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, needed);
    }
    fSpreading = false;
}

void TLineGrid::SpreadSpareWidth()
{
    QHeaderView* header = fView->horizontalHeader();
    const int target = SpareWidthColumn();
    // Without a target column, the last section stretches instead.
    header->setStretchLastSection(target < 0);
    if (target < 0)
        return;
    int others = 0;
    for (int c = 0; c < header->count(); ++c)
        if (c != target && !header->isSectionHidden(c))
            others += header->sectionSize(c);
    // Never narrower than a column's own width: a narrow grid scrolls instead.
    const int width = std::max(header->defaultSectionSize(), fView->viewport()->width() - others);
    // An unchanged width returns early, so there is no needless resize and no sectionResized
    // signal.
    if (header->sectionSize(target) == width)
        return;
    // Keeps the sectionResized connection from spreading again for this resize.
    fSpreading = true;
    header->resizeSection(target, width);
    fSpreading = false;
}

bool TLineGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Always passes the event on; watching is all the filter does.
    if (watched == fView->viewport() && event->type() == QEvent::Resize)
        SpreadSpareWidth();
    return QWidget::eventFilter(watched, event);
}

TLineGrid::~TLineGrid()
{
    // The editors and the view go after this: nobody is told about a grid that is going.
    blockSignals(true);
    // After this, no resize, header or model signal can reach slots that use members of a grid
    // being destroyed.
    fView->viewport()->removeEventFilter(this);
    disconnect(fView->horizontalHeader(), nullptr, this, nullptr);
    disconnect(fModel, nullptr, this, nullptr);
}

QAbstractItemModel* TLineGrid::Model() const
{
    return fModel;
}

QTableView* TLineGrid::View() const
{
    return fView;
}

TLineGridDelegate* TLineGrid::Delegate() const
{
    // The view's delegate is the TLineGridDelegate the constructor set, so the cast depends on
    // nothing replacing it.
    return static_cast<TLineGridDelegate*>(fView->itemDelegate());
}

void TLineGrid::SetDataSet(TMemTable* table)
{
    // Setting a null table empties the grid, since ViewRowCount is then 0.
    fTable = table;
    Reload();
}

void TLineGrid::Reload()
{
    // An open editor closes without storing, and the changed-row state is dropped without posting
    // or AfterPost.
    Delegate()->FinishEditing(false);
    fChangedRow = -1;
    fPostedValues.reset();
    // Any change of the current row that the reset causes must not post a row of the old data.
    fSilentMove = true;
    fModel->Reset();
    fSilentMove = false;
    emit StateChanged();
}

void TLineGrid::SetNewItemRow(bool on)
{
    Delegate()->FinishEditing(false);
    fSilentMove = true;
    // The flag changes inside the reset, so the row count never changes behind the view.
    fModel->Reset([&] { fNewItemRow = on; });
    fSilentMove = false;
    emit StateChanged();
}

int TLineGrid::ViewRowCount() const
{
    // E.g. 3 table rows with the new-item row on give 4; without a table there are 0 rows even
    // with the row on.
    return fTable ? fTable->RowCount() + (fNewItemRow ? 1 : 0) : 0;
}

TLineGridColumn* TLineGrid::AddColumn(const QString& name, const QString& fieldName, TLineColumnKind kind)
{
    // The grid is the column's QObject parent and so owns it.
    auto* column = new TLineGridColumn(this, name, fieldName, kind);
    fModel->Reset([&] { fColumns.push_back(column); });
    return column;
}

TLineGridColumn* TLineGrid::Column(const QString& name) const
{
    // Names are compared without case, and the first match wins; the same holds in ColumnIndex.
    for (TLineGridColumn* column : fColumns)
        if (column->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}

int TLineGrid::ColumnIndex(const QString& name) const
{
    for (int c = 0; c < static_cast<int>(fColumns.size()); ++c)
        if (fColumns[c]->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void TLineGrid::SetCaptions(const TNameValueList& texts)
{
    // Only columns whose name is in texts get a new caption; the others keep theirs.
    for (TLineGridColumn* column : fColumns)
        if (texts.Contains(column->objectName()))
            column->Caption = texts.Value(column->objectName());
    // Repaints the captions, and through the connections in the constructor also re-checks the
    // column widths.
    emit fModel->headerDataChanged(Qt::Horizontal, 0, std::max(0, static_cast<int>(fColumns.size()) - 1));
}

void TLineGrid::SetNumberFormat(const TEntryFormatNumber& format)
{
    for (TLineGridColumn* column : fColumns) {
        // Money and float columns follow the new shared format unless they were given their own;
        // the other kinds are left as they are.
        if (column->Kind() == TLineColumnKind::Money)
            column->ApplySharedFormat(format.szGridCurrencyFormat, format.intGridCurrencyDecimalPlaces);
        else if (column->Kind() == TLineColumnKind::Float)
            column->ApplySharedFormat(format.szFloatFormat, format.intFloatDecimalPlaces);
    }
    // A reset repaints every cell in the new format.
    fModel->Reset();
}

void TLineGrid::SetGridTexts(const TNameValueList& texts)
{
    // Kept for the grid's messages (GridText) as well as for the three button texts.
    fGridTexts = texts;
    for (QToolButton* button : {bAddLine, bInsertLine, bDeleteLine})
        button->setText(texts.Value(button->objectName()));
}

void TLineGrid::SetSummaries(const std::vector<TSummaryItem>& items)
{
    fModel->SetSummaries(items);
}

QString TLineGrid::SummaryText(const QString& field) const
{
    return fModel->SummaryText(field);
}

int TLineGrid::RowCount() const
{
    return fTable ? fTable->RowCount() : 0;
}

int TLineGrid::CurrentRow() const
{
    const QModelIndex current = fView->currentIndex();
    // May be the new-item row, whose index equals RowCount().
    return current.isValid() ? current.row() : -1;
}

QString TLineGrid::CurrentColumnName() const
{
    const QModelIndex current = fView->currentIndex();
    return current.isValid() ? fColumns[current.column()]->objectName() : QString();
}

bool TLineGrid::SetCurrentCell(int row, const QString& columnName)
{
    const int column = ColumnIndex(columnName);
    if (row < 0 || row >= ViewRowCount() || column < 0)
        return false;
    FocusCell(row, column, false);
    // False when posting the row being left was refused, because the focus has then gone back to
    // that row.
    return CurrentRow() == row;
}

void TLineGrid::FocusCell(int row, int column, bool openEditor)
{
    const QModelIndex index = fModel->index(row, column);
    fView->setCurrentIndex(index);
    fView->scrollTo(index);
    fView->setFocus();
    // An editor opens only when the move was accepted and the cell is editable; check and
    // read-only cells are excluded.
    if (openEditor && CurrentRow() == row && (fModel->flags(index) & Qt::ItemIsEditable))
        fView->edit(index);
}

bool TLineGrid::IsEditable(int column) const
{
    // Check columns count as editable here, so Tab stops on them.
    return !fColumns[column]->ReadOnly && !fView->isColumnHidden(column);
}

void TLineGrid::SetLocked(bool locked)
{
    if (locked == fLocked)
        return;
    if (locked) {
        // Remembers whether the new-item row was on, so unlocking brings it back.
        fNewItemRowWhenUnlocked = fNewItemRow;
        if (fNewItemRow)
            SetNewItemRow(false);
    }
    fLocked = locked;
    if (!locked && fNewItemRowWhenUnlocked)
        SetNewItemRow(true);
    // Locked, the buttons are disabled and AppendRow, InsertRow and DeleteRow do nothing.
    for (QToolButton* button : {bAddLine, bInsertLine, bDeleteLine})
        button->setEnabled(!locked);
    emit StateChanged();
}

void TLineGrid::SetColumnVisible(const QString& name, bool visible)
{
    const int column = ColumnIndex(name);
    if (column < 0)
        return;
    // An editor in the column being hidden is stored and closed first.
    if (!visible && fView->currentIndex().column() == column)
        Delegate()->FinishEditing(true);
    fView->setColumnHidden(column, !visible);
    fFooter->update();
}

bool TLineGrid::IsColumnVisible(const QString& name) const
{
    const int column = ColumnIndex(name);
    return column >= 0 && !fView->isColumnHidden(column);
}

void TLineGrid::ColumnsChanged()
{
    // Repaints the cells after a change to columns made elsewhere, e.g. to ReadOnly, ButtonVisible
    // or a caption.
    fView->viewport()->update();
    emit StateChanged();
}

int TLineGrid::FirstEditableColumn() const
{
    for (int c = 0; c < static_cast<int>(fColumns.size()); ++c)
        if (IsEditable(c))
            return c;
    // Gives 0 when no column is editable.
    return 0;
}

bool TLineGrid::RowPasses(int row)
{
    // Without a hook or a table, and for rows outside the table such as the new-item row, the row
    // passes.
    if (!BeforePost || !fTable || row < 0 || row >= RowCount())
        return true;
    fTable->MoveTo(row + 1);
    // BeforePost sees the table positioned on the row and returns a refusal, naming a column and a
    // message, when the row may not be posted.
    const std::optional<TLineRefusal> refusal = BeforePost(*fTable);
    if (!refusal)
        return true;
    const int column = ColumnIndex(refusal->column);
    fSilentMove = true;
    // The focus goes to the refused column, or to the first editable one, without this move
    // posting anything.
    FocusCell(row, column >= 0 ? column : FirstEditableColumn(), false);
    fSilentMove = false;
    // The dialog hears of the row it is now on before the message shows.
    TellScroll();
    if (!refusal->message.isEmpty())
        TDialogs::Error(refusal->message);
    return false;
}

bool TLineGrid::IsEditing() const
{
    return Delegate()->OpenEditor() != nullptr;
}

bool TLineGrid::PostRow(int row)
{
    if (!RowPasses(row))
        return false;
    // Only the changed row runs AfterPost and clears the change; an unchanged row is only checked.
    if (row == fChangedRow) {
        fChangedRow = -1;
        fPostedValues.reset();
        if (AfterPost && row < RowCount()) {
            fTable->MoveTo(row + 1);
            AfterPost(*fTable);
        }
        emit StateChanged();
    }
    return true;
}

void TLineGrid::RowChanging(int row)
{
    if (row == fChangedRow)
        return;
    // Another row still open (a check box clicked in it): it is posted as it is.
    if (fChangedRow >= 0) {
        // The other row is posted without BeforePost, straight to AfterPost.
        const int other = fChangedRow;
        fChangedRow = -1;
        if (AfterPost && other < RowCount()) {
            fTable->MoveTo(other + 1);
            AfterPost(*fTable);
        }
    }
    fChangedRow = row;
    // The row's values before its first change, which Cancel restores.
    fPostedValues = fModel->RowValues(row);
    emit StateChanged();
}

void TLineGrid::TellScroll()
{
    const int row = CurrentRow();
    if (AfterScroll && fTable && row >= 0 && row < RowCount()) {
        fTable->MoveTo(row + 1);
        AfterScroll(*fTable);
    }
}

void TLineGrid::CurrentRowChanged(int current, int previous)
{
    // Moves the grid makes itself tell the dialog once they are done.
    if (fSilentMove || previous == current)
        return;
    // Leaving a row posts it; a refused row has taken the focus back (and told so).
    if (previous >= 0 && previous < RowCount() && !PostRow(previous)) {
        // A refused row stays changed and current; only the state is told.
        emit StateChanged();
        return;
    }
    TellScroll();
    emit StateChanged();
}

bool TLineGrid::ValidateRows()
{
    if (!Delegate()->FinishEditing(true))
        return false;
    // Stops at the first refused row, which by then has the focus and has shown its message.
    for (int row = 0; row < RowCount(); ++row)
        if (!PostRow(row))
            return false;
    return true;
}

bool TLineGrid::AddRowAt(int row)
{
    fSilentMove = true;
    fModel->InsertRowAt(row);
    // E.g. with row 2 changed and a row inserted at 1, the changed row becomes 3.
    if (fChangedRow >= row)
        ++fChangedRow;
    // Posts any other changed row, then makes the new row the changed one.
    RowChanging(row);
    fPostedValues.reset();  // an added row: Cancel takes it away
    // OnNewRecord fills default values, and the row is repainted to show them.
    if (OnNewRecord) {
        fTable->MoveTo(row + 1);
        OnNewRecord(*fTable);
        fModel->RowRefreshed(row);
    }
    // Runs under fSilentMove, because the row that was current has already been posted by the
    // caller.
    FocusCell(row, FirstEditableColumn(), false);
    fSilentMove = false;
    TellScroll();
    emit RowsChanged();
    emit StateChanged();
    return true;
}

void TLineGrid::AddNewItemLine()
{
    const int row = RowCount();
    // Called from StoreCell; the view's current cell is already on this row, so no focus moves.
    fModel->AppendBeforeNewItemRow();
    RowChanging(row);
    fPostedValues.reset();
    if (OnNewRecord) {
        fTable->MoveTo(row + 1);
        OnNewRecord(*fTable);
        fModel->RowRefreshed(row);
    }
    emit RowsChanged();
    emit StateChanged();
}

bool TLineGrid::AppendRow()
{
    if (fLocked || !fTable || fColumns.empty() || !Delegate()->FinishEditing(true))
        return false;
    // The current row must post before a new line is added; a refusal keeps it current.
    if (CurrentRow() >= 0 && !PostRow(CurrentRow()))
        return false;
    return AddRowAt(RowCount());
}

bool TLineGrid::InsertRow()
{
    if (fLocked || !fTable || fColumns.empty() || !Delegate()->FinishEditing(true))
        return false;
    const int current = CurrentRow();
    if (current >= 0 && !PostRow(current))
        return false;
    // Inserts at the current row. On the new-item row, or with no current row, it appends; e.g.
    // current row 2 of 5 gets the new line at 2, and the old row 2 becomes 3.
    return AddRowAt(current >= 0 && current < RowCount() ? current : RowCount());
}

void TLineGrid::DeleteRow()
{
    const int row = CurrentRow();
    if (fLocked || !fTable || row < 0 || row >= RowCount())
        return;
    // The editor is closed without storing, since its row may go.
    Delegate()->FinishEditing(false);
    // Either the question or BeforeDelete can stop the delete.
    if (ConfirmDelete && TDialogs::Confirm(GridText(QStringLiteral("Confirmation__DeleteLine"))) != TModalResult::mrYes)
        return;
    if (BeforeDelete) {
        fTable->MoveTo(row + 1);
        if (!BeforeDelete(*fTable))
            return;
    }
    // The focus stays in the same column after the delete.
    const int column = std::max(0, fView->currentIndex().column());
    fSilentMove = true;
    fModel->RemoveRowAt(row);
    if (fChangedRow == row) {
        fChangedRow = -1;
        fPostedValues.reset();
    } else if (fChangedRow > row) {
        --fChangedRow;
    }
    // The next row takes the deleted row's place; after the last row, the new last row does; with
    // no rows left, the focus goes to the new-item row when it is on.
    if (RowCount() > 0)
        FocusCell(std::min(row, RowCount() - 1), column, false);
    else if (fNewItemRow)
        FocusCell(0, column, false);
    fSilentMove = false;
    if (AfterDelete)
        AfterDelete();
    TellScroll();
    emit RowsChanged();
    emit StateChanged();
}

bool TLineGrid::Post()
{
    if (!Delegate()->FinishEditing(true))
        return false;
    const int row = CurrentRow();
    // With no current row, or on the new-item row, there is nothing to post.
    return row < 0 || row >= RowCount() || PostRow(row);
}

void TLineGrid::Cancel()
{
    // The editor's text is dropped, not stored.
    Delegate()->FinishEditing(false);
    const int row = fChangedRow;
    if (!fTable || row < 0 || row >= RowCount())
        return;
    if (!fPostedValues) {
        // An added row that was never posted: it goes without the delete question.
        const auto confirm = std::exchange(ConfirmDelete, false);
        // The hooks are switched off for this delete only and restored afterwards.
        const auto beforeDelete = std::exchange(BeforeDelete, nullptr);
        fSilentMove = true;
        // DeleteRow deletes the current row, so the added row is made current first.
        FocusCell(row, std::max(0, fView->currentIndex().column()), false);
        fSilentMove = false;
        DeleteRow();
        ConfirmDelete = confirm;
        BeforeDelete = beforeDelete;
        return;
    }
    // A copy is taken because fPostedValues is reset before the restore.
    const auto values = *fPostedValues;
    fChangedRow = -1;
    fPostedValues.reset();
    // Restoring writes values back without RowChanging, so the row is not changed again; AfterPost
    // then sees the restored values.
    fModel->RestoreRow(row, values);
    if (AfterPost) {
        fTable->MoveTo(row + 1);
        AfterPost(*fTable);
    }
    emit StateChanged();
}

void TLineGrid::MoveToRow(int row)
{
    // Does nothing for rows outside the table, including the new-item row, for the current row, or
    // when the open editor is refused.
    if (row < 0 || row >= RowCount() || row == CurrentRow() || !Delegate()->FinishEditing(true))
        return;
    const int column = fView->currentIndex().isValid() ? fView->currentIndex().column() : FirstEditableColumn();
    // The posting happens in CurrentRowChanged.
    FocusCell(row, column, false);  // leaving the row posts it
}

void TLineGrid::First()
{
    MoveToRow(0);
}

// At row 0 the target -1 is ignored; with no current row, Next goes to row 0.
void TLineGrid::Prior()
{
    MoveToRow(CurrentRow() - 1);
}

void TLineGrid::Next()
{
    MoveToRow(CurrentRow() + 1);
}

// With no rows, the target -1 is ignored.
void TLineGrid::Last()
{
    MoveToRow(RowCount() - 1);
}

void TLineGrid::MoveToNextCell(bool backwards)
{
    const int columns = static_cast<int>(fColumns.size());
    int row = CurrentRow();
    int column = fView->currentIndex().column();
    if (row < 0 || columns == 0)
        return;
    const int step = backwards ? -1 : 1;
    // Walks cell by cell, wrapping at row ends and skipping hidden and read-only columns. E.g.
    // with 3 columns where column 2 is read-only, Tab at (0,1) goes to (1,0).
    do {
        column += step;
        if (column >= columns) {
            column = 0;
            ++row;
        } else if (column < 0) {
            column = columns - 1;
            --row;
        }
        // The walk can reach the new-item row, since ViewRowCount includes it.
        if (row < 0 || row >= ViewRowCount())
            return;  // the first or last cell: the focus stays
    } while (!IsEditable(column));
    // The editor opens in the cell reached.
    FocusCell(row, column, true);
}

// True when the grid handled the key; false lets the view or the editor use it.
bool TLineGrid::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
        // Alt+Down is left to lists and date editors. Down on the last line or on the new-item row
        // appends a line, and on an empty table it adds the first one.
        case Qt::Key_Down:
            if (modifiers & Qt::AltModifier)
                return false;
            // The last line (or the new-item row) gets a new line after it.
            if (RowCount() == 0 || CurrentRow() >= RowCount() - 1) {
                AppendRow();
            } else {
                const QModelIndex current = fView->currentIndex();
                FocusCell(current.row() + 1, std::max(0, current.column()), false);
            }
            return true;
        case Qt::Key_Up: {
            const QModelIndex current = fView->currentIndex();
            // Up on the first row is taken and does nothing.
            if (current.isValid() && current.row() > 0)
                FocusCell(current.row() - 1, current.column(), false);
            return true;
        }
        case Qt::Key_Insert:
            InsertRow();
            return true;
        case Qt::Key_Delete:
            if (!ctrl)
                return false;
            DeleteRow();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl with Tab, Return or Enter is not handled; Shift with them walks backwards.
            if (ctrl)
                return false;
            MoveToNextCell(modifiers & Qt::ShiftModifier);
            return true;
        case Qt::Key_Backtab:
            MoveToNextCell(true);
            return true;
        // F4 runs the button of a current Button column only while its button is visible.
        case Qt::Key_F4: {
            const QModelIndex current = fView->currentIndex();
            if (!current.isValid() || fColumns[current.column()]->Kind() != TLineColumnKind::Button ||
                !fColumns[current.column()]->ButtonVisible)
                return false;
            RunButton(fColumns[current.column()]);
            return true;
        }
        default:
            return false;
    }
}

void TLineGrid::RunButton(TLineGridColumn* column)
{
    // The cell's editor closes first (its text stored), and the button runs once that editor is
    // gone: a lookup dialog must not outlive the editor it was opened from.
    if (!column->ButtonVisible || !Delegate()->FinishEditing(true))
        return;
    // The QPointer makes the queued call do nothing if the column is destroyed first.
    QPointer<TLineGridColumn> target(column);
    // Queued, so the button runs after the closed editor has been destroyed, once control is back
    // in the event loop.
    QMetaObject::invokeMethod(
        this,
        [target] {
            if (!target)
                return;
            // EAbort ends the button silently; application and standard errors show as messages
            // instead of leaving the event loop.
            try {
                target->ClickButton();
            } catch (const EAbort&) {
            } catch (const EAppError& e) {
                TDialogs::Error(e.Message());
            } catch (const std::exception& e) {
                TDialogs::Error(QString::fromLocal8Bit(e.what()));
            }
        },
        Qt::QueuedConnection);
}
