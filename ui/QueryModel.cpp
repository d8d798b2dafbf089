/*
 * Presents the rows of a TQuery to Qt views as a read-only tree that is filtered, sorted and
 * grouped, with formatted cell texts and footer summaries. Setters that change rows or columns
 * store their value and call Reload, which wraps Rebuild in a model reset. Rebuild runs
 * BuildColumns, BuildOrder, BuildGroups and ComputeSummaries in that order, because each step
 * reads what the one before it filled. BuildOrder reads the dataset's visible rows through its
 * cursor and keeps those the grid filter accepts. It then sorts them with numeric keys from
 * SortKeys, group keys first. BuildGroups cuts that order into nested nodes, and every QModelIndex
 * carries its parent node's id as its internal id.
 */
#include "ui/QueryModel.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/Utils.h"
#include "ui/GridFilter.h"

namespace {
// A date-and-time column whose rows all fall at midnight holds dates (a document's date kept as
// DATETIME): it shows them as dates, without a time of 00:00:00.
bool HasTimes(const TQuery& dataset, int column)
{
    // Stops at the first cell whose time is not midnight. NULL cells, and values of ten characters
    // or fewer (a date alone), count as midnight. Position 11 skips the date and its separator, so
    // "yyyy-MM-dd hh:mm:ss" yields hh:mm:ss.
    for (int row = 0; row < dataset.RowCount(); ++row) {
        const std::optional<QString> cell = dataset.Cell(row, column);
        if (cell && cell->size() > 10 && cell->mid(11, 8) != QLatin1String("00:00:00"))
            return true;
    }
    // An empty dataset or an all-NULL column gives false, so the column shows as dates.
    return false;
}

// Display patterns; FormatCell parses ISO text from the dataset and rewrites it in these.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
const QString kDateTimeFormat = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// The sort key of every row of one column as a number: values themselves for integers, amounts
// and truth values, ranks for texts (case ignored), dates and floating numbers, NULL below all.
// Sorting and grouping then compare numbers only, which keeps 100,000 rows quick. Only `rows`
// get a key (the others stay NULL); `valueOf` reads a row's value once. Texts are ranked from one
// buffer holding them all, not a string object per row, so that a key over 10^6 rows stays small.
using TValueOf = std::function<std::optional<QString>(int row)>;

// The result is indexed by absolute row and sized to rowCount, so callers look it up with the same
// row numbers fOrder holds. kNull is the smallest qint64, so NULL sorts first ascending and last
// descending.
std::vector<qint64> SortKeys(int rowCount, const std::vector<int>& rows, TColumnKind kind, const TValueOf& valueOf)
{
    constexpr qint64 kNull = std::numeric_limits<qint64>::min();
    std::vector<qint64> keys(static_cast<size_t>(rowCount), kNull);
    // Ranks the present rows, in the order `less` gives their positions among them.
    auto rank = [&keys](const std::vector<int>& present, auto less) {
        // order holds positions into present, not rows, so `less` compares by position into the
        // caller's parallel vectors.
        std::vector<int> order(present.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), less);
        qint64 r = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            // The rank rises only when the previous value is strictly less, so equal values share
            // one dense rank. For example, 3.5, 1.0, 3.5 get 1, 0, 1, and BuildGroups puts equal
            // ranks into one group.
            if (i > 0 && less(order[i - 1], order[i]))
                ++r;
            keys[present[order[i]]] = r;
        }
    };
    switch (kind) {
        case TColumnKind::Currency:
            for (int r : rows)
                if (const auto v = valueOf(r)) {
                    TAmount a;
                    // An amount that fails to parse sorts as zero. A parsed one sorts by its Raw()
                    // value, so no double is involved.
                    keys[r] = TAmount::TryParse(*v, a) ? a.Raw() : 0;
                }
            break;
        case TColumnKind::Integer:
            for (int r : rows)
                if (const auto v = valueOf(r))
                    keys[r] = v->toLongLong();
            break;
        case TColumnKind::Boolean:
            for (int r : rows)
                if (const auto v = valueOf(r))
                    keys[r] = v->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v->toLongLong() != 0;
            break;
        case TColumnKind::Float:
        case TColumnKind::Rate: {
            std::vector<int> present;
            std::vector<double> values;
            for (int r : rows)
                if (const auto v = valueOf(r)) {
                    present.push_back(r);
                    values.push_back(v->toDouble());
                }
            // A double cannot be a qint64 key, so values are ranked instead: 0.25, 0.5, 0.25
            // become 0, 1, 0, keeping their order exactly.
            rank(present, [&values](int a, int b) { return values[a] < values[b]; });
            break;
        }
        default: {
            // ISO dates from the server: their text order is their time order; texts without case.
            const bool fold = kind != TColumnKind::Date && kind != TColumnKind::DateTime;
            std::vector<int> present;
            std::vector<qsizetype> starts;
            QString text;
            // starts[i] is where the i-th present value begins in text. For example, "b" then "Ab"
            // folded give text "bab" with starts 0, 1.
            for (int r : rows)
                if (const auto v = valueOf(r)) {
                    present.push_back(r);
                    starts.push_back(text.size());
                    text += fold ? v->toCaseFolded() : *v;
                }
            // The closing entry lets value i span starts[i] to starts[i+1]; the example above
            // gains 3.
            starts.push_back(text.size());
            auto view = [&](int i) { return QStringView(text).mid(starts[i], starts[i + 1] - starts[i]); };
            // QStringView compares UTF-16 code units, not locale rules; folding beforehand makes
            // case irrelevant.
            rank(present, [&view](int a, int b) { return view(a) < view(b); });
        }
    }
    return keys;
}

