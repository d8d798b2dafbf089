/*
 * Drives the payable screens as a clerk would: the browser frame, the edit dialog it opens, and
 * the main window's button. Each test seeds orders and payables through the fixture, shows a
 * widget, types through Type and Leave, and then checks three things: what the dialog proposes,
 * the messages caught in boxes, and the rows left in the database. Checks on a dialog that a frame
 * button opens are handed to WhenDialogOpens before that button is clicked. Rights are read at
 * log-on, so a test that changes one logs the clerk on again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "purchasing/Dialog_EditPayable.h"
#include "purchasing/Dialog_EditSupplier.h"
#include "purchasing/Frame_DataBrowserPayable.h"
#include "tests/purchasing/PayableScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Form_Main.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
class PayableScreens : public PayableScreensTest
{
protected:
    // Message texts are read from the DialogEditPayable section of the language, so the
    // expectations follow the shipped wording rather than copies of it.
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditPayable").Value(key); }
    static void Show(QWidget* w)
    {
        // A shown and active window is needed for focus and key events to reach its fields; the
        // wait fails the test if it never becomes active.
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Search(TFrameDataBrowserPayable& frame)
    {
        // Moving the start date years back keeps payables of any test date within the search;
        // Return on the keyword field runs it.
        frame.dateFrom->SetDate(QDate(2020, 1, 1));
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    // Types the order number and leaves the field, as a clerk takes an order over.
    static void TakeOver(TDialogEditPayable& d, const QString& poId)
    {
        // The invoice number goes in first, so that the invoice field is there to take the focus
        // that leaves the order field.
        Type(d.edInvoiceId, "INV-1");
        Type(d.edPOId, poId);
        Leave(d.edPOId, d.edInvoiceId);
    }
};

TEST_F(PayableScreens, TakingOverAnOrderProposesItsAmountRatesAndVatToggle)
{
    const QString po = AddOrder();
    TFrameDataBrowserPayable frame;
    Show(&frame);
    WhenDialogOpens<TDialogEditPayable>([&](TDialogEditPayable& d) {
        // Opened for adding from the frame, the dialog starts with the order reference in use, and
        // that choice cannot be changed.
        EXPECT_TRUE(d.checkUsePOReference->isChecked());
        EXPECT_FALSE(d.checkUsePOReference->isEnabled());
        TakeOver(d, po);
        EXPECT_EQ(d.edSupplierId->text(), "S1");
        EXPECT_EQ(d.edSupplierName->text(), "Supplier one");
        EXPECT_EQ(d.edCurrencyId->text(), "USD");
        EXPECT_EQ(d.edInvoiceId->text(), "INV-1");
        // The payment term is compared by its pick key, not by the text shown.
        EXPECT_EQ(THelper::GetPickKey(d.edPaymentTermId_DropdownList), "NET30");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2640"));
        // The rate 16,200 is the order's rate; the taxation rate 15,700 matches the W1 rate row.
        EXPECT_EQ(d.edExchangeRate_Float->Value(), 16200);
        EXPECT_EQ(d.edTaxationExchangeRate_Float->Value(), 15700);
        EXPECT_FALSE(d.checkBeginningBalance->isChecked());
        // 2,400 at 16,200 and VAT 240 at 15,700.
        EXPECT_EQ(d.edBaseAmount->Value(), TAmount::Parse("42648000"));

        // Unticking VAT removes the VAT part: the amount falls to the tax base of 2,400, the
        // taxation rate to 0, and the base amount to 2,400 × 16,200 = 38,880,000.
        d.checkSubjectToVAT->click();
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2400"));
        EXPECT_EQ(d.edTaxationExchangeRate_Float->Value(), 0);
        EXPECT_EQ(d.edBaseAmount->Value(), TAmount::Parse("38880000"));
        // Ticking VAT again restores 2,640 and the taxation rate of 15,700.
        d.checkSubjectToVAT->click();
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2640"));
        EXPECT_EQ(d.edTaxationExchangeRate_Float->Value(), 15700);

        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        // The dialog stays open for the next invoice; the same order again is refused.
        TakeOver(d, po);
        // The second try with the same order must give exactly this one message, and the count
        // below shows that only the first save reached the table.
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("MessageError__POIdAlreadyExist")});
        d.close();
    });
    frame.bAdd->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable"), 1);
    // The stored row keeps the rates as shown and marks the payable both taxable and manual,
    // because it was made in the dialog.
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', szInvoiceId, szSupplierId, decAmount, decDiscountAmount, "
                                    "decTaxBaseAmount, CAST(decExchangeRate AS DOUBLE), "
                                    "CAST(decTaxationExchangeRate AS DOUBLE), isTaxable, isManual) FROM "
                                    "CRV_AP_Payable WHERE szPOId = %s",
                                    {TSql::Text(po)})),
              "INV-1|S1|2640.0000|100.0000|2400.0000|16200|15700|1|1");
}

// An order in the base currency, stored with rate 0 as earlier versions stored it, is invoiced with
// and without VAT: the dialog shows rate 1 and the base amount equal to the amount, and saves.
TEST_F(PayableScreens, AnOrderInTheBaseCurrencyIsInvoicedWithAndWithoutVat)
{
    // vat tells whether VAT stays ticked; amount is what both the amount and the base amount
    // should show; stored is the expected row as amount|rate|taxation rate|taxable.
    struct Case
    {
        const char* name;
        bool vat;
        const char* amount;
        const char* stored;
    };
    const Case cases[] = {
        {"with VAT", true, "2640", "2640.0000|1|1|1"},
        {"without VAT", false, "2400", "2400.0000|1|0|0"},
    };
    TFrameDataBrowserPayable frame;
    Show(&frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a new order, because the dialog refuses an order that already has a
        // payable.
        const QString po = AddOrder();
        Exec(TSql::Fill("UPDATE CRV_AP_PurchaseOrder SET szCurrencyId = 'IDR', decExchangeRate = 0 WHERE szPOId = %s",
                        {TSql::Text(po)}));
        // Cleared so that each case checks only its own messages.
        boxes.clear();
        WhenDialogOpens<TDialogEditPayable>([&](TDialogEditPayable& d) {
            TakeOver(d, po);
            EXPECT_EQ(d.edCurrencyId->text(), "IDR");
            EXPECT_TRUE(d.checkUseBaseCurrency->isChecked());
            // A stored rate of 0 in the base currency is shown as 1 for both rates, so the base
            // amount equals the amount: 2,640 × 1 with VAT and 2,400 × 1 without.
            EXPECT_EQ(d.edExchangeRate_Float->Value(), 1);
            EXPECT_EQ(d.edTaxationExchangeRate_Float->Value(), 1);
            if (!c.vat)
                d.checkSubjectToVAT->click();
            // Without VAT only the taxation rate drops to 0; the exchange rate stays at 1.
            EXPECT_EQ(d.edTaxationExchangeRate_Float->Value(), c.vat ? 1 : 0);
            EXPECT_EQ(d.edAmount->Value(), TAmount::Parse(c.amount));
            EXPECT_EQ(d.edBaseAmount->Value(), TAmount::Parse(c.amount));
            d.bAdd->click();
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
            d.close();
        });
        frame.bAdd->click();
        EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', decAmount, CAST(decExchangeRate AS DOUBLE), "
                                        "CAST(decTaxationExchangeRate AS DOUBLE), isTaxable) FROM CRV_AP_Payable "
                                        "WHERE szPOId = %s",
                                        {TSql::Text(po)})),
                  c.stored);
    }
}

TEST_F(PayableScreens, OpeningBalanceMustBeDatedBeforeTheFinancialYear)
{
    TDialogEditPayable d(QString(), "Add", 0);
    Show(&d);
    // Ticking the opening balance clears and disables the order reference, so the supplier is
    // typed in instead.
    d.checkBeginningBalance->click();
    EXPECT_FALSE(d.checkUsePOReference->isChecked());
    EXPECT_FALSE(d.checkUsePOReference->isEnabled());
    Type(d.edInvoiceId, "OB-1");
    Type(d.edSupplierId, "S1");
    Leave(d.edSupplierId, d.edInvoiceId);
    EXPECT_EQ(d.edSupplierName->text(), "Supplier one");
    EXPECT_EQ(d.edCurrencyId->text(), "USD");
    EXPECT_TRUE(d.dateInvoiceDate->isEnabled());
    // This day lies inside financial year 2026 and is refused. The message puts the last day of
    // the year before in place of %s.
    d.dateInvoiceDate->SetDate(QDate(2026, 1, 1));
    Type(d.edAmount, "500");
    Leave(d.edAmount, d.edInvoiceId);
    d.bAdd->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], Text("MsgErr__BeginningBalanceDateError").replace("%s", "2025-12-31"));
    // After the refusal the focus goes back to the date field, and nothing is stored.
    EXPECT_EQ(QApplication::focusWidget(), d.dateInvoiceDate);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable"), 0);
}

TEST_F(PayableScreens, OrderFromBeforeTheFinancialYearBecomesAnOpeningBalance)
{
    // The order is dated in the year before the financial year. Taking it over ticks the opening
    // balance by itself, and the order number stays in the field.
    const QString po = AddOrder(QDate(2025, 11, 20));
    TDialogEditPayable d(QString(), "Add", 0);
    Show(&d);
    TakeOver(d, po);
    EXPECT_TRUE(d.checkBeginningBalance->isChecked());
    EXPECT_EQ(d.edPOId->text(), po);
}

// Each case breaks one input of an otherwise good opening balance of S1 (USD, no VAT).
TEST_F(PayableScreens, RefusalsComeInOrderAndSaveNothing)
{
    // term tells whether a payment term is picked; rate goes into both rate fields; key names the
    // one message expected.
    struct Case
    {
        const char* name;
        const char* invoice;
        const char* supplier;
        bool term;
        const char* amount;
        bool vat;
        double rate;
        const char* key;
    };
    const Case cases[] = {
        {"no invoice number", "", "S1", true, "500", false, 15000, "MsgErr__InvoiceIdMustBeFilled"},
        {"no supplier", "OB-1", "", true, "500", false, 15000, "MessageError__SupplierIdMustBeFilled"},
        {"unknown supplier", "OB-1", "S404", true, "500", false, 15000, "MessageError__SupplierDoesNotExist"},
        {"no payment term", "OB-1", "S1", false, "500", false, 15000, "MsgErr__PaymentTermMustBeDefined"},
        {"no amount", "OB-1", "S1", true, "0", false, 15000, "MsgErr__AmountMustBePositive"},
        {"VAT without taxation rate", "OB-1", "S1", true, "500", true, 15000,
         "MsgErr__TaxationExchangeRateMustBeDefined"},
        {"USD at rate 0", "OB-1", "S1", true, "500", false, 0, "MsgErr__ExchangeRateMustBeDefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // A fresh dialog for each case, so nothing entered for one case carries over to the next.
        TDialogEditPayable d(QString(), "Add", 0);
        Show(&d);
        d.checkBeginningBalance->click();
        d.dateInvoiceDate->setEnabled(true);
        d.dateInvoiceDate->SetDate(QDate(2025, 12, 1));  // no day rate yet: both rates start at 0
        Type(d.edInvoiceId, QString::fromLatin1(c.invoice));
        Type(d.edSupplierId, QString::fromLatin1(c.supplier));
        Leave(d.edSupplierId, d.edInvoiceId);
        // The payment term is emptied first. It is set again only when the case wants one, by
        // picking the list entry whose text starts with NET30.
        d.edPaymentTermId_DropdownList->setCurrentIndex(-1);
        if (c.term)
            d.edPaymentTermId_DropdownList->SetText(d.edPaymentTermId_DropdownList->itemText(
                d.edPaymentTermId_DropdownList->findText("NET30", Qt::MatchStartsWith)));
        Type(d.edAmount, QString::fromLatin1(c.amount));
        Leave(d.edAmount, d.edInvoiceId);
        // VAT is clicked only when its state differs from the case's, since each click flips it.
        if (d.checkSubjectToVAT->isChecked() != c.vat)
            d.checkSubjectToVAT->click();
        // The rates are written after the fields have been left, so the case's values are the last
        // ones set. The taxation rate is always 0, so only the VAT case fails on it.
        d.edExchangeRate_Float->SetValue(c.rate);
        d.edCurrentExchangeRate_Float->SetValue(c.rate);
        d.edTaxationExchangeRate_Float->SetValue(0);
        d.bAdd->click();
        // Exactly one message per case means the first refusal stops the save. The non-empty check
        // keeps a missing key from passing by matching an empty text.
        EXPECT_EQ(boxes, QStringList{Text(c.key)});
        EXPECT_FALSE(Text(c.key).isEmpty());
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable"), 0);
}

TEST_F(PayableScreens, EditLocksOrderSupplierAndFlagsAndLeavesPaymentsAlone)
{
    const QString po = AddOrder();
    const qint64 id = AddPayable(po);
    // A payment of 1,000 USD is stored through the manager before the screens open, and its rows
    // are kept as text so they can be compared after the edit.
    TEntryPayablePayment p;
    p.intPayableId = id;
    p.dtmPaymentDate = QDateTime(QDate(2026, 3, 10), QTime());
    p.decAmount = TAmount::Parse("1000");
    p.szCurrencyId = "USD";
    p.szWorkplaceId = "W1";
    p.szGiroStatusId = "CLEARED";
    p.szAccountId = "1112";
    p.szAccountIdDiscount = "1112";
    Payables()->AddEntryPayment(p);
    const QString paymentsBefore = SelectText(
        "SELECT GROUP_CONCAT(CONCAT_WS('|', intPaymentId, decAmount, szGiroStatusId)) FROM CRV_AP_PayablePayment");

    TFrameDataBrowserPayable frame;
    Show(&frame);
    Search(frame);
    // Locating the payable's row selects it, and only then is Edit expected to be enabled.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szPOId", po));
    EXPECT_TRUE(frame.bEdit->isEnabled());
    WhenDialogOpens<TDialogEditPayable>([&](TDialogEditPayable& d) {
        // In edit mode the order, the supplier and all three flags are locked; only fields such as
        // the invoice number and the annotation can change.
        EXPECT_TRUE(d.edPOId->isReadOnly());
        EXPECT_TRUE(d.edSupplierId->isReadOnly());
        EXPECT_FALSE(d.checkSubjectToVAT->isEnabled());
        EXPECT_FALSE(d.checkBeginningBalance->isEnabled());
        EXPECT_FALSE(d.checkUsePOReference->isEnabled());
        EXPECT_EQ(d.edInvoiceId->text(), "INV-7");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2640"));
        // The payment shows, read-only.
        ASSERT_EQ(d.tbmPayment->RecordCount(), 1);
        EXPECT_EQ(d.dbgPayment->RowCount(), 1);
        EXPECT_TRUE(d.dbgPayment->IsLocked());
        Type(d.edInvoiceId, "INV-7B");
        d.memoAnnotation->setPlainText("corrected number");
        d.bSave->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    });
    frame.bEdit->click();
    // The invoice number and the annotation change, while the supplier and the VAT flag stay as
    // they were.
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', szInvoiceId, szAnnotation, szSupplierId, isTaxable) FROM "
                                    "CRV_AP_Payable WHERE intPayableId = %s",
                                    {TSql::Int(id)})),
              "INV-7B|corrected number|S1|1");
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT_WS('|', intPaymentId, decAmount, szGiroStatusId)) FROM "
                         "CRV_AP_PayablePayment"),
              paymentsBefore);
    // The cash-out table was emptied in SetUp, and exactly one row is left after the save.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);
}

TEST_F(PayableScreens, OnlyPayablesEnteredByHandAreAddedAndEditedNextToThem)
{
    const qint64 manual = AddPayable(AddOrder(), "INV-M");
    const qint64 other = AddPayable(AddOrder(), "INV-O");
    // Both payables come from AddPayable; only this SQL marks the second one as not entered by
    // hand.
    Exec(TSql::Fill("UPDATE CRV_AP_Payable SET isManual = 0 WHERE intPayableId = %s", {TSql::Int(other)}));
    TFrameDataBrowserPayable frame;
    Show(&frame);
    Search(frame);
    // With the row not entered by hand selected, Add and Edit are both disabled; selecting the
    // manual row enables them again.
    ASSERT_TRUE(frame.dbgBrowser->Locate("intPayableId", QString::number(other)));
    EXPECT_FALSE(frame.bAdd->isEnabled());
    EXPECT_FALSE(frame.bEdit->isEnabled());
    ASSERT_TRUE(frame.dbgBrowser->Locate("intPayableId", QString::number(manual)));
    EXPECT_TRUE(frame.bAdd->isEnabled());
    EXPECT_TRUE(frame.bEdit->isEnabled());
}

TEST_F(PayableScreens, AddNewSupplierLinkNeedsItsRight)
{
    // Removes the administrator group's right to the add-supplier link.
    Exec(
        "DELETE FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR' AND szFormId = 'DialogEditPayable' "
        "AND szAccessRightId = 'lblAddNewSupplier'");
    LogOn("clerk", "W1");  // a right changed elsewhere counts from the next log-on
    TDialogEditPayable d(QString(), "Add", 0);
    Show(&d);
    bool supplierOpened = false;
    // A zero timer runs on the next pass of the event loop. If the click opened the supplier
    // dialog as a modal, this closes it and records that it opened.
    QTimer::singleShot(0, [&] {
        if (auto* s = qobject_cast<TDialogEditSupplier*>(QApplication::activeModalWidget())) {
            supplierOpened = true;
            s->done(0);
        }
    });
    QTest::mouseClick(d.lblAddNewSupplier, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(supplierOpened);
    ASSERT_EQ(boxes.size(), 1);
    // "ccess" matches the refusal whether the word starts with a capital letter or not.
    EXPECT_TRUE(boxes[0].contains("ccess")) << boxes[0].toStdString();

    Exec(
        "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES "
        "('ADMINISTRATOR', 'DialogEditPayable', 'lblAddNewSupplier')");
    boxes.clear();
    d.close();
    // Rights are kept for the session: after the next log-on a new dialog sees the grant.
    LogOn("clerk", "W1");
    TDialogEditPayable granted(QString(), "Add", 0);
    Show(&granted);
    bool opened = false;
    // The check is handed over before the click, because the click is what opens the supplier
    // dialog.
    WhenDialogOpens<TDialogEditSupplier>([&](TDialogEditSupplier&) { opened = true; });
    QTest::mouseClick(granted.lblAddNewSupplier, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(PayableScreens, OrderLookupOffersOnlyOrdersWithoutAPayable)
{
    const QString billed = AddOrder();
    const QString open = AddOrder();
    // Only the first order gets a payable.
    AddPayable(billed);
    TDialogEditPayable d(QString(), "Add", 0);
    Show(&d);
    // The order field's button opens the lookup, and only the order without a payable should be
    // offered.
    const QStringList offered = LookupOffers([&] { d.edPOId->ClickButton(); });
    EXPECT_TRUE(offered.contains(open)) << offered.join(',').toStdString();
    EXPECT_FALSE(offered.contains(billed)) << offered.join(',').toStdString();
}

TEST_F(PayableScreens, PayableButtonOpensTheListFromTheMainWindow)
{
    // The main window is never shown here. Its payable button should add exactly one tab, holding
    // the browser frame and titled with that frame's lblTitle text.
    TFormMain main;
    QTest::mouseClick(main.bPayable, Qt::LeftButton);
    ASSERT_EQ(main.PageControl->count(), 1);
    EXPECT_TRUE(main.PageControl->widget(0)->findChild<TFrameDataBrowserPayable*>());
    EXPECT_EQ(main.PageControl->tabText(0), dm->SectionTexts("FrameDataBrowserPayable").Value("lblTitle"));
}
}  // namespace
