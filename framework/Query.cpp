#include "framework/Query.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/Errors.h"

namespace {
constexpr quint32 kChunkSize = 1u << 20;
// Chunks grow from this size to kChunkSize, so that a one-row answer does not cost a megabyte.
constexpr quint32 kFirstChunkSize = 4u << 10;

// Lengths are written as base-128 varints: one byte for cells shorter than 127 bytes.
void PutVarint(std::string& out, quint64 value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

quint64 GetVarint(const char*& p)
{
    quint64 value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(*p++);
        value |= static_cast<quint64>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
        shift += 7;
    }
}

// A row record: the cell count, then per cell 0 for NULL or its byte length + 1, and the bytes.
using TCellBytes = std::optional<QByteArray>;

std::string EncodeRow(const std::vector<TCellBytes>& cells)
{
    std::string out;
    PutVarint(out, cells.size());
    for (const auto& cell : cells) {
        PutVarint(out, cell ? static_cast<quint64>(cell->size()) + 1 : 0);
        if (cell)
            out.append(cell->constData(), static_cast<size_t>(cell->size()));
    }
    return out;
}

// Moves `p` to the cell's tag; false when the row has fewer cells.
bool SeekCell(const char*& p, int column)
{
    const quint64 count = GetVarint(p);
    if (column < 0 || static_cast<quint64>(column) >= count)
        return false;
    for (int c = 0; c < column; ++c) {
        const quint64 tag = GetVarint(p);
        if (tag)
            p += tag - 1;
    }
    return true;
}

std::vector<TCellBytes> DecodeRow(const char* p)
{
    const quint64 count = GetVarint(p);
    std::vector<TCellBytes> cells(count);
    for (auto& cell : cells)
        if (const quint64 tag = GetVarint(p)) {
            cell = QByteArray(p, static_cast<qsizetype>(tag - 1));
            p += tag - 1;
        }
    return cells;
}

qint64 RecordSize(const char* p)
{
    const char* start = p;
    const quint64 count = GetVarint(p);
    for (quint64 c = 0; c < count; ++c)
        if (const quint64 tag = GetVarint(p))
            p += tag - 1;
    return p - start;
}
}  // namespace

char* TRowStore::Allocate(quint32 bytes, TPlace& place)
{
    if (fChunks.empty() || fChunks.back().size - fChunks.back().used < bytes) {
        TChunk chunk;
        const quint32 grown = kFirstChunkSize << std::min<size_t>(fChunks.size(), 8);
        chunk.size = std::max(std::min(kChunkSize, grown), bytes);
        chunk.data = std::make_unique_for_overwrite<char[]>(chunk.size);  // every byte is written before it is read
        fChunks.push_back(std::move(chunk));
    }
    TChunk& chunk = fChunks.back();
    place = {static_cast<quint32>(fChunks.size() - 1), chunk.used};
    chunk.used += bytes;
    fUsed += bytes;
    return chunk.data.get() + place.offset;
}

const char* TRowStore::RowData(int row) const
{
    const TPlace& place = fRows[static_cast<size_t>(row)];
    return fChunks[place.chunk].data.get() + place.offset;
}

void TRowStore::AppendRow(const char* const* values, const unsigned long* lengths, int count)
{
    std::string record;
    PutVarint(record, static_cast<quint64>(count));
    for (int c = 0; c < count; ++c) {
        PutVarint(record, values[c] ? static_cast<quint64>(lengths[c]) + 1 : 0);
        if (values[c])
            record.append(values[c], lengths[c]);
    }
    TPlace place;
    std::memcpy(Allocate(static_cast<quint32>(record.size()), place), record.data(), record.size());
    fRows.push_back(place);
}

void TRowStore::AppendRow(const std::vector<std::optional<QString>>& values)
{
    std::vector<TCellBytes> cells(values.size());
    for (size_t c = 0; c < values.size(); ++c)
        if (values[c])
            cells[c] = values[c]->toUtf8();
    const std::string record = EncodeRow(cells);
    TPlace place;
    std::memcpy(Allocate(static_cast<quint32>(record.size()), place), record.data(), record.size());
    fRows.push_back(place);
}

bool TRowStore::CellBytes(int row, int column, const char** data, qsizetype* size) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const char* p = RowData(row);
    if (!SeekCell(p, column))
        return false;
    const quint64 tag = GetVarint(p);
    if (!tag)
        return false;
    *data = p;
    *size = static_cast<qsizetype>(tag - 1);
    return true;
}

std::optional<QString> TRowStore::Cell(int row, int column) const
{
    const char* data = nullptr;
    qsizetype size = 0;
    if (!CellBytes(row, column, &data, &size))
        return std::nullopt;
    return QString::fromUtf8(data, size);
}

