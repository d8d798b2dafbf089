#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "purchasing/InterfacePurchaseOrder.h"
#include "tests/inventory/InventoryFixture.h"
#include "tests/purchasing/SupplierReferences.h"

// A small purchasing world on top of the supplier references and the inventory fixture: employees
// E1 "Budi" and E2 "Sari"; products P1 "Primer" (VAT, box, smallest piece), P2 "Thinner" (no VAT)
// and DSC "Volume discount" whose category items name "Disc-10"; the VAT id "VAT" (0.11) and the
// discount qualifier "DISC"; the order numberings PO-@year_yy@month-@counter and
// POR-@year_yy@month-@counter of W1 and W2, not yet used; no order.
namespace PurchaseOrderFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    exec("DELETE FROM CRV_AP_PurchaseOrderItem");
    exec("DELETE FROM CRV_AP_PurchaseOrder");
    exec("DELETE FROM CRV_INV_ProductLot");
    exec("DELETE FROM CRV_INV_ProductSupplier");
    for (const char* sql : kSupplierReferencesSql)
        exec(sql);
    InventoryFixture::Reset(exec);
    exec(
        "INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Budi'), "
        "('E2', 'Sari')");
    exec(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId, isVATSubject, szCategoryId_1, szCategoryItemId_1) VALUES "
        "('P1', 'Primer', 'COUNT', 'BOX', 'PCS', 'G1', 1, '', ''), "
        "('P2', 'Thinner', 'COUNT', 'PCS', 'PCS', 'G1', 0, '', ''), "
        "('DSC', 'Volume discount', 'COUNT', 'PCS', 'PCS', 'G1', 1, 'KIND', 'Disc-10')");
    exec(
        "INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES "
        "('TCommon', 'Common - discount qualifier', 'DISC'), ('TCommon', 'Common - Value Added Tax (VAT) id', 'VAT') "
        "ON DUPLICATE KEY UPDATE szValue = VALUES(szValue)");
    exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('PURCHASEORDER', 'PURCHASEORDERRETURN')");
    exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
        "isLeadingZero) VALUES ('W1', 'PURCHASEORDER', 'PO-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'PURCHASEORDERRETURN', 'POR-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W2', 'PURCHASEORDER', 'PO-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W2', 'PURCHASEORDERRETURN', 'POR-@year_yy@month-@counter', '@year', 5, 1, 1)");
}

inline std::unique_ptr<TEntryPurchaseOrderItem> Line(const QString& productId, double qty, const char* price,
                                                     bool vat = true, const QString& categories = QString())
{
    auto item = std::make_unique<TEntryPurchaseOrderItem>();
    item->szWorkplaceId = QStringLiteral("W1");
    item->szProductId = productId;
    item->decQty = qty;
    item->szUomClassId = QStringLiteral("COUNT");
    item->szUomId = QStringLiteral("PCS");
    item->decUnitPrice = TAmount::Parse(QString::fromLatin1(price));
    item->isVATSubject = vat;
    item->szCategoryItemIdList = categories;
    return item;
}

// An order of W1 from S1 by E1 in USD at 16,200, VAT 0.11, without lines.
inline TEntryPurchaseOrder Order(const QDate& date = QDate(2026, 6, 1))
{
    TEntryPurchaseOrder o;
    o.szWorkplaceId = QStringLiteral("W1");
    o.szStatusId = QStringLiteral("Queue");
    o.dtmDate = date;
    o.dtmDeliveryDate = date.addDays(14);
    o.szEmployeeId = QStringLiteral("E1");
    o.szSupplierId = QStringLiteral("S1");
    o.szDeliverTo = QStringLiteral("Main warehouse");
    o.szDeliveryAddress = QStringLiteral("Jl. Gudang 1");
    o.szCurrencyId = QStringLiteral("USD");
    o.decExchangeRate = 16200;
    o.decTaxRate = 0.11;
    o.szUomTypeId = QStringLiteral("SMALLEST");
    return o;
}

}  // namespace PurchaseOrderFixture