// The last part of the name (after the last "_", or the whole name) is "Float".
bool EndsWithFloat(const QString& field)
{
    // section(-1) takes the part after the last underscore, or the whole name when there is none.
    // "Amount_Float" and "Float" match; "Floats" does not.
    return field.section(QLatin1Char('_'), -1).compare(QLatin1String("Float"), Qt::CaseInsensitive) == 0;
}
}  // namespace

TCalculatedColumn::TValue TCalculatedColumn::Concat(const QStringList& fields)
{
    // Field indexes are looked up by name on each call, so the function works with whatever
    // dataset it is given. A field the dataset lacks adds nothing. When no field is found, text is
    // never touched and stays null, which CellValue reads as NULL.
    return [fields](const TQuery& dataset, int row) {
        QString text;
        for (const QString& field : fields)
            if (const int column = dataset.FieldIndex(field); column >= 0)
                text += dataset.Cell(row, column).value_or(QString());
        return text;
    };
}

TQueryModel::TQueryModel(QObject* parent) : QAbstractItemModel(parent), fFilter(std::make_unique<TGridFilter>())
{
    // With no dataset yet, Rebuild leaves one empty root node and no columns. The model is
    // therefore usable before SetDataSet; no reset signal is needed because nothing is attached.
    Rebuild();
}

// Defined here, where TGridFilter is a complete type, so the unique_ptr in fFilter can delete it.
TQueryModel::~TQueryModel() = default;

void TQueryModel::AddCalculatedColumn(const TCalculatedColumn& column)
{
    fCalculated.push_back(column);
    // The filter is handed the current calculated columns and number format after every change of
    // either; SetFilter and SetNumberFormat do the same.
    fFilter->SetColumns(fCalculated, fNumberFormat);
    Reload();
}

void TQueryModel::SetCellColor(TCellColor color)
{
    // No reload: data() asks for the colour on each ForegroundRole request, so it applies to cells
    // fetched from now on.
    fCellColor = std::move(color);
}

void TQueryModel::SetPreviewField(const QString& field)
{
    fPreviewField = field;
    // Reload is needed because BuildColumns drops the preview field from the data columns.
    Reload();
}

QString TQueryModel::PreviewText(int row) const
{
    if (fPreviewField.isEmpty() || !fDataSet || row < 0 || row >= fDataSet->RowCount())
        return QString();
    // The column is made on each call, so it follows the current dataset and calculated columns.
    const TColumn c = MakeColumn(fPreviewField);
    return c.Valid() ? CellText(c, row) : QString();
}

