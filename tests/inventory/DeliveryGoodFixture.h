#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "framework/Sql.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "tests/inventory/StockFixture.h"

// The stock world of StockFixture (PR and PX counted by box of 12 pieces) with warehouses WH-A and
// WH-B of W1 and WH-A of W2, customer C1 and employee E1 of W1, the numbering of W1's deliveries
// (DG-, SL-, SLS-, DGR-, DGS-@year_yy@month-@counter) unused, no discount qualifier, and no
// delivery or delivery order.
namespace DeliveryGoodFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    exec("DELETE FROM CRV_INV_CustomerTestingResult");
    exec("DELETE FROM CRV_INV_DeliveryGoodItem");
    exec("DELETE FROM CRV_INV_DeliveryGood");
    exec("DELETE FROM CRV_AR_DeliveryOrderItem");
    exec("DELETE FROM CRV_AR_DeliveryOrder");
    StockFixture::Reset(exec);
    exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'WH-A', 'Store A'), ('W1', 'WH-B', 'Store B'), ('W2', 'WH-A', 'Far A')");
    exec("INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Sari')");
    exec(
        "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId) "
        "VALUES ('W1', 'C1', 'Cahaya', 'Cahaya', 'USD')");
    exec(
        "INSERT IGNORE INTO CRV_INV_StockSampleKind (szSampleKindId, szSampleKindName) VALUES ('FREE', 'Free "
        "sample')");
    exec("DELETE FROM CRV_SYS_ConfigurationGeneral WHERE szConfigId = 'Common - discount qualifier'");
    exec(
        "DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('DELIVERYGOOD', 'SHIPPINGLIST', "
        "'SHIPPINGLISTSAMPLE', 'DELIVERYGOODRETURN', 'DELIVERYGOODSAMPLE')");
    exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
        "isLeadingZero) VALUES ('W1', 'DELIVERYGOOD', 'DG-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'SHIPPINGLIST', 'SL-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'SHIPPINGLISTSAMPLE', 'SLS-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'DELIVERYGOODRETURN', 'DGR-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'DELIVERYGOODSAMPLE', 'DGS-@year_yy@month-@counter', '@year', 5, 1, 1)");
}

// The common setting "Common - discount qualifier".
inline void SetQualifier(const std::function<void(const QString&)>& exec, const QString& qualifier)
{
    exec(
        TSql::Fill("INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES ('TCommon', "
                   "'Common - discount qualifier', %s) ON DUPLICATE KEY UPDATE szValue = VALUES(szValue)",
                   {TSql::Text(qualifier)}));
}

// An incoming row of the product in a warehouse of W1 (or another workplace), committed; its id.
inline QString AddParent(const std::function<void(const QString&)>& exec,
                         const std::function<QString(const QString&)>& select, double qty,
                         const QString& uomId = QStringLiteral("PCS"),
                         const QString& warehouseId = QStringLiteral("WH-A"),
                         const QString& workplaceId = QStringLiteral("W1"),
                         const QString& productId = QStringLiteral("PR"), bool sample = false)
{
    exec(
        TSql::Fill("CALL Stock_AddEntry(0, 0, %s, %s, %s, 'L1', 'GOOD', %s, '', '2026-03-02 10:30:00', \"%s\", "
                   "\"0\", 'COUNT', %s, 0)",
                   {TSql::Text(workplaceId), TSql::Text(warehouseId), TSql::Text(productId), TSql::Int(sample ? 1 : 0),
                    TSql::Decimal(qty), TSql::Text(uomId)}));
    return select("SELECT MAX(intStockId) FROM CRV_INV_Stock");
}

// A free delivery of W1 from WH-A to C1 on 5 March 2026 without lines.
inline void Delivery(TEntryDeliveryGood& d)
{
    d.szWorkplaceId = QStringLiteral("W1");
    d.dtmDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    d.szStatusId = QStringLiteral("Queue");
    d.szWarehouseId = QStringLiteral("WH-A");
    d.szEmployeeId = QStringLiteral("E1");
    d.szCustomerId = QStringLiteral("C1");
    d.szCourierName = QStringLiteral("Kurir O'Hara");
    d.szVehicleId = QStringLiteral("B 1234 XY");
    d.szUomTypeId = QStringLiteral("SMALLEST");
}

// A line of the product drawing on the parent (empty: none), in pieces.
inline std::unique_ptr<TEntryDeliveryGoodItem> Line(const QString& stockId, double qty,
                                                    const QString& productId = QStringLiteral("PR"),
                                                    const QString& categories = QString())
{
    auto line = std::make_unique<TEntryDeliveryGoodItem>();
    line->intStockId = stockId;
    line->szProductId = productId;
    line->szLotId = QStringLiteral("L1");
    line->decQty = qty;
    line->szUomClassId = QStringLiteral("COUNT");
    line->szUomId = QStringLiteral("PCS");
    line->szCategoryItemIdList = categories;
    return line;
}

// An open delivery order DO-1 of W1 to C1 from WH-A with one line of qty pieces of PR on the row;
// the line's id.
inline QString AddOrder(const std::function<void(const QString&)>& exec,
                        const std::function<QString(const QString&)>& select, const QString& stockId, double qty,
                        const QString& doId = QStringLiteral("DO-1"))
{
    exec(
        TSql::Fill("INSERT INTO CRV_AR_DeliveryOrder (szWorkplaceId, szDOId, szWarehouseId, szStatusId, dtmDate, "
                   "szEmployeeId, szCustomerId, szUomTypeId) VALUES ('W1', %s, 'WH-A', 'Queue', '2026-03-04', 'E1', "
                   "'C1', 'SMALLEST')",
                   {TSql::Text(doId)}));
    exec(
        TSql::Fill("INSERT INTO CRV_AR_DeliveryOrderItem (szWorkplaceId, szDOId, intStockId, szProductId, szLotId, "
                   "decQty, szUomClassId, szUomId, szCategoryItemIdList) VALUES ('W1', %s, %s, 'PR', 'L1', %s, "
                   "'COUNT', 'PCS', '')",
                   {TSql::Text(doId), TSql::Int(stockId.toLongLong()), TSql::Decimal(qty)}));
    return select("SELECT MAX(intOrderId) FROM CRV_AR_DeliveryOrderItem");
}

}  // namespace DeliveryGoodFixture
