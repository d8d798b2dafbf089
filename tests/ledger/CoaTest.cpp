/*
 * Exercises the chart-of-accounts manager from the factory against a live database. It also covers
 * the manager's currency and cash-flow-type mappings and the account lookups of the mapping
 * dialogs. Every test calls BuildChart first, so the ids it checks come from that small tree under
 * the seeded roots. Failures are checked in two ways: as EDatabaseError thrown by the server, or
 * as the text the manager raises. SetUp pins those texts to short patterns. Direct calls of the
 * stored procedures confirm that the id-prefix rule also binds writers that bypass the manager.
 */
#include <gtest/gtest.h>

#include "admin/DataRetrieverLookup.h"
#include "framework/Errors.h"
#include "framework/Transaction.h"
#include "ledger/InterfaceCashFlowType.h"
#include "ledger/ManagerCoa.h"
#include "reference/InterfaceCurrency.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Builds a record with only the fields the tests need. An empty name becomes "Account <id>", the
// name later assertions read back, for example "Account 1407".
TEntryCoa Account(const QString& id, const QString& parent, int childDigit, bool active = true,
                  const QString& name = QString())
{
    TEntryCoa a;
    a.Key = id;
    a.szAccountName = name.isEmpty() ? QStringLiteral("Account %1").arg(id) : name;
    a.szParentId = parent;
    a.intChildDigit = static_cast<qint16>(childDigit);
    a.isActive = active;
    return a;
}
}  // namespace

// The chart of accounts and its mappings, against the server. Every test starts from the three
// seeded roots 1, 2 and 3 and builds the accounts it needs.
class CoaTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Replaces the TCoa section texts so each raised message is a short pattern. The manager
        // fills the %s slots with the id and then the name, giving for instance "parent 14
        // (Account 14)".
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == "TCoa") {
                texts.Add("Exception__RequestedDataCannotBeFetched", "not found");
                texts.Add("Exception__NonEditableEntry", "default %s (%s)");
                texts.Add("Exception__ParentEntryCannotBeDeleted", "parent %s (%s)");
                texts.Add("Exception__InvalidNewAccountId", "own parent");
                texts.Add("Exception__AccountIdOutsideParent", "%s not under %s");
            }
            return texts;
        });
        // Mappings are removed first, then accounts above level 0 from the deepest level up, so no
        // child or mapping row is left referring to a removed account. The three roots survive and
        // are reset to active non-parents.
        Exec("DELETE FROM CRV_GL_CoaCurrency");
        Exec("DELETE FROM CRV_GL_CoaCashFlowType");
        Exec("DELETE FROM CRV_GL_ChartOfAccount WHERE intLevel > 0 ORDER BY intLevel DESC");
        Exec("UPDATE CRV_GL_ChartOfAccount SET isParent = 0, isActive = 1, intChildDigit = 1");
        // INSERT IGNORE keeps the two currencies across runs without a duplicate-key failure; the
        // mapping tests rely on EUR and IDR and their names.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('EUR', 'Euro', 'E'), ('IDR', 'Rupiah', 'Rp')");
        coa = factory->Get<ICoa>(TCoaConstants::ManagerClassName());
    }
    // 1 > 11 (2 digits) > 1101; 1 > 14 (2 digits) > 1407, 1408 (inactive); 2 > 21
    void BuildChart()
    {
        coa->AddEntry(Account("11", "1", 2));
        coa->AddEntry(Account("1101", "11", 0));
        coa->AddEntry(Account("14", "1", 2));
        coa->AddEntry(Account("1407", "14", 0));
        // 1408 is the only inactive account. It separates the lists of active detail accounts from
        // the lists of every detail account.
        coa->AddEntry(Account("1408", "14", 0, false));
        coa->AddEntry(Account("21", "2", 0));
    }
    // Counts every row, roots included, so a partial delete changes the total.
    qint64 Accounts() { return SelectCount("SELECT COUNT(*) FROM CRV_GL_ChartOfAccount"); }
    TEntryCoaCurrency CurrencyOf(const QString& account, const QString& currency)
    {
        TEntryCoaCurrency m;
        m.szAccountId = account;
        m.szCurrencyId = currency;
        return m;
    }
    ICoa* coa = nullptr;
};

