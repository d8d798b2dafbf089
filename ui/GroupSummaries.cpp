/*
 * Sums the chosen columns of a grouped query model per group and over all shown rows, and does so
 * lazily: a model reset only marks the sums stale, and the next Text or FooterText call runs
 * Compute. Compute maps each item's field to a displayed column. Accumulate then walks the group
 * tree once from the root, stores every group's formatted texts under KeyOf and returns the root
 * totals for the footer. Currency sums stay TAmount, integers qint64 and float or rate sums
 * double, each formatted with the item's format or the grid's.
 */
#include "ui/GroupSummaries.h"

#include "framework/Amount.h"
#include "framework/Utils.h"
#include "ui/QueryModel.h"

namespace {
// The decimals of a display format's first section ("Sum is 0.00": 2).
int Decimals(const QString& format)
{
    // Example: 'Sum is 0.00;-0.00' keeps 'Sum is 0.00' and counts the two zeros after the point;
    // '#,##0' has no point and gives 0. Counting stops at the first character that is not '0' or
    // '#'.
    const QString first = format.section(QLatin1Char(';'), 0, 0);
    const int point = first.indexOf(QLatin1Char('.'));
    int decimals = 0;
    for (int i = point + 1; point >= 0 && i < first.size() && (first[i] == '0' || first[i] == '#'); ++i)
        ++decimals;
    return decimals;
}
}  // namespace

// The running sums of every item over a part of the rows.
struct TGroupSummaries::TTotals
{
    std::vector<TAmount> amounts;  // exact: no double on the way
    std::vector<qint64> integers;
    std::vector<double> floats;

    explicit TTotals(size_t n) : amounts(n), integers(n), floats(n) {}
    // Both totals come from the same item list, so their sizes match.
    void Add(const TTotals& other)
    {
        for (size_t i = 0; i < amounts.size(); ++i) {
            amounts[i] += other.amounts[i];
            integers[i] += other.integers[i];
            floats[i] += other.floats[i];
        }
    }
};

TGroupSummaries::TGroupSummaries(TQueryModel* model, std::vector<TItem> items)
    : QObject(model), fModel(model), fItems(std::move(items))
{
    setObjectName(QStringLiteral("GroupSummaries"));
    connect(model, &QAbstractItemModel::modelReset, this, &TGroupSummaries::Invalidate);
}

