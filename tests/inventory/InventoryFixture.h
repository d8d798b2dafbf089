#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "framework/Sql.h"
#include "inventory/InterfaceProduct.h"
#include "tests/support/TestDatabase.h"

// A small inventory world: workplaces W1 and W2, currencies EUR and USD, suppliers S1 (W1, USD),
// S2 (W1, EUR) and S9 (W2, EUR), the unit classes WEIGHT (KG -> G 1000) and COUNT (BOX -> PCS
// 24, and a KG without conversion), groups G1 and G2, pigment P1. Every product table starts empty.
namespace InventoryFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    for (const char* table : {"CRV_INV_ProductLot", "CRV_INV_ProductSupplier", "CRV_INV_Product",
                              "CRV_INV_ProductGroup", "CRV_INV_ColorIndexPigment"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    exec("DELETE FROM CRV_AP_Supplier WHERE szSupplierId IN ('S1', 'S2', 'S9')");
    exec(
        "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('EUR', 'Euro'), ('USD', 'Dollar'), "
        "('IDR', 'Rupiah')");
    exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W1', 'W1'), ('W2', 'W2')");
    exec(
        "INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) VALUES "
        "('W1', 'S1', 'Supplier one', 'USD'), ('W1', 'S2', 'Supplier two', 'EUR'), "
        "('W2', 'S9', 'Supplier nine', 'EUR')");
    exec(
        "INSERT IGNORE INTO CRV_GEN_UomClass (szUomClassId, szUomClassName) VALUES ('WEIGHT', 'Weight'), "
        "('COUNT', 'Count')");
    exec(
        "INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName) VALUES ('WEIGHT', 'KG', 'Kilogram'), "
        "('WEIGHT', 'G', 'Gram'), ('COUNT', 'BOX', 'Box'), ('COUNT', 'PCS', 'Piece'), ('COUNT', 'KG', 'Keg')");
    exec("DELETE FROM CRV_GEN_UomConversion WHERE szUomClassId IN ('WEIGHT', 'COUNT')");
    exec("CALL Uom_AddEntryConversion('WEIGHT', 'KG', 'G', 1000)");
    exec("CALL Uom_AddEntryConversion('COUNT', 'BOX', 'PCS', 24)");
    exec(
        "INSERT INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName) VALUES ('G1', 'Paints'), "
        "('G2', 'Additives')");
    exec("INSERT INTO CRV_INV_ColorIndexPigment (szCIPigId, szName) VALUES ('P1', 'Pigment Red 254')");
}

// A product of group G1 counted by box, whose smallest unit is the piece.
inline TEntryProduct Product(const QString& id, const QString& name = QStringLiteral("Primer"))
{
    TEntryProduct p;
    p.szProductId = id;
    p.szProductName = name;
    p.szUomClassId = QStringLiteral("COUNT");
    p.szUomId = QStringLiteral("BOX");
    p.szUomIdSmallest = QStringLiteral("PCS");
    p.szProductGroupId = QStringLiteral("G1");
    p.isVATSubject = true;
    return p;
}

inline TEntryProductSupplier Supplier(const QString& productId, const QString& supplierId, int priority,
                                      const QString& description = QString())
{
    TEntryProductSupplier s;
    s.szProductId = productId;
    s.szSupplierId = supplierId;
    s.intPriorityId = priority;
    s.szDescription = description;
    return s;
}

}  // namespace InventoryFixture
