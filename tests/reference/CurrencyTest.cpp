/*
 * Tests the currency manager reached through ICurrency against the test database: currency rows,
 * exchange-rate rows and the rates derived from them. SetUp removes the TCurrency base-currency
 * settings, all rates and all currencies, then adds WP1 and WP2, so no base rate exists until a
 * test sets a base currency. The helpers add three currencies and three WP1 rates of USD to IDR
 * through the manager, and Rate builds one rate entry. The conversion rate is the mean of selling
 * and buying of the newest row on or before a day, 1 for a currency to itself and 0 where no row
 * applies; the taxation rate is read as stored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "admin/DataRetrieverLookup.h"
#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "reference/ManagerCurrency.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Builds an entry for the manager's add and update calls, dated at midnight with no time part.
TEntryExchangeRate Rate(const char* workplace, const char* from, const char* to, QDate date, double selling,
                        double buying, double taxation)
{
    TEntryExchangeRate r;
    r.szWorkplaceId = QString::fromLatin1(workplace);
    r.szFromCurrencyId = QString::fromLatin1(from);
    r.szToCurrencyId = QString::fromLatin1(to);
    r.dtmDate = QDateTime(date, QTime(0, 0));
    r.decSellingRate = selling;
    r.decBuyingRate = buying;
    r.decTaxationRate = taxation;
    return r;
}
}  // namespace

class CurrencyTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Without a base currency no workplace has a base rate: each test sets what it needs.
        connection->ExecSQL(
            "DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TCurrency' AND szConfigId = 'Base "
            "currency id'");
        // Rates go before currencies, as rate rows refer to them.
        connection->ExecSQL("DELETE FROM CRV_GEN_ExchangeRate");
        connection->ExecSQL("DELETE FROM CRV_GEN_Currency");
        connection->Commit();
        AddWorkplaces({"WP1", "WP2"});
        currency = factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
    }
    // Adds IDR, USD and EUR through the manager rather than raw SQL; fromUtf8 keeps the € symbol
    // intact.
    void AddCurrencies()
    {
        for (const auto& [id, name, symbol] :
             {std::tuple{"IDR", "Rupiah", "Rp"}, std::tuple{"USD", "US Dollar", "$"}, std::tuple{"EUR", "Euro", "€"}}) {
            TEntryCurrency c;
            c.szCurrencyId = QString::fromUtf8(id);
            c.szCurrencyName = QString::fromUtf8(name);
            c.szSymbol = QString::fromUtf8(symbol);
            currency->AddEntry(c);
        }
    }
    // Three WP1 rates of USD to IDR, with middle rates 14900 on 2024-03-01, 15100 on 2024-03-05
    // and 15900 on 2024-03-10.
    void AddUsdRates()
    {
        currency->AddEntryExchangeRate(Rate("WP1", "USD", "IDR", QDate(2024, 3, 1), 15000, 14800, 14950));
        currency->AddEntryExchangeRate(Rate("WP1", "USD", "IDR", QDate(2024, 3, 5), 15200, 15000, 15100.5));
        currency->AddEntryExchangeRate(Rate("WP1", "USD", "IDR", QDate(2024, 3, 10), 16000, 15800, 15900));
    }
    // ExchangeRateToBase is reached through TCurrency, not ICurrency; dynamic_cast gives null if
    // the manager is of another type.
    TCurrency* Manager() { return dynamic_cast<TCurrency*>(currency); }
    ICurrency* currency = nullptr;
};

TEST_F(CurrencyTest, ConversionRateToTheBaseCurrency)
{
    AddCurrencies();
    AddUsdRates();
    struct Case
    {
        const char* name;
        const char* workplace;
        const char* currency;
        QDate date;
        const char* base;
        double rate;
    };
    // Worked cases: 2024-03-04 falls between rows and takes the 03-01 row, (15000 + 14800) / 2 =
    // 14900; 2024-03-09 takes the 03-05 row, (15200 + 15000) / 2 = 15100; before 03-01, for EUR,
    // for WP2 or to base EUR there is no row and the rate is 0.
    const Case cases[] = {
        {"base currency, no rate row", "WP1", "IDR", QDate(2024, 1, 1), "IDR", 1},
        {"base currency in other letter case", "WP1", "idr", QDate(2024, 1, 1), "IDR", 1},
        {"first rate: mean of selling and buying", "WP1", "USD", QDate(2024, 3, 1), "IDR", 14900},
        {"rate dated on the day", "WP1", "USD", QDate(2024, 3, 5), "IDR", 15100},
        {"day before a rate: the earlier one", "WP1", "USD", QDate(2024, 3, 4), "IDR", 14900},
        {"newest of several earlier rates", "WP1", "USD", QDate(2024, 3, 9), "IDR", 15100},
        {"no rate on or before the day", "WP1", "USD", QDate(2024, 2, 29), "IDR", 0},
        {"currency without rates", "WP1", "EUR", QDate(2024, 3, 9), "IDR", 0},
        {"rates belong to their workplace", "WP2", "USD", QDate(2024, 3, 9), "IDR", 0},
        {"no rate to another base", "WP1", "USD", QDate(2024, 3, 9), "EUR", 0},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the case name to each failure message.
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(
            Manager()->ExchangeRateToBase(QString::fromLatin1(c.workplace), QString::fromLatin1(c.currency), c.date,
                                          QString::fromLatin1(c.base)),
            c.rate);
    }
}

TEST_F(CurrencyTest, CurrenciesRoundTripAndLists)
{
    EXPECT_EQ(currency->GetEntryPairData(), nullptr);  // no list, not an empty one
    EXPECT_EQ(currency->GetListCurrencyId(), nullptr);
    AddCurrencies();
    // Quotes and backslashes in id, name and symbol must come back unchanged, so they reach the
    // database as values and not as SQL text.
    TEntryCurrency odd;
    odd.szCurrencyId = "X'1";
    odd.szCurrencyName = "O'Neil \\ dollar";
    odd.szSymbol = "\\'";
    currency->AddEntry(odd);
    const auto read = currency->GetEntry("X'1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->szCurrencyName, odd.szCurrencyName);
    EXPECT_EQ(read->szSymbol, odd.szSymbol);
    EXPECT_EQ(currency->GetEntry("NONE"), nullptr);
    // Ids are matched without regard to letter case.
    EXPECT_TRUE(currency->IsEntryExist("usd"));
    EXPECT_FALSE(currency->IsEntryExist("NONE"));
    EXPECT_EQ(currency->GetCurrencySymbol("EUR"), QStringLiteral("€"));
    EXPECT_EQ(currency->GetCurrencyName("IDR"), QStringLiteral("Rupiah"));
    // An unknown id gives a null QString for name and symbol alike.
    EXPECT_EQ(currency->GetCurrencyName("NONE"), QString());
    EXPECT_EQ(currency->GetCurrencySymbol("NONE"), QString());

    const auto ids = currency->GetListCurrencyId();
    ASSERT_NE(ids, nullptr);
    // Ids come back in ascending order, and the pair list follows the same order, so its index 1
    // is IDR.
    EXPECT_EQ(*ids, (QStringList{"EUR", "IDR", "USD", "X'1"}));
    const auto pairs = currency->GetEntryPairData();
    ASSERT_EQ(pairs->size(), 4u);
    EXPECT_EQ((*pairs)[1]->Key, QStringLiteral("IDR"));
    EXPECT_EQ((*pairs)[1]->Value, QStringLiteral("Rupiah"));

    odd.szCurrencyName = "Renamed";
    currency->UpdateEntry(odd);
    EXPECT_EQ(currency->GetCurrencyName("X'1"), QStringLiteral("Renamed"));
    currency->DeleteEntry("X'1");
    EXPECT_FALSE(currency->IsEntryExist("X'1"));

    // The keyword matches the name regardless of case: "rup" finds Rupiah only, and "Dollar" finds
    // US Dollar only, as X'1 has been deleted.
    TQuery browser;
    currency->PrepareDataBrowser(browser, TBrowseFilter().SetKeyword("rup"));
    ASSERT_EQ(browser.RecordCount(), 1);
    EXPECT_EQ(browser.FieldByName("szCurrencyId").AsString(), QStringLiteral("IDR"));
    currency->PrepareDataBrowser(browser, TBrowseFilter().SetKeyword("Dollar"));
    EXPECT_EQ(browser.RecordCount(), 1);
}

TEST_F(CurrencyTest, FailedWritesRaiseAndLeaveTheDataAsItWas)
{
    AddCurrencies();
    TEntryCurrency duplicate;
    duplicate.szCurrencyId = "USD";
    duplicate.szCurrencyName = "Other";
    // A second USD row breaks the key: EDatabaseError is raised and the stored row keeps its name.
    EXPECT_THROW(currency->AddEntry(duplicate), EDatabaseError);
    EXPECT_EQ(currency->GetCurrencyName("USD"), QStringLiteral("US Dollar"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Currency"), 3);

    AddUsdRates();
    // Same workplace, currencies and date as an existing rate.
    EXPECT_THROW(currency->AddEntryExchangeRate(Rate("WP1", "USD", "IDR", QDate(2024, 3, 5), 1, 1, 1)), EDatabaseError);
    // XXX has no currency row.
    EXPECT_THROW(currency->AddEntryExchangeRate(Rate("WP1", "XXX", "IDR", QDate(2024, 3, 5), 1, 1, 1)), EDatabaseError);
    EXPECT_THROW(currency->DeleteEntry("USD"), EDatabaseError);  // its rates still use it
    EXPECT_TRUE(currency->IsEntryExist("USD"));
    // Only the three USD rates exist, since no base currency is set and no base row was made.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_ExchangeRate"), 3);
}

TEST_F(CurrencyTest, BaseRatesAreNeitherListedNorDeleted)
{
    AddCurrencies();
    AddUsdRates();
    // A raw insert of a row of a currency to itself, which the manager refuses to add.
    connection->ExecSQL("INSERT INTO CRV_GEN_ExchangeRate VALUES ('WP1', 'IDR', 'IDR', '2024-01-01', 1, 1, 1)");
    connection->Commit();

    TQuery browser;
    // The empty keyword lists every rate except the IDR to IDR row, newest first.
    currency->PrepareDataBrowserExchangeRate(browser, TBrowseFilter().SetKeyword(""));
    EXPECT_EQ(browser.RecordCount(), 3);
    for (browser.First(); !browser.Eof(); browser.Next())
        EXPECT_NE(browser.FieldByName("szFromCurrencyId").AsString(), browser.FieldByName("szToCurrencyId").AsString());
    // After the loop the query stands at Eof, where a field reads as an empty string.
    EXPECT_EQ(browser.FieldByName("dtmDate").AsString(), QString());  // at Eof
    browser.First();
    EXPECT_EQ(browser.FieldByName("dtmDate").AsDate(), QDate(2024, 3, 10));  // newest first

    // The base row is refused for deletion with EAppError even when the to currency is given in
    // lower case.
    EXPECT_THROW(currency->DeleteEntryExchangeRate("WP1", "IDR", "idr", QDate(2024, 1, 1)), EAppError);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_ExchangeRate WHERE szFromCurrencyId = szToCurrencyId"), 1);

    // With 2024-03-05 gone, 2024-03-09 falls back to the 03-01 row: (15000 + 14800) / 2 = 14900.
    currency->DeleteEntryExchangeRate("WP1", "USD", "IDR", QDate(2024, 3, 5));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_ExchangeRate"), 3);
    EXPECT_DOUBLE_EQ(Manager()->ExchangeRateToBase("WP1", "USD", QDate(2024, 3, 9), "IDR"), 14900);
}

TEST_F(CurrencyTest, RateRecordsAndTaxationRates)
{
    AddCurrencies();
    AddUsdRates();
    // 2024-03-07 has no row, so the 03-05 row is returned with the names and symbols of both
    // currencies joined in.
    const auto rate = currency->GetEntryExchangeRate("WP1", "USD", "IDR", QDate(2024, 3, 7));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->dtmDate.date(), QDate(2024, 3, 5));
    EXPECT_EQ(rate->szFromCurrencyName, QStringLiteral("US Dollar"));
    EXPECT_EQ(rate->szToCurrencySymbol, QStringLiteral("Rp"));
    EXPECT_DOUBLE_EQ(rate->decSellingRate, 15200);
    EXPECT_DOUBLE_EQ(rate->decTaxationRate, 15100.5);
    EXPECT_EQ(currency->GetEntryExchangeRate("WP1", "USD", "IDR", QDate(2024, 2, 1)), nullptr);

    // The taxation rate is the stored column, 15100.5, not the middle rate 15100.
    EXPECT_DOUBLE_EQ(currency->GetTaxationExchangeRate("WP1", "USD", "IDR", QDate(2024, 3, 9)), 15100.5);
    EXPECT_DOUBLE_EQ(currency->GetTaxationExchangeRate("WP1", "USD", "IDR", QDate(2024, 2, 1)), 0);

    auto changed = Rate("WP1", "USD", "IDR", QDate(2024, 3, 5), 15300.25, 15100.75, 15200);
    currency->UpdateEntryExchangeRate(changed);
    // (15300.25 + 15100.75) / 2 = 15200.5, which shows the update reached the stored row.
    EXPECT_DOUBLE_EQ(Manager()->ExchangeRateToBase("WP1", "USD", QDate(2024, 3, 5), "IDR"), 15200.5);
}

TEST_F(CurrencyTest, GetExchangeRateReadsTheBaseCurrencyOfTheWorkplace)
{
    AddCurrencies();
    AddUsdRates();
    // A reverse rate with middle (0.0001 + 0.00008) / 2 = 0.00009, used once USD becomes the base
    // of WP1.
    currency->AddEntryExchangeRate(Rate("WP1", "IDR", "USD", QDate(2024, 3, 1), 0.0001, 0.00008, 0));
    auto* configuration = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    configuration->UpdateConfig("TCurrency", "WP1", "Base currency id", "IDR");
    configuration->UpdateConfig("TCurrency", "WP2", "Base currency id", "USD");
    // GetExchangeRate takes the base from the workplace's setting: for WP1 the base IDR is 1 in
    // any letter case, USD on 2024-03-09 is the 03-05 middle rate, and before 03-01 there is none.
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "idr", QDate(2024, 3, 9)), 1);
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "USD", QDate(2024, 3, 9)), 15100);
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "USD", QDate(2024, 2, 1)), 0);
    // USD is WP2's own base, so 1; WP2 has no row of IDR to USD.
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP2", "USD", QDate(2024, 3, 9)), 1);
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP2", "IDR", QDate(2024, 3, 9)), 0);  // WP1's rates are not WP2's

    configuration->UpdateConfig("TCurrency", "WP1", "Base currency id", "USD");  // read afresh each call
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "USD", QDate(2024, 3, 9)), 1);
    // With USD as base, IDR converts by the reverse row's middle rate.
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "IDR", QDate(2024, 3, 9)), 0.00009);
}

TEST_F(CurrencyTest, MiddleRateOnTheDayOfARateAndNoneTheDayBefore)
{
    AddCurrencies();
    currency->AddEntryExchangeRate(Rate("WP1", "USD", "IDR", QDate(2026, 5, 4), 16250, 16050, 16100));
    factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig("TCurrency", "WP1", "Base currency id", "IDR");
    // (16250 + 16050) / 2 = 16150 on the day of the row; the day before has no row and gives 0.
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "USD", QDate(2026, 5, 4)), 16150);
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "USD", QDate(2026, 5, 3)), 0);
    for (const QDate& day : {QDate(1990, 1, 1), QDate(2026, 5, 3), QDate(2099, 12, 31)})
        EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "IDR", day), 1) << day.toString().toStdString();
}

TEST_F(CurrencyTest, SmallRatesKeepTheirTenDecimals)
{
    AddCurrencies();
    // 0.0000615384 has ten decimals; the stored columns must keep all of them.
    currency->AddEntryExchangeRate(Rate("WP1", "IDR", "USD", QDate(2026, 5, 4), 0.0000615384, 0.0000612345, 0.0000613));
    const auto rate = currency->GetEntryExchangeRate("WP1", "IDR", "USD", QDate(2026, 5, 4));
    ASSERT_NE(rate, nullptr);
    EXPECT_DOUBLE_EQ(rate->decSellingRate, 0.0000615384);
    EXPECT_DOUBLE_EQ(rate->decBuyingRate, 0.0000612345);
    EXPECT_DOUBLE_EQ(currency->GetTaxationExchangeRate("WP1", "IDR", "USD", QDate(2026, 5, 4)), 0.0000613);
}

TEST_F(CurrencyTest, TheRateDialogLooksUpCurrenciesByIdOrName)
{
    AddCurrencies();
    // A lookup for the from-currency field of the rate dialog, configured from its last-used
    // settings.
    TDataRetrieverLookup lookup(*factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName()),
                                "DialogEditExchangeRate", "edFromCurrencyId", {}, "no lookup");
    lookup.ReadLastUsed();
    TQuery rows;
    // "Dollar" matches the name US Dollar; Rupiah and Euro do not match.
    lookup.Search(rows, "Dollar");
    ASSERT_EQ(rows.RecordCount(), 1);
    // The column to read is found in the lookup's field list by the currency id column.
    const QString key = TDataRetrieverLookup::KeyColumn(lookup.LastUsed()->szFields, "szCurrencyId");
    EXPECT_EQ(rows.FieldByName(key).AsString(), "USD");
    // An empty search text returns all three currencies.
    lookup.Search(rows, "");
    EXPECT_EQ(rows.RecordCount(), 3);
}

// The base rates belong to the database: a workplace gets the rate of its base currency to itself
// when the currency, the workplace or the setting comes, whichever is last, and a currency is worth
// itself on any day even where that row is missing.
TEST_F(CurrencyTest, EveryWorkplaceHasTheBaseRateOfItsBaseCurrency)
{
    // Lists each row whose from and to currency match as "workplace currency date selling buying
    // taxation", joined by ", ", or "" when there is none.
    const auto baseRates = [&] {
        return SelectText(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(' ', szWorkplaceId, szFromCurrencyId, dtmDate, "
            "CAST(decSellingRate AS DOUBLE), CAST(decBuyingRate AS DOUBLE), CAST(decTaxationRate AS DOUBLE)) "
            "ORDER BY szWorkplaceId, szFromCurrencyId SEPARATOR ', '), '') FROM CRV_GEN_ExchangeRate "
            "WHERE szFromCurrencyId = szToCurrencyId");
    };
    auto* configuration = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const auto setBase = [&](const char* workplace, const char* currencyId) {
        configuration->UpdateConfig("TCurrency", workplace, "Base currency id", currencyId);
    };

    AddCurrencies();
    // Currencies alone, without any setting, bring no base row.
    EXPECT_EQ(baseRates(), "");
    struct Case
    {
        const char* name;
        const char* workplace;
        const char* from;
        const char* to;
        QDate date;
    };
    const Case itself[] = {
        {"no row at all", "WP1", "IDR", "IDR", QDate(2024, 3, 9)},
        {"letter case differs", "WP1", "IDR", "idr", QDate(2024, 3, 9)},
        {"a day long past", "WP2", "USD", "USD", QDate(1901, 1, 1)},
        {"a day far ahead", "WP2", "EUR", "EUR", QDate(2099, 12, 31)},
    };
    // A currency to itself is worth 1 for any workplace, letter case and date, even with no row;
    // the entry returned carries the from id as asked.
    for (const Case& c : itself) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(currency->GetTaxationExchangeRate(c.workplace, c.from, c.to, c.date), 1);
        const auto rate = currency->GetEntryExchangeRate(c.workplace, c.from, c.to, c.date);
        ASSERT_NE(rate, nullptr);
        EXPECT_DOUBLE_EQ(rate->decSellingRate, 1);
        EXPECT_DOUBLE_EQ(rate->decBuyingRate, 1);
        EXPECT_DOUBLE_EQ(rate->decTaxationRate, 1);
        EXPECT_EQ(rate->szFromCurrencyId, QString::fromLatin1(c.from));
    }
    // The implied rate of 1 holds only for a currency to itself; USD to IDR still has no row.
    EXPECT_EQ(currency->GetEntryExchangeRate("WP1", "USD", "IDR", QDate(2024, 3, 9)), nullptr);

    setBase("WP1", "IDR");
    EXPECT_EQ(baseRates(), "WP1 IDR 1900-01-01 1 1 1");
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "IDR", QDate(2024, 3, 9)), 1);
    // Once the row exists it is the entry read, dated 1900-01-01.
    EXPECT_EQ(currency->GetEntryExchangeRate("WP1", "IDR", "IDR", QDate(2024, 3, 9))->dtmDate.date(),
              QDate(1900, 1, 1));

    // A change of the base currency brings its rate; the old one stays, as it may price old documents.
    setBase("WP1", "USD");
    EXPECT_EQ(baseRates(), "WP1 IDR 1900-01-01 1 1 1, WP1 USD 1900-01-01 1 1 1");

    // A base currency named before it exists gets its rate when it is added.
    setBase("WP2", "SGD");
    EXPECT_EQ(baseRates(), "WP1 IDR 1900-01-01 1 1 1, WP1 USD 1900-01-01 1 1 1");
    TEntryCurrency sgd;
    sgd.szCurrencyId = "SGD";
    sgd.szCurrencyName = "Singapore dollar";
    currency->AddEntry(sgd);
    EXPECT_EQ(baseRates(), "WP1 IDR 1900-01-01 1 1 1, WP1 USD 1900-01-01 1 1 1, WP2 SGD 1900-01-01 1 1 1");

    // A workplace added with its setting already stored (as a restored database brings it) gets its
    // rate with the workplace; a workplace leaves with its base rates.
    connection->ExecSQL("SET FOREIGN_KEY_CHECKS = 0");
    connection->ExecSQL(
        "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES "
        "('WP3', 'TCurrency', 'Base currency id', 'EUR')");
    connection->ExecSQL("SET FOREIGN_KEY_CHECKS = 1");
    connection->ExecSQL("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'WP3'");
    connection->Commit();
    AddWorkplaces({"WP3"});
    EXPECT_EQ(baseRates(),
              "WP1 IDR 1900-01-01 1 1 1, WP1 USD 1900-01-01 1 1 1, WP2 SGD 1900-01-01 1 1 1, WP3 EUR 1900-01-01 1 1 1");
    // Deleting the setting and then the workplace also removes WP3's base row.
    connection->ExecSQL("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = 'WP3'");
    connection->ExecSQL("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'WP3'");
    connection->Commit();
    EXPECT_EQ(baseRates(), "WP1 IDR 1900-01-01 1 1 1, WP1 USD 1900-01-01 1 1 1, WP2 SGD 1900-01-01 1 1 1");

    // A lost base rate comes back when the schema is loaded again.
    connection->ExecSQL("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'WP2'");
    // Rebuilds WP2's missing base row from its stored setting.
    connection->ExecSQL("CALL Currency_AddBaseExchangeRates(NULL)");
    connection->Commit();
    EXPECT_EQ(baseRates(), "WP1 IDR 1900-01-01 1 1 1, WP1 USD 1900-01-01 1 1 1, WP2 SGD 1900-01-01 1 1 1");
}

// The manager refuses the rows its exchange-rate dialog refuses, whoever hands them over: rates
// not above 0, a rate of the base currency, a second row of a currency to itself or its row set
// to anything but 1 (such rows can never be deleted). Each refusal names its key and leaves every
// rate as it was.
TEST_F(CurrencyTest, RateRowsTheDialogRefusesAreRefusedAndLeaveTheRatesAsTheyWere)
{
    // Each message key maps to itself as its text, so RaisedMessage returns the key of the
    // refusal.
    UseSectionTexts([](const QString& section) {
        TNameValueList texts;
        if (section == TCurrencyConstants::ManagerClassName())
            for (const QString& key : {TCurrency::RateMustBeAboveZeroKey(), TCurrency::RateToItselfIsOneKey(),
                                       TCurrency::BaseCurrencyIsNotAllowedKey()})
                texts.Add(key, key);
        return texts;
    });
    // The manager is fetched again after the texts are set, and the cases use that one.
    currency = factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName());
    AddCurrencies();
    AddUsdRates();
    factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig("TCurrency", "WP1", "Base currency id", "IDR");
    // Lists every rate row in key order, to compare the table before and after each case.
    const auto rows = [&] {
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT_WS(' ', szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "CAST(decSellingRate AS DOUBLE), CAST(decBuyingRate AS DOUBLE), CAST(decTaxationRate AS DOUBLE)) ORDER BY "
            "szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate SEPARATOR ', ') FROM CRV_GEN_ExchangeRate");
    };
    const QString before = rows();
    // The 1900-01-01 row is there because IDR was just set as WP1's base currency.
    ASSERT_EQ(before,
              "WP1 IDR IDR 1900-01-01 1 1 1, WP1 USD IDR 2024-03-01 15000 14800 14950, WP1 USD IDR 2024-03-05 15200 "
              "15000 15100.5, WP1 USD IDR 2024-03-10 16000 15800 15900");
    const QDate baseDay(1900, 1, 1);
    const QDate day(2024, 3, 5);
    struct Case
    {
        const char* name;
        bool add;
        TEntryExchangeRate rate;
        QString refusal;
    };
    // Keys the manager raises; each case states which one it expects.
    const QString aboveZero = TCurrency::RateMustBeAboveZeroKey();
    const QString itself = TCurrency::RateToItselfIsOneKey();
    const Case cases[] = {
        {"the base row set to 2", false, Rate("WP1", "IDR", "IDR", baseDay, 2, 2, 2), itself},
        {"the base row set to 0", false, Rate("WP1", "IDR", "IDR", baseDay, 0, 0, 0), itself},
        {"the base row set to -1", false, Rate("WP1", "IDR", "IDR", baseDay, -1, -1, -1), itself},
        {"the base row's taxation rate set to 3", false, Rate("WP1", "IDR", "IDR", baseDay, 1, 1, 3), itself},
        {"a second base row at 3", true, Rate("WP1", "IDR", "IDR", day, 3, 3, 3), itself},
        {"a second base row at 0", true, Rate("WP1", "IDR", "IDR", day, 0, 0, 0), itself},
        {"a second base row at 1", true, Rate("WP1", "IDR", "idr", day, 1, 1, 1), itself},
        {"a row of USD to itself", true, Rate("WP1", "USD", "USD", day, 1, 1, 1), itself},
        {"the base currency priced in USD", true, Rate("WP1", "idr", "USD", day, 0.0001, 0.0001, 0.0001),
         TCurrency::BaseCurrencyIsNotAllowedKey()},
        {"a new USD rate of 0", true, Rate("WP1", "USD", "IDR", QDate(2024, 4, 1), 0, 0, 0), aboveZero},
        {"a new USD rate of -5", true, Rate("WP1", "USD", "IDR", QDate(2024, 4, 1), -5, -5, -5), aboveZero},
        {"a new USD buying rate of 0", true, Rate("WP1", "USD", "IDR", QDate(2024, 4, 1), 16000, 0, 15000), aboveZero},
        {"a USD rate changed to 0", false, Rate("WP1", "USD", "IDR", day, 0, 0, 0), aboveZero},
        {"a USD rate changed to -5", false, Rate("WP1", "USD", "IDR", day, -5, -5, -5), aboveZero},
        {"a USD selling rate changed to -0.0001", false, Rate("WP1", "USD", "IDR", day, -0.0001, 15000, 15000),
         aboveZero},
        {"a USD rate that is no number", false, Rate("WP1", "USD", "IDR", day, std::nan(""), 15000, 15000), aboveZero},
    };
    // NaN compares false with 0, so a rate that is no number is refused like one at or below 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaisedMessage([&] {
                      if (c.add)
                          currency->AddEntryExchangeRate(c.rate);
                      else
                          currency->UpdateEntryExchangeRate(c.rate);
                  }),
                  c.refusal);
        // Every refusal must leave all rows as they were, the base row included.
        EXPECT_EQ(rows(), before);
    }
    // 2024-03-07 still takes the 03-05 middle rate, (15200 + 15000) / 2 = 15100.
    EXPECT_DOUBLE_EQ(currency->GetExchangeRate("WP1", "USD", QDate(2024, 3, 7)), 15100);

    // What the dialog saves passes: the base row left at 1, a rate above 0, a taxation rate of 0.
    currency->UpdateEntryExchangeRate(Rate("WP1", "IDR", "IDR", baseDay, 1, 1, 1));
    // The taxation rate may be 0 here, while a selling or buying rate of 0 was refused above.
    currency->AddEntryExchangeRate(Rate("WP1", "EUR", "IDR", QDate(2024, 4, 1), 0.0001, 0.0001, 0));
    currency->UpdateEntryExchangeRate(Rate("WP1", "USD", "IDR", day, 15300, 15100, 15200));
    EXPECT_EQ(
        rows(),
        "WP1 EUR IDR 2024-04-01 0.0001 0.0001 0, WP1 IDR IDR 1900-01-01 1 1 1, WP1 USD IDR 2024-03-01 15000 14800 "
        "14950, WP1 USD IDR 2024-03-05 15300 15100 15200, WP1 USD IDR 2024-03-10 16000 15800 15900");
}
