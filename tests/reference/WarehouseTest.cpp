/*
 * Tests the warehouse manager and the warehouse list frame and edit dialog. Warehouses are keyed
 * by workplace and id, so "MAIN" can exist in WP1 and WP2 at the same time. Browse runs the
 * manager's browse query with a keyword and a workplace and returns the ids in list order.
 * WarehouseScreens logs on a clerk at WP1, so the screens list and add warehouses for WP1 only.
 * TearDown removes the dialog answer hook that a test may have set.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "reference/Dialog_EditWarehouse.h"
#include "reference/Frame_DataBrowserWarehouse.h"
#include "reference/InterfaceWarehouse.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"

namespace {
// Builds a warehouse entry. The description defaults to "Dry goods", which the keyword search
// never sees.
TEntryWarehouse Store(const QString& wp, const QString& id, const QString& name,
                      const QString& description = "Dry goods")
{
    TEntryWarehouse e;
    e.szWorkplaceId = wp;
    e.szWarehouseId = id;
    e.szWarehouseName = name;
    e.szDescription = description;
    return e;
}

class Warehouses : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_INV_Warehouse");
        // The workplace id "W'3" contains a quote, so the workplace filter must quote it.
        AddWorkplaces({"WP1", "WP2", "W'3"});
        warehouses = factory->Get<IWarehouse>(TWarehouseConstants::ManagerClassName());
    }
    // In the list's order (by name).
    QStringList Browse(const QString& workplace, const QString& typed)
    {
        TQuery dataset;
        warehouses->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace(workplace));
        QStringList ids;
        // Walks the dataset from First to Eof, so the returned ids keep the query's order.
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szWarehouseId").AsString();
        return ids;
    }
    IWarehouse* warehouses = nullptr;
};
}  // namespace

TEST_F(Warehouses, AddFindEditAndDeletePerWorkplace)
{
    warehouses->AddEntry(Store("WP1", "MAIN", "Zeta main", "Cold store"));
    // An id and a name with a quote and a backslash check that both are stored and searched as
    // literal text.
    warehouses->AddEntry(Store("WP1", "O'B\\1", "Alpha O'Brien \\ yard"));
    warehouses->AddEntry(Store("WP2", "MAIN", "Beta"));
    warehouses->AddEntry(Store("W'3", "SIDE", "Side"));

    const auto e = warehouses->GetEntry("WP1", "MAIN");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->szWarehouseName, "Zeta main");
    EXPECT_EQ(e->szDescription, "Cold store");
    EXPECT_EQ(e->szWorkplaceName, "WP1");

    // Ordered by name: "Alpha O'Brien" comes before "Zeta main", although MAIN was added first.
    EXPECT_EQ(Browse("WP1", ""), QStringList({"O'B\\1", "MAIN"}));  // by name
    // The keyword matches regardless of letter case and takes the quote and backslash literally.
    EXPECT_EQ(Browse("WP1", "o'brien \\"), QStringList({"O'B\\1"}));
    EXPECT_EQ(Browse("WP1", "beta"), QStringList());  // another workplace's name
    EXPECT_EQ(Browse("WP1", "cold"), QStringList());  // the description is not searched
    EXPECT_EQ(Browse("W'3", ""), QStringList({"SIDE"}));
    // Text shaped like SQL is matched as a plain keyword, so no row is returned.
    EXPECT_EQ(Browse("WP1", "' OR 1=1 -- "), QStringList());

    warehouses->UpdateEntry(Store("WP1", "MAIN", "Main", "Changed"));
    EXPECT_EQ(warehouses->GetEntry("WP1", "MAIN")->szWarehouseName, "Main");
    EXPECT_EQ(warehouses->GetEntry("WP2", "MAIN")->szWarehouseName, "Beta");

    warehouses->DeleteEntry("WP1", "MAIN");
    EXPECT_EQ(warehouses->GetEntry("WP1", "MAIN"), nullptr);
    EXPECT_NE(warehouses->GetEntry("WP2", "MAIN"), nullptr);
}

TEST_F(Warehouses, NamesAndPairsOfAWorkplace)
{
    EXPECT_EQ(warehouses->GetEntryPairData("WP1"), nullptr);
    QString name = "stale";
    // With no warehouse, GetWarehouseName overwrites the caller's string with an empty one instead
    // of leaving "stale".
    warehouses->GetWarehouseName("WP1", "MAIN", name);
    EXPECT_EQ(name, "");

    warehouses->AddEntry(Store("WP1", "MAIN", "Main store"));
    warehouses->AddEntry(Store("WP2", "MAIN", "Other"));
    warehouses->GetWarehouseName("WP1", "MAIN", name);
    EXPECT_EQ(name, "Main store");
    const auto pairs = warehouses->GetEntryPairData("WP1");
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 1u);
    // Only WP1's warehouse is listed, although WP2 also has "MAIN".
    EXPECT_EQ((*pairs)[0]->Key + "=" + (*pairs)[0]->Value, "MAIN=Main store");
}

TEST_F(Warehouses, RefusedWritesRaiseAndLeaveTheDataAsItWas)
{
    warehouses->AddEntry(Store("WP1", "MAIN", "Main"));
    // A duplicate key, an empty id, an unknown workplace and an update of a row that does not
    // exist are each refused by the database.
    EXPECT_THROW(warehouses->AddEntry(Store("WP1", "MAIN", "Twice")), EDatabaseError);
    EXPECT_THROW(warehouses->AddEntry(Store("WP1", "", "No id")), EDatabaseError);
    EXPECT_THROW(warehouses->AddEntry(Store("NOWP", "X", "No workplace")), EDatabaseError);
    EXPECT_THROW(warehouses->UpdateEntry(Store("WP2", "MAIN", "Ghost")), EDatabaseError);
    EXPECT_EQ(warehouses->GetEntry("WP1", "MAIN")->szWarehouseName, "Main");
    // After the refusals exactly one row remains and the connection holds no unfinished writes.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Warehouse"), 1);
    EXPECT_FALSE(connection->HasPendingWrites());

    auto* workplaces = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    // A workplace that still has a warehouse cannot be deleted.
    EXPECT_THROW(workplaces->DeleteEntry("WP1"), EDatabaseError);
    EXPECT_NE(warehouses->GetEntry("WP1", "MAIN"), nullptr);
}

namespace {
class WarehouseScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_INV_Warehouse");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"WP1", "WP2"});
        // The clerk is an administrator placed at WP1, so the frame below lists WP1's warehouses.
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        warehouses = dm->Factory->Get<IWarehouse>(TWarehouseConstants::ManagerClassName());
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IWarehouse* warehouses = nullptr;
};
}  // namespace

TEST_F(WarehouseScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserWarehouse frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Round-trips every field in kWarehouseFields through the list and dialog, reading each saved
    // record back from WP1 by id.
    EntityRoundTrip::Run<TDialogEditWarehouse, TEntryWarehouse>(
        frame, kWarehouseFields, "edWarehouseId", [&](const QString& id) { return warehouses->GetEntry("WP1", id); },
        {}, {"szWorkplaceId"});
}

TEST_F(WarehouseScreens, TheDatabasesRefusalShowsAndTheInputStays)
{
    QStringList boxes;
    // Records every message box and answers Yes, so the delete confirmation later goes ahead.
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrYes;
    });
    warehouses->AddEntry(Store("WP2", "MAIN", "Other workplace"));
    TFrameDataBrowserWarehouse frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // WP2's warehouse does not show in the WP1 list.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);

    EntityRoundTrip::WhenDialogOpens<TDialogEditWarehouse>([&](TDialogEditWarehouse& d) {
        QTest::keyClicks(d.edWarehouseName, "No id");
        // The dialog passes the empty id on, the database refuses it, and the dialog shows the
        // message while keeping the typed name.
        d.bAdd->click();  // the empty id reaches the database, which refuses it
        EXPECT_EQ(d.edWarehouseName->text(), "No id");
        // "MAIN" is taken in WP2 but free in WP1, so this add succeeds.
        QTest::keyClicks(d.edWarehouseId, "MAIN");  // the other workplace's id is free here
        d.bAdd->click();
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    // Only the refusal produced a box; the successful add showed none.
    EXPECT_EQ(boxes, QStringList({"The warehouse id must be filled."}));
    ASSERT_NE(warehouses->GetEntry("WP1", "MAIN"), nullptr);
    EXPECT_EQ(warehouses->GetEntry("WP1", "MAIN")->szWarehouseName, "No id");
    // The refused add left no row with an empty id.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Warehouse WHERE szWarehouseId = ''"), 0);

    // edit: the id is read-only, the name changes
    ASSERT_TRUE(frame.dbgBrowser->Locate("szWarehouseId", "MAIN"));
    EntityRoundTrip::WhenDialogOpens<TDialogEditWarehouse>([&](TDialogEditWarehouse& d) {
        EXPECT_TRUE(d.edWarehouseId->isReadOnly());
        d.edWarehouseName->setText("Main store");
        d.bSave->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_EQ(warehouses->GetEntry("WP1", "MAIN")->szWarehouseName, "Main store");
    // The edit changed WP1's MAIN only; WP2's MAIN keeps its name.
    EXPECT_EQ(warehouses->GetEntry("WP2", "MAIN")->szWarehouseName, "Other workplace");

    boxes.clear();
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // Delete asks once, the hook answers Yes, and the row is gone.
    EXPECT_EQ(boxes, QStringList({"Delete this warehouse?"}));
    EXPECT_EQ(warehouses->GetEntry("WP1", "MAIN"), nullptr);
}
