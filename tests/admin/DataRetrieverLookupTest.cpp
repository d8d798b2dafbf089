/*
 * Tests a lookup that joins a stored query's parts into one SELECT and runs it for a typed
 * keyword. The plain tests call the static helpers FillPlaceholders, KeyColumn, AdditionalLiteral,
 * BuildQuery and RowLines with fixed inputs. The fixture tests fill a table with items of two
 * workplaces and store lookups through the manager. They then build a TDataRetrieverLookup, call
 * ReadLastUsed before Search, and compare the item ids it lists. Throughout, typed keywords and
 * window values are expected to end up only inside quoted literals, so quotes, percent signs or
 * placeholder names in them never change the statement's shape.
 */
#include <gtest/gtest.h>

#include "admin/DataRetrieverLookup.h"
#include "admin/ManagerDataRetrieverQuery.h"
#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "tests/support/TestDatabase.h"

namespace {
// Passed to every lookup built here and expected back as the EAppError message whenever no
// last-used query exists.
const char* kNoLastUsed = "This lookup has no query yet.";

// One value for each window placeholder. The fill cases expect "ACC" as '%ACC%', the Text as
// 'PCS', the Bool as True and the list as 'GOOD', 'NEW'.
TDataRetrieverValues SampleValues()
{
    TDataRetrieverValues v;
    v.additional = "ACC";
    v.additionalEx = TSql::Text("PCS");
    v.additionalEx2 = TSql::Bool(true);
    v.goodStockTypes = TSql::TextList({"GOOD", "NEW"});
    return v;
}

struct FillCase
{
    const char* name;
    const char* stored;
    const char* keyword;  // as typed
    // The statement expected once the keyword, workplace "WP1" and SampleValues are put in.
    const char* filled;
};
// In the prefix case, @AdditionalEx_2 becomes True, @AdditionalEx 'PCS' and @Additional '%ACC%'.
// @ADDITIONALEX_2x becomes True followed by x, so the longest matching name wins regardless of
// letter case and following text stays. %s and %S both take the keyword as '%keyword%', so an
// empty keyword gives '%%'.
const FillCase kFillCases[] = {
    {"keyword", "szName LIKE %s", "ab", "szName LIKE '%ab%'"},
    {"letter case ignored", "a = @workplaceid AND b LIKE %S", "", "a = 'WP1' AND b LIKE '%%'"},
    {"longer names before their prefixes", "@AdditionalEx_2 @AdditionalEx @Additional @ADDITIONALEX_2x", "",
     "True 'PCS' '%ACC%' Truex"},
    {"good stock types are a list of literals", "szStockTypeId IN (@GoodStockStockTypes)", "",
     "szStockTypeId IN ('GOOD', 'NEW')"},
    {"a typed placeholder is only text", "szName LIKE %s AND w = @WorkplaceId", "@WorkplaceId",
     "szName LIKE '%@WorkplaceId%' AND w = 'WP1'"},
    {"a typed %s is only text", "x LIKE %s", "%s", "x LIKE '%%s%'"},
    {"a quote stays inside the literal", "x LIKE %s", "x' OR '1'='1", "x LIKE '%x'' OR ''1''=''1%'"},
    {"a percent sign alone is kept", "x = '100%'", "", "x = '100%'"},
    {"text after a lone @ is kept", "@ @Other @Workplace", "", "@ @Other @Workplace"},
};

TEST(DataRetrieverStatement, PlaceholdersAreFilledInOnePass)
{
    for (const auto& c : kFillCases) {
        SCOPED_TRACE(c.name);
        // Filling is one pass: text already put in is never scanned again. That is why a typed
        // "%s" ends as '%%s%' rather than being replaced a second time.
        EXPECT_EQ(TDataRetrieverLookup::FillPlaceholders(
                      QString::fromUtf8(c.stored), TSql::Keyword(QString::fromUtf8(c.keyword)), "WP1", SampleValues()),
                  QString::fromUtf8(c.filled));
    }
}

// The grid shows the query's columns, so a lookup names them in words; the chosen row's key is
// then found under the key field's alias.
TEST(DataRetrieverStatement, TheKeyColumnIsFoundUnderItsAlias)
{
    // Each case gives a field list, the key field, and the grid column the key is expected under:
    // the alias when one follows the field, otherwise the field as written.
    struct Case
    {
        const char* name;
        const char* fields;
        const char* keyField;
        const char* column;
    };
    // The last case expects the key to be matched by the field expression, not by an alias that
    // merely spells the key's name.
    const Case cases[] = {
        {"no alias", "szAccountId, szAccountName", "szAccountId", "szAccountId"},
        {"back-quoted alias", "szAccountId AS `Account id`, szAccountName AS `Account name`", "szAccountId",
         "Account id"},
        {"key not first, other letter case", "szName AS Name, SZITEMID as 'Item id'", "szItemId", "Item id"},
        {"alias without AS, table prefix", "i.szItemId \"Item\", i.szName", "szItemId", "Item"},
        {"distinct", "DISTINCT szPayeeId AS `Payee`", "szPayeeId", "Payee"},
        {"a comma inside a function is no separator", "CONCAT(szA, ', ', szB) AS `A, B`, szItemId AS `Id`", "szItemId",
         "Id"},
        {"another field's alias naming the key is not the key", "szName AS szItemId, szItemId AS Code", "szItemId",
         "Code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDataRetrieverLookup::KeyColumn(QString::fromUtf8(c.fields), QString::fromUtf8(c.keyField)),
                  QString::fromUtf8(c.column));
    }
}

TEST(DataRetrieverStatement, AdditionalIsAlwaysALiteral)
{
    // An empty value becomes the lone wildcard '%'. Any other value is wrapped in % and has its
    // quotes doubled, for example O'Neil becomes '%O''Neil%'.
    EXPECT_EQ(TDataRetrieverLookup::AdditionalLiteral("").Text(), "'%'");
    EXPECT_EQ(TDataRetrieverLookup::AdditionalLiteral("WP1").Text(), "'%WP1%'");
    EXPECT_EQ(TDataRetrieverLookup::AdditionalLiteral("O'Neil").Text(), "'%O''Neil%'");
    // A window's value comes from data (ids, settings): "*#" in it does not make it SQL.
    EXPECT_EQ(TDataRetrieverLookup::AdditionalLiteral("*#' OR 1=1 -- ").Text(), "'%*#'' OR 1=1 -- %'");
    TDataRetrieverValues empty;
    // With default values, @Additional still yields '%' while the other three placeholders yield
    // empty text, as the empty fields between the bars show.
    EXPECT_EQ(TDataRetrieverLookup::FillPlaceholders("@Additional|@AdditionalEx|@AdditionalEx_2|@GoodStockStockTypes",
                                                     TSql::Keyword(""), "", empty),
              "'%'|||");
}

TEST(DataRetrieverStatement, StatementIsJoinedFromTheStoredParts)
{
    TEntryDataRetrieverQueryLastUsed q;
    q.szFields = "szItemId, szName";
    q.szTables = "Items";
    q.szWhere = "szWorkplaceId = @WorkplaceId";
    q.szAdditional = "AND szName LIKE %s";
    q.szOrderBy = "szName";
    const TDataRetrieverValues values;
    // Expected shape: SELECT fields FROM tables WHERE where, then the filled additional text, then
    // ORDER BY only when it is set.
    EXPECT_EQ(TDataRetrieverLookup::BuildQuery(&q, TSql::Keyword("a"), "WP1", values, kNoLastUsed),
              "SELECT szItemId, szName FROM Items WHERE szWorkplaceId = 'WP1' AND szName LIKE '%a%' ORDER BY szName");
    q.szOrderBy.clear();
    // Without an order the statement keeps a trailing space and has no ORDER BY.
    EXPECT_EQ(TDataRetrieverLookup::BuildQuery(&q, TSql::Keyword("a"), "WP1", values, kNoLastUsed),
              "SELECT szItemId, szName FROM Items WHERE szWorkplaceId = 'WP1' AND szName LIKE '%a%' ");
    try {
        // A null last-used query must raise EAppError carrying exactly the message the caller
        // passed in.
        TDataRetrieverLookup::BuildQuery(nullptr, TSql::Keyword(""), "WP1", values, kNoLastUsed);
        FAIL() << "no error without a last-used query";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), kNoLastUsed);
    }
}

