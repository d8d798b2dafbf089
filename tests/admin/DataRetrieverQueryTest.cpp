/*
 * Tests the query-template manager behind IDataRetrieverQuery against the test database. A lookup
 * is keyed by a form and a retriever id and holds query templates; each template holds WHERE
 * variants, and one last-used row per lookup names the template and variant it uses. The Where and
 * Template helpers build entries with fixed texts, so what is read back can be compared field by
 * field. The fixture clears the three tables and registers the system-entry message before each
 * test. The tests then drive add, get, update, delete, delete-all, last-used bookkeeping and the
 * browse and search queries, checking stored rows with direct SQL.
 */
#include <gtest/gtest.h>

#include "admin/ManagerDataRetrieverQuery.h"
#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "tests/support/TestDatabase.h"

namespace {
// Registered under MessageError__QueryWhereIsSystemEntry in SetUp, so the delete test can compare
// the thrown message to this exact text.
const char* kSystemText = "This WHERE variant is a system entry and cannot be deleted.";

// szAdditional and szOrderBy are always the same fixed texts. The system flag only sets isDefault;
// the ordinary-variant test shows AddQueryWhere stores isSystemEntry 0 even when it is true.
std::unique_ptr<TEntryDataRetrieverQueryWhere> Where(const QString& form, const QString& retriever,
                                                     const QString& templ, const QString& whereId, const QString& where,
                                                     bool system = false)
{
    auto w = std::make_unique<TEntryDataRetrieverQueryWhere>();
    w->Key = form;
    w->szRetrieverId = retriever;
    w->szTemplateId = templ;
    w->szWhereId = whereId;
    w->szWhere = where;
    w->szAdditional = "AND 2 = 2";
    w->szOrderBy = "szName";
    w->isDefault = system;
    return w;
}

// Every template carries exactly one variant, "All" with WHERE text "TRUE", marked system.
// AddQueryTemplate refuses a template whose WhereList is empty, so a test that wants a bare
// template must clear the list itself.
std::unique_ptr<TEntryDataRetrieverQueryTemplate> Template(const QString& form, const QString& retriever,
                                                           const QString& templ)
{
    auto t = std::make_unique<TEntryDataRetrieverQueryTemplate>();
    t->Key = form;
    t->szRetrieverId = retriever;
    t->szTemplateId = templ;
    t->szFields = "szItemId, szName";
    t->szTables = "Items";
    t->szKeyField = "szItemId";
    t->WhereList.push_back(Where(form, retriever, templ, "All", "TRUE", true));
    return t;
}

class DataRetrieverQuery : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // The callback answers only for section "TDataRetrieverQuery"; every other section gets an
        // empty list.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == "TDataRetrieverQuery")
                texts.Add("MessageError__QueryWhereIsSystemEntry", kSystemText);
            return texts;
        });
        // Last-used rows and variants are removed before the templates they name, and the deletes
        // are committed so each test starts from three empty tables.
        connection->ExecSQL("DELETE FROM CRV_SYS_DataRetrieverQueryLastUsed");
        connection->ExecSQL("DELETE FROM CRV_SYS_DataRetrieverQueryWhere");
        connection->ExecSQL("DELETE FROM CRV_SYS_DataRetrieverQueryTemplate");
        connection->Commit();
    }
    // The manager is fetched from the factory on every call rather than kept in a member.
    IDataRetrieverQuery* Manager()
    {
        return factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    }
    // The table name is appended to the SQL as it is, so Count is only called with the fixed table
    // names below.
    qint64 Count(const QString& table) { return SelectCount("SELECT COUNT(*) FROM " + table); }
    // What the last-used row of a lookup names, "template/where", or "" when it has none.
    QString LastUsedIds(const QString& form, const QString& retriever)
    {
        auto e = Manager()->GetLastUsed(form, retriever);
        // A row for template T2 and variant All reads back as "T2/All".
        return e ? e->szTemplateId + "/" + e->szWhereId : QString();
    }
};
}  // namespace

