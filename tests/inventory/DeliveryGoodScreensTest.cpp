/*
 * Drives the delivery-good dialog and its list frame through real widgets, then checks what
 * reached the tables and the manager. SetUp seeds the stock world, sets the item unit type to
 * SMALLEST for W1 and logs the clerk on. It also installs a dialog hook that answers every
 * confirmation with Yes and collects every other message into boxes, so an empty boxes list means
 * nothing was refused or reported. The fixture's helpers type into fields, leave them so their
 * lookups run, and pick dropdown entries by key. Two scoped classes swap the shipping-list
 * printout in the registry and put the previous runner back when they are destroyed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "inventory/Dialog_EditDeliveryGood.h"
#include "inventory/Frame_DataBrowserDeliveryGood.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "tests/inventory/DeliveryGoodFixture.h"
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
#include "ui/PrintOutRegistry.h"

using DocumentRoundTrip::TypeCell;

namespace {
// The row is zero-based and MoveTo is given row + 1, so Cell(table, 0, ...) reads the first
// record. The table is left positioned on that record.
QString Cell(TMemTable& table, int row, const char* field)
{
    table.MoveTo(row + 1);
    return table.FieldByName(QString::fromLatin1(field)).AsString();
}

// Stands in for the shipping-list printout the selling area registers: it only notes what it was
// handed, and puts the registered one back.
class TPrintOutDouble
{
public:
    // The runner registered before is kept first so the destructor can restore it; a double made
    // while another is alive would restore that one.
    TPrintOutDouble() : fRegistered(TPrintOutRegistry::Find(TDialogEditDeliveryGood::PrintOutClassName()))
    {
        // The lambda captures this, so the double must outlive every print made while it is
        // registered. Each record is noted as key:customer:line count, e.g. a two-line delivery to
        // C1 gives "<key>:C1:2".
        TPrintOutRegistry::Register(TDialogEditDeliveryGood::PrintOutClassName(), [this](const TEntry& record) {
            // A reference dynamic_cast throws std::bad_cast if the printout is handed any other
            // entry type.
            const auto& delivery = dynamic_cast<const TEntryDeliveryGood&>(record);
            printed << delivery.Key + ":" + delivery.szCustomerId + ":" + QString::number(delivery.Items.size());
        });
    }
    ~TPrintOutDouble() { TPrintOutRegistry::Register(TDialogEditDeliveryGood::PrintOutClassName(), fRegistered); }
    QStringList printed;

private:
    TPrintOutRunner fRegistered;
};

// No shipping-list printout registered while it lives (a build without the selling windows).
class TNoPrintOut
{
public:
    TNoPrintOut() : fRegistered(TPrintOutRegistry::Find(TDialogEditDeliveryGood::PrintOutClassName()))
    {
        // An empty runner stands for "nothing registered"; the dialog then answers the print
        // button with MsgErr__ShippingListNotAvailableYet.
        TPrintOutRegistry::Register(TDialogEditDeliveryGood::PrintOutClassName(), {});
    }
    ~TNoPrintOut() { TPrintOutRegistry::Register(TDialogEditDeliveryGood::PrintOutClassName(), fRegistered); }

private:
    TPrintOutRunner fRegistered;
};
}  // namespace

// Clerk of W1 with the stock world of DeliveryGoodFixture; free lines count in pieces.
class DeliveryGoodScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        DeliveryGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        // The clerk is deleted first so AddUser does not meet a row left by an earlier run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        // Set before LogOn and before any dialog is built, so every delivery in these tests counts
        // free lines in the smallest unit.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig("TDeliveryGood", "W1", "Product uom type for the items", "SMALLEST");
        LogOn("clerk", "W1");
        deliveries = dm->Factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
        // Confirmations are always accepted and never recorded; only errors and notices reach
        // boxes, each as its message text.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            if (kind == TDialogKind::Confirmation)
                return TModalResult::mrYes;
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Adds an incoming stock row of qty pieces and returns its id, for use as a line's parent.
    QString Parent(double qty)
    {
        return DeliveryGoodFixture::AddParent([this](const QString& sql) { Exec(sql); },
                                              [this](const QString& sql) { return SelectText(sql); }, qty);
    }
    // The window must be active for focus changes and simulated keystrokes to reach its widgets.
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // selectAll makes the keystrokes replace whatever the field held instead of appending to it.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Focusing w and then next, processing events after each move, makes w lose focus, which is
    // what fires its leave lookup.
    static void Leave(QWidget* w, QWidget* next)
    {
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& id)
    {
        // Entries are matched on the first part of their item text, the key, not on the whole
        // caption.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        // ADD_FAILURE is not fatal: the test goes on with the selection unchanged.
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    // A free delivery's header as a user gives it: the reference box cleared, employee, customer,
    // warehouse.
    static void FreeHeader(TDialogEditDeliveryGood& d, const QString& customer = "C1")
    {
        // click() rather than setChecked() so the check box's click handler runs, as it would for
        // a user.
        if (d.checkUseReference->isChecked())
            d.checkUseReference->click();
        Type(d.edEmployeeId, "E1");
        Leave(d.edEmployeeId, d.edCourierName);
        Type(d.edSecondPartyId, customer);
        Leave(d.edSecondPartyId, d.edCourierName);
        Pick(d.edWarehouse_DropdownList, "WH-A");
    }
    static void TypeLine(TDialogEditDeliveryGood& d, const QString& stockId, const QString& qty)
    {
        // RowCount is the index of the empty line after the last one, so each call appends a new
        // line.
        const int line = d.dbgItems->RowCount();
        TypeCell(d.dbgItems, line, "dbgItemsintStockId", stockId);
        TypeCell(d.dbgItems, line, "dbgItemsdecQty_Float", qty);
    }
    // The stored lines as "parent:quantity" in line order.
    QString StoredLines(const QString& deliveryId)
    {
        // CAST to DOUBLE drops the decimal's trailing zeros, so a stored 12 reads "12". Lines are
        // joined with "/" in intOrderId order.
        return SelectText(
            TSql::Fill("SELECT GROUP_CONCAT(CONCAT(intStockId, ':', CAST(decQty AS DOUBLE)) ORDER BY "
                       "intOrderId SEPARATOR '/') FROM CRV_INV_DeliveryGoodItem WHERE szDeliveryId = %s",
                       {TSql::Text(deliveryId)}));
    }
    QString Text(const char* key) { return dm->SectionTexts("DialogEditDeliveryGood").Value(key); }
    static QString Number(const char* series, int n)
    {
        // Builds the number a series gives today, e.g. Number("DG", 1) is "DG-" + the yyMM of
        // today + "-00001".
        return QStringLiteral("%1-%2-%3")
            .arg(QLatin1String(series), QDate::currentDate().toString("yyMM"))
            .arg(n, 5, 10, QLatin1Char('0'));
    }
    qint64 Deliveries() { return SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGood"); }

    // The manager of the logged-on session; tests read stored deliveries through it.
    IDeliveryGood* deliveries = nullptr;
    // Every non-confirmation message the dialogs showed, in order.
    QStringList boxes;
};

TEST_F(DeliveryGoodScreens, AFreeDeliveryIsAddedEditedAndDeletedThroughItsList)
{
    const QString big = Parent(20);
    const QString small = Parent(10);
    TFrameDataBrowserDeliveryGood frame;
    Show(&frame);
    const QString number = Number("DG", 1);

    // The callback runs while the frame's Add click below opens the dialog, so its expectations
    // run inside that click.
    EntityRoundTrip::WhenDialogOpens<TDialogEditDeliveryGood>([&](TDialogEditDeliveryGood& d) {
        EXPECT_TRUE(d.checkUseReference->isChecked()) << "a new delivery starts from a delivery order";
        EXPECT_EQ(d.tbmItems.RowCount(), 0);
        EXPECT_EQ(d.edShippingListId->text(), d.NewDocumentIdText);
        {
            // The shipping-list number is captioned like every other field.
            auto* caption = d.findChild<QLabel*>("lblShippingListId");
            ASSERT_TRUE(caption);
            EXPECT_EQ(caption->text(), "Shipping list");
            EXPECT_TRUE(caption->isVisible());
        }
        EXPECT_FALSE(d.bPrint->isEnabled());
        EXPECT_FALSE(d.dbgItems->IsColumnVisible("dbgItemsdecQtyRemain_Float"));
        // Leaving the customer field fills its name, and picking the warehouse sets the lookup
        // filter for stock rows.
        FreeHeader(d);
        EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
        EXPECT_EQ(d.LookupAdditional, "WH-A") << "the stock-row lookup lists the chosen warehouse";
        TypeLine(d, big, "12");
        EXPECT_EQ(Cell(d.tbmItems, 0, "szProductName"), "Primer");
        EXPECT_EQ(Cell(d.tbmItems, 0, "szUomId"), "PCS");
        TypeLine(d, small, "3");
        // Add saves and clears the screen for the next delivery. The dialog stays open, and the
        // employee is the one field kept.
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.tbmItems.RowCount(), 0);
        EXPECT_EQ(d.edDocumentId->text(), d.NewDocumentIdText);
        EXPECT_EQ(d.edShippingListId->text(), d.NewDocumentIdText);
        EXPECT_EQ(d.edEmployeeId->text(), "E1") << "the employee stays for the next delivery";
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // Both parents were added first, so the lines come back as big:12 then small:3.
    EXPECT_EQ(StoredLines(number), QString("%1:12/%2:3").arg(big, small));
    ASSERT_TRUE(frame.dbgBrowser->Locate("szDeliveryId", number)) << "the list searched again";
    const auto added = deliveries->GetEntry("W1", number);
    ASSERT_TRUE(added);
    // The shipping list takes SL number 1 along with the delivery's DG number 1.
    EXPECT_EQ(added->szShippingListId, Number("SL", 1)) << "the shipping list drawn before the number";
    EXPECT_EQ(added->szCustomerId + "|" + added->szWarehouseId + "|" + added->szEmployeeId, "C1|WH-A|E1");
    // The first line's outgoing stock row is kept so the edit below can prove it is reused, not
    // replaced.
    const QString keptRow = static_cast<const TEntryDeliveryGoodItem&>(*added->Items[0]).intStockReferenceId;

    bool edited = false;
    EntityRoundTrip::WhenDialogOpens<TDialogEditDeliveryGood>([&](TDialogEditDeliveryGood& d) {
        edited = true;
        EXPECT_EQ(d.edDocumentId->text(), number);
        EXPECT_EQ(d.edShippingListId->text(), Number("SL", 1));
        EXPECT_EQ(d.CurrentDeliveryId, number);
        EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "WH-A");
        EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
        ASSERT_EQ(d.tbmItems.RowCount(), 2);
        EXPECT_EQ(Cell(d.tbmItems, 1, "szProductId"), "PR");
        TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "15");
        ASSERT_TRUE(d.dbgItems->SetCurrentCell(1, "dbgItemsintStockId"));
        d.navItems->bDelete->click();
        TypeLine(d, small, "4");
        // The apostrophe checks that the courier name is stored and read back without breaking the
        // SQL.
        Type(d.edCourierName, "Kurir O'Hara");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(edited);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(StoredLines(number), QString("%1:15/%2:4").arg(big, small));
    const auto changed = deliveries->GetEntry("W1", number);
    EXPECT_EQ(changed->szCourierName, "Kurir O'Hara");
    EXPECT_EQ(changed->szShippingListId, Number("SL", 1)) << "the numbers stay";
    EXPECT_EQ(static_cast<const TEntryDeliveryGoodItem&>(*changed->Items[0]).intStockReferenceId, keptRow)
        << "a line that stays keeps its stock row";
    // 4 rows: the two parents, plus one outgoing row for each of the two stored lines.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock"), 4) << "two parents and a row per line";

    // The status is changed from the list.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szDeliveryId", number));
    EXPECT_TRUE(frame.bChangeStatus->isEnabled());
    // The status is picked on the list frame and applied to the located row.
    Pick(frame.edDocumentStatus, "Closed");
    QTest::mouseClick(frame.bChangeStatus, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(deliveries->GetEntry("W1", number)->szStatusId, "Closed");

    ASSERT_TRUE(frame.dbgBrowser->Locate("szDeliveryId", number));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(deliveries->GetEntry("W1", number), nullptr);
    EXPECT_FALSE(frame.dbgBrowser->Locate("szDeliveryId", number));
    // Deleting the delivery takes both outgoing rows with it, leaving only the two parents.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock"), 2);
}

TEST_F(DeliveryGoodScreens, LeavingTheOrderIdLoadsItsLinesLockedAndKeepsTheDate)
{
    const QString parent = Parent(12);
    const QString orderLine = DeliveryGoodFixture::AddOrder(
        [this](const QString& sql) { Exec(sql); }, [this](const QString& sql) { return SelectText(sql); }, parent, 10);
    // Built directly in Add mode, so no list frame is involved.
    TDialogEditDeliveryGood d(QString(), QStringLiteral("Add"), 0);
    Show(&d);
    const QDate typed = QDate::currentDate().addDays(-1);
    // The date is typed before the order id, to show that the order lookup leaves it alone.
    d.dateDate->SetDate(typed);
    Type(d.edReferenceId, "DO-1");
    Leave(d.edReferenceId, d.edCourierName);
    EXPECT_EQ(d.dateDate->Date(), typed) << "the date typed is kept";
    EXPECT_EQ(d.edSecondPartyId->text(), "C1");
    EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
    EXPECT_EQ(d.edEmployeeId->text(), "E1");
    EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "WH-A");
    // The unit type comes from the order, not from the SMALLEST setting of the fixture.
    EXPECT_EQ(d.DocumentUomTypeId(), "SMALLEST") << "the order's unit type";
    ASSERT_EQ(d.tbmItems.RowCount(), 1);
    EXPECT_EQ(Cell(d.tbmItems, 0, "intStockId"), parent);
    EXPECT_EQ(Cell(d.tbmItems, 0, "intItemReferenceId"), orderLine);
    EXPECT_EQ(Cell(d.tbmItems, 0, "decQty").toDouble(), 10);
    // Both line columns are read-only, so a delivery made from an order carries the order's lines
    // unchanged.
    EXPECT_TRUE(d.dbgItems->Column("dbgItemsdecQty_Float")->ReadOnly) << "the whole order is delivered";
    EXPECT_TRUE(d.dbgItems->Column("dbgItemsintStockId")->ReadOnly);
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto stored = deliveries->GetEntryByReferenceId("W1", "DO-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dtmDate.date(), typed);
    ASSERT_EQ(stored->Items.size(), 1u);
    EXPECT_EQ(stored->Items[0]->intItemReferenceId, orderLine);
    EXPECT_EQ(stored->Items[0]->decQty, 10);

    // An unknown order changes nothing and is refused at the save.
    boxes.clear();
    // An order id that finds nothing clears the lines; the save then stops at the missing order.
    Type(d.edReferenceId, "DO-404");
    Leave(d.edReferenceId, d.edCourierName);
    EXPECT_EQ(d.tbmItems.RowCount(), 0);
    d.bAdd->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], Text("MsgErr__DOIdCannotBeFound"));
    // Only the delivery of DO-1 was stored.
    EXPECT_EQ(Deliveries(), 1);
}

TEST_F(DeliveryGoodScreens, PrintingSavesTheDeliveryOnTheScreenAndHandsItToTheShippingList)
{
    const QString parent = Parent(20);
    TDialogEditDeliveryGood d(QString(), QStringLiteral("Add"), 0);
    Show(&d);
    FreeHeader(d);

    // No printout registered: the button says so and saves nothing.
    TypeLine(d, parent, "1");
    {
        // Scoped so the empty registration is undone before the double below is installed.
        TNoPrintOut none;
        d.bPrintShippingList->click();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], Text("MsgErr__ShippingListNotAvailableYet"));
    EXPECT_FALSE(boxes[0].isEmpty());
    // The refused print also saved nothing.
    EXPECT_EQ(Deliveries(), 0);
    boxes.clear();

    // Installed for the rest of the test; it restores the real registration at the end of the
    // scope.
    TPrintOutDouble printout;
    // Delivery A saved with Add; then B typed and printed: B is saved and B is printed.
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const QString first = Number("DG", 1);
    ASSERT_TRUE(deliveries->GetEntry("W1", first));
    // After Add the employee was kept, so only the customer and the warehouse are given again.
    Type(d.edSecondPartyId, "C1");
    Pick(d.edWarehouse_DropdownList, "WH-A");
    TypeLine(d, parent, "2");
    TypeLine(d, parent, "3");
    d.bPrintShippingList->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const QString second = Number("DG", 2);
    // Exactly one print, of the second delivery with its two lines; the first delivery, saved with
    // Add, was never printed.
    EXPECT_EQ(printout.printed, QStringList({second + ":C1:2"}));
    EXPECT_EQ(StoredLines(second), QString("%1:2/%1:3").arg(parent));
    EXPECT_TRUE(d.isVisible()) << "printing never closes the dialog";

    // A refused save prints nothing.
    d.bPrintShippingList->click();
    EXPECT_EQ(boxes.size(), 1) << "the empty delivery is refused";
    EXPECT_EQ(printout.printed.size(), 1);
    EXPECT_EQ(Deliveries(), 2);

    // A return prints no shipping list.
    d.checkUseReference->setChecked(false);
    // A return disables printing; clearing the return box enables it again.
    d.checkIsReturn->click();
    EXPECT_FALSE(d.bPrintShippingList->isEnabled());
    d.checkIsReturn->click();
    EXPECT_TRUE(d.bPrintShippingList->isEnabled());
}

TEST_F(DeliveryGoodScreens, TheDialogRefusesInTheOrderOfItsChecksAndKeepsTheInput)
{
    const QString parent = Parent(5);
    TDialogEditDeliveryGood d(QString(), QStringLiteral("Add"), 0);
    Show(&d);
    // Clears the reference box, making this a free delivery.
    d.checkUseReference->click();
    struct Step
    {
        std::function<void()> input;
        const char* message;
    };
    // Each step adds one correction to the input left by the earlier steps. So each save must stop
    // at the next check, which pins the order of the checks. C9 is typed without leaving the
    // field.
    const std::vector<Step> steps = {
        {[] {}, "MsgErr__EmployeeIdMustBeDefined"},
        {[&] { Type(d.edEmployeeId, "E9"), Leave(d.edEmployeeId, d.edCourierName); }, "MsgErr__EmployeeDoesNotExist"},
        {[&] { Type(d.edEmployeeId, "E1"), Leave(d.edEmployeeId, d.edCourierName); }, "MsgErr__WarehouseMustBeDefined"},
        {[&] { Type(d.edSecondPartyId, "C9"); }, "MsgErr__CustomerIdDoesnotExist"},
        {[&] { Type(d.edSecondPartyId, "C1"), Pick(d.edWarehouse_DropdownList, "WH-A"); },
         "MsgErr__DeliveryGoodHaveNoItem"},
        {[&] { TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "1"); }, "MsgErr__StockIdMustBeDefined"},
    };
    // Each step must raise exactly one box, with the text of that step's key in the section texts.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        boxes.clear();
        step.input();
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        EXPECT_EQ(boxes[0], Text(step.message));
    }
    // More than the row holds: the manager's text, and the input stays for a correction.
    boxes.clear();
    // The row holds 5, so 6 is refused with the manager's message naming the quoted parent and "5
    // PCS".
    TypeCell(d.dbgItems, 0, "dbgItemsintStockId", parent);
    TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "6");
    d.bAdd->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("'" + parent + "'")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("5 PCS")) << boxes[0].toStdString();
    // After the refusal the line is still on the screen, so only the quantity needs changing.
    EXPECT_EQ(d.tbmItems.RowCount(), 1);
    EXPECT_EQ(Deliveries(), 0);
    boxes.clear();
    TypeCell(d.dbgItems, 0, "dbgItemsdecQty_Float", "5");
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Deliveries(), 1);
}
