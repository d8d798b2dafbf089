#pragma once

#include "ui/QueryModel.h"

// A hidden column the reference lists group by: "id ~ name" of the row (empty parts stay empty).
inline TCalculatedColumn GroupColumn(const QString& field, const QString& idField, const QString& nameField)
{
    return {field, [idField, nameField](const TQuery& dataset, int row) {
                auto cell = [&](const QString& name) {
                    const int column = dataset.FieldIndex(name);
                    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
                };
                return QStringLiteral("%1 ~ %2").arg(cell(idField), cell(nameField));
            }};
}
