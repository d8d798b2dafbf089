/*
 * Works the chart-of-accounts page through its widgets. It covers the account dialog's id builder
 * and the order of its refusals, editing and deleting in the account list, the currency and
 * cash-flow-type mapping lists and dialogs, and the wrapper page that holds the three lists. SetUp
 * strips the chart back to its level-0 roots, adds account 14 with two child digits under root 1,
 * logs an administrator in and sets IDR as the base currency. Every dialog message goes to boxes,
 * with confirmations answered Yes, so tests compare the exact messages shown. Stored results are
 * read back through the ICoa service.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "ledger/Dialog_EditChartOfAccount.h"
#include "ledger/Dialog_EditChartOfAccountCashFlowType.h"
#include "ledger/Dialog_EditChartOfAccountCurrency.h"
#include "ledger/Frame_DataBrowserChartOfAccount.h"
#include "ledger/Frame_DataBrowserChartOfAccountCashFlowType.h"
#include "ledger/Frame_DataBrowserChartOfAccountCurrency.h"
#include "ledger/Frame_WrapperChartOfAccount.h"
#include "ledger/InterfaceCoa.h"
#include "reference/InterfaceCurrency.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The chart's page as a user works it: the id builder, the checks of the account dialog, the
// lists and the two mapping dialogs. The chart: root 1 (1 child digit) > 14 (2 child digits).
class ChartOfAccountScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Mappings are cleared before the accounts they point at, and accounts are deleted deepest
        // level first, so no child outlives its parent.
        Exec("DELETE FROM CRV_GL_CoaCurrency");
        Exec("DELETE FROM CRV_GL_CoaCashFlowType");
        Exec("DELETE FROM CRV_GL_ChartOfAccount WHERE intLevel > 0 ORDER BY intLevel DESC");
        // Roots are reset to active leaves with one child digit, which is why root 1 accepts a
        // single digit after it.
        Exec("UPDATE CRV_GL_ChartOfAccount SET isParent = 0, isActive = 1, intChildDigit = 1");
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('EUR', 'Euro', 'E'), ('IDR', 'Rupiah', 'Rp'), ('USD', 'US Dollar', '$')");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        dm->Factory->Get<IConfiguration>("TConfiguration")->UpdateConfig("TCurrency", "WP1", "Base currency id", "IDR");
        // 14 is the one non-root account every test starts from.
        Coa()->AddEntry(Account("14", "1", 2, "Cash and bank"));
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            // Confirmations answer Yes so deletes go ahead; the question and any refusal after it
            // are both recorded, in order.
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ICoa* Coa() { return dm->Factory->Get<ICoa>("TCoa"); }
    static TEntryCoa Account(const QString& id, const QString& parent, int digits, const QString& name)
    {
        // Only id, parent, child digits, name and active are set; level and hierarchy are not
        // filled here.
        TEntryCoa a;
        a.Key = id;
        a.szParentId = parent;
        a.intChildDigit = static_cast<qint16>(digits);
        a.szAccountName = name;
        a.isActive = true;
        return a;
    }
    // keyClicks sends real key events, so the edit's input checks apply, which setText would skip.
    void Type(QWidget* w, const QString& text) { QTest::keyClicks(w, text); }
    void SearchFor(TFrameDataBrowser& frame, const QString& keyword)
    {
        // Clearing first and pressing Return searches for exactly the keyword; an empty keyword
        // lists every row.
        frame.edKeyword->clear();
        QTest::keyClicks(frame.edKeyword, keyword);
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    // The value the grid shows in the current row's column (calculated ones included).
    static QString Shown(TFrameDataBrowser& frame, const QString& field)
    {
        auto* model = frame.dbgBrowser->Model();
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == field)
                return model->Value(frame.dbgBrowser->CurrentRow(), c).value_or(QString());
        // A missing column returns text that names it, so the failing comparison shows which
        // column it was.
        return "no column " + field;
    }
    QStringList boxes;
};

TEST_F(ChartOfAccountScreens, IdBuilderBuildsAnIdUnderAnExistingAccount)
{
    TDialogEditChartOfAccount d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.PanelText(2), "6");
    Type(d.edAccountId, "5");  // no class 5
    EXPECT_EQ(d.edAccountId->text(), "");
    Type(d.edAccountId, "1");
    EXPECT_EQ(d.edAccountId->maxLength(), 2);  // 1 and its one child digit
    Type(d.edAccountId, "4");
    EXPECT_EQ(d.memoAccountName->toPlainText(), "Cash and bank");  // 14 shows itself
    EXPECT_EQ(d.edChildDigit->text(), "2");
    EXPECT_EQ(d.edParentId->text(), "1");
    // D marks 14 as a detail account while it has no children; after 1407 is added it reads G.
    EXPECT_EQ(d.edGroupDetail->text(), "D");
    Type(d.edAccountId, "0");
    EXPECT_EQ(d.memoAccountName->toPlainText(), "");  // a new account under 14
    EXPECT_EQ(d.edParentId->text(), "14");
    EXPECT_EQ(d.memoParentName->toPlainText(), "Cash and bank");
    EXPECT_EQ(d.edChildDigit->text(), "0");
    EXPECT_TRUE(d.checkActive->isChecked());
    EXPECT_EQ(d.PanelText(1), "");
    Type(d.edAccountId, "7x9");  // a letter never enters; the id is full at four digits
    EXPECT_EQ(d.edAccountId->text(), "1407");
    EXPECT_EQ(d.PanelText(1), "Completed");
    EXPECT_EQ(d.PanelText(2), "2");
    d.edAccountId->selectAll();
    Type(d.edAccountId, "0");  // replacing the whole id: it must start with a class again
    EXPECT_EQ(d.edAccountId->text(), "1407");
    // The quote and backslash check that the name is stored exactly as typed.
    Type(d.memoAccountName, "Kas O'Neil \\ depot");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // The stored row gets level 2 and hierarchy 14,1 from its parent, and 14 becomes a parent.
    const auto stored = Coa()->GetEntry("1407");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szAccountName, "Kas O'Neil \\ depot");
    EXPECT_EQ(stored->szParentId, "14");
    EXPECT_EQ(stored->intLevel, 2);
    EXPECT_EQ(stored->szHierarchy, "14,1");
    EXPECT_TRUE(Coa()->GetEntry("14")->isParent);
    // cleared for the next one; the grid lists every account above level 0
    EXPECT_EQ(d.edAccountId->text(), "");
    EXPECT_EQ(d.PanelText(2), "6");
    EXPECT_EQ(d.dbgBrowser->RowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), d.edAccountId);
    Type(d.edAccountId, "14");
    EXPECT_EQ(d.edGroupDetail->text(), "G");
}

TEST_F(ChartOfAccountScreens, AccountDialogRefusesInTheOrderOfItsChecks)
{
    TDialogEditChartOfAccount d("14", "Add", 0);  // opened on the selected account
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.edAccountId->text(), "14");
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    // The steps build on each other: each change goes on top of the earlier ones, and the next
    // click meets the next check, so the list also sets the order of the dialog's checks. Each
    // refusal moves focus to the field at fault and stores nothing.
    const std::vector<TStep> steps = {
        {[] {}, "The account id is already used.", d.edAccountId},
        {[&] {
             // With 14 in the id, End and 0 give 140, which is one digit short of the two that
             // 14's children need.
             QTest::keyClick(d.edAccountId, Qt::Key_End);
             Type(d.edAccountId, "0");
         },
         "The account id 140 is not complete: type the digits its parent gives its children.", d.edAccountId},
        {[&] { Type(d.edAccountId, "7"); }, "The account name must be filled.", d.memoAccountName},
        {[&] {
             d.memoAccountName->setPlainText("Petty cash");
             d.edChildDigit->setText("x");
         },
         "'x' is not a valid number of child digits.", d.edChildDigit},
        {[&] { d.edChildDigit->setText("3"); },
         "The account id and its child digits may have at most 6 digits together.", d.edChildDigit},
    };
    for (const auto& step : steps) {
        boxes.clear();
        step.change();
        d.bAdd->click();
        ASSERT_EQ(boxes, QStringList{step.message}) << boxes.join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
        EXPECT_FALSE(Coa()->IsAccountExist("1407"));
    }
    boxes.clear();
    // Child digits of 3 on a four-digit id make 7, over the limit of 6; 2 makes exactly 6 and
    // passes.
    d.edChildDigit->setText("2");
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Coa()->GetEntry("1407")->intChildDigit, 2);

    boxes.clear();
    // An empty id gets its own message.
    d.edAccountId->clear();
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The account id must be filled."});
}

TEST_F(ChartOfAccountScreens, EditingThroughTheList)
{
    Coa()->AddEntry(Account("1407", "14", 0, "Petty cash"));
    TFrameDataBrowserChartOfAccount frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The chart list hides its delete-all button; the currency list uses one further down.
    EXPECT_TRUE(frame.bEmpty->isHidden());
    SearchFor(frame, "");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 2);
    // Rows are grouped by workplace, with the group text showing id and name.
    EXPECT_EQ(frame.dbgBrowser->GroupFields(), QStringList{"Workplace"});
    const auto groups = frame.dbgBrowser->Model()->GroupIndexes();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(frame.dbgBrowser->Model()->GroupText(groups[0]).contains("WP1 ~ Head office"));
    for (const auto& [id, detail] : {std::pair{"14", "False"}, std::pair{"1407", "True"}}) {
        ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", id));
        // The Detail column is calculated: False for the parent 14 and True for 1407.
        EXPECT_EQ(Shown(frame, "Detail"), detail) << id;
        EXPECT_EQ(Shown(frame, "Active"), "True") << id;
    }

    // a shortened id no longer continues its parent: refused, nothing changes
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1407"));
    // The callback handles the edit dialog that the next bEdit click opens. The first save, with
    // 140, is refused and the dialog stays open; the second renames 1407 to 1408 and closes it.
    WhenDialogOpens<TDialogEditChartOfAccount>([&](TDialogEditChartOfAccount& d) {
        EXPECT_EQ(d.edAccountId->text(), "1407");
        EXPECT_FALSE(d.edAccountId->isReadOnly());
        QTest::keyClick(d.edAccountId, Qt::Key_End);
        QTest::keyClick(d.edAccountId, Qt::Key_Backspace);
        d.memoAccountName->setPlainText("Petty cash");
        d.bSave->click();
        EXPECT_TRUE(d.isVisible());
        Type(d.edAccountId, "8");  // 1408 continues 14
        d.memoAccountName->setPlainText("Petty cash 2");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    frame.bEdit->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("The account id 140 is not complete")) << boxes[0].toStdString();
    // The edit replaces the old id instead of adding a new account beside it.
    EXPECT_FALSE(Coa()->IsAccountExist("1407"));
    EXPECT_EQ(Coa()->GetAccountName("1408"), "Petty cash 2");
    EXPECT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1408"));  // the list searched again

    // a parent offers only its name
    boxes.clear();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "14"));
    WhenDialogOpens<TDialogEditChartOfAccount>([&](TDialogEditChartOfAccount& d) {
        // For a parent only the name can change; its id and child digits are read-only and keep
        // their values.
        EXPECT_TRUE(d.edAccountId->isReadOnly());
        EXPECT_TRUE(d.edChildDigit->isReadOnly());
        EXPECT_EQ(d.edGroupDetail->text(), "G");
        d.memoAccountName->setPlainText("Cash");
        d.bSave->click();
    });
    frame.bEdit->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Coa()->GetAccountName("14"), "Cash");
    EXPECT_EQ(Coa()->GetEntry("14")->intChildDigit, 2);

    // delete: the parent is refused with its own message, the detail goes
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "14"));
    // Delete asks first, and the Yes answer lets it reach the refusal for a parent.
    frame.bDelete->click();
    EXPECT_EQ(boxes, (QStringList{"Delete the selected account?",
                                  "The account 14 - Cash has child accounts and cannot be deleted."}));
    EXPECT_TRUE(Coa()->IsAccountExist("14"));
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1408"));
    // The detail account deletes without a refusal, and the list drops its row.
    frame.bDelete->click();
    EXPECT_FALSE(Coa()->IsAccountExist("1408"));
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
}

TEST_F(ChartOfAccountScreens, CurrencyMappingsThroughListAndDialog)
{
    Coa()->AddEntry(Account("1407", "14", 0, "Petty cash"));
    Coa()->AddEntry(Account("1408", "14", 0, "Bank"));
    TFrameDataBrowserChartOfAccountCurrency frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    SearchFor(frame, "");
    // Each bAdd either records a refusal or stores a mapping, and the dialog stays open between
    // adds. 1999 is unknown, 1407 gets EUR, a second 1407 is refused as already mapped, and 1408
    // also gets EUR.
    WhenDialogOpens<TDialogEditChartOfAccountCurrency>([&](TDialogEditChartOfAccountCurrency& d) {
        ASSERT_TRUE(d.BaseCurrency);
        EXPECT_EQ(d.edCurrency->Text(), "IDR ~ Rupiah");  // the base currency first
        d.edAccountId->setText("1999");
        EXPECT_EQ(d.edAccountName->text(), "");
        d.bAdd->click();
        d.edAccountId->setText("1407");
        EXPECT_EQ(d.edAccountName->text(), "Petty cash");
        d.edCurrency->SetText("EUR ~ Euro");
        d.bAdd->click();
        EXPECT_EQ(d.edAccountId->text(), "");
        EXPECT_EQ(d.edCurrency->Text(), "EUR ~ Euro");  // kept for the next account
        d.edAccountId->setText("1407");
        d.bAdd->click();
        d.edAccountId->setText("1408");
        d.bAdd->click();
    });
    frame.bAdd->click();
    EXPECT_EQ(boxes, (QStringList{"The account does not exist.", "The account already has a currency."}));
    EXPECT_EQ(Coa()->GetCurrencyId("1407"), "EUR");
    EXPECT_EQ(Coa()->GetCurrencyId("1408"), "EUR");
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);  // an add does not search again

    boxes.clear();
    // The keyword Petty finds only the 1407 row.
    SearchFor(frame, "Petty");
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    WhenDialogOpens<TDialogEditChartOfAccountCurrency>([&](TDialogEditChartOfAccountCurrency& d) {
        // Editing keeps the account id fixed and changes only the currency.
        EXPECT_TRUE(d.edAccountId->isReadOnly());
        EXPECT_EQ(d.edCurrency->Text(), "EUR ~ Euro");
        d.edCurrency->SetText("USD ~ US Dollar");
        d.bSave->click();
    });
    frame.bEdit->click();
    EXPECT_EQ(Coa()->GetCurrencyId("1407"), "USD");

    // delete all, whatever the keyword shows
    frame.bEmpty->click();
    // The single confirmation is recorded and answered Yes, and then every mapping is gone, 1408's
    // included, though the list showed only 1407.
    EXPECT_EQ(boxes, QStringList{"Delete the currencies of all accounts?"});
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_CoaCurrency"), 0);
    EXPECT_EQ(Coa()->GetCurrencyId("1408"), "");
}

TEST_F(ChartOfAccountScreens, CashFlowTypeDialogChecksAndLookupParent)
{
    Coa()->AddEntry(Account("1407", "14", 0, "Petty cash"));
    // The cash and bank parent 14 is carried into the dialog as its LookupAdditional.
    dm->Factory->Get<IConfiguration>("TConfiguration")
        ->UpdateConfig("TCommon", "WP1", "Common - cash and bank parent account id", "14");
    TDialogEditChartOfAccountCashFlowType d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.LookupAdditional, "14");
    EXPECT_EQ(d.edCashFlowType->Text(), "");
    // Three cash-flow types are offered, FINANCING first, and none is chosen at the start.
    ASSERT_EQ(d.edCashFlowType->count(), 3);
    EXPECT_EQ(d.edCashFlowType->itemText(0), "FINANCING");
    d.edAccountId->setText("1407");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The cash-flow type must be chosen."});
    d.edCashFlowType->SetText("OPERATING");
    d.bAdd->click();
    EXPECT_EQ(Coa()->GetEntryCashFlowType("1407")->szCashFlowTypeId, "OPERATING");
    // The chosen type stays in place for the next entry.
    EXPECT_EQ(d.edCashFlowType->Text(), "OPERATING");
}

TEST_F(ChartOfAccountScreens, MappingsRoundTripThroughListAndDialog)
{
    TDialogs::SetAnswerHook(nullptr);
    for (int n = 0; n < 200; ++n)  // the ids the round trip types
        Exec(QString("INSERT INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
                     "szHierarchy) VALUES ('%1', 'Account %1', 2, '14', '14,1')")
                 .arg(4000 + n));
    {
        // The currency frame lives in its own scope, so it is destroyed before the cash-flow frame
        // is built.
        TFrameDataBrowserChartOfAccountCurrency frame;
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // The same round trip runs for both mapping lists, each reading stored rows back through
        // its own ICoa getter.
        EntityRoundTrip::Run<TDialogEditChartOfAccountCurrency, TEntryCoaCurrency>(
            frame, kCoaCurrencyFields, "edAccountId", [&](const QString& id) { return Coa()->GetEntryCurrency(id); },
            {{"edAccountId", "77"}}, {}, false);
    }
    TFrameDataBrowserChartOfAccountCashFlowType frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EntityRoundTrip::Run<TDialogEditChartOfAccountCashFlowType, TEntryCoaCashFlowType>(
        frame, kCoaCashFlowTypeFields, "edAccountId",
        [&](const QString& id) { return Coa()->GetEntryCashFlowType(id); }, {{"edAccountId", "77"}}, {}, false);
}

TEST_F(ChartOfAccountScreens, PageHoldsTheThreeListsAndTheButtonOpensIt)
{
    // The registry returns a creator for the class name; the unique_ptr owns the widget it makes.
    auto creator = TWindowRegistry::FindFrame("TFrameWrapperChartOfAccount");
    ASSERT_TRUE(creator);
    std::unique_ptr<QWidget> page(creator());
    auto* wrapper = qobject_cast<TFrameWrapperChartOfAccount*>(page.get());
    ASSERT_TRUE(wrapper);
    // Three tabs are expected, with the chart list first and current.
    ASSERT_EQ(wrapper->pageControl->count(), 3);
    QStringList tabs;
    for (int i = 0; i < 3; ++i)
        tabs << wrapper->pageControl->widget(i)->objectName() + "=" + wrapper->pageControl->tabText(i);
    EXPECT_EQ(tabs.join('|'),
              "tsChart=Chart of accounts|tsAccountCurrency=Account currencies|"
              "tsAccountCashFlowType=Account cash-flow types");
    EXPECT_EQ(wrapper->pageControl->currentIndex(), 0);
    EXPECT_EQ(wrapper->FrameDataBrowserChartOfAccount->objectName(), "FrameDataBrowserChartOfAccount");
    // the lists' rights and the accounts' lookups are seeded
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szFormId LIKE "
                          "'FrameDataBrowserChartOfAccount%' AND szAccessRightId = 'bAdd'"),
              3);
}
