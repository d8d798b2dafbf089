/*
 * Seeds the workplace W1 master data that sales and delivery orders refer to, and builds filled-in
 * order entries. Reset empties the receivable, delivery, sales order and customer tables. It then
 * adds currencies, a payment term, units, products, a warehouse, an employee, two customers and
 * the numbering formats of the four order kinds. SoLine, NewSalesOrder, DoLine and
 * NewDeliveryOrder only build entry objects that the caller owns and write nothing to the
 * database. The rows those entries name are the ones Reset creates.
 */
#pragma once

#include <QDateTime>
#include <functional>

#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesOrder.h"

// What sales and delivery orders name, in the workplace W1: customers C1 (USD) and C2, currencies
// USD and EUR, products P1 "Primer" and P2 "Topcoat" (counted by box, smallest unit the piece), the
// warehouse WH1, the salesman E1, the term NET30, and the numbering SO/@year_yy/@counter,
// SOR/@year_yy/@counter, DO/@year_yy/@counter and DOR/@year_yy/@counter of four digits, unused.
namespace SellingFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    // Referring rows are emptied before the rows they name: payments before receivables, items
    // before their orders, and customers last.
    for (const char* table : {"CRV_AR_ReceivablePayment", "CRV_AR_Receivable", "CRV_AR_DeliveryOrderItem",
                              "CRV_AR_DeliveryOrder", "CRV_AR_SalesOrderItem", "CRV_AR_SalesOrder", "CRV_AR_Customer"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // INSERT IGNORE leaves master rows from earlier tests as they are. Only customers and
    // numbering rows are inserted afresh, after their deletion.
    exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W1', 'Head office')");
    exec(
        "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('USD', 'Dollar'), "
        "('EUR', 'Euro')");
    exec(
        "INSERT IGNORE INTO CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId, szDescription, intDueDays, "
        "decDiscount, intDiscountDays) VALUES ('W1', 'NET30', '30 days', 30, 0.02, 10)");
    exec("INSERT IGNORE INTO CRV_GEN_UomClass (szUomClassId, szUomClassName) VALUES ('COUNT', 'Count')");
    exec(
        "INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName, szUomNickname) VALUES "
        "('COUNT', 'BOX', 'Box', 'bx'), ('COUNT', 'PCS', 'Piece', 'pc')");
    exec("INSERT IGNORE INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName) VALUES ('G1', 'Paints')");
    exec(
        "INSERT IGNORE INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId) VALUES ('P1', 'Primer', 'COUNT', 'BOX', 'PCS', 'G1'), "
        "('P2', 'Topcoat', 'COUNT', 'BOX', 'PCS', 'G1')");
    exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'WH1', 'Main store')");
    exec("INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Sari')");
    exec(
        "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId) VALUES "
        "('W1', 'C1', 'Cahaya', 'Cahaya', 'USD'), ('W1', 'C2', 'Sinar', 'Sinar', 'EUR')");
    // Deleting these four numbering rows first means every test starts from the formats below,
    // whatever an earlier test changed.
    exec(
        "DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('SALESORDER', 'SALESORDERRETURN', "
        "'DELIVERYORDER', 'DELIVERYORDERRETURN')");
    exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
        "isLeadingZero) VALUES ('W1', 'SALESORDER', 'SO/@year_yy/@counter', '', 4, 0, 1), "
        "('W1', 'SALESORDERRETURN', 'SOR/@year_yy/@counter', '', 4, 0, 1), "
        "('W1', 'DELIVERYORDER', 'DO/@year_yy/@counter', '', 4, 0, 1), "
        "('W1', 'DELIVERYORDERRETURN', 'DOR/@year_yy/@counter', '', 4, 0, 1)");
}

// A W1 sales order line counted in BOX of class COUNT, subject to VAT, with two categories. The
// price is a decimal text read by TAmount::Parse.
inline std::unique_ptr<TEntrySalesOrderItem> SoLine(const QString& productId, double qty, const char* price)
{
    auto line = std::make_unique<TEntrySalesOrderItem>();
    line->szWorkplaceId = QStringLiteral("W1");
    line->szProductId = productId;
    line->decQty = qty;
    line->szUomClassId = QStringLiteral("COUNT");
    line->szUomId = QStringLiteral("BOX");
    line->decUnitPrice = TAmount::Parse(QString::fromLatin1(price));
    line->isVATSubject = true;
    line->szCategoryItemIdList = QStringLiteral("RED,GLOSS");
    return line;
}

// Defaults to C1 in USD, which is C1's own currency. Passing C2 keeps USD, a currency other than
// C2's EUR unless another is given.
inline std::unique_ptr<TEntrySalesOrder> NewSalesOrder(const QString& customerId = QStringLiteral("C1"),
                                                       const QString& currencyId = QStringLiteral("USD"))
{
    auto so = std::make_unique<TEntrySalesOrder>();
    so->szWorkplaceId = QStringLiteral("W1");
    so->szStatusId = QStringLiteral("Queue");
    so->szReferenceId = QStringLiteral("PO-77 'urgent'");
    so->dtmDate = QDateTime(QDate(2026, 2, 17), QTime(0, 0));
    so->dtmDeliveryDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    so->szEmployeeId = QStringLiteral("E1");
    so->szCustomerId = customerId;
    so->szDeliverTo = QStringLiteral("Gudang O'Hara");
    so->szDeliveryAddress = QStringLiteral("Jl. Raya 1\nJakarta");
    so->szCurrencyId = currencyId;
    so->decExchangeRate = 15500.25;
    so->decTaxationExchangeRate = 15400.5;
    so->szPaymentTermId = QStringLiteral("NET30");
    so->intFreeDemurrage = 7;
    so->szRemarks = QStringLiteral("back\\slash");
    so->decTaxRate = 0.11;
    so->szUomTypeId = QStringLiteral("SMALLEST");
    return so;
}

// A delivery line of lot LOT-1 counted in PCS, while SoLine counts in BOX. stockId stays empty
// unless one is given.
inline std::unique_ptr<TEntryDeliveryOrderItem> DoLine(const QString& productId, double qty,
                                                       const QString& stockId = QString())
{
    auto line = std::make_unique<TEntryDeliveryOrderItem>();
    line->szWorkplaceId = QStringLiteral("W1");
    line->szProductId = productId;
    line->szLotId = QStringLiteral("LOT-1");
    line->decQty = qty;
    line->szUomClassId = QStringLiteral("COUNT");
    line->szUomId = QStringLiteral("PCS");
    line->intStockId = stockId;
    return line;
}

// soId is stored as the reference id and is empty by default. The warehouse is WH1, and the
// customer is always C1.
inline std::unique_ptr<TEntryDeliveryOrder> NewDeliveryOrder(const QString& soId = QString())
{
    auto d = std::make_unique<TEntryDeliveryOrder>();
    d->szWorkplaceId = QStringLiteral("W1");
    d->szWarehouseId = QStringLiteral("WH1");
    d->szStatusId = QStringLiteral("Queue");
    d->szReferenceId = soId;
    d->dtmDate = QDateTime(QDate(2026, 2, 18), QTime(0, 0));
    d->dtmDeliveryDate = QDateTime(QDate(2026, 2, 20), QTime(0, 0));
    d->szEmployeeId = QStringLiteral("E1");
    d->szCustomerId = QStringLiteral("C1");
    d->szDeliverTo = QStringLiteral("Gudang");
    d->szUomTypeId = QStringLiteral("SMALLEST");
    return d;
}
}  // namespace SellingFixture