void TQueryModel::SetBands(const std::vector<TGridBand>& bands)
{
    fBands = bands;
    // std::max keeps the range valid with no columns shown: sections 0 to 0 instead of 0 to -1.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, DisplayColumnCount() - 1));
}

QString TQueryModel::BandCaption(int band) const
{
    if (band < 0 || band >= static_cast<int>(fBands.size()))
        return QString();
    // A lookup that returns empty text yields an empty caption here; unlike FieldCaption, there is
    // no fallback to the designed caption.
    return fCaptions ? fCaptions(fBands[band].caption) : fBands[band].caption;
}

void TQueryModel::SetFilter(const TGridFilter& filter)
{
    *fFilter = filter;
    fFilter->SetColumns(fCalculated, fNumberFormat);
    Reload();
}

QString TQueryModel::FilterText() const
{
    // Conditions are written with each field's caption, through the same fallback to the field
    // name that headers use.
    return fFilter->Text([this](const QString& field) { return FieldCaption(field); });
}

QStringList TQueryModel::DistinctValues(const QString& field) const
{
    const TColumn c = MakeColumn(field);
    if (!fDataSet || !fDataSet->Active() || !c.Valid())
        return {};
    const TGridFilter::TBound others = fFilter->Bind(*fDataSet, field);
    // cells is indexed by absolute row; rows outside `rows` stay NULL and are never read.
    std::vector<std::optional<QString>> cells(fDataSet->RowCount());
    const int saved = fDataSet->RecNo();
    std::vector<int> rows;
    // Moves the cursor to each visible record to learn its absolute row, then puts it back. A
    // saved RecNo of 0 or less is not restored.
    for (int recNo = 1; recNo <= fDataSet->RecordCount(); ++recNo) {
        fDataSet->MoveTo(recNo);
        rows.push_back(fDataSet->CurrentRow());
    }
    if (saved > 0)
        fDataSet->MoveTo(saved);
    for (int row : rows)
        cells[row] = CellValue(c, row);
    const std::vector<qint64> keys =
        SortKeys(fDataSet->RowCount(), rows, c.kind, [&cells](int row) { return cells[row]; });
    // stable_sort keeps dataset order among equal keys; NULL cells come first as kNull.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    QStringList values;
    QSet<QString> seen;
    for (int row : rows) {
        if (!others.Accepts(row))
            continue;
        // Values are deduplicated by their shown text, so two values that format alike appear
        // once, and NULL appears as "".
        const QString text = cells[row] ? CellText(c, row) : QString();
        if (!seen.contains(text)) {
            seen.insert(text);
            values << text;
        }
    }
    return values;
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
    // The reset is required because internal ids are node numbers and rows are positions in
    // fOrder. Rebuild renumbers both, so every index a view holds becomes stale.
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
    // The list is captured by value, so later changes to the caller's list do not reach the grid.
    SetCaptionLookup([captions](const QString& field) { return captions.Value(field); });
}

void TQueryModel::SetCaptionLookup(TCaptionLookup lookup)
{
    fCaptions = std::move(lookup);
    // With no columns, the range would end at -1, so no signal is sent.
    if (!fDisplay.empty())
        emit headerDataChanged(Qt::Horizontal, 0, DisplayColumnCount() - 1);
}

void TQueryModel::SetNumberFormat(const TGridNumberFormat& format)
{
    fNumberFormat = format;
    fFilter->SetColumns(fCalculated, fNumberFormat);
    Reload();
}

void TQueryModel::SetGroupFields(const QStringList& fields)
{
    fGroupFields = fields;
    // Every grouped field starts ascending again whenever the group fields change.
    fGroupOrders.assign(fields.size(), Qt::AscendingOrder);
    Reload();
}

