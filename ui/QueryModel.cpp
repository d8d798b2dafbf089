#include "ui/QueryModel.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// "1234567.50" -> "1,234,567.50"
QString GroupThousands(const QString& plain)
{
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString whole = negative ? plain.mid(1) : plain;
    const qsizetype dot = whole.indexOf(QLatin1Char('.'));
    const QString rest = dot >= 0 ? whole.mid(dot) : QString();
    if (dot >= 0)
        whole.truncate(dot);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + rest;
}

// Puts the number text in place of the number pattern of one format section.
QString PlaceNumber(const QString& section, const QString& number)
{
    static const QRegularExpression pattern(QStringLiteral("[#0][#0,.]*"));
    const auto match = pattern.match(section);
    if (!match.hasMatch())
        return section.isEmpty() ? number : section;
    const QString text = match.captured().contains(QLatin1Char(',')) ? GroupThousands(number) : number;
    return section.left(match.capturedStart()) + text + section.mid(match.capturedEnd());
}

// Picks the section of a "positive;negative;zero" format; `absolute` tells the caller to drop the sign.
QString PickSection(const QString& format, int sign, bool& absolute)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    absolute = false;
    if (sign < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        absolute = true;
        return sections[1];
    }
    if (sign == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return sections[2];
    return sections[0];
}

// The sort key of every row of one column as a number: values themselves for integers, amounts
// and truth values, ranks for texts (case ignored), dates and floating numbers, NULL below all.
// Sorting and grouping then compare numbers only, which keeps 100,000 rows quick.
std::vector<qint64> SortKeys(const TQuery& query, int column, TColumnKind kind)
{
    constexpr qint64 kNull = std::numeric_limits<qint64>::min();
    const int n = query.RowCount();
    std::vector<qint64> keys(n, kNull);
    std::vector<int> present;
    present.reserve(n);
    for (int r = 0; r < n; ++r)
        if (query.Cell(r, column))
            present.push_back(r);
    auto rankBy = [&](auto valueOf) {
        using V = decltype(valueOf(0));
        std::vector<V> values(n);
        for (int r : present)
            values[r] = valueOf(r);
        std::sort(present.begin(), present.end(), [&](int a, int b) { return values[a] < values[b]; });
        qint64 rank = 0;
        for (size_t i = 0; i < present.size(); ++i) {
            if (i > 0 && values[present[i - 1]] < values[present[i]])
                ++rank;
            keys[present[i]] = rank;
        }
    };
    switch (kind) {
        case TColumnKind::Currency:
            for (int r : present) {
                TAmount a;
                keys[r] = TAmount::TryParse(*query.Cell(r, column), a) ? a.Raw() : 0;
            }
            break;
        case TColumnKind::Integer:
            for (int r : present)
                keys[r] = query.Cell(r, column)->toLongLong();
            break;
        case TColumnKind::Boolean:
            for (int r : present) {
                const QString v = *query.Cell(r, column);
                keys[r] = v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v.toLongLong() != 0;
            }
            break;
        case TColumnKind::Float:
            rankBy([&](int r) { return query.Cell(r, column)->toDouble(); });
            break;
        case TColumnKind::Date:
        case TColumnKind::DateTime:
            // ISO text from the server: its text order is its time order
            rankBy([&](int r) { return *query.Cell(r, column); });
            break;
        default:
            rankBy([&](int r) { return query.Cell(r, column)->toCaseFolded(); });
    }
    return keys;
}

bool EndsWithFloat(const QString& field)
{
    return field.section(QLatin1Char('_'), -1).compare(QLatin1String("Float"), Qt::CaseInsensitive) == 0 &&
           field.contains(QLatin1Char('_'));
}
}  // namespace

TQueryModel::TQueryModel(QObject* parent) : QAbstractItemModel(parent)
{
    Rebuild();
}

void TQueryModel::SetDataSet(TQuery* dataset)
{
    fDataSet = dataset;
    // Dropped rows must not be painted while a new result streams in.
    fDataSetWatch = dataset ? dataset->WatchReset([this] { Reload(); }) : nullptr;
    Reload();
}

