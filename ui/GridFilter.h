#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "framework/Query.h"
#include "ui/QueryModel.h"

enum class TFilterOperator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Contains, AnyOf };

// One column's condition of the user's filter: a typed condition ("= x", "> 10", "contains y")
// or the values picked from the column's list (AnyOf, compared with the texts the grid shows).
struct TFilterCondition
{
    QString field;
    TFilterOperator op = TFilterOperator::Equal;
    QStringList values;

    // A typed condition; a text without an operator means "=". Quotes around the value are
    // dropped. No value: nothing.
    static std::optional<TFilterCondition> Parse(const QString& field, const QString& text);
    // Ordering needs a value of the column's kind; "= abc" on a number is refused as well.
    bool FitsKind(TColumnKind kind) const;
};

// The user's filter of a grid: one condition per column, all of them must hold. It checks the
// rows of any dataset with the grid's columns, so a report over its own rows keeps the rows the
// grid keeps.
class TGridFilter
{
public:
    bool IsEmpty() const { return fConditions.empty(); }
    const std::vector<TFilterCondition>& Conditions() const { return fConditions; }
    const TFilterCondition* ConditionOf(const QString& field) const;
    // Replaces the column's condition.
    void Set(const TFilterCondition& condition);
    void Remove(const QString& field);
    void Clear() { fConditions.clear(); }

    // What the cells are read and shown as (the grid's calculated columns and number format).
    void SetColumns(const std::vector<TCalculatedColumn>& calculated, const TGridNumberFormat& format);

    // The conditions resolved against one dataset; a condition on a column the dataset lacks holds
    // for every row. skipField leaves out that column's condition.
    class TBound
    {
    public:
        bool Accepts(int row) const;

    private:
        friend class TGridFilter;
        struct TItem
        {
            const TFilterCondition* condition;
            TQueryModel::TColumn column;
            std::optional<TAmount> amount;
            std::optional<qint64> integer;
            std::optional<double> real;
            std::optional<QDateTime> time;
            QString text;
        };
        bool Holds(const TItem& item, int row) const;
        const TGridFilter* fFilter = nullptr;
        const TQuery* fDataSet = nullptr;
        std::vector<TItem> fItems;
    };
    TBound Bind(const TQuery& dataset, const QString& skipField = QString()) const;

    // A dataset filter holding a copy of these conditions; nullptr when there are none.
    TQuery::TRowFilter RowFilter() const;
    // "[caption] = 'x' and [caption] in ('a', 'b')", columns named by their captions.
    QString Text(const std::function<QString(const QString& field)>& caption) const;

private:
    std::vector<TFilterCondition> fConditions;
    std::vector<TCalculatedColumn> fCalculated;
    TGridNumberFormat fFormat;
};