TEST_F(CoaTest, AddingSetsLevelParentFlagAndAncestors)
{
    BuildChart();
    struct Case
    {
        const char* id;
        const char* parent;
        int level;
        bool isParent;
        const char* hierarchy;
    };
    // Level is the depth below a root: 1 for 14, 2 for 1407. isParent turns on only for accounts
    // that received children, so 21 stays a detail. The hierarchy lists ancestors nearest first,
    // joined by commas.
    const Case cases[] = {
        {"14", "1", 1, true, "1,"},  // under a root: the root's own (empty) parent ends the text
        {"1407", "14", 2, false, "14,1"},
        {"1101", "11", 2, false, "11,1"},
        {"21", "2", 1, false, "2,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto a = coa->GetEntry(c.id);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Key, c.id);
        EXPECT_EQ(a->szParentId, c.parent);
        EXPECT_EQ(a->intLevel, c.level);
        EXPECT_EQ(a->isParent, c.isParent);
        EXPECT_EQ(a->szHierarchy, c.hierarchy);
        EXPECT_FALSE(a->isDefault);
        // The flag is checked both on the record and through its TEntry base.
        EXPECT_FALSE(a->TEntry::isDefault);
    }
    // GetHierarchy is reached through the concrete TCoa. An unknown id yields an empty text rather
    // than an error.
    EXPECT_EQ(dynamic_cast<TCoa*>(coa)->GetHierarchy("1407"), "14,1");
    EXPECT_EQ(dynamic_cast<TCoa*>(coa)->GetHierarchy("nope"), "");
    // Root 1 is seeded as default and became a parent once 11 and 14 were added under it.
    EXPECT_TRUE(coa->GetEntry("1")->isDefault);
    EXPECT_TRUE(coa->GetEntry("1")->isParent);

    // a second add of one id (two clients at once) is refused whole; the first stays as it was
    EXPECT_THROW(coa->AddEntry(Account("1407", "14", 0, true, "Second")), EDatabaseError);
    EXPECT_EQ(coa->GetAccountName("1407"), "Account 1407");
    // an account under a parent that does not exist is refused
    EXPECT_THROW(coa->AddEntry(Account("1901", "19", 0)), EDatabaseError);
    EXPECT_FALSE(coa->IsAccountExist("1901"));
}

TEST_F(CoaTest, DeleteGuardsRefuseAndDeleteNothing)
{
    BuildChart();
    coa->AddEntryCurrency(CurrencyOf("1407", "EUR"));
    struct Case
    {
        const char* id;
        const char* message;
    };
    // Account 1 is both default and parent, yet reports the default text, so that check comes
    // first. Its name is the seeded "Assets".
    const Case refused[] = {
        {"1", "default 1 (Assets)"},  // a default account that is also a parent
        {"14", "parent 14 (Account 14)"},
        {"99", "not found"},
    };
    // Taken once before the loop: each refusal must leave the total untouched, so any row removed
    // before the refusal shows up here.
    const qint64 before = Accounts();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(RaisedMessage([&] { coa->DeleteEntry(c.id); }), c.message);
        EXPECT_EQ(Accounts(), before);
    }
    // Setting the flag directly shows that the default guard alone refuses a plain detail account.
    Exec("UPDATE CRV_GL_ChartOfAccount SET isDefault = 1 WHERE szAccountId = '21'");
    EXPECT_EQ(RaisedMessage([&] { coa->DeleteEntry("21"); }), "default 21 (Account 21)");

    // a detail account goes with its mapping; its parent, left without children, is a detail again
    coa->DeleteEntry("1407");
    EXPECT_FALSE(coa->IsAccountExist("1407"));
    EXPECT_FALSE(coa->IsEntryCurrencyExist("1407"));
    // 14 still has 1408, so it keeps a child until that one is deleted too.
    EXPECT_TRUE(coa->IsHasChild("14"));
    coa->DeleteEntry("1408");
    EXPECT_FALSE(coa->GetEntry("14")->isParent);
    EXPECT_FALSE(coa->IsHasChild("14"));
}