void TRowStore::SetCell(int row, int column, const std::optional<QString>& value)
{
    const char* old = RowData(row);
    std::vector<TCellBytes> cells = DecodeRow(old);
    const qint64 oldSize = RecordSize(old);
    if (static_cast<size_t>(column) >= cells.size())
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = value ? std::optional(value->toUtf8()) : std::nullopt;
    // A changed row is written anew at the end; the old record is garbage until the next compaction.
    const std::string record = EncodeRow(cells);
    TPlace place;
    std::memcpy(Allocate(static_cast<quint32>(record.size()), place), record.data(), record.size());
    fRows[static_cast<size_t>(row)] = place;
    fGarbage += oldSize;
    if (fGarbage > static_cast<qint64>(kChunkSize) && fGarbage * 2 > fUsed)
        Compact();
}

void TRowStore::EraseRow(int row)
{
    fGarbage += RecordSize(RowData(row));
    fRows.erase(fRows.begin() + row);
}

void TRowStore::Clear()
{
    fRows.clear();
    fRows.shrink_to_fit();
    fChunks.clear();
    fGarbage = 0;
    fUsed = 0;
}

void TRowStore::Compact()
{
    TRowStore fresh;
    fresh.fRows.reserve(fRows.size());
    for (size_t r = 0; r < fRows.size(); ++r) {
        const char* p = RowData(static_cast<int>(r));
        const auto size = static_cast<quint32>(RecordSize(p));
        TPlace place;
        std::memcpy(fresh.Allocate(size, place), p, size);
        fresh.fRows.push_back(place);
    }
    *this = std::move(fresh);
}

const QString& TField::FieldName() const
{
    return fQuery->fFields.at(fColumn).name;
}

TFieldType TField::DataType() const
{
    return fQuery->fFields.at(fColumn).type;
}

std::optional<QString> TField::Cell() const
{
    const int row = fQuery->CurrentRow();
    if (row < 0)
        return std::nullopt;
    return fQuery->fStore.Cell(row, fColumn);
}

void TField::Write(std::optional<QString> value)
{
    const int row = fQuery->CurrentRow();
    if (row < 0)
        throw EAppError(QStringLiteral("No current row to write to."));
    fQuery->fStore.SetCell(row, fColumn, value);
}

bool TField::IsNull() const
{
    return !Cell().has_value();
}

QString TField::AsString() const
{
    return Cell().value_or(QString());
}

int TField::AsInteger() const
{
    return static_cast<int>(AsInt64());
}

qint64 TField::AsInt64() const
{
    const QString s = AsString().trimmed();
    bool ok = false;
    qint64 v = s.toLongLong(&ok);
    if (!ok && !s.isEmpty())
        v = static_cast<qint64>(s.toDouble());
    return v;
}

double TField::AsFloat() const
{
    return AsString().trimmed().toDouble();
}

TAmount TField::AsAmount() const
{
    const std::optional<QString> text = Cell();
    if (!text)
        return TAmount();
    TAmount a;
    if (!TAmount::TryParse(text->trimmed(), a))
        throw EAppError(QStringLiteral("'%1' is not a valid amount for the field %2.").arg(*text, FieldName()));
    return a;
}

