/*
 * Drives the customer list frame, the customer edit dialog and the main window through simulated
 * typing, clicks and focus changes, then checks what reaches the database and what the user is
 * shown. SetUp loads reference data, a flexible key numbering customers CUS-0001 upward, manager
 * defaults for W1 and a clerk logged on to W1. It installs a hook that records every message text
 * in boxes, answers confirmations Yes and other boxes OK, so no box blocks a test. Edits opened
 * from the list run in WhenDialogOpens handlers registered before the click that opens the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "reference/Dialog_EditShippingMethod.h"
#include "reference/InterfacePaymentTerm.h"
#include "selling/Dialog_EditCustomer.h"
#include "selling/Frame_DataBrowserCustomer.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceReceivable.h"
#include "tests/purchasing/SupplierReferences.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
// The customer windows as the clerk of W1 works them, over the supplier's reference data (the
// accounts keep their names there). New customers propose the account 2101, the opponent 5101, the
// discount account 4901 and the object 15; their ids are CUS-0001 ... in W1.
class CustomerScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        for (const char* sql : kSupplierReferencesSql)
            Exec(sql);
        Exec("DELETE FROM CRV_AR_Receivable");
        Exec("DELETE FROM CRV_AR_Customer");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'CUSTOMER'");
        // Format 'CUS-@counter' with length 4 and leading zeros yields ids like CUS-0001; each
        // workplace gets its own key row.
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'CUSTOMER', 'CUS-@counter', '', 4, 0, 1), ('W2', 'CUSTOMER', "
            "'CUS-@counter', '', 4, 0, 1)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        const QString owner = TCustomerConstants::ManagerClassName();
        // The defaults are written for W1 only, the workplace the clerk logs on to, so the
        // new-customer dialog proposes them.
        Config(owner, TCustomerConstants::DefaultReceivableAccountKey(), "2101");
        Config(owner, TCustomerConstants::DefaultReceivableOpponentAccountKey(), "5101");
        Config(owner, TCustomerConstants::DefaultReceivablePaymentDiscountAccountKey(), "4901");
        Config(owner, TCustomerConstants::DefaultReceivableJournalAnnotationKey(), "Purchase @PartyName");
        Config(owner, TCustomerConstants::DefaultReceivablePaymentDiscountAnnotationKey(), "Discount @PoId");
        Config(owner, TCustomerConstants::FlexibleKeyIdKey(), "CUSTOMER");
        Config("TCommon", "Common - default id for the object", "15");
        LogOn("clerk", "W1");
        // Confirmations such as the delete question are answered Yes, so those actions go ahead,
        // and each text is kept for the tests to inspect.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Clearing the hook stops later tests from writing into this fixture's boxes once it is
        // gone.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    ICustomer* Customers() { return dm->Factory->Get<ICustomer>(TCustomerConstants::ManagerClassName()); }
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditCustomer").Value(key); }
    QString NewCaption() { return Text("Caption__DocumentIdNew"); }
    // COALESCE turns the MAX of an empty table into '', so "" means no customer was stored.
    QString LastId() { return SelectText("SELECT COALESCE(MAX(szCustomerId), '') FROM CRV_AR_Customer"); }

    static void Show(QWidget* w)
    {
        // Waiting for activation lets focus-dependent steps, such as Leave and focusWidget checks,
        // behave as in a live session.
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Types into the field as a user does, replacing what it held.
    static void Type(QLineEdit* w, const QString& text)
    {
        // Processing events before selectAll lets focus-in handling run first so it cannot undo
        // the selection; empty text becomes a Delete on the selection, because keyClicks with no
        // text types nothing.
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }
    // Leaves the field for the next one, as Tab would.
    static void Leave(QWidget* w, QWidget* next)
    {
        // Focusing w and then moving away makes w's focus-out handling run, which is where the
        // dialog fills defaults and derived fields.
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& key)
    {
        // The key is the trimmed first part of an item's text, for example "USD" in "USD ~ US
        // dollar"; the first match wins, and an absent key records a failure without stopping the
        // test.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0).trimmed() == key) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << key.toStdString() << " is not offered in " << w->objectName().toStdString();
    }
    // A customer of W1 added through the manager.
    QString AddCustomer(const QString& name, const QString& limit = "0")
    {
        TEntryCustomer e;
        e.szWorkplaceId = "W1";
        e.szCustomerName = name;
        e.szNickname = "Nick";
        e.szPhoneNumber_3 = "021 555 0199";
        e.szEmail = "old@example.com";
        e.isActive = true;
        e.decCreditLimit = TAmount::Parse(limit);
        e.szCurrencyId = "USD";
        e.szAccountId = "2101";
        e.szOpponentAccountId = "5101";
        e.szDiscountAccountId = "4901";
        e.szObjectId = "15";
        e.szTaxId = "VAT";
        e.szForeignTaxId = "NONE";
        e.szPaymentTermId = "NET30";
        // The id is read from e after AddEntry, and the tests use it as the new customer's key.
        Customers()->AddEntry(e);
        return e.szCustomerId;
    }
    // The list of W1, searched, with the customer as its current row.
    void Select(TFrameDataBrowserCustomer& frame, const QString& id)
    {
        // Return in the keyword field runs the search; an ASSERT in this helper ends only the
        // helper, not the calling test.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
        ASSERT_TRUE(frame.dbgBrowser->Locate("szCustomerId", id));
    }

    QStringList boxes;
};

TEST_F(CustomerScreens, RoundTripThroughListAndDialog)
{
    TFrameDataBrowserCustomer frame;
    Show(&frame);
    EntityRoundTrip::Run<TDialogEditCustomer, TEntryCustomer>(
        frame, kCustomerFields, "edCustomerId", [&](const QString& id) { return Customers()->GetEntry(id); },
        {{"edCustomerName", ""}, {"edCurrency", "ZZZ"}}, {"szWorkplaceId", "szPhoneNumber_3"}, true,
        [](QWidget* control, int n) {
            const QString name = control->objectName();
            // Calls with n of 50 or more get a second value set, giving each handled control two
            // distinct valid values.
            const bool second = n >= 50;
            // References the workplace has, the bank account in the customer's currency.
            const std::map<QString, QString> picks = {{"edCurrency", second ? "EUR" : "USD"},
                                                      {"edBankId", "BCA"},
                                                      {"edBankAccountId", second ? "456-EUR" : "123-USD"},
                                                      {"edPaymentTermId", second ? "COD" : "NET30"},
                                                      {"edTax", second ? "NONE" : "VAT"},
                                                      {"edForeignTax", second ? "VAT" : "NONE"}};
            // Each bank account matches the currency picked in the same set (USD with 123-USD, EUR
            // with 456-EUR), because a mismatch is refused on save.
            if (const auto it = picks.find(name); it != picks.end()) {
                Pick(qobject_cast<TPickEdit*>(control), it->second);
                return true;
            }
            const std::map<QString, QString> ids = {{"edReceivableAccountId", second ? "2102" : "2101"},
                                                    {"edOpponentAccountId", "5101"},
                                                    {"edDiscountAccountId", "4901"},
                                                    {"edReceivableObjectId", second ? "16" : "15"}};
            if (const auto it = ids.find(name); it != ids.end()) {
                qobject_cast<QLineEdit*>(control)->setText(it->second);
                return true;
            }
            // Controls not named here are reported as unhandled.
            return false;
        },
        {}, [&] { return LastId(); });
}

TEST_F(CustomerScreens, AfterAnAddTheDialogOffersTheSameTermsForTheNextCustomer)
{
    TDialogEditCustomer d(QString(), "Add", 0);
    Show(&d);
    // A new dialog shows the new-id caption instead of an id, and the W1 default accounts and
    // object resolve to the names checked below.
    EXPECT_EQ(d.edCustomerId->text(), NewCaption());
    EXPECT_FALSE(NewCaption().isEmpty());
    EXPECT_TRUE(d.checkActiveStatus->isChecked());
    EXPECT_TRUE(d.checkIsUsedCustomerTaxId->isChecked());
    EXPECT_FALSE(d.checkIsBondedZone->isChecked());
    EXPECT_EQ(d.edReceivableAccountName->text(), "Trade payables");
    EXPECT_EQ(d.edOpponentAccountName->text(), "Purchases");
    EXPECT_EQ(d.edDiscountAccountName->text(), "Purchase discount");
    EXPECT_EQ(d.edReceivableObjectName->text(), "Head office");
    EXPECT_EQ(d.edReceivableJournalAnnotation->text(), "Purchase @PartyName");

    Type(d.edCustomerName, "PT Sumber Makmur");
    Pick(d.edCurrency, "USD");
    Pick(d.edPaymentTermId, "NET30");
    EXPECT_EQ(d.edDue->text(), "30");
    EXPECT_EQ(d.edDiscountDays->text(), "10");
    Pick(d.edBankId, "BCA");
    Pick(d.edBankAccountId, "123-USD");
    Pick(d.edTax, "VAT");
    Pick(d.edForeignTax, "NONE");
    Pick(d.edShippingMethod, "SEA");
    d.checkIsUsedCustomerTaxId->setChecked(false);
    d.checkIsBondedZone->setChecked(true);
    Type(d.edReceivableAccountId, "2102");
    // The add stores the overridden account 2102; the checks after it show the same account is
    // carried into the next customer.
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto first = Customers()->GetEntry("CUS-0001");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->szCustomerName, "PT Sumber Makmur");
    EXPECT_EQ(first->szBankAccountId, "123-USD");
    EXPECT_EQ(first->szAccountId, "2102");
    EXPECT_FALSE(first->isUsedCustomerTaxId);
    EXPECT_TRUE(first->IsBondedZone);

    // The next customer starts where the last one ended, under the caption again.
    EXPECT_EQ(d.edCustomerId->text(), NewCaption());
    // After a successful add, the name and bonded zone are cleared, while currency, terms, bank,
    // taxes, shipping, the tax-id flag and the account carry over, and focus returns to the name.
    EXPECT_EQ(d.edCustomerName->text(), "");
    EXPECT_EQ(d.edCurrency->Text(), "USD ~ US dollar");
    EXPECT_EQ(THelper::GetPickKey(d.edPaymentTermId).trimmed(), "NET30");
    EXPECT_EQ(THelper::GetPickKey(d.edBankId).trimmed(), "BCA");
    EXPECT_EQ(THelper::GetPickKey(d.edTax).trimmed(), "VAT");
    EXPECT_EQ(THelper::GetPickKey(d.edForeignTax).trimmed(), "NONE");
    EXPECT_EQ(THelper::GetPickKey(d.edShippingMethod).trimmed(), "SEA");
    EXPECT_TRUE(d.checkActiveStatus->isChecked());
    EXPECT_FALSE(d.checkIsUsedCustomerTaxId->isChecked());
    EXPECT_FALSE(d.checkIsBondedZone->isChecked());  // the zone is each customer's own
    EXPECT_EQ(d.edReceivableAccountId->text(), "2102");
    EXPECT_EQ(d.edReceivableAccountName->text(), "Import payables");
    EXPECT_EQ(d.edReceivableObjectId->text(), "15");
    EXPECT_EQ(QApplication::focusWidget(), d.edCustomerName);

    // A bank chosen without one of its accounts is stored as no bank.
    Type(d.edCustomerName, "CV Kedua");
    // The bank key stays picked but its account was reset, so the second customer is stored with
    // no bank.
    EXPECT_EQ(d.edBankAccountId->Text(), "");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto second = Customers()->GetEntry("CUS-0002");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->szBankId, "");
    EXPECT_EQ(second->szShippingMethodId, "SEA");
    EXPECT_FALSE(second->IsBondedZone);
}

TEST_F(CustomerScreens, EmptiedAccountOrObjectReturnsToItsDefaultOnExit)
{
    TDialogEditCustomer d(QString(), "Add", 0);
    Show(&d);
    // The accounts page is shown first so its fields can take focus.
    d.PageControl->setCurrentWidget(d.tsAccountDefinition);
    // An unknown account shows no name; emptying the field and leaving it restores the default
    // 5101 and its name, and the object field returns to 15 the same way.
    Type(d.edOpponentAccountId, "9999");
    EXPECT_EQ(d.edOpponentAccountName->text(), "");  // no such account
    Type(d.edOpponentAccountId, "");
    Leave(d.edOpponentAccountId, d.edReceivableJournalAnnotation);
    EXPECT_EQ(d.edOpponentAccountId->text(), "5101");
    EXPECT_EQ(d.edOpponentAccountName->text(), "Purchases");
    Type(d.edReceivableObjectId, "");
    Leave(d.edReceivableObjectId, d.edReceivableAccountId);
    EXPECT_EQ(d.edReceivableObjectId->text(), "15");
    EXPECT_EQ(d.edReceivableObjectName->text(), "Head office");
}

TEST_F(CustomerScreens, NicknameIsTheNameCutTo15UnlessAnEditAlreadyHasOne)
{
    const QString name = "PT Sumber Rejeki Abadi";  // 22 characters
    ASSERT_EQ(name.size(), 22);
    {
        TDialogEditCustomer d(QString(), "Add", 0);
        Show(&d);
        Type(d.edNickname, "Old");
        Type(d.edCustomerName, name);
        Leave(d.edCustomerName, d.edNickname);
        // In a new dialog, leaving the name overwrites the typed "Old" with the name's first 15
        // characters: "PT Sumber Rejeki Abadi" cut after its 15th character is "PT Sumber Rejek".
        EXPECT_EQ(d.edNickname->text(), "PT Sumber Rejek");
    }
    const QString id = AddCustomer("Toko Lama");
    TFrameDataBrowserCustomer frame;
    Show(&frame);
    Select(frame, id);
    // When editing, the stored nickname "Nick" survives a name change; only after it is emptied
    // does leaving the name fill it, and "Toko Baru" has 9 characters, so it is copied whole.
    WhenDialogOpens<TDialogEditCustomer>([&](TDialogEditCustomer& d) {
        EXPECT_EQ(d.edNickname->text(), "Nick");
        Type(d.edCustomerName, name);
        Leave(d.edCustomerName, d.edNickname);
        EXPECT_EQ(d.edNickname->text(), "Nick");
        Type(d.edNickname, "");
        Type(d.edCustomerName, "Toko Baru");
        Leave(d.edCustomerName, d.edNickname);
        EXPECT_EQ(d.edNickname->text(), "Toko Baru");
    });
    // The click opens the edit dialog for the selected row, which runs the handler registered
    // above.
    frame.bEdit->click();
}

TEST_F(CustomerScreens, BankAccountCurrencyIsComparedWithoutRegardToCase)
{
    Exec("UPDATE CRV_GL_CoaCurrency SET szCurrencyId = 'usd' WHERE szAccountId = '1112'");
    TDialogEditCustomer d(QString(), "Add", 0);
    Show(&d);
    Type(d.edCustomerName, "Dollar customer");
    Pick(d.edCurrency, "USD");
    Pick(d.edPaymentTermId, "COD");
    Pick(d.edTax, "VAT");
    Pick(d.edForeignTax, "NONE");
    Pick(d.edBankId, "BCA");
    Pick(d.edBankAccountId, "456-EUR");
    // The 456-EUR account does not match USD, so the save is refused with one message, the selling
    // page is shown with focus on the bank account, and nothing is stored.
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text("MessageError__BankAccountCurrencyDoesNotMatch")});
    EXPECT_EQ(d.PageControl->currentWidget(), d.tsSellingDetail);
    EXPECT_EQ(QApplication::focusWidget(), d.edBankAccountId);
    EXPECT_EQ(LastId(), "");
    boxes.clear();
    Pick(d.edBankAccountId, "123-USD");  // kept in "usd"
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The first stored customer gets CUS-0001 from the flexible key.
    EXPECT_EQ(LastId(), "CUS-0001");
}

TEST_F(CustomerScreens, DiscountAccountChecksShowTheAccountsPage)
{
    struct Case
    {
        const char* typed;
        const char* key;
    };
    const Case cases[] = {
        {"", "MessageError__DiscountAccountIdMustBeFilled"},
        {"9999", "MessageError__DiscountAccountIdDoesNotExist"},
        {"2", "MessageError__DiscountAccountIsAParent"},
        {"2190", "MessageError__DiscountAccountIsNotActive"},
    };
    TDialogEditCustomer d(QString(), "Add", 0);
    Show(&d);
    Type(d.edCustomerName, "Checked customer");
    Pick(d.edCurrency, "IDR");
    Pick(d.edPaymentTermId, "COD");
    Pick(d.edTax, "VAT");
    Pick(d.edForeignTax, "NONE");
    // Each round starts on the profile page with focus on the name, so the page switch and the
    // focus on the discount account must come from the refused save itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        d.edDiscountAccountId->setText(QString::fromLatin1(c.typed));
        d.PageControl->setCurrentWidget(d.tsProfile);
        d.edCustomerName->setFocus();
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text(c.key)});
        EXPECT_FALSE(Text(c.key).isEmpty());
        EXPECT_EQ(d.PageControl->currentWidget(), d.tsAccountDefinition);
        EXPECT_EQ(QApplication::focusWidget(), d.edDiscountAccountId);
    }
    // None of the four refused saves stored a customer.
    EXPECT_EQ(LastId(), "");
}

TEST_F(CustomerScreens, EditingAPhoneNumberKeepsTheThirdPhoneNumber)
{
    const QString id = AddCustomer("Toko Telepon");
    TFrameDataBrowserCustomer frame;
    Show(&frame);
    Select(frame, id);
    WhenDialogOpens<TDialogEditCustomer>([&](TDialogEditCustomer& d) {
        EXPECT_EQ(d.edCustomerId->text(), id);
        EXPECT_TRUE(d.edCustomerId->isReadOnly());
        EXPECT_EQ(d.edCurrency->Text(), "USD ~ US dollar");
        Type(d.edPhoneNumber_1, "021 777 0101");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    frame.bEdit->click();
    const auto stored = Customers()->GetEntry(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szPhoneNumber_1, "021 777 0101");
    // The third phone number is not on the path of this edit and must keep the value AddCustomer
    // stored.
    EXPECT_EQ(stored->szPhoneNumber_3, "021 555 0199");
}

TEST_F(CustomerScreens, AddLinkOpensTheOtherDialogOnlyWithItsRight)
{
    TDialogEditCustomer d(QString(), "Add", 0);
    Show(&d);
    d.PageControl->setCurrentWidget(d.tsSellingDetail);
    // Registered before the label is clicked; it adds shipping method AIR in the dialog the label
    // opens.
    WhenDialogOpens<TDialogEditShippingMethod>([&](TDialogEditShippingMethod& added) {
        EXPECT_EQ(added.windowTitle(), Text("DialogEditShippingMethod__TitleAdd"));
        Type(added.edShippingMethodId, "AIR");
        added.bAdd->click();
    });
    QTest::mouseClick(d.lblAddShippingMethod, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    Pick(d.edShippingMethod, "AIR");  // the list was read again

    Exec(
        "DELETE FROM CRV_SYS_GroupAccessRight WHERE szFormId = 'DialogEditCustomer' AND szAccessRightId = "
        "'lblAddBankId'");
    // Rights are read at log-on, so removing lblAddBankId takes effect only after logging on
    // again.
    LogOn("clerk", "W1");  // the rights as the next log-on reads them
    TDialogEditCustomer restricted(QString(), "Add", 0);
    Show(&restricted);
    restricted.PageControl->setCurrentWidget(restricted.tsSellingDetail);
    QString opened;
    // Any modal other than the customer dialog is recorded and closed from the event loop, so a
    // dialog opened despite the missing right cannot hang the test.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &restricted) {
            opened = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(restricted.lblAddBankId, Qt::LeftButton);
    QApplication::processEvents();
    // The right is restored before the checks, so a failing assertion cannot leave the group
    // without it.
    Exec(
        "INSERT INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES ('ADMINISTRATOR', "
        "'DialogEditCustomer', 'lblAddBankId')");
    // Without the right, no dialog opens, one message is shown, and W1 still has its single bank.
    EXPECT_EQ(opened, "");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Bank WHERE szWorkplaceId = 'W1'"), 1);
}

TEST_F(CustomerScreens, OpenReceivablesBeyondTheLimitShowTheAvailableCreditInRed)
{
    const QString id = AddCustomer("Toko Kredit", "1000");
    // Open: 1,200.00 base and 132.00 VAT part, in the base currency.
    Exec(QStringLiteral("INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, szCustomerId, decAmount, "
                        "decBalance, decBalanceFiscal, decBalanceFiscalBase, szCurrencyId, dtmInvoiceDate) VALUES "
                        "('W1', 'INV-1', '%1', 1332, 1200, 132, 132, 'IDR', '2026-01-10')")
             .arg(id));
    TFrameDataBrowserCustomer frame;
    Show(&frame);
    Select(frame, id);
    WhenDialogOpens<TDialogEditCustomer>([&](TDialogEditCustomer& d) {
        EXPECT_EQ(d.edCreditLimit->Value(), TAmount::Parse("1000"));
        // Outstanding is 1,332, the 1,200 open plus the 132 VAT part, so available = 1,000 − 1,332
        // = −332, shown in red.
        EXPECT_EQ(d.edCreditOutstanding->Value(), TAmount::Parse("1332"));
        EXPECT_EQ(d.edCreditAvailable->Value(), TAmount::Parse("-332"));
        EXPECT_EQ(d.edCreditAvailable->palette().color(QPalette::Text), QColor(Qt::red));
        d.PageControl->setCurrentWidget(d.tsSellingDetail);
        Type(d.edCreditLimit, "2000");
        Leave(d.edCreditLimit, d.edCurrency);
        // Leaving the raised limit recalculates 2,000 − 1,332 = 668, which is no longer red.
        EXPECT_EQ(d.edCreditAvailable->Value(), TAmount::Parse("668"));
        EXPECT_NE(d.edCreditAvailable->palette().color(QPalette::Text), QColor(Qt::red));
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    frame.bEdit->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Customers()->GetEntry(id)->decCreditLimit, TAmount::Parse("2000"));
}

TEST_F(CustomerScreens, ListDeletesAfterTheQuestionAndACustomerWithReceivablesStays)
{
    const QString gone = AddCustomer("Toko Hapus");
    const QString kept = AddCustomer("Toko Tetap");
    Exec(QStringLiteral("INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, szCustomerId, szCurrencyId, "
                        "dtmInvoiceDate) VALUES ('W1', 'INV-2', '%1', 'IDR', '2026-01-10')")
             .arg(kept));
    TFrameDataBrowserCustomer frame;
    Show(&frame);
    Select(frame, gone);
    frame.bDelete->click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    // The hook answers this one confirmation Yes, and the text names both the id and the customer
    // name.
    EXPECT_EQ(boxes[0], "Delete the customer " + gone + " - Toko Hapus?");
    EXPECT_FALSE(Customers()->GetEntry(gone));
    EXPECT_FALSE(frame.dbgBrowser->Locate("szCustomerId", gone));

    // A customer its receivables name cannot go: the user reads why and the row stays.
    boxes.clear();
    Select(frame, kept);
    frame.bDelete->click();
    // Two messages appear for the kept customer: the confirmation, then the reason it cannot be
    // deleted.
    EXPECT_EQ(boxes.size(), 2) << boxes.join('|').toStdString();
    EXPECT_TRUE(Customers()->GetEntry(kept));
    EXPECT_TRUE(frame.dbgBrowser->Locate("szCustomerId", kept));
}

TEST_F(CustomerScreens, CustomerButtonOpensTheListFromTheMainWindow)
{
    const QString id = AddCustomer("Toko Utama");
    TFormMain main;
    QTest::mouseClick(main.bCustomer, Qt::LeftButton);
    // The button opens the customer list as the only tab, titled with the frame's lblTitle text.
    ASSERT_EQ(main.PageControl->count(), 1);
    auto* frame = main.PageControl->widget(0)->findChild<TFrameDataBrowserCustomer*>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(main.PageControl->tabText(0), dm->SectionTexts("FrameDataBrowserCustomer").Value("lblTitle"));
    QTest::keyClick(frame->edKeyword, Qt::Key_Return);
    EXPECT_TRUE(frame->dbgBrowser->Locate("szCustomerId", id));
    EXPECT_EQ(frame->Value("szCustomerName"), "Toko Utama");
}
}  // namespace