void TQueryModel::Reload()
{
    beginResetModel();
    Rebuild();
    endResetModel();
}

void TQueryModel::SetColumns(const QStringList& fields)
{
    fColumnFields = fields;
    Reload();
}

void TQueryModel::SetCaptions(const TNameValueList& captions)
{
    SetCaptionLookup([captions](const QString& field) { return captions.Value(field); });
}

void TQueryModel::SetCaptionLookup(TCaptionLookup lookup)
{
    fCaptions = std::move(lookup);
    if (!fDisplay.empty())
        emit headerDataChanged(Qt::Horizontal, 0, DisplayColumnCount() - 1);
}

void TQueryModel::SetNumberFormat(const TGridNumberFormat& format)
{
    fNumberFormat = format;
    Reload();
}

void TQueryModel::SetGroupFields(const QStringList& fields)
{
    fGroupFields = fields;
    fGroupOrders.assign(fields.size(), Qt::AscendingOrder);
    Reload();
}

void TQueryModel::SortByField(const QString& field, Qt::SortOrder order)
{
    const int g = fGroupFields.indexOf(field);
    if (g >= 0 && g < static_cast<int>(fGroupOrders.size()))
        fGroupOrders[g] = order;  // a grouped field orders its groups
    else {
        fSortField = field;
        fSortOrder = order;
    }
    Reload();
}

void TQueryModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= DisplayColumnCount())
        return;
    SortByField(fDisplay[column].field, order);
}

void TQueryModel::SetSummaries(const std::vector<TSummaryItem>& items)
{
    fSummaries.clear();
    for (const auto& item : items)
        fSummaries.push_back({item, QString()});
    ComputeSummaries();
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, DisplayColumnCount() - 1));
}

QString TQueryModel::SummaryText(int column) const
{
    if (column < 0 || column >= DisplayColumnCount())
        return QString();
    return SummaryTextOfField(fDisplay[column].field);
}

QString TQueryModel::SummaryTextOfField(const QString& field) const
{
    for (const auto& s : fSummaries)
        if (s.item.field.compare(field, Qt::CaseInsensitive) == 0)
            return s.text;
    return QString();
}

QString TQueryModel::ColumnField(int column) const
{
    return column >= 0 && column < DisplayColumnCount() ? fDisplay[column].field : QString();
}

QString TQueryModel::ColumnCaption(int column) const
{
    return FieldCaption(ColumnField(column));
}

TColumnKind TQueryModel::ColumnKind(int column) const
{
    return column >= 0 && column < DisplayColumnCount() ? fDisplay[column].kind : TColumnKind::Text;
}

QString TQueryModel::FieldCaption(const QString& field) const
{
    const QString caption = fCaptions ? fCaptions(field) : QString();
    return caption.isEmpty() ? field : caption;
}

// ---- building

TQueryModel::TColumn TQueryModel::MakeColumn(const QString& field) const
{
    TColumn c;
    c.field = field;
    c.index = fDataSet ? fDataSet->FieldIndex(field) : -1;
    if (c.index < 0)
        return c;
    switch (fDataSet->FieldDef(c.index).type) {
        case TFieldType::Integer:
            c.kind = TColumnKind::Integer;
            break;
        case TFieldType::Float:
            c.kind = TColumnKind::Float;
            break;
        case TFieldType::Decimal:
            c.kind = EndsWithFloat(field) ? TColumnKind::Float : TColumnKind::Currency;
            break;
        case TFieldType::Date:
            c.kind = TColumnKind::Date;
            break;
        case TFieldType::DateTime:
            c.kind = TColumnKind::DateTime;
            break;
        case TFieldType::Boolean:
            c.kind = TColumnKind::Boolean;
            break;
        default:
            c.kind = TColumnKind::Text;
    }
    return c;
}

void TQueryModel::Rebuild()
{
    BuildColumns();
    BuildOrder();
    fNodes.assign(1, TNode{});
    fRowNode.assign(fDataSet ? fDataSet->RowCount() : 0, -1);
    fRowPosition.assign(fRowNode.size(), -1);
    BuildGroups(0, 0, static_cast<int>(fOrder.size()), 0);
    ComputeSummaries();
}