QDate TField::AsDate() const
{
    const QString s = AsString();
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime TField::AsDateTime() const
{
    const QString s = AsString();
    if (s.size() <= 10)
        return QDateTime(AsDate(), QTime(0, 0));
    return QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool TField::AsBoolean() const
{
    const QString s = AsString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok && v != 0;
}

void TField::Clear()
{
    Write(std::nullopt);
}

void TField::SetAsString(const QString& value)
{
    Write(value);
}

void TField::SetAsInteger(qint64 value)
{
    Write(QString::number(value));
}

void TField::SetAsFloat(double value)
{
    Write(QString::number(value, 'g', 17));
}

void TField::SetAsAmount(TAmount value)
{
    Write(value.ToString());
}

void TField::SetAsDate(const QDate& value)
{
    if (!value.isValid())
        Write(std::nullopt);
    else
        Write(value.toString(QStringLiteral("yyyy-MM-dd")));
}

void TField::SetAsDateTime(const QDateTime& value)
{
    if (!value.isValid())
        Write(std::nullopt);
    else
        Write(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void TField::SetAsBoolean(bool value)
{
    Write(value ? QStringLiteral("1") : QStringLiteral("0"));
}

TQuery::TQuery(std::vector<TFieldDef> fields, std::vector<TRow> rows)
{
    Assign(std::move(fields), std::move(rows));
}

void TQuery::Assign(std::vector<TFieldDef> fields, std::vector<TRow> rows)
{
    BeginFill(std::move(fields));
    fStore.Reserve(static_cast<qsizetype>(rows.size()));
    for (const TRow& row : rows)
        fStore.AppendRow(row);
    EndFill();
}

void TQuery::BeginFill(std::vector<TFieldDef> fields)
{
    Close();
    fFields = std::move(fields);
}

void TQuery::EndFill()
{
    fActive = true;
    RebuildVisible();
    First();
}

void TQuery::Close()
{
    const bool held = fActive || !fFields.empty() || fStore.RowCount() > 0;
    fFields.clear();
    fStore.Clear();
    fVisible.clear();
    fVisible.shrink_to_fit();
    fPos = 0;
    fActive = false;
    if (held)
        NotifyReset();
}

std::shared_ptr<void> TQuery::WatchReset(std::function<void()> listener)
{
    auto token = std::make_shared<std::function<void()>>(std::move(listener));
    fResetListeners.push_back(token);
    return token;
}

void TQuery::NotifyReset()
{
    std::erase_if(fResetListeners, [](const auto& listener) { return listener.expired(); });
    const auto listeners = fResetListeners;  // a listener may watch or stop watching while called
    for (const auto& weak : listeners)
        if (const auto listener = weak.lock())
            (*listener)();
}

int TQuery::FieldIndex(const QString& name) const
{
    // Callers nearly always spell the name as the statement does: that match is a plain compare,
    // and calculated columns ask for every row.
    for (size_t i = 0; i < fFields.size(); ++i)
        if (fFields[i].name == name)
            return static_cast<int>(i);
    for (size_t i = 0; i < fFields.size(); ++i)
        if (fFields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QStringList TQuery::FieldNames() const
{
    QStringList names;
    for (const auto& f : fFields)
        names << f.name;
    return names;
}

TField TQuery::FieldByName(const QString& name)
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw EAppError(QStringLiteral("Field '%1' not found").arg(name));
    return TField(this, i);
}

std::optional<TField> TQuery::FindField(const QString& name)
{
    const int i = FieldIndex(name);
    if (i < 0)
        return std::nullopt;
    return TField(this, i);
}

int TQuery::RecordCount() const
{
    return static_cast<int>(fVisible.size());
}

int TQuery::CurrentRow() const
{
    if (fPos < 0 || fPos >= static_cast<int>(fVisible.size()))
        return -1;
    return fVisible[fPos];
}

void TQuery::First()
{
    fPos = 0;
    fBof = true;
}

void TQuery::Next()
{
    if (fPos < static_cast<int>(fVisible.size()))
        ++fPos;
    fBof = false;
}

void TQuery::Prior()
{
    if (fPos > 0)
        --fPos;
    else
        fBof = true;
}

void TQuery::Last()
{
    fPos = fVisible.empty() ? 0 : static_cast<int>(fVisible.size()) - 1;
    fBof = fVisible.empty();
}

bool TQuery::Eof() const
{
    return fPos >= static_cast<int>(fVisible.size());
}

int TQuery::RecNo() const
{
    return Eof() ? 0 : fPos + 1;
}

void TQuery::MoveTo(int recNo)
{
    fPos = std::clamp(recNo - 1, 0, static_cast<int>(fVisible.size()));
    fBof = fPos == 0;
}

bool TQuery::Locate(const QString& field, const QString& value)
{
    const int column = FieldIndex(field);
    if (column < 0)
        return false;
    for (size_t p = 0; p < fVisible.size(); ++p) {
        const auto cell = fStore.Cell(fVisible[p], column);
        if (cell && cell->compare(value, Qt::CaseInsensitive) == 0) {
            fPos = static_cast<int>(p);
            return true;
        }
    }
    return false;
}

void TQuery::SetFilter(TRowFilter filter)
{
    fFilter = std::move(filter);
    RebuildVisible();
    First();
}

void TQuery::RebuildVisible()
{
    const int rows = fStore.RowCount();
    fVisible.clear();
    fVisible.reserve(static_cast<size_t>(rows));
    if (!fFilter) {
        for (int i = 0; i < rows; ++i)
            fVisible.push_back(i);
        return;
    }
    // The filter reads the row through the cursor, so expose every row once in turn.
    std::vector<int> all(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        all[static_cast<size_t>(i)] = i;
    std::swap(fVisible, all);
    std::vector<int> kept;
    for (size_t p = 0; p < fVisible.size(); ++p) {
        fPos = static_cast<int>(p);
        if (fFilter(*this))
            kept.push_back(fVisible[p]);
    }
    fVisible = std::move(kept);
    fPos = 0;
}

void TMemTable::AddField(const QString& name, TFieldType type)
{
    fFields.push_back({name, type});  // rows written before read the new cell as NULL
}

void TMemTable::ClearFields()
{
    Close();
}

void TMemTable::Open()
{
    Assign(std::vector<TFieldDef>(fFields), {});
}

void TMemTable::Append()
{
    fStore.AppendRow(TRow(fFields.size()));
    fVisible.push_back(fStore.RowCount() - 1);
    fPos = static_cast<int>(fVisible.size()) - 1;
}

void TMemTable::EmptyTable()
{
    fStore.Clear();
    fVisible.clear();
    fPos = 0;
    NotifyReset();
}

void TMemTable::Delete()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    const int pos = fPos;
    fStore.EraseRow(row);
    RebuildVisible();
    fPos = std::min(pos, static_cast<int>(fVisible.size()));
}
