/*
 * Drives the user-management screens: the user list, the wrapper with Users and Groups tabs, the
 * add/edit user dialog and the change-password dialog. Each test checks both what the screens show
 * and what IUser then stores. SetUp loads the shipped language so messages compare as English
 * text, resets users and employees, seeds groups, and signs on "clerk", a member of ADMINISTRATOR.
 * A dialog answer hook records every message in boxes and answers confirmations with answer, and
 * TearDown removes it before the fixture goes away. Dialogs opened by a click are handled through
 * a handler registered first with EntityRoundTrip::WhenDialogOpens.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "admin/Dialog_EditUser.h"
#include "admin/Frame_DataBrowserGroup.h"
#include "admin/Frame_DataBrowserUser.h"
#include "admin/Frame_WrapperUserManager.h"
#include "admin/InterfaceUser.h"
#include "admin/UserSetup.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialog_EditChangePassword.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

namespace {
// Texts of the list's items in display order, for comparing whole lists.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void Select(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    // ASSERT here returns only from this helper and the caller goes on. A missing item therefore
    // shows as a failure plus whatever follows from nothing being selected.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->setCurrentItem(found.first());
}

// Moves a group to the user's list the way a user does: select and click, or double click.
void Choose(TDialogEditUser& d, const QString& group, bool doubleClick = false)
{
    Select(d.lvExistingGroup, group);
    // Emitting itemDoubleClicked directly takes the same path as a real double click on the
    // current item, without needing mouse coordinates.
    if (doubleClick)
        emit d.lvExistingGroup->itemDoubleClicked(d.lvExistingGroup->currentItem());
    else
        d.bAddGroup->click();
}
}  // namespace

class UserScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"WP1", "WP2"});
        // Emptying users and employees leaves only the rows this fixture inserts; groups use
        // INSERT IGNORE because they may already exist.
        Exec("DELETE FROM CRV_SYS_User");
        Exec("DELETE FROM CRV_EMPL_Employee");
        Exec(
            "INSERT INTO CRV_EMPL_Employee(szEmployeeId, szEmployeeName) VALUES ('E1', 'Erna One'), "
            "('4003', 'Four'), ('4053', 'Four again'), ('4103', 'Four more')");
        Exec(
            "INSERT IGNORE INTO CRV_SYS_Group(szGroupId, szDescription) VALUES ('CLERK', 'Clerks'), "
            "('AUDIT', 'Auditors'), ('SALES', 'Sales')");
        // The user named clerk is in ADMINISTRATOR, so the screens under test are open to it.
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        // Each message is recorded. Confirmations get answer, which a test sets to mrNo to
        // decline, and every other kind of dialog is answered OK.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it must be cleared before the fixture is destroyed.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IUser* Users() { return dm->Factory->Get<IUser>(TUserConstants::ManagerClassName()); }
    // Group ids in the order the query returns them, which the dialog's available list is expected
    // to match.
    QStringList AllGroups()
    {
        QStringList ids;
        auto q = connection->Open("SELECT szGroupId FROM CRV_SYS_Group");
        for (; !q->Eof(); q->Next())
            ids << q->FieldByName("szGroupId").AsString();
        return ids;
    }
    // Sorted ids of the user's groups, empty for an unknown user.
    QStringList GroupsOf(const QString& userId)
    {
        QStringList ids;
        if (auto user = Users()->GetEntry(userId))
            for (const auto& g : user->Groups)
                ids << g->szGroupId;
        ids.sort();
        return ids;
    }
    void Show(QWidget& w)
    {
        w.resize(900, 600);
        w.show();
        // Waiting for exposure lets later visibility and focus checks see a window that is really
        // shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // An empty keyword confirmed with Return lists every row.
    void SearchAll(TFrameDataBrowser& frame)
    {
        frame.edKeyword->clear();
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    QStringList boxes;
    // Confirmations are accepted unless a test changes this.
    int answer = TModalResult::mrYes;
};

TEST_F(UserScreens, RoundTripThroughTheListAndTheDialog)
{
    TFrameDataBrowserUser frame;
    Show(frame);
    // Round trip through the generic helper, including the dialog's invalid inputs: an unknown
    // employee, a confirmation that differs, and a user id of blanks. The last lambda gives the
    // dialog a group when it has none, since a user without a group is refused.
    EntityRoundTrip::Run<TDialogEditUser, TEntryUser>(
        frame, kUserFields, "edUserName", [&](const QString& id) { return Users()->GetEntry(id); },
        {{"edEmployeeId", "NOPE"}, {"edConfirmation", "other"}, {"edUserName", "   "}}, {"isDefault"}, true, {},
        [](TDialogEditUser& d) {
            if (d.lvGroup->count() == 0)
                Choose(d, "CLERK");
        });
}

TEST_F(UserScreens, AddedUserIsStoredTrimmedWithItsGroupsLogsOnAndTheDialogIsReadyForTheNext)
{
    TFrameWrapperUserManager wrapper;
    Show(wrapper);
    TFrameDataBrowserUser& frame = *wrapper.FrameDataBrowserUser;
    // Inside the wrapper the list's header panel is hidden, and the Groups tab holds the wrapper's
    // own group list.
    EXPECT_FALSE(frame.pnlHeader->isVisible());
    EXPECT_EQ(wrapper.pageControl->tabText(0), "Users");
    EXPECT_EQ(wrapper.pageControl->tabText(1), "Groups");
    EXPECT_EQ(wrapper.pageControl->widget(1)->findChild<TFrameDataBrowserGroup*>(), wrapper.FrameDataBrowserGroup);
    SearchAll(frame);
    EntityRoundTrip::WhenDialogOpens<TDialogEditUser>([&](TDialogEditUser& d) {
        EXPECT_EQ(d.windowTitle(), "Add user");
        // Add mode asks for the password directly and hides the change-password button.
        EXPECT_TRUE(d.edPassword->isVisible());
        EXPECT_FALSE(d.bChangePassword->isVisible());
        EXPECT_EQ(Items(d.lvExistingGroup), AllGroups());
        // The id is typed with outer blanks; the user is stored as "dora".
        QTest::keyClicks(d.edUserName, "  dora  ");
        QTest::keyClicks(d.edName, "Dora Explorer");
        QTest::keyClicks(d.edPassword, "q1");
        QTest::keyClicks(d.edConfirmation, "q1");
        // Index 1 is WP2, as the stored user shows.
        d.cbWorkplace->setCurrentIndex(1);
        // The dialog must be the active window for the Tab below to move focus out of the employee
        // id, which is what fills in the name.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.edEmployeeId->setFocus();
        QTest::keyClicks(d.edEmployeeId, "E1");
        QTest::keyClick(d.edEmployeeId, Qt::Key_Tab);  // leaving the employee id shows the name
        EXPECT_EQ(d.edEmployeeName->text(), "Erna One");
        // An unlimited expiry is stored as 9999-12-31.
        d.checkUnlimited->setChecked(true);
        Choose(d, "CLERK");
        Choose(d, "AUDIT", true);
        Choose(d, "SALES");
        // moved there and back: at the end of the available list
        Select(d.lvGroup, "SALES");
        d.bRemoveGroup->click();
        EXPECT_EQ(Items(d.lvExistingGroup).last(), "SALES");
        Choose(d, "SALES");
        // The user's list keeps the order in which groups were added, so SALES is last after
        // moving back.
        EXPECT_EQ(Items(d.lvGroup), QStringList({"CLERK", "AUDIT", "SALES"}));
        // After Add, the dialog stays open with both lists and the user id reset for another user.
        d.bAdd->click();
        EXPECT_TRUE(d.isVisible()) << "add mode stays open";
        EXPECT_TRUE(d.lvGroup->count() == 0);
        EXPECT_EQ(Items(d.lvExistingGroup), AllGroups());
        EXPECT_EQ(d.edUserName->text(), "");
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    const auto dora = Users()->GetEntry("dora");
    ASSERT_TRUE(dora);
    EXPECT_EQ(dora->szName, "Dora Explorer");
    EXPECT_EQ(dora->szWorkplaceId, "WP2");
    EXPECT_EQ(dora->szEmployeeId, "E1");
    EXPECT_EQ(dora->dtmExpired.date(), QDate(9999, 12, 31));
    EXPECT_EQ(GroupsOf("dora"), QStringList({"AUDIT", "CLERK", "SALES"}));
    // Only the trimmed id exists.
    EXPECT_FALSE(Users()->IsEntryExist("  dora  "));
    EXPECT_TRUE(Users()->IsPasswordValid("dora", "q1"));
    // The new user can log on at once.
    EXPECT_TRUE(Users()->Logon("dora"));
    // The list was searched again after the add, so the new row can be located.
    EXPECT_TRUE(frame.dbgBrowser->Locate("szUserId", "dora")) << "the list searched again";
    EXPECT_TRUE(frame.bChangePassword->isEnabled());
}

TEST_F(UserScreens, DialogRefusesWithThePartsMessageAndFocus)
{
    struct TCase
    {
        const char* what;
        std::function<void(TDialogEditUser&)> spoil;
        const char* message;
        const char* focus;
    };
    // Each case starts from a dialog that would pass, spoils one part, and expects one message
    // with focus on the part to correct. " clerk " hits the existing id only after trimming, and
    // the missing-group case puts focus on the list of groups to choose from.
    const std::vector<TCase> cases = {
        {"blank id", [](TDialogEditUser& d) { d.edUserName->setText("   "); },
         "Please fill in the user id, then click Add.", "edUserName"},
        {"existing id", [](TDialogEditUser& d) { d.edUserName->setText(" clerk "); }, "This user id exists already.",
         "edUserName"},
        {"confirmation differs", [](TDialogEditUser& d) { d.edConfirmation->setText("q2"); },
         "The password and its confirmation differ.", "edConfirmation"},
        {"unknown employee", [](TDialogEditUser& d) { d.edEmployeeId->setText("E9"); }, "No employee has this id.",
         "edEmployeeId"},
        {"no workplace", [](TDialogEditUser& d) { d.cbWorkplace->ClearText(); }, "Please choose the workplace.",
         "cbWorkplace"},
        {"no group", [](TDialogEditUser& d) { d.lvGroup->clear(); }, "Please give the user at least one group.",
         "lvExistingGroup"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // A fresh dialog per case keeps the spoilt state of one case out of the next.
        TDialogEditUser d(QString(), "Add", 0);
        Show(d);
        d.edUserName->setText("newbie");
        d.edPassword->setText("q1");
        d.edConfirmation->setText("q1");
        d.cbWorkplace->setCurrentIndex(0);
        d.edEmployeeId->setText("E1");
        Choose(d, "CLERK");
        c.spoil(d);
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList({c.message})) << c.what;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focus)
            << c.what;
        // No refused case may store the user.
        EXPECT_FALSE(Users()->IsEntryExist("newbie")) << c.what;
    }
    // the move buttons without a selection
    boxes.clear();
    TDialogEditUser d(QString(), "Add", 0);
    Show(d);
    // Both move buttons check for a selection before moving anything.
    d.bAddGroup->click();
    d.bRemoveGroup->click();
    EXPECT_EQ(boxes, QStringList({"Please select a group first.", "Please select a group first."}));
}

TEST_F(UserScreens, EditShowsUnlimitedAndStoresTheChosenDateOnceUnticked)
{
    TUserSetup::AddUser(*dm->Factory, "ivy", "pw", {"CLERK", "AUDIT"}, "WP1", "Ivy");
    TFrameDataBrowserUser frame;
    Show(frame);
    SearchAll(frame);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szUserId", "ivy"));
    EntityRoundTrip::WhenDialogOpens<TDialogEditUser>([&](TDialogEditUser& d) {
        EXPECT_EQ(d.windowTitle(), "Edit user");
        // Edit mode keeps the id read-only and offers the change-password button instead of
        // password fields.
        EXPECT_TRUE(d.edUserName->isReadOnly());
        EXPECT_FALSE(d.edPassword->isVisible());
        EXPECT_TRUE(d.bChangePassword->isVisible());
        // ivy's stored expiry shows as a ticked unlimited box.
        EXPECT_TRUE(d.checkUnlimited->isChecked());
        EXPECT_EQ(Items(d.lvGroup), QStringList({"AUDIT", "CLERK"}));
        EXPECT_FALSE(Items(d.lvExistingGroup).contains("CLERK"));
        EXPECT_TRUE(Items(d.lvExistingGroup).contains("SALES"));
        d.checkUnlimited->setChecked(false);
        // Once the box is unticked, the chosen date counts; it is stored at midnight.
        d.dateExpired->SetDate(QDate(2030, 6, 30));
        Select(d.lvGroup, "AUDIT");
        d.bRemoveGroup->click();
        d.bSave->click();
        // Unlike add mode, saving closes the dialog.
        EXPECT_FALSE(d.isVisible()) << "edit mode closes";
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(Users()->GetEntry("ivy")->dtmExpired, QDateTime(QDate(2030, 6, 30), QTime(0, 0)));
    EXPECT_EQ(GroupsOf("ivy"), QStringList({"CLERK"}));
    // Saving an edit leaves the password as it was.
    EXPECT_TRUE(Users()->IsPasswordValid("ivy", "pw"));
}

TEST_F(UserScreens, DefaultUsersSurviveDeleteAndDeleteAll)
{
    // The last argument makes admin a default user, which the deletes below must spare.
    TUserSetup::AddUser(*dm->Factory, "admin", "pw", {"ADMINISTRATOR"}, "WP1", "Administrator", true);
    TUserSetup::AddUser(*dm->Factory, "temp", "pw", {"CLERK"}, "WP1", "Temp");
    TFrameDataBrowserUser frame;
    Show(frame);
    SearchAll(frame);

    ASSERT_TRUE(frame.dbgBrowser->Locate("szUserId", "temp"));
    // With the confirmation declined, the delete stops at the question.
    answer = TModalResult::mrNo;
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"Delete the user temp - Temp?"}));
    EXPECT_TRUE(Users()->IsEntryExist("temp"));

    answer = TModalResult::mrYes;
    boxes.clear();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szUserId", "admin"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // Two messages appear: the confirmation, answered yes, and then the refusal for a default
    // user.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "This user is a default user of the system and cannot be deleted.");
    EXPECT_TRUE(Users()->IsEntryExist("admin"));

    boxes.clear();
    // Delete all asks once and removes every non-default user, the signed-on clerk included,
    // leaving the single admin row in the list.
    QTest::mouseClick(frame.bEmpty, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"Delete every user? The default users stay."}));
    EXPECT_TRUE(Users()->IsEntryExist("admin"));
    EXPECT_FALSE(Users()->IsEntryExist("temp"));
    EXPECT_FALSE(Users()->IsEntryExist("clerk"));
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
}

TEST_F(UserScreens, ChangePasswordIsOfferedForAListWithRowsAndReachedFromTheDialog)
{
    TUserSetup::AddUser(*dm->Factory, "ivy", "old", {"CLERK"}, "WP1", "Ivy");
    TFrameDataBrowserUser frame;
    Show(frame);
    // Before any search the list has no rows, and a search with no match keeps the button
    // disabled.
    EXPECT_FALSE(frame.bChangePassword->isEnabled());
    frame.edKeyword->setText("nobody-like-this");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_FALSE(frame.bChangePassword->isEnabled());
    SearchAll(frame);
    EXPECT_TRUE(frame.bChangePassword->isEnabled());
    ASSERT_TRUE(frame.dbgBrowser->Locate("szUserId", "ivy"));

    // the dialog's button opens the change of the user being edited
    QString changedFor;
    // The inner handler is registered inside the outer one, before the dialog's own button opens
    // the change-password dialog.
    EntityRoundTrip::WhenDialogOpens<TDialogEditUser>([&](TDialogEditUser& d) {
        EntityRoundTrip::WhenDialogOpens<TDialogEditChangePassword>([&](TDialogEditChangePassword& c) {
            // EntryKey tells which user the change dialog was opened for.
            changedFor = c.EntryKey;
            c.edOldPassword->setText("old");
            c.edNewPassword->setText("new 1");
            c.edConfirmation->setText("new 1");
            c.bSave->click();
        });
        d.bChangePassword->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    // The only message is the confirmation of the change.
    EXPECT_EQ(boxes, QStringList({"The password has been changed."}));
    EXPECT_EQ(changedFor, "ivy");
    EXPECT_TRUE(Users()->IsPasswordValid("ivy", "new 1"));
}

TEST_F(UserScreens, UserManagementIsRegisteredForTheMainWindow)
{
    // Both are found by class name in the window registry.
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameWrapperUserManager"));
    EXPECT_TRUE(TWindowRegistry::FindDialog("TDialogEditApplicationConfiguration"));
}
