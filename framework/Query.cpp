#include "framework/Query.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/Errors.h"

namespace {
constexpr quint32 kChunkSize = 1u << 20;
// Chunks grow from this size to kChunkSize, so that a one-row answer does not cost a megabyte.
constexpr quint32 kFirstChunkSize = 4u << 10;

// Lengths and numbers are written as base-128 varints: one byte for values below 128.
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

// A row record: the cell count, then per cell a tag whose low three bits say how the cell is kept
// and whose high bits carry a size or a distance, followed by what the kind needs. Every form
// gives back exactly the text the server sent.
enum TCellKind : quint64 {
    kNull = 0,      // the tag is 0
    kText = 1,      // high bits: byte length; the bytes follow
    kSame = 2,      // high bits: bytes back from this record's start to an earlier kText cell's tag
    kNumber = 3,    // high bits: digits after the point; a zigzag varint of the digits follows
    kDate = 4,      // "YYYY-MM-DD": a varint of YYYYMMDD follows
    kDateTime = 5,  // "YYYY-MM-DD HH:MM:SS": a varint of YYYYMMDDHHMMSS follows
};

// A value repeated from the row above is shared when it is at least this long and its first
// copy is near enough for a short reference; otherwise it is written again and shared from there.
constexpr size_t kMinSameSize = 3;
constexpr quint64 kMaxSameDistance = 2048;

constexpr int kMaxDigits = 18;  // fits a qint64 with room

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number whose text is exactly what PutNumberText writes back: an optional minus, digits without
// a leading zero (but "0"), optionally a point and at least one digit, no negative zero.
bool ParseNumber(const char* p, size_t n, qint64& value, int& scale)
{
    size_t i = 0;
    const bool negative = n > 0 && p[0] == '-';
    if (negative)
        i = 1;
    const size_t intStart = i;
    while (i < n && IsDigit(p[i]))
        ++i;
    const size_t intDigits = i - intStart;
    if (intDigits == 0 || (intDigits > 1 && p[intStart] == '0'))
        return false;
    size_t fracDigits = 0;
    if (i < n) {
        if (p[i] != '.')
            return false;
        const size_t fracStart = ++i;
        while (i < n && IsDigit(p[i]))
            ++i;
        fracDigits = i - fracStart;
        if (fracDigits == 0 || i != n)
            return false;
    }
    if (intDigits + fracDigits > kMaxDigits)
        return false;
    qint64 v = 0;
    for (size_t k = intStart; k < n; ++k)
        if (p[k] != '.')
            v = v * 10 + (p[k] - '0');
    if (negative && v == 0)
        return false;
    value = negative ? -v : v;
    scale = static_cast<int>(fracDigits);
    return true;
}

// Writes the number back as its text into `out` (room for kMaxDigits + 3); returns the length.
size_t PutNumberText(char* out, qint64 value, int scale)
{
    char digits[kMaxDigits + 2];
    int count = 0;
    quint64 v = value < 0 ? static_cast<quint64>(-value) : static_cast<quint64>(value);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (count < scale + 1)
        digits[count++] = '0';
    size_t n = 0;
    if (value < 0)
        out[n++] = '-';
    for (int k = count - 1; k >= 0; --k) {
        out[n++] = digits[k];
        if (k == scale && scale > 0)
            out[n++] = '.';
    }
    return n;
}

// The digits of a text of the given shape ('d' a digit, anything else itself); false when it differs.
bool ParseShape(const char* p, size_t n, const char* shape, quint64& digits)
{
    if (n != std::strlen(shape))
        return false;
    quint64 v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (shape[i] == 'd') {
            if (!IsDigit(p[i]))
                return false;
            v = v * 10 + static_cast<quint64>(p[i] - '0');
        } else if (p[i] != shape[i]) {
            return false;
        }
    }
    digits = v;
    return true;
}

size_t PutShapeText(char* out, const char* shape, quint64 digits)
{
    const size_t n = std::strlen(shape);
    for (size_t i = n; i-- > 0;) {
        if (shape[i] == 'd') {
            out[i] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        } else {
            out[i] = shape[i];
        }
    }
    return n;
}

constexpr const char* kDateShape = "dddd-dd-dd";
constexpr const char* kDateTimeShape = "dddd-dd-dd dd:dd:dd";

quint64 Zigzag(qint64 v)
{
    return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63);
}

qint64 Unzigzag(quint64 v)
{
    return static_cast<qint64>(v >> 1) ^ -static_cast<qint64>(v & 1);
}

// Moves `p` past one cell.
void SkipCell(const char*& p)
{
    const quint64 tag = GetVarint(p);
    switch (tag & 7) {
        case kText:
            p += tag >> 3;
            break;
        case kNumber:
        case kDate:
        case kDateTime:
            GetVarint(p);
            break;
        default:
            break;
    }
}

