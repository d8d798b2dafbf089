/*
 * Tests the shipping-method reference data in two ways. ShippingMethods calls the IShippingMethod
 * manager directly against the database, and ShippingMethodScreens drives the browse frame and
 * edit dialog as a clerk logged on at WP1. Each fixture clears CRV_GEN_ShippingMethod and adds its
 * workplaces in SetUp, so every test starts with no methods. Methods are keyed by workplace and id
 * together, so the same id may exist in two workplaces, and reads, updates and deletes must touch
 * only the named workplace's row. Screen tests answer message boxes through TDialogs' answer hook,
 * which records each message, and TearDown removes that hook again.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "reference/Dialog_EditShippingMethod.h"
#include "reference/Frame_DataBrowserShippingMethod.h"
#include "reference/InterfaceShippingMethod.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"

namespace {
// Builds an entry for one workplace and id. The default description spans two lines, so the tests
// also check that stored text keeps its line break.
TEntryShippingMethod Method(const QString& wp, const QString& id, const QString& description = "By road\nDoor to door")
{
    TEntryShippingMethod e;
    e.szWorkplaceId = wp;
    e.szShippingMethodId = id;
    e.szDescription = description;
    return e;
}

class ShippingMethods : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_GEN_ShippingMethod");
        // W'3 contains a quote, so the tests can check that a workplace id with a quote is stored,
        // filtered and browsed as plain text.
        AddWorkplaces({"WP1", "WP2", "W'3"});
        methods = factory->Get<IShippingMethod>(TShippingMethodConstants::ManagerClassName());
    }
    // Runs the manager's browse query for one workplace and keyword and returns "workplace/id"
    // strings. The list is sorted so results compare without depending on the query's row order.
    QStringList Browse(const QString& workplace, const QString& typed)
    {
        TQuery dataset;
        methods->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace(workplace));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szWorkplaceId").AsString() + "/" +
                       dataset.FieldByName("szShippingMethodId").AsString();
        ids.sort();
        return ids;
    }
    IShippingMethod* methods = nullptr;
};
}  // namespace

TEST_F(ShippingMethods, AddFindEditAndDeletePerWorkplace)
{
    methods->AddEntry(Method("WP1", "TRUCK"));
    // This id contains a quote and a backslash, so the keyword searches below can check that both
    // characters are matched literally.
    methods->AddEntry(Method("WP1", "O'B\\1"));
    methods->AddEntry(Method("WP2", "TRUCK", "Other workplace"));
    methods->AddEntry(Method("W'3", "SHIP"));

    const auto e = methods->GetEntry("WP1", "TRUCK");
    ASSERT_NE(e, nullptr);
    // GetEntry also fills the workplace name, which is expected to read WP1 for this workplace.
    EXPECT_EQ(e->szWpName, "WP1");
    EXPECT_EQ(e->szDescription, "By road\nDoor to door");
    EXPECT_EQ(methods->GetEntry("WP2", "TRUCK")->szDescription, "Other workplace");

    // An empty keyword lists every method of WP1 and none of WP2's, even though WP2 also has a
    // TRUCK.
    EXPECT_EQ(Browse("WP1", ""), QStringList({"WP1/O'B\\1", "WP1/TRUCK"}));
    EXPECT_EQ(Browse("WP1", "O'B\\"), QStringList({"WP1/O'B\\1"}));
    EXPECT_EQ(Browse("WP1", "wp1"), QStringList({"WP1/O'B\\1", "WP1/TRUCK"}));  // the workplace id matches too
    EXPECT_EQ(Browse("W'3", ""), QStringList({"W'3/SHIP"}));
    EXPECT_EQ(Browse("WP2", "ship"), QStringList());
    // A keyword made of quotes and SQL syntax is matched as text, so it finds nothing rather than
    // widening the list.
    EXPECT_EQ(Browse("WP1", "' OR 1=1 -- "), QStringList());

    // The update is keyed by workplace and id, so WP2's TRUCK keeps its own description.
    methods->UpdateEntry(Method("WP1", "TRUCK", "Changed"));
    EXPECT_EQ(methods->GetEntry("WP1", "TRUCK")->szDescription, "Changed");
    EXPECT_EQ(methods->GetEntry("WP2", "TRUCK")->szDescription, "Other workplace");

    methods->DeleteEntry("WP1", "TRUCK");
    EXPECT_FALSE(methods->IsEntryExist("WP1", "TRUCK"));
    EXPECT_TRUE(methods->IsEntryExist("WP2", "TRUCK"));
}

TEST_F(ShippingMethods, ListsOfAWorkplaceWithoutMethodsAreNoLists)
{
    // A workplace with no methods yields null from both list calls, not an empty list.
    EXPECT_EQ(methods->GetEntries("WP1"), nullptr);
    EXPECT_EQ(methods->GetPairEntries("WP1"), nullptr);
    methods->AddEntry(Method("WP1", "AIR"));
    methods->AddEntry(Method("WP2", "SEA"));
    const auto entries = methods->GetEntries("WP1");
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0]->szShippingMethodId, "AIR");
    const auto pairs = methods->GetPairEntries("WP1");
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ((*pairs)[0]->Key, "AIR");
    // The pair's value stays empty even though the entry was stored with a description.
    EXPECT_EQ((*pairs)[0]->Value, "");
}

// Each refused write throws EDatabaseError: a duplicate key, an empty id, an unknown workplace,
// and an update of a row that does not exist.
TEST_F(ShippingMethods, RefusedWritesRaiseAndLeaveTheDataAsItWas)
{
    methods->AddEntry(Method("WP1", "AIR", "First"));
    EXPECT_THROW(methods->AddEntry(Method("WP1", "AIR", "Twice")), EDatabaseError);
    EXPECT_THROW(methods->AddEntry(Method("WP1", "")), EDatabaseError);
    EXPECT_THROW(methods->AddEntry(Method("NOWP", "AIR")), EDatabaseError);
    EXPECT_THROW(methods->UpdateEntry(Method("WP2", "AIR", "Ghost")), EDatabaseError);
    // After the refusals the single original row is unchanged and the connection holds no pending
    // writes, so no refused write was left half applied.
    EXPECT_EQ(methods->GetEntry("WP1", "AIR")->szDescription, "First");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_ShippingMethod"), 1);
    EXPECT_FALSE(connection->HasPendingWrites());

    auto* workplaces = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    // Deleting a workplace that still owns a shipping method is refused, and the method survives.
    EXPECT_THROW(workplaces->DeleteEntry("WP1"), EDatabaseError);
    EXPECT_TRUE(methods->IsEntryExist("WP1", "AIR"));
}

namespace {
class ShippingMethodScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GEN_ShippingMethod");
        // The clerk is deleted before being added, so SetUp also works on a database where an
        // earlier run left that user behind.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"WP1", "WP2"});
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        methods = dm->Factory->Get<IShippingMethod>(TShippingMethodConstants::ManagerClassName());
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IShippingMethod* methods = nullptr;
};
}  // namespace

TEST_F(ShippingMethodScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserShippingMethod frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The lookup reads each saved entry back from WP1 by id, because the clerk is logged on at WP1
    // and the dialog adds to that workplace.
    EntityRoundTrip::Run<TDialogEditShippingMethod, TEntryShippingMethod>(
        frame, kShippingMethodFields, "edShippingMethodId",
        [&](const QString& id) { return methods->GetEntry("WP1", id); }, {{"edShippingMethodId", "  "}},
        {"szWorkplaceId"});
}

TEST_F(ShippingMethodScreens, ListShowsTheUsersWorkplaceAndTheDialogAddsToIt)
{
    QStringList boxes;
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrYes;
    });
    methods->AddEntry(Method("WP2", "SEA"));
    TFrameDataBrowserShippingMethod frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Return in the keyword box runs the search. SEA belongs only to WP2, so the clerk's list
    // shows no rows.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);

    // the same id as another workplace's is accepted; twice in the own workplace is not
    EntityRoundTrip::WhenDialogOpens<TDialogEditShippingMethod>([&](TDialogEditShippingMethod& d) {
        QTest::keyClicks(d.edShippingMethodId, "SEA");
        d.memoDescription->setPlainText("Container");
        // The first add succeeds because SEA exists only in WP2. The dialog is still usable
        // afterwards, so the same id is typed again for the second attempt.
        d.bAdd->click();
        QTest::keyClicks(d.edShippingMethodId, "SEA");
        d.bAdd->click();
        // After the second add is refused, focus returns to the id editor so the user can correct
        // it.
        EXPECT_EQ(d.focusWidget(), d.edShippingMethodId);
    });
    // Clicking Add opens the dialog, and the callback registered above runs inside it.
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"The shipping method already exists in this workplace."}));
    ASSERT_NE(methods->GetEntry("WP1", "SEA"), nullptr);
    EXPECT_EQ(methods->GetEntry("WP1", "SEA")->szDescription, "Container");
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);

    boxes.clear();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szShippingMethodId", "SEA"));
    // The hook answers Yes to the delete confirmation, so only WP1's SEA is removed and WP2's row
    // stays.
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"Delete this shipping method?"}));
    EXPECT_FALSE(methods->IsEntryExist("WP1", "SEA"));
    EXPECT_TRUE(methods->IsEntryExist("WP2", "SEA"));
}