TEST_F(DataRetrieverQuery, TemplateArrivesWithItsVariantAndBecomesTheLookupsQuery)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T2"));

    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryTemplate"), 2);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryWhere"), 2);
    // Adding a template also stored its "All" variant: two templates give two variant rows.
    EXPECT_TRUE(Manager()->IsWhereIdExist("FormA", "edItem", "T1", "All"));
    EXPECT_TRUE(Manager()->IsTemplateExist("FormA", "edItem", "T2"));

    // The first template added to a lookup is the one it uses; later ones do not take over.
    auto last = Manager()->GetLastUsed("FormA", "edItem");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Key, "FormA");
    EXPECT_EQ(last->szRetrieverId, "edItem");
    EXPECT_EQ(last->szTemplateId, "T1");
    EXPECT_EQ(last->szWhereId, "All");
    EXPECT_EQ(last->szFields, "szItemId, szName");
    EXPECT_EQ(last->szTables, "Items");
    EXPECT_EQ(last->szKeyField, "szItemId");
    EXPECT_EQ(last->szWhere, "TRUE");
    EXPECT_EQ(last->szAdditional, "AND 2 = 2");
    EXPECT_EQ(last->szOrderBy, "szName");

    // GetQueryTemplate returns the template without its variants: WhereList is empty although T2's
    // "All" row is stored. An unknown id gives nullptr.
    auto t = Manager()->GetQueryTemplate("FormA", "edItem", "T2");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Key, "FormA");
    EXPECT_EQ(t->szTemplateId, "T2");
    EXPECT_EQ(t->szFields, "szItemId, szName");
    EXPECT_TRUE(t->WhereList.empty());
    EXPECT_EQ(Manager()->GetQueryTemplate("FormA", "edItem", "T9"), nullptr);
}

TEST_F(DataRetrieverQuery, ATemplateWithoutVariantOrFailingHalfwayStoresNothing)
{
    auto bare = Template("FormA", "edItem", "T1");
    bare->WhereList.clear();
    // A template without a variant is refused with an application error before anything is
    // written.
    EXPECT_THROW(Manager()->AddQueryTemplate(*bare), EAppError);

    // The template row goes in first; a variant id longer than its column fails the second insert.
    auto tooLong = Template("FormA", "edItem", "T1");
    tooLong->WhereList.front()->szWhereId = QString(60, 'W');
    EXPECT_THROW(Manager()->AddQueryTemplate(*tooLong), EDatabaseError);
    // Both counts are zero, so the template row inserted before the failing variant was undone
    // too, and no last-used row was left behind.
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryTemplate"), 0);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryLastUsed"), 0);

    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    // The same form, retriever and template id a second time is a duplicate key; the counts stay
    // at one template and one variant.
    EXPECT_THROW(Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1")), EDatabaseError);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryTemplate"), 1);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryWhere"), 1);
}

TEST_F(DataRetrieverQuery, TemplatesOfALookupComeWithTheirVariantsOrNothing)
{
    // A lookup without templates yields nullptr, not an empty list.
    EXPECT_EQ(Manager()->GetQueryTemplates("FormA", "edItem"), nullptr);

    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T2"));
    // T3 belongs to another retriever and must not appear in edItem's list.
    Manager()->AddQueryTemplate(*Template("FormA", "edOther", "T3"));
    Manager()->AddQueryWhere(*Where("FormA", "edItem", "T1", "Active", "isActive = 1"));

    auto list = Manager()->GetQueryTemplates("FormA", "edItem");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    // The order of the returned templates is not relied on, so each is found by its id.
    auto byId = [&](const QString& id) {
        for (const auto& t : *list)
            if (t->szTemplateId == id)
                return t.get();
        return static_cast<TEntryDataRetrieverQueryTemplate*>(nullptr);
    };
    auto* first = byId("T1");
    auto* second = byId("T2");
    ASSERT_TRUE(first && second);
    // T1 holds "All" plus the added "Active"; T2 holds only its "All".
    ASSERT_EQ(first->WhereList.size(), 2u);
    EXPECT_EQ(second->WhereList.size(), 1u);
    for (const auto& w : first->WhereList) {
        EXPECT_EQ(w->Key, "FormA");
        EXPECT_EQ(w->szRetrieverId, "edItem");
        EXPECT_EQ(w->szTemplateId, "T1");
    }
    // The order of the variants is not fixed either, so "Active" is picked by its id.
    const auto& active =
        first->WhereList.at(0)->szWhereId == "Active" ? first->WhereList.at(0) : first->WhereList.at(1);
    EXPECT_EQ(active->szWhere, "isActive = 1");
    EXPECT_EQ(active->szAdditional, "AND 2 = 2");
    EXPECT_EQ(active->szOrderBy, "szName");
}