// Moves `p` to the cell's tag; false when the row has fewer cells.
bool SeekCell(const char*& p, int column)
{
    const quint64 count = GetVarint(p);
    if (column < 0 || static_cast<quint64>(column) >= count)
        return false;
    for (int c = 0; c < column; ++c)
        SkipCell(p);
    return true;
}

qint64 RecordSize(const char* p)
{
    const char* start = p;
    const quint64 count = GetVarint(p);
    for (quint64 c = 0; c < count; ++c)
        SkipCell(p);
    return p - start;
}

// The cell whose tag is at `p`, in the record starting at `record`: its bytes in place or written
// into `buffer` (room for 32); nullopt for NULL.
std::optional<std::string_view> ReadCell(const char* record, const char* p, char* buffer)
{
    quint64 tag = GetVarint(p);
    if ((tag & 7) == kSame) {
        p = record - (tag >> 3);
        tag = GetVarint(p);
    }
    switch (tag & 7) {
        case kText:
            return std::string_view(p, tag >> 3);
        case kNumber:
            return std::string_view(buffer, PutNumberText(buffer, Unzigzag(GetVarint(p)), static_cast<int>(tag >> 3)));
        case kDate:
            return std::string_view(buffer, PutShapeText(buffer, kDateShape, GetVarint(p)));
        case kDateTime:
            return std::string_view(buffer, PutShapeText(buffer, kDateTimeShape, GetVarint(p)));
        default:
            return std::nullopt;
    }
}

// Writes a row record. With the record above it in the same chunk (`above`, `aboveOffset`) and
// this record's own offset there, a text repeated from the row above refers to its first copy.
class TRecordWriter
{
public:
    void Begin(int count, const char* above, qint64 aboveOffset, qint64 offset)
    {
        fRecord.clear();
        PutVarint(fRecord, static_cast<quint64>(count));
        fTargets.clear();
        fOffset = offset;
        if (!above)
            return;
        // Where each cell of the row above keeps its text (as an offset in the chunk), -1 if it has none.
        const char* chunk = above - aboveOffset;
        const char* p = above;
        const quint64 cells = GetVarint(p);
        fTargets.reserve(cells);
        for (quint64 c = 0; c < cells; ++c) {
            const char* at = p;
            const quint64 tag = GetVarint(p);
            if ((tag & 7) == kText)
                fTargets.push_back(at - chunk);
            else if ((tag & 7) == kSame)
                fTargets.push_back(aboveOffset - static_cast<qint64>(tag >> 3));
            else
                fTargets.push_back(-1);
            p = at;
            SkipCell(p);
        }
        fChunk = chunk;
    }

    void Put(int column, const char* p, size_t n, bool null)
    {
        if (null) {
            fRecord.push_back(static_cast<char>(kNull));
            return;
        }
        if (n >= kMinSameSize && static_cast<size_t>(column) < fTargets.size() && fTargets[column] >= 0) {
            const qint64 target = fTargets[column];
            const char* q = fChunk + target;
            const quint64 tag = GetVarint(q);
            const auto distance = static_cast<quint64>(fOffset - target);
            if ((tag >> 3) == n && std::memcmp(q, p, n) == 0 && distance < kMaxSameDistance) {
                PutVarint(fRecord, (distance << 3) | kSame);
                return;
            }
        }
        qint64 number = 0;
        int scale = 0;
        quint64 digits = 0;
        if (n > 0 && n <= kMaxDigits + 2 && (IsDigit(p[0]) || p[0] == '-')) {
            if (ParseNumber(p, n, number, scale)) {
                PutVarint(fRecord, (static_cast<quint64>(scale) << 3) | kNumber);
                PutVarint(fRecord, Zigzag(number));
                return;
            }
            if (ParseShape(p, n, kDateShape, digits)) {
                PutVarint(fRecord, kDate);
                PutVarint(fRecord, digits);
                return;
            }
        }
        if (n == 19 && ParseShape(p, n, kDateTimeShape, digits)) {
            PutVarint(fRecord, kDateTime);
            PutVarint(fRecord, digits);
            return;
        }
        PutVarint(fRecord, (static_cast<quint64>(n) << 3) | kText);
        fRecord.append(p, n);
    }

    const std::string& Record() const { return fRecord; }

private:
    std::string fRecord;
    std::vector<qint64> fTargets;
    const char* fChunk = nullptr;
    qint64 fOffset = 0;
};

using TCellBytes = std::optional<QByteArray>;

