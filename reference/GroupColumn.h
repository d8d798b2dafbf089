#pragma once

#include "ui/CellText.h"
#include "ui/QueryModel.h"

// A hidden column the reference lists group by: "id ~ name" of the row (empty parts stay empty).
inline TCalculatedColumn GroupColumn(const QString& field, const QString& idField, const QString& nameField)
{
    return {field, [idField, nameField](const TQuery& dataset, int row) {
                return QStringLiteral("%1 ~ %2").arg(CellText(dataset, row, idField),
                                                     CellText(dataset, row, nameField));
            }};
}