void TQueryModel::BuildColumns()
{
    fDisplay.clear();
    fGroupCols.clear();
    if (!fDataSet || !fDataSet->Active())
        return;
    for (const QString& field : fGroupFields) {
        TColumn c = MakeColumn(field);
        if (c.index >= 0)
            fGroupCols.push_back(c);
    }
    const QStringList fields = fColumnFields.isEmpty() ? fDataSet->FieldNames() : fColumnFields;
    for (const QString& field : fields) {
        if (fGroupFields.contains(field, Qt::CaseInsensitive))
            continue;  // shown by its group rows
        TColumn c = MakeColumn(field);
        if (c.index >= 0)
            fDisplay.push_back(c);
    }
}

void TQueryModel::BuildOrder()
{
    fOrder.clear();
    fRecNo.clear();
    if (!fDataSet || !fDataSet->Active())
        return;
    // The dataset's visible rows (a filter may hide some), read through its cursor.
    const int saved = fDataSet->RecNo();
    const int visible = fDataSet->RecordCount();
    fRecNo.assign(fDataSet->RowCount(), 0);
    fOrder.reserve(visible);
    for (int recNo = 1; recNo <= visible; ++recNo) {
        fDataSet->MoveTo(recNo);
        const int row = fDataSet->CurrentRow();
        fOrder.push_back(row);
        fRecNo[row] = recNo;
    }
    if (saved > 0)
        fDataSet->MoveTo(saved);
    else
        fDataSet->First();

    struct TSortKey
    {
        const std::vector<qint64>* keys;
        Qt::SortOrder order;
    };
    fGroupKeys.clear();
    for (const auto& c : fGroupCols)
        fGroupKeys.push_back(SortKeys(*fDataSet, c.index, c.kind));
    std::vector<TSortKey> keys;
    for (size_t g = 0; g < fGroupKeys.size(); ++g)
        keys.push_back({&fGroupKeys[g], g < fGroupOrders.size() ? fGroupOrders[g] : Qt::AscendingOrder});
    std::vector<qint64> sortKeys;
    const int sortIndex = fSortField.isEmpty() ? -1 : fDataSet->FieldIndex(fSortField);
    if (sortIndex >= 0) {
        sortKeys = SortKeys(*fDataSet, sortIndex, MakeColumn(fSortField).kind);
        keys.push_back({&sortKeys, fSortOrder});
    }
    if (keys.empty())
        return;
    std::stable_sort(fOrder.begin(), fOrder.end(), [&keys](int a, int b) {
        for (const auto& k : keys) {
            const qint64 ka = (*k.keys)[a], kb = (*k.keys)[b];
            if (ka != kb)
                return k.order == Qt::AscendingOrder ? ka < kb : ka > kb;
        }
        return false;
    });
}

void TQueryModel::BuildGroups(int node, int begin, int end, int level)
{
    fNodes[node].level = level;
    // The group shows the value of its earliest row in the dataset, whatever the sorting.
    fNodes[node].firstRow = begin < end ? *std::min_element(fOrder.begin() + begin, fOrder.begin() + end) : -1;
    if (level == static_cast<int>(fGroupCols.size())) {
        fNodes[node].begin = begin;
        fNodes[node].end = end;
        for (int p = begin; p < end; ++p) {
            fRowNode[fOrder[p]] = node;
            fRowPosition[fOrder[p]] = p;
        }
        return;
    }
    const std::vector<qint64>& key = fGroupKeys[level];
    for (int i = begin; i < end;) {
        int j = i + 1;
        while (j < end && key[fOrder[j]] == key[fOrder[i]])
            ++j;
        const int child = static_cast<int>(fNodes.size());
        fNodes.push_back(TNode{});
        fNodes[child].parent = node;
        fNodes[child].row = static_cast<int>(fNodes[node].groups.size());
        fNodes[node].groups.push_back(child);
        BuildGroups(child, i, j, level + 1);
        i = j;
    }
}

