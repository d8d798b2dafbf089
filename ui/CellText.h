#pragma once

#include <QString>

#include "framework/Query.h"

// The text of a row's cell found by its column name (case-insensitive, as FieldIndex is): empty for
// NULL and for a column the dataset does not have, so that a calculated column never throws.
inline QString CellText(const TQuery& dataset, int row, const QString& field)
{
    const int column = dataset.FieldIndex(field);
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}
