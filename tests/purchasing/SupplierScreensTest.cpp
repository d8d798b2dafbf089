/*
 * Drives the supplier list frame and the supplier edit dialog through real widgets, key clicks and
 * mouse clicks, against a database seeded from kSupplierReferencesSql. SetUp seeds the references,
 * writes the supplier defaults for W1, logs the clerk on and installs a dialog hook that appends
 * every message box text to boxes, answering Yes to confirmations and Ok to the rest. The helpers
 * Type, Leave and Pick stand in for a user's typing, tabbing and choosing. Results are then read
 * back through the ISupplier manager or with LastId, and an empty boxes proves that no message was
 * shown.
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
#include "purchasing/Dialog_EditSupplier.h"
#include "purchasing/Frame_DataBrowserSupplier.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/Dialog_EditShippingMethod.h"
#include "reference/InterfacePaymentTerm.h"
#include "tests/purchasing/PayableStub.h"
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
// Purchasing's payables are not built yet: a payable manager that owes 12,500.00 to every supplier.
struct TTestPayable : TPayableStub
{
    void PrepareDataBrowserIssuedCheck(TQuery&, const TBrowseFilter&) override {}
    void ProcessGiro(const QString&, qint64) override {}
    bool IsEntryExistByPOId(const QString&) override { return false; }
    // The outstanding credit is 12500 whatever the supplier id, so a credit limit of 10000 leaves
    // -2500 available in the credit test.
    TAmount GetOutstandingCredit(const QString&) override { return TAmount::Parse("12500"); }
};

// The supplier windows as the clerk of W1 works them. New suppliers propose the payable account
// 2101, the opponent 5101, the discount account 4901 and the object 15.
class SupplierScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        // The reference inserts use INSERT IGNORE, so rows left by an earlier run stay as they
        // are. The deletes of suppliers and of the SUPPLIER key restart numbering at SUP-0001.
        for (const char* sql : kSupplierReferencesSql)
            Exec(sql);
        // Removes any clerk left by an earlier run before AddUser creates it again.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        // Every Config call writes for W1, so the clerk of W1 sees these defaults and W2 has none.
        const QString owner = TSupplierConstants::ManagerClassName();
        Config(owner, TSupplierConstants::DefaultPayableAccountKey(), "2101");
        Config(owner, TSupplierConstants::DefaultPayableOpponentAccountKey(), "5101");
        Config(owner, TSupplierConstants::DefaultPayablePaymentDiscountAccountKey(), "4901");
        Config(owner, TSupplierConstants::DefaultPayableJournalAnnotationKey(), "Purchase @PartyName");
        Config(owner, TSupplierConstants::DefaultPayablePaymentDiscountAnnotationKey(), "Discount @PoId");
        Config(owner, TSupplierConstants::FlexibleKeyIdKey(), "SUPPLIER");
        // Object 15 is "Head office" in the seeded objects, which is the name the add tests expect
        // to see.
        Config("TCommon", "Common - default id for the object", "15");
        // The defaults are written before the clerk logs on.
        LogOn("clerk", "W1");
        // Confirmations get Yes, so a delete that asks a question goes ahead; every other kind
        // gets Ok.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook's lambda captures this, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    ISupplier* Suppliers() { return dm->Factory->Get<ISupplier>(TSupplierConstants::ManagerClassName()); }
    // Tests compare messages and captions with these language texts rather than with fixed
    // wording.
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditSupplier").Value(key); }
    QString NewCaption() { return Text("Caption__DocumentIdNew"); }
    // COALESCE turns an empty table into "". Ids have four zero-padded digits, so the string
    // maximum is the newest id, e.g. SUP-0002 above SUP-0001.
    QString LastId() { return SelectText("SELECT COALESCE(MAX(szSupplierId), '') FROM CRV_AP_Supplier"); }

    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        // The window must be active before key clicks and focus checks can reach its widgets.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Types into the field as a user does, replacing what it held.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        // Delivers the focus event before the text is selected and replaced.
        QApplication::processEvents();
        w->selectAll();
        // keyClicks with an empty string would type nothing and keep the old text, so Delete
        // clears the selection instead.
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }
    // Leaves the field for the next one, as Tab would.
    static void Leave(QWidget* w, QWidget* next)
    {
        // Focusing w first means the move to next always gives w a focus-out, so its exit handling
        // runs even if focus was elsewhere.
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& key)
    {
        // Compares the trimmed first part of each item, such as USD in "USD ~ US dollar", with the
        // key and takes the first match.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0).trimmed() == key) {
                w->setCurrentIndex(i);
                return;
            }
        // A non-fatal failure; the selection stays as it was and the test goes on.
        ADD_FAILURE() << key.toStdString() << " is not offered in " << w->objectName().toStdString();
    }
    // A supplier of W1 added through the manager.
    QString AddSupplier(const QString& name, const QString& limit = "0")
    {
        // szSupplierId is left empty; the returned id is whatever AddEntry writes back into e. The
        // third phone number, the email and the limit are read by later tests.
        TEntrySupplier e;
        e.szWorkplaceId = "W1";
        e.szSupplierName = name;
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
        Suppliers()->AddEntry(e);
        return e.szSupplierId;
    }
    // The list of W1, searched, with the supplier as its current row.
    void Select(TFrameDataBrowserSupplier& frame, const QString& id)
    {
        // Return in the keyword field runs the search that fills the grid.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
        // ASSERT here returns only from this helper; the calling test carries on.
        ASSERT_TRUE(frame.dbgBrowser->Locate("szSupplierId", id));
    }

    // Message texts in the order they were shown; tests clear it between checks.
    QStringList boxes;
};

TEST_F(SupplierScreens, RoundTripThroughListAndDialog)
{
    TFrameDataBrowserSupplier frame;
    Show(&frame);
    EntityRoundTrip::Run<TDialogEditSupplier, TEntrySupplier>(
        frame, kSupplierFields, "edSupplierId", [&](const QString& id) { return Suppliers()->GetEntry("W1", id); },
        {{"edSupplierName", ""}, {"edCurrency", "ZZZ"}}, {"szWorkplaceId", "szPhoneNumber_3"}, true,
        [](QWidget* control, int n) {
            const QString name = control->objectName();
            // Controls from the 50th on get the second set of values, so a second pass changes
            // every reference listed.
            const bool second = n >= 50;
            // References the workplace has, the bank account in the supplier's currency.
            const std::map<QString, QString> picks = {{"edCurrency", second ? "EUR" : "USD"},
                                                      {"edBankId", "BCA"},
                                                      {"edBankAccountId", second ? "456-EUR" : "123-USD"},
                                                      {"edPaymentTermId", second ? "COD" : "NET30"},
                                                      {"edTax", second ? "NONE" : "VAT"},
                                                      {"edForeignTax", second ? "VAT" : "NONE"}};
            if (const auto it = picks.find(name); it != picks.end()) {
                Pick(qobject_cast<TPickEdit*>(control), it->second);
                return true;
            }
            // All these accounts and objects exist and are active in the seeded data; 2102 and 16
            // replace the defaults.
            const std::map<QString, QString> ids = {{"edPayableAccountId", second ? "2102" : "2101"},
                                                    {"edOpponentAccountId", "5101"},
                                                    {"edDiscountAccountId", "4901"},
                                                    {"edPayableObjectId", second ? "16" : "15"}};
            if (const auto it = ids.find(name); it != ids.end()) {
                qobject_cast<QLineEdit*>(control)->setText(it->second);
                return true;
            }
            // false leaves the control to Run.
            return false;
        },
        {}, [&] { return LastId(); });
}

TEST_F(SupplierScreens, AfterAnAddTheDialogOffersTheSameTermsForTheNextSupplier)
{
    TDialogEditSupplier d(QString(), "Add", 0);
    Show(&d);
    // A new supplier shows the caption in place of an id; the next line keeps an empty caption
    // from passing trivially.
    EXPECT_EQ(d.edSupplierId->text(), NewCaption());
    EXPECT_FALSE(NewCaption().isEmpty());
    EXPECT_TRUE(d.checkActiveStatus->isChecked());
    EXPECT_TRUE(d.checkIsUsedSupplierTaxId->isChecked());
    EXPECT_EQ(d.edPayableAccountName->text(), "Trade payables");
    EXPECT_EQ(d.edOpponentAccountName->text(), "Purchases");
    EXPECT_EQ(d.edDiscountAccountName->text(), "Purchase discount");
    EXPECT_EQ(d.edPayableObjectName->text(), "Head office");
    EXPECT_EQ(d.edPayableJournalAnnotation->text(), "Purchase @PartyName");

    Type(d.edSupplierName, "PT Sumber Makmur");
    Pick(d.edCurrency, "USD");
    Pick(d.edPaymentTermId, "NET30");
    // Choosing NET30 fills the due days 30 and discount days 10 from the seeded term.
    EXPECT_EQ(d.edDue->text(), "30");
    EXPECT_EQ(d.edDiscountDays->text(), "10");
    Pick(d.edBankId, "BCA");
    Pick(d.edBankAccountId, "123-USD");
    Pick(d.edTax, "VAT");
    Pick(d.edForeignTax, "NONE");
    Pick(d.edShippingMethod, "SEA");
    d.checkIsUsedSupplierTaxId->setChecked(false);
    Type(d.edPayableAccountId, "2102");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The first use of SUP-@counter, four digits with leading zeros, gives SUP-0001.
    const auto first = Suppliers()->GetEntry("W1", "SUP-0001");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->szSupplierName, "PT Sumber Makmur");
    EXPECT_EQ(first->szBankAccountId, "123-USD");
    EXPECT_EQ(first->szAccountId, "2102");
    EXPECT_FALSE(first->isUsedSupplierTaxId);

    // The next supplier starts where the last one ended, under the caption again.
    EXPECT_EQ(d.edSupplierId->text(), NewCaption());
    EXPECT_EQ(d.edSupplierName->text(), "");
    EXPECT_EQ(d.edCurrency->Text(), "USD ~ US dollar");
    EXPECT_EQ(THelper::GetPickKey(d.edPaymentTermId).trimmed(), "NET30");
    EXPECT_EQ(THelper::GetPickKey(d.edBankId).trimmed(), "BCA");
    EXPECT_EQ(THelper::GetPickKey(d.edTax).trimmed(), "VAT");
    EXPECT_EQ(THelper::GetPickKey(d.edForeignTax).trimmed(), "NONE");
    EXPECT_EQ(THelper::GetPickKey(d.edShippingMethod).trimmed(), "SEA");
    EXPECT_TRUE(d.checkActiveStatus->isChecked());
    EXPECT_FALSE(d.checkIsUsedSupplierTaxId->isChecked());
    EXPECT_EQ(d.edPayableAccountId->text(), "2102");
    EXPECT_EQ(d.edPayableAccountName->text(), "Import payables");
    EXPECT_EQ(d.edPayableObjectId->text(), "15");
    EXPECT_EQ(QApplication::focusWidget(), d.edSupplierName);

    // A bank chosen without one of its accounts is stored as no bank.
    Type(d.edSupplierName, "CV Kedua");
    // The bank stays BCA but its account comes back empty, which the add stores as no bank.
    EXPECT_EQ(d.edBankAccountId->Text(), "");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto second = Suppliers()->GetEntry("W1", "SUP-0002");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->szBankId, "");
    EXPECT_EQ(second->szShippingMethodId, "SEA");
}

TEST_F(SupplierScreens, EmptiedAccountOrObjectReturnsToItsDefaultOnExit)
{
    TDialogEditSupplier d(QString(), "Add", 0);
    Show(&d);
    d.PageControl->setCurrentWidget(d.tsAccountDefinition);
    // 9999 is no account, so the name field is cleared.
    Type(d.edOpponentAccountId, "9999");
    EXPECT_EQ(d.edOpponentAccountName->text(), "");  // no such account
    Type(d.edOpponentAccountId, "");
    // Leaving the emptied field restores the configured default 5101 and its name.
    Leave(d.edOpponentAccountId, d.edPayableJournalAnnotation);
    EXPECT_EQ(d.edOpponentAccountId->text(), "5101");
    EXPECT_EQ(d.edOpponentAccountName->text(), "Purchases");
    Type(d.edPayableObjectId, "");
    Leave(d.edPayableObjectId, d.edPayableAccountId);
    EXPECT_EQ(d.edPayableObjectId->text(), "15");
    EXPECT_EQ(d.edPayableObjectName->text(), "Head office");
}

TEST_F(SupplierScreens, NicknameIsTheNameCutTo15UnlessAnEditAlreadyHasOne)
{
    const QString name = "PT Sumber Rejeki Abadi";  // 22 characters
    ASSERT_EQ(name.size(), 22);
    {
        TDialogEditSupplier d(QString(), "Add", 0);
        Show(&d);
        Type(d.edNickname, "Old");
        Type(d.edSupplierName, name);
        Leave(d.edSupplierName, d.edNickname);
        // The first 15 of the 22 characters, "PT Sumber Rejek"; in Add the typed "Old" is
        // overwritten.
        EXPECT_EQ(d.edNickname->text(), "PT Sumber Rejek");
    }
    const QString id = AddSupplier("Toko Lama");
    TFrameDataBrowserSupplier frame;
    Show(&frame);
    Select(frame, id);
    // The callback is registered before bEdit is clicked, because the dialog opens modally inside
    // that click.
    WhenDialogOpens<TDialogEditSupplier>([&](TDialogEditSupplier& d) {
        EXPECT_EQ(d.edNickname->text(), "Nick");
        Type(d.edSupplierName, name);
        Leave(d.edSupplierName, d.edNickname);
        // In an edit an existing nickname is kept.
        EXPECT_EQ(d.edNickname->text(), "Nick");
        Type(d.edNickname, "");
        Type(d.edSupplierName, "Toko Baru");
        Leave(d.edSupplierName, d.edNickname);
        // Once the nickname is empty, the 9-character name is copied whole.
        EXPECT_EQ(d.edNickname->text(), "Toko Baru");
    });
    frame.bEdit->click();
}

TEST_F(SupplierScreens, BankAccountCurrencyIsComparedWithoutRegardToCase)
{
    // The account of 123-USD now carries "usd" in lower case.
    Exec("UPDATE CRV_GL_CoaCurrency SET szCurrencyId = 'usd' WHERE szAccountId = '1112'");
    TDialogEditSupplier d(QString(), "Add", 0);
    Show(&d);
    Type(d.edSupplierName, "Dollar supplier");
    Pick(d.edCurrency, "USD");
    Pick(d.edPaymentTermId, "COD");
    Pick(d.edTax, "VAT");
    Pick(d.edForeignTax, "NONE");
    Pick(d.edBankId, "BCA");
    Pick(d.edBankAccountId, "456-EUR");
    d.bAdd->click();
    // 456-EUR is in EUR against a USD supplier: one message, the buying page shown, focus on the
    // bank account and nothing stored.
    EXPECT_EQ(boxes, QStringList{Text("MessageError__BankAccountCurrencyDoesNotMatch")});
    EXPECT_EQ(d.PageControl->currentWidget(), d.tsBuyingDetail);
    EXPECT_EQ(QApplication::focusWidget(), d.edBankAccountId);
    EXPECT_EQ(LastId(), "");
    boxes.clear();
    // "usd" matches USD despite its case, so the add succeeds.
    Pick(d.edBankAccountId, "123-USD");  // kept in "usd"
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(LastId(), "SUP-0001");
}

TEST_F(SupplierScreens, DiscountAccountChecksShowTheAccountsPage)
{
    struct Case
    {
        const char* typed;
        const char* key;
    };
    // An empty account, an unknown one, the parent 2 (isParent 1) and the inactive 2190.
    const Case cases[] = {
        {"", "MessageError__DiscountAccountIdMustBeFilled"},
        {"9999", "MessageError__DiscountAccountIdDoesNotExist"},
        {"2", "MessageError__DiscountAccountIsAParent"},
        {"2190", "MessageError__DiscountAccountIsNotActive"},
    };
    TDialogEditSupplier d(QString(), "Add", 0);
    Show(&d);
    Type(d.edSupplierName, "Checked supplier");
    Pick(d.edCurrency, "IDR");
    Pick(d.edPaymentTermId, "COD");
    Pick(d.edTax, "VAT");
    Pick(d.edForeignTax, "NONE");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        d.edDiscountAccountId->setText(QString::fromLatin1(c.typed));
        // Each case starts on the profile page with focus away from the field, so the asserts
        // prove the check itself switches page and focus.
        d.PageControl->setCurrentWidget(d.tsProfile);
        d.edSupplierName->setFocus();
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text(c.key)});
        // Guards against a missing text matching an empty message.
        EXPECT_FALSE(Text(c.key).isEmpty());
        EXPECT_EQ(d.PageControl->currentWidget(), d.tsAccountDefinition);
        EXPECT_EQ(QApplication::focusWidget(), d.edDiscountAccountId);
    }
    // No case stored a supplier.
    EXPECT_EQ(LastId(), "");
}

TEST_F(SupplierScreens, EditingTheEmailKeepsTheThirdPhoneNumber)
{
    const QString id = AddSupplier("Toko Telepon");
    TFrameDataBrowserSupplier frame;
    Show(&frame);
    Select(frame, id);
    WhenDialogOpens<TDialogEditSupplier>([&](TDialogEditSupplier& d) {
        EXPECT_EQ(d.edSupplierId->text(), id);
        // In an edit the id field shows the stored id and cannot be changed.
        EXPECT_TRUE(d.edSupplierId->isReadOnly());
        EXPECT_EQ(d.edCurrency->Text(), "USD ~ US dollar");
        Type(d.edEmail, "new@example.com");
        d.bSave->click();
        // A dialog that is still visible means Save was refused; the messages are printed.
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    frame.bEdit->click();
    const auto stored = Suppliers()->GetEntry("W1", id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szEmail, "new@example.com");
    // The third phone number, not shown in the edited fields, survives the save.
    EXPECT_EQ(stored->szPhoneNumber_3, "021 555 0199");
}

TEST_F(SupplierScreens, AddLinkOpensTheOtherDialogOnlyWithItsRight)
{
    TDialogEditSupplier d(QString(), "Add", 0);
    Show(&d);
    d.PageControl->setCurrentWidget(d.tsBuyingDetail);
    WhenDialogOpens<TDialogEditShippingMethod>([&](TDialogEditShippingMethod& added) {
        EXPECT_EQ(added.windowTitle(), Text("DialogEditShippingMethod__TitleAdd"));
        Type(added.edShippingMethodId, "AIR");
        added.bAdd->click();
    });
    // The link opens the shipping method dialog, whose callback adds AIR.
    QTest::mouseClick(d.lblAddShippingMethod, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // AIR can be picked only if the list was read again after the add.
    Pick(d.edShippingMethod, "AIR");  // the list was read again

    Exec(
        "DELETE FROM CRV_SYS_GroupAccessRight WHERE szFormId = 'DialogEditSupplier' AND szAccessRightId = "
        "'lblAddBankId'");
    // Access rights are read at log-on, so the clerk logs on again to lose the right.
    LogOn("clerk", "W1");  // the rights as the next log-on reads them
    TDialogEditSupplier restricted(QString(), "Add", 0);
    Show(&restricted);
    restricted.PageControl->setCurrentWidget(restricted.tsBuyingDetail);
    QString opened;
    // The zero timer fires inside any modal loop the click starts, records that dialog's name and
    // closes it; with no modal dialog it does nothing.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &restricted) {
            opened = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(restricted.lblAddBankId, Qt::LeftButton);
    QApplication::processEvents();
    // The right is put back before any assertion can end the test early.
    Exec(
        "INSERT INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES ('ADMINISTRATOR', "
        "'DialogEditSupplier', 'lblAddBankId')");
    // No dialog opened, one message was shown instead and W1 still has only BCA.
    EXPECT_EQ(opened, "");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Bank WHERE szWorkplaceId = 'W1'"), 1);
}

TEST_F(SupplierScreens, AvailableCreditBelowZeroIsRedAndUnknownWithoutPayables)
{
    const QString id = AddSupplier("Toko Kredit", "10000");
    TFrameDataBrowserSupplier frame;
    Show(&frame);
    Select(frame, id);
    // Registered before the dialog opens, so it reads the stub's 12500.
    TManagerRegistry::Register(TPayableConstants::ManagerClassName(),
                               [] { return std::unique_ptr<IManager>(std::make_unique<TTestPayable>()); });
    WhenDialogOpens<TDialogEditSupplier>([&](TDialogEditSupplier& d) {
        EXPECT_EQ(d.edCreditLimit->Value(), TAmount::Parse("10000"));
        EXPECT_EQ(d.edCreditOutstanding->Value(), TAmount::Parse("12500"));
        // 10000 - 12500 = -2500, shown in red.
        EXPECT_EQ(d.edCreditAvailable->Value(), TAmount::Parse("-2500"));
        EXPECT_EQ(d.edCreditAvailable->palette().color(QPalette::Text), QColor(Qt::red));
        d.PageControl->setCurrentWidget(d.tsBuyingDetail);
        Type(d.edCreditLimit, "20000");
        Leave(d.edCreditLimit, d.edCurrency);
        // 20000 - 12500 = 7500, no longer red.
        EXPECT_EQ(d.edCreditAvailable->Value(), TAmount::Parse("7500"));
        EXPECT_NE(d.edCreditAvailable->palette().color(QPalette::Text), QColor(Qt::red));
    });
    frame.bEdit->click();
    // Without a payable manager the outstanding and available fields stay empty.
    TManagerRegistry::Register(TPayableConstants::ManagerClassName(), nullptr);  // not built: none again

    WhenDialogOpens<TDialogEditSupplier>([&](TDialogEditSupplier& d) {
        EXPECT_TRUE(d.edCreditOutstanding->text().isEmpty());
        EXPECT_TRUE(d.edCreditAvailable->text().isEmpty());
        d.PageControl->setCurrentWidget(d.tsBuyingDetail);
        Type(d.edCreditLimit, "15000");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible()) << boxes.join('|').toStdString();
    });
    // The row is located again before the second edit.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSupplierId", id));
    frame.bEdit->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The limit saved while no payable manager existed is 15000.
    EXPECT_EQ(Suppliers()->GetEntry("W1", id)->decCreditLimit, TAmount::Parse("15000"));
}

TEST_F(SupplierScreens, ListDeletesAfterTheQuestionAndATermInUseStays)
{
    const QString gone = AddSupplier("Toko Hapus");
    const QString kept = AddSupplier("Toko Tetap");
    TFrameDataBrowserSupplier frame;
    Show(&frame);
    Select(frame, gone);
    // The hook answers Yes to the question, so the delete proceeds.
    frame.bDelete->click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    // The question names the id and the supplier's name.
    EXPECT_EQ(boxes[0], "Delete the supplier " + gone + " - Toko Hapus?");
    EXPECT_FALSE(Suppliers()->GetEntry("W1", gone));
    EXPECT_FALSE(frame.dbgBrowser->Locate("szSupplierId", gone));
    EXPECT_TRUE(frame.dbgBrowser->Locate("szSupplierId", kept));

    // The supplier keeps what it names: its payment term cannot go, and the user reads why.
    try {
        // kept still uses NET30, so deleting it must throw EDatabaseError.
        dm->Factory->Get<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())->DeleteEntry("W1", "NET30");
        ADD_FAILURE() << "a term in use was deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("still used by supplier")) << e.Message().toStdString();
    }
    EXPECT_TRUE(Suppliers()->GetEntry("W1", kept));
}

TEST_F(SupplierScreens, SupplierButtonOpensTheListFromTheMainWindow)
{
    const QString id = AddSupplier("Toko Utama");
    TFormMain main;
    QTest::mouseClick(main.bSupplier, Qt::LeftButton);
    // The supplier button opens exactly one tab holding the list frame.
    ASSERT_EQ(main.PageControl->count(), 1);
    auto* frame = main.PageControl->widget(0)->findChild<TFrameDataBrowserSupplier*>();
    ASSERT_TRUE(frame);
    // The tab is titled with the frame's lblTitle text.
    EXPECT_EQ(main.PageControl->tabText(0), dm->SectionTexts("FrameDataBrowserSupplier").Value("lblTitle"));
    QTest::keyClick(frame->edKeyword, Qt::Key_Return);
    EXPECT_TRUE(frame->dbgBrowser->Locate("szSupplierId", id));
    EXPECT_EQ(frame->Value("szSupplierName"), "Toko Utama");
}
}  // namespace
