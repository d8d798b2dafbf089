#pragma once

#include <memory>

#include "framework/Query.h"

// A list made of every row of a query, from the first: fromRow(query) makes the element of the
// current row. A query without rows gives no list at all (nullptr), the answer the managers'
// callers test for. The caller owns the list.
template <typename TList, typename FromRow>
std::unique_ptr<TList> ListFromQuery(TQuery& query, FromRow&& fromRow)
{
    if (query.IsEmpty())
        return nullptr;
    auto list = std::make_unique<TList>();
    for (query.First(); !query.Eof(); query.Next())
        list->push_back(fromRow(query));
    return list;
}

// The column's value of every row as text; nullptr without rows.
inline std::unique_ptr<QStringList> StringListFromQuery(TQuery& query, const QString& field)
{
    return ListFromQuery<QStringList>(query, [&](TQuery& row) { return row.FieldByName(field).AsString(); });
}
