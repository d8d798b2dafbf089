/*
 * Builds the database state that the sales report tests read. Reset clears the invoice and
 * product-supplier tables and calls SellingFixture::Reset for the shared master data. It then adds
 * a second workplace, the base currency, the BOX/PCS conversions, a pigment, a third product, two
 * suppliers and the report settings. AddInvoice writes one header row and one item row per
 * TInvoice, and AddQuantitySales feeds it a fixed list of invoices from 2023 to 2026. Reset has to
 * run first, because those invoices name the customers, products and units it creates.
 */
#pragma once

#include <QDate>
#include <functional>

#include "framework/Sql.h"
#include "tests/selling/SellingFixture.h"

// Sales in W1 for the sales reports, base currency IDR, report unit PCS (a BOX holds 12 PCS),
// financial year 2026. C1 "Cahaya" buys P1 "Primer" (pigment PG1, supplied by S1 "Sumber") and P2
// "Topcoat"; C2 "Sinar" bought only in 2023. W2 also sells P1 to its own C1.
namespace SalesReportFixture {
using TExec = std::function<void(const QString&)>;

// One sales invoice with a single item line. The defaults give an active, non-return USD sale at
// rate 15000 with zero amount, discount and cost, so quantity-only rows list just the first seven
// fields.
struct TInvoice
{
    const char* workplaceId;
    const char* siId;
    const char* customerId;
    QDate date;
    const char* productId;
    double qty;
    const char* uomId;
    // The tests expect "Canceled" invoices to stay out of every report, while "Queue" counts.
    const char* status = "Queue";
    bool isReturn = false;
    const char* currencyId = "USD";
    double rate = 15000;
    // Amounts are decimal texts that TAmount::Parse reads when the row is written, not doubles.
    const char* amount = "0";
    const char* discount = "0";
    const char* cogs = "0";
};

// Writes one setting through Configuration_UpdateConfig for W1 unless another workplace is passed.
// The tests call it again between runs to change the year, the unit or the reference rate.
inline void SetConfig(const TExec& exec, const QString& owner, const QString& key, const QString& value,
                      const QString& workplaceId = QStringLiteral("W1"))
{
    exec(TSql::Fill("CALL Configuration_UpdateConfig(%s, %s, %s, %s)",
                    {TSql::Text(owner), TSql::Text(workplaceId), TSql::Text(key), TSql::Text(value)}));
}

inline void AddInvoice(const TExec& exec, const TInvoice& i)
{
    // Header and item share the workplace and invoice id, which is what links the item to its
    // header. isReturn is stored as 0 or 1.
    exec(
        TSql::Fill("INSERT INTO CRV_AR_SalesInvoice (szWorkplaceId, szSIId, isReturn, szStatusId, dtmDate, "
                   "szCustomerId, szCurrencyId, decExchangeRate, decAmount, decDiscount, decCOGS) VALUES "
                   "(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)",
                   {TSql::Text(i.workplaceId), TSql::Text(i.siId), TSql::Int(i.isReturn ? 1 : 0), TSql::Text(i.status),
                    TSql::Date(i.date), TSql::Text(i.customerId), TSql::Text(i.currencyId), TSql::Decimal(i.rate),
                    TSql::Amount(TAmount::Parse(i.amount)), TSql::Amount(TAmount::Parse(i.discount)),
                    TSql::Amount(TAmount::Parse(i.cogs))}));
    // The item is always in unit class COUNT, the class in which Reset adds the BOX/PCS
    // conversions.
    exec(
        TSql::Fill("INSERT INTO CRV_AR_SalesInvoiceItem (szWorkplaceId, szSIId, szProductId, decQty, szUomClassId, "
                   "szUomId) VALUES (%s, %s, %s, %s, 'COUNT', %s)",
                   {TSql::Text(i.workplaceId), TSql::Text(i.siId), TSql::Text(i.productId), TSql::Decimal(i.qty),
                    TSql::Text(i.uomId)}));
}

inline void Reset(const TExec& exec)
{
    for (const char* table : {"CRV_AR_SalesInvoice", "CRV_INV_ProductSupplier"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // The suppliers are deleted after the product-supplier links that name them and are inserted
    // again below, so Reset can run before every test.
    exec("DELETE FROM CRV_AP_Supplier WHERE szSupplierId IN ('S1', 'S2')");
    SellingFixture::Reset(exec);
    // INSERT IGNORE leaves master rows from earlier tests in place. Customers, suppliers and links
    // use plain INSERT because their tables were just emptied.
    exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W2', 'Branch')");
    exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
    // Both directions are stored, so 5 BOX of P1 become 5 × 12 = 60 PCS, the figure the tests
    // expect for 2024.
    exec(
        "INSERT IGNORE INTO CRV_GEN_UomConversion (szUomClassId, szFromUomId, szToUomId, decMultiplier) VALUES "
        "('COUNT', 'BOX', 'PCS', 12), ('COUNT', 'PCS', 'BOX', 0.0833333333)");
    exec("INSERT IGNORE INTO CRV_INV_ColorIndexPigment (szCIPigId, szName) VALUES ('PG1', 'Pigment Red')");
    exec(
        "INSERT IGNORE INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId) VALUES ('P3', 'Thinner', 'COUNT', 'BOX', 'PCS', 'G1')");
    // Ties P1 to pigment PG1, so the supplier report shows its name and the keyword "Pigment Red"
    // finds P1.
    exec("UPDATE CRV_INV_Product SET szCIPigId = 'PG1' WHERE szProductId = 'P1'");
    // W2's customer reuses the id C1, so the tests can check that W2's 50 PCS never join W1's 10
    // PCS.
    exec(
        "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId) VALUES "
        "('W2', 'C1', 'Cahaya Branch', 'Cahaya', 'USD')");
    exec(
        "INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) VALUES ('W1', 'S1', "
        "'Sumber', 'USD'), ('W1', 'S2', 'Lain', 'USD')");
    // S2 supplies only P3, which sold only in 2025, so with year 2026 the supplier report keeps
    // just S1's row.
    exec(
        "INSERT INTO CRV_INV_ProductSupplier (szWorkplaceId, szProductId, szSupplierId) VALUES ('W1', 'P1', 'S1'), "
        "('W1', 'P3', 'S2')");
    // Year 2026 makes _fy0, _fy1 and _fy2 the years 2026, 2025 and 2024, as the screen captions
    // show.
    SetConfig(exec, "TLedger", "Ledger - financial year", "2026");
    SetConfig(exec, "TCommon", "Report - sales report - base uom id", "PCS");
    SetConfig(exec, "TCurrency", "Base currency id", "IDR");
    // These settings give the foreign columns, for example 1,850,000 IDR / 12,500 = 148 USD.
    SetConfig(exec, "TCommon", "Report - sales report - reference rate for foreign currency", "12500");
    SetConfig(exec, "TCommon", "Report - sales report - reference id for foreign currency", "USD");
}

// The quantities of the example with what must be left out around them.
inline void AddQuantitySales(const TExec& exec)
{
    // Each row tests one rule. The 2023 sales fall before the three years. SI-2406 is 5 BOX = 60
    // PCS in 2024, and return SR-2502 counts -12 PCS in 2025. SI-2603X is canceled, and SI-W2
    // belongs to W2. For 2026, C1's totals are 10 PCS of P1 + 24 PCS of P2 + 0 of P3 = 34.
    const TInvoice invoices[] = {
        {"W1", "SI-2312", "C1", QDate(2023, 12, 31), "P1", 7, "PCS"},
        {"W1", "SI-2301", "C2", QDate(2023, 5, 1), "P1", 4, "PCS"},
        {"W1", "SI-2406", "C1", QDate(2024, 6, 10), "P1", 5, "BOX"},
        {"W1", "SR-2502", "C1", QDate(2025, 2, 1), "P1", 1, "BOX", "Queue", true},
        {"W1", "SI-2603", "C1", QDate(2026, 3, 15), "P1", 10, "PCS"},
        {"W1", "SI-2603X", "C1", QDate(2026, 3, 20), "P1", 100, "PCS", "Canceled"},
        {"W1", "SI-2604", "C1", QDate(2026, 4, 1), "P2", 2, "BOX"},
        {"W1", "SI-2501", "C1", QDate(2025, 1, 5), "P3", 3, "BOX"},
        {"W2", "SI-W2", "C1", QDate(2026, 3, 15), "P1", 50, "PCS"},
    };
    for (const TInvoice& i : invoices)
        AddInvoice(exec, i);
}
}  // namespace SalesReportFixture
