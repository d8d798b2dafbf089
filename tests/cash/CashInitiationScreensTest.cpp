/*
 * Drives the opening-cash dialog and its list frame through real Qt widgets and a real database,
 * checking both what a user sees (message boxes and where focus lands) and what the
 * cash-initiation and cash-balance managers then store. SetUp seeds workplace CS1 and the cash
 * accounts, clears that workplace's openings and layers, and logs on a freshly created
 * administrator. It also points the cash-and-bank parent account at 11. A dialog hook records
 * every message in boxes and answers confirmations with Yes, so no modal box blocks a test. Tests
 * act through Type and PickAccount and read results back through Openings() and Layers().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditCashInitiation.h"
#include "cash/Frame_DataBrowserCashInitiation.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashInitiation.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The opening cash list and dialog as a user works them, logged on in CS1; the accounts under 11
// (the configured cash-and-bank parent) are offered.
class CashInitiationScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"CS1"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        // Clearing CS1's openings and layers lets every test start from an empty account, because
        // the dialog refuses a second opening for the same account.
        Exec("DELETE FROM CRV_CASH_CashInitiation WHERE szWorkplaceId = 'CS1'");
        Exec("DELETE FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'CS1'");
        // Removing the user first keeps AddUser from colliding with one left by an earlier run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'opener'");
        TUserSetup::AddUser(*dm->Factory, "opener", "secret", {"ADMINISTRATOR"}, "CS1");
        LogOn("opener", "CS1");
        // The parent account is set before any dialog is built, so the account picker offers the
        // accounts under 11.
        dm->Factory->Get<IConfiguration>("TConfiguration")
            ->UpdateConfig("TCommon", "CS1", "Common - cash and bank parent account id", "11");
        // Every shown message is appended to boxes in order. Confirmations get Yes so deletes go
        // ahead; any other kind of box gets Ok.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the fixture goes away and later tests
        // cannot write into a destroyed boxes.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ICashBalance* Layers() { return dm->Factory->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName()); }
    ICashInitiation* Openings()
    {
        return dm->Factory->Get<ICashInitiation>(TCashInitiationConstants::ManagerClassName());
    }
    // Processing events after setFocus delivers the focus change before the text is selected. The
    // typed keys then replace the whole content and go through the editor's own key handling, as a
    // user's typing would.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Compares the first part of each item's text with id, and the first match is selected. If no
    // item matches, a non-fatal failure is recorded and the selection stays as it was.
    static void PickAccount(TPickEdit* w, const QString& id)
    {
        w->setFocus();
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    static TAmount Money(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    // The messages shown since the last clear, in the order they appeared.
    QStringList boxes;
};

TEST_F(CashInitiationScreens, DialogRefusesInOrderAddsTheLayerAndKeepsTheDate)
{
    // A dialog opened in add mode starts with today's date.
    TDialogEditCashInitiation d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.dateDate->Date(), QDate::currentDate());
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    // The steps build on each other: each change fixes the error the previous Add reported, so
    // exactly one new message is expected each time. For example, step three types 5000000, which
    // clears the amount error but leaves the rate unset, so the rate message appears. Step four
    // types 0 explicitly and must still get the same message, with focus on the rate editor.
    const std::vector<TStep> steps = {
        {[] {}, "The account must be chosen.", d.edAccount_DropdownList},
        {[&] {
             PickAccount(d.edAccount_DropdownList, "1111");
             Type(d.edAmount, "-0.01");
         },
         "The amount cannot be below 0.", d.edAmount},
        {[&] { Type(d.edAmount, "5000000"); }, "The exchange rate must be greater than 0.", d.edExchangeRate_Float},
        {[&] { Type(d.edExchangeRate_Float, "0"); }, "The exchange rate must be greater than 0.",
         d.edExchangeRate_Float},
    };
    for (const auto& step : steps) {
        boxes.clear();
        step.change();
        d.bAdd->click();
        // Exactly one box is expected; a second box would mean more than one check fired for a
        // single click.
        ASSERT_EQ(boxes, QStringList{step.message}) << boxes.join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
        // A refused Add must store nothing.
        EXPECT_FALSE(Openings()->IsEntryExist("CS1", "1111"));
    }
    EXPECT_EQ(d.edCurrencyId->text(), "IDR");  // the account's currency, rate left to the user

    boxes.clear();
    // With rate 1 the entry is valid. The 5,000,000 lands in the account's layer at rate 1, and
    // the date chosen here stays for the next entry.
    Type(d.edExchangeRate_Float, "1");
    d.dateDate->SetDate(QDate(2025, 1, 1));
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_TRUE(Openings()->IsEntryExist("CS1", "1111"));
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("5000000"));
    EXPECT_EQ(d.dateDate->Date(), QDate(2025, 1, 1));  // the next entry keeps the date

    // A second opening for 1111 in CS1 is refused, and the layer keeps its 5,000,000.
    PickAccount(d.edAccount_DropdownList, "1111");
    Type(d.edAmount, "1");
    Type(d.edExchangeRate_Float, "1");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"This account already has its opening cash in this workplace."});
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("5000000"));

    // An amount of 0 for another account, 1120, is accepted as an opening.
    boxes.clear();
    PickAccount(d.edAccount_DropdownList, "1120");
    Type(d.edAmount, "0");
    Type(d.edExchangeRate_Float, "1");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_TRUE(Openings()->IsEntryExist("CS1", "1120"));
}

TEST_F(CashInitiationScreens, EditChangesTheAmountAndPaidOutCashIsNotDeleted)
{
    // The list frame must be registered for its button to open it.
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashInitiation"));
    TEntryCashInitiation row;
    row.dtmDate = QDate(2025, 1, 1);
    row.szWorkplaceId = "CS1";
    row.szAccountId = "1111";
    row.decAmount = Money("5000000");
    row.szCurrencyId = "IDR";
    row.decExchangeRate = 1;
    // The opening is stored directly through the manager; the frame only has to list it after a
    // keyword search.
    Openings()->AddEntry(row);

    TFrameDataBrowserCashInitiation frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    // The callback works the edit dialog the frame opens. In edit mode the account and rate are
    // read-only and only the amount changes, here from 5,000,000 to 4,000,000.
    WhenDialogOpens<TDialogEditCashInitiation>([&](TDialogEditCashInitiation& d) {
        EXPECT_TRUE(d.edAccount_DropdownList->IsReadOnly());
        EXPECT_TRUE(d.edExchangeRate_Float->isReadOnly());
        EXPECT_EQ(THelper::GetPickKey(d.edAccount_DropdownList), "1111");
        EXPECT_EQ(d.edAmount->Value(), Money("5000000"));
        Type(d.edAmount, "4000000");
        d.bSave->click();
    });
    frame.bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("4000000"));

    // A cash-out of 3,000,000 at rate 1 leaves 1,000,000 in the layer, less than the 4,000,000
    // that deleting the opening would take out.
    TEntryCashBalance out;
    out.szWorkplaceId = "CS1";
    out.szAccountId = "1111";
    out.decExchangeRate = 1;
    out.decBalance = Money("-3000000");
    Layers()->AddEntry(out);
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    frame.bDelete->click();
    // The confirmation is answered Yes, then the refusal follows. The opening stays and the layer
    // keeps 1,000,000.
    ASSERT_EQ(boxes.size(), 2) << boxes.join('|').toStdString();  // the question, then the refusal
    EXPECT_TRUE(boxes[1].contains("already been paid out")) << boxes[1].toStdString();
    EXPECT_TRUE(Openings()->IsEntryExist("CS1", "1111"));
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("1000000"));
}

TEST_F(CashInitiationScreens, RoundTripThroughListAndDialog)
{
    TFrameDataBrowserCashInitiation frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The lambda returns true for the account picker, for a read-only rate editor and for the
    // currency field, and false for every other control. An editable picker gets account 1111
    // chosen on the way.
    EntityRoundTrip::Run<TDialogEditCashInitiation, TEntryCashInitiation>(
        frame, kCashInitiationFields, "edAccount_DropdownList",
        [&](const QString& account) {
            // Finds the row's id by workplace and account, with the account passed as quoted text
            // through TSql::Text.
            return Openings()->GetEntry(SelectText(TSql::Fill(
                "SELECT intInitiationId FROM CRV_CASH_CashInitiation WHERE szWorkplaceId = 'CS1' AND szAccountId = %s",
                {TSql::Text(account)})));
        },
        {}, {"szWorkplaceId"}, true,
        [](QWidget* control, int) {
            // The account and its rate are the row's layer: chosen once, read-only in edit mode.
            if (auto* e = qobject_cast<TPickEdit*>(control)) {
                if (!e->IsReadOnly())
                    PickAccount(e, "1111");
                return true;
            }
            if (auto* e = qobject_cast<TFloatEdit*>(control))
                return e->isReadOnly();
            return control->objectName() == "edCurrencyId";  // follows the account
        });
}