TEST_F(DataRetrieverQuery, AddedVariantsAreOrdinaryAndUniquePerTemplate)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    // The system flag is passed as true, yet the next check shows the stored row is ordinary.
    Manager()->AddQueryWhere(*Where("FormA", "edItem", "T1", "Active", "isActive = 1", true));
    EXPECT_TRUE(Manager()->IsWhereIdExist("FormA", "edItem", "T1", "Active"));
    EXPECT_FALSE(Manager()->IsWhereIdExist("FormA", "edItem", "T2", "Active"));
    // SelectCount is used here to read the isSystemEntry value of the single "Active" row.
    EXPECT_EQ(SelectCount("SELECT isSystemEntry FROM CRV_SYS_DataRetrieverQueryWhere WHERE szWhereId = 'Active'"), 0);

    // A second "Active" under the same template and a variant of a template that does not exist
    // both fail. The count stays at 2 ("All" and "Active"), and the first text is kept.
    EXPECT_THROW(Manager()->AddQueryWhere(*Where("FormA", "edItem", "T1", "Active", "other")), EDatabaseError);
    EXPECT_THROW(Manager()->AddQueryWhere(*Where("FormA", "edItem", "NoSuch", "X", "TRUE")), EDatabaseError);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryWhere"), 2);
    EXPECT_EQ(SelectText("SELECT szWhere FROM CRV_SYS_DataRetrieverQueryWhere WHERE szWhereId = 'Active'"),
              "isActive = 1");
}

TEST_F(DataRetrieverQuery, UpdatesChangeTheStoredTexts)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    auto t = Template("FormA", "edItem", "T1");
    t->szFields = "szItemId";
    t->szTables = "Items i JOIN Groups g ON g.id = i.groupId";
    t->szKeyField = "szGroupId";
    // The row is matched by form, retriever and template id; fields, tables and key field are
    // replaced.
    Manager()->UpdateQueryTemplate(*t);
    auto w = Where("FormA", "edItem", "T1", "All", "szName LIKE %s");
    w->szAdditional = "";
    w->szOrderBy = "";
    // The row is matched by all four ids; empty texts are stored and read back as empty strings.
    Manager()->UpdateQueryWhere(*w);

    // GetLastUsed returns the template and variant texts together, so both updates show up in one
    // entry.
    auto last = Manager()->GetLastUsed("FormA", "edItem");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->szFields, "szItemId");
    EXPECT_EQ(last->szTables, "Items i JOIN Groups g ON g.id = i.groupId");
    EXPECT_EQ(last->szKeyField, "szGroupId");
    EXPECT_EQ(last->szWhere, "szName LIKE %s");
    EXPECT_EQ(last->szAdditional, "");
    EXPECT_EQ(last->szOrderBy, "");
}

TEST_F(DataRetrieverQuery, IdsAndTextsWithQuotesAreStoredAsTyped)
{
    // Quotes and a backslash in the ids must round-trip as typed. The FormB template named "T"
    // checks that a lookup matches only its own form.
    const QString form = "Form'A", retriever = "ed\\Item", templ = "T' OR '1'='1";
    auto t = Template(form, retriever, templ);
    t->WhereList.front()->szWhere = "szName = 'it''s' AND x LIKE %s";
    Manager()->AddQueryTemplate(*t);
    Manager()->AddQueryTemplate(*Template("FormB", "edItem", "T"));
    EXPECT_TRUE(Manager()->IsTemplateExist(form, retriever, templ));
    // FormB has a template "T", but the lookup of Form'A does not see it.
    EXPECT_FALSE(Manager()->IsTemplateExist(form, retriever, "T"));
    auto last = Manager()->GetLastUsed(form, retriever);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Key, form);
    EXPECT_EQ(last->szRetrieverId, retriever);
    EXPECT_EQ(last->szTemplateId, templ);
    EXPECT_EQ(last->szWhere, "szName = 'it''s' AND x LIKE %s");
    Manager()->DeleteQueryTemplate(form, retriever, templ);
    // Only the FormB template is left after the quoted one is deleted.
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryTemplate"), 1);
}

