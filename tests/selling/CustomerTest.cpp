/*
 * Exercises the customer manager against a live test database. The fixture seeds two workplaces,
 * the reference rows the sample customer points at, a CUSTOMER number format per workplace whose
 * counter stands at 41, and a clerk of W1, then fetches the manager from the factory. The manager
 * is fetched again whenever the user's workplace or the database connection changes. The tests
 * check five things: an add draws the next number and stores every written field; a failing add
 * leaves no row and no used number; another workplace's customer shows only through the nickname
 * getter; an update keeps the id and a deposit blocks deletion; and an old four-column customer
 * table is widened by the load script without losing rows.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "selling/InterfaceCustomer.h"
#include "tests/purchasing/SupplierReferences.h"
#include "tests/support/TestDatabase.h"
#include "ui/Helper.h"

namespace {
// Every written member its own value; texts with the characters a literal must keep.
TEntryCustomer Full(const QString& workplaceId)
{
    TEntryCustomer e;
    e.szWorkplaceId = workplaceId;
    e.szCustomerName = "O'Hara \\ Sons";
    e.szNickname = "O'Hara";
    e.szBuilding_1 = "Menara 1";
    e.szBuilding_2 = "Lantai 2";
    e.szStreet_1 = "Jl. Sudirman 3";
    e.szStreet_2 = "Blok 4";
    e.szCityId = "Jakarta";
    e.szPostalCode = "10220";
    e.szStateId = "DKI";
    e.szCountryId = "Indonesia";
    e.szPhoneNumber_1 = "021 555 0101";
    e.szPhoneNumber_2 = "021 555 0102";
    e.szPhoneNumber_3 = "021 555 0199";
    e.szFaxNumber_1 = "021 555 0201";
    e.szFaxNumber_2 = "021 555 0202";
    e.szEmail = "buy@ohara.example";
    e.szUrl = "https://ohara.example/?a=1&b='2'";
    e.szSalutationId = "Mr.";
    e.szContactPerson = "Budi";
    e.szNote = "first line\nsecond -- line";
    e.isActive = true;
    // The logged call of the second test shows this value sent as the double-quoted text
    // "2750.25".
    e.decCreditLimit = TAmount::Parse("2750.25");
    e.szCurrencyId = "USD";
    e.szAccountId = "2101";
    e.szOpponentAccountId = "5101";
    e.szJournalAnnotation = "Sale @PartyName";
    e.szDiscountAccountId = "4901";
    e.szDiscountAnnotation = "Discount @SoId";
    // Object 15 is one W1 may use; the failing-add test swaps in 25, an object of W2, which must
    // be refused.
    e.szObjectId = "15";
    e.szBankId = "BCA";
    e.szBankAccountId = "123-USD";
    e.szTaxIdNumber = "01.234.567.8-901.000";
    e.szTaxId = "VAT";
    e.szForeignTaxId = "NONE";
    // The two flags differ, which lets the logged call show them apart as False then True.
    e.isUsedCustomerTaxId = false;
    e.IsBondedZone = true;
    e.szShippingMethodId = "SEA";
    e.szPaymentTermId = "NET30";
    return e;
}

// Each test starts with an empty customer table and both workplace counters at 41, so the first
// add in either workplace yields C00042.
class Customer : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        // Seeds the shared reference rows; the names the first test reads back and the refusals of
        // unknown ids rest on these rows.
        for (const char* sql : kSupplierReferencesSql)
            Exec(sql);
        // The cash advance and deposit tables name customers, so they are emptied before the
        // customers themselves.
        Exec("DELETE FROM CRV_CASH_CashAdvance");
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        Exec("DELETE FROM CRV_AR_Customer");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'CUSTOMER'");
        // Format C@counter, length 5, leading zeros, empty prefix: the counter 41 becomes 42 on
        // the next draw and is padded to C00042.
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'CUSTOMER', 'C@counter', '', 5, 0, 1), "
            "('W2', 'CUSTOMER', 'C@counter', '', 5, 0, 1)");
        // Each workplace keeps its own counter row, so W2's first customer also gets C00042, the
        // same id a W1 customer would get.
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKeyCounter (szWorkplaceId, szFlexibleKeyId, szPrefix, intCounter) VALUES "
            "('W1', 'CUSTOMER', '', 41), ('W2', 'CUSTOMER', '', 41)");
        // The manager takes the workplace from this user: lookups by id alone see W1's customers
        // only.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Every section's texts are empty, so no message depends on language files.
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        customers = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
    }

    // Reads the stored counter through the flexible key manager, apart from the customer manager;
    // 41 means no number was drawn, 42 means one.
    qint64 Counter(const QString& workplaceId)
    {
        return factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
            ->GetEntry(workplaceId, "CUSTOMER")
            ->intCounter;
    }

    // Handed out by the factory and replaced after a change of user or connection; never deleted
    // here.
    ICustomer* customers = nullptr;
};

TEST_F(Customer, AddDrawsTheNextNumberWhateverTheCallerHeldAndEveryFieldReadsBack)
{
    TEntryCustomer e = Full("W1");
    // A preset id is overwritten: AddEntry draws the next number and writes it back into e.
    e.szCustomerId = "C99999";
    customers->AddEntry(e);
    EXPECT_EQ(e.szCustomerId, "C00042");
    // Nothing is stored under the id the caller held.
    EXPECT_FALSE(customers->IsEntryExist("C99999"));
    EXPECT_TRUE(customers->IsEntryExist("C00042"));
    EXPECT_EQ(Counter("W1"), 42);

    const auto stored = customers->GetEntry("C00042");
    ASSERT_TRUE(stored);
    // A fresh copy to compare against, since e now carries the drawn id.
    const TEntryCustomer sent = Full("W1");
    // Every field the manager writes, except the replaced id, must read back equal, with the
    // column name printed on a mismatch; fields that are only read, such as joined names, fail
    // Writes() and are skipped.
    for (const auto& f : kCustomerFields.Fields()) {
        if (f.Writes() && f.Column() != "szCustomerId") {
            EXPECT_EQ(f.Get(*stored), f.Get(sent)) << f.Column().toStdString();
        }
    }
    EXPECT_EQ(stored->szCustomerName, "O'Hara \\ Sons");
    EXPECT_TRUE(stored->IsBondedZone);
    // These are not written by the customer but read from the rows its ids name.
    EXPECT_EQ(stored->szCurrencyName, "US dollar");
    EXPECT_EQ(stored->szAccountName, "Trade payables");
    EXPECT_EQ(stored->szObjectName, "Head office");
    EXPECT_DOUBLE_EQ(stored->decValue, 0.11);
    EXPECT_EQ(stored->intDueDays, 30);
    EXPECT_DOUBLE_EQ(stored->decDiscount, 0.02);
    // With no deposit rows the deposit reads as a zero amount.
    EXPECT_EQ(stored->decDeposit, TAmount());
    // The address text takes the first building, first street and first phone only; city and
    // postal code share a line, the country is upper-cased and lines are parted by CR LF.
    EXPECT_EQ(THelper::CustomerAddressTextOf(*stored, true),
              "Menara 1\r\nJl. Sudirman 3\r\nJakarta 10220 , INDONESIA\r\nPhone: 021 555 0101.");

    // The getters of the user's workplace.
    EXPECT_TRUE(customers->IsBondedZone("C00042"));
    // The nickname getter takes the workplace as an argument; the others use the user's.
    EXPECT_EQ(customers->GetCustomerName("C00042"), "O'Hara \\ Sons");
    EXPECT_EQ(customers->GetCustomerNickname("W1", "C00042"), "O'Hara");
    EXPECT_EQ(customers->GetCustomerCurrency("C00042"), "USD");
    EXPECT_EQ(customers->GetCustomerReceivableObjectId("C00042"), "15");
    EXPECT_EQ(customers->GetCustomerReceivableAccountId("C00042"), "2101");
    EXPECT_EQ(customers->GetCustomerJournalAnnotation("C00042"), "Sale @PartyName");
    EXPECT_EQ(customers->GetCustomerOpponentAccountId("C00042"), "5101");
    EXPECT_EQ(customers->GetCustomerDiscountAnnotation("C00042"), "Discount @SoId");
    // Salutation and contact person are joined by one space.
    EXPECT_EQ(customers->GetContactPersonWithSalutation("C00042"), "Mr. Budi");
}

TEST_F(Customer, CreditLimitTravelsAsDoubleQuotedDecimalAndBondedZoneAsTrue)
{
    // The server's statement log, switched on for this test only.
    const QString logWas = SelectText("SELECT @@GLOBAL.general_log");
    const QString outputWas = SelectText("SELECT @@GLOBAL.log_output");
    // With TABLE output the server writes each statement into mysql.general_log, where it can be
    // queried.
    Exec("SET GLOBAL log_output = 'TABLE'");
    Exec("SET GLOBAL general_log = 1");
    TEntryCustomer e = Full("W1");
    // A name found in no other statement, so the query below picks out this call.
    e.szCustomerName = "Logged customer 5521";
    customers->AddEntry(e);
    // Logging stops before the log is read, so the read adds no rows of its own; log_output is put
    // back only after the read.
    Exec(TSql::Fill("SET GLOBAL general_log = %d", {TSql::Int(logWas.toLongLong())}));
    // The argument column holds bytes, hence the conversion to text before matching.
    const QString call = SelectText(
        "SELECT CONVERT(argument USING utf8mb4) FROM mysql.general_log WHERE argument LIKE "
        "'CALL Customer_AddEntry(%Logged customer 5521%' LIMIT 1");
    Exec(TSql::Fill("SET GLOBAL log_output = %s", {TSql::Text(outputWas)}));
    ASSERT_FALSE(call.isEmpty());
    // Booleans travel as the words True and False; the credit limit sits as a double-quoted
    // decimal between isActive and the currency.
    EXPECT_TRUE(call.contains("True, \"2750.25\", 'USD'")) << call.toStdString();
    // The call ends with tax id, foreign tax id, the used-customer-tax-id flag, the bonded-zone
    // flag, shipping method and payment term.
    EXPECT_TRUE(call.contains("'VAT', 'NONE', False, True, 'SEA', 'NET30')")) << call.toStdString();
}

TEST_F(Customer, FailingAddLeavesNoCustomerAndGivesTheNumberBack)
{
    // One way to spoil an otherwise valid customer, named for the failure trace.
    struct Case
    {
        const char* name;
        std::function<void(TEntryCustomer&)> spoil;
    };
    // Each case breaks one rule: an id missing from the references, W2's object, or a name of
    // blanks only, which counts as none.
    const Case cases[] = {
        {"unknown currency", [](TEntryCustomer& e) { e.szCurrencyId = "XXX"; }},
        {"unknown payment term", [](TEntryCustomer& e) { e.szPaymentTermId = "NET99"; }},
        {"object of another workplace", [](TEntryCustomer& e) { e.szObjectId = "25"; }},
        {"no name", [](TEntryCustomer& e) { e.szCustomerName = "  "; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryCustomer e = Full("W1");
        // A marker id shows whether the failing add wrote into the caller's entry.
        e.szCustomerId = "kept";
        c.spoil(e);
        EXPECT_THROW(customers->AddEntry(e), EDatabaseError);
        // The caller's id is untouched and the counter stays at 41: the failed add keeps no row
        // and uses up no number.
        EXPECT_EQ(e.szCustomerId, "kept");
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Customer"), 0);
        EXPECT_EQ(Counter("W1"), 41);
    }
}

TEST_F(Customer, AnotherWorkplacesCustomerIsSeenOnlyThroughTheNickname)
{
    // A W2 customer whose bank, object and shipping method are changed so that the add succeeds
    // for W2.
    TEntryCustomer theirs = Full("W2");
    theirs.szNickname = "Branchy";
    theirs.szBankId.clear();
    theirs.szBankAccountId.clear();
    theirs.szObjectId = "25";
    theirs.szShippingMethodId = "TRUCK";
    customers->AddEntry(theirs);
    // The add works for a workplace other than the user's; the id comes from W2's own counter.
    const QString id = theirs.szCustomerId;
    ASSERT_EQ(id, "C00042");

    // The W1 user finds nothing by id: no entry, no existence, false for the flag.
    EXPECT_FALSE(customers->GetEntry(id));
    EXPECT_FALSE(customers->IsEntryExist(id));
    EXPECT_FALSE(customers->IsBondedZone(id));
    // Every text getter yields an empty string, and so does the nickname asked for W1.
    for (const QString& text :
         {customers->GetCustomerName(id), customers->GetCustomerCurrency(id),
          customers->GetCustomerReceivableObjectId(id), customers->GetCustomerReceivableAccountId(id),
          customers->GetCustomerJournalAnnotation(id), customers->GetCustomerOpponentAccountId(id),
          customers->GetCustomerDiscountAnnotation(id), customers->GetContactPersonWithSalutation(id),
          customers->GetCustomerNickname("W1", id)})
        EXPECT_EQ(text, "");
    // Deleting from W1 does not throw and removes nothing of W2.
    customers->DeleteEntry(id);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Customer WHERE szWorkplaceId = 'W2'"), 1);
    // Only the nickname getter, given W2 explicitly, reaches the row.
    EXPECT_EQ(customers->GetCustomerNickname("W2", id), "Branchy");

    // Its own workplace's user sees it and can delete it.
    currentUser->szWorkplaceId = "W2";
    UseSectionTexts([](const QString&) { return TNameValueList(); });
    customers = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
    // Now the name is seen, and the delete removes the row.
    EXPECT_EQ(customers->GetCustomerName(id), "O'Hara \\ Sons");
    customers->DeleteEntry(id);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Customer"), 0);
}

TEST_F(Customer, UpdateChangesEverythingButTheIdAndADepositKeepsTheCustomer)
{
    TEntryCustomer e = Full("W1");
    customers->AddEntry(e);
    e.szCustomerName = "Renamed";
    e.IsBondedZone = false;
    // A credit limit with four decimal places must survive the round trip.
    e.decCreditLimit = TAmount::Parse("0.0001");
    e.szBankId.clear();
    e.szBankAccountId.clear();
    // With no salutation, the contact reads alone with no leading space.
    e.szSalutationId.clear();
    customers->UpdateEntry(e);
    const auto stored = customers->GetEntry(e.szCustomerId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szCustomerName, "Renamed");
    EXPECT_FALSE(stored->IsBondedZone);
    EXPECT_EQ(stored->decCreditLimit, TAmount::Parse("0.0001"));
    EXPECT_EQ(stored->szBankId, "");
    EXPECT_EQ(customers->GetContactPersonWithSalutation(e.szCustomerId), "Budi");
    // An update draws no number: the counter stays at the 42 of the add.
    EXPECT_EQ(Counter("W1"), 42);

    // The deposit in its own currency is the one shown.
    Exec(
        TSql::Fill("INSERT INTO CRV_CASH_DepositBalance (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate, "
                   "decAmount) VALUES ('W1', %s, 'USD', 15000, 100.5), ('W1', %s, 'USD', 16000, 20), "
                   "('W1', %s, 'EUR', 17000, 7)",
                   {TSql::Text(e.szCustomerId), TSql::Text(e.szCustomerId), TSql::Text(e.szCustomerId)}));
    EXPECT_EQ(customers->GetEntry(e.szCustomerId)->decDeposit, TAmount::Parse("120.5"));
    // A customer holding deposits cannot be deleted, and the failed delete keeps it.
    EXPECT_THROW(customers->DeleteEntry(e.szCustomerId), EDatabaseError);
    EXPECT_TRUE(customers->IsEntryExist(e.szCustomerId));
}
TEST_F(Customer, ADatabaseWithTheFirstCustomerTableKeepsItsRowsAdvancesAndLookups)
{
    // The first customer table had id, name and nickname only; the cash documents wrote to it.
    Exec("DROP VIEW IF EXISTS View_Customer_Customer");
    QStringList foreignKeys, columns;
    // Every foreign key but the workplace one is gathered and dropped in one statement.
    for (auto q = connection->Open(
             "SELECT CONSTRAINT_NAME FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = "
             "DATABASE() AND TABLE_NAME = 'CRV_AR_Customer' AND CONSTRAINT_NAME <> 'FK_Customer_Workplace'");
         !q->Eof(); q->Next())
        foreignKeys << QStringLiteral("DROP FOREIGN KEY ") + q->Fields(0).AsString();
    Exec("ALTER TABLE CRV_AR_Customer " + foreignKeys.join(", "));
    QStringList keys;
    // STATISTICS has one row per indexed column, hence DISTINCT; the primary key stays.
    for (auto q = connection->Open("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = 'CRV_AR_Customer' AND INDEX_NAME <> 'PRIMARY'");
         !q->Eof(); q->Next())
        keys << QStringLiteral("DROP KEY ") + q->Fields(0).AsString();
    if (!keys.isEmpty())
        Exec("ALTER TABLE CRV_AR_Customer " + keys.join(", "));
    // Every column but the four of the first table is dropped.
    for (auto q = connection->Open(
             "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = "
             "'CRV_AR_Customer' AND COLUMN_NAME NOT IN ('szWorkplaceId', 'szCustomerId', 'szCustomerName', "
             "'szNickname')");
         !q->Eof(); q->Next())
        columns << QStringLiteral("DROP COLUMN ") + q->Fields(0).AsString();
    Exec("ALTER TABLE CRV_AR_Customer " + columns.join(", "));
    // The recorded Customer schema steps are removed, so the load applies them again.
    Exec("DELETE FROM CRV_SYS_SchemaStep WHERE szStepId LIKE 'Customer-%'");
    Exec(
        "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname) VALUES "
        "('W1', 'C001', 'Cahaya Trading', 'Cahaya'), ('W1', 'C002', 'Sinar Retail', 'Sinar')");
    // Cash rows written against the old table, which the widening must keep.
    Exec(
        "INSERT INTO CRV_CASH_CashAdvance (szWorkplaceId, szCashAdvanceId, dtmDate, szCustomerId, szObjectId, "
        "szAccountId, decAmount, szCurrencyId, decExchangeRate, szRemarks) VALUES ('W1', 'CA-1', '2026-01-05', "
        "'C001', '15', '2101', 250.5, 'USD', 15000, 'first advance')");
    Exec(
        "INSERT INTO CRV_CASH_DepositBalance (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate, "
        "decAmount) VALUES ('W1', 'C001', 'USD', 15000, 250.5)");
    // Precondition: the table really has just four columns.
    ASSERT_EQ(SelectCount("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                          "TABLE_NAME = 'CRV_AR_Customer'"),
              4);

    // The test's own connection and factory are let go while the load script works on the
    // database. The new connection is opened before the exit code is checked, so a failed assert
    // still leaves one for teardown.
    connection.reset();
    factory.reset();
    const int exitCode =
        TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database});
    connection = TTestDatabase::Instance().NewConnection();
    ASSERT_EQ(exitCode, 0);
    // With the factory reset, texts and manager are set up afresh.
    UseSectionTexts([](const QString&) { return TNameValueList(); });
    customers = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());

    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(szCustomerId, '=', szCustomerName, '/', szNickname) ORDER BY 1) "
                         "FROM CRV_AR_Customer"),
              "C001=Cahaya Trading/Cahaya,C002=Sinar Retail/Sinar");
    // The advance survives; decAmount now shows four decimal places.
    EXPECT_EQ(SelectText("SELECT CONCAT(szCustomerId, ':', decAmount) FROM CRV_CASH_CashAdvance"), "C001:250.5000");
    EXPECT_EQ(customers->GetCustomerName("C001"), "Cahaya Trading");
    const auto old = customers->GetEntry("C002");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->szNickname, "Sinar");
    // Widened columns read their defaults: active and no currency; the address text of empty
    // fields is only the closing period.
    EXPECT_TRUE(old->isActive);
    EXPECT_EQ(old->szCurrencyId, "");
    EXPECT_EQ(THelper::CustomerAddressTextOf(*old, true), ".");
    // The cash documents' own lookup of customers, and the manager's writes over an old row.
    EXPECT_EQ(SelectText("SELECT DepositBalance_GetCustomerBalance('W1', 'C001', 'USD')"), "250.5000");
    // The new columns are written over an old row; with its currency now USD, the USD deposit of
    // 250.5 is the one shown.
    TEntryCustomer widened = *customers->GetEntry("C001");
    widened.szCurrencyId = "USD";
    widened.szCityId = "Jakarta";
    customers->UpdateEntry(widened);
    EXPECT_EQ(customers->GetEntry("C001")->decDeposit, TAmount::Parse("250.5"));
    // The load restored the currency foreign key dropped above.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                          "CONSTRAINT_SCHEMA = DATABASE() AND CONSTRAINT_NAME = 'FK_Customer_Currency'"),
              1);
}
}  // namespace
