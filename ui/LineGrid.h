#pragma once

#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "framework/NameValueList.h"
#include "framework/Query.h"
#include "ui/ButtonEdit.h"
#include "ui/QueryModel.h"

class QAbstractItemModel;
class QTableView;
class QToolButton;
class TEntryFormatNumber;
class TLineGrid;
class TLineGridModel;
class TLineGridView;
class TLineGridFooter;
class TLineGridDelegate;

// How a line grid column edits and shows its field.
enum class TLineColumnKind { Text, Integer, Money, Float, Date, Check, Pick, Button };

// One column of a line grid: the memory-table field it edits and how. Its objectName is the
// column's Name: lookup queries, captions and the "NoRet" rule go by it.
class TLineGridColumn : public QObject, public ILookupTarget
{
    Q_OBJECT
public:
    TLineGridColumn(TLineGrid* grid, const QString& name, const QString& fieldName, TLineColumnKind kind);

    TLineGrid* Grid() const { return fGrid; }
    const QString& FieldName() const { return fFieldName; }
    TLineColumnKind Kind() const { return fKind; }

    QString Caption;
    bool ReadOnly = false;
    // Money and float columns: the display format ("#,##0.00", sections as in the list grids) and
    // the decimals shown. Money keeps its four decimals; only the display rounds.
    QString DisplayFormat = QStringLiteral("#,##0.00");
    int Decimals = 2;
    // The grid's shared number format: sets the format and the decimals only where the window left
    // them as they were (as constructed or as the shared format last set them).
    void ApplySharedFormat(const QString& format, int decimals);
    // Button columns: false takes the cell's button away (no lookup, no F4).
    bool ButtonVisible = true;
    // Drawn as read-only (the framework's read-only colour, black text), editable or not.
    bool ReadOnlyLook = false;

    // Pick columns: the texts of the drop-down ("key ~ value"); the cell stores the key.
    void SetPickItems(const QStringList& items) { fPickItems = items; }
    const QStringList& PickItems() const { return fPickItems; }
    // The pick text of a stored key (the key itself when no item has it).
    QString PickTextOf(const QString& key) const;

    // Button columns: true when the button opens the lookup (the Name does not end in "NoRet").
    bool IsLookup() const;
    // Runs the button for the grid's current row as a click would.
    void ClickButton();
    // A lookup's chosen key goes into this column's field of the current row.
    void WriteLookupKey(const QString& keyField, const QString& key) override;

signals:
    void buttonClicked(TLineGridColumn* column);
    void lookupRequested(TLineGridColumn* column);

private:
    TLineGrid* fGrid;
    QString fFieldName;
    TLineColumnKind fKind;
    QStringList fPickItems;
    QString fSharedFormat;
    int fSharedDecimals = 2;
};

// Why a row cannot stay as it is: the column to put the focus on and the message shown.
struct TLineRefusal
{
    QString column;
    QString message;
};

// The editable grid of a document's lines. The rows live in a memory table the dialog owns (it
// defines the fields; the grid writes the typed values into them); the grid adds, inserts and
// deletes rows, edits cells by their column's kind and sums columns in its footer.
//
// Keys: Down on the last row adds a row, Insert inserts one before the current row, Ctrl+Delete
// deletes the current row, Enter and Tab go to the next editable cell (on to the next row), F4
// runs a button column's button. A typed value that is not one of the column's kind stays in its
// editor with a message; it is never stored.
//
// A row is posted when the user leaves it, by Post and by ValidateRows: BeforePost may refuse it
// (the focus stays on the refused column), AfterPost follows for a row that was added or changed.
// The hooks run with the table's cursor on their row; see the members below.
class TLineGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TLineGrid(QWidget* parent = nullptr);
    ~TLineGrid() override;

    // The table is not owned. Call Reload after the dialog changed its rows itself.
    void SetDataSet(TMemTable* table);
    TMemTable* DataSet() const { return fTable; }
    void Reload();

    // Columns in display order; the grid owns them. The field must be one of the table's.
    TLineGridColumn* AddColumn(const QString& name, const QString& fieldName, TLineColumnKind kind);
    TLineGridColumn* Column(const QString& name) const;
    const std::vector<TLineGridColumn*>& Columns() const { return fColumns; }
    // Column captions by column Name (a window's language section); a missing one shows the Name.
    void SetCaptions(const TNameValueList& texts);
    // Money columns take the grid currency format, float columns the float format.
    void SetNumberFormat(const TEntryFormatNumber& format);
    // The grid's own texts (buttons, messages), the "TLineGrid" section of the language file.
    void SetGridTexts(const TNameValueList& texts);

    void SetSummaries(const std::vector<TSummaryItem>& items);
    // The footer text of a field's summary; empty when it has none.
    QString SummaryText(const QString& field) const;

    // Refuses a row: called with the table's cursor on the row when the user leaves it, before a
    // row is added and by ValidateRows. nullopt lets the row pass.
    using TRowValidator = std::function<std::optional<TLineRefusal>(TMemTable& table)>;
    void SetRowValidator(TRowValidator validator) { BeforePost = std::move(validator); }

    // The hooks of a document's lines (each may be empty).
    TRowValidator BeforePost;                      // the row validator above
    std::function<void(TMemTable&)> AfterPost;     // an added or changed row was posted
    std::function<void(TMemTable&)> OnNewRecord;   // prefills a row the user adds
    std::function<void(TMemTable&)> AfterScroll;   // another row became current
    std::function<bool(TMemTable&)> BeforeDelete;  // false keeps the row
    std::function<void()> AfterDelete;             // a row is gone
    // Asks the grid's "Confirmation__DeleteLine" before a row is deleted (No keeps it).
    bool ConfirmDelete = false;

    // An empty row after the last one: what is typed or looked up into it adds a line (prefilled
    // by OnNewRecord first), and a new empty row follows. Off by default.
    void SetNewItemRow(bool on);
    // Locked: rows can be neither added, inserted nor deleted (keys, buttons and slots alike) and
    // the new-item row is off; unlocking brings the new-item row back when it was on.
    void SetLocked(bool locked);
    bool IsLocked() const { return fLocked; }
    // Shows or hides a column; a hidden column is skipped by Tab and Enter.
    void SetColumnVisible(const QString& name, bool visible);
    bool IsColumnVisible(const QString& name) const;
    // Redraws the cells after a column's ReadOnly, ButtonVisible or ReadOnlyLook changed.
    void ColumnsChanged();
    // True for the row index of the new-item row (RowCount() while it is shown).
    bool IsNewItemRow(int row) const { return fNewItemRow && row == RowCount(); }
    // True while a row has changes not posted yet.
    bool IsModified() const { return fChangedRow >= 0; }
    // True while a cell's editor is open.
    bool IsEditing() const;
    // Stores an open editor and checks every row; the first refused row gets the focus on its
    // column and its message is shown. False when a row or the open editor was refused.
    bool ValidateRows();

    // The table's rows (without the new-item row).
    int RowCount() const;
    // The view's current row; RowCount() on the new-item row, -1 without one.
    int CurrentRow() const;
    QString CurrentColumnName() const;
    bool SetCurrentCell(int row, const QString& columnName);

    // The column that takes the width the others leave (the last free text shown); -1 when none,
    // and then the last column stretches.
    int SpareWidthColumn() const;

    // The rows as the view shows them (display texts, check states).
    QAbstractItemModel* Model() const;
    QTableView* View() const;

    QToolButton* bAddLine;
    QToolButton* bInsertLine;
    QToolButton* bDeleteLine;