TEST_F(DataRetrieverQuery, LastUsedIsKeptPerWindowAndControlAndOnlyChanged)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T2"));
    Manager()->AddQueryTemplate(*Template("FormB", "edItem", "T1"));
    Manager()->AddQueryTemplate(*Template("FormA", "edOther", "T1"));

    TEntryDataRetrieverQueryLastUsed choice;
    choice.Key = "FormA";
    choice.szRetrieverId = "edItem";
    choice.szTemplateId = "T2";
    choice.szWhereId = "All";
    Manager()->UpdateLastUsed(choice);
    // Only FormA/edItem changed. The other two lookups still use the first template they were
    // given, T1 with All.
    EXPECT_EQ(LastUsedIds("FormA", "edItem"), "T2/All");
    EXPECT_EQ(LastUsedIds("FormB", "edItem"), "T1/All");
    EXPECT_EQ(LastUsedIds("FormA", "edOther"), "T1/All");

    // A lookup without a last-used row stays without one.
    choice.Key = "FormC";
    Manager()->UpdateLastUsed(choice);
    EXPECT_EQ(Manager()->GetLastUsed("FormC", "edItem"), nullptr);
    // Three rows remain: FormA/edItem, FormB/edItem and FormA/edOther. UpdateLastUsed did not
    // insert a row for FormC.
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryLastUsed"), 3);

    // A choice naming a variant that does not exist reads back with empty query parts.
    choice.Key = "FormA";
    choice.szTemplateId = "Gone";
    Manager()->UpdateLastUsed(choice);
    auto last = Manager()->GetLastUsed("FormA", "edItem");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->szTemplateId, "Gone");
    EXPECT_EQ(last->szFields, "");
    EXPECT_EQ(last->szTables, "");
    EXPECT_EQ(last->szWhere, "");
    EXPECT_EQ(last->szKeyField, "");
}

TEST_F(DataRetrieverQuery, SystemVariantIsRefusedAndOthersAreDeleted)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    Manager()->AddQueryWhere(*Where("FormA", "edItem", "T1", "Active", "isActive = 1"));
    TEntryDataRetrieverQueryLastUsed choice;
    choice.Key = "FormA";
    choice.szRetrieverId = "edItem";
    choice.szTemplateId = "T1";
    choice.szWhereId = "Active";
    Manager()->UpdateLastUsed(choice);

    // The try/FAIL/catch form lets the test compare the message of the thrown application error.
    try {
        Manager()->DeleteQueryWhere("FormA", "edItem", "T1", "All");
        FAIL() << "the system variant was not refused";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), kSystemText);
    }
    // The refused delete left both variants, "All" and "Active", in place.
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryWhere"), 2);

    // The lookup that used the deleted variant falls back on the template's system variant.
    Manager()->DeleteQueryWhere("FormA", "edItem", "T1", "Active");
    EXPECT_FALSE(Manager()->IsWhereIdExist("FormA", "edItem", "T1", "Active"));
    EXPECT_EQ(LastUsedIds("FormA", "edItem"), "T1/All");
}