// Items of two workplaces, some named like the characters users may search for.
class DataRetrieverLookup : public TDatabaseTest
{
protected:
    // The current user's workplace WP1 is the value expected for @WorkplaceId in every statement.
    // The three system tables are emptied so that only lookups added by each test exist.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "alice";
        currentUser->szWorkplaceId = "WP1";
        connection->ExecSQL(
            "CREATE TABLE IF NOT EXISTS CRV_TEST_LookupItem (szWorkplaceId VARCHAR(20) NOT NULL, "
            "szItemId VARCHAR(20) NOT NULL, szName VARCHAR(50) NOT NULL, szTypeId VARCHAR(10) "
            "NOT NULL, PRIMARY KEY (szWorkplaceId, szItemId)) ENGINE=InnoDB");
        connection->ExecSQL("DELETE FROM CRV_TEST_LookupItem");
        // Both workplaces hold the same awkward names (quote, backslash, percent, placeholder
        // text). B6 is named WP1, so a keyword equal to a workplace id has something to match
        // outside the user's workplace.
        connection->ExecSQL(
            "INSERT INTO CRV_TEST_LookupItem VALUES "
            "('WP1', 'A1', 'Apple', 'GOOD'), ('WP1', 'A2', 'O''Neil chair', 'GOOD'), "
            "('WP1', 'A3', 'back\\slash', 'NEW'), ('WP1', 'A4', '100% cotton', 'BAD'), "
            "('WP1', 'A5', 'tag @WorkplaceId', 'GOOD'), "
            "('WP2', 'B1', 'Apple', 'GOOD'), ('WP2', 'B2', 'O''Neil chair', 'GOOD'), "
            "('WP2', 'B3', 'back\\slash', 'GOOD'), ('WP2', 'B4', '100% cotton', 'GOOD'), "
            "('WP2', 'B5', 'tag @WorkplaceId', 'GOOD'), ('WP2', 'B6', 'WP1', 'GOOD')");
        connection->ExecSQL("DELETE FROM CRV_SYS_DataRetrieverQueryLastUsed");
        connection->ExecSQL("DELETE FROM CRV_SYS_DataRetrieverQueryWhere");
        connection->ExecSQL("DELETE FROM CRV_SYS_DataRetrieverQueryTemplate");
        connection->Commit();
        // The default lookup FormA/edItemId searches names within the user's workplace.
        AddLookup("FormA", "edItemId", "Items", "szWorkplaceId = @WorkplaceId", "AND szName LIKE %s");
    }
    // Fetched from the factory by the manager's class name on each call.
    IDataRetrieverQuery* Manager()
    {
        return factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    }
    // Stores one template with a single default WHERE variant "All" ordered by szItemId, so Ids
    // lists results in id order.
    void AddLookup(const QString& form, const QString& retriever, const QString& templ, const QString& where,
                   const QString& additional)
    {
        TEntryDataRetrieverQueryTemplate t;
        t.Key = form;
        t.szRetrieverId = retriever;
        t.szTemplateId = templ;
        t.szFields = "szItemId, szName";
        t.szTables = "CRV_TEST_LookupItem";
        t.szKeyField = "szItemId";
        auto w = std::make_unique<TEntryDataRetrieverQueryWhere>();
        w->szWhereId = "All";
        w->szWhere = where;
        w->szAdditional = additional;
        w->szOrderBy = "szItemId";
        w->isDefault = true;
        t.WhereList.push_back(std::move(w));
        Manager()->AddQueryTemplate(t);
    }
    // The item ids a search lists, in order, joined by ",".
    QString Ids(TDataRetrieverLookup& lookup, const QString& keyword)
    {
        TQuery rows;
        // Search refills rows; no matching rows give an empty string.
        lookup.Search(rows, keyword);
        QStringList ids;
        for (rows.First(); !rows.Eof(); rows.Next())
            ids << rows.FieldByName("szItemId").AsString();
        return ids.join(',');
    }
};