std::vector<TCellBytes> DecodeRow(const char* record)
{
    const char* p = record;
    const quint64 count = GetVarint(p);
    std::vector<TCellBytes> cells(count);
    char buffer[32];
    for (auto& cell : cells) {
        if (const auto v = ReadCell(record, p, buffer))
            cell = QByteArray(v->data(), static_cast<qsizetype>(v->size()));
        SkipCell(p);
    }
    return cells;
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

namespace {
// One writer per thread: its buffers are reused from row to row.
thread_local TRecordWriter tWriter;
}  // namespace

void TRowStore::AppendRow(const char* const* values, const unsigned long* lengths, int count)
{
    // The row may refer to the row above when that one sits in the last chunk and this one fits
    // behind it there; otherwise it is written on its own.
    const char* above = nullptr;
    qint64 aboveOffset = 0, offset = 0;
    if (!fRows.empty() && fRows.back().chunk == fChunks.size() - 1) {
        above = fChunks.back().data.get() + fRows.back().offset;
        aboveOffset = fRows.back().offset;
        offset = fChunks.back().used;
    }
    auto write = [&] {
        for (int c = 0; c < count; ++c)
            tWriter.Put(c, values[c], values[c] ? lengths[c] : 0, !values[c]);
    };
    tWriter.Begin(count, above, aboveOffset, offset);
    write();
    if (above && fChunks.back().size - fChunks.back().used < tWriter.Record().size()) {
        tWriter.Begin(count, nullptr, 0, 0);  // a new chunk: no reference across it
        write();
    }
    const std::string& record = tWriter.Record();
    TPlace place;
    std::memcpy(Allocate(static_cast<quint32>(record.size()), place), record.data(), record.size());
    fRows.push_back(place);
}

void TRowStore::AppendRow(const std::vector<std::optional<QString>>& values)
{
    std::vector<QByteArray> bytes(values.size());
    std::vector<const char*> data(values.size(), nullptr);
    std::vector<unsigned long> lengths(values.size(), 0);
    for (size_t c = 0; c < values.size(); ++c)
        if (values[c]) {
            bytes[c] = values[c]->toUtf8();
            data[c] = bytes[c].constData();
            lengths[c] = static_cast<unsigned long>(bytes[c].size());
        }
    AppendRow(data.data(), lengths.data(), static_cast<int>(values.size()));
}

bool TRowStore::CellBytes(int row, int column, const char** data, qsizetype* size) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const char* record = RowData(row);
    const char* p = record;
    if (!SeekCell(p, column))
        return false;
    // A number or date is written out into a buffer of this thread, valid until its next call.
    thread_local char buffer[32];
    const auto bytes = ReadCell(record, p, buffer);
    if (!bytes)
        return false;
    *data = bytes->data();
    *size = static_cast<qsizetype>(bytes->size());
    return true;
}

std::optional<QString> TRowStore::Cell(int row, int column) const
{
    if (row < 0 || row >= RowCount())
        return std::nullopt;
    const char* record = RowData(row);
    const char* p = record;
    if (!SeekCell(p, column))
        return std::nullopt;
    char buffer[32];
    const auto bytes = ReadCell(record, p, buffer);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

namespace {
// A record of its own, referring to no other.
const std::string& EncodeAlone(const std::vector<TCellBytes>& cells)
{
    tWriter.Begin(static_cast<int>(cells.size()), nullptr, 0, 0);
    for (size_t c = 0; c < cells.size(); ++c)
        tWriter.Put(static_cast<int>(c), cells[c] ? cells[c]->constData() : nullptr,
                    cells[c] ? static_cast<size_t>(cells[c]->size()) : 0, !cells[c]);
    return tWriter.Record();
}
}  // namespace

void TRowStore::SetCell(int row, int column, const std::optional<QString>& value)
{
    const char* old = RowData(row);
    std::vector<TCellBytes> cells = DecodeRow(old);
    const qint64 oldSize = RecordSize(old);
    if (static_cast<size_t>(column) >= cells.size())
        cells.resize(static_cast<size_t>(column) + 1);
    cells[static_cast<size_t>(column)] = value ? std::optional(value->toUtf8()) : std::nullopt;
    // A changed row is written anew at the end; the old record is garbage until the next compaction
    // (and stays readable till then: a row below may refer to its text).
    const std::string& record = EncodeAlone(cells);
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
    // Rows are written out in full: a reference into the old chunks would not survive them.
    TRowStore fresh;
    fresh.fRows.reserve(fRows.size());
    for (size_t r = 0; r < fRows.size(); ++r) {
        const std::string& record = EncodeAlone(DecodeRow(RowData(static_cast<int>(r))));
        TPlace place;
        std::memcpy(fresh.Allocate(static_cast<quint32>(record.size()), place), record.data(), record.size());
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
