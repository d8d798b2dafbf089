#include "ui/GroupSummaries.h"

#include <functional>

#include "framework/Amount.h"
#include "framework/Utils.h"
#include "ui/QueryModel.h"

namespace {
// The decimals of a display format's first section ("Sum is 0.00": 2).
int Decimals(const QString& format)
{
    const QString first = format.section(QLatin1Char(';'), 0, 0);
    const int point = first.indexOf(QLatin1Char('.'));
    int decimals = 0;
    for (int i = point + 1; point >= 0 && i < first.size() && (first[i] == '0' || first[i] == '#'); ++i)
        ++decimals;
    return decimals;
}
}  // namespace

TGroupSummaries::TGroupSummaries(TQueryModel* model, std::vector<TItem> items)
    : QObject(model), fModel(model), fItems(std::move(items))
{
    setObjectName(QStringLiteral("GroupSummaries"));
    connect(model, &QAbstractItemModel::modelReset, this, &TGroupSummaries::Recompute);
    Recompute();
}

TGroupSummaries* TGroupSummaries::Of(const TQueryModel* model)
{
    return model ? model->findChild<TGroupSummaries*>(QStringLiteral("GroupSummaries"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

quint64 TGroupSummaries::KeyOf(const QModelIndex& group)
{
    return (static_cast<quint64>(group.internalId()) << 32) | static_cast<quint32>(group.row());
}

void TGroupSummaries::Recompute()
{
    fColumns.clear();
    for (const TItem& item : fItems) {
        int column = -1;
        for (int c = 0; c < fModel->DisplayColumnCount() && column < 0; ++c)
            if (fModel->ColumnField(c).compare(item.field, Qt::CaseInsensitive) == 0)
                column = c;
        fColumns.push_back(column);
    }
    fGroups.clear();
    for (const QModelIndex& group : fModel->GroupIndexes())
        fGroups.insert(KeyOf(group), SumsOf(group));
    fFooter = SumsOf(QModelIndex());
}

// The texts of every item over the rows under parent (the root: every shown row).
QStringList TGroupSummaries::SumsOf(const QModelIndex& parent) const
{
    std::vector<int> rows;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& node) {
        for (int i = 0; i < fModel->rowCount(node); ++i) {
            const QModelIndex child = fModel->index(i, 0, node);
            if (fModel->IsGroup(child))
                collect(child);
            else
                rows.push_back(fModel->RowOf(child));
        }
    };
    collect(parent);
    const TGridNumberFormat& grid = fModel->NumberFormat();
    QStringList texts;
    for (size_t i = 0; i < fItems.size(); ++i) {
        const int column = fColumns[i];
        const QString& format = fItems[i].format;
        if (column < 0) {
            texts << QString();
            continue;
        }
        switch (fModel->ColumnKind(column)) {
            case TColumnKind::Currency: {
                TAmount total;  // exact: no double on the way
                for (int row : rows) {
                    TAmount a;
                    if (const auto cell = fModel->Value(row, column); cell && TAmount::TryParse(*cell, a))
                        total += a;
                }
                texts << (format.isEmpty()
                              ? TQueryModel::FormatAmount(grid.currencyFormat, grid.currencyDecimals, total)
                              : TQueryModel::FormatAmount(format, Decimals(format), total));
                break;
            }
            case TColumnKind::Integer: {
                qint64 total = 0;
                for (int row : rows)
                    if (const auto cell = fModel->Value(row, column))
                        total += cell->toLongLong();
                texts << (format.isEmpty() ? QString::number(total)
                                           : TUtils::FormatNumber(format, QString::number(total)));
                break;
            }
            case TColumnKind::Float: {
                double total = 0;
                for (int row : rows)
                    if (const auto cell = fModel->Value(row, column))
                        total += cell->toDouble();
                texts << (format.isEmpty() ? TQueryModel::FormatFloat(grid.floatFormat, grid.floatDecimals, total)
                                           : TQueryModel::FormatFloat(format, Decimals(format), total));
                break;
            }
            default:
                texts << QString();
        }
    }
    return texts;
}

QString TGroupSummaries::Text(const QModelIndex& group, int column) const
{
    if (!fModel->IsGroup(group))
        return QString();
    const auto found = fGroups.constFind(KeyOf(group));
    if (found == fGroups.constEnd())
        return QString();
    for (size_t i = 0; i < fColumns.size(); ++i)
        if (fColumns[i] == column)
            return found->value(static_cast<int>(i));
    return QString();
}

QString TGroupSummaries::FooterText(int column) const
{
    for (size_t i = 0; i < fColumns.size(); ++i)
        if (fColumns[i] == column && column >= 0)
            return fFooter.value(static_cast<int>(i));
    return QString();
}