void TQueryModel::SortByField(const QString& field, Qt::SortOrder order)
{
    // The match here is exact-case. A grouped field changes only its group order and leaves the
    // row sort field as it was.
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
    // Maps the view's column to its field, so sorting survives columns being rebuilt.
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
    // The first summary whose field matches, ignoring case, wins.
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
    // Out-of-range columns report Text.
    return column >= 0 && column < DisplayColumnCount() ? fDisplay[column].kind : TColumnKind::Text;
}

QString TQueryModel::FieldCaption(const QString& field) const
{
    const QString caption = fCaptions ? fCaptions(field) : QString();
    // An empty caption, or no lookup at all, falls back to the field name.
    return caption.isEmpty() ? field : caption;
}

// ---- building

TQueryModel::TColumn TQueryModel::MakeColumn(const TQuery* dataset, const std::vector<TCalculatedColumn>& calculated,
                                             const QString& field)
{
    TColumn c;
    c.field = field;
    if (!dataset)
        return c;
    // Calculated columns are searched first, so a calculated column named like a dataset field
    // (case ignored) hides that field. An entry without a value function is skipped.
    for (size_t i = 0; i < calculated.size(); ++i)
        if (calculated[i].field.compare(field, Qt::CaseInsensitive) == 0 && calculated[i].value) {
            c.calc = static_cast<int>(i);
            c.kind = calculated[i].kind;
            return c;
        }
    c.index = dataset->FieldIndex(field);
    // An unknown field leaves index and calc at -1, so Valid() is false and callers drop the
    // column.
    if (c.index < 0)
        return c;
    switch (dataset->FieldDef(c.index).type) {
        case TFieldType::Integer:
            c.kind = TColumnKind::Integer;
            break;
        case TFieldType::Float:
            c.kind = TGridNumberFormat::IsRateName(field) ? TColumnKind::Rate : TColumnKind::Float;
            break;
        case TFieldType::Decimal:
            // The checks run in order: rate name, then a "Float" suffix, then currency. So DECIMAL
            // "ExchangeRate_Float" is Rate, "Price_Float" is Float and "Total" is Currency.
            c.kind = TGridNumberFormat::IsRateName(field) ? TColumnKind::Rate
                     : EndsWithFloat(field)               ? TColumnKind::Float
                                                          : TColumnKind::Currency;
            break;
        case TFieldType::Date:
            c.kind = TColumnKind::Date;
            break;
        case TFieldType::DateTime:
            // Scans the column's rows each time the column is made.
            c.kind = HasTimes(*dataset, c.index) ? TColumnKind::DateTime : TColumnKind::Date;
            break;
        case TFieldType::Boolean:
            c.kind = TColumnKind::Boolean;
            break;
        default:
            c.kind = TColumnKind::Text;
    }
    return c;
}

std::optional<QString> TQueryModel::CellValue(const TQuery& dataset, const std::vector<TCalculatedColumn>& calculated,
                                              const TColumn& column, int row)
{
    if (column.calc >= 0) {
        const QString value = calculated[column.calc].value(dataset, row);
        // A null result means NULL, while an empty but non-null text is a value.
        return value.isNull() ? std::nullopt : std::optional<QString>(value);
    }
    if (column.index < 0)
        return std::nullopt;
    return dataset.Cell(row, column.index);
}

void TQueryModel::Rebuild()
{
    if (!fDataSet || !fDataSet->Active()) {
        // The rows were dropped (a refresh is streaming the new ones in): give back what indexed
        // them, so that the old index and the new rows are never held together.
        fGroupKeys = {};
        fOrder = {};
        fRecNo = {};
        fRowNode = {};
        fRowPosition = {};
        fNodes = {};
    }
    // BuildColumns must run first: BuildOrder reads fGroupCols, and BuildGroups reads the keys
    // BuildOrder computes.
    BuildColumns();
    BuildOrder();
    // Node 0 is the root; with no group fields, it holds every row itself.
    fNodes.assign(1, TNode{});
    // -1 marks rows that are not shown; BuildGroups fills in the shown ones.
    fRowNode.assign(fDataSet ? fDataSet->RowCount() : 0, -1);
    fRowPosition.assign(fRowNode.size(), -1);
    BuildGroups(0, 0, static_cast<int>(fOrder.size()), 0);
    // Summaries run after fOrder is built, so they cover only the rows the filter keeps.
    ComputeSummaries();
}

