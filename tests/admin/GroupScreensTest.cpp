/*
 * Drives the group admin screens (the browse frame, the group edit dialog and the access-right
 * dialog) against the database by clicking their buttons, then checks both the rows written and
 * the message texts gathered in boxes. Every test starts from SetUp, which leaves the default
 * groups plus group H holding the single grant FormG/x, over a catalogue of four FormF rights and
 * one FormG right. Dialog actions are queued with WhenDialogOpens before the frame button that
 * opens the dialog is clicked, so the callback acts on the dialog while it is open.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "admin/Dialog_EditDefineAccessRight.h"
#include "admin/Dialog_EditGroup.h"
#include "admin/Frame_DataBrowserGroup.h"
#include "admin/InterfaceGroup.h"
#include "tests/admin/AdminScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

namespace {
class GroupScreens : public TAdminScreensTest
{
protected:
    void SetUp() override
    {
        TAdminScreensTest::SetUp();
        // Removing every non-default group first means the group count in later checks is the
        // default groups plus H alone.
        Exec("DELETE FROM CRV_SYS_Group WHERE NOT isDefault");
        // INSERT IGNORE lets the catalogue rows already be present without failing SetUp.
        Exec(
            "INSERT IGNORE INTO CRV_SYS_AccessRight VALUES ('FormF', 'a', 'Right a'), ('FormF', 'b', 'Right b'), "
            "('FormF', 'c', 'Right c'), ('FormF', 'd', 'Right d'), ('FormG', 'x', 'Right x')");
        Exec("INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('H', 'Helpers')");
        Exec("INSERT INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES ('H', 'FormG', 'x')");
    }
    // Every call fetches the group manager from the factory by its class name, so it acts as
    // whoever is signed in at that moment.
    IGroup* Groups() { return dm->Factory->Get<IGroup>(TGroupConstants::ManagerClassName()); }
    QString Grants(const QString& groupId)
    {
        // Yields the group's grants as one comma-separated "form/right" list sorted by form and
        // then right, for example "FormF/b,FormF/d,FormG/x", with the id quoted through
        // TSql::Text.
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT(szFormId, '/', szAccessRightId) ORDER BY szFormId, "
            "szAccessRightId) FROM CRV_SYS_GroupAccessRight WHERE szGroupId = " +
            TSql::Text(groupId).Text());
    }
    // Ticks the rows of the rights grid whose right ids are listed, unticks the others.
    static void Tick(TDialogEditDefineAccessRight& d, const QStringList& rights)
    {
        // Column 1 of the grid's model holds the tick, and the model rows are assumed to follow
        // the memory table's order, so row i of the model matches the i-th record.
        QAbstractItemModel* model = d.dbgAccessRight->Model();
        TMemTable& table = *d.tbmAccessRight;
        int row = 0;
        // The row counter moves with the table cursor, so each record writes the check state of
        // its own model row.
        for (table.First(); !table.Eof(); table.Next(), ++row) {
            const bool on = rights.contains(table.FieldByName("szAccessRightId").AsString());
            model->setData(model->index(row, 1), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        }
    }
    static void ChooseForm(TDialogEditDefineAccessRight& d, const QString& formId)
    {
        // findText returns -1 for an unknown form, which clears the combo; the test relies on this
        // to show that such a form leaves the table untouched.
        d.cbFormId->setCurrentIndex(d.cbFormId->findText(formId));
    }
};
}  // namespace

TEST_F(GroupScreens, GroupsRoundTripThroughListAndDialog)
{
    TFrameDataBrowserGroup frame;
    Show(frame);
    EntityRoundTrip::Run<TDialogEditGroup, TEntryGroup>(frame, kGroupFields, "edGroupId",
                                                        [&](const QString& id) { return Groups()->GetEntry(id); });
}

TEST_F(GroupScreens, AddRefusesAnEmptyOrExistingIdAndEditChangesOnlyTheDescription)
{
    TFrameDataBrowserGroup frame;
    Show(frame);
    EntityRoundTrip::WhenDialogOpens<TDialogEditGroup>([&](TDialogEditGroup& d) {
        // An id of spaces alone counts as empty and gives the first message.
        d.edGroupId->setText("   ");
        d.bAdd->click();
        // Lowercase "h" is refused as already existing, so the duplicate check ignores case
        // against the stored 'H'.
        d.edGroupId->setText("h");
        d.bAdd->click();
        // After both refusals the focus is back on the id field.
        EXPECT_EQ(d.focusWidget(), d.edGroupId);
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_EQ(boxes,
              QStringList({"The group id must be filled before you press Add.", "The group id already exists."}));
    // Still two groups (the default one and H), so neither refused Add wrote a row.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_Group"), 2);

    SearchFor(frame, "Helpers");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EntityRoundTrip::WhenDialogOpens<TDialogEditGroup>([&](TDialogEditGroup& d) {
        // On edit the id is read-only, so only the description can change.
        EXPECT_TRUE(d.edGroupId->isReadOnly());
        d.memoBrief->setPlainText("  Helping hands ");
        d.bSave->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    // The padded text comes back trimmed.
    EXPECT_EQ(SelectText("SELECT szDescription FROM CRV_SYS_Group WHERE szGroupId = 'H'"), "Helping hands");
    // Saving the description leaves the group's grants untouched.
    EXPECT_EQ(Grants("H"), "FormG/x");
}

TEST_F(GroupScreens, SavingTheTickedRightsReplacesOnlyThatFormsGrants)
{
    TFrameDataBrowserGroup frame;
    Show(frame);
    // With no row in the list the define-rights button is disabled; it turns on once a group row
    // is shown.
    SearchFor(frame, "no such group");
    EXPECT_FALSE(frame.bDefineAccessRight->isEnabled());
    SearchFor(frame, "Helpers");
    ASSERT_TRUE(frame.bDefineAccessRight->isEnabled());

    EntityRoundTrip::WhenDialogOpens<TDialogEditDefineAccessRight>([&](TDialogEditDefineAccessRight& d) {
        EXPECT_EQ(d.edGroupId->text(), "H");
        ChooseForm(d, "FormF");
        ASSERT_EQ(d.tbmAccessRight->RecordCount(), 4);
        d.tbmAccessRight->First();
        EXPECT_EQ(d.tbmAccessRight->FieldByName("AccessRightName").AsString(), "Right a");  // no translation
        // Of the four FormF rights only b and d are ticked, so the save writes those two and keeps
        // FormG/x.
        Tick(d, {"b", "d"});
        d.bSave->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open for further forms";
        EXPECT_EQ(Grants("H"), "FormF/b,FormF/d,FormG/x");

        ChooseForm(d, "NoSuchForm");  // a form without rights leaves the table as it was
        EXPECT_EQ(d.tbmAccessRight->RecordCount(), 4);
        ChooseForm(d, "FormG");
        ChooseForm(d, "FormF");  // reloaded from the database: b and d ticked
        // Every row's isAllowed must match the grid's tick, proving the reload fills both from the
        // same data.
        int row = 0;
        for (d.tbmAccessRight->First(); !d.tbmAccessRight->Eof(); d.tbmAccessRight->Next(), ++row)
            EXPECT_EQ(d.tbmAccessRight->FieldByName("isAllowed").AsBoolean(),
                      d.dbgAccessRight->Model()->index(row, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        // Unticking all and saving deletes every FormF grant, which leaves only FormG/x, as
        // checked after the dialog closes.
        Tick(d, {});
        d.bSave->click();
    });
    QTest::mouseClick(frame.bDefineAccessRight, Qt::LeftButton);
    EXPECT_EQ(Grants("H"), "FormG/x");
    // One confirmation per save, two saves in all.
    EXPECT_EQ(boxes.count("The access rights have been saved."), 2) << boxes.join("|").toStdString();
}

TEST_F(GroupScreens, OnlyAdministratorsGrantTheRightsOfTheRightsScreens)
{
    // A clerk whose group may define rights must not widen his own grip on the rights screens.
    Exec("INSERT INTO CRV_SYS_GroupAccessRight VALUES ('H', 'FrameDataBrowserGroup', 'bDefineAccessRight')");
    // The clerk belongs only to H, which now holds the right to define rights on the group frame.
    TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"H"}, "WP1");
    SignIn("clerk", "WP1");
    // Builds a one-row table shaped like the rights dialog's table, with the given form and right
    // ticked for H.
    auto grants = [](const QString& formId, const QString& right) {
        auto table = std::make_unique<TMemTable>();
        for (const char* f : {"szGroupId", "szFormId", "szAccessRightId"})
            table->AddField(f, TFieldType::String);
        table->AddField("isAllowed", TFieldType::Boolean);
        table->Open();
        table->Append();
        table->FieldByName("szGroupId").SetAsString("H");
        table->FieldByName("szFormId").SetAsString(formId);
        table->FieldByName("szAccessRightId").SetAsString(right);
        table->FieldByName("isAllowed").SetAsBoolean(true);
        return table;
    };
    const QString before = Grants("H");
    // Both attempts target the rights screens themselves and throw; the lowercase form id is
    // refused as well.
    EXPECT_THROW(Groups()->SaveAccessRights(*grants("FrameDataBrowserGroup", "bDelete")), EAppError);
    EXPECT_THROW(Groups()->AddAccessRights(*grants("framedatabrowseruser", "bAdd")), EAppError);
    // The refused calls wrote nothing.
    EXPECT_EQ(Grants("H"), before);
    Groups()->SaveAccessRights(*grants("FormF", "a"));  // other forms: the right to define suffices
    // FormF/a was added while H's other grants were kept.
    EXPECT_EQ(Grants("H"), "FormF/a,FormG/x,FrameDataBrowserGroup/bDefineAccessRight");
}

TEST_F(GroupScreens, DefaultGroupIsNotDeletedAndTheListStays)
{
    TFrameDataBrowserGroup frame;
    Show(frame);
    SearchFor(frame, "ADMINISTRATOR");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // Two boxes appear, the second being the refusal; the group row stays in the database.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], "This group is a default group of the system and cannot be deleted.");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_Group WHERE szGroupId = 'ADMINISTRATOR'"), 1);

    boxes.clear();
    // Clears the ADMINISTRATOR keyword before Empty is pressed.
    SearchFor(frame, "");
    QTest::mouseClick(frame.bEmpty, Qt::LeftButton);
    // Empty removes every group except the default one, and the list is refreshed to that single
    // row.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szGroupId) FROM CRV_SYS_Group"), "ADMINISTRATOR");
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
}
