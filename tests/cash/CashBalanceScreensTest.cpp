/*
 * Drives the cash balance list and dialog as a clerk logged on in WP1, with account 11 configured
 * as the cash-and-bank parent. Every message box is caught by an answer hook that records its text
 * in boxes and answers yes to confirmations. The tests check what the list shows, namely WP1's
 * positive layers grouped by account, and that Add adds to a layer while Edit sets its balance.
 * They also check the order of the dialog's refusals and run the generic round trip at a fixed
 * rate.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditCashBalance.h"
#include "cash/Frame_DataBrowserCashBalance.h"
#include "cash/InterfaceCashBalance.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The cash balance list and dialog as a user works them, logged on in WP1; the cash accounts
// 1113 and 1114 are under 11, the configured cash-and-bank parent.
class CashBalanceScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_CASH_CashBalance");
        // INSERT IGNORE leaves these accounts alone when an earlier run has already stored them.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, "
            "isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, '1', 1, 1, 0, '1'), "
            "('1113', 'Bank USD', 2, 0, '11', 1, 0, 0, '11,1'), ('1114', 'Petty cash', 2, 0, '11', 1, 0, 0, '11,1')");
        // The clerk is removed first, so that AddUser can create it afresh.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"WP1", "WP2"});
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        dm->Factory->Get<IConfiguration>("TConfiguration")
            ->UpdateConfig("TCommon", "WP1", "Common - cash and bank parent account id", "11");
        // Records every message and answers without a window, so no modal box blocks the test.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ICashBalance* Layers() { return dm->Factory->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName()); }
    static TEntryCashBalance Layer(const QString& workplace, const QString& account, double rate, const char* amount)
    {
        TEntryCashBalance e;
        e.szWorkplaceId = workplace;
        e.szAccountId = account;
        e.decExchangeRate = rate;
        // The amount is given as text and parsed, so tests write it as "100" rather than as a
        // double.
        e.decBalance = TAmount::Parse(QString::fromLatin1(amount));
        return e;
    }
    // Focuses the field, lets the focus event arrive and selects everything, so the typed text
    // replaces what was there.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Moves the grid's current row until both account and rate match, leaving it on the match. The
    // rate is printed with 15 significant digits, so 15000.001 is not mistaken for 15000.
    bool LocateLayer(TFrameDataBrowser& frame, const QString& account, const QString& rate)
    {
        for (int row = 0; row < frame.qryBrowser->RowCount(); ++row)
            if (frame.dbgBrowser->SetCurrentRow(row) && frame.Value("szAccountId") == account &&
                QString::number(frame.qryBrowser->FieldByName("decExchangeRate").AsFloat(), 'g', 15) == rate)
                return true;
        return false;
    }
    QStringList boxes;
};

TEST_F(CashBalanceScreens, AddAddsEditSetsAndAnEmptyLayerLeavesTheList)
{
    // WP1 gets 100 and 3 at two close rates on 1113 and a zero layer on 1114. WP2 gets 999.
    Layers()->UpdateBalance(Layer("WP1", "1113", 15000, "100"));
    Layers()->UpdateBalance(Layer("WP1", "1113", 15000.001, "3"));
    Layers()->UpdateBalance(Layer("WP1", "1114", 1, "0"));
    Layers()->UpdateBalance(Layer("WP2", "1113", 15000, "999"));
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashBalance"));  // bCashBalance is live
    TFrameDataBrowserCashBalance frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The list offers neither Delete nor Empty.
    EXPECT_TRUE(frame.bDelete->isHidden());
    EXPECT_TRUE(frame.bEmpty->isHidden());
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // The zero layer and WP2's layer stay out, so the sum is 100 plus 3, which is 103. Group
    // separators are removed before comparing.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 2);  // WP1's positive layers only
    EXPECT_EQ(frame.dbgBrowser->GroupFields(), QStringList{"Account"});
    EXPECT_EQ(frame.dbgBrowser->SummaryText("decBalance").remove(','), "103.00");

    // add 50 at the rate that holds 100
    WhenDialogOpens<TDialogEditCashBalance>([&](TDialogEditCashBalance& d) {
        Type(d.edAccountId, "1113");
        EXPECT_EQ(d.edAccountName->text(), "Bank USD");
        Type(d.edExchangeRate_Float, "15000");
        Type(d.edBalance, "50");
        d.bAdd->click();
    });
    frame.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // Adding 50 at the rate that holds 100 raises the same layer to 150 rather than storing a
    // second one.
    EXPECT_EQ(Layers()->GetEntry("WP1", "1113", 15000)->decBalance, TAmount::Parse("150"));

    // edit sets the balance; 0 is allowed and the layer leaves the list but stays stored
    ASSERT_TRUE(LocateLayer(frame, "1113", "15000.001"));
    WhenDialogOpens<TDialogEditCashBalance>([&](TDialogEditCashBalance& d) {
        // On edit, the account and the rate form the layer's key and are read-only. Only the
        // balance can change.
        EXPECT_TRUE(d.edAccountId->isReadOnly());
        EXPECT_TRUE(d.edExchangeRate_Float->isReadOnly());
        EXPECT_EQ(d.edBalance->Value(), TAmount::Parse("3"));
        Type(d.edBalance, "0");
        d.bSave->click();
    });
    frame.bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The zeroed layer leaves the list while the one at 15,000 stays.
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
    const auto kept = Layers()->GetEntry("WP1", "1113", 15000.001);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->decBalance, TAmount());
    EXPECT_EQ(Layers()->GetEntry("WP1", "1113", 15000)->decBalance, TAmount::Parse("150"));
}

TEST_F(CashBalanceScreens, DialogRefusesInTheOrderOfItsChecks)
{
    TDialogEditCashBalance d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    const std::vector<TStep> steps = {
        {[] {}, "The account must be filled.", d.edAccountId},
        {[&] { Type(d.edAccountId, "1199"); }, "The account does not exist.", d.edAccountId},
        {[&] { Type(d.edAccountId, "1114"); }, "The exchange rate must be greater than 0.", d.edExchangeRate_Float},
        {[&] { Type(d.edExchangeRate_Float, "-1"); }, "The exchange rate must be greater than 0.",
         d.edExchangeRate_Float},
        {[&] {
             Type(d.edExchangeRate_Float, "2");
             Type(d.edBalance, "-1");
         },
         "The balance cannot be below 0.", d.edBalance},
    };
    for (const auto& step : steps) {
        boxes.clear();
        step.change();
        d.bAdd->click();
        ASSERT_EQ(boxes, QStringList{step.message}) << boxes.join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
        // After every refusal no layer exists for 1114, so the refusal wrote nothing.
        EXPECT_EQ(Layers()->GetEntries("1114"), nullptr);
    }
}

TEST_F(CashBalanceScreens, RoundTripThroughListAndDialog)
{
    TFrameDataBrowserCashBalance frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EntityRoundTrip::Run<TDialogEditCashBalance, TEntryCashBalance>(
        frame, kCashBalanceFields, "edAccountId",
        [&](const QString& account) { return Layers()->GetEntry("WP1", account, 15025.5); }, {}, {"szWorkplaceId"},
        true,
        [](QWidget* control, int) {
            // Writable account fields get 1113, one of the accounts under the configured parent
            // 11.
            if (auto* e = qobject_cast<TButtonEdit*>(control)) {
                if (!e->isReadOnly())
                    e->setText("1113");
                return true;
            }
            if (auto* e = qobject_cast<TFloatEdit*>(control)) {
                if (!e->isReadOnly())
                    e->SetValue(15025.5);
                return true;
            }
            // The account name is reported as handled without being filled.
            return control->objectName() == "edAccountName";  // follows the account
        });
}
