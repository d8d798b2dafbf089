#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "inventory/InterfaceReceiptGood.h"
#include "tests/inventory/InventoryFixture.h"

// The receipt world on top of InventoryFixture, with an empty ledger and no receipt or order:
// warehouses WH-A and WH-B of W1 and WH-C of W2; employee E1 "Budi"; shipping method TRUCK of W1;
// products P1 "Primer" (counted and stored by the piece), P2 "Paste" (by the kilogram, smallest
// the gram) and PB "Boxed primer" (by the box of 24 pieces); the numberings
// RG-/RGR-/RGS-@year_yy@month-@counter of W1, not yet used.
namespace ReceiptGoodFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    exec("DELETE FROM CRV_INV_ReceiptGoodItem");
    exec("DELETE FROM CRV_INV_ReceiptGood");
    exec("DELETE FROM CRV_AP_PurchaseOrderItem");
    exec("DELETE FROM CRV_AP_PurchaseOrder");
    exec("DELETE FROM CRV_INV_StockPrice");
    exec("DELETE FROM CRV_INV_Stock");
    InventoryFixture::Reset(exec);
    exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'WH-A', 'Store A'), ('W1', 'WH-B', 'Store B'), ('W2', 'WH-C', 'Store C')");
    exec("INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Budi')");
    exec("INSERT IGNORE INTO CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) VALUES ('W1', 'TRUCK')");
    exec(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId) VALUES ('P1', 'Primer', 'COUNT', 'PCS', 'PCS', 'G1'), "
        "('P2', 'Paste', 'WEIGHT', 'KG', 'G', 'G1'), ('PB', 'Boxed primer', 'COUNT', 'BOX', 'PCS', 'G1')");
    exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId LIKE 'RECEIPTGOOD%'");
    exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
        "isLeadingZero) VALUES ('W1', 'RECEIPTGOOD', 'RG-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'RECEIPTGOODRETURN', 'RGR-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'RECEIPTGOODSAMPLE', 'RGS-@year_yy@month-@counter', '@year', 5, 1, 1)");
}

// A line of W1 in the product's unit class.
inline std::unique_ptr<TEntryReceiptGoodItem> Line(const QString& productId, double qty, const QString& uomId,
                                                   const QString& lotId = QString(),
                                                   const QString& parentId = QString())
{
    auto item = std::make_unique<TEntryReceiptGoodItem>();
    item->szWorkplaceId = QStringLiteral("W1");
    item->szProductId = productId;
    item->szLotId = lotId;
    item->decQty = qty;
    item->szUomClassId = uomId == QLatin1String("KG") || uomId == QLatin1String("G") ? QStringLiteral("WEIGHT")
                                                                                     : QStringLiteral("COUNT");
    item->szUomId = uomId;
    item->intStockId = parentId;
    return item;
}

// A receipt of W1 into WH-A from S1 by E1 on 14 September 2026, without lines.
inline TEntryReceiptGood Receipt(const QDate& date = QDate(2026, 9, 14))
{
    TEntryReceiptGood r;
    r.szWorkplaceId = QStringLiteral("W1");
    r.dtmDate = date;
    r.szEmployeeId = QStringLiteral("E1");
    r.szSupplierId = QStringLiteral("S1");
    r.szWarehouseId = QStringLiteral("WH-A");
    r.szUomTypeId = QStringLiteral("SMALLEST");
    return r;
}

}  // namespace ReceiptGoodFixture
