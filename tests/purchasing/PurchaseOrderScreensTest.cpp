/*
 * Drives the purchase order dialog and browser frame the way a logged-on clerk would, through
 * focus changes, key clicks and button clicks, then checks what the screens show and what reaches
 * the database. Each SetUp rebuilds the fixture data, the configuration and the log-on. It also
 * installs a dialog hook that records every message box text in boxes and answers it without
 * blocking, so tests read refusals from that list instead of from modal windows. Expected texts
 * come from the dialog's own form texts through Text. Stored state is read back through
 * IPurchaseOrder or through SQL counts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "purchasing/Dialog_EditPurchaseOrder.h"
#include "purchasing/Frame_DataBrowserPurchaseOrder.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "reference/InterfaceCurrency.h"
#include "tests/purchasing/PayableStub.h"
#include "tests/purchasing/PurchaseOrderFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

using DocumentRoundTrip::TypeCell;

namespace {
// The payables are not built yet: a payable manager for which every order is used.
struct TUsingPayable : TPayableStub
{
    void PrepareDataBrowserIssuedCheck(TQuery&, const TBrowseFilter&) override {}
    void ProcessGiro(const QString&, qint64) override {}
    // Answering true for every id makes any order look referenced by a payable, which forces the
    // refusal path of an update.
    bool IsEntryExistByPOId(const QString&) override { return true; }
    TAmount GetOutstandingCredit(const QString&) override { return TAmount(); }
};
}  // namespace

// The purchase order screens as clerk of W1 (base currency IDR) works them, with the purchasing
// world of PurchaseOrderFixture; W2 is the default delivery destination; no exchange rates.
class PurchaseOrderScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        PurchaseOrderFixture::Reset([this](const QString& sql) { Exec(sql); });
        // With every exchange rate deleted the dialog has no rate to propose, which is why
        // FillHeader types 16,200 itself; only the edited-order rate test adds a rate row.
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        // The delivery destination configured below is W2, and the dialog tests expect its
        // workplace name, Central warehouse, in the deliver-to edit.
        Exec("UPDATE CRV_GEN_Workplace SET szWpName = 'Central warehouse' WHERE szWorkplaceId = 'W2'");
        // Deleting the user first lets AddUser create clerk anew on each run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(),
               QString::number(QDate::currentDate().year()));
        Config("TPurchaseOrder", "Workplace id for default delivery destination", "W2");
        Config("TPurchaseOrder", "Product uom type for the items", "SMALLEST");
        // LogOn comes after the configuration writes, so the session starts with the base
        // currency, financial year, delivery destination and uom type already in place.
        LogOn("clerk", "W1");
        orders = dm->Factory->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
        // Every dialog the code raises lands here instead of blocking. Its text is appended to
        // boxes; a confirmation is answered Yes and anything else OK, so an add that asks for
        // confirmation goes ahead and still leaves a trace in boxes.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Clearing the hook keeps its capture of this fixture from outliving the test.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Configuration is written for workplace W1 only, the workplace clerk logs on to.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        // Key clicks and focus changes only reach an active window; a window that never activates
        // fails the test here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        // Focus and a processed event loop come before selectAll, so the typed text replaces
        // whatever the edit held instead of being appended to it.
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Leave(QWidget* w, QWidget* next)
    {
        // Focusing w and then next, with events processed after each, makes w lose focus as a user
        // tabbing away would. The tests rely on this for the supplier name, the rate text and the
        // copied delivery date.
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& id)
    {
        // Items are matched on the first part of their text as THelper splits it, so "NET30" finds
        // the item whose key part is NET30. An id that is not offered records a failure and leaves
        // the current index as it was.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    // Types one line after the last as a user: product, quantity, unit price.
    static void TypeLine(TDialogEditPurchaseOrder& d, const QString& product, const QString& qty, const QString& price)
    {
        // RowCount used as the row index addresses the empty row after the last line, so each call
        // appends one line.
        const int line = d.dbgPOItems->RowCount();
        TypeCell(d.dbgPOItems, line, "szProductId", product);
        TypeCell(d.dbgPOItems, line, "decQty", qty);
        TypeCell(d.dbgPOItems, line, "decUnitPrice", price);
    }
    // A valid header: employee E1, supplier S1 (its currency USD) at 16,200.
    static void FillHeader(TDialogEditPurchaseOrder& d)
    {
        // The supplier edit must be left before the rate is typed: only then do the supplier's
        // name and its currency USD appear. The rate is left too, so its value is taken before the
        // next step.
        Type(d.edEmployeeId, "E1");
        Type(d.edSupplierId, "S1");
        Leave(d.edSupplierId, d.edDeliverTo);
        Type(d.edExchangeRate, "16200");
        Leave(d.edExchangeRate, d.edDeliverTo);
    }
    // Four fixed decimals let totals compare as text; for example 704.86 reads 704.8600.
    static QString Total(TCurrencyEdit* e) { return e->Value().ToFixed(4); }
    QString Text(const char* key) const
    {
        // A throwaway dialog is built only to read its form texts, so expected messages follow the
        // shipped language written in SetUp.
        return TDialogEditPurchaseOrder(QString(), QString(), 0).FormTexts().Value(QString::fromLatin1(key));
    }

    // Fetched again after each LogOn in the status test, whose comment notes that the managers are
    // new after a log-on.
    IPurchaseOrder* orders = nullptr;
    // Every message box text since the last clear, in the order shown.
    QStringList boxes;
};

TEST_F(PurchaseOrderScreens, RoundTrip)
{
    TFrameDataBrowserPurchaseOrder frame;
    Show(&frame);
    DocumentRoundTrip::TOptions<TEntryPurchaseOrder> o;
    o.frame = &frame;
    o.read = [this](const QString& key) { return orders->GetEntry("W1", key); };
    o.count = [this] { return int(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder")); };
    o.listField = "szSupplierId";
    // The apostrophe in PR-O'Hara, the changed header value, must survive the round trip as typed.
    o.header = {{"datePODate", QDate::currentDate()}, {"edEmployeeId", "E1"},   {"edSupplierId", "S1"},
                {"edCurrencyId_DropdownList", "USD"}, {"edSalesTermId", "FOB"}, {"edConditionId", "New"},
                {"edPortId", "Tanjung Priok"}};
    o.lines = {{{"szProductId", "P1"}, {"decQty", "12"}, {"decUnitPrice", "45.50"}},
               {{"szProductId", "P2"}, {"decQty", "4"}, {"decUnitPrice", "30.25"}},
               {{"szProductId", "P2"}, {"decQty", "2.5"}, {"decUnitPrice", "1.5"}}};
    o.lookup = {"szProductId", "DSC"};
    o.totals = {"edAmount_Resume", "edDiscount_Resume", "edTaxBases_Resume", "edTax_Resume", "edTotalAmount_Resume"};
    o.changedLine = {"decUnitPrice", "9.75"};
    o.changedHeader = {"edOrderRequestId", "PR-O'Hara"};
    // The workplace, the VAT rate, the totals and the unit type are the dialog's, not the user's.
    o.notShown = {"szWorkplaceId", "decTaxRate", "decDiscount", "decTaxBase", "szUomTypeId"};
    o.lineNotShown = {"szWorkplaceId", "szPOId", "isVATSubject", "szCategoryItemIdList"};
    o.refusals = {{"edEmployeeId", "E9"}, {"szProductId", "ZZZ", 0}, {"decQty", "-1", 1}};
    DocumentRoundTrip::Run<TDialogEditPurchaseOrder, TEntryPurchaseOrder, TEntryPurchaseOrderItem>(
        o, kPurchaseOrderFields, kPurchaseOrderItemFields);
}

// The worked totals: VAT 0.11, rate 16,200; a discount line whose qualifier is written in other
// letters counts as discount whatever its VAT flag.
TEST_F(PurchaseOrderScreens, TotalsFollowTheLinesAndTheNextOrderKeepsTheHeader)
{
    TDialogEditPurchaseOrder d(QString(), "Add", 0);
    Show(&d);
    // Before anything is typed, the dialog already holds the configured destination W2 by name,
    // the status Queue and some delivery address.
    EXPECT_EQ(d.edDeliverTo->text(), "Central warehouse");
    EXPECT_EQ(d.edStatusId->text(), "Queue");
    EXPECT_FALSE(d.memoDeliveryAddress->toPlainText().isEmpty());
    FillHeader(d);
    EXPECT_EQ(d.edSupplierName->text(), "Supplier one");
    EXPECT_EQ(THelper::GetPickKey(d.edCurrencyId_DropdownList), "USD");
    d.edSalesTermId->SetText("FOB");
    Pick(d.edPaymentTermId_DropDownList, "NET30");
    Pick(d.edShippingMethodId_DropDownList, "SEA");
    d.edPortId->SetText("Tanjung Priok");
    d.checkIsImport->setChecked(true);
    TypeLine(d, "P1", "12", "45.50");
    TypeLine(d, "P2", "4", "30.25");
    TypeLine(d, "DSC", "1", "20.00");
    // Amount 667 = 12 × 45.50 + 4 × 30.25 = 546 + 121, with the DSC line left out. Discount 20 is
    // the DSC line. Tax base 526 = 546 − 20, the VAT line P1 less the discount, since P2 has no
    // VAT. Tax 526 × 0.11 = 57.86. Total 667 − 20 + 57.86 = 704.86. Base 704.86 × 16,200 =
    // 11,418,732.
    EXPECT_EQ(Total(d.edAmount_Resume), "667.0000");
    EXPECT_EQ(Total(d.edDiscount_Resume), "20.0000");
    EXPECT_EQ(Total(d.edTaxBases_Resume), "526.0000");
    EXPECT_EQ(Total(d.edTax_Resume), "57.8600");
    EXPECT_EQ(Total(d.edTotalAmount_Resume), "704.8600");
    EXPECT_EQ(Total(d.edBaseTotalAmount_Resume), "11418732.0000");
    // The product fills the line: its name, the smallest unit, its VAT flag.
    EXPECT_EQ(d.tbmPOItems.Cell(0, d.tbmPOItems.FieldIndex("szProductName")).value_or(""), "Primer");
    EXPECT_EQ(d.tbmPOItems.Cell(0, d.tbmPOItems.FieldIndex("szUomId")).value_or(""), "PCS");

    // The base currency takes rate 1 and locks it; clearing the box brings the supplier's back.
    d.checkUseBaseCurrency->click();
    EXPECT_EQ(THelper::GetPickKey(d.edCurrencyId_DropdownList), "IDR");
    EXPECT_FALSE(d.edExchangeRate->isEnabled());
    // At rate 1 the base total equals the order total.
    EXPECT_EQ(Total(d.edBaseTotalAmount_Resume), "704.8600");
    // After the box is cleared the rate is typed again, so the order saves at 16,200, the rate the
    // stored amounts below assume.
    d.checkUseBaseCurrency->click();
    EXPECT_EQ(THelper::GetPickKey(d.edCurrencyId_DropdownList), "USD");
    EXPECT_TRUE(d.edExchangeRate->isEnabled());
    Type(d.edExchangeRate, "16200");
    Leave(d.edExchangeRate, d.edDeliverTo);
    // A rate is shown as a rate: no currency symbol in front of it.
    EXPECT_TRUE(d.edExchangeRate->text().startsWith("16,200.")) << d.edExchangeRate->text().toStdString();

    d.bAdd->click();
    // An empty boxes means no refusal and no confirmation was raised at all; the join shows any
    // that were.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // Only this order exists, so reading szPOId without a filter gets its drawn number.
    const QString poId = SelectText("SELECT szPOId FROM CRV_AP_PurchaseOrder");
    const auto stored = orders->GetEntry("W1", poId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->decDiscount.ToFixed(4), "20.0000");
    EXPECT_EQ(stored->decTaxBase.ToFixed(4), "526.0000");
    EXPECT_DOUBLE_EQ(stored->decTaxRate, 0.11);
    EXPECT_EQ(stored->decAmount.ToFixed(4), "704.8600");
    // The stored amount is the total, 704.86, while CalculateAmountExcludingTax gives back the 667
    // shown before discount and VAT.
    EXPECT_EQ(orders->CalculateAmountExcludingTax("W1", poId).ToFixed(4), "667.0000");
    EXPECT_EQ(stored->Items.size(), 3u);

    // The next order starts with the same delivery party, status, terms, port and import flag.
    EXPECT_EQ(d.edPOId->text(), Text("Caption__DocumentIdNew"));
    EXPECT_EQ(d.edDeliverTo->text(), "Central warehouse");
    EXPECT_EQ(d.edStatusId->text(), "Queue");
    EXPECT_EQ(THelper::GetPickKey(d.edSalesTermId), "FOB");
    EXPECT_EQ(THelper::GetPickKey(d.edPaymentTermId_DropDownList), "NET30");
    EXPECT_EQ(THelper::GetPickKey(d.edShippingMethodId_DropDownList), "SEA");
    EXPECT_EQ(THelper::GetPickKey(d.edPortId), "Tanjung Priok");
    EXPECT_TRUE(d.checkIsImport->isChecked());
    EXPECT_EQ(d.dbgPOItems->RowCount(), 0);
    EXPECT_EQ(Total(d.edAmount_Resume), "0.0000");
    EXPECT_TRUE(d.edEmployeeId->text().isEmpty());
}

// Each refusal names its line and column: the grid shows the refused line with the focus there.
TEST_F(PurchaseOrderScreens, RefusedLinesAreFocusedOnTheirColumn)
{
    struct Case
    {
        const char* name;
        const char* column;
        const char* typed;  // into the second line
        const char* key;    // "" passes
    };
    // Every case types into the second line, row 1, so the focus check proves the grid moved to
    // the refused row rather than staying on the first. A single space clears the product.
    const Case cases[] = {
        {"no product", "szProductId", " ", "MsgErr__ProductIdMustBeDefined"},
        {"unknown product", "szProductId", "ZZZ", "MsgErr__ProductIdDoesNotExist"},
        {"negative quantity", "decQty", "-1", "MsgErr__QtyMustBePositive"},
        {"negative price", "decUnitPrice", "-0.01", "MsgErr__UnitPriceMustBePositive"},
        {"quantity 0", "decQty", "0", "MsgErr__QtyMustBePositive"},
        {"price 0 passes", "decUnitPrice", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // The count is taken for each case because the passing case adds an order.
        const qint64 before = SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder");
        TDialogEditPurchaseOrder d(QString(), "Add", 0);
        Show(&d);
        FillHeader(d);
        TypeLine(d, "P1", "1", "10");
        TypeLine(d, "P2", "2", "20");
        TypeCell(d.dbgPOItems, 1, c.column, c.typed);
        d.bAdd->click();
        // An empty key marks the case expected to save.
        if (*c.key) {
            ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
            EXPECT_EQ(boxes[0], Text(c.key));
            EXPECT_EQ(d.dbgPOItems->CurrentRow(), 1);
            EXPECT_EQ(d.dbgPOItems->CurrentColumnName(), c.column);
            EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder"), before);
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
            EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder"), before + 1);
        }
    }
}

TEST_F(PurchaseOrderScreens, HeaderRefusals)
{
    struct Case
    {
        const char* name;
        std::function<void(TDialogEditPurchaseOrder&)> change;
        const char* key;
    };
    const Case cases[] = {
        {"no employee", [](TDialogEditPurchaseOrder& d) { d.edEmployeeId->clear(); }, "MsgErr__EmployeeMustBeFilled"},
        {"unknown employee", [](TDialogEditPurchaseOrder& d) { Type(d.edEmployeeId, "E9"); },
         "MsgErr__EmployeeIdDoesNotExist"},
        {"supplier of another workplace", [](TDialogEditPurchaseOrder& d) { Type(d.edSupplierId, "S9"); },
         "MsgErr__SupplierIdDoesNotExist"},
        {"no delivery party", [](TDialogEditPurchaseOrder& d) { d.edDeliverTo->clear(); },
         "MsgErr__DeliverToIdMustBeFilled"},
        {"no delivery address", [](TDialogEditPurchaseOrder& d) { d.memoDeliveryAddress->clear(); },
         "MsgErr__DeliveryAddressMustBeFilled"},
        {"no lines",
         [](TDialogEditPurchaseOrder& d) {
             // Deleting row 0 removes the only line typed, leaving an order with no products.
             d.dbgPOItems->SetCurrentCell(0, "szProductId");
             d.dbgPOItems->DeleteRow();
         },
         "MsgErr__ProductItemMustBeDefined"},
        {"foreign currency without a rate", [](TDialogEditPurchaseOrder& d) { d.edExchangeRate->SetValue(0); },
         "MsgErr__ExchangeRateMustBeDefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        TDialogEditPurchaseOrder d(QString(), "Add", 0);
        Show(&d);
        FillHeader(d);
        TypeLine(d, "P1", "1", "10");
        c.change(d);
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        EXPECT_EQ(boxes[0], Text(c.key));
        // No case saves, so the table stays empty through the whole loop.
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder"), 0);
    }
}

// A later delivery date stays as typed; only a change of the order date copies it again.
TEST_F(PurchaseOrderScreens, DeliveryDateKeepsWhatWasTyped)
{
    TDialogEditPurchaseOrder d(QString(), "Add", 0);
    Show(&d);
    FillHeader(d);
    // Setting the order date copies it into the delivery date.
    d.datePODate->SetDate(QDate(2026, 6, 1));
    EXPECT_EQ(d.dateDeliveryDate->Date(), QDate(2026, 6, 1));
    Type(d.dateDeliveryDate, "15/06/2026");
    // Leaving the order date without changing it must not copy it again over the typed 15 June.
    Leave(d.dateDeliveryDate, d.datePODate);
    Leave(d.datePODate, d.edDeliverTo);
    EXPECT_EQ(d.dateDeliveryDate->Date(), QDate(2026, 6, 15));
    TypeLine(d, "P1", "1", "10");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(SelectText("SELECT dtmDeliveryDate FROM CRV_AP_PurchaseOrder"), "2026-06-15");
    EXPECT_EQ(SelectText("SELECT dtmDate FROM CRV_AP_PurchaseOrder"), "2026-06-01");

    // The dialog stays open after the add; typing a new order date copies it over the delivery
    // date again.
    Type(d.datePODate, "03/06/2026");
    Leave(d.datePODate, d.edDeliverTo);
    EXPECT_EQ(d.dateDeliveryDate->Date(), QDate(2026, 6, 3));
}

TEST_F(PurchaseOrderScreens, ClosedAndCancelledOrdersOpenReadOnly)
{
    struct Case
    {
        const char* status;
        bool saves;
    };
    // Closed and Canceled orders open without Save and with the quantity column read-only, while
    // Queue stays editable. In every status the return flag and the order date are locked on edit,
    // and the stored rate 16,200 from Order shows as the original rate.
    for (const Case c : {Case{"Closed", false}, Case{"Canceled", false}, Case{"Queue", true}}) {
        SCOPED_TRACE(c.status);
        TEntryPurchaseOrder o = PurchaseOrderFixture::Order(QDate::currentDate());
        o.szStatusId = c.status;
        o.Items.push_back(PurchaseOrderFixture::Line("P1", 1, "10"));
        // AddEntry writes the drawn number back into o, and the dialog is then opened on that
        // number.
        orders->AddEntry(o);
        TDialogEditPurchaseOrder d(o.szPOId, "Edit", 1);
        Show(&d);
        EXPECT_EQ(d.edPOId->text(), o.szPOId);
        EXPECT_EQ(d.bSave->isEnabled(), c.saves);
        EXPECT_FALSE(d.checkIsReturn->isEnabled());
        EXPECT_TRUE(d.datePODate->isReadOnly());
        EXPECT_EQ(d.dbgPOItems->Column("decQty")->ReadOnly, !c.saves);
        EXPECT_EQ(d.edOriginalExchangeRate->Value(), 16200);
    }
}

// A status change needs its right; without it nothing changes and the user reads why.
TEST_F(PurchaseOrderScreens, StatusChangeIsGuardedByItsRight)
{
    TEntryPurchaseOrder o = PurchaseOrderFixture::Order(QDate::currentDate());
    o.isReturn = true;
    orders->AddEntry(o);
    // The case without the right runs first, so the order is still Queue when the right is
    // granted.
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "with the right" : "without the right");
        boxes.clear();
        if (allowed)
            Exec(
                "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES "
                "('ADMINISTRATOR', 'FrameDataBrowserPurchaseOrder', 'bChangeStatus')");
        else
            Exec(
                "DELETE FROM CRV_SYS_GroupAccessRight WHERE szFormId = 'FrameDataBrowserPurchaseOrder' AND "
                "szAccessRightId = 'bChangeStatus'");
        LogOn("clerk", "W1");  // the rights as the next log-on reads them; the managers are new
        orders = dm->Factory->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
        TFrameDataBrowserPurchaseOrder frame;
        Show(&frame);
        // Return in the keyword box runs the search that fills the browser before the order is
        // located.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
        ASSERT_TRUE(frame.dbgBrowser->Locate("szPOId", o.szPOId));
        // The button is enabled either way; only the click checks the right, and without it one
        // message appears and the status stays Queue.
        ASSERT_TRUE(frame.bChangeStatus->isEnabled());
        EXPECT_EQ(THelper::GetPickKey(frame.edDocumentStatus), "Queue");
        Pick(frame.edDocumentStatus, "Closed");
        QTest::mouseClick(frame.bChangeStatus, Qt::LeftButton);
        EXPECT_EQ(orders->GetEntry("W1", o.szPOId)->szStatusId, allowed ? "Closed" : "Queue");
        EXPECT_EQ(boxes.size(), allowed ? 0 : 1) << boxes.join('|').toStdString();
    }
}

// An order a payable uses cannot be changed: the user reads why, the dialog keeps what was typed
// and the order stays as it was.
TEST_F(PurchaseOrderScreens, UpdateOfAnOrderAPayableUsesIsRefusedAndTheDialogStaysOpen)
{
    TEntryPurchaseOrder o = PurchaseOrderFixture::Order(QDate::currentDate());
    o.Items.push_back(PurchaseOrderFixture::Line("P1", 1, "10"));
    orders->AddEntry(o);
    // The factory is registered before the dialog opens, so the save consults TUsingPayable.
    TManagerRegistry::Register(TPayableConstants::ManagerClassName(),
                               [] { return std::unique_ptr<IManager>(std::make_unique<TUsingPayable>()); });
    TDialogEditPurchaseOrder d(o.szPOId, "Edit", 1);
    Show(&d);
    Type(d.edOrderRequestId, "PR-9");
    d.bSave->click();
    // Unregistering before the assertions means a failing ASSERT_EQ cannot return with the
    // always-referenced manager still registered, since this fixture's TearDown does not remove
    // it.
    TManagerRegistry::Register(TPayableConstants::ManagerClassName(), nullptr);
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_EQ(boxes[0], "A payable already refers to this purchase order: it can no longer be changed.");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edOrderRequestId->text(), "PR-9");
    EXPECT_EQ(orders->GetEntry("W1", o.szPOId)->szOrderRequestId, "");
}

// An edited order shows the rate of its order date, the stored one beside it; a rate of 0 left in
// the rate edit takes the stored rate back.
TEST_F(PurchaseOrderScreens, EditedOrderProposesTheDayRateAndKeepsTheStoredOne)
{
    TEntryPurchaseOrder o = PurchaseOrderFixture::Order(QDate(2026, 6, 1));
    o.Items.push_back(PurchaseOrderFixture::Line("P1", 1, "10"));
    orders->AddEntry(o);
    // The only rate row is dated before the order date. The dialog shows 16,350, the midpoint of
    // selling 16,400 and buying 16,300.
    Exec(
        "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
        "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2026-05-01', 16400, 16300)");
    TDialogEditPurchaseOrder d(o.szPOId, "Edit", 1);
    Show(&d);
    EXPECT_EQ(d.edExchangeRate->Value(), 16350);
    EXPECT_EQ(d.edOriginalExchangeRate->Value(), 16200);
    EXPECT_EQ(Total(d.edBaseTotalAmount_Resume), "181485.0000");  // (10 + 1.10 VAT) x 16,350
    // A rate of 0 left in the edit falls back to the stored 16,200.
    d.edExchangeRate->SetValue(0);
    Leave(d.edExchangeRate, d.edDeliverTo);
    EXPECT_EQ(d.edExchangeRate->Value(), 16200);
}
