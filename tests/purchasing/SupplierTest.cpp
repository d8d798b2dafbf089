/*
 * Database tests of the supplier manager, which each test takes from the factory after SetUp has
 * added workplaces W1 to W3, run the reference rows and made "clerk" of W1 the current user. Full
 * builds an entry whose texts carry quotes, a backslash, a newline and "--", so tests can see that
 * every written field survives the trip to the server and back through kSupplierFields. Counter
 * reads the workplace's "SUPPLIER" flexible-key counter, which shows whether failed adds hand
 * their number back. Browse runs the data browser with a keyword and workplace and returns the ids
 * sorted. The tests cover numbering, the call's text, rollback, concurrent adds, update and
 * delete, the getters and the searches of other windows.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "admin/DataRetrieverLookup.h"
#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "purchasing/InterfaceSupplier.h"
#include "tests/purchasing/SupplierReferences.h"
#include "tests/support/TestDatabase.h"

namespace {
// Every written member its own value; texts with the characters a literal must keep.
TEntrySupplier Full(const QString& workplaceId)
{
    TEntrySupplier e;
    e.szWorkplaceId = workplaceId;
    // The apostrophe and backslash in the name are typed back in the lookup test, so both must be
    // stored exactly.
    e.szSupplierName = "PT O'Brien \\ Sons";
    e.szNickname = "O'Brien";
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
    e.szEmail = "sales@obrien.example";
    e.szUrl = "https://obrien.example/?a=1&b='2'";
    e.szSalutationId = "Mr.";
    e.szContactPerson = "Budi";
    // A newline and "--" inside a value must stay data rather than end the statement.
    e.szNote = "first line\nsecond -- line";
    // Inactive by default, so tests that need an active supplier set this to true themselves.
    e.isActive = false;
    // Four decimal places, which the logged call and the read-back both have to keep.
    e.decCreditLimit = TAmount::Parse("98765.4321");
    e.szCurrencyId = "USD";
    e.szAccountId = "2101";
    e.szOpponentAccountId = "5101";
    e.szJournalAnnotation = "Purchase @PartyName";
    e.szDiscountAccountId = "4901";
    e.szDiscountAnnotation = "Discount @PoId";
    // Object "15" is accepted in W1; "25" belongs to W2 and is refused for a W1 supplier.
    e.szObjectId = "15";
    e.szBankId = "BCA";
    // Accepted together with bank "BCA" in W1; entries for W2 clear both, and "999" is refused in
    // W1.
    e.szBankAccountId = "123-USD";
    e.szTaxIdNumber = "01.234.567.8-901.000";
    e.szTaxId = "VAT";
    e.szForeignTaxId = "NONE";
    e.isUsedSupplierTaxId = true;
    e.szShippingMethodId = "SEA";
    e.szPaymentTermId = "NET30";
    return e;
}

class Supplier : public TDatabaseTest
{
protected:
    // Workplaces come first and the reference rows second; the current user and the section texts
    // are set before the manager is fetched.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2", "W3"});
        for (const char* sql : kSupplierReferencesSql)
            Exec(sql);
        // The getters that take no workplace read this user's workplace, so they answer for W1.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        suppliers = factory->Get<ISupplier>(TSupplierConstants::ManagerClassName());
    }

    // Compared against the number of suppliers added, this shows whether a refused add gave its
    // number back.
    qint64 Counter(const QString& workplaceId)
    {
        return factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
            ->GetEntry(workplaceId, "SUPPLIER")
            ->intCounter;
    }
    // Sorting makes the comparison independent of the order in which the server returns rows.
    QStringList Browse(const QString& typed, const QString& workplaceId = "W1")
    {
        TQuery dataset;
        suppliers->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace(workplaceId));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szSupplierId").AsString();
        ids.sort();
        return ids;
    }

    ISupplier* suppliers = nullptr;
};

TEST_F(Supplier, AddDrawsTheNextNumberWhateverTheCallerHeldAndEveryFieldReadsBack)
{
    TEntrySupplier e = Full("W1");
    // The caller's id is ignored: AddEntry draws the workplace's next number and writes it back
    // into e, so the first add in W1 gives SUP-0001 and SUP-0042 is never stored.
    e.szSupplierId = "SUP-0042";
    suppliers->AddEntry(e);
    EXPECT_EQ(e.szSupplierId, "SUP-0001");
    EXPECT_FALSE(suppliers->IsEntryExist("W1", "SUP-0042"));
    TEntrySupplier next = Full("W1");
    suppliers->AddEntry(next);
    EXPECT_EQ(next.szSupplierId, "SUP-0002");
    EXPECT_EQ(Counter("W1"), 2);

    const auto stored = suppliers->GetEntry("W1", "SUP-0001");
    ASSERT_TRUE(stored);
    const TEntrySupplier sent = Full("W1");
    // Each column that kSupplierFields marks as written is compared with a fresh Full entry,
    // except the drawn id; the column name is printed when they differ.
    for (const auto& f : kSupplierFields.Fields()) {
        if (f.Writes() && f.Column() != "szSupplierId") {
            EXPECT_EQ(f.Get(*stored), f.Get(sent)) << f.Column().toStdString();
        }
    }
    // The names and rates the view joins in.
    EXPECT_EQ(stored->szCurrencyName, "US dollar");
    EXPECT_EQ(stored->szAccountName, "Trade payables");
    EXPECT_EQ(stored->szOpponentAccountName, "Purchases");
    EXPECT_EQ(stored->szDiscountAccountName, "Purchase discount");
    EXPECT_EQ(stored->szObjectName, "Head office");
    EXPECT_EQ(stored->szTaxName, "Value added tax");
    EXPECT_DOUBLE_EQ(stored->decValue, 0.11);
    EXPECT_EQ(stored->szForeignTaxName, "No tax");
    EXPECT_EQ(stored->intDueDays, 30);
    EXPECT_DOUBLE_EQ(stored->decDiscount, 0.02);
    EXPECT_EQ(stored->intDiscountDays, 10);
    // Reading back 98765.4321 unchanged shows no rounding to fewer decimals.
    EXPECT_EQ(stored->decCreditLimit, TAmount::Parse("98765.4321"));
}

TEST_F(Supplier, CreditLimitTravelsAsDoubleQuotedDecimalAndInactiveAsFalse)
{
    // The server's statement log, switched on for this test only.
    const QString logWas = SelectText("SELECT @@GLOBAL.general_log");
    const QString outputWas = SelectText("SELECT @@GLOBAL.log_output");
    // With TABLE output, the statements land in mysql.general_log, where the query below can find
    // them.
    Exec("SET GLOBAL log_output = 'TABLE'");
    Exec("SET GLOBAL general_log = 1");
    TEntrySupplier e = Full("W1");
    // A name that no other statement carries picks out this add's call in a log shared with other
    // sessions.
    e.szSupplierName = "Logged supplier 7731";
    suppliers->AddEntry(e);
    // Logging is switched back off before the log is read, so the select below is not written to
    // it.
    Exec(TSql::Fill("SET GLOBAL general_log = %d", {TSql::Int(logWas.toLongLong())}));
    const QString call = SelectText(
        "SELECT CONVERT(argument USING utf8mb4) FROM mysql.general_log WHERE argument LIKE "
        "'CALL Supplier_AddEntry(%Logged supplier 7731%' LIMIT 1");
    Exec(TSql::Fill("SET GLOBAL log_output = %s", {TSql::Text(outputWas)}));
    ASSERT_FALSE(call.isEmpty());
    // From Full, isActive false goes out as the bare word False, the credit limit as the
    // double-quoted "98765.4321" and the currency as quoted 'USD'.
    EXPECT_TRUE(call.contains("False, \"98765.4321\", 'USD'")) << call.toStdString();
    EXPECT_TRUE(call.contains("'01.234.567.8-901.000', 'VAT', 'NONE', True, 'SEA'")) << call.toStdString();
}

TEST_F(Supplier, FailingAddLeavesNoSupplierAndGivesTheNumberBack)
{
    TEntrySupplier first = Full("W1");
    // This success takes SUP-0001 and moves the counter to 1, which every failing case below must
    // leave as it is.
    suppliers->AddEntry(first);
    struct Case
    {
        const char* name;
        std::function<void(TEntrySupplier&)> spoil;
    };
    // Each case spoils one field of an otherwise good entry, and the server refuses the add.
    const Case cases[] = {
        {"unknown currency", [](TEntrySupplier& e) { e.szCurrencyId = "XXX"; }},
        {"bank account of no bank of the workplace", [](TEntrySupplier& e) { e.szBankAccountId = "999"; }},
        {"object of another workplace", [](TEntrySupplier& e) { e.szObjectId = "25"; }},
        {"no name", [](TEntrySupplier& e) { e.szSupplierName = "  "; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEntrySupplier e = Full("W1");
        // "kept" shows that a failed add leaves the caller's id untouched.
        e.szSupplierId = "kept";
        c.spoil(e);
        EXPECT_THROW(suppliers->AddEntry(e), EDatabaseError);
        EXPECT_EQ(e.szSupplierId, "kept");
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_Supplier"), 1);
        EXPECT_EQ(Counter("W1"), 1);
    }
    TEntrySupplier next = Full("W1");
    suppliers->AddEntry(next);
    // Four refusals lost no number: the next success draws SUP-0002.
    EXPECT_EQ(next.szSupplierId, "SUP-0002");
}

TEST_F(Supplier, ClientsAddingAtOnceDrawDistinctNumbersWithoutGaps)
{
    // Four clients each try ten adds, 40 in all.
    constexpr int kClients = 4, kAdds = 10;
    std::vector<QStringList> errors(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([c, &errors, this] {
            try {
                auto conn = TTestDatabase::Instance().NewConnection();
                TManagerEnvironment environment;
                environment.connection = conn.get();
                // All clients share the fixture's user, so every add goes to W1.
                environment.currentUser = [this] { return currentUser.get(); };
                environment.sectionTexts = [](const QString&) { return TNameValueList(); };
                TFactoryObject own(std::move(environment));
                auto* mine = own.Get<ISupplier>(TSupplierConstants::ManagerClassName());
                for (int i = 0; i < kAdds; ++i) {
                    TEntrySupplier e = Full("W1");
                    // For each client, (i + c) % 5 == 0 holds for exactly two of i = 0..9; for c =
                    // 1 these are i = 4 and 9. That makes 8 refused adds in total.
                    if ((i + c) % 5 == 0)
                        e.szCurrencyId = "XXX";  // refused by the server: its number goes back
                    try {
                        mine->AddEntry(e);
                    } catch (const EDatabaseError& error) {
                        // Only refusals of a good currency count as errors; the deliberate ones
                        // are expected.
                        if (e.szCurrencyId != "XXX")
                            errors[c] << error.Message();
                    }
                }
            } catch (const std::exception& e) {
                // This also catches failures that happen while setting up the client's connection.
                errors[c] << QString::fromUtf8(e.what());
            }
        });
    for (auto& t : clients)
        t.join();
    for (int c = 0; c < kClients; ++c)
        EXPECT_TRUE(errors[c].isEmpty()) << errors[c].join(" | ").toStdString();
    const qint64 stored = SelectCount("SELECT COUNT(*) FROM CRV_AP_Supplier WHERE szWorkplaceId = 'W1'");
    // 40 tries minus 8 refusals leaves 32 suppliers.
    EXPECT_EQ(stored, kClients * kAdds - kClients * kAdds / 5);
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szSupplierId) FROM CRV_AP_Supplier"), stored);
    // 32 distinct ids with a maximum of SUP-0032 means exactly SUP-0001 to SUP-0032, with no gaps.
    EXPECT_EQ(SelectText("SELECT MAX(szSupplierId) FROM CRV_AP_Supplier"),
              QStringLiteral("SUP-%1").arg(stored, 4, 10, QLatin1Char('0')));
    // The counter ends at the number stored, so every refused add returned its number.
    EXPECT_EQ(Counter("W1"), stored);
}

TEST_F(Supplier, UpdateChangesEverythingButTheIdAndDeleteRemoves)
{
    TEntrySupplier e = Full("W1");
    suppliers->AddEntry(e);
    e.szSupplierName = "Renamed";
    e.isActive = true;
    // The smallest amount with four decimals still reads back exactly.
    e.decCreditLimit = TAmount::Parse("0.0001");
    // Cleared optional references are stored as empty texts.
    e.szBankId.clear();
    e.szBankAccountId.clear();
    e.szShippingMethodId.clear();
    e.szPhoneNumber_3.clear();
    suppliers->UpdateEntry(e);
    const auto stored = suppliers->GetEntry("W1", e.szSupplierId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szSupplierName, "Renamed");
    EXPECT_TRUE(stored->isActive);
    EXPECT_EQ(stored->decCreditLimit, TAmount::Parse("0.0001"));
    EXPECT_EQ(stored->szBankId, "");
    EXPECT_EQ(stored->szShippingMethodId, "");
    EXPECT_EQ(stored->szPhoneNumber_3, "");
    // An update draws no number.
    EXPECT_EQ(Counter("W1"), 1);
    suppliers->DeleteEntry("W1", e.szSupplierId);
    EXPECT_FALSE(suppliers->GetEntry("W1", e.szSupplierId));
    EXPECT_FALSE(suppliers->IsEntryExist("W1", e.szSupplierId));
}

// The W2 entry swaps in what W2 accepts: its own object "25", no bank and "TRUCK" shipping.
TEST_F(Supplier, GettersReadTheUsersWorkplaceOrTheOneGiven)
{
    TEntrySupplier mine = Full("W1");
    suppliers->AddEntry(mine);
    TEntrySupplier theirs = Full("W2");
    theirs.szSupplierName = "Branch supplier";
    theirs.szNickname = "Branchy";
    theirs.szCurrencyId = "EUR";
    theirs.szAccountId = "2102";
    theirs.szOpponentAccountId = "2101";
    theirs.szObjectId = "25";
    theirs.szJournalAnnotation = "W2 journal";
    theirs.szDiscountAnnotation = "W2 discount";
    theirs.szBankId.clear();
    theirs.szBankAccountId.clear();
    theirs.szShippingMethodId = "TRUCK";
    suppliers->AddEntry(theirs);
    ASSERT_EQ(mine.szSupplierId, theirs.szSupplierId);  // each workplace numbers its own
    const QString id = mine.szSupplierId;

    // The user's workplace, whatever the document asking belongs to.
    EXPECT_EQ(suppliers->GetSupplierName(id), "PT O'Brien \\ Sons");
    EXPECT_EQ(suppliers->GetSupplierCurrency(id), "USD");
    EXPECT_EQ(suppliers->GetSupplierDiscountAnnotation(id), "Discount @PoId");
    // The workplace given.
    EXPECT_EQ(suppliers->GetSupplierPayableAccountId("W2", id), "2102");
    // The same id in W1 gives the W1 supplier's account, so the workplace argument picks the row.
    EXPECT_EQ(suppliers->GetSupplierPayableAccountId("W1", id), "2101");
    EXPECT_EQ(suppliers->GetSupplierOpponentAccountId("W2", id), "2101");
    EXPECT_EQ(suppliers->GetSupplierPayableObjectId("W2", id), "25");
    EXPECT_EQ(suppliers->GetSupplierJournalAnnotation("W2", id), "W2 journal");
    EXPECT_EQ(suppliers->GetSupplierNickname("W2", id), "Branchy");
    EXPECT_TRUE(suppliers->IsEntryExist("W2", id));

    // An unknown supplier gives empty texts and no records.
    EXPECT_EQ(suppliers->GetSupplierName("NONE"), "");
    EXPECT_EQ(suppliers->GetSupplierCurrency("NONE"), "");
    EXPECT_EQ(suppliers->GetSupplierNickname("W1", "NONE"), "");
    // W3 has no suppliers, so the id found in W1 and W2 is unknown here.
    EXPECT_EQ(suppliers->GetSupplierPayableAccountId("W3", id), "");
    EXPECT_FALSE(suppliers->IsEntryExist("W3", id));
    EXPECT_FALSE(suppliers->GetEntry("W3", id));
    EXPECT_FALSE(suppliers->GetSupplierPaymentTerm("W1", "NONE"));

    // The payment term comes joined with its due days and discount.
    const auto term = suppliers->GetSupplierPaymentTerm("W2", id);
    ASSERT_TRUE(term);
    EXPECT_EQ(term->szWorkplaceId, "W2");
    EXPECT_EQ(term->szSupplierId, id);
    EXPECT_EQ(term->szSupplierName, "Branch supplier");
    EXPECT_EQ(term->szPaymentTermId, "NET30");
    EXPECT_EQ(term->intDueDays, 30);
    EXPECT_DOUBLE_EQ(term->decDiscount, 0.02);
    EXPECT_EQ(term->intDiscountDays, 10);

    // Pairs hold the supplier id as key and the supplier name as value.
    const auto pairs = suppliers->GetSupplierPairData("W2");
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ(pairs->at(0)->Key, id);
    EXPECT_EQ(pairs->at(0)->Value, "Branch supplier");
    EXPECT_EQ(suppliers->GetSupplierPairData("W3"), nullptr);  // none at all, not an empty list
}

TEST_F(Supplier, ListSearchesTheTenPlacesOfTheUsersWorkplace)
{
    // Each pair puts one distinctive value into one column, giving one supplier per column.
    const char* places[][2] = {{"szSupplierName", "Alpha Name"}, {"szBuilding_1", "Beta Tower"},
                               {"szStreet_1", "Gamma Street"},   {"szCityId", "Deltacity"},
                               {"szStateId", "Epsilonia"},       {"szPhoneNumber_1", "0811"},
                               {"szFaxNumber_2", "0822"},        {"szEmail", "zeta@x.example"}};
    QStringList ids;
    for (const auto& [column, value] : places) {
        // A minimal entry: only the name, the currency and payment term "COD" are set besides the
        // workplace.
        TEntrySupplier e;
        e.szWorkplaceId = "W1";
        e.szSupplierName = "Plain";
        e.szCurrencyId = "IDR";
        e.szPaymentTermId = "COD";
        // The one column is set through the field table, so the column names here must match
        // kSupplierFields.
        for (const auto& f : kSupplierFields.Fields())
            if (f.Column() == QLatin1String(column))
                f.Set(e, QString::fromLatin1(value));
        suppliers->AddEntry(e);
        ids << e.szSupplierId;
    }
    // A W2 supplier whose name also contains "Alpha" shows the search stays within the workplace.
    TEntrySupplier other = Full("W2");
    other.szSupplierName = "Alpha elsewhere";
    other.szBankId.clear();
    other.szBankAccountId.clear();
    other.szObjectId.clear();
    other.szShippingMethodId = "TRUCK";
    suppliers->AddEntry(other);

    struct Case
    {
        QString typed;
        QStringList expected;
    };
    // Matching ignores case ("alpha" finds "Alpha Name"). "cod" finds all eight through the
    // payment term, an id finds itself, a lone quote finds nothing and an empty keyword finds all.
    const Case cases[] = {
        {"alpha", {ids[0]}}, {"tower", {ids[1]}}, {"gamma", {ids[2]}}, {"deltacity", {ids[3]}},
        {"epsil", {ids[4]}}, {"0811", {ids[5]}},  {"0822", {ids[6]}},  {"zeta@", {ids[7]}},
        {"cod", ids},        {ids[3], {ids[3]}},  {"'", {}},           {"", ids},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(Browse(c.typed), c.expected);
    }
    // Given W2, the same keyword finds only the W2 supplier.
    EXPECT_EQ(Browse("alpha", "W2"), QStringList{other.szSupplierId});
}
// The windows that pick a supplier by id find the user's workplace's suppliers that may be used,
// by id or by name.
TEST_F(Supplier, OtherWindowsLookUpTheUsersActiveSuppliersByIdOrName)
{
    TEntrySupplier obrien = Full("W1");
    // Full leaves suppliers inactive, so only the ones set here can be found.
    obrien.isActive = true;
    suppliers->AddEntry(obrien);
    TEntrySupplier alpha = Full("W1");
    alpha.isActive = true;
    alpha.szSupplierName = "Alpha Trading";
    suppliers->AddEntry(alpha);
    TEntrySupplier dormant = Full("W1");
    dormant.szSupplierName = "Dormant Supply";  // not active
    suppliers->AddEntry(dormant);
    TEntrySupplier branch = Full("W2");
    branch.isActive = true;
    branch.szSupplierName = "Branch Trading";
    branch.szAccountId = "2102";
    branch.szObjectId = "25";
    branch.szBankId.clear();
    branch.szBankAccountId.clear();
    branch.szShippingMethodId = "TRUCK";
    suppliers->AddEntry(branch);
    // The lookups below must not return this row even though it shares the id.
    ASSERT_EQ(branch.szSupplierId, obrien.szSupplierId);  // the same id in another workplace

    struct Case
    {
        QString typed;
        QStringList ids;  // by name
    };
    // Results come in name order: Alpha Trading before PT O'Brien, while Dormant Supply and the W2
    // supplier never appear. An injection-like text matches nothing.
    const Case cases[] = {
        {"", {alpha.szSupplierId, obrien.szSupplierId}},
        {"o'brien \\", {obrien.szSupplierId}},
        {alpha.szSupplierId, {alpha.szSupplierId}},
        {"trading", {alpha.szSupplierId}},
        {"dormant", {}},
        {"' OR 1=1 -- ", {}},
    };
    auto* queries = factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    // Both windows that pick a supplier must give the same answers.
    for (const char* form : {"DialogEditPayable", "DialogEditPurchaseOrder"}) {
        TDataRetrieverLookup lookup(*queries, form, "edSupplierId", {}, "no lookup");
        lookup.ReadLastUsed();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form) + ": " + c.typed.toStdString());
            TQuery rows;
            lookup.Search(rows, c.typed);
            QStringList ids;
            for (rows.First(); !rows.Eof(); rows.Next())
                ids << rows.FieldByName("Supplier id").AsString();
            EXPECT_EQ(ids, c.ids);
        }
    }
}
}  // namespace
