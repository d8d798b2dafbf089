#pragma once

#include <QHash>
#include <QObject>
#include <vector>

class QModelIndex;
class TQueryModel;

// Sums of columns over the rows of every group of a grid, shown in each group's row under their
// columns, and over all shown rows in the grid's footer, each in its own display format
// ("Sum is 0.00"; empty: the grid's number format). It belongs to the model it sums (created as
// its child, found again with Of) and follows every reset of it: new rows, sorting, grouping, the
// user's filter. Currency columns are summed exactly.
class TGroupSummaries : public QObject
{
    Q_OBJECT
public:
    struct TItem
    {
        QString field;
        QString format = {};
    };
    TGroupSummaries(TQueryModel* model, std::vector<TItem> items);

    // The sum of a displayed column over the group's rows; empty when the column has no item or
    // the index is no group row.
    QString Text(const QModelIndex& group, int column) const;
    // The sum of a displayed column over every shown row; empty when the column has no item.
    QString FooterText(int column) const;
    // The summaries of a model; nullptr when it has none.
    static TGroupSummaries* Of(const TQueryModel* model);

private:
    struct TTotals;
    // A reset only marks the sums stale: a search resets the model more than once, and the sums
    // are computed when they are first shown, in one pass over the rows.
    void Invalidate() { fStale = true; }
    void Compute() const;
    TTotals Accumulate(const QModelIndex& parent) const;
    QStringList Texts(const TTotals& totals) const;
    static quint64 KeyOf(const QModelIndex& group);

    TQueryModel* fModel;
    std::vector<TItem> fItems;
    mutable bool fStale = true;
    mutable std::vector<int> fColumns;            // displayed column of each item, -1 when not shown
    mutable QHash<quint64, QStringList> fGroups;  // by group, the text of each item
    mutable QStringList fFooter;
};