TEST_F(CoaTest, UpdatingParentsAndDetails)
{
    BuildChart();
    // a parent changes only its name, whatever else the record says
    TEntryCoa parent = Account("15", "2", 1, false, "Receivables");
    // The old id 14 selects the row. The record's id 15, parent 2, child digit and inactive flag
    // are all ignored for a parent, as the checks below show.
    coa->UpdateEntry(parent, "14");
    auto stored = coa->GetEntry("14");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szAccountName, "Receivables");
    EXPECT_EQ(stored->szParentId, "1");
    EXPECT_EQ(stored->intChildDigit, 2);
    EXPECT_TRUE(stored->isActive);
    EXPECT_FALSE(coa->IsAccountExist("15"));

    // a detail typed under its own old id is refused, nothing changes
    EXPECT_EQ(RaisedMessage([&] { coa->UpdateEntry(Account("140701", "1407", 0), "1407"); }), "own parent");
    EXPECT_TRUE(coa->IsAccountExist("1407"));
    // An old id that does not exist raises the not-found text.
    EXPECT_EQ(RaisedMessage([&] { coa->UpdateEntry(Account("1409", "14", 0), "1499"); }), "not found");

    // a detail moves under another parent with a new id; its mapping follows the id
    coa->AddEntryCurrency(CurrencyOf("1407", "EUR"));
    // Moving 1407 to 1102 under 11 recomputes level 2 and hierarchy "11,1" from the new parent. It
    // keeps the record's child digit and inactive flag, and carries the EUR mapping, so the joined
    // currency name and symbol read back.
    coa->UpdateEntry(Account("1102", "11", 1, false, "Moved"), "1407");
    EXPECT_FALSE(coa->IsAccountExist("1407"));
    stored = coa->GetEntry("1102");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szAccountName, "Moved");
    EXPECT_EQ(stored->szParentId, "11");
    EXPECT_EQ(stored->intLevel, 2);
    EXPECT_EQ(stored->intChildDigit, 1);
    EXPECT_FALSE(stored->isActive);
    EXPECT_EQ(stored->szHierarchy, "11,1");
    EXPECT_EQ(stored->szCurrencyId, "EUR");
    EXPECT_EQ(stored->szCurrencyName, "Euro");
    EXPECT_EQ(stored->szSymbol, "E");
    EXPECT_EQ(coa->GetCurrencyId("1102"), "EUR");
}

// The class of an account is its first digit: the reports and the current-profit mirror select
// accounts by the prefix, so an id that does not begin with its parent's is refused everywhere.
TEST_F(CoaTest, AnAccountIdMustBeginWithItsParentsId)
{
    BuildChart();
    // 31 gets two child digits so it can act as the two-digit parent below.
    coa->AddEntry(Account("31", "3", 2));
    struct Case
    {
        const char* name;
        const char* id;
        const char* parent;
        bool accepted;
    };
    // A plain prefix test. 3610 starts with "3" and is accepted; 3210 does not start with "31" and
    // is refused. 31 under 31 is refused because an id equal to its parent does not count as under
    // it.
    const Case cases[] = {
        {"an expense of class 6 under class 3", "6110", "3", false},
        {"an account of class 3", "3610", "3", true},
        {"under a parent of two digits", "3110", "31", true},
        {"a sibling's prefix", "3210", "31", false},
        {"the parent's own id", "31", "31", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.id);
        const QString parent = QString::fromLatin1(c.parent);
        // The refusal fills the pattern with the id and then the parent, e.g. "6110 not under 3".
        const QString refusal = QStringLiteral("%1 not under %2").arg(id, parent);
        // An accepted add raises nothing, which RaisedMessage reports as an empty string.
        EXPECT_EQ(RaisedMessage([&] { coa->AddEntry(Account(c.id, c.parent, 0)); }), c.accepted ? QString() : refusal);
        if (!c.accepted) {
            // The procedure holds the same rule for every other writer (the demo script, imports).
            EXPECT_THROW(
                Exec(QStringLiteral("CALL Coa_AddAccount('%1', 'Direct', '%2', 0, False, True, '')").arg(id, parent)),
                EDatabaseError);
            // Each failed direct call is followed by a rollback before the next case writes.
            connection->Rollback();
        }
        // 31 already exists from the add above, so the refused "31" case still finds it.
        EXPECT_EQ(coa->IsAccountExist(c.id), c.accepted || QString(c.id) == "31");
    }
    // A detail account cannot move out of its parent's prefix either.
    EXPECT_EQ(RaisedMessage([&] { coa->UpdateEntry(Account("6101", "11", 0), "1101"); }), "6101 not under 11");
    // The detail-update procedure, called directly, refuses the same move out of the prefix.
    EXPECT_THROW(Exec("CALL Coa_UpdateNonParentAccount('1101', '6101', 'Moved', 0, True, '11', '11,1')"),
                 EDatabaseError);
    connection->Rollback();
    EXPECT_TRUE(coa->IsAccountExist("1101"));
    EXPECT_FALSE(coa->IsAccountExist("6101"));
}