public slots:
    // Adds a row after the last one (once the current row passes) and puts the focus on it.
    bool AppendRow();
    // Inserts a row before the current one (at the end when there is none).
    bool InsertRow();
    // Deletes the current row (after the question and BeforeDelete, when set).
    void DeleteRow();
    // Stores the open editor and posts the current row; false when it was refused.
    bool Post();
    // Drops the open editor's text and the current row's changes since it was last posted: an
    // added row goes (AfterDelete runs), a changed one gets its posted values back (AfterPost runs).
    void Cancel();
    // Move to the first, previous, next or last line, keeping the column (the row left is posted).
    void First();
    void Prior();
    void Next();
    void Last();

signals:
    void RowsChanged();
    // The current row, the rows or their posted state changed (for a navigator's buttons).
    void StateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TLineGridView;
    friend class TLineGridDelegate;
    friend class TLineGridColumn;
    friend class TLineGridModel;
    // Key handling shared by the grid and its cell editors; true when the key was used.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    void MoveToNextCell(bool backwards);
    int FirstEditableColumn() const;
    bool IsEditable(int column) const;
    // Checks the row; on refusal focuses it and shows the message.
    bool RowPasses(int row);
    // RowPasses, then AfterPost when the row was added or changed.
    bool PostRow(int row);
    // The view's rows: the table's and the new-item row.
    int ViewRowCount() const;
    // A cell of the row is about to change: keeps the row's posted values for Cancel.
    void RowChanging(int row);
    // The new-item row becomes a line of the table (prefilled), with a new empty row after it.
    void AddNewItemLine();
    // Adds an empty row at the place, prefills it and puts the focus on it.
    bool AddRowAt(int row);
    void MoveToRow(int row);
    void TellScroll();
    void CurrentRowChanged(int current, int previous);
    void FocusCell(int row, int column, bool openEditor);
    void RunButton(TLineGridColumn* column);
    // Gives the spare width to SpareWidthColumn, so the grid is never half empty.
    void SpreadSpareWidth();
    // Widens every column that is narrower than its caption, its sum or (for figures) one of its
    // values: a header, a sum or a figure is never cut.
    void KeepCaptionsWhole();
    int ColumnIndex(const QString& name) const;
    TLineGridDelegate* Delegate() const;
    QString GridText(const QString& key) const { return fGridTexts.Value(key); }

    TMemTable* fTable = nullptr;
    std::vector<TLineGridColumn*> fColumns;
    TLineGridModel* fModel;
    TLineGridView* fView;
    TLineGridFooter* fFooter;
    TNameValueList fGridTexts;
    bool fSilentMove = false;
    bool fSpreading = false;  // the spare width is being given, not a width chosen
    bool fNewItemRow = false;
    bool fLocked = false;
    bool fNewItemRowWhenUnlocked = false;
    // The row with changes not posted yet (-1: none); its posted values (none for an added row).
    int fChangedRow = -1;
    std::optional<std::vector<std::optional<QString>>> fPostedValues;
};