void TQueryModel::BuildColumns()
{
    fDisplay.clear();
    fGroupCols.clear();
    if (!fDataSet || !fDataSet->Active())
        return;
    // Group fields that do not resolve are left out of fGroupCols.
    for (const QString& field : fGroupFields) {
        TColumn c = MakeColumn(field);
        if (c.Valid())
            fGroupCols.push_back(c);
    }
    QStringList fields = fColumnFields;
    // Without a chosen column list, every dataset field is shown, followed by every calculated
    // column.
    if (fields.isEmpty()) {
        fields = fDataSet->FieldNames();
        for (const auto& calc : fCalculated)
            fields << calc.field;
    }
    for (const QString& field : fields) {
        if (fGroupFields.contains(field, Qt::CaseInsensitive) || field.compare(fPreviewField, Qt::CaseInsensitive) == 0)
            continue;  // shown by its group rows or its preview line
        TColumn c = MakeColumn(field);
        if (c.Valid())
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
    // Rows the dataset itself hides keep 0, which RecNoOfRow reports as unknown.
    fRecNo.assign(fDataSet->RowCount(), 0);
    fOrder.reserve(visible);
    std::vector<int> shown;
    shown.reserve(visible);
    for (int recNo = 1; recNo <= visible; ++recNo) {
        fDataSet->MoveTo(recNo);
        const int row = fDataSet->CurrentRow();
        shown.push_back(row);
        fRecNo[row] = recNo;
    }
    const TGridFilter::TBound filter = fFilter->Bind(*fDataSet);
    for (int row : shown)
        if (filter.Accepts(row))
            fOrder.push_back(row);
    // Puts the cursor back where it was, or on the first record when it had no position.
    if (saved > 0)
        fDataSet->MoveTo(saved);
    else
        fDataSet->First();

    struct TSortKey
    {
        const std::vector<qint64>* keys;
        Qt::SortOrder order;
    };
    auto keysOf = [this](const TColumn& c) {
        // Keys cover only fOrder's rows; the others stay kNull but are never compared, because
        // only fOrder is sorted.
        return SortKeys(fDataSet->RowCount(), fOrder, c.kind, [this, &c](int row) { return CellValue(c, row); });
    };
    fGroupKeys.clear();
    for (const auto& c : fGroupCols)
        fGroupKeys.push_back(keysOf(c));
    std::vector<TSortKey> keys;
    for (size_t g = 0; g < fGroupKeys.size(); ++g)
        keys.push_back({&fGroupKeys[g], g < fGroupOrders.size() ? fGroupOrders[g] : Qt::AscendingOrder});
    std::vector<qint64> sortKeys;
    if (const TColumn sortColumn = MakeColumn(fSortField); !fSortField.isEmpty() && sortColumn.Valid()) {
        sortKeys = keysOf(sortColumn);
        keys.push_back({&sortKeys, fSortOrder});
    }
    if (keys.empty())
        return;
    // Compares key by key, each in its own direction. The stable sort keeps cursor order for rows
    // equal on all keys.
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
    // At the deepest level, the node takes its slice of fOrder and records, for each row, its node
    // and position for IndexOfRow.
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
    // Groups are runs of equal adjacent keys, which works only because BuildOrder sorted by these
    // keys first. For example, keys 0, 0, 1 give children over [0,2) and [2,3).
    for (int i = begin; i < end;) {
        int j = i + 1;
        while (j < end && key[fOrder[j]] == key[fOrder[i]])
            ++j;
        // Nodes are addressed by id, never by a held reference, because push_back can move fNodes'
        // storage.
        const int child = static_cast<int>(fNodes.size());
        fNodes.push_back(TNode{});
        fNodes[child].parent = node;
        // The child's row is its position among its parent's children, which index() and parent()
        // use.
        fNodes[child].row = static_cast<int>(fNodes[node].groups.size());
        fNodes[node].groups.push_back(child);
        BuildGroups(child, i, j, level + 1);
        i = j;
    }
}

void TQueryModel::ComputeSummaries()
{
    // Sums and counts cover fOrder, so filtered-out rows are excluded. Count counts non-NULL
    // cells. Sum over a text, date or boolean column leaves the text empty.
    for (auto& s : fSummaries) {
        s.text.clear();
        const TColumn c = MakeColumn(s.item.field);
        if (!c.Valid())
            continue;
        if (s.item.kind == TSummaryKind::Count) {
            qint64 count = 0;
            for (int row : fOrder)
                count += CellValue(c, row).has_value() ? 1 : 0;
            s.text = QString::number(count);
            continue;
        }
        if (c.kind == TColumnKind::Currency) {
            TAmount total;  // exact: no double on the way
            for (int row : fOrder)
                if (const auto cell = CellValue(c, row)) {
                    TAmount a;
                    // Cells that do not parse as amounts are left out of the total.
                    if (TAmount::TryParse(*cell, a))
                        total += a;
                }
            s.text = FormatAmount(fNumberFormat.currencyFormat, fNumberFormat.currencyDecimals, total);
        } else if (c.kind == TColumnKind::Integer) {
            qint64 total = 0;
            for (int row : fOrder)
                if (const auto cell = CellValue(c, row))
                    total += cell->toLongLong();
            s.text = QString::number(total);
        } else if (c.kind == TColumnKind::Float || c.kind == TColumnKind::Rate) {
            double total = 0;
            for (int row : fOrder)
                if (const auto cell = CellValue(c, row))
                    total += cell->toDouble();
            s.text = c.kind == TColumnKind::Rate
                         ? FormatFloat(fNumberFormat.rateFormat, fNumberFormat.rateDecimals, total)
                         : FormatFloat(fNumberFormat.floatFormat, fNumberFormat.floatDecimals, total);
        }
    }
}

// ---- texts

bool TGridNumberFormat::IsRateName(const QString& name)
{
    QString n = name;
    // chop(6) removes exactly "_Float". "BuyingRate_Float" then ends in BuyingRate, while
    // "decTaxRate" matches none of the names.
    if (n.endsWith(QLatin1String("_Float"), Qt::CaseInsensitive))
        n.chop(6);
    if (n.contains(QLatin1String("ExchangeRate"), Qt::CaseInsensitive))
        return true;
    for (const char* rate : {"SellingRate", "BuyingRate", "TaxationRate"})
        if (n.endsWith(QLatin1String(rate), Qt::CaseInsensitive))
            return true;
    return false;
}

QString TQueryModel::FormatAmount(const QString& format, int decimals, TAmount amount)
{
    // Decimals are held to 0–4; the amount is rounded to them before it is written as fixed text.
    const int d = std::clamp(decimals, 0, 4);
    return TUtils::FormatNumber(format, amount.Rounded(d).ToFixed(d));
}

QString TQueryModel::FormatFloat(const QString& format, int decimals, double value)
{
    // A value that rounds to zero shows as zero, without a sign.
    return TUtils::FormatNumber(format, QString::number(value, 'f', std::clamp(decimals, 0, 15)));
}

QString TQueryModel::CellText(const TColumn& column, int row) const
{
    return FormatCell(column.kind, CellValue(column, row), fNumberFormat);
}

QString TQueryModel::FormatCell(TColumnKind kind, const std::optional<QString>& cell, const TGridNumberFormat& format)
{
    // NULL shows as an empty text in every kind.
    if (!cell)
        return QString();
    switch (kind) {
        case TColumnKind::Currency: {
            TAmount a;
            // Text that is not an amount is shown as it stands.
            if (!TAmount::TryParse(*cell, a))
                return *cell;
            return FormatAmount(format.currencyFormat, format.currencyDecimals, a);
        }
        case TColumnKind::Float:
            return FormatFloat(format.floatFormat, format.floatDecimals, cell->toDouble());
        case TColumnKind::Rate:
            return FormatFloat(format.rateFormat, format.rateDecimals, cell->toDouble());
        case TColumnKind::Date: {
            // Only the first ten characters are parsed, so a date kept with a time still shows as
            // a date; text that does not parse is shown unchanged.
            const QDate d = QDate::fromString(cell->left(10), Qt::ISODate);
            return d.isValid() ? d.toString(kDateFormat) : *cell;
        }
        case TColumnKind::DateTime: {
            // Only the first 19 characters are parsed, so anything after the seconds is ignored.
            const QDateTime d = QDateTime::fromString(cell->left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            return d.isValid() ? d.toString(kDateTimeFormat) : *cell;
        }
        case TColumnKind::Boolean:
            // The same test SortKeys uses, so the shown state and the sort order agree.
            return (cell->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || cell->toLongLong() != 0)
                       ? QStringLiteral("True")
                       : QStringLiteral("False");
        default:
            return *cell;
    }
}

QString TQueryModel::DisplayText(int row, int column) const
{
    // row is an absolute dataset row, so it is checked against RowCount, not against the displayed
    // rows.
    if (!fDataSet || column < 0 || column >= DisplayColumnCount() || row < 0 || row >= fDataSet->RowCount())
        return QString();
    return CellText(fDisplay[column], row);
}

std::optional<QString> TQueryModel::Value(int row, int column) const
{
    if (!fDataSet || column < 0 || column >= DisplayColumnCount() || row < 0 || row >= fDataSet->RowCount())
        return std::nullopt;
    return CellValue(fDisplay[column], row);
}

int TQueryModel::PositionOfRow(int row) const
{
    // -1 also covers rows the filter removed, since Rebuild resets every position to -1.
    return row >= 0 && row < static_cast<int>(fRowPosition.size()) ? fRowPosition[row] : -1;
}

QString TQueryModel::GroupText(const QModelIndex& index) const
{
    const int node = NodeOf(index);
    // node is 0 for the root and -1 for a data row; neither has a group text.
    if (node <= 0 || fNodes[node].firstRow < 0)
        return QString();
    // Levels start at 1 for the outermost groups, hence the -1 into fGroupCols.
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
    // The lambda captures itself by reference to recurse; it lives only for this call.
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
    // An index's internal id is its parent node. Inside a node that holds rows, the index is a
    // data row, so the result is -1.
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
    // Rows past the node's slice give -1.
    return position < p.end ? fOrder[position] : -1;
}

QModelIndex TQueryModel::IndexOfRow(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(fRowNode.size()) || fRowNode[row] < 0)
        return QModelIndex();
    const int node = fRowNode[row];
    // The row within its node is its position in fOrder minus the node's start.
    return createIndex(fRowPosition[row] - fNodes[node].begin, column, static_cast<quintptr>(node));
}

int TQueryModel::RecNoOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(fRecNo.size()) ? fRecNo[row] : 0;
}

QModelIndex TQueryModel::index(int row, int column, const QModelIndex& parent) const
{
    // Columns are the same for group and data rows, so any parent is checked against
    // DisplayColumnCount.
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
    // The parent index uses the parent's own row among its siblings and the grandparent's id.
    return createIndex(fNodes[node].row, 0, static_cast<quintptr>(fNodes[node].parent));
}

int TQueryModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 carries children, as tree views expect.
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
            // Boolean cells show a check box instead of text.
            return c.kind == TColumnKind::Boolean ? QVariant() : QVariant(CellText(c, row));
        case Qt::CheckStateRole:
            if (c.kind != TColumnKind::Boolean)
                return QVariant();
            // Compares with FormatCell's "True", so the check box follows the same truth test as
            // sorting.
            return CellText(c, row) == QLatin1String("True") ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole:
            if (fCellColor)
                if (const QColor color = fCellColor(row, c.field); color.isValid())
                    return color;
            return QVariant();
        case Qt::TextAlignmentRole:
            if (c.kind == TColumnKind::Integer || c.kind == TColumnKind::Float || c.kind == TColumnKind::Currency ||
                c.kind == TColumnKind::Rate)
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
    // Data rows never have children; group rows do, so views can expand them.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;  // read-only
}
