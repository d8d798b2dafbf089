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
    void SetRowValidator(TRowValidator validator) { fValidator = std::move(validator); }
    // Stores an open editor and checks every row; the first refused row gets the focus on its
    // column and its message is shown. False when a row or the open editor was refused.
    bool ValidateRows();

    int RowCount() const;
    int CurrentRow() const;
    QString CurrentColumnName() const;
    bool SetCurrentCell(int row, const QString& columnName);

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
    // Deletes the current row.
    void DeleteRow();

signals:
    void RowsChanged();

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
    void CurrentRowChanged(int current, int previous);
    void FocusCell(int row, int column, bool openEditor);
    void RunButton(TLineGridColumn* column);
    int ColumnIndex(const QString& name) const;
    TLineGridDelegate* Delegate() const;
    QString GridText(const QString& key) const { return fGridTexts.Value(key); }

    TMemTable* fTable = nullptr;
    std::vector<TLineGridColumn*> fColumns;
    TLineGridModel* fModel;
    TLineGridView* fView;
    TLineGridFooter* fFooter;
    TNameValueList fGridTexts;
    TRowValidator fValidator;
    bool fSilentMove = false;
};
