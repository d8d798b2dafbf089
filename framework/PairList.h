#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/Query.h"

// The rows of a lookup query as pick-list pairs, in the query's order. A query without rows gives
// no list at all (nullptr), the answer the pick-list callers test for. Without a value field the
// pairs carry the key alone.
inline std::unique_ptr<TPairList> PairListFromQuery(TQuery& query, const QString& keyField,
                                                    const QString& valueField = QString())
{
    if (query.IsEmpty())
        return nullptr;
    auto list = std::make_unique<TPairList>();
    for (query.First(); !query.Eof(); query.Next())
        list->push_back(std::make_unique<TEntryPairData>(
            query.FieldByName(keyField).AsString(),
            valueField.isEmpty() ? QString() : query.FieldByName(valueField).AsString()));
    return list;
}
