/*
 * Exercises the system-configuration page, the add and edit dialogs behind its two lists, and the
 * IConfiguration manager rules they rely on. The page's owner box decides what a general-settings
 * list and a per-workplace list show. Each test builds a TFrameWrapperSystemConfiguration and
 * picks an owner with Choose. It drives a dialog by registering a handler with
 * EntityRoundTrip::WhenDialogOpens before clicking the list button that opens it. Outcomes are
 * read back through the manager and through the messages gathered in boxes. SetUp rebuilds owners
 * 4000 and TTest and the group CLERKS, so each test starts from one integer general setting "Seed"
 * per owner.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include "admin/Dialog_EditSystemConfiguration.h"
#include "admin/Frame_DataBrowserSystemConfigurationGeneral.h"
#include "admin/Frame_DataBrowserSystemConfigurationWorkplace.h"
#include "admin/Frame_WrapperSystemConfiguration.h"
#include "admin/InterfaceConfiguration.h"
#include "tests/admin/AdminScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/PickEdit.h"

namespace {
// Key of the TConfiguration setting that lists the groups allowed to change the catalogue part of
// a setting (data type, default, note). The last test shows that a user outside the listed groups
// may change only the value and may not edit this list.
const QString kLockKey = TConfigurationConstants::DefaultValueUserGroupsKey();

class SystemConfigurationScreens : public TAdminScreensTest
{
protected:
    // Rows are deleted before they are inserted, so rows left by an earlier run cannot collide
    // with the seed rows. The group is recreated because LogOnClerk grants rights to CLERKS.
    void SetUp() override
    {
        TAdminScreensTest::SetUp();
        Exec("DELETE FROM CRV_SYS_Configuration WHERE szObjectId IN ('4000', 'TTest')");
        Exec("DELETE FROM CRV_SYS_Group WHERE szGroupId = 'CLERKS'");
        Exec("INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('CLERKS', 'Clerks')");
        // One general row per owner puts both owners in the page's owner box for Choose to find.
        // The clerk test relies on TTest having exactly this one general row.
        AddGeneral("TTest", "Seed", "1", "integer");
        AddGeneral("4000", "Seed", "1", "integer");
    }
    IConfiguration* Config() { return dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()); }
    void AddGeneral(const QString& owner, const QString& key, const QString& value, const QString& type)
    {
        // Writes the catalogue row first and then the value row under the same owner and key. The
        // catalogue row gets an empty default and the note 'a note', which
        // OutsideTheLockListOnlyTheValueChanges later expects to find unchanged.
        Exec(QString("INSERT INTO CRV_SYS_Configuration VALUES (%1, %2, '', %3, 'a note', 1)")
                 .arg(TSql::Text(owner).Text(), TSql::Text(key).Text(), TSql::Text(type).Text()));
        Exec(QString("INSERT INTO CRV_SYS_ConfigurationGeneral VALUES (%1, %2, %3)")
                 .arg(TSql::Text(owner).Text(), TSql::Text(key).Text(), TSql::Text(value).Text()));
    }
    static void Choose(TFrameWrapperSystemConfiguration& page, const QString& owner)
    {
        // An owner missing from the box gives findText -1, and setCurrentIndex(-1) leaves the box
        // with no current item. A misspelt owner therefore shows up as empty lists, not as an
        // error.
        page.cbObjectId->setCurrentIndex(page.cbObjectId->findText(owner));
    }
    // Items are matched on the type id followed by " ~", so an id that is the start of a longer
    // one is not taken for it. The loop does not stop, so the last match wins; no match leaves the
    // current item as it was.
    static void PickType(TPickEdit* pick, const QString& type)
    {
        for (int i = 0; i < pick->count(); ++i)
            if (pick->itemText(i).startsWith(type + " ~"))
                pick->setCurrentIndex(i);
    }
    // Adds a general setting of owner TTest through the dialog; true when it was stored.
    bool AddThroughDialog(TFrameWrapperSystemConfiguration& page, const QString& key, const QString& type,
                          const QString& value, const QString& defaultValue = QString())
    {
        // The handler is registered before the click below because that click is what opens the
        // dialog. It fills every field, including an empty default when none is given, and presses
        // Add.
        EntityRoundTrip::WhenDialogOpens<TDialogEditSystemConfigurationGeneral>(
            [&](TDialogEditSystemConfigurationGeneral& d) {
                d.edObjectId->setText("TTest");
                d.edConfigId->setText(key);
                PickType(d.cbDataTypeId, type);
                d.edValue->setText(value);
                d.edDefaultValue->setText(defaultValue);
                d.bAdd->click();
            });
        QTest::mouseClick(page.FrameDataBrowserSystemConfigurationGeneral->bAdd, Qt::LeftButton);
        // Success is judged from the database through the manager, not from the dialog, so a
        // refusal shown as a message box returns false. Each caller passes a key that did not
        // exist before.
        return Config()->IsConfigurationGeneralExist("TTest", key);
    }
    void LogOnClerk()
    {
        Exec(
            "INSERT IGNORE INTO CRV_SYS_GroupAccessRight SELECT 'CLERKS', szFormId, szAccessRightId FROM "
            "CRV_SYS_AccessRight WHERE szFormId LIKE 'FrameDataBrowserSystemConfiguration%'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"CLERKS"}, "WP1");
        SignIn("clerk", "WP1");
    }
};
}  // namespace

TEST_F(SystemConfigurationScreens, GeneralSettingsRoundTripThroughListAndDialog)
{
    TFrameWrapperSystemConfiguration page;
    Show(page);
    Choose(page, "4000");
    // Runs the generic list-and-dialog round trip on the general list of owner 4000. edConfigId is
    // the key field, and the lambda reads back what the manager stored under that key.
    EntityRoundTrip::Run<TDialogEditSystemConfigurationGeneral, TEntryConfigurationInfo>(
        *page.FrameDataBrowserSystemConfigurationGeneral, kConfigurationGeneralFields, "edConfigId",
        [&](const QString& id) { return Config()->GetConfigurationGeneralInfo("4000", id); });
}

TEST_F(SystemConfigurationScreens, WorkplaceSettingsRoundTripThroughListAndDialog)
{
    TFrameWrapperSystemConfiguration page;
    Show(page);
    Choose(page, "4000");
    // Same round trip on the per-workplace list, with stored values read back for workplace WP1.
    EntityRoundTrip::Run<TDialogEditSystemConfigurationWorkplace, TEntryConfigurationInfo>(
        *page.FrameDataBrowserSystemConfigurationWorkplace, kConfigurationWorkplaceFields, "edConfigId",
        [&](const QString& id) { return Config()->GetConfigInfo("WP1", "4000", id); });
}

TEST_F(SystemConfigurationScreens, ChoosingAnOwnerFillsBothListsAndNewOwnersShowAtOnce)
{
    TFrameWrapperSystemConfiguration page;
    Show(page);
    auto& general = *page.FrameDataBrowserSystemConfigurationGeneral;
    auto& perWorkplace = *page.FrameDataBrowserSystemConfigurationWorkplace;
    // With no owner chosen yet, the page reports an empty owner, the general list is empty and its
    // Empty button is hidden.
    EXPECT_EQ(page.ObjectId(), "");
    EXPECT_EQ(general.dbgBrowser->RowCount(), 0);
    EXPECT_TRUE(general.bEmpty->isHidden());

    // Shared is a catalogue row with default 'dflt' and a value only for WP2. After TTest is
    // chosen it lands in the per-workplace list, while Seed stays the single general row.
    Exec("INSERT INTO CRV_SYS_Configuration VALUES ('TTest', 'Shared', 'dflt', 'string', '', 0)");
    Exec("INSERT INTO CRV_SYS_ConfigurationWorkplace VALUES ('WP2', 'TTest', 'Shared', 'wp2 only')");
    Choose(page, "TTest");
    ASSERT_EQ(general.dbgBrowser->RowCount(), 1);
    ASSERT_EQ(perWorkplace.dbgBrowser->RowCount(), 1);
    // WP1 has no value of its own: the list shows none, the program reads the default
    EXPECT_EQ(perWorkplace.dbgBrowser->Model()->index(0, 1).data().toString(), "");
    EXPECT_EQ(Config()->GetConfig("TTest", "WP1", "Shared"), "dflt");

    // Adding a new general key must keep TTest selected instead of resetting the owner box.
    EXPECT_TRUE(AddThroughDialog(page, "Brand new", "string", "x"));
    EXPECT_EQ(page.cbObjectId->findText("TTest"), page.cbObjectId->currentIndex());
    // The owner TNewOwner exists only as typed into the dialog; after the add it must appear in
    // the owner box without choosing again.
    Exec("DELETE FROM CRV_SYS_Configuration WHERE szObjectId = 'TTest'");
    EntityRoundTrip::WhenDialogOpens<TDialogEditSystemConfigurationGeneral>(
        [&](TDialogEditSystemConfigurationGeneral& d) {
            d.edObjectId->setText("TNewOwner");
            d.edConfigId->setText("First");
            PickType(d.cbDataTypeId, "string");
            d.bAdd->click();
        });
    QTest::mouseClick(general.bAdd, Qt::LeftButton);
    EXPECT_GE(page.cbObjectId->findText("TNewOwner"), 0);
    // SetUp clears only 4000 and TTest, so the new owner is removed here.
    Exec("DELETE FROM CRV_SYS_Configuration WHERE szObjectId = 'TNewOwner'");
}

TEST_F(SystemConfigurationScreens, ValuesAreCheckedByTheirDataType)
{
    // Each case names a data type, a value, a default, and whether the add should be stored.
    struct Case
    {
        const char* name;
        const char* type;
        const char* value;
        const char* defaultValue;
        bool stored;
    };
    // These cases run under the German locale set below. "12x" fails as an integer, while an empty
    // integer is stored. 2025-02-29 fails because 2025 is not a leap year, while "2025-2-7" passes
    // without leading zeros. "0,25" passes as a float with the decimal comma, and "TRUE" passes as
    // a boolean but "yes" does not. The default is checked too: "ten" is refused even with an
    // empty value, and "1.5x" is refused beside a valid "1.50".
    const Case cases[] = {
        {"integer with letters", "integer", "12x", "", false},
        {"empty integer", "integer", "", "", true},
        {"integer", "integer", "12", "", true},
        {"February 29th of a common year", "datetime", "2025-02-29", "", false},
        {"date without leading zeros", "datetime", "2025-2-7", "", true},
        {"decimal comma under a comma locale", "float", "0,25", "", true},
        {"boolean in capitals", "boolean", "TRUE", "", true},
        {"boolean word", "boolean", "yes", "", false},
        {"bad default without a value", "integer", "", "ten", false},
        {"bad default with a good value", "currency", "1.50", "1.5x", false},
    };
    // The default locale in force before the test is kept and set back at the end, since
    // QLocale::setDefault affects every QLocale created later in the process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFrameWrapperSystemConfiguration page;
    Show(page);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // A fresh key per case, "Case 1" to "Case 10", keeps a row stored by an earlier case from
        // making a later refusal look stored.
        const QString key = QString("Case %1").arg(++n);
        EXPECT_EQ(AddThroughDialog(page, key, c.type, c.value, c.defaultValue), c.stored);
        // A stored case must raise no message at all; a refused one must raise exactly the
        // data-type message, once.
        EXPECT_EQ(boxes, c.stored ? QStringList() : QStringList{"The value does not fit the data type."});
    }
    QLocale::setDefault(before);
}

TEST_F(SystemConfigurationScreens, AKeyLivesEitherGenerallyOrPerWorkplace)
{
    // Shared is a per-workplace key of TTest with default 'dflt', type string and note 'kept', and
    // it has a value only for WP2.
    Exec("INSERT INTO CRV_SYS_Configuration VALUES ('TTest', 'Shared', 'dflt', 'string', 'kept', 0)");
    Exec("INSERT INTO CRV_SYS_ConfigurationWorkplace VALUES ('WP2', 'TTest', 'Shared', 'wp2 value')");
    TFrameWrapperSystemConfiguration page;
    Show(page);
    Choose(page, "TTest");
    // Fills the per-workplace dialog with type integer, value 5, default 9 and a note. The test
    // can then see which of these the manager keeps when the catalogue row already exists.
    auto addPerWorkplace = [&](const QString& key) {
        EntityRoundTrip::WhenDialogOpens<TDialogEditSystemConfigurationWorkplace>(
            [&](TDialogEditSystemConfigurationWorkplace& d) {
                d.edObjectId->setText("TTest");
                d.edConfigId->setText(key);
                PickType(d.cbDataTypeId_DropdownList, "integer");
                d.edValue->setText("5");
                d.edDefaultValue->setText("9");
                d.memoNote->setPlainText("overwritten?");
                d.bAdd->click();
            });
        QTest::mouseClick(page.FrameDataBrowserSystemConfigurationWorkplace->bAdd, Qt::LeftButton);
    };
    // Seed is a general key of TTest, so adding it per workplace is refused.
    addPerWorkplace("Seed");
    EXPECT_EQ(boxes, QStringList{"This setting exists as a general setting of the owner."});
    boxes.clear();
    // The reverse also holds: Shared is per workplace, so it cannot be added as a general setting.
    EXPECT_FALSE(AddThroughDialog(page, "Shared", "string", "g"));
    EXPECT_EQ(boxes, QStringList{"This setting exists as a per-workplace setting of the owner."});

    // Only another workplace has the key: WP1 gets its value, the shared catalogue part stays.
    boxes.clear();
    addPerWorkplace("Shared");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(Config()->GetConfig("TTest", "WP1", "Shared"), "5");
    EXPECT_EQ(Config()->GetConfig("TTest", "WP2", "Shared"), "wp2 value");
    // WP3 has no value row, yet the info comes from the catalogue row, which still says dflt,
    // string and kept. The dialog's integer type, default 9 and note were not applied.
    const auto info = Config()->GetConfigInfo("WP3", "TTest", "Shared");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->szDefaultValue, "dflt");
    EXPECT_EQ(info->szDataTypeId, "string");
    EXPECT_EQ(info->szNote, "kept");
    // The second add for the same workplace finds WP1's value and is refused.
    addPerWorkplace("Shared");
    EXPECT_EQ(boxes, QStringList{"This setting already exists for your workplace."});
}

TEST_F(SystemConfigurationScreens, OutsideTheLockListOnlyTheValueChanges)
{
    // Grants CLERKS every right whose form id starts with FrameDataBrowserSystemConfiguration and
    // signs on as clerk at WP1, a user outside the lock list.
    LogOnClerk();
    TFrameWrapperSystemConfiguration page;
    Show(page);
    Choose(page, "TTest");
    auto& general = *page.FrameDataBrowserSystemConfigurationGeneral;
    ASSERT_EQ(general.dbgBrowser->RowCount(), 1);
    EntityRoundTrip::WhenDialogOpens<TDialogEditSystemConfigurationGeneral>(
        [&](TDialogEditSystemConfigurationGeneral& d) {
            // In the edit dialog this user can edit only the value.
            EXPECT_TRUE(d.edDefaultValue->isReadOnly());
            EXPECT_TRUE(d.memoNote->isReadOnly());
            EXPECT_TRUE(d.cbDataTypeId->IsReadOnly());
            EXPECT_FALSE(d.edValue->isReadOnly());
            d.edValue->setText("42");
            d.bSave->click();
        });
    QTest::mouseClick(general.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // The value saved from the dialog is what WP1 reads.
    EXPECT_EQ(Config()->GetConfig("TTest", "WP1", "Seed"), "42");

    // The manager holds the same line for every caller.
    TEntryConfiguration catalogue;
    catalogue.szObjectId = "TTest";
    catalogue.szConfigId = "Seed";
    catalogue.szDataTypeId = "integer";
    catalogue.szNote = "a note";
    catalogue.szDefaultValue = "7";
    TEntryConfigurationGeneral value;
    value.szObjectId = "TTest";
    value.szConfigId = "Seed";
    value.szValue = "43";
    // Only the default differs from the stored catalogue row ("7" against ""), yet the call
    // throws. The next two checks show that neither the value 43 nor the default was written.
    EXPECT_THROW(Config()->UpdateConfigurationGeneral(catalogue, value), EAppError);
    EXPECT_EQ(Config()->GetConfig("TTest", "WP1", "Seed"), "42");
    EXPECT_EQ(Config()->GetConfigDefaultValue("TTest", "Seed"), "");
    // With the default back to the stored empty one, the catalogue part is unchanged and the value
    // alone is updated.
    catalogue.szDefaultValue = "";
    Config()->UpdateConfigurationGeneral(catalogue, value);
    EXPECT_EQ(Config()->GetConfig("TTest", "WP1", "Seed"), "43");

    // Nor can the clerk put his own group on the list.
    EXPECT_THROW(Config()->UpdateConfig("TConfiguration", "WP1", kLockKey, "ADMINISTRATOR, CLERKS"), EAppError);
    // The refused call left the lock list as it was.
    EXPECT_EQ(Config()->GetConfig("TConfiguration", "WP1", kLockKey), "ADMINISTRATOR");

    // Once an administrator has listed the group, its members may change the catalogue part.
    SignIn("boss", "WP1");
    // The group is written as "clerks" in lower case, yet the clerk's group CLERKS is then
    // allowed, so group ids on the list are matched without regard to case.
    Config()->UpdateConfig("TConfiguration", "WP1", kLockKey, "ADMINISTRATOR, clerks");
    SignIn("clerk", "WP1");
    catalogue.szDefaultValue = "7";
    Config()->UpdateConfigurationGeneral(catalogue, value);
    EXPECT_EQ(Config()->GetConfigDefaultValue("TTest", "Seed"), "7");
    SignIn("boss", "WP1");
    // The list is set back to ADMINISTRATOR so that later tests start with the usual lock list.
    Config()->UpdateConfig("TConfiguration", "WP1", kLockKey, "ADMINISTRATOR");
}
