/*
 * Tests the fixed-asset category manager directly against the database, and also through its
 * browse frame and edit dialog. The FixedAssetCategories fixture empties the asset and category
 * tables and takes the manager from the factory. Its Browse helper runs PrepareDataBrowser with a
 * filter and returns the sorted CategoryId column. The screen tests show a
 * TFrameDataBrowserFixedAssetCategory, register a WhenDialogOpens callback that works the dialog,
 * and then click the frame button that opens it; message-box texts collect in `boxes`. Useful life
 * is stored as a count of months and shown split into years and months.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSpinBox>

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/Dialog_EditFixedAssetCategory.h"
#include "fixedassets/Frame_DataBrowserFixedAssetCategory.h"
#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "framework/Errors.h"
#include "tests/fixedassets/FixedAssetFixture.h"

namespace {
// Builds a test entry whose unit pair is always TIME/YEAR; `life` counts months, so the screen
// tests list 55 as 4/7, and the default description carries a newline.
TEntryFixedAssetCategory Category(const QString& id, const QString& name, int life = 60,
                                  const QString& description = "Cars\nand vans")
{
    TEntryFixedAssetCategory e;
    e.CategoryId = id;
    e.CategoryName = name;
    e.Description = description;
    e.UsefulLife = life;
    e.UomClassId = "TIME";
    e.UomId = "YEAR";
    return e;
}

class FixedAssetCategories : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_FA_Asset");
        Exec("DELETE FROM CRV_FA_Category");
        categories = factory->Get<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName());
    }
    QStringList Browse(const TBrowseFilter& filter)
    {
        TQuery dataset;
        categories->PrepareDataBrowser(dataset, filter);
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("CategoryId").AsString();
        // Sorted so that the checks do not depend on the order in which the query returns rows.
        ids.sort();
        return ids;
    }
    IFixedAssetCategory* categories = nullptr;
};
}  // namespace

TEST_F(FixedAssetCategories, AddReadUpdateAndDelete)
{
    // With no rows stored, the pair list is null rather than empty.
    EXPECT_EQ(categories->GetEntryPairData(), nullptr);
    categories->AddEntry(Category("VEH", "Vehicles", 55));
    // The quote and backslash in the id and the name check that values pass literally into the
    // database and come back unchanged.
    categories->AddEntry(Category("O'B\\1", "O'Brien \\ Co", 240, "it's"));

    const auto e = categories->GetEntry("O'B\\1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->CategoryName, "O'Brien \\ Co");
    EXPECT_EQ(e->Description, "it's");
    EXPECT_EQ(e->UsefulLife, 240);
    EXPECT_EQ(e->UomClassId, "TIME");
    EXPECT_EQ(e->UomId, "YEAR");
    EXPECT_TRUE(categories->IsEntryExist("VEH"));
    // An id shaped as a quoted OR clause must match nothing, not every row.
    EXPECT_FALSE(categories->IsEntryExist("VEH' OR '1'='1"));
    EXPECT_EQ(categories->GetEntry("nope"), nullptr);

    const auto pairs = categories->GetEntryPairData();
    ASSERT_NE(pairs, nullptr);
    // The pairs come back ordered by key, so "O'B\\1" sorts before "VEH", and each pair carries
    // the category name as its value.
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0]->Key, "O'B\\1");
    EXPECT_EQ((*pairs)[0]->Value, "O'Brien \\ Co");
    EXPECT_EQ((*pairs)[1]->Key, "VEH");

    // An update overwrites every field, here emptying the description; the id selects which row
    // changes.
    categories->UpdateEntry(Category("VEH", "Cars", 13, ""));
    EXPECT_EQ(categories->GetEntry("VEH")->CategoryName, "Cars");
    EXPECT_EQ(categories->GetEntry("VEH")->UsefulLife, 13);
    categories->DeleteEntry("VEH");
    EXPECT_FALSE(categories->IsEntryExist("VEH"));
    EXPECT_TRUE(categories->IsEntryExist("O'B\\1"));
}

// Only the keyword narrows the list; the workplace, date range and year do not. The match ignores
// case and looks at id or name: "build" finds only the name Buildings, and "veh" finds VEH.
TEST_F(FixedAssetCategories, TheListSearchesIdAndNameOfEveryWorkplace)
{
    AddWorkplaces({"W1"});
    categories->AddEntry(Category("VEH", "Vehicles"));
    categories->AddEntry(Category("BLD", "Buildings"));
    TBrowseFilter filter;
    filter.SetWorkplace("W1").SetDateRange(QDate(2030, 1, 1), QDate(2030, 12, 31)).SetYear(2030);
    EXPECT_EQ(Browse(filter), QStringList({"BLD", "VEH"}));
    EXPECT_EQ(Browse(filter.SetKeyword("build")), QStringList({"BLD"}));
    EXPECT_EQ(Browse(filter.SetKeyword("veh")), QStringList({"VEH"}));
    // A keyword shaped as SQL is matched as plain text, so it finds no category.
    EXPECT_EQ(Browse(filter.SetKeyword("' OR 1=1 -- ")), QStringList());
}

// Four writes are refused with EDatabaseError: a duplicate id, a name of blanks only on add, an
// update of an id that is not stored, and an update to an empty name. Afterwards VEH keeps its
// name, it is still the only row, and the connection reports no pending writes.
TEST_F(FixedAssetCategories, RefusedWritesLeaveTheDataAsItWas)
{
    categories->AddEntry(Category("VEH", "Vehicles", 55));
    EXPECT_THROW(categories->AddEntry(Category("VEH", "Twice")), EDatabaseError);
    EXPECT_THROW(categories->AddEntry(Category("BLD", "  ")), EDatabaseError);
    EXPECT_THROW(categories->UpdateEntry(Category("GHOST", "Ghost")), EDatabaseError);
    EXPECT_THROW(categories->UpdateEntry(Category("VEH", "")), EDatabaseError);
    EXPECT_EQ(categories->GetEntry("VEH")->CategoryName, "Vehicles");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Category"), 1);
    EXPECT_FALSE(connection->HasPendingWrites());
}

namespace {
class FixedAssetCategoryScreens : public TFixedAssetScreens
{
protected:
    void SetUp() override
    {
        TFixedAssetScreens::SetUp();
        categories = Manager<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName());
    }
    IFixedAssetCategory* categories = nullptr;
};
}  // namespace

TEST_F(FixedAssetCategoryScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserFixedAssetCategory frame;
    Show(frame);
    TDialogs::SetAnswerHook(nullptr);
    // Run gets the frame, the field list, edCategoryId as the key widget, a reader by id, a blank
    // id and a blank name as inputs to try, and UsefulLife, UomClassId and UomId as names set
    // apart; the next test checks those three through the split years and months editors.
    EntityRoundTrip::Run<TDialogEditFixedAssetCategory, TEntryFixedAssetCategory>(
        frame, kFixedAssetCategoryFields, "edCategoryId", [&](const QString& id) { return categories->GetEntry(id); },
        {{"edCategoryId", "  "}, {"edCategoryName", " "}}, {"UsefulLife", "UomClassId", "UomId"});
}

// Sets W1's largest unit for the category manager to "YR". The dialog opens at 1 year and 0
// months. Entering 4 years and 7 months stores 4 × 12 + 7 = 55 months with UomId YR, and the list
// shows "4/7" under units "YR/MONTH".
TEST_F(FixedAssetCategoryScreens, LifeIsTypedAsYearsAndMonthsAndListedWithTheUnitsOfTheSettings)
{
    // The workplace's own unit wins over the catalogue's; the other two keep the defaults.
    Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig(TFixedAssetCategoryConst::ManagerClassName(), "W1", TFixedAssetCategoryConst::LargestUomIdKey(),
                       "YR");
    TFrameDataBrowserFixedAssetCategory frame;
    Show(frame);
    EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetCategory>([&](TDialogEditFixedAssetCategory& d) {
        EXPECT_EQ(d.edUsefulLifeYears->value(), 1);
        EXPECT_EQ(d.edUsefulLifeMonths->value(), 0);
        QTest::keyClicks(d.edCategoryId, "VEH");
        QTest::keyClicks(d.edCategoryName, "Vehicles");
        d.edUsefulLifeYears->setValue(4);
        d.edUsefulLifeMonths->setValue(7);
        // Add stores the entry and keeps the dialog open, clearing the id and resetting life to 1
        // year and 0 months for the next entry.
        d.bAdd->click();
        EXPECT_TRUE(d.isVisible()) << "an add keeps the dialog open";
        EXPECT_EQ(d.edCategoryId->text(), "");
        EXPECT_EQ(d.edUsefulLifeYears->value(), 1);
        EXPECT_EQ(d.edUsefulLifeMonths->value(), 0);
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    // No message box may have appeared; any that did are joined into the failure text.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    const auto stored = categories->GetEntry("VEH");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->UsefulLife, 55);
    EXPECT_EQ(stored->UomClassId, "TIME");
    EXPECT_EQ(stored->UomId, "YR");
    EXPECT_EQ(Column(*frame.dbgBrowser, "CategoryId"), QStringList({"VEH"}));
    EXPECT_EQ(Column(*frame.dbgBrowser, "UsefulLifeComposite"), QStringList({"4/7"}));
    EXPECT_EQ(Column(*frame.dbgBrowser, "UomIdComposite"), QStringList({"YR/MONTH"}));

    // Edit: the id is read-only and not tested for existence; the life is shown split again.
    ASSERT_TRUE(frame.dbgBrowser->Locate("CategoryId", "VEH"));
    EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetCategory>([&](TDialogEditFixedAssetCategory& d) {
        EXPECT_TRUE(d.edCategoryId->isReadOnly());
        EXPECT_EQ(d.edCategoryId->text(), "VEH");
        EXPECT_EQ(d.edDescription->text(), "");
        EXPECT_EQ(d.edUsefulLifeYears->value(), 4);
        EXPECT_EQ(d.edUsefulLifeMonths->value(), 7);
        // 4 years and 11 months make 4 × 12 + 11 = 59 months, which is checked after the dialog
        // closes.
        d.edUsefulLifeMonths->setValue(11);
        d.edDescription->setText("Cars, vans");
        d.bSave->click();
        // An accepted save closes the dialog, so a dialog that is still visible means the save was
        // refused.
        EXPECT_FALSE(d.isVisible()) << "the save was refused";
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(categories->GetEntry("VEH")->UsefulLife, 59);
    EXPECT_EQ(categories->GetEntry("VEH")->Description, "Cars, vans");
    EXPECT_EQ(Column(*frame.dbgBrowser, "UsefulLifeComposite"), QStringList({"4/11"}));
}

TEST_F(FixedAssetCategoryScreens, WithoutWorkplaceSettingsTheListShowsTheCatalogueUnits)
{
    // Removing every workplace setting of the category manager makes the list fall back to the
    // catalogue units YEAR/MONTH.
    Exec(TSql::Fill("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = %s",
                    {TSql::Text(TFixedAssetCategoryConst::ManagerClassName())}));
    categories->AddEntry(Category("VEH", "Vehicles", 55));
    categories->AddEntry(Category("BLD", "Buildings", 240));
    categories->AddEntry(Category("TLS", "Tools", 11));
    TFrameDataBrowserFixedAssetCategory frame;
    Show(frame);
    Search(frame, "");
    QStringList rows;
    const QStringList ids = Column(*frame.dbgBrowser, "CategoryId");
    const QStringList lives = Column(*frame.dbgBrowser, "UsefulLifeComposite");
    const QStringList units = Column(*frame.dbgBrowser, "UomIdComposite");
    ASSERT_EQ(ids.size(), 3);
    // Each row's id, life and units are joined into one string before sorting, so the fields stay
    // paired while row order goes unchecked.
    for (int i = 0; i < ids.size(); ++i)
        rows << ids[i] + " " + lives[i] + " " + units[i];
    rows.sort();
    // 240 months list as 20/0, 11 months as 0/11, and 55 months as 4/7.
    EXPECT_EQ(rows, QStringList({"BLD 20/0 YEAR/MONTH", "TLS 0/11 YEAR/MONTH", "VEH 4/7 YEAR/MONTH"}));
}

// Each case opens the add dialog, types an id and a name, and clicks Add. It then expects exactly
// one message, the text of the case's key, with focus on the refused field. The cases fix the
// order of the checks. An empty id is reported before an empty name, and an existing id is also
// reported before an empty name; " VEH " is trimmed to VEH. A name of blanks only counts as empty.
TEST_F(FixedAssetCategoryScreens, RefusalsComeInTheirOrderAndStoreNothing)
{
    categories->AddEntry(Category("VEH", "Vehicles", 55));
    struct Case
    {
        const char* name;
        const char* id;
        const char* categoryName;
        const char* key;
        const char* focus;
    };
    const Case cases[] = {
        {"empty id", "  ", "Vehicles", "MsgErr__CategoryIdMustBeDefined", "edCategoryId"},
        {"empty id before empty name", "", "", "MsgErr__CategoryIdMustBeDefined", "edCategoryId"},
        {"existing id", "VEH", "Cars", "MsgErr__CategoryAlreadyExist", "edCategoryId"},
        {"existing id before empty name", " VEH ", " ", "MsgErr__CategoryAlreadyExist", "edCategoryId"},
        {"empty name", "BLD", "  ", "MsgErr__CategoryNameMustBeFilled", "edCategoryName"},
    };
    TFrameDataBrowserFixedAssetCategory frame;
    Show(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that every case compares only its own message.
        boxes.clear();
        EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAssetCategory>([&](TDialogEditFixedAssetCategory& d) {
            d.edCategoryId->setText(c.id);
            d.edCategoryName->setText(c.categoryName);
            d.bAdd->click();
            EXPECT_EQ(d.focusWidget()->objectName(), c.focus);
        });
        QTest::mouseClick(frame.bAdd, Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList({Text("DialogEditFixedAssetCategory", c.key)}));
    }
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Category"), 1);
    EXPECT_EQ(categories->GetEntry("VEH")->CategoryName, "Vehicles");
}

TEST_F(FixedAssetCategoryScreens, DeleteAsksItsQuestionAndRemovesTheRow)
{
    categories->AddEntry(Category("VEH", "Vehicles"));
    categories->AddEntry(Category("BLD", "Buildings"));
    TFrameDataBrowserFixedAssetCategory frame;
    Show(frame);
    Search(frame, "");
    // While rows are listed, bEmpty stays hidden.
    EXPECT_FALSE(frame.bEmpty->isVisibleTo(&frame));
    ASSERT_TRUE(frame.dbgBrowser->Locate("CategoryId", "VEH"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The delete question is the only message shown; the row is then removed, so the question was
    // answered yes, and the list is refreshed to BLD alone.
    EXPECT_EQ(boxes, QStringList({"Delete this asset category?"}));
    EXPECT_FALSE(categories->IsEntryExist("VEH"));
    EXPECT_EQ(Column(*frame.dbgBrowser, "CategoryId"), QStringList({"BLD"}));
}
