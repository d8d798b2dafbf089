#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "inventory/InterfaceStock.h"
#include "tests/inventory/InventoryFixture.h"

// The inventory world of InventoryFixture with an empty ledger, a box of 12 pieces (each unit
// converting to itself as the unit manager stores it), warehouses MAIN and BACK of W1 and the
// product PR (counted by box, smallest unit the piece).
namespace StockFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    exec("DELETE FROM CRV_INV_StockPrice");
    exec("DELETE FROM CRV_INV_Stock");
    InventoryFixture::Reset(exec);
    exec("DELETE FROM CRV_GEN_UomConversion WHERE szUomClassId = 'COUNT'");
    exec("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'PCS', 12)");
    exec("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'BOX', 1)");
    exec("CALL Uom_AddEntryConversion('COUNT', 'PCS', 'PCS', 1)");
    exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'MAIN', 'Main store'), ('W1', 'BACK', 'Back store')");
    exec(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId) VALUES ('PR', 'Primer', 'COUNT', 'BOX', 'PCS', 'G1'), "
        "('PX', 'Putty', 'COUNT', 'BOX', 'PCS', 'G1')");
}

// A good-stock row of PR in W1's main store on 2 March 2026, counted in the unit.
inline TEntryStock Row(double qtyIn, double qtyOut, const QString& uomId = QStringLiteral("BOX"))
{
    TEntryStock row;
    row.szWorkplaceId = QStringLiteral("W1");
    row.szWarehouseId = QStringLiteral("MAIN");
    row.szProductId = QStringLiteral("PR");
    row.szStockTypeId = QStringLiteral("GOOD");
    row.dtmDate = QDateTime(QDate(2026, 3, 2), QTime(10, 30));
    row.decQtyIn = qtyIn;
    row.decQtyOut = qtyOut;
    row.szUomClassId = QStringLiteral("COUNT");
    row.szUomId = uomId;
    return row;
}

}  // namespace StockFixture
