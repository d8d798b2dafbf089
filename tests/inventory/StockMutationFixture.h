#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "framework/Sql.h"
#include "inventory/InterfaceStockMutation.h"
#include "tests/inventory/StockFixture.h"

// The stock world of StockFixture (product PR counted by box of 12 pieces) with warehouses WH-A,
// WH-B and WH-C of W1 and WH-A of W2, the numbering SM-@year_yy@month-@counter of W1 not yet used,
// and no mutation.
namespace StockMutationFixture {

inline void Reset(const std::function<void(const QString&)>& exec)
{
    exec("DELETE FROM CRV_INV_StockMutationItem");
    exec("DELETE FROM CRV_INV_StockMutation");
    StockFixture::Reset(exec);
    exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
        "('W1', 'WH-A', 'Store A'), ('W1', 'WH-B', 'Store B'), ('W1', 'WH-C', 'Store C'), ('W2', 'WH-A', 'Far A')");
    exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'STOCKMUTATION'");
    exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
        "isLeadingZero) VALUES ('W1', 'STOCKMUTATION', 'SM-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W2', 'STOCKMUTATION', 'SM-@year_yy@month-@counter', '@year', 5, 1, 1)");
}

// An incoming row of PR in the warehouse of W1 (or another workplace), committed; returns its id.
inline QString AddParent(const std::function<void(const QString&)>& exec,
                         const std::function<QString(const QString&)>& select, double qty, const QString& uomId,
                         const QString& warehouseId = QStringLiteral("WH-A"),
                         const QString& workplaceId = QStringLiteral("W1"))
{
    exec(
        TSql::Fill("CALL Stock_AddEntry(0, 0, %s, %s, 'PR', 'L1', 'GOOD', 0, '', '2026-03-02 10:30:00', \"%s\", "
                   "\"0\", 'COUNT', %s, 0)",
                   {TSql::Text(workplaceId), TSql::Text(warehouseId), TSql::Decimal(qty), TSql::Text(uomId)}));
    return select("SELECT MAX(intStockId) FROM CRV_INV_Stock");
}

// Makes m a mutation of W1 from WH-A to WH-B on 5 March 2026 without lines.
inline void Mutation(TEntryStockMutation& m, const QString& uomTypeId = QStringLiteral("SMALLEST"))
{
    m.szWorkplaceId = QStringLiteral("W1");
    m.dtmDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    m.szFromWarehouseId = QStringLiteral("WH-A");
    m.szToWarehouseId = QStringLiteral("WH-B");
    m.szReferenceId = QStringLiteral("REQ-1");
    m.szRemarks = QStringLiteral("to the shop");
    m.szUomTypeId = uomTypeId;
}

inline std::unique_ptr<TEntryStockMutationItem> Line(const QString& stockId, double qty)
{
    auto line = std::make_unique<TEntryStockMutationItem>();
    line->intStockId = stockId;
    line->decQty = qty;
    return line;
}

}  // namespace StockMutationFixture
