/*
 * Tests the group manager and the access-right catalogue directly through their interfaces, with
 * SQL used to seed rows and to read results back. SetUp adds a catalogue of three FormA rights and
 * one FormB right; AddGroup creates groups through the manager, and FillGrants builds the same
 * grant table the rights dialog hands to SaveAccessRights and AddAccessRights. The tests cover the
 * seeded administrator, adding, updating and deleting groups (the default group is kept), grant
 * replacement one form at a time, and reading the catalogue.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceAccessRight.h"
#include "admin/InterfaceGroup.h"
#include "tests/admin/AdminFixture.h"

namespace {
class Group : public TAdminTest
{
protected:
    void SetUp() override
    {
        TAdminTest::SetUp();
        // INSERT IGNORE tolerates catalogue rows that already exist.
        Exec(
            "INSERT IGNORE INTO CRV_SYS_AccessRight VALUES('FormA', 'bOne', 'One'), ('FormA', 'bTwo', 'Two'), "
            "('FormA', 'bThree', 'Three'), ('FormB', 'bOne', 'B one')");
    }
    IGroup* Groups() { return factory->Get<IGroup>(TGroupConstants::ManagerClassName()); }
    IAccessRight* Rights() { return factory->Get<IAccessRight>(TAccessRightConstants::ManagerClassName()); }

    // Goes through AddEntry, so duplicate and default rules apply just as they do on the screens.
    void AddGroup(const QString& id, const QString& description = QString())
    {
        TEntryGroup g;
        g.Key = id;
        g.szDescription = description;
        Groups()->AddEntry(g);
    }
    // "form/right" of every grant of the group, sorted.
    QString Grants(const QString& groupId)
    {
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT(szFormId, '/', szAccessRightId) ORDER BY szFormId, "
            "szAccessRightId) FROM CRV_SYS_GroupAccessRight WHERE szGroupId = " +
            TSql::Text(groupId).Text());
    }
    // The rights dialog's table: one row per right of a form, with the tick.
    static void FillGrants(TMemTable& table, const QString& groupId, const QString& formId,
                           const std::vector<std::pair<QString, bool>>& rights)
    {
        // ClearFields drops the old columns so a table can be rebuilt from scratch.
        table.ClearFields();
        for (const char* name : {"szGroupId", "szFormId", "szAccessRightId"})
            table.AddField(name, TFieldType::String);
        table.AddField("isAllowed", TFieldType::Boolean);
        table.Open();
        for (const auto& [right, allowed] : rights) {
            table.Append();
            table.FieldByName("szGroupId").SetAsString(groupId);
            table.FieldByName("szFormId").SetAsString(formId);
            table.FieldByName("szAccessRightId").SetAsString(right);
            table.FieldByName("isAllowed").SetAsBoolean(allowed);
        }
    }
};
}  // namespace

TEST_F(Group, SeedGivesAdministratorEveryRightAndKeepsItAsDefault)
{
    // The left join finds any catalogue right of a Frame form that ADMINISTRATOR lacks; zero means
    // the seed grants all of them.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight a LEFT JOIN CRV_SYS_GroupAccessRight g ON "
                          "g.szGroupId = 'ADMINISTRATOR' AND g.szFormId = a.szFormId AND g.szAccessRightId = "
                          "a.szAccessRightId WHERE g.szGroupId IS NULL AND a.szFormId LIKE 'Frame%'"),
              0);
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR'"), 0);
    // Every catalogue right carries a non-empty name.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szAccessRightName = ''"), 0);
    // No user and no password in the seed: counted in a database no test has added users to.
    TScratchDatabase seedOnly(QStringLiteral("seed"));
    ASSERT_TRUE(seedOnly.Created());
    EXPECT_EQ(seedOnly.SelectText("SELECT COUNT(*) FROM CRV_SYS_User").toLongLong(), 0);
    EXPECT_TRUE(Groups()->IsDefaultGroup("ADMINISTRATOR"));
    EXPECT_FALSE(Groups()->IsDefaultGroup("NO_SUCH_GROUP"));
}

TEST_F(Group, AddReadAndUpdateOnlyTheDescription)
{
    AddGroup("SALES", "Sales staff");
    auto g = Groups()->GetEntry("SALES");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->szDescription, "Sales staff");
    EXPECT_FALSE(g->isDefault);
    // The apostrophe tests that the description is quoted on update.
    g->szDescription = "Sales and O'Brien's team";
    Groups()->UpdateEntry(*g);
    EXPECT_EQ(Groups()->GetEntry("SALES")->szDescription, "Sales and O'Brien's team");
    EXPECT_EQ(Groups()->GetEntry("NOPE"), nullptr);
    // Adding an existing id surfaces as EDatabaseError.
    EXPECT_THROW(AddGroup("SALES"), EDatabaseError);

    const auto all = Groups()->GetEntries();
    ASSERT_NE(all, nullptr);
    QStringList ids;
    for (const auto& e : *all)
        ids << e->Key;
    EXPECT_TRUE(ids.contains("ADMINISTRATOR"));
    EXPECT_TRUE(ids.contains("SALES"));

    TQuery list;
    // The lowercase keyword with an apostrophe still finds SALES by its description.
    Groups()->PrepareDataBrowser(list, TBrowseFilter().SetKeyword("o'brien"));
    EXPECT_EQ(list.RecordCount(), 1);
}

TEST_F(Group, DefaultGroupIsNeverDeleted)
{
    const QString before = Grants("ADMINISTRATOR");
    // RaisedMessage yields the message key of the error thrown.
    EXPECT_EQ(RaisedMessage([&] { Groups()->DeleteEntry("ADMINISTRATOR"); }), "MessageError__DeleteFailedDefaultGroup");
    EXPECT_NE(Groups()->GetEntry("ADMINISTRATOR"), nullptr);
    // The refused delete also leaves the default group's grants in place.
    EXPECT_EQ(Grants("ADMINISTRATOR"), before);

    AddGroup("TEMP1");
    AddGroup("TEMP2");
    // DeleteAllEntries removes TEMP1 and TEMP2 but keeps the default group.
    Groups()->DeleteAllEntries();
    EXPECT_NE(Groups()->GetEntry("ADMINISTRATOR"), nullptr);
    EXPECT_EQ(Groups()->GetEntry("TEMP1"), nullptr);
}

TEST_F(Group, DeletingAGroupTakesItsGrantsAndMemberships)
{
    AddGroup("GONE");
    Exec("INSERT INTO CRV_SYS_GroupAccessRight VALUES('GONE', 'FormA', 'bOne')");
    AddWorkplaces({"WP1"});
    // The user is inserted directly with isDefault 0, so it can belong to the group without going
    // through the user manager.
    Exec(
        "INSERT INTO CRV_SYS_User(szUserId, szName, szWorkplaceId, dtmExpired, szEmployeeId, isDefault) "
        "VALUES('member', 'Member', 'WP1', NULL, '', 0)");
    Exec("INSERT INTO CRV_SYS_UserGroup VALUES('member', 'GONE')");
    // Deleting the group also removes its grant and its membership row.
    Groups()->DeleteEntry("GONE");
    EXPECT_EQ(Groups()->GetEntry("GONE"), nullptr);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'GONE'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_UserGroup WHERE szGroupId = 'GONE'"), 0);
}

TEST_F(Group, SaveAccessRightsReplacesTheGrantsOfOneFormOnly)
{
    AddGroup("G1");
    Exec("INSERT INTO CRV_SYS_GroupAccessRight VALUES('G1', 'FormA', 'bThree'), ('G1', 'FormB', 'bOne')");
    struct Case
    {
        const char* name;
        std::vector<std::pair<QString, bool>> rows;
        const char* grants;
    };
    // The cases run in order on the same group, each from the state the previous one left.
    // Starting from FormA/bThree and FormB/bOne, the first case replaces FormA's grants with bOne
    // and bTwo, the second with bThree alone, and the third with none. FormB/bOne survives every
    // case.
    const Case cases[] = {
        {"two ticked", {{"bOne", true}, {"bTwo", true}, {"bThree", false}}, "FormA/bOne,FormA/bTwo,FormB/bOne"},
        {"one ticked", {{"bOne", false}, {"bTwo", false}, {"bThree", true}}, "FormA/bThree,FormB/bOne"},
        {"none ticked", {{"bOne", false}, {"bTwo", false}, {"bThree", false}}, "FormB/bOne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMemTable table;
        FillGrants(table, "G1", "FormA", c.rows);
        Groups()->SaveAccessRights(table);
        EXPECT_EQ(Grants("G1"), c.grants);
    }

    // An empty table with blank group and form changes nothing: G1 keeps FormB/bOne and the
    // administrator keeps its grants.
    TMemTable empty;
    FillGrants(empty, "", "", {});
    Groups()->SaveAccessRights(empty);
    EXPECT_EQ(Grants("G1"), "FormB/bOne");
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR'"), 0);
}

TEST_F(Group, FailedSaveLeavesTheGrantsAsTheyWere)
{
    AddGroup("G2");
    Exec("INSERT INTO CRV_SYS_GroupAccessRight VALUES('G2', 'FormA', 'bOne')");
    TMemTable table;
    // bNotInCatalogue has no catalogue row, so the save fails partway; afterwards the old
    // FormA/bOne must still be there, meaning the replacement is all or nothing.
    FillGrants(table, "G2", "FormA", {{"bTwo", true}, {"bNotInCatalogue", true}});
    EXPECT_THROW(Groups()->SaveAccessRights(table), EDatabaseError);
    EXPECT_EQ(Grants("G2"), "FormA/bOne");
}

TEST_F(Group, GrantsReadAddAndDeleteByForm)
{
    AddGroup("G3");
    // With no grants the read returns nullptr, not an empty list.
    EXPECT_EQ(Groups()->GetAccessRights("G3", "FormA"), nullptr);
    TMemTable table;
    FillGrants(table, "G3", "FormA", {{"bOne", true}, {"bTwo", false}});
    // Only ticked rows are granted, so bTwo is skipped.
    Groups()->AddAccessRights(table);
    Groups()->AddAccessRights(table);  // granted twice, held once
    const auto grants = Groups()->GetAccessRights("G3", "FormA");
    ASSERT_NE(grants, nullptr);
    ASSERT_EQ(grants->size(), 1u);
    EXPECT_EQ((*grants)[0]->szGroupId, "G3");
    EXPECT_EQ((*grants)[0]->szFormId, "FormA");
    EXPECT_EQ((*grants)[0]->szAccessRightId, "bOne");
    Groups()->DeleteAccessRights("G3", "FormA");
    EXPECT_EQ(Groups()->GetAccessRights("G3", "FormA"), nullptr);
}

TEST_F(Group, CatalogueIsReadByForm)
{
    const auto right = Rights()->GetEntry("FormA", "bTwo");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->szAccessRightName, "Two");
    EXPECT_EQ(Rights()->GetEntry("FormA", "bNone"), nullptr);
    const auto rights = Rights()->GetEntries("FormA");
    ASSERT_NE(rights, nullptr);
    // FormA has exactly three catalogue rights; an unknown form gives nullptr.
    EXPECT_EQ(rights->size(), 3u);
    EXPECT_EQ(Rights()->GetEntries("FormNone"), nullptr);
    const auto forms = Rights()->GetFormIds();
    ASSERT_NE(forms, nullptr);
    QStringList sorted = *forms;
    sorted.sort(Qt::CaseInsensitive);
    // The form ids come back sorted without regard to case.
    EXPECT_EQ(*forms, sorted);
    EXPECT_TRUE(forms->contains("FrameDataBrowserGroup"));
    // Each form id is listed once, however many rights it has.
    EXPECT_EQ(forms->count("FormA"), 1);

    // Foreign key checks are switched off so the catalogue can be emptied while grants still refer
    // to it.
    connection->ExecSQL("SET FOREIGN_KEY_CHECKS = 0");
    connection->ExecSQL("DELETE FROM CRV_SYS_AccessRight");
    EXPECT_EQ(Rights()->GetFormIds(), nullptr);  // the empty catalogue, seen inside this transaction
    // The rollback brings the catalogue back; the session setting is restored separately, since
    // SET is not undone by a rollback.
    connection->Rollback();
    connection->ExecSQL("SET FOREIGN_KEY_CHECKS = 1");
}