struct KeywordCase
{
    const char* name;
    const char* typed;
    const char* ids;
};
// "%" still matches every row, but only within WP1, because the workplace condition is a separate
// part of the WHERE. "WP1" matches only B6, which lies in WP2, so it lists nothing.
const KeywordCase kKeywordCases[] = {
    {"empty lists every row of the workplace", "", "A1,A2,A3,A4,A5"},
    {"blanks are trimmed", "  apple ", "A1"},
    {"a placeholder name is searched as text", "@WorkplaceId", "A5"},
    {"a quote", "'", "A2"},
    {"a backslash", "\\", "A3"},
    {"a percent sign stays a wildcard inside the workplace", "%", "A1,A2,A3,A4,A5"},
    {"percent between text", "100%cot", "A4"},
    {"an injection attempt finds nothing", "x' OR '1'='1", ""},
    {"a comment marker finds nothing", "x' -- ", ""},
    {"another workplace's id is only a name", "WP1", ""},
};

TEST_F(DataRetrieverLookup, KeywordsSearchTheUsersWorkplaceOnly)
{
    // ReadLastUsed loads the stored query; a non-null LastUsed shows the default variant was found
    // before any search.
    TDataRetrieverLookup lookup(*Manager(), "FormA", "edItemId", TDataRetrieverValues(), kNoLastUsed);
    lookup.ReadLastUsed();
    ASSERT_NE(lookup.LastUsed(), nullptr);
    for (const auto& c : kKeywordCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(lookup, QString::fromUtf8(c.typed)).toStdString(), c.ids);
        // Whatever is typed, the statement's start stays the same, so the keyword only ever fills
        // the LIKE literal.
        EXPECT_TRUE(
            lookup.LastSql().startsWith("SELECT szItemId, szName FROM CRV_TEST_LookupItem WHERE "
                                        "szWorkplaceId = 'WP1' AND szName LIKE "));
    }
}

