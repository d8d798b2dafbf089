#pragma once

#include <QString>

#include "ui/DataGrid.h"

// Remembers a list's current row by a key made of several columns and finds it again after the
// next search (the grid locates by one query column only).
class TCompositeKeyTracker
{
public:
    explicit TCompositeKeyTracker(TCalculatedColumn::TValue key) : fKey(std::move(key)) {}

    void Remember(const TQuery& dataset, const TDataGrid& grid)
    {
        if (const int row = grid.CurrentRow(); row >= 0 && row < dataset.RowCount())
            fLast = fKey(dataset, row);
    }
    void Restore(const TQuery& dataset, TDataGrid& grid) const
    {
        if (fLast.isEmpty())
            return;
        for (int row = 0; row < dataset.RowCount(); ++row)
            if (fKey(dataset, row) == fLast && grid.SetCurrentRow(row))
                return;
    }
    const TCalculatedColumn::TValue& Key() const { return fKey; }

private:
    TCalculatedColumn::TValue fKey;
    QString fLast;
};
