/*
 * Tests the stock price manager against a database. Each test adds stock rows through the stock
 * manager, sets purchasing prices with AddEntry and reads them back in several forms: per unit, in
 * the base currency, as the entry record, as the browser list or as raw table contents. The
 * fixture resets the data, clears the TStockPrice workplace settings, signs in a clerk of W1 and
 * registers the manager's message texts, so a thrown EAppError can be recognised by its message.
 * Add commits each stock row before a price is set on it.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "framework/Transaction.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockPrice.h"
#include "tests/inventory/StockFixture.h"

using namespace StockFixture;

namespace {
// Registered for the price-never-defined key, so a thrown message equal to it identifies that
// error.
const QString kNeverDefined = QStringLiteral("no price yet");

// Runs the callable and returns the message of any EAppError it throws, or an empty string when
// nothing is thrown; other exception types pass through uncaught.
template <typename F>
QString Thrown(F&& work)
{
    try {
        work();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}

class StockPrices : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Reset([this](const QString& sql) { Exec(sql); });
        // Without a workplace row the "Show empty stock" setting takes its default, which the list
        // test relies on.
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TStockPrice'");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            // Texts exist only for the price manager's section; the "%s" of the invalid id text
            // receives the offending id, as checked with "bad id 1; DROP TABLE x".
            if (section == TStockPriceConstants::ManagerClassName()) {
                texts.Add(TStockPriceConstants::PriceNeverDefinedKey(), kNeverDefined);
                texts.Add("Exception__InvalidStockId", "bad id %s");
            }
            return texts;
        });
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
        prices = factory->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
    }
    // Writes the row in a unit of its own and returns its id.
    QString Add(TEntryStock row, const QString& parent = QString())
    {
        TTransaction scope(*connection);
        stock->AddEntry_woc(row, parent);
        // The id is read before Commit, inside the transaction that created the row.
        const QString id = stock->GetLastStockId();
        scope.Commit();
        return id;
    }
    TEntryStockPrice Price(const QString& stockId, const QString& currencyId, const char* price, double multiplier)
    {
        TEntryStockPrice p;
        p.intStockId = stockId;
        p.szCurrencyId = currencyId;
        // The price goes through TAmount::Parse from text, so values such as "0.0001" arrive as
        // written rather than through a double.
        p.decPurchasingPrice = TAmount::Parse(QString::fromLatin1(price));
        p.decMultiplier = multiplier;
        return p;
    }
    // "intStockId" of every listed row, newest first.
    QStringList Listed()
    {
        TQuery list;
        // Only workplace W1 is browsed, which keeps the W2 row of the list test out.
        prices->PrepareDataBrowser(list, TBrowseFilter().SetWorkplace("W1"));
        QStringList ids;
        for (list.First(); !list.Eof(); list.Next())
            ids << list.FieldByName("intStockId").AsString();
        return ids;
    }

    IStock* stock = nullptr;
    IStockPrice* prices = nullptr;
};
}  // namespace

TEST_F(StockPrices, APricePerSmallestUnitIsAskedInAnyUnitAndInTheBaseCurrency)
{
    const QString id = Add(Row(5, 0));
    prices->AddEntry(Price(id, "USD", "1.25", 15612.34567));
    // 15612.34567 is stored with four decimals as 15612.3457.
    EXPECT_EQ(SelectText("SELECT decMultiplier FROM CRV_INV_StockPrice"), "15612.3457000000") << "four decimals";
    EXPECT_TRUE(prices->IsPurchasingPriceDefined(id));
    EXPECT_EQ(prices->GetPurchasingPrice(id, "PCS").ToString(), "1.25");
    // A box holds 12 pieces here: 1.25 x 12 = 15.
    EXPECT_EQ(prices->GetPurchasingPrice(id, "BOX").ToString(), "15");
    // The base price multiplies the unit price by the multiplier: 15 x 15612.3457 = 234185.1855.
    EXPECT_EQ(prices->GetPurchasingPriceBase(id, "BOX").ToString(), "234185.1855");
    EXPECT_EQ(prices->GetStockPriceCurrencyId(id), "USD");

    const auto entry = prices->GetEntry(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->intStockId, id);
    EXPECT_FALSE(entry->intStockPriceId.isEmpty());
    EXPECT_EQ(entry->szProductName, "Primer");
    EXPECT_EQ(entry->szCurrencyName, "Dollar");
    EXPECT_EQ(entry->decMultiplier, 15612.3457);
    EXPECT_EQ(entry->szUomIdSmallest, "PCS");
    EXPECT_EQ(entry->szUomNameSmallest, "Piece");
    EXPECT_EQ(entry->dtmDate, QDateTime(QDate(2026, 3, 2), QTime(10, 30)));

    // Setting it again changes the one record.
    prices->AddEntry(Price(id, "EUR", "2", 17300));
    // AddEntry on a priced row updates the existing record instead of adding one; the new base
    // price per piece is 2 x 17300 = 34600.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockPrice"), 1);
    EXPECT_EQ(prices->GetPurchasingPriceBase(id, "PCS").ToString(), "34600");
}

TEST_F(StockPrices, RowZeroCostsNothingAndAnUnpricedRowSaysSo)
{
    const QString unpriced = Add(Row(2, 0));
    // Row "0" and an empty id give 0 for the plain price, yet the base price of row "0" still
    // throws the never-defined message.
    EXPECT_EQ(prices->GetPurchasingPrice("0", "BOX").ToString(), "0");
    EXPECT_EQ(prices->GetPurchasingPrice("", "BOX").ToString(), "0");
    EXPECT_EQ(Thrown([&] { prices->GetPurchasingPriceBase("0", "BOX"); }), kNeverDefined);
    EXPECT_EQ(Thrown([&] { prices->GetPurchasingPrice(unpriced, "BOX"); }), kNeverDefined);
    EXPECT_EQ(Thrown([&] { prices->GetPurchasingPriceBase(unpriced, "BOX"); }), kNeverDefined);
    EXPECT_FALSE(prices->IsPurchasingPriceDefined(unpriced));
    EXPECT_EQ(prices->GetStockPriceCurrencyId(unpriced), "");
    const auto entry = prices->GetEntry(unpriced);
    ASSERT_NE(entry, nullptr) << "the row is there, without a price";
    EXPECT_EQ(entry->szCurrencyId, "");
    EXPECT_EQ(prices->GetEntry("999999"), nullptr);
    // An id that is not a plain number is refused with the InvalidStockId text, the id filled in.
    EXPECT_EQ(Thrown([&] { prices->IsPurchasingPriceDefined("1; DROP TABLE x"); }), "bad id 1; DROP TABLE x");
}

// One rounding case: price text, multiplier and the expected base price at four decimals.
struct HalfEvenCase
{
    const char* name;
    const char* price;
    double multiplier;
    const char* base;
};
// 0.0001 x 0.5 = 0.00005 rounds to 0 and 0.0003 x 0.5 = 0.00015 to 0.0002, each tie to the even
// last digit; 0.0003 x 0.6 = 0.00018 rounds up to 0.0002; 1.25 x 12480 = 15600.
const HalfEvenCase kHalfEvenCases[] = {
    {"a tie goes down to the even digit", "0.0001", 0.5, "0"},
    {"a tie goes up to the even digit", "0.0003", 0.5, "0.0002"},
    {"above the tie goes up", "0.0003", 0.6, "0.0002"},
    {"plain", "1.25", 12480, "15600"},
};

TEST_F(StockPrices, BasePricesAreRoundedHalfToEven)
{
    for (const auto& c : kHalfEvenCases) {
        SCOPED_TRACE(c.name);
        // A fresh row per case, so each price is set on an unpriced row.
        const QString id = Add(Row(1, 0, "PCS"));
        prices->AddEntry(Price(id, "USD", c.price, c.multiplier));
        EXPECT_EQ(prices->GetPurchasingPriceBase(id, "PCS").ToString(), c.base);
    }
}

TEST_F(StockPrices, AnOutgoingRowHasNoPriceOfItsOwnButCountsAtItsParentsPrice)
{
    const QString in = Add(Row(30, 0, "PCS"));
    prices->AddEntry(Price(in, "USD", "1.25", 12480));
    const QString out = Add(Row(0, 12, "PCS"), in);
    // Setting a price on a row with a parent must throw; the price table keeps only the parent's
    // record.
    EXPECT_NE(Thrown([&] { prices->AddEntry(Price(out, "USD", "9", 1)); }), "");
    // The outgoing 12 count at the parent's price, so the position is (30 - 12) x 1.25 x 12480 =
    // 18 x 15600 = 280800.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockPrice"), 1);
    // The stock position's value: price x multiplier x quantity in the smallest unit, summed.
    EXPECT_EQ(SelectText("SELECT CAST(SUM(decStockPrice * decStockPriceMultiplier * (Uom_GetConversion(szUomClassId, "
                         "szUomId, szProductUomIdSmallest) * (decQtyIn - decQtyOut))) AS DECIMAL(19,4)) FROM "
                         "View_Stock_Stock WHERE szProductId = 'PR'"),
              "280800.0000");
}

TEST_F(StockPrices, ThePriceIsDeletedByItsOwnId)
{
    const QString id = Add(Row(1, 0));
    prices->AddEntry(Price(id, "USD", "3", 1));
    // DeleteEntry takes intStockPriceId, the price record's own id, not the stock row id.
    prices->DeleteEntry("");
    EXPECT_TRUE(prices->IsPurchasingPriceDefined(id)) << "an empty id deletes nothing";
    prices->DeleteEntry(prices->GetEntry(id)->intStockPriceId);
    EXPECT_FALSE(prices->IsPurchasingPriceDefined(id));
}

// One setting case: the stored text and whether rows with no quantity are listed.
struct ShowEmptyCase
{
    const char* name;
    const char* setting;  // nullptr: no workplace value, the default
    bool showsEmpty;
};
// Only the text "False" hides empty rows; an empty, non-Boolean or missing value shows them.
const ShowEmptyCase kShowEmptyCases[] = {
    {"False hides them", "False", false},
    {"True shows them", "True", true},
    {"empty shows them", "", true},
    {"not a Boolean shows them", "maybe", true},
    {"the default shows them", nullptr, true},
};

TEST_F(StockPrices, TheListShowsIncomingRowsThatAreNotSamplesAndEmptyOnesAsSet)
{
    const QString full = Add(Row(3, 0));
    // Neither in nor out: the empty row the setting controls.
    TEntryStock nothing = Row(0, 0);
    nothing.dtmDate = nothing.dtmDate.addDays(3);  // listed first, newest first
    const QString empty = Add(nothing);
    TEntryStock sample = Row(4, 0);
    sample.isSample = true;
    sample.szSampleKindId = "LAB";
    // A sample row is not listed whatever the setting.
    Add(sample);
    // An outgoing child of full, which is left out of the list.
    Add(Row(0, 1), full);
    TEntryStock elsewhere = Row(2, 0);
    // A row of workplace W2, which Listed filters out; its warehouse is created first so the row
    // can be added.
    elsewhere.szWorkplaceId = "W2";
    Exec(
        "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES ('W2', 'MAIN', "
        "'W2 store')");
    Add(elsewhere);

    for (const auto& c : kShowEmptyCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no workplace value so the previous case's setting does not linger.
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TStockPrice'");
        if (c.setting)
            Exec(TSql::Fill(
                "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) "
                "VALUES ('W1', 'TStockPrice', 'Show empty stock', %s)",
                {TSql::Text(QString::fromLatin1(c.setting))}));
        const QStringList listed = Listed();
        // Newest first, so the empty row dated three days later precedes full.
        EXPECT_EQ(listed, c.showsEmpty ? QStringList({empty, full}) : QStringList({full}))
            << listed.join(",").toStdString();
    }
}