TEST_F(DataRetrieverQuery, DeletingATemplateMovesOrRemovesTheLookupsChoice)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T2"));
    Manager()->AddQueryTemplate(*Template("FormB", "edItem", "T1"));
    Manager()->AddQueryWhere(*Where("FormA", "edItem", "T1", "Active", "isActive = 1"));

    // Deleting T1 removes its variants and moves FormA/edItem's choice to the remaining template
    // T2 with its "All". FormB keeps its own T1.
    Manager()->DeleteQueryTemplate("FormA", "edItem", "T1");
    EXPECT_FALSE(Manager()->IsTemplateExist("FormA", "edItem", "T1"));
    EXPECT_FALSE(Manager()->IsWhereIdExist("FormA", "edItem", "T1", "Active"));
    EXPECT_EQ(LastUsedIds("FormA", "edItem"), "T2/All");
    EXPECT_EQ(LastUsedIds("FormB", "edItem"), "T1/All");

    // With its last template gone, the lookup loses its last-used row, and GetQueryTemplates gives
    // nullptr.
    Manager()->DeleteQueryTemplate("FormA", "edItem", "T2");
    EXPECT_EQ(Manager()->GetLastUsed("FormA", "edItem"), nullptr);
    EXPECT_EQ(Manager()->GetQueryTemplates("FormA", "edItem"), nullptr);
    EXPECT_EQ(LastUsedIds("FormB", "edItem"), "T1/All");
}

TEST_F(DataRetrieverQuery, DeleteAllKeepsSystemVariantsOrEmptiesEverything)
{
    Manager()->AddQueryTemplate(*Template("FormA", "edItem", "T1"));
    Manager()->AddQueryTemplate(*Template("FormB", "edItem", "T1"));
    Manager()->AddQueryWhere(*Where("FormA", "edItem", "T1", "Active", "isActive = 1"));
    Manager()->AddQueryWhere(*Where("FormB", "edItem", "T1", "Active", "isActive = 1"));

    // Of the four variants, only the two ordinary "Active" ones across both forms are removed;
    // each template's system "All" stays.
    Manager()->DeleteAllQueryWhere();
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryWhere"), 2);
    EXPECT_TRUE(Manager()->IsWhereIdExist("FormA", "edItem", "T1", "All"));
    EXPECT_TRUE(Manager()->IsWhereIdExist("FormB", "edItem", "T1", "All"));

    // Deleting all templates also empties the variant and last-used tables.
    Manager()->DeleteAllQueryTemplates();
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryTemplate"), 0);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryWhere"), 0);
    EXPECT_EQ(Count("CRV_SYS_DataRetrieverQueryLastUsed"), 0);
}

TEST_F(DataRetrieverQuery, ListsSearchTemplatesByKeywordAndShowAVariantList)
{
    Manager()->AddQueryTemplate(*Template("FrameBank", "edBankId", "Banks"));
    auto other = Template("DialogCash", "edAccountId", "Accounts");
    // Only this template uses the table "Coa", so the keyword "coa" finds it alone; the match
    // ignores letter case.
    other->szTables = "Coa";
    Manager()->AddQueryTemplate(*other);
    Manager()->AddQueryWhere(*Where("DialogCash", "edAccountId", "Accounts", "Cash", "szAccountId LIKE '1%'"));

    TQuery browser;
    Manager()->PrepareDataBrowser(browser, TBrowseFilter().SetKeyword("coa"));
    ASSERT_EQ(browser.RecordCount(), 1);
    EXPECT_EQ(browser.FieldByName("szTemplateId").AsString(), "Accounts");
    // The keyword also matches the form key, here finding the FrameBank template.
    Manager()->PrepareDataBrowser(browser, TBrowseFilter().SetKeyword("FrameBank"));
    ASSERT_EQ(browser.RecordCount(), 1);
    EXPECT_EQ(browser.FieldByName("szRetrieverId").AsString(), "edBankId");
    // Quotes in the keyword are matched as text and find no row.
    Manager()->PrepareDataBrowser(browser, TBrowseFilter().SetKeyword("x' OR '1'='1"));
    EXPECT_EQ(browser.RecordCount(), 0);

    // SearchQueryWhere lists the variants of one template: its system "All" and the added "Cash".
    Manager()->SearchQueryWhere(browser, "DialogCash", "edAccountId", "Accounts");
    EXPECT_EQ(browser.RecordCount(), 2);
    EXPECT_TRUE(browser.Locate("szWhereId", "Cash"));
    EXPECT_EQ(browser.FieldByName("szWhere").AsString(), "szAccountId LIKE '1%'");
    // The form and retriever exist, but not with this template, so no variant is listed.
    Manager()->SearchQueryWhere(browser, "FrameBank", "edBankId", "Accounts");
    EXPECT_EQ(browser.RecordCount(), 0);
}
