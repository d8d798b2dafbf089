#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "framework/Sql.h"
#include "tests/inventory/StockFixture.h"

// The ledger world of StockFixture with warehouses WH-A (Store A) and WH-B (Store B) of W1, WH-W2 of
// W2, and product P-70 (counted by box of 12 pieces, minimum 6 boxes) of the regular category item
// REG. Rows go straight into the ledger table: these tests read it, the writes are tested elsewhere.
namespace StockReportFixture {

using TExec = std::function<void(const QString&)>;
using TSelect = std::function<QString(const QString&)>;

inline void Reset(const TExec& exec)
{
    StockFixture::Reset(exec);
    exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'WH-A', 'Store A'), ('W1', 'WH-B', 'Store B'), ('W2', 'WH-W2', 'Store W2')");
    exec(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId, decQtyMin, szCIPigId, szCategoryItemId_1) VALUES "
        "('P-70', 'Paint seventy', 'COUNT', 'BOX', 'PCS', 'G1', 6, 'P1', 'REG')");
}

// One ledger row; returns its id. Dates are "yyyy-mm-dd hh:mm:ss".
struct TRow
{
    QString product = QStringLiteral("P-70");
    QString warehouse = QStringLiteral("WH-A");
    QString date = QStringLiteral("2026-03-02 10:00:00");
    double in = 0;
    double out = 0;
    QString type = QStringLiteral("GOOD");
    QString lot = QString();
    bool sample = false;
    QString uom = QStringLiteral("BOX");
    qint64 parent = 0;
    QString workplace = QStringLiteral("W1");
};

inline qint64 Add(const TExec& exec, const TSelect& select, const TRow& r)
{
    exec(
        TSql::Fill("INSERT INTO CRV_INV_Stock (intParentStockId, szWorkplaceId, szWarehouseId, szProductId, szLotId, "
                   "szStockTypeId, isSample, dtmDate, decQtyIn, decQtyOut, szUomClassId, szUomId) VALUES "
                   "(NULLIF(%s, 0), %s, %s, %s, %s, %s, %s, %s, %s, %s, 'COUNT', %s)",
                   {TSql::Int(r.parent), TSql::Text(r.workplace), TSql::Text(r.warehouse), TSql::Text(r.product),
                    TSql::Text(r.lot), TSql::Text(r.type), TSql::Bool(r.sample), TSql::Text(r.date),
                    TSql::Decimal(r.in), TSql::Decimal(r.out), TSql::Text(r.uom)}));
    return select("SELECT MAX(intStockId) FROM CRV_INV_Stock").toLongLong();
}

inline void Price(const TExec& exec, qint64 stockId, double price)
{
    exec(TSql::Fill("CALL Stock_AddEntryStockPrice(%s, 'USD', %s, 1)", {TSql::Int(stockId), TSql::Decimal(price)}));
}

// A setting of W1 (general settings ignore the workplace).
inline void SetConfig(const TExec& exec, const QString& owner, const QString& key, const QString& value)
{
    exec(TSql::Fill("CALL Configuration_UpdateConfig(%s, 'W1', %s, %s)",
                    {TSql::Text(owner), TSql::Text(key), TSql::Text(value)}));
}

}  // namespace StockReportFixture
