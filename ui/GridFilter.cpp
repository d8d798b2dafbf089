/*
 * Parses the column conditions the user types, checks them against column kinds and keeps them in
 * TGridFilter, one per field, with names matched case-insensitively. Bind resolves each condition
 * against one dataset's column and parses its operand once in that column's kind. Holds then
 * compares each row's cell as an amount, number or time, and falls back to the shown text.
 * RowFilter wraps a copy of the filter as a dataset row predicate, and Text writes the conditions
 * out for display.
 */
#include "ui/GridFilter.h"

#include <QDate>
#include <QDateTime>
#include <cstring>
#include <memory>

namespace {
// Longest first, so that ">=" is not read as ">".
const std::pair<const char*, TFilterOperator> kOperators[] = {
    {"<>", TFilterOperator::NotEqual},    {"!=", TFilterOperator::NotEqual}, {">=", TFilterOperator::GreaterOrEqual},
    {"<=", TFilterOperator::LessOrEqual}, {"=", TFilterOperator::Equal},     {">", TFilterOperator::Greater},
    {"<", TFilterOperator::Less}};
const QString kContains = QStringLiteral("contains");

// Trims, then drops one pair of matching quotes: 'abc' in single or double quotes gives abc, while
// mismatched quotes or a lone quote stay as they are.
QString Unquoted(QString text)
{
    text = text.trimmed();
    if (text.size() >= 2 &&
        ((text.startsWith('\'') && text.endsWith('\'')) || (text.startsWith('"') && text.endsWith('"'))))
        text = text.mid(1, text.size() - 2);
    return text;
}

// The first table entry with the operator wins, so NotEqual is written '<>', never '!='.
QString Symbol(TFilterOperator op)
{
    for (const auto& [symbol, value] : kOperators)
        if (value == op)
            return QString::fromLatin1(symbol);
    return op == TFilterOperator::Contains ? kContains : QStringLiteral("in");
}

// A typed number as the user writes it, thousands separators allowed.
QString PlainNumber(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return plain;
}

std::optional<QDateTime> ParseTime(const QString& text)
{
    // Date-time formats are tried first, so a typed time is kept; a date alone is read as the
    // start of that day, and no matching format gives nullopt.
    for (const char* format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm"})
        if (const QDateTime t = QDateTime::fromString(text, QString::fromLatin1(format)); t.isValid())
            return t;
    for (const char* format : {"dd/MM/yyyy", "yyyy-MM-dd", "d/M/yyyy"})
        if (const QDate d = QDate::fromString(text, QString::fromLatin1(format)); d.isValid())
            return d.startOfDay();
    return std::nullopt;
}

template <typename T>
int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool Satisfies(TFilterOperator op, int order)
{
    switch (op) {
        case TFilterOperator::Equal:
            return order == 0;
        case TFilterOperator::NotEqual:
            return order != 0;
        case TFilterOperator::Less:
            return order < 0;
        case TFilterOperator::LessOrEqual:
            return order <= 0;
        case TFilterOperator::Greater:
            return order > 0;
        case TFilterOperator::GreaterOrEqual:
            return order >= 0;
        // Contains and AnyOf are decided in Holds before Satisfies is reached.
        default:
            return false;
    }
}
}  // namespace

std::optional<TFilterCondition> TFilterCondition::Parse(const QString& field, const QString& text)
{
    const QString typed = text.trimmed();
    TFilterCondition condition;
    condition.field = field;
    QString operand = typed;
    // 'contains' is tried first, case ignored, and needs no space after it: 'contains x' and
    // 'containsx' both leave x.
    if (typed.startsWith(kContains, Qt::CaseInsensitive)) {
        condition.op = TFilterOperator::Contains;
        operand = typed.mid(kContains.size());
    } else {
        // The table's order makes '>= 10' read as GreaterOrEqual with operand 10, not Greater with
        // '= 10'; text without an operator keeps Equal.
        for (const auto& [symbol, op] : kOperators)
            if (typed.startsWith(QLatin1String(symbol))) {
                condition.op = op;
                operand = typed.mid(static_cast<qsizetype>(strlen(symbol)));
                break;
            }
    }
    operand = Unquoted(operand);
    // '=', 'contains' or an empty quoted value alone leave no operand and give nullopt.
    if (operand.isEmpty())
        return std::nullopt;
    condition.values = {operand};
    return condition;
}

bool TFilterCondition::FitsKind(TColumnKind kind) const
{
    // Only the first value is checked, and list and contains conditions fit every kind. Example:
    // '> 1,000' fits an Integer column because PlainNumber reads 1000.
    if (op == TFilterOperator::Contains || op == TFilterOperator::AnyOf || values.isEmpty())
        return true;
    const QString value = values.first();
    TAmount amount;
    bool ok = false;
    switch (kind) {
        case TColumnKind::Currency:
            return TAmount::TryParse(PlainNumber(value), amount);
        case TColumnKind::Integer:
            PlainNumber(value).toLongLong(&ok);
            return ok;
        case TColumnKind::Float:
        case TColumnKind::Rate:
            PlainNumber(value).toDouble(&ok);
            return ok;
        case TColumnKind::Date:
        case TColumnKind::DateTime:
            return ParseTime(value).has_value();
        default:
            return true;
    }
}

const TFilterCondition* TGridFilter::ConditionOf(const QString& field) const
{
    // The returned pointer points into fConditions and lasts only until the conditions change.
    for (const auto& c : fConditions)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void TGridFilter::Set(const TFilterCondition& condition)
{
    // A condition on a field already present replaces it in place, which keeps its position in
    // Text; a new field is appended.
    for (auto& c : fConditions)
        if (c.field.compare(condition.field, Qt::CaseInsensitive) == 0) {
            c = condition;
            return;
        }
    fConditions.push_back(condition);
}

void TGridFilter::Remove(const QString& field)
{
    std::erase_if(fConditions,
                  [&](const TFilterCondition& c) { return c.field.compare(field, Qt::CaseInsensitive) == 0; });
}

void TGridFilter::SetColumns(const std::vector<TCalculatedColumn>& calculated, const TGridNumberFormat& format)
{
    fCalculated = calculated;
    fFormat = format;
}

TGridFilter::TBound TGridFilter::Bind(const TQuery& dataset, const QString& skipField) const
{
    // The result points at this filter, at the dataset and at each condition, so it is valid only
    // while they live unchanged.
    TBound bound;
    bound.fFilter = this;
    bound.fDataSet = &dataset;
    for (const auto& c : fConditions) {
        if (!skipField.isEmpty() && c.field.compare(skipField, Qt::CaseInsensitive) == 0)
            continue;
        TBound::TItem item{&c, TQueryModel::MakeColumn(&dataset, fCalculated, c.field), {}, {}, {}, {}, {}};
        // A field the dataset cannot resolve drops its condition, which is how such a condition
        // holds for every row.
        if (!item.column.Valid())
            continue;
        const QString value = c.values.value(0);
        item.text = value;
        bool ok = false;
        TAmount amount;
        // An operand that does not parse in the column's kind leaves its optional empty, and Holds
        // then compares text.
        switch (item.column.kind) {
            case TColumnKind::Currency:
                if (TAmount::TryParse(PlainNumber(value), amount))
                    item.amount = amount;
                break;
            case TColumnKind::Integer:
                if (const qint64 n = PlainNumber(value).toLongLong(&ok); ok)
                    item.integer = n;
                break;
            case TColumnKind::Float:
            case TColumnKind::Rate:
                if (const double d = PlainNumber(value).toDouble(&ok); ok)
                    item.real = d;
                break;
            case TColumnKind::Date:
            case TColumnKind::DateTime:
                item.time = ParseTime(value);
                break;
            default:
                break;
        }
        bound.fItems.push_back(std::move(item));
    }
    return bound;
}

bool TGridFilter::TBound::Accepts(int row) const
{
    for (const auto& item : fItems)
        if (!Holds(item, row))
            return false;
    return true;
}

bool TGridFilter::TBound::Holds(const TItem& item, int row) const
{
    const TFilterOperator op = item.condition->op;
    const std::optional<QString> value = TQueryModel::CellValue(*fDataSet, fFilter->fCalculated, item.column, row);
    const auto shown = [&] { return TQueryModel::FormatCell(item.column.kind, value, fFilter->fFormat); };
    // A list condition matches the shown text, and a null cell counts as empty text, so a blank
    // item picked from the list keeps the null cells.
    if (op == TFilterOperator::AnyOf)
        return item.condition->values.contains(value ? shown() : QString());
    // A null cell fails every operator except NotEqual, Contains included.
    if (!value)
        return op == TFilterOperator::NotEqual;
    if (op == TFilterOperator::Contains)
        return shown().contains(item.text, Qt::CaseInsensitive);
    const QString& cell = *value;
    TAmount amount;
    if (item.amount && TAmount::TryParse(cell, amount))
        return Satisfies(op, Order(amount, *item.amount));
    if (item.integer)
        return Satisfies(op, Order(cell.toLongLong(), *item.integer));
    if (item.real)
        return Satisfies(op, Order(cell.toDouble(), *item.real));
    if (item.time) {
        // A Date column compares the ISO day in the cell's first 10 characters; other time columns
        // read the first 19 as 'yyyy-MM-dd hh:mm:ss'.
        const QDateTime t = item.column.kind == TColumnKind::Date
                                ? QDate::fromString(cell.left(10), Qt::ISODate).startOfDay()
                                : QDateTime::fromString(cell.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (t.isValid())
            return Satisfies(op, Order(t, *item.time));
    }
    // Texts, and values the column's kind could not read: compared as shown, case ignored.
    const int order = QString::compare(shown(), item.text, Qt::CaseInsensitive);
    return Satisfies(op, order < 0 ? -1 : (order > 0 ? 1 : 0));
}

TQuery::TRowFilter TGridFilter::RowFilter() const
{
    if (IsEmpty())
        return nullptr;
    // Because of the copy, the row filter keeps these conditions even when the grid's filter
    // changes later.
    auto copy = std::make_shared<const TGridFilter>(*this);
    return [copy](const TQuery& dataset) {
        const int row = dataset.CurrentRow();
        // Each call binds anew, so columns are resolved and operands parsed again for every row
        // checked; a negative current row passes.
        return row < 0 || copy->Bind(dataset).Accepts(row);
    };
}

QString TGridFilter::Text(const std::function<QString(const QString& field)>& caption) const
{
    QStringList parts;
    for (const auto& c : fConditions) {
        QStringList quoted;
        for (const QString& v : c.values)
            quoted << QLatin1Char('\'') + v + QLatin1Char('\'');
        const QString name = QLatin1Char('[') + caption(c.field) + QLatin1Char(']');
        // Example: Name typed '= x' and Kind picked as a and b give "[Name] = 'x' and [Kind] in
        // ('a', 'b')"; a list of one value is written with '='.
        if (c.op == TFilterOperator::AnyOf && quoted.size() != 1)
            parts << name + QStringLiteral(" in (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
        else
            parts << name + QLatin1Char(' ') + (c.op == TFilterOperator::AnyOf ? QStringLiteral("=") : Symbol(c.op)) +
                         QLatin1Char(' ') + quoted.value(0);
    }
    return parts.join(QStringLiteral(" and "));
}
