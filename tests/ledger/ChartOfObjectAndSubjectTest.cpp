/*
 * Runs the object and subject chart managers against the database without screens. It checks that
 * queries are bound to one workplace, that adding or deleting a workplace creates or removes its
 * roots, and that deletes and updates respect default and parent entries. SetUp swaps the message
 * texts for short patterns, so a raised error compares as, for example, 'parent 15 (Depot)'. It
 * also resets both charts to their level 0 roots with one child digit. Object and Subject build
 * active entries whose parent lies in the same workplace, and Listed reads a workplace's browser
 * query as 'id name' lines.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "ledger/InterfaceCoo.h"
#include "ledger/InterfaceCos.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Builds an active object whose parent is in the same workplace; digits is narrowed to qint16.
TEntryCoo Object(const QString& wp, const QString& id, const QString& parent, int digits, const QString& name)
{
    TEntryCoo o;
    o.szObjectWpId = wp;
    o.szParentWpId = wp;
    o.szObjectId = id;
    o.szParentId = parent;
    o.intChildDigit = static_cast<qint16>(digits);
    o.szObjectName = name;
    o.isActive = true;
    return o;
}

// Builds an active subject with its employee, parent in the same workplace; digits is narrowed to
// qint16.
TEntryCos Subject(const QString& wp, const QString& id, const QString& parent, int digits, const QString& name,
                  const QString& employee)
{
    TEntryCos s;
    s.szSubjectWpId = wp;
    s.szParentWpId = wp;
    s.szSubjectId = id;
    s.szParentId = parent;
    s.intChildDigit = static_cast<qint16>(digits);
    s.szSubjectName = name;
    s.szEmployeeId = employee;
    s.isActive = true;
    return s;
}
}  // namespace

// The charts of objects and subjects against the server: two workplaces whose ids differ only
// where one has "_", each with its roots 1, and two employees.
class ChartOfObjectAndSubjectTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Each section gets the same texts except the invalid-id key, which is named per manager:
        // TCoo gets the object key, any other section the subject key. In these patterns the first
        // %s takes the id and the second the name.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            texts.Add("Exception__RequestedDataCannotBeFetched", "not found");
            texts.Add("Exception__NonEditableEntry", "default %s (%s)");
            texts.Add("Exception__ParentEntryCannotBeDeleted", "parent %s (%s)");
            texts.Add(section == "TCoo" ? "Exception__InvalidNewObjectId" : "Exception__InvalidNewSubjectId",
                      "own parent");
            return texts;
        });
        // Deeper levels go first so each child row is removed before the row above it.
        Exec("DELETE FROM CRV_GL_ChartOfObject WHERE intLevel > 0 ORDER BY intLevel DESC");
        Exec("DELETE FROM CRV_GL_ChartOfSubject WHERE intLevel > 0 ORDER BY intLevel DESC");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('W12', 'Twelve'), "
            "('W_2', 'Underscore')");
        // Roots lose their parent flag and give one child digit, the state every test starts from.
        Exec("UPDATE CRV_GL_ChartOfObject SET isParent = 0, intChildDigit = 1");
        Exec("UPDATE CRV_GL_ChartOfSubject SET isParent = 0, intChildDigit = 1");
        Exec(
            "INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Ann'), "
            "('E2', 'Bob')");
        coo = factory->Get<ICoo>(TCooConstants::ManagerClassName());
        cos = factory->Get<ICos>(TCosConstants::ManagerClassName());
    }
    // Fills a query from the chosen manager's browser with only a workplace set and returns its
    // rows as 'id name'.
    QStringList Listed(const QString& workplace, bool objects)
    {
        TQuery q;
        TBrowseFilter filter;
        filter.SetWorkplace(workplace);
        objects ? coo->PrepareDataBrowser(q, filter) : cos->PrepareDataBrowser(q, filter);
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.FieldByName(objects ? "szObjectId" : "szSubjectId").AsString() + " " +
                        q.FieldByName(objects ? "szObjectName" : "szSubjectName").AsString();
        return rows;
    }
    ICoo* coo = nullptr;
    ICos* cos = nullptr;
};

TEST_F(ChartOfObjectAndSubjectTest, EachWorkplaceHasItsOwnObjectsAndSubjects)
{
    coo->AddEntry(Object("W12", "15", "1", 0, "Depot"));
    cos->AddEntry(Subject("W12", "15", "1", 0, "Sales", "E1"));
    // 'W_2' as a pattern would match W12
    EXPECT_EQ(Listed("W_2", true), QStringList{});
    EXPECT_EQ(Listed("W_2", false), QStringList{});
    EXPECT_EQ(Listed("", true), QStringList{});  // no workplace, no rows
    coo->AddEntry(Object("W_2", "15", "1", 0, "Harbour"));
    cos->AddEntry(Subject("W_2", "15", "1", 0, "Port", "E2"));
    // With an entry in each workplace, each listing returns only its own row, although both ids
    // are 15.
    EXPECT_EQ(Listed("W12", true), QStringList{"15 Depot"});
    EXPECT_EQ(Listed("W_2", true), QStringList{"15 Harbour"});
    EXPECT_EQ(Listed("W_2", false), QStringList{"15 Port"});
    EXPECT_EQ(coo->GetObjectName("W12", "15"), "Depot");
    EXPECT_EQ(coo->GetObjectName("W_2", "15"), "Harbour");
    // An unknown workplace yields an empty name rather than an error.
    EXPECT_EQ(coo->GetObjectName("W99", "15"), "");
    EXPECT_EQ(cos->GetSubjectName("W_2", "15"), "Port");

    const auto object = coo->GetEntry("W12", "15");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->szWpName, "Twelve");
    // 15 sits under root 1 at level 0, so it is stored at level 1, and adding it marked root 1 as
    // a parent.
    EXPECT_EQ(object->intLevel, 1);
    EXPECT_TRUE(coo->IsHasChild("W12", "1"));
    EXPECT_TRUE(coo->GetEntry("W12", "1")->isParent);
    EXPECT_TRUE(coo->IsObjectExist("W12", "15"));
    EXPECT_FALSE(coo->IsObjectExist("W12", "16"));
    EXPECT_TRUE(coo->IsActive("W12", "15"));
    const auto subject = cos->GetEntry("W_2", "15");
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->szEmployeeName, "Bob");
    EXPECT_EQ(subject->szParentWpId, "W_2");
    EXPECT_TRUE(cos->IsSubjectExist("W_2", "15"));
    EXPECT_FALSE(cos->IsSubjectAlreadyUsed("W_2", "15"));

    TQuery children;
    // With an empty third argument, the child query for W12 returns exactly one row.
    coo->PrepareDataBrowserChildObject(children, "W12", "");
    EXPECT_EQ(children.RecordCount(), 1);

    // deleting the workplace's objects leaves the other workplace's same id alone
    coo->DeleteEntry("W12", "15");
    EXPECT_FALSE(coo->IsObjectExist("W12", "15"));
    EXPECT_TRUE(coo->IsObjectExist("W_2", "15"));
    // Removing the root's only child clears its parent flag again.
    EXPECT_FALSE(coo->GetEntry("W12", "1")->isParent);
}

TEST_F(ChartOfObjectAndSubjectTest, AWorkplaceAddedHasItsRootsAtOnce)
{
    auto* workplaces = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    // NEW1 and its chart rows are cleared first so AddEntry creates them afresh.
    Exec("DELETE FROM CRV_GL_ChartOfObject WHERE szObjectWpId = 'NEW1'");
    Exec("DELETE FROM CRV_GL_ChartOfSubject WHERE szSubjectWpId = 'NEW1'");
    Exec("DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'NEW1'");
    TEntryWorkplace wp;
    wp.szWorkplaceId = "NEW1";
    wp.szWpName = "New branch";
    workplaces->AddEntry(wp);
    // A one-element loop over root object 1, which must exist at level 0 and be marked default.
    for (const auto& root : {coo->GetEntry("NEW1", "1")}) {
        ASSERT_TRUE(root);
        EXPECT_EQ(root->intLevel, 0);
        EXPECT_TRUE(root->isDefault);
    }
    ASSERT_TRUE(cos->GetEntry("NEW1", "1"));
    coo->AddEntry(Object("NEW1", "12", "1", 0, "Yard"));
    EXPECT_EQ(coo->GetEntry("NEW1", "12")->intLevel, 1);
    // a workplace with objects stays; an empty one goes with its roots
    EXPECT_FALSE(RaisedMessage([&] { workplaces->DeleteEntry("NEW1"); }).isEmpty());
    EXPECT_TRUE(workplaces->IsEntryExist("NEW1"));
    coo->DeleteEntry("NEW1", "12");
    // With 12 gone, the delete succeeds and takes both roots 1 with it.
    workplaces->DeleteEntry("NEW1");
    EXPECT_FALSE(workplaces->IsEntryExist("NEW1"));
    EXPECT_FALSE(coo->IsObjectExist("NEW1", "1"));
    EXPECT_FALSE(cos->IsSubjectExist("NEW1", "1"));
}

TEST_F(ChartOfObjectAndSubjectTest, DeleteRefusesDefaultAndParentEntries)
{
    // Builds 15 under root 1 and 151 under 15 in both charts of W12, so 15 is a parent and 151 a
    // leaf.
    coo->AddEntry(Object("W12", "15", "1", 1, "Depot"));
    coo->AddEntry(Object("W12", "151", "15", 0, "Bay"));
    cos->AddEntry(Subject("W12", "15", "1", 1, "Sales", "E1"));
    cos->AddEntry(Subject("W12", "151", "15", 0, "North", "E2"));
    struct Case
    {
        const char* name;
        std::function<void()> call;
        QString message;
    };
    // Brackets hold the id and then the name, so the roots' names appear as Objects and Subjects;
    // W_2 has no object 15, hence not found.
    const std::vector<Case> cases = {
        {"default object", [&] { coo->DeleteEntry("W12", "1"); }, "default 1 (Objects)"},
        {"parent object", [&] { coo->DeleteEntry("W12", "15"); }, "parent 15 (Depot)"},
        {"unknown object", [&] { coo->DeleteEntry("W_2", "15"); }, "not found"},
        {"default subject", [&] { cos->DeleteEntry("W12", "1"); }, "default 1 (Subjects)"},
        {"parent subject", [&] { cos->DeleteEntry("W12", "15"); }, "parent 15 (Sales)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaisedMessage(c.call), c.message);
    }
    // Every refusal left all three rows of W12 in each chart: root 1, 15 and 151.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_ChartOfObject WHERE szObjectWpId = 'W12'"), 3);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_ChartOfSubject WHERE szSubjectWpId = 'W12'"), 3);
}

TEST_F(ChartOfObjectAndSubjectTest, UpdatesFollowTheParentRule)
{
    cos->AddEntry(Subject("W12", "15", "1", 1, "Sales", "E1"));
    cos->AddEntry(Subject("W12", "151", "15", 0, "North", "E1"));
    // a parent changes its name and employee only
    TEntryCos parent = Subject("W12", "19", "1", 3, "Sales and marketing", "E2");
    cos->UpdateEntry(parent, "W12", "15");
    auto stored = cos->GetEntry("W12", "15");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szSubjectName, "Sales and marketing");
    EXPECT_EQ(stored->szEmployeeId, "E2");
    EXPECT_EQ(stored->intChildDigit, 1);
    EXPECT_FALSE(cos->IsSubjectExist("W12", "19"));
    // a detail moves under another parent; its own id as parent is refused
    cos->AddEntry(Subject("W12", "16", "1", 1, "Service", "E1"));
    // Giving 151 itself as its new parent is refused with the invalid-id text.
    EXPECT_EQ(RaisedMessage([&] { cos->UpdateEntry(Subject("W12", "152", "151", 0, "x", "E1"), "W12", "151"); }),
              "own parent");
    // 151 becomes 161 under 16, at level 2 below 16 at level 1; 15 loses its last child and 16
    // gains one.
    cos->UpdateEntry(Subject("W12", "161", "16", 0, "North", "E2"), "W12", "151");
    EXPECT_EQ(cos->GetEntry("W12", "161")->intLevel, 2);
    EXPECT_FALSE(cos->GetEntry("W12", "15")->isParent);
    EXPECT_TRUE(cos->GetEntry("W12", "16")->isParent);
    // an unknown employee is refused by the database, nothing changes
    EXPECT_FALSE(RaisedMessage([&] { cos->AddEntry(Subject("W12", "17", "1", 0, "Ghost", "EMP-404")); }).isEmpty());
    EXPECT_FALSE(cos->IsSubjectExist("W12", "17"));

    coo->AddEntry(Object("W12", "15", "1", 0, "Depot"));
    // Object 15 has no children, so here the id itself changes to 16 along with the name.
    coo->UpdateEntry(Object("W12", "16", "1", 0, "Depot 2"), "W12", "15");
    EXPECT_EQ(coo->GetObjectName("W12", "16"), "Depot 2");
    // Updating id 99, which does not exist in W12, raises the not-found text.
    EXPECT_EQ(RaisedMessage([&] { coo->UpdateEntry(Object("W12", "17", "1", 0, "x"), "W12", "99"); }), "not found");
}
