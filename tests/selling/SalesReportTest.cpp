/*
 * Runs the three sales report queries of ISalesInvoice against the database and checks their rows
 * and figures. The checks cover unit conversion, years taken from the financial-year setting, and
 * exclusion of canceled invoices and other workplaces. They also cover keyword matching, amounts,
 * margins, the reference currency, and refusal of bad settings. Texts gives short messages for the
 * manager's section, so raised errors compare as plain strings. Each test adds its invoices after
 * SetUp's reset, fills the shared TQuery q through one Prepare call, and reads it with Figure and
 * Number.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "framework/BrowseFilter.h"
#include "framework/Query.h"
#include "selling/InterfaceSalesInvoice.h"
#include "tests/selling/SalesReportFixture.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestValues.h"

namespace {
using namespace SalesReportFixture;

// Only the sales invoice manager's section gets the two messages, and every other section is
// empty. The tests expect %s to be filled with the setting's text, as in "not a year: abc".
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TSalesInvoiceConstants::ManagerClassName()) {
        texts.Add(TSalesInvoiceConstants::InvalidForeignCurrencyRateMessage(), "invalid rate");
        texts.Add(TSalesInvoiceConstants::FinancialYearIsNotANumberMessage(), "not a year: %s");
    }
    return texts;
}

// The value of a field in the row whose key fields hold the values; "" when no row does, so that
// a missing row fails the comparison with its expected figure.
QString Figure(TQuery& q, const QStringList& keyFields, const QStringList& keys, const QString& field)
{
    // Starts from the first row on every call, so lookups can come in any order. Keys are compared
    // as strings, field by field, and the first row matching all of them wins.
    for (q.First(); !q.Eof(); q.Next()) {
        bool match = true;
        for (int k = 0; k < keyFields.size(); ++k)
            match = match && q.FieldByName(keyFields[k]).AsString() == keys[k];
        if (match)
            return q.FieldByName(field).AsString();
    }
    return QString();
}

// A decimal text without trailing zeros, so that "60.0000000000" reads 60.
QString Number(const QString& text)
{
    // Rounds to four decimals, then strips trailing zeros and a bare point. "60.0000000000"
    // becomes "60.0000" and then "60", 350000/1350000 becomes "0.2593", and 0 becomes "0". Empty
    // text stays empty, so a missing row still fails.
    return text.isEmpty() ? text : QString::number(text.toDouble(), 'f', 4).remove(QRegularExpression("\\.?0+$"));
}

class SalesReport : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Reset runs before every test, so each test sees only the invoices it adds itself.
        Reset(exec);
        UseSectionTexts(Texts);
        invoices = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
    }
    void Set(const QString& owner, const QString& key, const QString& value) { SetConfig(exec, owner, key, value); }

    TExec exec = [this](const QString& sql) { Exec(sql); };
    ISalesInvoice* invoices = nullptr;
    TQuery q;
};

TEST_F(SalesReport, DetailCountsThreeYearsInTheBaseUnitWithoutCanceledOrOtherWorkplaces)
{
    AddQuantitySales(exec);
    invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", q, TBrowseFilter());

    // Detail rows are keyed by customer and product together.
    const QStringList keys = {"szCustomerId", "szProductId"};
    struct Case
    {
        const char* customer;
        const char* product;
        const char* field;
        const char* value;
    };
    // _fy0 is 2026, and decQty_3 and decQty_4 are March and April of that year only. SI-2604 puts
    // P2's 2 BOX = 24 PCS in April.
    const Case cases[] = {
        {"C1", "P1", "decQty_fy2", "60"},   // 5 BOX of 12 PCS on 2024-06-10
        {"C1", "P1", "decQty_fy1", "-12"},  // a return of 1 BOX
        {"C1", "P1", "decQty_fy0", "10"},   // the canceled 100 PCS and W2's 50 PCS stay out
        {"C1", "P1", "decQty_3", "10"},    {"C1", "P1", "decQty_4", "0"},
        {"C1", "P1", "szUomId", "PCS"},    {"C1", "P1", "szWorkplaceName", "Head office"},
        {"C1", "P2", "decQty_fy0", "24"},  {"C1", "P2", "decQty_4", "24"},
        {"C1", "P3", "decQty_fy1", "36"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.customer, c.product, c.field).toStdString());
        const QString value = Figure(q, keys, {c.customer, c.product}, c.field);
        EXPECT_EQ(QString(c.field).startsWith("dec") ? Number(value) : value, QString(c.value));
    }
    // C2 bought only in 2023, before the three years: no row.
    EXPECT_EQ(Figure(q, keys, {"C2", "P1"}, "szProductId"), QString());
    // Three rows, all for C1. P3 is listed through its 2025 sale although it sold nothing in 2026.
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(SalesReport, DetailRowsComeByCustomerAndProductWithTheirOwnLinesOnly)
{
    AddQuantitySales(exec);
    // Invoice numbers that sort against the customers; a unit without a conversion to PCS; a
    // discount line without a product on C1's invoice of P1.
    exec("INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName) VALUES ('COUNT', 'DOZ', 'Dozen')");
    AddInvoice(exec, {"W1", "SA-1", "C2", QDate(2026, 5, 5), "P2", 3, "PCS"});
    AddInvoice(exec, {"W1", "SA-2", "C1", QDate(2026, 6, 1), "P3", 2, "DOZ"});
    // A product-less item on SI-2603 becomes its own C1 row with an empty product id, which sorts
    // before P1.
    exec(
        "INSERT INTO CRV_AR_SalesInvoiceItem (szWorkplaceId, szSIId, szProductId, decQty, szUomClassId, szUomId) "
        "VALUES ('W1', 'SI-2603', NULL, 1, 'COUNT', 'PCS')");
    invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", q, TBrowseFilter());

    QStringList rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << q.FieldByName("szCustomerId").AsString() + "/" + q.FieldByName("szProductId").AsString();
    // Rows come by customer, then product, not by invoice number. SA-1 and SA-2 sort first by
    // number, yet C2's row comes last.
    EXPECT_EQ(rows.join(' '), QString("C1/ C1/P1 C1/P2 C1/P3 C2/P2"));

    const QStringList keys = {"szCustomerId", "szProductId"};
    struct Case
    {
        const char* customer;
        const char* product;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"C1", "P1", "decQty_fy0", "10"},  // the discount line beside it is no P1
        {"C1", "P1", "decQty_3", "10"},   {"C1", "P3", "decQty_fy1", "36"},
        {"C1", "P3", "decQty_fy0", "0"},  // DOZ does not convert to PCS
        {"C1", "", "decQty_fy0", "0"},    // a line without a product holds no goods
        {"C1", "", "decQty_3", "0"},      {"C2", "P2", "decQty_fy0", "3"},
        {"C2", "P2", "decQty_5", "3"},    {"C2", "P2", "decQty_fy1", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.customer, c.product, c.field).toStdString());
        EXPECT_EQ(Number(Figure(q, keys, {c.customer, c.product}, c.field)), QString(c.value));
    }
}

TEST_F(SalesReport, DetailFollowsTheFinancialYearSetting)
{
    AddQuantitySales(exec);
    // Year 2024 shifts every column back. _fy0 holds 60 PCS, all in June, and the 2023 sales of 7
    // and 4 PCS move into _fy1.
    Set("TLedger", "Ledger - financial year", "2024");
    invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", q, TBrowseFilter());
    const QStringList keys = {"szCustomerId", "szProductId"};
    EXPECT_EQ(Number(Figure(q, keys, {"C1", "P1"}, "decQty_fy0")), QString("60"));
    EXPECT_EQ(Number(Figure(q, keys, {"C1", "P1"}, "decQty_fy1")), QString("7"));  // 2023-12-31
    EXPECT_EQ(Number(Figure(q, keys, {"C1", "P1"}, "decQty_6")), QString("60"));
    EXPECT_EQ(Number(Figure(q, keys, {"C2", "P1"}, "decQty_fy1")), QString("4"));
}

TEST_F(SalesReport, KeywordMatchesCustomersAndProducts)
{
    AddQuantitySales(exec);
    struct Case
    {
        const char* keyword;
        int customerRows;
        int detailRows;
        int supplierRows;
    };
    // The counts show where each report searches. By customer matches only customer names. The
    // detail report also matches products. The supplier report matches customers, suppliers and
    // pigments. "it's" carries a quote and has to give empty results, not an error.
    const Case cases[] = {{"", 2, 3, 1},       {"Cahaya", 1, 3, 1},      {"Topcoat", 0, 1, 0},
                          {"Sumber", 0, 0, 1}, {"Pigment Red", 0, 0, 1}, {"it's", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        TBrowseFilter filter;
        filter.SetKeyword(QString::fromUtf8(c.keyword));
        invoices->PrepareDataBrowserSalesReportByCustomer("W1", q, filter);
        EXPECT_EQ(q.RecordCount(), c.customerRows);
        invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", q, filter);
        EXPECT_EQ(q.RecordCount(), c.detailRows);
        invoices->PrepareDataBrowserSalesReportBySupplier("W1", q, filter);
        EXPECT_EQ(q.RecordCount(), c.supplierRows);
    }
}

TEST_F(SalesReport, BySupplierListsWhatWasSoldThisYearWithTheYearsBefore)
{
    AddQuantitySales(exec);
    invoices->PrepareDataBrowserSalesReportBySupplier("W1", q, TBrowseFilter());
    // S2's product was sold in 2025 only: the year condition is on the invoice.
    ASSERT_EQ(q.RecordCount(), 1);
    q.First();
    EXPECT_EQ(q.FieldByName("szSupplierId").AsString(), QString("S1"));
    EXPECT_EQ(q.FieldByName("szCIPigId").AsString(), QString("PG1"));
    EXPECT_EQ(q.FieldByName("szCIPigName").AsString(), QString("Pigment Red"));
    EXPECT_EQ(q.FieldByName("szProductId").AsString(), QString("P1"));
    EXPECT_EQ(q.FieldByName("szCustomerName").AsString(), QString("Cahaya"));
    // The row exists because of a 2026 sale, yet it also carries C1's P1 figures for 2024 and
    // 2025.
    EXPECT_EQ(Number(q.FieldByName("decQty_fy2").AsString()), QString("60"));
    EXPECT_EQ(Number(q.FieldByName("decQty_fy1").AsString()), QString("-12"));
    // W2's invoice of the same product and the canceled one stay out; PCS counts as it is.
    EXPECT_EQ(Number(q.FieldByName("decQty_fy0").AsString()), QString("10"));
    EXPECT_EQ(q.FieldByName("szUomId").AsString(), QString("PCS"));
}

TEST_F(SalesReport, ByCustomerGivesAmountsMarginsAndTheReferenceCurrency)
{
    // 100 USD less a discount of 10 at 15,000 = 1,350,000 IDR, cost 1,000,000; then 500,000 IDR
    // billed in the base currency itself at no cost; a canceled invoice counts for nothing.
    const TInvoice sales[] = {
        {"W1", "SI-1", "C1", QDate(2026, 3, 15), "P1", 10, "PCS", "Queue", false, "USD", 15000, "100", "10", "1000000"},
        {"W1", "SI-2", "C1", QDate(2026, 5, 2), "P1", 2, "BOX", "Queue", false, "IDR", 1, "500000", "0", "0"},
        {"W1", "SI-3", "C1", QDate(2026, 5, 9), "P1", 2, "BOX", "Canceled", false, "IDR", 1, "900000", "0", "0"},
        {"W1", "SR-1", "C1", QDate(2025, 7, 1), "P1", 1, "BOX", "Queue", true, "IDR", 1, "125000", "0", "25000"},
    };
    for (const TInvoice& i : sales)
        AddInvoice(exec, i);
    invoices->PrepareDataBrowserSalesReportByCustomer("W1", q, TBrowseFilter());
    // ASSERT stops the test before any figure is read if the column count differs.
    ASSERT_EQ(q.FieldCount(), 2 + 75);

    const QStringList key = {"szCustomerId"};
    struct Case
    {
        const char* customer;
        const char* field;
        const char* value;
    };
    // Quantity is 10 PCS + 2 BOX = 34 PCS, without the canceled box. March is 1,350,000 / 12,500 =
    // 108 USD, and the year is 1,850,000 / 12,500 = 148 USD. March margin is 1,350,000 - 1,000,000
    // = 350,000, a ratio of 0.2593. May sells at no cost, giving a ratio of 1, and the year's
    // margin is 350,000 + 500,000 = 850,000.
    const Case cases[] = {
        {"C1", "decQty_fy0", "34"},           {"C1", "decAmount_3", "1350000"},
        {"C1", "decAmount_5", "500000"},      {"C1", "decAmount_fy0", "1850000"},
        {"C1", "decForeignAmount_3", "108"},  {"C1", "decForeignAmount_fy0", "148"},
        {"C1", "decGrossMargin_3", "350000"}, {"C1", "decGrossMargin_fy0", "850000"},
        {"C1", "decGMRatio_5", "1"},          {"C1", "decGMRatio_3", "0.2593"},
        {"C1", "decAmount_fy1", "-125000"},   {"C1", "decGrossMargin_fy1", "-100000"},
        {"C2", "decAmount_fy0", "0"},         {"C2", "decGMRatio_fy0", "0"},  // no sales: 0, not a division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.customer, c.field).toStdString());
        EXPECT_EQ(Number(Figure(q, key, {c.customer}, c.field)), QString(c.value));
    }
}

TEST_F(SalesReport, ReferenceRateMustBeANumberAboveZero)
{
    AddQuantitySales(exec);
    // Zero, a negative number, letters, empty text and a number followed by more words all have to
    // raise the same message.
    for (const char* rate : {"0", "-5", "abc", "", "12500 OR 1"}) {
        SCOPED_TRACE(rate);
        Set("TCommon", "Report - sales report - reference rate for foreign currency", rate);
        q.Close();
        EXPECT_EQ(RaisedMessage([&] { invoices->PrepareDataBrowserSalesReportByCustomer("W1", q, TBrowseFilter()); }),
                  QString("invalid rate"));
        // q was closed before the call, so an inactive q shows the check happens before any query
        // runs.
        EXPECT_FALSE(q.Active());  // nothing was run
    }
}

TEST_F(SalesReport, FinancialYearMustBeAWholeNumberInEveryReport)
{
    AddQuantitySales(exec);
    using TRun = void (ISalesInvoice::*)(const QString&, TQuery&, const TBrowseFilter&);
    const TRun reports[] = {&ISalesInvoice::PrepareDataBrowserSalesReportByCustomer,
                            &ISalesInvoice::PrepareDataBrowserSalesReportBySupplier,
                            &ISalesInvoice::PrepareDataBrowserSalesReportByCustomerDetail};
    // An empty setting reads the catalogue's default year, so it is not among them.
    for (const char* year : {"2026 OR 1", "2026) OR (1", "20.26", "abc", "-2026"}) {
        // Words after the year, a decimal point, letters and a minus sign each have to stop every
        // report, with the text itself in the message.
        Set("TLedger", "Ledger - financial year", year);
        for (TRun report : reports) {
            SCOPED_TRACE(year);
            q.Close();
            EXPECT_EQ(RaisedMessage([&] { (invoices->*report)("W1", q, TBrowseFilter()); }),
                      QStringLiteral("not a year: %1").arg(year));
            EXPECT_FALSE(q.Active());
        }
    }
}

TEST_F(SalesReport, SettingTextsStayValues)
{
    // A unit id with a quote and placeholder words is a value, not SQL and not another placeholder.
    AddQuantitySales(exec);
    Set("TCommon", "Report - sales report - base uom id", "P'CS @financial_year %s");
    invoices->PrepareDataBrowserSalesReportByCustomerDetail("W1", q, TBrowseFilter());
    ASSERT_EQ(q.RecordCount(), 3);
    q.First();
    // The setting comes back unchanged in szUomId, with its quote, @financial_year and %s as
    // typed, and the query still yields its three rows.
    EXPECT_EQ(q.FieldByName("szUomId").AsString(), QString("P'CS @financial_year %s"));
}
}  // namespace