TEST_F(CoaTest, ReadingOperationsAndNothingFound)
{
    BuildChart();
    // Unknown ids and unmapped accounts give null records, empty texts or false rather than
    // exceptions.
    EXPECT_FALSE(coa->GetEntry("77"));
    EXPECT_FALSE(coa->GetEntryCurrency("1407"));
    EXPECT_FALSE(coa->GetEntryCashFlowType("1407"));
    EXPECT_EQ(coa->GetAccountName("77"), "");
    EXPECT_EQ(coa->GetParentId("77"), "");
    EXPECT_EQ(coa->GetParentId("1407"), "14");
    // A root's parent id is empty.
    EXPECT_EQ(coa->GetParentId("1"), "");
    EXPECT_EQ(coa->GetCurrencyId("1407"), "");  // unmapped
    EXPECT_TRUE(coa->IsHasChild("14"));
    EXPECT_FALSE(coa->IsHasChild("1407"));
    EXPECT_TRUE(coa->IsActive("1407"));
    EXPECT_FALSE(coa->IsActive("1408"));
    EXPECT_FALSE(coa->IsActive("77"));

    // only active detail accounts, by id; none gives no list
    auto pairs = coa->GetAccountPairData("1");
    ASSERT_TRUE(pairs);
    QStringList ids;
    for (const auto& p : *pairs)
        ids << p->Key + "=" + p->Value;
    // Pairs are id=name, ordered by id. 1408 drops out as inactive, and 11 and 14 as parents.
    EXPECT_EQ(ids.join(' '), "1101=Account 1101 1407=Account 1407");
    coa->UpdateEntry(Account("1407", "14", 0, false), "1407");
    // 14 still has children, but none active. An empty result comes back as null, not as an empty
    // list.
    EXPECT_EQ(coa->GetAccountPairData("14"), nullptr);  // only inactive children
    EXPECT_NE(coa->GetAccountPairData("11"), nullptr);
    EXPECT_EQ(coa->GetAccountPairData("9"), nullptr);

    struct Level
    {
        const char* prefix;
        int max;
        int min;
    };
    // Ranges cover accounts whose id starts with the prefix, the prefix account itself included,
    // and never a level-0 root. "14" covers 14 at level 1 and its children at level 2. An empty
    // prefix spans 1 to 2. "5" matches nothing and gives 0 and 0.
    for (const auto& c :
         {Level{"", 2, 1}, Level{"2", 1, 1}, Level{"14", 2, 1}, Level{"1407", 2, 2}, Level{"5", 0, 0}}) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(coa->GetMaximumLevel(c.prefix), c.max);
        EXPECT_EQ(coa->GetMinimumLevel(c.prefix), c.min);
    }

    // the child list holds grandchildren too, and never a root
    TQuery children;
    // Under 1 the list holds 11, 1101, 14, 1407 and 1408. An empty parent gives all six non-root
    // accounts, 21 included.
    coa->PrepareDataBrowserChildAccount(children, "1");
    EXPECT_EQ(children.RecordCount(), 5);
    coa->PrepareDataBrowserChildAccount(children, "");
    EXPECT_EQ(children.RecordCount(), 6);
}

// A statement screen reads its depth range and its months as it opens, in one statement.
TEST_F(CoaTest, LevelRangeComesWithTheMonths)
{
    BuildChart();
    const auto months = [](const TCoaLevelsAndMonths& read) {
        QStringList pairs;
        if (read.Months)
            for (const auto& p : *read.Months)
                pairs << p->Key + "=" + p->Value;
        return pairs.join(' ');
    };
    struct Level
    {
        const char* prefix;
        int min;
        int max;
    };
    // The same ranges as the separate reads, now in min/max order. The quoted prefix is matched as
    // text and finds nothing, and the months still arrive with every read.
    for (const auto& c : {Level{"", 1, 2}, Level{"2", 1, 1}, Level{"14", 1, 2}, Level{"1407", 2, 2}, Level{"5", 0, 0},
                          Level{"1' OR '1", 0, 0}}) {
        SCOPED_TRACE(c.prefix);
        const TCoaLevelsAndMonths read = coa->GetLevelsAndMonths(c.prefix);
        EXPECT_EQ(read.MinimumLevel, c.min);
        EXPECT_EQ(read.MaximumLevel, c.max);
        EXPECT_EQ(months(read),
                  "1=January 2=February 3=March 4=April 5=May 6=June 7=July 8=August 9=September "
                  "10=October 11=November 12=December");
    }

    // By sequence, not as stored; and without months the levels still come.
    connection->ExecSQL("DELETE FROM CRV_GEN_MonthOfYear");
    // Inserted as 10, 2, 9, so the result 2, 9, 10 shows the months are ordered by number.
    connection->ExecSQL("INSERT INTO CRV_GEN_MonthOfYear VALUES (10, 'Oct'), (2, 'Feb'), (9, 'Sep')");
    EXPECT_EQ(months(coa->GetLevelsAndMonths("")), "2=Feb 9=Sep 10=Oct");
    connection->ExecSQL("DELETE FROM CRV_GEN_MonthOfYear");
    const TCoaLevelsAndMonths none = coa->GetLevelsAndMonths("14");
    // With no month rows, Months is null rather than an empty list, yet the range 1 to 2 for
    // prefix "14" still arrives.
    EXPECT_EQ(none.Months, nullptr);
    EXPECT_EQ(none.MinimumLevel, 1);
    EXPECT_EQ(none.MaximumLevel, 2);
}

