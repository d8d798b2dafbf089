/*
 * Drives the stock mutation list frame and edit dialog, and a minimal subclass of the inventory
 * document base, through real Qt widgets against the test database. SetUp builds the world of
 * StockMutationFixture, logs the clerk on to W1 and installs a dialog answer hook that confirms
 * every question and records every other message in boxes, so each test can assert on exactly what
 * was shown. Dialogs opened by the frame's buttons are handled in EntityRoundTrip::WhenDialogOpens
 * callbacks registered before the click. Results are then read back from the database with SQL or
 * through the IStockMutation manager.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "inventory/Dialog_EditInventoryDocument.h"
#include "inventory/Dialog_EditStockMutation.h"
#include "inventory/Frame_DataBrowserStockMutation.h"
#include "inventory/InterfaceStockMutation.h"
#include "tests/inventory/StockMutationFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/PickEdit.h"

using DocumentRoundTrip::TypeCell;

namespace {
// The inventory document base with nothing of its own but a reference: leaving the reference id
// brings one line of 7 from the referenced "document", as a delivery from its order would.
class TDialogEditTestInventoryDocument : public TDialogEditInventoryDocument
{
public:
    // The unit type is set before InitializeForm, so the form is built with it; typed lines take
    // the smallest unit, PCS here, whatever the row holds.
    TDialogEditTestInventoryDocument()
        : TDialogEditInventoryDocument(QStringLiteral("DialogEditTestInventoryDocument"), QString(),
                                       QStringLiteral("Test"), 0)
    {
        SetDocumentUomTypeId(QStringLiteral("smallest"));
        InitializeForm();
    }
    // The stock id that LoadReference puts on its one line; the test sets it before the reference
    // field is left.
    QString referenceStockId;

    // Ignores the reference id and appends one PR line of 7. Item handlers are off while the cells
    // are set, so the lookups that typing a stock id runs are not triggered. First and Reload then
    // make the grid show the new row.
    void LoadReference(const QString&) override
    {
        SetItemHandlersOn(false);
        tbmItems.Append();
        tbmItems.FieldByName("intStockId").SetAsString(referenceStockId);
        tbmItems.FieldByName("szProductId").SetAsString("PR");
        tbmItems.FieldByName("decQty").SetAsFloat(7);
        tbmItems.First();
        dbgItems->Reload();
        SetItemHandlersOn(true);
    }

protected:
    // Only the widgets are exercised: reading yields no document and saving does nothing, so
    // nothing is written to the database.
    std::unique_ptr<TEntryCustomDocument> NewDocument() override { return std::make_unique<TEntryInventoryDocument>(); }
    std::unique_ptr<TEntryCustomDocument> ReadDocument(const QString&) override { return nullptr; }
    void SaveDocument(const TEntryCustomDocument&) override {}
    // The base's ShowItems is followed here by EndShowItems, which closes the showing of the
    // lines.
    void ShowItems(const TEntryCustomDocument& document) override
    {
        TDialogEditInventoryDocument::ShowItems(document);
        EndShowItems();
    }
};

// Moves the table's current record as a side effect; MoveTo is given row + 1, so row 0 is the
// first record.
QString Cell(TMemTable& table, int row, const char* field)
{
    table.MoveTo(row + 1);
    return table.FieldByName(QString::fromLatin1(field)).AsString();
}
}  // namespace

// Clerk of W1 with the stock world of StockMutationFixture; mutations count in the smallest unit.
class StockMutationScreens : public TWindowTest
{
protected:
    // Order matters: the shipped language texts come first so Text() finds the messages,
    // workplaces before the fixture, and the clerk is deleted and added again before LogOn. The
    // configuration makes W1's mutations count items in the smallest unit.
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        StockMutationFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig("TStockMutation", "W1", "Product uom type for the items", "SMALLEST");
        LogOn("clerk", "W1");
        mutations = dm->Factory->Get<IStockMutation>(TStockMutationConstants::ManagerClassName());
        // Confirmations are answered Yes and not recorded; any other box is recorded and answered
        // Ok, so an empty boxes list means no error was shown.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            if (kind == TDialogKind::Confirmation)
                return TModalResult::mrYes;
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // A committed incoming row of PR, counted in pieces, in WH-A unless told otherwise; Parent(20)
    // holds 20 PCS, the figure the refusal message quotes.
    QString Parent(double qty, const QString& warehouseId = "WH-A")
    {
        return StockMutationFixture::AddParent([this](const QString& sql) { Exec(sql); },
                                               [this](const QString& sql) { return SelectText(sql); }, qty, "PCS",
                                               warehouseId);
    }
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Matches on the first part of each offered item's text, its key; a missing key fails the test
    // instead of leaving the pick unchanged.
    static void Pick(TPickEdit* w, const QString& id)
    {
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    // Types into the row after the last one, which makes a new line. The stock id goes first
    // because entering it fills the quantity with 1; the quantity typed afterwards replaces that.
    static void TypeLine(TDialogEditStockMutation& d, const QString& stockId, const QString& qty)
    {
        const int line = d.dbgItems->RowCount();
        TypeCell(d.dbgItems, line, "dbgItemsintStockId", stockId);
        TypeCell(d.dbgItems, line, "dbgItemsdecQty_Float", qty);
    }
    // The stored lines as "parent:quantity" in line order.
    QString StoredLines(const QString& mutationId)
    {
        // CAST to DOUBLE prints 12 rather than a padded decimal, so the result compares with
        // "id:12/id:3".
        return SelectText(
            TSql::Fill("SELECT GROUP_CONCAT(CONCAT(intStockId, ':', CAST(decQty AS DOUBLE)) ORDER BY "
                       "intOrderId SEPARATOR '/') FROM CRV_INV_StockMutationItem WHERE szMutationId = %s",
                       {TSql::Text(mutationId)}));
    }
    // Messages from the DialogEditStockMutation section of the shipped language, so an expected
    // box matches the exact text shown.
    QString Text(const char* key) { return dm->SectionTexts("DialogEditStockMutation").Value(key); }

    IStockMutation* mutations = nullptr;
    QStringList boxes;
};

// Add, reopen-and-save, edit and delete of one mutation, all through the list frame.
TEST_F(StockMutationScreens, AMutationIsAddedEditedAndDeletedThroughItsList)
{
    const QString big = Parent(20);
    const QString small = Parent(10);
    TFrameDataBrowserStockMutation frame;
    Show(&frame);
    // The counter is unused, so the first number is SM-, this year and month as yyMM, a dash, then
    // counter 1 padded to five digits: 00001.
    const QString number = QStringLiteral("SM-%1-00001").arg(QDate::currentDate().toString("yyMM"));

    // Runs when frame.bAdd opens the dialog. The grid is enabled only once a source warehouse is
    // picked. After Add the dialog stays open for the next mutation with its lines and reference
    // cleared and both warehouses kept.
    EntityRoundTrip::WhenDialogOpens<TDialogEditStockMutation>([&](TDialogEditStockMutation& d) {
        EXPECT_FALSE(d.dbgItems->isEnabled()) << "no lines before a source warehouse";
        EXPECT_TRUE(d.edEmployeeId->isHidden());
        EXPECT_TRUE(d.checkUseReference->isHidden());
        EXPECT_FALSE(d.dbgItems->IsColumnVisible("dbgItemsdecQtyRemain_Float"));
        EXPECT_FALSE(d.edReferenceId->ButtonsVisible());
        Pick(d.edFromWarehouse_DropdownList, "WH-A");
        Pick(d.edToWarehouse_DropdownList, "WH-B");
        EXPECT_TRUE(d.dbgItems->isEnabled());
        EXPECT_EQ(d.LookupAdditional, "WH-A") << "the stock-row lookup lists the source warehouse";
        QTest::keyClicks(d.edReferenceId, "REQ-9");
        TypeLine(d, big, "12");
        EXPECT_EQ(Cell(d.tbmItems, 0, "szProductName"), "Primer");
        EXPECT_EQ(Cell(d.tbmItems, 0, "szUomId"), "PCS");
        EXPECT_EQ(d.LookupAdditional, "WH-A");
        TypeLine(d, small, "3");
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.tbmItems.RowCount(), 0);
        EXPECT_EQ(THelper::GetPickKey(d.edFromWarehouse_DropdownList), "WH-A") << "both warehouses stay";
        EXPECT_EQ(THelper::GetPickKey(d.edToWarehouse_DropdownList), "WH-B");
        EXPECT_EQ(d.edDocumentId->text(), d.NewDocumentIdText);
        EXPECT_FALSE(d.edReferenceId->ButtonsVisible());
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(StoredLines(number), QString("%1:12/%2:3").arg(big, small));
    EXPECT_EQ(SelectText("SELECT szReferenceId FROM CRV_INV_StockMutation"), "REQ-9");
    ASSERT_TRUE(frame.dbgBrowser->Locate("szMutationId", number)) << "the list searched again";
    const auto added = mutations->GetEntry("W1", number);
    ASSERT_TRUE(added);
    // The incoming stock row of the first line, compared after the edit to show that a kept line
    // is not rebuilt.
    const QString keptOut = static_cast<const TEntryStockMutationItem&>(*added->Items[0]).intStockReferenceIdIn;

    // Reopened, it shows its lines; a Save without a change leaves the mutation and its stock rows as they were.
    const auto stockRows = [this] {
        // A snapshot of every stock row with its parent link, warehouse and quantities, so a Save
        // without changes can be shown to leave them byte for byte.
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT_WS(':', intStockId, COALESCE(intParentStockId, ''), szWarehouseId, "
            "decQtyIn, decQtyOut) ORDER BY intStockId SEPARATOR '/') FROM CRV_INV_Stock");
    };
    const QString rowsBefore = stockRows();
    bool reopened = false;
    EntityRoundTrip::WhenDialogOpens<TDialogEditStockMutation>([&](TDialogEditStockMutation& d) {
        reopened = true;
        EXPECT_EQ(d.tbmItems.RowCount(), 2);
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(StoredLines(number), QString("%1:12/%2:3").arg(big, small));
    EXPECT_EQ(stockRows(), rowsBefore);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szMutationId", number));

    bool edited = false;
    EntityRoundTrip::WhenDialogOpens<TDialogEditStockMutation>([&](TDialogEditStockMutation& d) {
        edited = true;
        EXPECT_EQ(d.edDocumentId->text(), number);
        EXPECT_EQ(THelper::GetPickKey(d.edToWarehouse_DropdownList), "WH-B");
        ASSERT_EQ(d.tbmItems.RowCount(), 2);
        EXPECT_EQ(Cell(d.tbmItems, 1, "szProductId"), "PR");
        TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "15");
        ASSERT_TRUE(d.dbgItems->SetCurrentCell(1, "dbgItemsintStockId"));
        d.navItems->bDelete->click();
        TypeLine(d, small, "4");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(edited);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(StoredLines(number), QString("%1:15/%2:4").arg(big, small));
    const auto changed = mutations->GetEntry("W1", number);
    EXPECT_EQ(static_cast<const TEntryStockMutationItem&>(*changed->Items[0]).intStockReferenceIdIn, keptOut)
        << "a line that stays keeps its stock rows";
    // 2 parents plus 2 lines of 2 rows each gives 6; after the delete only the 2 parents remain.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock"), 6) << "two parents and two rows per line";

    ASSERT_TRUE(frame.dbgBrowser->Locate("szMutationId", number));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(mutations->GetEntry("W1", number), nullptr);
    EXPECT_FALSE(frame.dbgBrowser->Locate("szMutationId", number));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock"), 2);
}

// Each refusal shows one message and leaves the dialog and its input as typed; nothing is stored.
TEST_F(StockMutationScreens, TheDialogRefusesWhatCannotMoveAndKeepsTheInput)
{
    const QString parent = Parent(20);
    const QString elsewhere = Parent(20, "WH-C");
    TDialogEditStockMutation d(QString(), "Add", 0);
    Show(&d);
    Pick(d.edFromWarehouse_DropdownList, "WH-A");
    Pick(d.edToWarehouse_DropdownList, "WH-A");
    d.bAdd->click();
    // Same source and destination warehouse: the message is shown and focus returns to the
    // destination pick.
    EXPECT_EQ(boxes, QStringList{Text("MsgErr__DestinationAndHomeWarehouseMustbeDifferent")});
    EXPECT_EQ(QApplication::focusWidget(), d.edToWarehouse_DropdownList);

    boxes.clear();
    Pick(d.edToWarehouse_DropdownList, "WH-B");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text("MsgErr__NoItemAdded")});

    // A row of another warehouse is no row of this mutation: only product id and name go.
    boxes.clear();
    TypeLine(d, parent, "5");
    // Parent elsewhere lies in WH-C, not the source WH-A, so the lookup finds no row; product
    // fields clear while lot and quantity stay.
    TypeCell(d.dbgItems, 0, "dbgItemsintStockId", elsewhere);
    EXPECT_EQ(Cell(d.tbmItems, 0, "szProductId"), "");
    EXPECT_EQ(Cell(d.tbmItems, 0, "szProductName"), "");
    EXPECT_EQ(Cell(d.tbmItems, 0, "szLotId"), "L1");
    EXPECT_EQ(Cell(d.tbmItems, 0, "decQty"), "5");
    d.bAdd->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], Text("MsgErr__StockDoesnotExist").replace("%s", elsewhere));

    // More than the row holds: the manager's refusal, and everything typed stays.
    boxes.clear();
    TypeCell(d.dbgItems, 0, "dbgItemsintStockId", parent);
    // 20.5 exceeds the 20 PCS the parent holds; the manager's message names the row in quotes and
    // its 20 PCS.
    TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "20.5");
    d.bAdd->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("'" + parent + "'")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("20 PCS")) << boxes[0].toStdString();
    EXPECT_EQ(d.tbmItems.RowCount(), 1);
    EXPECT_EQ(THelper::GetPickKey(d.edToWarehouse_DropdownList), "WH-B");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockMutation"), 0);
}

// Exercises the base dialog's switching through TDialogEditTestInventoryDocument: by stock row, by
// reference, as sample and as return.
TEST_F(StockMutationScreens, TheBaseSwitchesItsFieldsByReferenceReturnAndSample)
{
    const QString parent = Parent(20);
    TDialogEditTestInventoryDocument d;
    d.referenceStockId = parent;
    Show(&d);
    auto* stockColumn = d.dbgItems->Column("dbgItemsintStockId");
    auto* productColumn = d.dbgItems->Column("dbgItemsszProductId");
    auto* lotColumn = d.dbgItems->Column("dbgItemsszLotId");

    // By stock row: product and lot follow from the row.
    EXPECT_TRUE(d.dbgItems->IsColumnVisible("dbgItemsintStockId"));
    EXPECT_TRUE(productColumn->ReadOnly && !productColumn->ButtonVisible && productColumn->ReadOnlyLook);
    EXPECT_TRUE(d.checkIsReturn->isEnabled());
    EXPECT_FALSE(d.edReferenceId->isEnabled());
    QTest::keyClicks(d.edCourierName, "Kurir");
    QTest::keyClicks(d.edVehicleId, "B 1234 XY");
    TypeCell(d.dbgItems, 0, "dbgItemsintStockId", parent);
    EXPECT_EQ(Cell(d.tbmItems, 0, "szProductId"), "PR");
    EXPECT_EQ(Cell(d.tbmItems, 0, "szLotId"), "L1");
    EXPECT_EQ(Cell(d.tbmItems, 0, "decQty"), "1");
    EXPECT_EQ(Cell(d.tbmItems, 0, "szUomClassId"), "COUNT");
    EXPECT_EQ(Cell(d.tbmItems, 0, "szUomId"), "PCS") << "\"smallest\" in any case";
    // 19 commas make 20 empty category slots.
    EXPECT_EQ(Cell(d.tbmItems, 0, "szCategoryItemIdList"), QString(19, ','));
    TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "5");
    // An unknown stock id clears product id and name but keeps lot, quantity and unit from before.
    TypeCell(d.dbgItems, 0, "dbgItemsintStockId", "999999");
    EXPECT_EQ(Cell(d.tbmItems, 0, "szProductId") + Cell(d.tbmItems, 0, "szProductName"), "");
    EXPECT_EQ(
        Cell(d.tbmItems, 0, "szLotId") + "|" + Cell(d.tbmItems, 0, "decQty") + "|" + Cell(d.tbmItems, 0, "szUomId"),
        "L1|5|PCS");

    // Use reference: header edits and lines go, number and status stay; the lines are locked.
    d.checkUseReference->click();
    EXPECT_EQ(d.edCourierName->text() + d.edVehicleId->text(), "");
    EXPECT_EQ(d.tbmItems.RowCount(), 0);
    EXPECT_EQ(d.edDocumentId->text(), d.NewDocumentIdText);
    EXPECT_EQ(d.edDocumentStatus->text(), "Queue");
    EXPECT_TRUE(d.edReferenceId->isEnabled());
    EXPECT_FALSE(d.checkIsReturn->isEnabled());
    // Focus and events are processed so that leaving the reference field is delivered; that is
    // what calls LoadReference and brings in the line of 7.
    d.edReferenceId->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(d.edReferenceId, "DO-1");
    d.edCourierName->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(d.tbmItems.RowCount(), 1) << "the reference brought its line";
    EXPECT_TRUE(d.dbgItems->IsLocked());
    EXPECT_TRUE(stockColumn->ReadOnly && !stockColumn->ButtonVisible && stockColumn->ReadOnlyLook);
    EXPECT_TRUE(d.dbgItems->Column("dbgItemsdecQty_Float")->ReadOnly);
    EXPECT_TRUE(d.navItems->bDelete->isHidden());
    EXPECT_TRUE(d.navItems->bInsert->isHidden());
    ASSERT_TRUE(d.dbgItems->SetCurrentCell(0, "dbgItemsszProductName"));
    // Every way to add or remove a line is tried against the locked grid: Insert, Ctrl+Delete,
    // Down past the last row and the delete-line button.
    QTest::keyClick(d.dbgItems->View(), Qt::Key_Insert);
    QTest::keyClick(d.dbgItems->View(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(d.dbgItems->View(), Qt::Key_Down);
    d.dbgItems->bDeleteLine->click();
    EXPECT_EQ(d.tbmItems.RowCount(), 1) << "no insert, no delete, no new line";

    // Unticked: the lines stay with quantity 0 and can be changed again.
    d.checkUseReference->click();
    ASSERT_EQ(d.tbmItems.RowCount(), 1);
    EXPECT_EQ(Cell(d.tbmItems, 0, "decQty"), "0");
    EXPECT_FALSE(d.dbgItems->IsLocked());
    EXPECT_FALSE(d.navItems->bDelete->isHidden());
    EXPECT_EQ(d.edReferenceId->text(), "");

    // Samples untick the reference and the return, which cannot be ticked meanwhile.
    d.checkUseReference->click();
    d.checkIsSample->click();
    EXPECT_TRUE(d.checkIsSample->isChecked());
    EXPECT_FALSE(d.checkUseReference->isChecked());
    EXPECT_FALSE(d.checkIsReturn->isChecked());
    EXPECT_FALSE(d.checkIsReturn->isEnabled());

    // A return: lines by product; the sample box is off and closed.
    d.checkIsSample->click();
    ASSERT_TRUE(d.checkIsReturn->isEnabled());
    d.checkIsReturn->click();
    EXPECT_FALSE(d.dbgItems->IsColumnVisible("dbgItemsintStockId"));
    EXPECT_TRUE(!productColumn->ReadOnly && productColumn->ButtonVisible && !productColumn->ReadOnlyLook);
    EXPECT_TRUE(!lotColumn->ReadOnly && !lotColumn->ButtonVisible);
    EXPECT_FALSE(d.checkIsSample->isChecked());
    EXPECT_FALSE(d.checkIsSample->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}
