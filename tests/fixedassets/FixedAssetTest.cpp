/*
 * Tests the fixed-asset and asset-category managers directly against the database, then through
 * their browse frames and the edit dialog. FixedAssets works on a database holding workplaces W1
 * and W2 and categories VEH (life 55) and BLD (life 240). FixedAssetScreens adds the same
 * categories on top of the window fixture, where clerk1 is logged on at W1 and each message box is
 * recorded and answered Yes. The tests cover category values seen on an asset, ids that are no
 * number, workplace and keyword filtering, database refusals and trimming. The screen tests cover
 * add, edit, delete and the messages shown when the database refuses.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "fixedassets/Dialog_EditFixedAsset.h"
#include "fixedassets/Frame_DataBrowserFixedAsset.h"
#include "fixedassets/Frame_DataBrowserFixedAssetCategory.h"
#include "fixedassets/InterfaceFixedAsset.h"
#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "framework/Errors.h"
#include "tests/fixedassets/FixedAssetFixture.h"
#include "ui/PickEdit.h"

namespace {
// Every category built here uses the units TIME and YEAR, which the tests later expect to read
// back on an asset.
TEntryFixedAssetCategory Category(const QString& id, const QString& name, int life)
{
    TEntryFixedAssetCategory e;
    e.CategoryId = id;
    e.CategoryName = name;
    e.UsefulLife = life;
    e.UomClassId = "TIME";
    e.UomId = "YEAR";
    return e;
}

// The asset carries no id; AddEntry assigns one, and tests find it again by name through IdOf.
TEntryFixedAsset Asset(const QString& name, const QString& category, const QString& workplace,
                       const QString& description = "")
{
    TEntryFixedAsset e;
    e.AssetName = name;
    e.CategoryId = category;
    e.WorkplaceId = workplace;
    e.Description = description;
    return e;
}

class FixedAssets : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_FA_Asset");
        Exec("DELETE FROM CRV_FA_Category");
        AddWorkplaces({"W1", "W2"});
        categories = factory->Get<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName());
        assets = factory->Get<IFixedAsset>(TFixedAssetConst::ManagerClassName());
        categories->AddEntry(Category("VEH", "Vehicles", 55));
        categories->AddEntry(Category("BLD", "Buildings", 240));
    }
    QString IdOf(const QString& name)
    {
        // TSql::Text turns the name into an SQL text literal, so names with quotes such as "Truck
        // 'B'" still match.
        return SelectText(TSql::Fill("SELECT AssetId FROM CRV_FA_Asset WHERE AssetName = %s", {TSql::Text(name)}));
    }
    // Returns "name/category name" per row, sorted, so comparisons do not depend on the order the
    // query returns.
    QStringList Browse(const QString& workplace, const QString& keyword)
    {
        TQuery dataset;
        assets->PrepareDataBrowser(dataset, TBrowseFilter().SetWorkplace(workplace).SetKeyword(keyword));
        QStringList names;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            names << dataset.FieldByName("AssetName").AsString() + "/" + dataset.FieldByName("CategoryName").AsString();
        names.sort();
        return names;
    }
    IFixedAssetCategory* categories = nullptr;
    IFixedAsset* assets = nullptr;
};
}  // namespace

TEST_F(FixedAssets, AnAssetCarriesTheLifeAndUnitsOfItsCategory)
{
    // A quote in the name and a backslash in the description check that text comes back unchanged.
    assets->AddEntry(Asset("Truck 'B'", "VEH", "W1", "Blue \\ long"));
    const QString id = IdOf("Truck 'B'");
    ASSERT_FALSE(id.isEmpty());
    const auto e = assets->GetEntry(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AssetId, id);
    EXPECT_EQ(e->AssetName, "Truck 'B'");
    EXPECT_EQ(e->Description, "Blue \\ long");
    EXPECT_EQ(e->CategoryId, "VEH");
    EXPECT_EQ(e->CategoryName, "Vehicles");
    EXPECT_EQ(e->WorkplaceId, "W1");
    EXPECT_EQ(e->UsefulLife, 55);
    EXPECT_EQ(e->UomClassId, "TIME");
    EXPECT_EQ(e->UomId, "YEAR");
    // Blanks around the id are accepted by GetAssetName.
    EXPECT_EQ(assets->GetAssetName(" " + id + " "), "Truck 'B'");

    TEntryFixedAsset changed = *e;
    changed.AssetName = "Warehouse";
    changed.CategoryId = "BLD";
    assets->UpdateEntry(changed);
    // Moving the asset from VEH to BLD changes its life from 55 to 240, so the life is read from
    // the category.
    EXPECT_EQ(assets->GetEntry(id)->UsefulLife, 240);
    EXPECT_EQ(assets->GetAssetName(id), "Warehouse");

    assets->DeleteEntry(id);
    EXPECT_EQ(assets->GetEntry(id), nullptr);
}

TEST_F(FixedAssets, IdsThatAreNoNumberFindNothing)
{
    assets->AddEntry(Asset("Truck", "VEH", "W1"));
    const QString id = IdOf("Truck");
    // Cases are an empty id, letters, digits with a trailing letter, an SQL tail and a hex prefix;
    // none may find, delete or update the real asset.
    for (const QString& bad : {QString(), QString("x"), id + "x", id + " OR 1=1", "0x" + id}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(assets->GetEntry(bad), nullptr);
        EXPECT_EQ(assets->GetAssetName(bad), "");
        assets->DeleteEntry(bad);
        EXPECT_NE(assets->GetEntry(id), nullptr);
        TEntryFixedAsset update = Asset("Changed", "VEH", "W1");
        update.AssetId = bad;
        EXPECT_THROW(assets->UpdateEntry(update), EDatabaseError);
        // The refused update must leave the stored name as it was.
        EXPECT_EQ(assets->GetAssetName(id), "Truck");
    }
}

TEST_F(FixedAssets, TheListShowsOneWorkplaceAndSearchesIdNameAndCategory)
{
    assets->AddEntry(Asset("Truck", "VEH", "W1"));
    assets->AddEntry(Asset("Depot", "BLD", "W1"));
    assets->AddEntry(Asset("Crane", "VEH", "W2"));
    EXPECT_EQ(Browse("W1", ""), QStringList({"Depot/Buildings", "Truck/Vehicles"}));
    EXPECT_EQ(Browse("W2", ""), QStringList({"Crane/Vehicles"}));
    // "vehic" matches the category name Vehicles in another case, and "bld" matches the category
    // id.
    EXPECT_EQ(Browse("W1", "vehic"), QStringList({"Truck/Vehicles"}));
    EXPECT_EQ(Browse("W1", "bld"), QStringList({"Depot/Buildings"}));
    EXPECT_EQ(Browse("W1", IdOf("Depot")), QStringList({"Depot/Buildings"}));
    // A quote-led SQL tail is searched as plain text and finds nothing.
    EXPECT_EQ(Browse("W1", "' OR 1=1 -- "), QStringList());
}

TEST_F(FixedAssets, TheDatabaseRefusesWhatCouldNeverBeAcquired)
{
    struct Case
    {
        const char* name;
        TEntryFixedAsset asset;
    };
    // Each case breaks exactly one rule, so each refusal is checked alone.
    const Case cases[] = {
        {"empty name", Asset("", "VEH", "W1")},
        {"blank name", Asset("   ", "VEH", "W1")},
        {"a name of tabs and line ends", Asset(" \t\r\n ", "VEH", "W1")},
        {"no category", Asset("Truck", "", "W1")},
        {"a category of blanks", Asset("Truck", "\t \n", "W1")},
        {"unknown category", Asset("Truck", "SHIP", "W1")},
        {"unknown workplace", Asset("Truck", "VEH", "W9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(assets->AddEntry(c.asset), EDatabaseError);
    }
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_FA_Asset"), 0);
    // After all seven refusals no row exists and no write is left pending on the connection.
    EXPECT_FALSE(connection->HasPendingWrites());

    assets->AddEntry(Asset("Truck", "VEH", "W1"));
    // VEH is now used by an asset, so its delete is refused and the category stays.
    EXPECT_THROW(categories->DeleteEntry("VEH"), EDatabaseError);
    EXPECT_TRUE(categories->IsEntryExist("VEH"));
}

// A name is trimmed as the program trims what is typed: every blank at both ends goes (tabs,
// line ends, Unicode spaces), the blanks inside stay.
TEST_F(FixedAssets, NamesAreStoredTrimmedOfEveryBlankAtTheirEnds)
{
    const struct
    {
        const char* name;
        QString typed, stored;
    } cases[] = {
        {"spaces, a tab and a line end", " \t padded \r\n", "padded"},
        {"blanks inside stay", "\tTruck \t 2\n", "Truck \t 2"},
        {"a no-break and an ideographic space", QString::fromUtf8("\u00a0Crane\u3000"), "Crane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Checks that QString::trimmed yields the expected value, so the rule tested here is Qt's
        // trim.
        EXPECT_EQ(c.typed.trimmed(), c.stored) << "the program's own rule";
        Exec("DELETE FROM CRV_FA_Asset");
        // The category id is also typed with blanks and must be stored as VEH.
        assets->AddEntry(Asset(c.typed, " VEH\t", "W1"));
        // The table was emptied above, so the highest id is the asset just added.
        const QString id = SelectText("SELECT MAX(AssetId) FROM CRV_FA_Asset");
        EXPECT_EQ(assets->GetAssetName(id), c.stored);
        EXPECT_EQ(assets->GetEntry(id)->CategoryId, "VEH");
        auto e = assets->GetEntry(id);
        // Blanks added on update are trimmed too, giving the same stored name.
        e->AssetName = "\r\n" + c.typed + " ";
        assets->UpdateEntry(*e);
        EXPECT_EQ(assets->GetAssetName(id), c.stored);
    }
    // Category id and name are both trimmed on add; the entry is then found under the plain id
    // SHIP.
    categories->AddEntry(Category("\tSHIP ", "\n Ships \t", 120));
    const auto ship = categories->GetEntry("SHIP");
    ASSERT_TRUE(ship);
    EXPECT_EQ(ship->CategoryName, "Ships");
}

namespace {
class FixedAssetScreens : public TFixedAssetScreens
{
protected:
    void SetUp() override
    {
        TFixedAssetScreens::SetUp();
        categories = Manager<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName());
        assets = Manager<IFixedAsset>(TFixedAssetConst::ManagerClassName());
        categories->AddEntry(Category("VEH", "Vehicles", 55));
        categories->AddEntry(Category("BLD", "Buildings", 240));
    }
    // Counts assets of all workplaces, not only those the logged-on user sees.
    int Count() { return SelectCount("SELECT COUNT(*) FROM CRV_FA_Asset"); }
    IFixedAssetCategory* categories = nullptr;
    IFixedAsset* assets = nullptr;
};
}  // namespace

TEST_F(FixedAssetScreens, TheListShowsTheUsersAssetsGroupedByCategoryAndFindsAnId)
{
    // Ids are set directly so the test can search for 17; the W2 crane must not show for the W1
    // user.
    Exec(
        "INSERT INTO CRV_FA_Asset (AssetId, AssetName, CategoryId, WorkplaceId) VALUES "
        "(17, 'Truck', 'VEH', 'W1'), (3, 'Van', 'VEH', 'W1'), (5, 'Depot', 'BLD', 'W1'), (18, 'Crane', 'VEH', 'W2')");
    TFrameDataBrowserFixedAsset frame;
    Show(frame);
    Search(frame, "");
    QStringList names = Column(*frame.dbgBrowser, "AssetName");
    names.sort();
    EXPECT_EQ(names, QStringList({"Depot", "Truck", "Van"}));
    const QStringList groups = Groups(*frame.dbgBrowser);
    ASSERT_EQ(groups.size(), 2);
    // Groups come in category order, BLD before VEH, each caption ending in "id ~ name".
    EXPECT_TRUE(groups[0].endsWith("BLD ~ Buildings")) << groups[0].toStdString();
    EXPECT_TRUE(groups[1].endsWith("VEH ~ Vehicles")) << groups[1].toStdString();

    Search(frame, "17");
    // The keyword 17 finds only the asset with that id, and it becomes the current row.
    EXPECT_EQ(Column(*frame.dbgBrowser, "AssetId"), QStringList({"17"}));
    EXPECT_EQ(frame.Value("AssetName"), "Truck");
}

TEST_F(FixedAssetScreens, AddKeepsTheCategoryEditUsesTheAddTitleDeleteAsks)
{
    TFrameDataBrowserFixedAsset frame;
    Show(frame);
    Search(frame, "");
    const QString title = Text("FrameDataBrowserFixedAsset", "DialogEditFixedAsset__TitleAdd");
    const QString newId = Text("DialogEditFixedAsset", "Caption__AssetIdNew");
    ASSERT_FALSE(newId.isEmpty());
    // The callback runs inside the dialog opened by the click below, so it is registered first.
    EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAsset>([&](TDialogEditFixedAsset& d) {
        EXPECT_EQ(d.windowTitle(), title);
        EXPECT_EQ(d.edAssetId->text(), newId);
        EXPECT_TRUE(d.edAssetId->isReadOnly());
        ASSERT_EQ(d.edAssetCategory_DropdownList->count(), 2);
        d.edAssetCategory_DropdownList->SetText("VEH ~ Vehicles");
        QTest::keyClicks(d.edAssetName, "Truck");
        d.edDescription->setText("Blue");
        // Add saves and keeps the dialog open: id back to the new-id caption, name and description
        // cleared, category kept, focus on the name.
        d.bAdd->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edAssetId->text(), newId);
        EXPECT_EQ(d.edAssetName->text(), "");
        EXPECT_EQ(d.edDescription->text(), "");
        EXPECT_EQ(d.edAssetCategory_DropdownList->Text(), "VEH ~ Vehicles");
        EXPECT_EQ(d.focusWidget(), d.edAssetName);
        QTest::keyClicks(d.edAssetName, "Van");
        d.bAdd->click();
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    // No box at all means both adds were accepted; two assets are then stored.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(Count(), 2);
    QStringList names = Column(*frame.dbgBrowser, "AssetName");
    names.sort();
    EXPECT_EQ(names, QStringList({"Truck", "Van"}));

    // Locate makes Truck the current row, so Edit opens that asset.
    ASSERT_TRUE(frame.dbgBrowser->Locate("AssetName", "Truck"));
    const QString id = frame.Value("AssetId");
    EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAsset>([&](TDialogEditFixedAsset& d) {
        // The edit dialog shows the same title as add.
        EXPECT_EQ(d.windowTitle(), title);
        EXPECT_EQ(d.edAssetId->text(), id);
        EXPECT_EQ(d.edDescription->text(), "Blue");
        EXPECT_EQ(d.edAssetCategory_DropdownList->Text(), "VEH ~ Vehicles");
        d.edAssetName->setText("Big truck");
        d.edAssetCategory_DropdownList->SetText("BLD ~ Buildings");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << "the save was refused";
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    const auto stored = assets->GetEntry(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->AssetName, "Big truck");
    EXPECT_EQ(stored->CategoryId, "BLD");
    EXPECT_EQ(stored->WorkplaceId, "W1");
    EXPECT_TRUE(frame.dbgBrowser->Locate("AssetName", "Big truck"));

    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The single box is the delete confirmation; the hook's Yes lets the delete run, leaving one
    // asset.
    EXPECT_EQ(boxes, QStringList({"Delete this asset?"}));
    EXPECT_EQ(assets->GetEntry(id), nullptr);
    EXPECT_EQ(Count(), 1);
}

TEST_F(FixedAssetScreens, AnAssetWithoutNameOrKnownCategoryIsRefusedWithTheFieldsMessage)
{
    struct Case
    {
        const char* name;
        const char* assetName;
        const char* pick;            // the category picked
        bool categoryGoneMeanwhile;  // another user deletes it while the dialog is open
        const char* message;
    };
    // The last case deletes BLD after the dialog opened, so the dialog still offers it and the
    // database refuses the insert.
    const Case cases[] = {
        {"empty name", "", "VEH ~ Vehicles", false, "Asset name must be filled."},
        {"blank name", "   ", "VEH ~ Vehicles", false, "Asset name must be filled."},
        {"no category picked", "Truck", "", false, "Category id must be filled."},
        {"category deleted meanwhile", "Truck", "BLD ~ Buildings", true,
         "Category id names a record that does not exist in asset categories."},
    };
    TFrameDataBrowserFixedAsset frame;
    Show(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // An earlier case may have deleted BLD, so it is restored before each case.
        if (!categories->IsEntryExist("BLD"))
            categories->AddEntry(Category("BLD", "Buildings", 240));
        EntityRoundTrip::WhenDialogOpens<TDialogEditFixedAsset>([&](TDialogEditFixedAsset& d) {
            if (c.categoryGoneMeanwhile)
                Exec("DELETE FROM CRV_FA_Category WHERE CategoryId = 'BLD'");
            d.edAssetCategory_DropdownList->SetText(c.pick);
            d.edAssetName->setText(c.assetName);
            d.bAdd->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.edAssetName->text(), c.assetName) << "the input stays for correction";
        });
        QTest::mouseClick(frame.bAdd, Qt::LeftButton);
        // Exactly one box per case, and no asset stored.
        EXPECT_EQ(boxes, QStringList({c.message}));
        EXPECT_EQ(Count(), 0);
    }
}

TEST_F(FixedAssetScreens, ACategoryWithAssetsCannotBeDeletedAndTheUserReadsWhy)
{
    // The asset belongs to W2, yet it still blocks deleting VEH for the W1 user.
    assets->AddEntry(Asset("Truck", "VEH", "W2"));
    TFrameDataBrowserFixedAssetCategory frame;
    Show(frame);
    Search(frame, "");
    ASSERT_TRUE(frame.dbgBrowser->Locate("CategoryId", "VEH"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The first box is the confirmation answered Yes; the second is the refusal.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], "Delete this asset category?");
    EXPECT_EQ(boxes[1], "This record is still used by assets; it cannot be deleted.");
    EXPECT_TRUE(categories->IsEntryExist("VEH"));
    // The list still shows both categories after the refused delete.
    EXPECT_EQ(Column(*frame.dbgBrowser, "CategoryId").size(), 2);
}