TEST_F(CoaTest, QuotesAndBackslashesAreStoredAndFoundByKeyword)
{
    BuildChart();
    // The name holds a single quote and a backslash. Each keyword below contains one of them and
    // must match only this account.
    const QString name = "Kas O'Neil \\ depot";
    coa->AddEntry(Account("1409", "14", 0, true, name));
    EXPECT_EQ(coa->GetAccountName("1409"), name);
    for (const QString& keyword : {QString("O'Neil \\"), QString("'"), QString("\\ dep")}) {
        SCOPED_TRACE(keyword.toStdString());
        TQuery list;
        coa->PrepareDataBrowser(list, TBrowseFilter().SetKeyword(keyword));
        ASSERT_EQ(list.RecordCount(), 1);
        EXPECT_EQ(list.FieldByName("szAccountId").AsString(), "1409");
    }
    TQuery all;
    coa->PrepareDataBrowser(all, TBrowseFilter());
    EXPECT_EQ(all.RecordCount(), 7);  // every account above level 0
    // A keyword shaped like an injected condition is taken as literal text and matches nothing.
    coa->PrepareDataBrowser(all, TBrowseFilter().SetKeyword("x' OR '1'='1"));
    EXPECT_EQ(all.RecordCount(), 0);
}

TEST_F(CoaTest, CurrencyAndCashFlowTypeMappings)
{
    BuildChart();
    coa->AddEntryCurrency(CurrencyOf("1407", "EUR"));
    EXPECT_TRUE(coa->IsEntryCurrencyExist("1407"));
    EXPECT_EQ(coa->GetCurrencyId("1407"), "EUR");
    EXPECT_EQ(coa->GetEntry("1407")->szCurrencyName, "Euro");
    EXPECT_THROW(coa->AddEntryCurrency(CurrencyOf("1407", "IDR")), EDatabaseError);  // one per account
    EXPECT_THROW(coa->AddEntryCurrency(CurrencyOf("1101", "XXX")), EDatabaseError);  // unknown currency
    EXPECT_THROW(coa->AddEntryCurrency(CurrencyOf("77", "EUR")), EDatabaseError);    // unknown account
    EXPECT_EQ(coa->GetCurrencyId("1407"), "EUR");
    // Update replaces the account's single currency. The read-back joins the account name and the
    // new currency's name.
    coa->UpdateEntryCurrency(CurrencyOf("1407", "IDR"));
    const auto m = coa->GetEntryCurrency("1407");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->szAccountName, "Account 1407");
    EXPECT_EQ(m->szCurrencyId, "IDR");
    EXPECT_EQ(m->szCurrencyName, "Rupiah");
    coa->AddEntryCurrency(CurrencyOf("1101", "EUR"));
    TQuery list;
    // The keyword matches the currency name, so of the two mappings only 1407 on Rupiah is listed.
    coa->PrepareDataBrowserCurrency(list, TBrowseFilter().SetKeyword("Rupiah"));
    EXPECT_EQ(list.RecordCount(), 1);
    coa->DeleteEntryCurrency("1407");
    EXPECT_FALSE(coa->IsEntryCurrencyExist("1407"));
    coa->DeleteAllEntriesCurrency();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_CoaCurrency"), 0);

    // cash-flow types: the ids alone, by id
    auto types = factory->Get<ICashFlowType>(TCashFlowTypeConstants::ManagerClassName())->GetEntryPairData();
    ASSERT_TRUE(types);
    QStringList ids;
    for (const auto& t : *types) {
        ids << t->Key;
        EXPECT_EQ(t->Value, "");
    }
    EXPECT_EQ(ids.join(' '), "FINANCING INVESTING OPERATING");
    TEntryCoaCashFlowType f;
    f.szAccountId = "1407";
    f.szCashFlowTypeId = "OPERATING";
    coa->AddEntryCashFlowType(f);
    EXPECT_TRUE(coa->IsEntryCashFlowTypeExist("1407"));
    // A second mapping for the same account is refused, as it is for currencies.
    EXPECT_THROW(coa->AddEntryCashFlowType(f), EDatabaseError);
    f.szCashFlowTypeId = "INVESTING";
    coa->UpdateEntryCashFlowType(f);
    EXPECT_EQ(coa->GetEntryCashFlowType("1407")->szCashFlowTypeId, "INVESTING");
    EXPECT_EQ(coa->GetEntryCashFlowType("1407")->szAccountName, "Account 1407");
    // Lower-case "invest" finds INVESTING, so this keyword match ignores case.
    coa->PrepareDataBrowserCashFlowType(list, TBrowseFilter().SetKeyword("invest"));
    EXPECT_EQ(list.RecordCount(), 1);
    coa->DeleteEntryCashFlowType("1407");
    EXPECT_FALSE(coa->IsEntryCashFlowTypeExist("1407"));
    // Added again so DeleteAllEntriesCashFlowType has a row to remove.
    coa->AddEntryCashFlowType(f);
    coa->DeleteAllEntriesCashFlowType();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_CoaCashFlowType"), 0);
}

