#include "framework/Query.h"

#include <algorithm>

#include "framework/Errors.h"

namespace {
const std::optional<QString> kNull;
}

const QString& TField::FieldName() const
{
    return fQuery->fFields.at(fColumn).name;
}

TFieldType TField::DataType() const
{
    return fQuery->fFields.at(fColumn).type;
}

const std::optional<QString>& TField::Cell() const
{
    const int row = fQuery->CurrentRow();
    if (row < 0)
        return kNull;
    return fQuery->fRows[row].at(fColumn);
}

std::optional<QString>& TField::CellForWrite()
{
    const int row = fQuery->CurrentRow();
    if (row < 0)
        throw EAppError(QStringLiteral("No current row to write to."));
    return fQuery->fRows[row].at(fColumn);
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
    TAmount a;
    TAmount::TryParse(AsString(), a);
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
    CellForWrite().reset();
}

void TField::SetAsString(const QString& value)
{
    CellForWrite() = value;
}

void TField::SetAsInteger(qint64 value)
{
    CellForWrite() = QString::number(value);
}

void TField::SetAsFloat(double value)
{
    CellForWrite() = QString::number(value, 'g', 17);
}

void TField::SetAsAmount(TAmount value)
{
    CellForWrite() = value.ToString();
}

void TField::SetAsDate(const QDate& value)
{
    if (!value.isValid())
        CellForWrite().reset();
    else
        CellForWrite() = value.toString(QStringLiteral("yyyy-MM-dd"));
}

void TField::SetAsDateTime(const QDateTime& value)
{
    if (!value.isValid())
        CellForWrite().reset();
    else
        CellForWrite() = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void TField::SetAsBoolean(bool value)
{
    CellForWrite() = value ? QStringLiteral("1") : QStringLiteral("0");
}

TQuery::TQuery(std::vector<TFieldDef> fields, std::vector<TRow> rows)
{
    Assign(std::move(fields), std::move(rows));
}

void TQuery::Assign(std::vector<TFieldDef> fields, std::vector<TRow> rows)
{
    fFields = std::move(fields);
    fRows = std::move(rows);
    fActive = true;
    RebuildVisible();
    First();
}

void TQuery::Close()
{
    fFields.clear();
    fRows.clear();
    fVisible.clear();
    fPos = 0;
    fActive = false;
}

int TQuery::FieldIndex(const QString& name) const
{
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
        const auto& cell = fRows[fVisible[p]][column];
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
    fVisible.clear();
    fVisible.reserve(fRows.size());
    if (!fFilter) {
        for (size_t i = 0; i < fRows.size(); ++i)
            fVisible.push_back(static_cast<int>(i));
        return;
    }
    // The filter reads the row through the cursor, so expose every row once in turn.
    std::vector<int> all(fRows.size());
    for (size_t i = 0; i < fRows.size(); ++i)
        all[i] = static_cast<int>(i);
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
    fFields.push_back({name, type});
    for (auto& row : fRows)
        row.resize(fFields.size());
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
    fRows.emplace_back(fFields.size());
    fVisible.push_back(static_cast<int>(fRows.size()) - 1);
    fPos = static_cast<int>(fVisible.size()) - 1;
}

void TMemTable::EmptyTable()
{
    fRows.clear();
    fVisible.clear();
    fPos = 0;
}

void TMemTable::Delete()
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    const int pos = fPos;
    fRows.erase(fRows.begin() + row);
    RebuildVisible();
    fPos = std::min(pos, static_cast<int>(fVisible.size()));
}