void TQueryModel::ComputeSummaries()
{
    for (auto& s : fSummaries) {
        s.text.clear();
        const TColumn c = MakeColumn(s.item.field);
        if (c.index < 0)
            continue;
        if (s.item.kind == TSummaryKind::Count) {
            qint64 count = 0;
            for (int row : fOrder)
                count += fDataSet->Cell(row, c.index).has_value() ? 1 : 0;
            s.text = QString::number(count);
            continue;
        }
        if (c.kind == TColumnKind::Currency) {
            TAmount total;  // exact: no double on the way
            for (int row : fOrder)
                if (const auto& cell = fDataSet->Cell(row, c.index)) {
                    TAmount a;
                    if (TAmount::TryParse(*cell, a))
                        total += a;
                }
            s.text = FormatAmount(fNumberFormat.currencyFormat, fNumberFormat.currencyDecimals, total);
        } else if (c.kind == TColumnKind::Integer) {
            qint64 total = 0;
            for (int row : fOrder)
                if (const auto& cell = fDataSet->Cell(row, c.index))
                    total += cell->toLongLong();
            s.text = QString::number(total);
        } else if (c.kind == TColumnKind::Float) {
            double total = 0;
            for (int row : fOrder)
                if (const auto& cell = fDataSet->Cell(row, c.index))
                    total += cell->toDouble();
            s.text = FormatFloat(fNumberFormat.floatFormat, fNumberFormat.floatDecimals, total);
        }
    }
}

// ---- texts

QString TQueryModel::FormatAmount(const QString& format, int decimals, TAmount amount)
{
    const TAmount rounded = amount.Rounded(std::clamp(decimals, 0, 4));
    bool absolute = false;
    const QString section = PickSection(format, rounded.IsZero() ? 0 : rounded < TAmount() ? -1 : 1, absolute);
    const TAmount shown = absolute ? -rounded : rounded;
    return PlaceNumber(section, shown.ToFixed(std::clamp(decimals, 0, 4)));
}

QString TQueryModel::FormatFloat(const QString& format, int decimals, double value)
{
    const int d = std::clamp(decimals, 0, 15);
    const double rounded = QString::number(value, 'f', d).toDouble();
    bool absolute = false;
    const QString section = PickSection(format, rounded == 0 ? 0 : rounded < 0 ? -1 : 1, absolute);
    return PlaceNumber(section, QString::number(absolute ? -rounded : rounded + 0.0, 'f', d));
}

QString TQueryModel::CellText(const TColumn& column, int row) const
{
    const auto& cell = fDataSet->Cell(row, column.index);
    if (!cell)
        return QString();
    switch (column.kind) {
        case TColumnKind::Currency: {
            TAmount a;
            if (!TAmount::TryParse(*cell, a))
                return *cell;
            return FormatAmount(fNumberFormat.currencyFormat, fNumberFormat.currencyDecimals, a);
        }
        case TColumnKind::Float:
            return FormatFloat(fNumberFormat.floatFormat, fNumberFormat.floatDecimals, cell->toDouble());
        case TColumnKind::Date: {
            const QDate d = QDate::fromString(cell->left(10), Qt::ISODate);
            return d.isValid() ? d.toString(kDateFormat) : *cell;
        }
        case TColumnKind::DateTime: {
            const QDateTime d = QDateTime::fromString(cell->left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            return d.isValid() ? d.toString(kDateTimeFormat) : *cell;
        }
        case TColumnKind::Boolean:
            return (cell->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || cell->toLongLong() != 0)
                       ? QStringLiteral("True")
                       : QStringLiteral("False");
        default:
            return *cell;
    }
}

QString TQueryModel::DisplayText(int row, int column) const
{
    if (!fDataSet || column < 0 || column >= DisplayColumnCount() || row < 0 || row >= fDataSet->RowCount())
        return QString();
    return CellText(fDisplay[column], row);
}

QString TQueryModel::GroupText(const QModelIndex& index) const
{
    const int node = NodeOf(index);
    if (node <= 0 || fNodes[node].firstRow < 0)
        return QString();
    const TColumn& c = fGroupCols[fNodes[node].level - 1];
    return FieldCaption(c.field) + QStringLiteral(" : ") + CellText(c, fNodes[node].firstRow);
}

QModelIndexList TQueryModel::GroupIndexes() const
{
    QModelIndexList groups;
    for (size_t node = 1; node < fNodes.size(); ++node)
        groups << createIndex(fNodes[node].row, 0, static_cast<quintptr>(fNodes[node].parent));
    return groups;
}

int TQueryModel::GroupLevel(const QModelIndex& index) const
{
    const int node = NodeOf(index);
    return node > 0 ? fNodes[node].level - 1 : -1;
}

void TQueryModel::Walk(const std::function<void(int, const QString&)>& onGroup,
                       const std::function<void(int, int)>& onRow) const
{
    std::function<void(int)> visit = [&](int node) {
        const TNode& n = fNodes[node];
        if (HoldsRows(n)) {
            for (int p = n.begin; p < n.end; ++p)
                onRow(n.level, fOrder[p]);
            return;
        }
        for (int child : n.groups) {
            const TColumn& c = fGroupCols[fNodes[child].level - 1];
            onGroup(fNodes[child].level - 1,
                    FieldCaption(c.field) + QStringLiteral(" : ") + CellText(c, fNodes[child].firstRow));
            visit(child);
        }
    };
    visit(0);
}

// ---- rows and indexes

int TQueryModel::NodeOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return 0;
    const int parent = static_cast<int>(index.internalId());
    const TNode& p = fNodes[parent];
    if (HoldsRows(p) || index.row() >= static_cast<int>(p.groups.size()))
        return -1;
    return p.groups[index.row()];
}

