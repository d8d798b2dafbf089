#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Amount.h"

enum class TFieldType { String, Integer, Float, Decimal, Date, DateTime, Boolean };

// A column of a query: its name and the type its values are read as.
struct TFieldDef
{
    QString name;
    TFieldType type = TFieldType::String;
};

class TQuery;

// The rows of a result, kept compactly: each row is one record of UTF-8 bytes (a length per cell,
// NULL kept apart from empty) in large shared chunks, decoded only when a cell is read. A list of
// 10^6 rows then costs about its text size instead of a string object per cell.
class TRowStore
{
public:
    int RowCount() const { return static_cast<int>(fRows.size()); }
    // NULL (nullopt) also for a row or column that does not exist.
    std::optional<QString> Cell(int row, int column) const;
    // The raw bytes of a cell without decoding them; false for NULL.
    bool CellBytes(int row, int column, const char** data, qsizetype* size) const;

    // A fetched row: `values[i]` is null for NULL, `lengths[i]` its size in bytes.
    void AppendRow(const char* const* values, const unsigned long* lengths, int count);
    void AppendRow(const std::vector<std::optional<QString>>& values);
    void SetCell(int row, int column, const std::optional<QString>& value);
    void EraseRow(int row);
    void Clear();
    void Reserve(qsizetype rows) { fRows.reserve(rows); }

private:
    struct TPlace
    {
        quint32 chunk;
        quint32 offset;
    };
    struct TChunk
    {
        std::unique_ptr<char[]> data;
        quint32 size = 0;
        quint32 used = 0;
    };
    char* Allocate(quint32 bytes, TPlace& place);
    const char* RowData(int row) const;
    void Compact();

    std::vector<TChunk> fChunks;
    std::vector<TPlace> fRows;
    qint64 fGarbage = 0;  // bytes of rows rewritten elsewhere (memory tables)
    qint64 fUsed = 0;
};

// One column of the current row of a query. Values are kept as the server's text, so
// DECIMAL columns are read exactly.
class TField
{
public:
    TField(TQuery* query, int column) : fQuery(query), fColumn(column) {}

    const QString& FieldName() const;
    TFieldType DataType() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsInt64() const;
    double AsFloat() const;
    // NULL reads as 0; text that is no amount throws EAppError.
    TAmount AsAmount() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;  // non-zero numbers and "True" are true

    // Writers, for memory tables.
    void Clear();
    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsAmount(TAmount value);
    void SetAsDate(const QDate& value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBoolean(bool value);

private:
    std::optional<QString> Cell() const;
    void Write(std::optional<QString> value);
    TQuery* fQuery;
    int fColumn;
};

// A buffered result set: column definitions and rows, with a cursor.
// An optional row filter hides rows from the cursor (report sheets filtered like their grid).
class TQuery
{
public:
    using TRow = std::vector<std::optional<QString>>;
    using TRowFilter = std::function<bool(const TQuery&)>;

    TQuery() = default;
    TQuery(std::vector<TFieldDef> fields, std::vector<TRow> rows);
    virtual ~TQuery() = default;
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    // Replaces columns and rows (a list frame's dataset re-opened with a new statement).
    void Assign(std::vector<TFieldDef> fields, std::vector<TRow> rows);
    // Fills the dataset row by row (a result streamed from the server): BeginFill drops the old rows
    // first, so that old and new never sit in memory together; EndFill opens it on the first row.
    void BeginFill(std::vector<TFieldDef> fields);
    void AppendFetched(const char* const* values, const unsigned long* lengths)
    {
        fStore.AppendRow(values, lengths, FieldCount());
    }
    void EndFill();
    void Close();
    // Calls `listener` whenever the rows are dropped (closed, re-filled, emptied), before anything
    // new arrives, so that a view stops reading them. It is called while the returned token lives.
    std::shared_ptr<void> WatchReset(std::function<void()> listener);
    bool Active() const { return fActive; }

    int FieldCount() const { return static_cast<int>(fFields.size()); }
    const TFieldDef& FieldDef(int column) const { return fFields.at(column); }
    int FieldIndex(const QString& name) const;  // case-insensitive; -1 when missing
    QStringList FieldNames() const;
    // Throws EAppError "Field '%s' not found" when the column is missing.
    TField FieldByName(const QString& name);
    std::optional<TField> FindField(const QString& name);
    TField Fields(int column) { return TField(this, column); }

    // Cursor over the visible rows (all rows when no filter is set).
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const;
    bool Bof() const { return fBof; }
    int RecNo() const;  // 1-based position among the visible rows; 0 when empty
    void MoveTo(int recNo);
    // Moves to the first visible row whose column equals the value (case-insensitive); false when none.
    bool Locate(const QString& field, const QString& value);

    void SetFilter(TRowFilter filter);
    void ClearFilter() { SetFilter(nullptr); }
    bool Filtered() const { return static_cast<bool>(fFilter); }
    const TRowFilter& Filter() const { return fFilter; }

    // Raw access by absolute row, for grids and exports.
    int RowCount() const { return fStore.RowCount(); }
    // NULL (nullopt) also outside the rows and columns.
    std::optional<QString> Cell(int row, int column) const { return fStore.Cell(row, column); }
    // Absolute index of the current row; -1 at Eof or when empty.
    int CurrentRow() const;

protected:
    friend class TField;
    void RebuildVisible();
    void NotifyReset();
    std::vector<TFieldDef> fFields;
    TRowStore fStore;
    std::vector<int> fVisible;  // absolute indexes of the visible rows
    int fPos = 0;               // cursor: index into fVisible; == fVisible.size() at Eof

private:
    std::vector<std::weak_ptr<std::function<void()>>> fResetListeners;
    TRowFilter fFilter;
    bool fActive = false;
    bool fBof = true;
};

// A query the program fills itself: define columns, then append rows.
class TMemTable : public TQuery
{
public:
    TMemTable() = default;
    void AddField(const QString& name, TFieldType type);
    void ClearFields();
    void Open();        // makes the table active with its defined columns and no rows
    void Append();      // adds an empty row and makes it current
    void EmptyTable();  // removes every row
    void Delete();      // removes the current row
};