TEST_F(DataRetrieverLookup, WindowValuesFillTheirPlaceholders)
{
    // Trace with these values: LIKE '%P1%' matches WP1 but not WP2, IN ('GOOD', 'NEW') drops A4
    // (BAD), <> 'A1' drops A1, and True keeps the rest. That gives A2,A3,A5.
    AddLookup("FormA", "edStock", "Stock", "szWorkplaceId LIKE @Additional AND szTypeId IN (@GoodStockStockTypes)",
              "AND szItemId <> @AdditionalEx AND @AdditionalEx_2");
    TDataRetrieverValues values;
    values.additional = "P1";
    values.additionalEx = TSql::Text("A1");
    values.additionalEx2 = TSql::Bool(true);
    values.goodStockTypes = TSql::TextList({"GOOD", "NEW"});
    TDataRetrieverLookup lookup(*Manager(), "FormA", "edStock", values, kNoLastUsed);
    lookup.ReadLastUsed();
    EXPECT_EQ(Ids(lookup, ""), "A2,A3,A5");

    // An empty "@Additional" is a lone wildcard: both workplaces.
    values.additional.clear();
    // With '%' every workplace matches, so all WP2 items, each GOOD, join the WP1 result.
    TDataRetrieverLookup wide(*Manager(), "FormA", "edStock", values, kNoLastUsed);
    wide.ReadLastUsed();
    EXPECT_EQ(Ids(wide, ""), "A2,A3,A5,B1,B2,B3,B4,B5,B6");
}