bool TQueryModel::IsGroup(const QModelIndex& index) const
{
    return index.isValid() && NodeOf(index) > 0;
}

int TQueryModel::RowOf(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    const TNode& p = fNodes[static_cast<int>(index.internalId())];
    if (!HoldsRows(p))
        return -1;
    const int position = p.begin + index.row();
    return position < p.end ? fOrder[position] : -1;
}

QModelIndex TQueryModel::IndexOfRow(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(fRowNode.size()) || fRowNode[row] < 0)
        return QModelIndex();
    const int node = fRowNode[row];
    return createIndex(fRowPosition[row] - fNodes[node].begin, column, static_cast<quintptr>(node));
}

int TQueryModel::RecNoOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(fRecNo.size()) ? fRecNo[row] : 0;
}

QModelIndex TQueryModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return QModelIndex();
    const int node = NodeOf(parent);
    if (node < 0)
        return QModelIndex();
    const TNode& n = fNodes[node];
    const int count = HoldsRows(n) ? n.end - n.begin : static_cast<int>(n.groups.size());
    if (row >= count)
        return QModelIndex();
    return createIndex(row, column, static_cast<quintptr>(node));
}

QModelIndex TQueryModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return QModelIndex();
    const int node = static_cast<int>(child.internalId());
    if (node == 0)
        return QModelIndex();
    return createIndex(fNodes[node].row, 0, static_cast<quintptr>(fNodes[node].parent));
}

int TQueryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const int node = NodeOf(parent);
    if (node < 0)
        return 0;
    const TNode& n = fNodes[node];
    return HoldsRows(n) ? n.end - n.begin : static_cast<int>(n.groups.size());
}

int TQueryModel::columnCount(const QModelIndex&) const
{
    return DisplayColumnCount();
}

QVariant TQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (IsGroup(index)) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return GroupText(index);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    }
    const int row = RowOf(index);
    if (row < 0)
        return QVariant();
    const TColumn& c = fDisplay[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            return c.kind == TColumnKind::Boolean ? QVariant() : QVariant(CellText(c, row));
        case Qt::CheckStateRole:
            if (c.kind != TColumnKind::Boolean)
                return QVariant();
            return CellText(c, row) == QLatin1String("True") ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (c.kind == TColumnKind::Integer || c.kind == TColumnKind::Float || c.kind == TColumnKind::Currency)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return QVariant();
    }
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= DisplayColumnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return ColumnCaption(section);
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QVariant();
}

Qt::ItemFlags TQueryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (IsGroup(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;  // read-only
}