TEST_F(CoaTest, WritesJoinTheCallersTransaction)
{
    BuildChart();
    {
        // Manager writes made while the caller's transaction is open belong to it. Leaving the
        // scope without a commit undoes both the account and its mapping.
        TTransaction scope(*connection);
        coa->AddEntry(Account("1409", "14", 0));
        coa->AddEntryCurrency(CurrencyOf("1409", "EUR"));
    }  // not committed: everything rolls back
    EXPECT_FALSE(coa->IsAccountExist("1409"));
    EXPECT_FALSE(coa->IsEntryCurrencyExist("1409"));
}

TEST_F(CoaTest, AccountLookupsOfTheMappingDialogs)
{
    BuildChart();
    coa->AddEntry(Account("1102", "11", 0, true, "Bank O'Neil"));
    // 21 was built with no child digits; one is set directly before 214 is added under it.
    Exec("UPDATE CRV_GL_ChartOfAccount SET intChildDigit = 1 WHERE szAccountId = '21'");
    coa->AddEntry(Account("214", "21", 1));
    coa->AddEntry(Account("2141", "214", 0));  // its ancestor 214 holds the text "14"
    auto* queries = factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    struct Case
    {
        const char* form;
        const char* additional;
        const char* typed;
        const char* ids;
    };
    // With additional "14", the cash-flow dialog returns only 1407 and 1408, not 2141, so its
    // filter does not match "14" inside another account's hierarchy text. Without a filter, both
    // dialogs list every detail account, inactive 1408 included.
    const Case cases[] = {
        {"DialogEditChartOfAccountCurrency", "", "", "1101,1102,1407,1408,2141"},  // every detail account
        {"DialogEditChartOfAccountCurrency", "", "O'Neil", "1102"},
        {"DialogEditChartOfAccountCashFlowType", "14", "", "1407,1408"},  // under the cash-and-bank parent
        {"DialogEditChartOfAccountCashFlowType", "", "", "1101,1102,1407,1408,2141"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.additional + " " + c.typed);
        TDataRetrieverValues values;
        values.additional = c.additional;
        TDataRetrieverLookup lookup(*queries, c.form, "edAccountId", values, "no query");
        lookup.ReadLastUsed();
        ASSERT_NE(lookup.LastUsed(), nullptr);
        TQuery rows;
        lookup.Search(rows, c.typed);
        // The id column is found by name within the lookup's stored field list.
        const QString key = TDataRetrieverLookup::KeyColumn(lookup.LastUsed()->szFields, "szAccountId");
        QStringList ids;
        for (rows.First(); !rows.Eof(); rows.Next())
            ids << rows.FieldByName(key).AsString();
        EXPECT_EQ(ids.join(','), c.ids);
    }
}
