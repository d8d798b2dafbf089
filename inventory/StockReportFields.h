#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

#include "framework/Query.h"

// The memory tables the stock position and the two stock cards show; the ledger fills them by
// field name (IStock::FetchStock, FetchStockHistory, FetchStockHistoryByLot).
namespace StockReportFields {

// The lot as stored (empty for a movement without a lot), beside the lot column that shows the
// label of such movements; the card by lot asks the lot balance with it.
inline QString StoredLotField()
{
    return QStringLiteral("szStoredLotId");
}

inline void Define(TMemTable& table, std::initializer_list<std::pair<const char*, TFieldType>> fields)
{
    table.Close();
    table.ClearFields();
    for (const auto& [name, type] : fields)
        table.AddField(QLatin1String(name), type);
    table.Open();
}

inline void DefinePosition(TMemTable& table)
{
    using T = TFieldType;
    Define(table, {{"intStockId", T::Integer},
                   {"szWorkplaceId", T::String},
                   {"szWorkplaceName", T::String},
                   {"Workplace", T::String},
                   {"szWarehouseId", T::String},
                   {"szWarehouseName", T::String},
                   {"szStockTypeId", T::String},
                   {"szProductId", T::String},
                   {"szProductName", T::String},
                   {"decQtyBalance", T::Float},
                   {"szUomClassId", T::String},
                   {"szUomId", T::String},
                   {"UomClassId", T::String},
                   {"UomId", T::String},
                   {"szCompositeKey", T::String},
                   {"decQtyBalanceBase", T::Float},
                   {"szBaseUomId", T::String},
                   {"decStockPriceBase", T::Decimal}});
}

inline void DefineHistory(TMemTable& table)
{
    using T = TFieldType;
    Define(table, {{"RecId", T::Integer},
                   {"intStockId", T::Integer},
                   {"dtmDate", T::Date},
                   {"szWorkplaceId", T::String},
                   {"szWarehouseId", T::String},
                   {"szStockTypeId", T::String},
                   {"szProductId", T::String},
                   {"szProductName", T::String},
                   {"szLotId", T::String},
                   {"decQtyIn", T::Float},
                   {"decQtyOut", T::Float},
                   {"szUomClassId", T::String},
                   {"szUomId", T::String},
                   {"UomId", T::String},
                   {"szWarehouseName", T::String},
                   {"Warehouse", T::String},
                   {"szLotNote", T::String}});
}

inline void DefineHistoryByLot(TMemTable& table)
{
    using T = TFieldType;
    Define(table, {{"RecId", T::Integer},
                   {"intStockId", T::Integer},
                   {"szStockTypeId", T::String},
                   {"szProductId", T::String},
                   {"szProductName", T::String},
                   {"szLotId", T::String},
                   {"szLotNote", T::String},
                   {"dtmDate", T::DateTime},
                   {"decQtyIn", T::Float},
                   {"decQtyOut", T::Float},
                   {"szUomId", T::String},
                   {"szWarehouseId", T::String},
                   {"szWarehouseName", T::String},
                   {"Warehouse", T::String},
                   {"szStoredLotId", T::String}});
}

// Numbers the rows 1, 2, ... in RecId, the key the card grids keep their position by.
inline void NumberRows(TMemTable& table)
{
    const int column = table.FieldIndex(QStringLiteral("RecId"));
    if (column < 0)
        return;
    int n = 0;
    for (table.First(); !table.Eof(); table.Next())
        table.Fields(column).SetAsInteger(++n);
    table.First();
}

}  // namespace StockReportFields