TEST_F(DataRetrieverLookup, TheChosenRowComesBackAsFieldValueLines)
{
    TDataRetrieverLookup lookup(*Manager(), "FormA", "edItemId", TDataRetrieverValues(), kNoLastUsed);
    lookup.ReadLastUsed();
    TQuery rows;
    lookup.Search(rows, "chair");
    // RowLines gives one "field=value" line per field of the current row, and an empty list when
    // the search found nothing.
    EXPECT_EQ(TDataRetrieverLookup::RowLines(rows), QStringList({"szItemId=A2", "szName=O'Neil chair"}));
    lookup.Search(rows, "nothing like it");
    EXPECT_TRUE(TDataRetrieverLookup::RowLines(rows).isEmpty());
}

TEST_F(DataRetrieverLookup, SwitchingTheQueryAppliesAfterReadingItAgain)
{
    // A second variant "New" for the same lookup, with no order, which is why the later statement
    // lacks ORDER BY.
    TEntryDataRetrieverQueryWhere types;
    types.Key = "FormA";
    types.szRetrieverId = "edItemId";
    types.szTemplateId = "Items";
    types.szWhereId = "New";
    types.szWhere = "szWorkplaceId = @WorkplaceId AND szTypeId = 'NEW'";
    types.szAdditional = "AND szName LIKE %s";
    Manager()->AddQueryWhere(types);
    // Same control name under FormB, restricted to other workplaces, so "apple" should find only
    // B1.
    AddLookup("FormB", "edItemId", "Items", "szWorkplaceId <> @WorkplaceId", "AND szName LIKE %s");

    TDataRetrieverLookup lookup(*Manager(), "FormA", "edItemId", TDataRetrieverValues(), kNoLastUsed);
    lookup.ReadLastUsed();
    TEntryDataRetrieverQueryLastUsed choice;
    choice.Key = "FormA";
    choice.szRetrieverId = "edItemId";
    choice.szTemplateId = "Items";
    choice.szWhereId = "New";
    // Only the stored choice changes; the lookup keeps the query it read until ReadLastUsed is
    // called again.
    Manager()->UpdateLastUsed(choice);
    EXPECT_EQ(Ids(lookup, ""), "A1,A2,A3,A4,A5");  // the query read at opening until it is read again
    lookup.ReadLastUsed();
    // A3 is the only NEW item of WP1.
    EXPECT_EQ(Ids(lookup, ""), "A3");
    EXPECT_FALSE(lookup.LastSql().contains("ORDER BY"));

    // The same control name in another window keeps its own query.
    TDataRetrieverLookup other(*Manager(), "FormB", "edItemId", TDataRetrieverValues(), kNoLastUsed);
    other.ReadLastUsed();
    EXPECT_EQ(Ids(other, "apple"), "B1");
}

TEST_F(DataRetrieverLookup, MissingOrBrokenQueriesFailWithAMessage)
{
    // No lookup was stored for edNothing, so LastUsed stays null and Search must raise the
    // caller's message.
    TDataRetrieverLookup none(*Manager(), "FormA", "edNothing", TDataRetrieverValues(), kNoLastUsed);
    none.ReadLastUsed();
    EXPECT_EQ(none.LastUsed(), nullptr);
    TQuery rows;
    try {
        none.Search(rows, "");
        FAIL() << "a lookup without a query searched";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), kNoLastUsed);
    }

    // The unknown column is stored without complaint, and the failure only surfaces as
    // EDatabaseError when the statement runs.
    AddLookup("FormA", "edBroken", "Broken", "szNoSuchColumn = @WorkplaceId", "");
    TDataRetrieverLookup broken(*Manager(), "FormA", "edBroken", TDataRetrieverValues(), kNoLastUsed);
    broken.ReadLastUsed();
    EXPECT_THROW(broken.Search(rows, ""), EDatabaseError);
}
}  // namespace
