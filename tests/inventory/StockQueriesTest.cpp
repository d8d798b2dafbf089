/*
 * Tests the stock manager's read queries against rows written straight into the ledger table by
 * the report fixture. It covers the position per warehouse and product, the stock card per day and
 * per lot, the lot total, and the yearly and monthly stock report. StockQueries resets the data,
 * signs in a clerk of W1 and maps "Caption__StockBalance" to "Opening", which names each opening
 * row of a card. It saves the default locale in SetUp and restores it in TearDown, because the
 * position test switches it. StockReport adds fiscal year 2026, the regular category REG, the base
 * unit PCS, three more products and two suppliers.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceStock.h"
#include "inventory/StockReportFields.h"
#include "ledger/InterfaceLedger.h"
#include "tests/inventory/StockReportFixture.h"

using namespace StockReportFixture;

namespace {
// Only the stock manager's section gets "Opening"; the card tests expect it as the stock type of
// opening rows.
TNameValueList StockTexts(const QString& section)
{
    TNameValueList texts;
    if (section == TStockConstants::ManagerClassName())
        texts.Add("Caption__StockBalance", "Opening");
    return texts;
}

class StockQueries : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Reset(exec);
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(StockTexts);
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
        // Saved so a test that sets another default locale cannot leak it into later tests.
        savedLocale = QLocale();
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        TDatabaseTest::TearDown();
    }
    qint64 Add(const TRow& row) { return StockReportFixture::Add(exec, select, row); }
    // The user's workplace and the dates of the position; the types and sample flag as given.
    static TStockFilter Position(const QStringList& types = {}, std::optional<bool> sample = std::nullopt)
    {
        TStockFilter filter;
        filter.szWorkplaceId = "W1";
        filter.dtmDateFrom = QDate(1900, 1, 1);
        filter.dtmDateTo = QDate(9999, 12, 31);
        filter.isSample = sample;
        filter.stockTypeIds = types;
        return filter;
    }
    // W1, warehouse WH-A and product P-70; the card's date range is passed to the history calls
    // separately.
    static TStockFilter Card()
    {
        TStockFilter filter;
        filter.szWorkplaceId = "W1";
        filter.szWarehouseId = "WH-A";
        filter.szProductId = "P-70";
        return filter;
    }
    // "field=value|..." of every row of the table, for the fields asked.
    static QStringList Rows(TMemTable& table, const QStringList& fields)
    {
        QStringList rows;
        for (table.First(); !table.Eof(); table.Next()) {
            QStringList cells;
            for (const QString& f : fields)
                cells << table.FieldByName(f).AsString();
            rows << cells.join("|");
        }
        return rows;
    }

    // exec and select hand the test's SQL helpers to the fixture functions.
    TExec exec = [this](const QString& sql) { Exec(sql); };
    TSelect select = [this](const QString& sql) { return SelectText(sql); };
    IStock* stock = nullptr;
    QLocale savedLocale;
};

TEST_F(StockQueries, ThePositionHasOneRowPerWarehouseAndProductWithItsValueAndTheMinimumOnce)
{
    const qint64 in = Add({.warehouse = "WH-A", .in = 40});
    Price(exec, in, 2.5);  // per piece
    Add({.warehouse = "WH-A", .date = "2026-03-05 09:00:00", .out = 12, .parent = in});
    Price(exec, Add({.warehouse = "WH-B", .in = 5}), 1);
    Add({.warehouse = "WH-W2", .in = 9, .workplace = "W2"});  // another workplace

    TNameValueList minimum;
    TMemTable table;
    StockReportFields::DefinePosition(table);
    stock->FetchStock(minimum, table, "", Position());
    // WH-A holds 40 - 12 = 28 boxes = 336 pieces, valued 336 x 2.5 = 840 with the outgoing 12 at
    // its parent's price. WH-B holds 5 boxes = 60 pieces x 1 = 60. The W2 row is left out.
    EXPECT_EQ(
        Rows(table, {"Workplace", "szWarehouseId", "szWarehouseName", "szProductId", "decQtyBalance", "UomId",
                     "decQtyBalanceBase", "szBaseUomId", "decStockPriceBase"}),
        QStringList({"W1 ~ W1|WH-A|Store A|P-70|28|BOX|336|PCS|840", "W1 ~ W1|WH-B|Store B|P-70|5|BOX|60|PCS|60"}));
    // The minimum of 6 boxes is added once per product although P-70 has two rows; it is written
    // with two decimals and the current decimal point.
    ASSERT_EQ(minimum.Count(), 1) << "the product once, from its first row";
    EXPECT_EQ(minimum.At(0).first, "P-70");
    EXPECT_EQ(minimum.Value("P-70"), QLocale().decimalPoint() == "," ? "6,00" : "6.00");

    // With German as the default locale the minimum's text uses a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    minimum.Clear();
    stock->FetchStock(minimum, table, "", Position());
    EXPECT_EQ(minimum.Value("P-70"), "6,00") << "the user's decimal separator";
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    minimum.Clear();
    // The keyword "WH-B" narrows the rows to that warehouse while the minimum is still given.
    stock->FetchStock(minimum, table, "WH-B", Position());
    EXPECT_EQ(Rows(table, {"szWarehouseId"}), QStringList({"WH-B"})) << "the keyword";
    EXPECT_EQ(minimum.Value("P-70"), "6.00");
}

TEST_F(StockQueries, ThePositionKeepsToTheChosenStockTypesAndSampleFlag)
{
    Add({.warehouse = "WH-A", .in = 1, .type = "GOOD"});
    Add({.warehouse = "WH-A", .in = 2, .type = "REJECT"});
    Add({.warehouse = "WH-A", .in = 4, .type = "RETURN"});
    Add({.warehouse = "WH-B", .in = 8, .type = "GOOD", .sample = true});

    struct Case
    {
        const char* name;
        QStringList types;
        std::optional<bool> sample;
        QStringList rows;
    };
    // WH-A sums 1 GOOD + 2 REJECT + 4 RETURN = 7, or 3 for GOOD and REJECT. WH-B holds only the
    // sample of 8, dropped when samples are excluded. The last type contains quotes and is matched
    // as one whole value, so no row qualifies.
    const Case cases[] = {
        {"every type, samples and others", {}, std::nullopt, {"WH-A|7", "WH-B|8"}},
        {"good types only", {"GOOD", "REJECT"}, std::nullopt, {"WH-A|3", "WH-B|8"}},
        {"non-sample only", {}, false, {"WH-A|7"}},
        {"good non-sample", {"GOOD", "REJECT"}, false, {"WH-A|3"}},
        {"a type list that cannot close its literal", {"GOOD') OR ('1'='1"}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNameValueList minimum;
        TMemTable table;
        StockReportFields::DefinePosition(table);
        stock->FetchStock(minimum, table, "", Position(c.types, c.sample));
        EXPECT_EQ(Rows(table, {"szWarehouseId", "decQtyBalance"}), c.rows);
    }
}

TEST_F(StockQueries, TheCardOpensWithTheEarlierBalanceAndListsWholeDaysInOrder)
{
    // Label shown for movements without a lot.
    SetConfig(exec, "TStock", TStockConstants::StockCardUndefinedLotLabelKey(), "(no lot)");
    Add({.date = "2026-02-10 08:00:00", .in = 18, .lot = "L1"});
    Add({.date = "2026-03-31 23:59:59", .out = 25, .lot = "L1"});  // the day before the start
    const qint64 late = Add({.date = "2026-04-30 23:59:00", .in = 3});
    const qint64 first = Add({.date = "2026-04-02 07:00:00", .in = 2, .lot = "L2"});
    const qint64 sameDay = Add({.date = "2026-04-02 07:00:00", .out = 1, .type = "RETURN", .lot = "L2"});
    Add({.date = "2026-05-01 00:00:00", .in = 100});             // after the end
    Add({.warehouse = "WH-B", .date = "2026-04-03", .in = 50});  // another warehouse

    TMemTable table;
    StockReportFields::DefineHistory(table);
    stock->FetchStockHistory("W1", "", QDate(2026, 4, 1), QDate(2026, 4, 30), table, "", Card());
    // The balance before the start is 18 - 25 = -7 boxes, shown as an opening row with 7 out. The
    // range's rows follow by date: two from the same morning, then the one at 23:59 on the end
    // date, since whole days count. The row after the end and the WH-B row are left out; a blank
    // lot shows the label.
    EXPECT_EQ(
        Rows(table, {"intStockId", "szStockTypeId", "szLotId", "decQtyIn", "decQtyOut", "UomId", "Warehouse"}),
        QStringList({"|Opening||0|7|BOX|WH-A ~ Store A", QStringLiteral("%1|GOOD|L2|2|0|BOX|WH-A ~ Store A").arg(first),
                     QStringLiteral("%1|RETURN|L2|0|1|BOX|WH-A ~ Store A").arg(sameDay),
                     QStringLiteral("%1|GOOD|(no lot)|3|0|BOX|WH-A ~ Store A").arg(late)}));

    // Before the end date the balance is -7 + 2 - 1 = -6 boxes = 72 pieces out; the day's 3 boxes
    // in become 36 pieces. The unit word is matched in either case.
    stock->FetchStockHistory("W1", "smallest", QDate(2026, 4, 30), QDate(2026, 4, 30), table, "", Card());
    EXPECT_EQ(Rows(table, {"szStockTypeId", "decQtyIn", "decQtyOut", "UomId"}),
              QStringList({"Opening|0|72|PCS", "GOOD|36|0|PCS"}))
        << "the smallest unit, any case";

    // A single day with no earlier movement: the card starts without an opening row.
    stock->FetchStockHistory("W1", "", QDate(2026, 2, 10), QDate(2026, 2, 10), table, "", Card());
    EXPECT_EQ(Rows(table, {"szStockTypeId", "decQtyIn"}), QStringList({"GOOD|18"})) << "nothing before: no opening";

    // The earlier sum becomes 7 + 18 - 25 = 0, and a zero balance gets no opening row, leaving the
    // three movements.
    Add({.date = "2026-01-05 10:00:00", .in = 7});
    stock->FetchStockHistory("W1", "", QDate(2026, 4, 1), QDate(2026, 4, 30), table, "", Card());
    EXPECT_EQ(Rows(table, {"szStockTypeId"}).size(), 3) << "an earlier sum of 0 gives no opening row";
}

TEST_F(StockQueries, TheCardByLotOpensEachLotWithABalanceAndGivesTheEmptyLotsBalance)
{
    SetConfig(exec, "TStock", TStockConstants::StockCardUndefinedLotLabelKey(), "(no lot)");
    Add({.date = "2026-01-10", .in = 5, .lot = "L1"});
    Add({.date = "2026-01-11", .in = 2, .lot = "L2"});
    Add({.date = "2026-01-12", .out = 2, .lot = "L2"});  // L2 opens at 0
    Add({.date = "2026-01-13", .in = 4});                // no lot
    Add({.date = "2026-02-01", .out = 1, .lot = "L1"});
    Add({.date = "2026-02-02", .in = 6});

    TMemTable table;
    StockReportFields::DefineHistoryByLot(table);
    stock->FetchStockHistoryByLot("W1", "", QDate(2026, 2, 1), QDate(2026, 12, 31), table, "", Card());
    // Before the start the lot-less group sums 4 and L1 sums 5, each giving an opening row; L2
    // sums 2 - 2 = 0 and gets none. The stored lot field stays empty for the lot-less group while
    // szLotId shows the label.
    EXPECT_EQ(Rows(table, {"szStockTypeId", "szLotId", StockReportFields::StoredLotField(), "decQtyIn", "decQtyOut",
                           "szUomId"}),
              QStringList({"Opening|(no lot)||4|0|BOX", "Opening|L1|L1|5|0|BOX", "GOOD|L1|L1|0|1|BOX",
                           "GOOD|(no lot)||6|0|BOX"}))
        << "the group without a lot opens under the label its movements show";

    QString uom;
    // The empty lot sums the two lot-less movements: 4 + 6 = 10 boxes.
    EXPECT_EQ(stock->GetTotalStockLot(uom, "", {}, QDate(2026, 12, 31), "", "", Card()), 10);
    EXPECT_EQ(uom, "BOX") << "a movement without a lot asks for the empty lot";
    // L1 up to the end of January is 5 boxes; "SMALLEST" gives 5 x 12 = 60 pieces.
    EXPECT_EQ(stock->GetTotalStockLot(uom, "L1", {}, QDate(2026, 1, 31), "SMALLEST", "", Card()), 60);
    EXPECT_EQ(uom, "PCS");
    EXPECT_EQ(stock->GetTotalStockLot(uom, "NONE", {}, QDate(2026, 12, 31), "", "", Card()), 0);
    EXPECT_EQ(uom, "") << "no row: 0 and no unit";
}

class StockReport : public StockQueries
{
protected:
    void SetUp() override
    {
        StockQueries::SetUp();
        // Fiscal year 2026 sets the years of the report's columns, REG marks regular products and
        // PCS is the report's base unit.
        SetConfig(exec, "TLedger", TLedgerConstants::FinancialYearKey(), "2026");
        SetConfig(exec, "TProduct", "Category item id for regular product", "REG");
        SetConfig(exec, "TCommon", TCommonConstants::ReportStockReportBaseUomIdKey(), "PCS");
        // P-80 and '@uom_id-x' are regular while P-90 is not; the odd id lets a keyword that looks
        // like a placeholder be searched for.
        exec(
            "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
            "szProductGroupId, szCategoryItemId_2) VALUES ('P-80', 'Paint eighty', 'COUNT', 'BOX', 'PCS', 'G1', "
            "'REG'), ('P-90', 'Not regular', 'COUNT', 'BOX', 'PCS', 'G1', 'OTHER'), ('@uom_id-x', 'Odd name', 'COUNT', "
            "'BOX', 'PCS', 'G1', 'REG')");
        // Suppliers S1 for P-70 and S2 for P-80, both in W1.
        exec(
            "INSERT INTO CRV_INV_ProductSupplier (szWorkplaceId, szProductId, szSupplierId) VALUES "
            "('W1', 'P-70', 'S1'), ('W1', 'P-80', 'S2')");
    }
    // Runs the report for W1 with a keyword and an optional supplier. It returns each field of the
    // P-70 row as number text with up to 12 significant digits and, when asked, collects every
    // row's product id, sorted.
    std::map<QString, QString> Report(const QString& keyword, const QString& supplier = QString(),
                                      QStringList* products = nullptr)
    {
        TQuery data;
        TStockFilter filter;
        filter.szWorkplaceId = "W1";
        filter.szSupplierId = supplier;
        stock->FetchStockReportData("W1", "", data, keyword, filter);
        std::map<QString, QString> p70;
        for (data.First(); !data.Eof(); data.Next()) {
            if (products)
                *products << data.FieldByName("szProductId").AsString();
            if (data.FieldByName("szProductId").AsString() == "P-70")
                for (const QString& name : data.FieldNames())
                    p70[name] = QString::number(data.FieldByName(name).AsFloat(), 'g', 12);
        }
        if (products)
            products->sort();
        // Every call must give 50 fields.
        EXPECT_EQ(data.FieldCount(), 50);
        return p70;
    }
};

TEST_F(StockReport, YearsRunFromTwoBeforeTheFiscalYearToTheOpeningOfTheNextInTheBaseUnit)
{
    Add({.date = "2023-12-31 23:59:59", .in = 1});                                  // ready of 2024
    Add({.date = "2024-06-01", .in = 2});                                           // in 2024
    Add({.date = "2025-02-01", .out = 1, .type = "RETURN"});                        // out 2025
    Add({.date = "2025-07-01", .in = 3, .type = "REJECT"});                         // neither good nor return
    Add({.date = "2026-01-15", .in = 4});                                           // January 2026
    Add({.date = "2026-03-31 23:00:00", .out = 2});                                 // March 2026
    Add({.date = "2026-03-01", .in = 24, .uom = "PCS"});                            // March, in pieces
    Add({.date = "2027-01-01", .in = 50});                                          // after the year
    Add({.warehouse = "WH-B", .date = "2026-12-31 10:00:00", .in = 1});             // another warehouse counts
    Add({.warehouse = "WH-W2", .date = "2026-05-01", .in = 9, .workplace = "W2"});  // another workplace does not

    auto r = Report("");
    // In pieces, a box being 12: one box before 2024 gives ready_fy2 12, and 2 boxes in 2024 give
    // in 24. That makes ready_fy1 3 boxes, 36. In 2025 one box goes out as RETURN, 12, while the
    // REJECT 3 boxes count in no in column. They still count in ready_fy0: 1 + 2 - 1 + 3 = 5 boxes
    // = 60.
    EXPECT_EQ(r["decQtyReady_fy2"], "12");
    EXPECT_EQ(r["decQtyIn_fy2"], "24");
    EXPECT_EQ(r["decQtyOut_fy2"], "0");
    EXPECT_EQ(r["decQtyReady_fy1"], "36");
    EXPECT_EQ(r["decQtyIn_fy1"], "0") << "only the good and return types move in the report";
    EXPECT_EQ(r["decQtyOut_fy1"], "12");
    EXPECT_EQ(r["decQtyReady_fy0"], "60") << "the year's ready stock holds every type";
    // 2026 brings January's 4 boxes (48), March's 24 pieces and WH-B's 1 box (12): 84 in. Out is 2
    // boxes, 24, so the next opening is 60 + 84 - 24 = 120. The 2027 and W2 rows are left out.
    EXPECT_EQ(r["decQtyIn_fy0"], "84");
    EXPECT_EQ(r["decQtyOut_fy0"], "24");
    EXPECT_EQ(r["decQtyReady_fy"], "120");
    EXPECT_EQ(r["decQtyReady_fy"].toDouble(),
              r["decQtyReady_fy0"].toDouble() + r["decQtyIn_fy0"].toDouble() - r["decQtyOut_fy0"].toDouble());
    // Month 1 opens at 60 and takes 48 in, so month 2 opens at 108. March adds 24 pieces and takes
    // 2 boxes, so month 4 still opens at 108. WH-B's box lands in December as 12.
    EXPECT_EQ(r["decQtyReady_1"], "60");
    EXPECT_EQ(r["decQtyIn_1"], "48");
    EXPECT_EQ(r["decQtyReady_2"], "108");
    EXPECT_EQ(r["decQtyIn_3"], "24");
    EXPECT_EQ(r["decQtyOut_3"], "24") << "late on the month's last day";
    EXPECT_EQ(r["decQtyReady_4"], "108");
    EXPECT_EQ(r["decQtyIn_12"], "12");
    EXPECT_EQ(r["decQtyOut_12"], "0");
}

TEST_F(StockReport, ASupplierLimitsTheProductsAndATypedKeywordStaysInsideItsLiteral)
{
    QStringList products;
    // No supplier and an empty keyword list every regular product, sorted; P-90 is not regular.
    Report("", "", &products);
    EXPECT_EQ(products, QStringList({"@uom_id-x", "P-70", "P-80"})) << "every regular product, no workplace condition";
    products.clear();
    // S1 supplies only P-70 in W1; S9 has no product row, so nothing is listed.
    Report("", "S1", &products);
    EXPECT_EQ(products, QStringList({"P-70"}));
    products.clear();
    Report("", "S9", &products);  // a supplier of another workplace
    EXPECT_TRUE(products.isEmpty());

    products.clear();
    // The quoted keyword stays one text value and matches no product.
    Report("@uom_id' OR '1'='1", "", &products);
    EXPECT_TRUE(products.isEmpty()) << "found by the keyword only";
    products.clear();
    Report("@uom_id", "", &products);
    EXPECT_EQ(products, QStringList({"@uom_id-x"})) << "a placeholder name is searched as typed";
}

TEST_F(StockReport, AFiscalYearThatIsNoNumberFallsBackToTheCataloguesYear)
{
    // One box in February of the current year.
    Add({.date = QStringLiteral("%1-02-01").arg(QDate::currentDate().year()), .in = 1});
    // "abc" is no number, so the catalogue's default value, set here to the current year, becomes
    // the fiscal year. The box then shows in month 2 as 12 pieces.
    SetConfig(exec, "TLedger", TLedgerConstants::FinancialYearKey(), "abc");
    exec(
        TSql::Fill("UPDATE CRV_SYS_Configuration SET szDefaultValue = %s WHERE szObjectId = 'TLedger' AND "
                   "szConfigId = 'Ledger - financial year'",
                   {TSql::Text(QString::number(QDate::currentDate().year()))}));
    EXPECT_EQ(Report("")["decQtyIn_2"], "12");
}
}  // namespace
