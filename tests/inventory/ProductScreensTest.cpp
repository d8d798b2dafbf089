/*
 * Drives the inventory list frames and edit dialogs through real Qt widgets against the test
 * database, covering pigments, groups, lots and products. SetUp writes the language, resets the
 * fixture, clears the TProduct workplace settings, and adds category CAT with three items. It then
 * creates and logs on the user clerk at W1. It also installs a dialog hook that records every
 * message and answers Yes to confirmations and Ok to the rest; TearDown removes that hook. Tests
 * fill controls and click buttons, then check the recorded messages, the focus, the tab and what
 * reached the database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "admin/UserSetup.h"
#include "inventory/Dialog_EditCIPig.h"
#include "inventory/Dialog_EditProduct.h"
#include "inventory/Dialog_EditProductGroup.h"
#include "inventory/Dialog_EditProductLot.h"
#include "inventory/Frame_DataBrowserCIPig.h"
#include "inventory/Frame_DataBrowserProduct.h"
#include "inventory/Frame_DataBrowserProductGroup.h"
#include "inventory/Frame_DataBrowserProductLot.h"
#include "inventory/InterfaceCIPig.h"
#include "inventory/InterfaceProductGroup.h"
#include "inventory/InterfaceProductLot.h"
#include "tests/inventory/InventoryFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

using namespace InventoryFixture;

namespace {
class ProductScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Reset([this](const QString& sql) { Exec(sql); });
        // Clearing TProduct settings keeps category slots and defaults written by one test from
        // reaching the next.
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TProduct'");
        // Removing clerk first lets AddUser create it again on every run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        Exec("INSERT IGNORE INTO CRV_GEN_Category (szCategoryId, szBrief) VALUES ('CAT', 'Finish')");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_CategoryItem (szCategoryId, szCategoryItemId, szBrief) VALUES ('CAT', 'MATT', "
            "''), "
            "('CAT', 'GLOSS', ''), ('CAT', 'SATIN', '')");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk", "W1");
        // Every message text is appended to boxes, so an empty list means the action raised no
        // message at all.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Removing the hook keeps the lambda, which captures this, from outliving the fixture.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Setting(const QString& key, const QString& value)
    {
        // ON DUPLICATE KEY UPDATE makes a repeated key replace its value. Tests write settings
        // before creating the dialog that reads them.
        Exec(
            TSql::Fill("INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) "
                       "VALUES ('W1', 'TProduct', %s, %s) ON DUPLICATE KEY UPDATE szValue = VALUES(szValue)",
                       {TSql::Text(key), TSql::Text(value)}));
    }
    IProduct* Products() { return dm->Factory->Get<IProduct>(TProductConstants::ManagerClassName()); }
    // Key clicks and focus changes reach a window's widgets only once it is active and exposed.
    // The ASSERT returns from Show only, not from the calling test.
    static void Show(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Compares the key with part 0 of each item text; for example, the item "G2 ~ Additives"
    // matches the key G2. A missing key records a failure but lets the test go on.
    static void Pick(TPickEdit* pick, const QString& key)
    {
        for (int i = 0; i < pick->count(); ++i)
            if (THelper::GetPickItemPart(pick->itemText(i), 0) == key) {
                pick->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << key.toStdString() << " in " << pick->objectName().toStdString();
    }
    // A product the dialog can save: id, name, group, class and units.
    static void FillValid(TDialogEditProduct& d, const QString& id, const QString& cls = "COUNT",
                          const QString& uom = "BOX", const QString& smallest = "PCS")
    {
        d.edProductId->setText(id);
        d.edProductName->setText("Name of " + id);
        Pick(d.edProductGroup_DropdownList, "G1");
        Pick(d.edUomClassId_DropdownList, cls);
        Pick(d.edUomId_DropdownList, uom);
        Pick(d.edUomIdSmallest_DropdownList, smallest);
    }
    // Types a supplier id into the grid's new-item row and leaves the cell.
    static void TypeSupplier(TDialogEditProduct& d, const QString& supplierId)
    {
        d.pgcProduct->setCurrentWidget(d.tsProductSuppliers);
        d.dbgProductSuppliers->View()->setFocus();
        // Row RowCount() is the new-item row, one past the last row. The keys then go to whichever
        // widget holds focus, so the view must be focused first.
        ASSERT_TRUE(d.dbgProductSuppliers->SetCurrentCell(d.dbgProductSuppliers->RowCount(), "szSupplierId"));
        for (const QChar ch : supplierId)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        // Tab leaves the cell, and only then does the grid look up the supplier and show its name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QString Stored(const QString& sql) { return SelectText(sql); }

    QStringList boxes;
};
}  // namespace

TEST_F(ProductScreens, PigmentRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserCIPig frame;
    Show(frame);
    auto* pigments = dm->Factory->Get<ICIPig>(TCIPigConstants::ManagerClassName());
    // The pairs passed last name a control and a value: a name of only spaces, and the id P1,
    // which the fixture already stores.
    EntityRoundTrip::Run<TDialogEditCIPig, TEntryCIPig>(frame, kCIPigFields, "edCIPigId",
                                                        [&](const QString& id) { return pigments->GetEntryCIPig(id); },
                                                        {{"edCIPigName", "  "}, {"edCIPigId", "P1"}});
}

TEST_F(ProductScreens, GroupRoundTripsThroughListAndDialog)
{
    TFrameDataBrowserProductGroup frame;
    Show(frame);
    auto* groups = dm->Factory->Get<IProductGroup>(TProductGroupConstants::ManagerClassName());
    // The values passed are an empty name and G2, which the fixture already stores.
    EntityRoundTrip::Run<TDialogEditProductGroup, TEntryProductGroup>(
        frame, kProductGroupFields, "edProductGroupId", [&](const QString& id) { return groups->GetEntry(id); },
        {{"edProductGroupName", ""}, {"edProductGroupId", "G2"}});
}

TEST_F(ProductScreens, LotRoundTripsThroughListAndDialog)
{
    // A lot needs an existing product, so PX-220 is stored before the frame opens.
    Products()->AddEntry(Product("PX-220"));
    TFrameDataBrowserProductLot frame;
    Show(frame);
    auto* lots = dm->Factory->Get<IProductLot>(TProductLotConstants::ManagerClassName());
    // The product exists: typed and left, its name shows.
    auto fill = [](QWidget* control, int) {
        auto* edit = qobject_cast<TButtonEdit*>(control);
        if (!edit || edit->objectName() != "edProductId")
            return false;
        if (!edit->isReadOnly()) {
            edit->setText("PX-220");
            // setText does not leave the field, so the exit handler is called directly to look up
            // the product. A read-only id, as in edit mode, is left as it is but still counts as
            // handled.
            qobject_cast<TDialogEditProductLot*>(edit->window())->edProductIdExit();
        }
        return true;
    };
    EntityRoundTrip::Run<TDialogEditProductLot, TEntryProductLot>(
        frame, kProductLotFields, "edLotId", [&](const QString& id) { return lots->GetEntry("PX-220", id); },
        {{"edLotId", " "}, {"edProductId", "NO-SUCH"}}, {}, true, fill);
}

TEST_F(ProductScreens, ALotIdIsUniquePerProductAndNeedsAProduct)
{
    Products()->AddEntry(Product("PX-220"));
    Products()->AddEntry(Product("PX-300", "Thinner"));
    TDialogEditProductLot d(QString(), "Add", 0);
    Show(d);
    struct Case
    {
        const char* product;
        const char* lot;
        const char* box;  // "" when accepted
        const char* focus;
    };
    // The cases run in order on one dialog. The second case shows that the same lot id is accepted
    // under another product. The third fails because the first case already stored that lot under
    // PX-220.
    const Case cases[] = {
        {"PX-220", "L-0425", "", ""},
        {"PX-300", "L-0425", "", ""},
        {"PX-220", "L-0425", "This product already has a lot with this id.", "edLotId"},
        {"NO-SUCH", "L-0425", "There is no product with this id.", "edProductId"},
        {"", "L-0426", "The product id must be filled.", "edProductId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.lot);
        boxes.clear();
        d.edProductId->setText(c.product);
        d.edProductId->setFocus();
        // Moving focus off the product id runs the lookup that fills the product name, or empties
        // it for an unknown or blank id.
        d.edLotId->setFocus();  // leaving the product id shows its name
        EXPECT_EQ(d.edProductName->text(), QString(c.product) == "PX-300"   ? "Thinner"
                                           : QString(c.product) == "PX-220" ? "Primer"
                                                                            : "");
        d.edLotId->setText(c.lot);
        d.bAdd->click();
        EXPECT_EQ(boxes.join("|"), QString(c.box));
        // A refused save puts focus on the field at fault. An accepted save puts focus on the
        // product id.
        if (*c.focus)
            EXPECT_EQ(d.focusWidget()->objectName(), QString(c.focus));
        else
            EXPECT_EQ(d.focusWidget(), d.edProductId) << "after a save the product id is next";
    }
    // Only the first two cases stored a lot, one per product, both with id L-0425.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_ProductLot WHERE szLotId = 'L-0425'"), 2);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_ProductLot"), 2);
}

TEST_F(ProductScreens, ProductRoundTripsThroughListAndDialog)
{
    // Giving every one of the 20 slots the category CAT means every category control has items to
    // offer.
    for (int slot = 1; slot <= 20; ++slot)
        Setting(TProductConstants::CategoryIdKey(slot), "CAT");
    TFrameDataBrowserProduct frame;
    Show(frame);
    EXPECT_FALSE(frame.bEmpty->isVisible());
    // Units that convert. The class stays: a new class would empty the units the test reads next
    // (AClassChangeEmptiesBothUnitTexts covers the change).
    auto fill = [](QWidget* control, int) {
        auto* pick = qobject_cast<TPickEdit*>(control);
        if (!pick)
            return false;
        const QString name = pick->objectName();
        if (name == "edUomClassId_DropdownList")
            Pick(pick, "COUNT");
        else if (name == "edUomId_DropdownList")
            Pick(pick, "BOX");
        else if (name == "edUomIdSmallest_DropdownList")
            Pick(pick, "PCS");
        else
            return false;
        return true;
    };
    QStringList notShown;
    // The category id columns szCategoryId_1 to szCategoryId_20 are passed to Run as not shown.
    for (int slot = 1; slot <= 20; ++slot)
        notShown << QStringLiteral("szCategoryId_%1").arg(slot);
    EntityRoundTrip::Run<TDialogEditProduct, TEntryProduct>(
        frame, kProductFields, "edProductId", [&](const QString& id) { return Products()->GetProduct(id); },
        {{"edProductName", " "}, {"edProductId", ""}}, notShown, true, fill);
    // CONCAT of slots 1 and 20 giving "CATCAT" shows that the configured categories were saved at
    // both ends of the range.
    EXPECT_EQ(Stored("SELECT CONCAT(szCategoryId_1, szCategoryId_20) FROM CRV_INV_Product"), "CATCAT");
}

TEST_F(ProductScreens, TheUnitCheckUsesTheChosenClass)
{
    struct Case
    {
        const char* name;
        const char* cls;
        const char* uom;
        const char* smallest;
        bool accepted;
    };
    // The fixture gives WEIGHT the conversion KG to G (1000) and COUNT the conversion BOX to PCS
    // (24). COUNT's keg KG has no conversion, so BOX to KG is refused.
    const Case cases[] = {
        {"weighed, kilogram to gram", "WEIGHT", "KG", "G", true},
        {"counted, box to 24 pieces", "COUNT", "BOX", "PCS", true},  // a fixed "Volume" class refused it
        {"no conversion in the class", "COUNT", "BOX", "KG", false},
    };
    TDialogEditProduct d(QString(), "Add", 0);
    Show(d);
    // Each case gets its own id, U-1 to U-3, so accepted saves never collide.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const QString id = QStringLiteral("U-%1").arg(++n);
        FillValid(d, id, c.cls, c.uom, c.smallest);
        // Leaving the dialog on another tab shows that a refusal switches back to General by
        // itself.
        d.pgcProduct->setCurrentWidget(d.tsMiscellaneous);
        d.bAdd->click();
        EXPECT_EQ(Products()->IsEntryExist(id), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        } else {
            EXPECT_EQ(boxes, QStringList({"The unit has no conversion to the smallest unit in this unit class."}));
            EXPECT_EQ(d.pgcProduct->currentWidget(), d.tsGeneral);
            EXPECT_EQ(d.focusWidget(), d.edUomIdSmallest_DropdownList);
        }
    }
}

TEST_F(ProductScreens, TheNextAddStartsWithTheKeptValuesAndNoSuppliers)
{
    // Only slots 1 and 3 get a category. Slot 2 stays empty, so its item control offers nothing.
    Setting(TProductConstants::CategoryIdKey(1), "CAT");
    Setting(TProductConstants::CategoryIdKey(3), "CAT");
    TDialogEditProduct d(QString(), "Add", 0);
    Show(d);
    EXPECT_TRUE(d.checkIsVATSubject->isChecked());
    EXPECT_EQ(d.edCategoryItemId[1]->count(), 0) << "slot 2 has no category";
    FillValid(d, "PX-220");
    Pick(d.edCIPig_DropdownList, "P1");
    d.checkIsDiscontinue->setChecked(true);
    // The category item controls are indexed from 0: index 0 is slot 1 and index 2 is slot 3.
    d.edCategoryItemId[0]->SetText("GLOSS");
    d.edCategoryItemId[2]->SetText("MATT");
    d.edBarcodeId->setText("899");
    TypeSupplier(d, "S1");
    ASSERT_EQ(d.dbgProductSuppliers->RowCount(), 1);
    // Column 1 of the supplier grid holds the name looked up when the cell was left.
    EXPECT_EQ(d.tbmProductSuppliers.Cell(0, 1).value_or(""), "Supplier one");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();

    // After an add, the id, barcode and suppliers are cleared. Group, units, pigment, flags and
    // category items are kept for the next product.
    EXPECT_EQ(d.edProductId->text(), "");
    EXPECT_EQ(d.edBarcodeId->text(), "");
    EXPECT_EQ(d.dbgProductSuppliers->RowCount(), 0);
    EXPECT_EQ(THelper::GetPickKey(d.edProductGroup_DropdownList), "G1");
    EXPECT_EQ(THelper::GetPickKey(d.edUomClassId_DropdownList), "COUNT");
    EXPECT_EQ(THelper::GetPickKey(d.edUomId_DropdownList), "BOX");
    EXPECT_EQ(THelper::GetPickKey(d.edUomIdSmallest_DropdownList), "PCS");
    EXPECT_EQ(THelper::GetPickKey(d.edCIPig_DropdownList), "P1");
    EXPECT_TRUE(d.checkIsVATSubject->isChecked());
    EXPECT_TRUE(d.checkIsDiscontinue->isChecked());
    EXPECT_EQ(d.edCategoryItemId[0]->Text(), "GLOSS");
    EXPECT_EQ(d.edCategoryItemId[2]->Text(), "MATT");

    // Only the id and name are typed again; the kept values are saved with the second product.
    d.edProductId->setText("PX-300");
    d.edProductName->setText("Thinner");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    const auto second = Products()->GetProduct("PX-300");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->szUomId + second->szUomIdSmallest + second->szCIPigId, "BOXPCSP1");
    EXPECT_TRUE(second->isDiscontinue);
    EXPECT_TRUE(second->Suppliers.empty());
    // The second product stores no suppliers, while the first keeps its one.
    EXPECT_EQ(Products()->GetProduct("PX-220")->Suppliers.size(), 1u);
    // Slot 2's setting is empty: an empty category id and item; slots 1 and 3 carry their category.
    EXPECT_EQ(Stored("SELECT CONCAT(szCategoryId_1, '/', szCategoryItemId_1, '/', szCategoryId_2, '/', "
                     "szCategoryItemId_2, '/', szCategoryId_3, '/', szCategoryItemId_3) FROM CRV_INV_Product "
                     "WHERE szProductId = 'PX-300'"),
              "CAT/GLOSS///CAT/MATT");
}

TEST_F(ProductScreens, AClassChangeEmptiesBothUnitTexts)
{
    // The default class and group settings are read when the dialog opens, so they are written
    // before it is created.
    Setting(TProductConstants::DefaultUomClassIdKey(), "COUNT");
    Setting(TProductConstants::DefaultProductGroupIdKey(), "G2");
    TDialogEditProduct d(QString(), "Add", 0);
    Show(d);
    EXPECT_EQ(d.edProductGroup_DropdownList->Text(), "G2 ~ Additives");
    EXPECT_EQ(THelper::GetPickKey(d.edUomClassId_DropdownList), "COUNT");
    // Class COUNT offers three units and WEIGHT offers two (KG and G), which the count checked
    // after the class change confirms.
    EXPECT_EQ(d.edUomId_DropdownList->count(), 3);  // BOX, KG, PCS of the class COUNT
    Pick(d.edUomId_DropdownList, "KG");
    Pick(d.edUomIdSmallest_DropdownList, "KG");
    // Both units are KG before the switch, and WEIGHT also holds a KG. The texts are still
    // emptied, even though the key exists in both classes.
    Pick(d.edUomClassId_DropdownList, "WEIGHT");  // the new class holds a KG too
    EXPECT_EQ(d.edUomId_DropdownList->Text(), "");
    EXPECT_EQ(d.edUomIdSmallest_DropdownList->Text(), "");
    EXPECT_EQ(d.edUomId_DropdownList->count(), 2);
}

TEST_F(ProductScreens, AnUnknownSupplierIsRefusedOnItsCell)
{
    TDialogEditProduct d(QString(), "Add", 0);
    Show(d);
    FillValid(d, "PX-220");
    TypeSupplier(d, "S2");
    // The fixture has S9 only under workplace W2, so for clerk at W1 it is unknown. S2 belongs to
    // W1 and is accepted.
    TypeSupplier(d, "S9");  // another workplace's supplier
    ASSERT_EQ(d.dbgProductSuppliers->RowCount(), 2);
    d.pgcProduct->setCurrentWidget(d.tsGeneral);
    // The save starts from the General tab. The refusal moves to the suppliers tab and to S9's
    // cell in row 1, and stores nothing.
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList({"There is no supplier with this id."}));
    EXPECT_EQ(d.pgcProduct->currentWidget(), d.tsProductSuppliers);
    EXPECT_EQ(d.dbgProductSuppliers->CurrentRow(), 1);
    EXPECT_EQ(d.dbgProductSuppliers->CurrentColumnName(), "szSupplierId");
    EXPECT_FALSE(Products()->IsEntryExist("PX-220"));
}

TEST_F(ProductScreens, EditShowsSuppliersByPriorityAndKeepsOtherWorkplaces)
{
    // An S9 under W1 makes all three suppliers valid at the clerk's workplace.
    Exec(
        "INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) VALUES "
        "('W1', 'S9', 'Local nine', 'EUR')");
    TEntryProduct p = Product("PX-220");
    p.Suppliers = {Supplier("PX-220", "S1", 2, "Backup"), Supplier("PX-220", "S2", 0), Supplier("PX-220", "S9", 1)};
    Products()->AddEntry(p);
    // A W2 row for the same product, which the W1 dialog must neither show nor remove.
    Exec(
        "INSERT INTO CRV_INV_ProductSupplier (szWorkplaceId, szProductId, szSupplierId, intPriorityId) VALUES "
        "('W2', 'PX-220', 'S9', 0)");

    TDialogEditProduct d("PX-220", "Edit", 1);
    Show(d);
    EXPECT_TRUE(d.edProductId->isReadOnly());
    QStringList shown;
    for (int row = 0; row < d.tbmProductSuppliers.RowCount(); ++row)
        shown << d.tbmProductSuppliers.Cell(row, 0).value_or("") + ":" +
                     d.tbmProductSuppliers.Cell(row, 2).value_or("");
    // Rows are sorted by the priority in column 2: S2 is 0, S9 is 1, S1 is 2. Column 0 holds the
    // supplier id.
    EXPECT_EQ(shown, QStringList({"S2:0", "S9:1", "S1:2"}));

    // The Delete key removes the row the user is on; the memo shows and edits the row's description.
    d.pgcProduct->setCurrentWidget(d.tsProductSuppliers);
    d.dbgProductSuppliers->View()->setFocus();
    // Row 2 is S1, whose description is Backup.
    ASSERT_TRUE(d.dbgProductSuppliers->SetCurrentCell(2, "szSupplierId"));
    EXPECT_EQ(d.memoSupplierDescription->toPlainText(), "Backup");
    ASSERT_TRUE(d.dbgProductSuppliers->SetCurrentCell(0, "szSupplierId"));
    // Deleting row 0 (S2) makes S9 the current row, so the memo text typed next is saved as S9's
    // description.
    QTest::keyClick(d.dbgProductSuppliers->View(), Qt::Key_Delete);
    EXPECT_EQ(d.dbgProductSuppliers->RowCount(), 2);
    d.memoSupplierDescription->setPlainText("First now");
    d.bSave->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // S2 is gone, W1's S9 holds the new description, and the W2 row is untouched with no
    // description.
    EXPECT_EQ(Stored("SELECT GROUP_CONCAT(CONCAT(szWorkplaceId, ':', szSupplierId, ':', COALESCE(szDescription, '')) "
                     "ORDER BY szWorkplaceId, szSupplierId) FROM CRV_INV_ProductSupplier"),
              "W1:S1:Backup,W1:S9:First now,W2:S9:");
}

TEST_F(ProductScreens, AMinimumTypedWithADecimalCommaReachesTheServerExactly)
{
    const QLocale before;
    // The German locale makes the comma the decimal separator for the typed minimum.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TDialogEditProduct d(QString(), "Add", 0);
        Show(d);
        FillValid(d, "PX-725");
        d.edQtyMin_Float->setFocus();
        QTest::keyClicks(d.edQtyMin_Float, "7,25");
        // Leaving the float field commits the typed text.
        d.edProductName->setFocus();
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    }
    QLocale::setDefault(before);
    // The column is read back with ten decimals: "7.2500000000" shows that 7,25 reached the server
    // as exactly 7.25.
    EXPECT_EQ(Stored("SELECT CAST(decQtyMin AS CHAR) FROM CRV_INV_Product WHERE szProductId = 'PX-725'"),
              "7.2500000000");
}

TEST_F(ProductScreens, DeletingAProductAsksFirst)
{
    Products()->AddEntry(Product("PX-220"));
    TFrameDataBrowserProduct frame;
    Show(frame);
    // Return in the keyword field loads the browser rows.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    // This hook answers No, so the confirmation is recorded and the product stays. The later hook
    // answers Yes without recording anything.
    TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrNo;
    });
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList({"Delete the product PX-220 - Primer?"}));
    EXPECT_TRUE(Products()->IsEntryExist("PX-220"));
    TDialogs::SetAnswerHook([](TDialogKind, const QString&) { return TModalResult::mrYes; });
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_FALSE(Products()->IsEntryExist("PX-220"));
    // After the deletion the browser drops the product's row.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
}

TEST_F(ProductScreens, APigmentInUseStaysAndTheUserIsTold)
{
    TEntryProduct p = Product("PX-220");
    // A product that uses P1 makes the pigment deletion fail on its use.
    p.szCIPigId = "P1";
    Products()->AddEntry(p);
    TFrameDataBrowserCIPig frame;
    Show(frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szCIPigId", "P1"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The first message is the confirmation, answered Yes by the SetUp hook. The second message
    // tells the user the pigment is in use by a product, and the pigment stays stored.
    ASSERT_EQ(boxes.size(), 2) << boxes.join("|").toStdString();
    EXPECT_EQ(boxes[0], "Delete the pigment P1 - Pigment Red 254?");
    EXPECT_TRUE(boxes[1].contains("product")) << boxes[1].toStdString();
    EXPECT_NE(dm->Factory->Get<ICIPig>(TCIPigConstants::ManagerClassName())->GetEntryCIPig("P1"), nullptr);
}
