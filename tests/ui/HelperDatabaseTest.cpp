/*
 * Tests two THelper routines that read the database: loading one form's access rights and filling
 * a pick edit from input history. The fixture seeds group CLERKS with rights on FrameX, adds user
 * clerk at WP1, and makes a local TEntryUser the helper's current user. TearDown removes that user
 * source again.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceInputHistory.h"
#include "admin/InterfaceUser.h"
#include "admin/UserSetup.h"
#include "tests/support/TestDatabase.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

class HelperDatabaseTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Deletes before inserting so reruns start from the same rows. The group is granted bAdd
        // and bNoName but not bEdit.
        for (const char* sql : {"DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'",
                                "DELETE FROM CRV_SYS_Group WHERE szGroupId = 'CLERKS'",
                                "DELETE FROM CRV_SYS_AccessRight WHERE szFormId = 'FrameX'",
                                "INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('CLERKS', '')",
                                "INSERT INTO CRV_SYS_AccessRight VALUES ('FrameX', 'bAdd', 'Add'), "
                                "('FrameX', 'bEdit', 'Edit'), ('FrameX', 'bNoName', '')",
                                "INSERT INTO CRV_SYS_GroupAccessRight VALUES ('CLERKS', 'FrameX', 'bAdd'), "
                                "('CLERKS', 'FrameX', 'bNoName')"})
            connection->ExecSQL(QString::fromLatin1(sql));
        // Commits the seed before the user is added and before the tests read it.
        connection->Commit();
        AddWorkplaces({"WP1"});
        TUserSetup::AddUser(*factory, "clerk", "secret", {"CLERKS"}, "WP1");
        user.szUserId = "clerk";
        user.szWorkplaceId = "WP1";
        // The helper asks this source for the current user, and it returns the fixture's user
        // until the source is cleared.
        THelper::SetCurrentUserSource([this] { return &user; });
    }
    void TearDown() override
    {
        THelper::SetCurrentUserSource(nullptr);
        TDatabaseTest::TearDown();
    }
    TEntryUser user;
};

TEST_F(HelperDatabaseTest, AccessRightsOfTheLoggedOnUserForOneForm)
{
    auto* users = factory->Get<IUser>(TUserConstants::ManagerClassName());
    TNameValueList rights;
    // Keys are form id plus control id (FrameX and bAdd give FrameXbAdd), the value is the right's
    // description, and lookups ignore case. bNoName, with an empty description, still counts, and
    // the ungranted bEdit is absent.
    THelper::LoadAccessRights(rights, "FrameX", users);
    EXPECT_EQ(rights.Count(), 2);
    EXPECT_TRUE(rights.Contains("FrameXbAdd"));
    EXPECT_EQ(rights.Value("framexbadd"), QStringLiteral("Add"));
    EXPECT_TRUE(rights.Contains("FrameXbNoName"));
    EXPECT_FALSE(rights.Contains("FrameXbEdit"));

    TNameValueList none;
    THelper::LoadAccessRights(none, "FrameY", users);
    EXPECT_TRUE(none.IsEmpty());
    // Without a current user no rights load, even for a form the group holds rights on.
    THelper::SetCurrentUserSource(nullptr);
    THelper::LoadAccessRights(none, "FrameX", users);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(HelperDatabaseTest, InputHistoryFillsThePickEditOfTheDialog)
{
    auto* history = factory->Get<IInputHistory>(TInputHistoryConstants::ManagerClassName());
    QWidget dialog;
    dialog.setObjectName("DialogEditBank");
    TPickEdit edit(&dialog);
    edit.setObjectName("edCity");
    edit.addItem("kept");
    // No history is stored yet for form DialogEditBank and input edCity, so the edit keeps its
    // items. Once one entry exists for WP1, the items are replaced by the history values.
    THelper::FillInputHistory(&dialog, &edit, history);
    EXPECT_EQ(edit.count(), 1);  // no history: the edit stays as it was

    TEntryInputHistory entry;
    entry.szWorkplaceId = "WP1";
    entry.szFormId = "DialogEditBank";
    entry.szInputId = "edCity";
    entry.szValue = "Jakarta";
    history->AddEntry(entry);
    THelper::FillInputHistory(&dialog, &edit, history);
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.itemText(0), QStringLiteral("Jakarta"));
}