TGroupSummaries* TGroupSummaries::Of(const TQueryModel* model)
{
    // Looked up by the object name the constructor sets, among the model's direct children only.
    return model ? model->findChild<TGroupSummaries*>(QStringLiteral("GroupSummaries"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

quint64 TGroupSummaries::KeyOf(const QModelIndex& group)
{
    // The group's internal id goes in the high 32 bits and its row in the low 32: id 3 and row 5
    // give 0x0000000300000005.
    return (static_cast<quint64>(group.internalId()) << 32) | static_cast<quint32>(group.row());
}

void TGroupSummaries::Compute() const
{
    if (!fStale)
        return;
    fStale = false;
    fColumns.clear();
    for (const TItem& item : fItems) {
        int column = -1;
        // Takes the first displayed column whose field matches, case ignored; an item whose field
        // is not shown gets -1 and its text stays empty.
        for (int c = 0; c < fModel->DisplayColumnCount() && column < 0; ++c)
            if (fModel->ColumnField(c).compare(item.field, Qt::CaseInsensitive) == 0)
                column = c;
        fColumns.push_back(column);
    }
    // Groups are cleared before the walk refills them, so keys from an earlier grouping are gone.
    fGroups.clear();
    fFooter = Texts(Accumulate(QModelIndex()));
}

// The sums over the rows under parent (the root: every shown row), each value read once; every
// group on the way keeps its texts.
TGroupSummaries::TTotals TGroupSummaries::Accumulate(const QModelIndex& parent) const
{
    TTotals totals(fItems.size());
    for (int i = 0; i < fModel->rowCount(parent); ++i) {
        const QModelIndex child = fModel->index(i, 0, parent);
        // Each group's subtree totals are added to its parent's, so every level holds the sum of
        // all rows beneath it, nested groups included.
        if (fModel->IsGroup(child)) {
            const TTotals group = Accumulate(child);
            fGroups.insert(KeyOf(child), Texts(group));
            totals.Add(group);
            continue;
        }
        const int row = fModel->RowOf(child);
        for (size_t k = 0; k < fItems.size(); ++k) {
            const int column = fColumns[k];
            if (column < 0)
                continue;
            const auto cell = fModel->Value(row, column);
            // Null cells add nothing, and neither do currency texts that do not parse; in integer
            // and float columns, text that is not a number reads as 0.
            if (!cell)
                continue;
            switch (fModel->ColumnKind(column)) {
                case TColumnKind::Currency:
                    if (TAmount a; TAmount::TryParse(*cell, a))
                        totals.amounts[k] += a;
                    break;
                case TColumnKind::Integer:
                    totals.integers[k] += cell->toLongLong();
                    break;
                case TColumnKind::Float:
                case TColumnKind::Rate:
                    totals.floats[k] += cell->toDouble();
                    break;
                default:
                    break;
            }
        }
    }
    return totals;
}

QStringList TGroupSummaries::Texts(const TTotals& totals) const
{
    const TGridNumberFormat& grid = fModel->NumberFormat();
    QStringList texts;
    for (size_t i = 0; i < fItems.size(); ++i) {
        // Gives one text per item in fItems order, so it can be indexed like fColumns; a hidden
        // column or a kind that is not summed gives an empty text.
        const int column = fColumns[i];
        const QString& format = fItems[i].format;
        if (column < 0) {
            texts << QString();
            continue;
        }
        switch (fModel->ColumnKind(column)) {
            case TColumnKind::Currency:
                texts << (format.isEmpty()
                              ? TQueryModel::FormatAmount(grid.currencyFormat, grid.currencyDecimals, totals.amounts[i])
                              : TQueryModel::FormatAmount(format, Decimals(format), totals.amounts[i]));
                break;
            case TColumnKind::Integer:
                texts << (format.isEmpty() ? QString::number(totals.integers[i])
                                           : TUtils::FormatNumber(format, QString::number(totals.integers[i])));
                break;
            case TColumnKind::Float:
                texts << (format.isEmpty()
                              ? TQueryModel::FormatFloat(grid.floatFormat, grid.floatDecimals, totals.floats[i])
                              : TQueryModel::FormatFloat(format, Decimals(format), totals.floats[i]));
                break;
            case TColumnKind::Rate:
                texts << (format.isEmpty()
                              ? TQueryModel::FormatFloat(grid.rateFormat, grid.rateDecimals, totals.floats[i])
                              : TQueryModel::FormatFloat(format, Decimals(format), totals.floats[i]));
                break;
            default:
                texts << QString();
        }
    }
    return texts;
}

QString TGroupSummaries::Text(const QModelIndex& group, int column) const
{
    // Checked before Compute, so a call for a row that is not a group computes nothing.
    if (!fModel->IsGroup(group))
        return QString();
    Compute();
    const auto found = fGroups.constFind(KeyOf(group));
    if (found == fGroups.constEnd())
        return QString();
    // If two items name the same column, the first one's text is shown.
    for (size_t i = 0; i < fColumns.size(); ++i)
        if (fColumns[i] == column)
            return found->value(static_cast<int>(i));
    return QString();
}

QString TGroupSummaries::FooterText(int column) const
{
    Compute();
    // The column >= 0 test keeps a request for -1 from matching items whose field is not shown.
    for (size_t i = 0; i < fColumns.size(); ++i)
        if (fColumns[i] == column && column >= 0)
            return fFooter.value(static_cast<int>(i));
    return QString();
}
