#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/ListFromQuery.h"

// The rows of a lookup query as pick-list pairs, in the query's order; nullptr without rows.
// Without a value field the pairs carry the key alone.
inline std::unique_ptr<TPairList> PairListFromQuery(TQuery& query, const QString& keyField,
                                                    const QString& valueField = QString())
{
    return ListFromQuery<TPairList>(query, [&](TQuery& row) {
        return std::make_unique<TEntryPairData>(
            row.FieldByName(keyField).AsString(),
            valueField.isEmpty() ? QString() : row.FieldByName(valueField).AsString());
    });
}
