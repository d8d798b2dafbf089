/*
 * Exercises deposit returns through the dialog and the list frames as a user works them, with the
 * message boxes collected in boxes. The dialog offers the chosen customer's deposit rows and takes
 * amount and rate from the picked row. It refuses a missing row or a negative amount before
 * anything is saved. The list frame opens the same dialog for add and edit and deletes returns,
 * and the balance list follows the changes. A generic round trip compares what the dialog saves
 * with what it loads again, and the last test checks how both deposit lists read the setting for
 * older entries.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditDepositReturn.h"
#include "cash/Frame_DataBrowserCashAdvance.h"
#include "cash/Frame_DataBrowserDepositBalance.h"
#include "cash/Frame_DataBrowserDepositReturn.h"
#include "cash/InterfaceDepositBalance.h"
#include "cash/InterfaceDepositReturn.h"
#include "tests/cash/DepositScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/Raised.h"
#include "tests/support/TestValues.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// Deposit returns as the user works them.
class DepositReturnScreens : public TDepositScreensTest
{
};

TEST_F(DepositReturnScreens, OffersTheRowsThatHoldMoneyAndKeepsTheChosenRowsRate)
{
    // An empty id in Add mode opens a new return; the id field shows "<New document>" until a save
    // stores a drawn number.
    TDialogEditDepositReturn d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.edDepositReturnId->text(), "<New document>");
    EXPECT_EQ(d.edObjectId->text(), "15");
    // C8 holds no deposit rows here, so the row list stays empty, and the add is refused with
    // focus put on that list.
    Header(d, "C8");
    EXPECT_EQ(d.edCurrencyId_DropdownList->currentText(), "USD");
    EXPECT_EQ(d.edDepositBalance_DropdownList->count(), 0);  // C8 holds nothing
    Type(d.edAmount, "10");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The deposit to return must be chosen."});
    EXPECT_EQ(QApplication::focusWidget(), d.edDepositBalance_DropdownList);

    boxes.clear();
    Header(d, "C7");
    QStringList offered;
    // Part 1 of each item text is the row's description; C7's two USD rows are offered in rate
    // order.
    for (int i = 0; i < d.edDepositBalance_DropdownList->count(); ++i)
        offered << THelper::GetPickItemPart(d.edDepositBalance_DropdownList->itemText(i), 1);
    EXPECT_EQ(offered, QStringList({"rate 15,200.00, USD 900.00", "rate 15,600.00, USD 40.00"}));

    // Picking the 900 row copies its amount and rate. Changing the date afterwards leaves the rate
    // at 15,200, the chosen row's, even on a day whose rate is 15,900.
    d.edDepositBalance_DropdownList->setCurrentIndex(0);
    EXPECT_EQ(d.edAmount->Value(), TAmount::FromUnits(900));
    EXPECT_EQ(d.edExchangeRate_Float->Value(), 15200);
    d.dateDate->SetDate(QDate(2025, 5, 7));  // a day with a rate of 15,900
    EXPECT_EQ(d.edExchangeRate_Float->Value(), 15200);
    // Below zero: refused here, not by the server's check with its own text.
    Type(d.edAmount, "-5");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The amount must be filled."});
    EXPECT_EQ(QApplication::focusWidget(), d.edAmount);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_DepositReturn"), 0);
    boxes.clear();
    // 350 is saved: the row drops from 900 to 550, Row(15900) stays 0, and the stored return has
    // the chosen date and the row's rate 15,200.
    Type(d.edAmount, "350");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Row(15200), "550");
    EXPECT_EQ(Row(15900), "0");
    EXPECT_EQ(SelectText("SELECT CONCAT(szDepositReturnId, ' ', dtmDate, ' ', CAST(decExchangeRate AS DOUBLE)) FROM "
                         "CRV_CASH_DepositReturn"),
              "DR-001 2025-05-07 15200");
    // Ready for the next return: date, account and object stay, the row list is empty.
    EXPECT_EQ(d.edDepositReturnId->text(), "<New document>");
    EXPECT_EQ(d.dateDate->Date(), QDate(2025, 5, 7));
    EXPECT_EQ(THelper::GetPickKey(d.edAccount_DropdownList), "1112");
    EXPECT_EQ(d.edObjectId->text(), "15");
}

TEST_F(DepositReturnScreens, ListEditsAndDeletesAndTheBalanceListFollows)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserDepositReturn"));
    TFrameDataBrowserDepositReturn frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // Registers what to do in the dialog the next button opens; the add below then creates a
    // return of 350 from C7's row of 900.
    WhenDialogOpens<TDialogEditDepositReturn>([&](TDialogEditDepositReturn& d) {
        Header(d, "C7");
        d.edDepositBalance_DropdownList->setCurrentIndex(0);
        Type(d.edAmount, "350");
        d.bAdd->click();
    });
    frame.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame.Value("szCustomerName"), "Cahaya Tbk");

    // On edit the customer and the deposit row are fixed. A save of 950 is refused, because the
    // row holds 550 + 350 = 900 once the return's own 350 is given back. 600 is then saved,
    // leaving 900 - 600 = 300.
    WhenDialogOpens<TDialogEditDepositReturn>([&](TDialogEditDepositReturn& d) {
        EXPECT_TRUE(d.edCustomerId->isReadOnly());
        EXPECT_TRUE(d.edDepositBalance_DropdownList->IsReadOnly());
        EXPECT_TRUE(d.edDepositBalance_DropdownList->currentText().endsWith("USD 900.00"));
        EXPECT_EQ(d.edAmount->Value(), TAmount::FromUnits(350));
        EXPECT_EQ(d.edExchangeRate_Float->Value(), 15200);
        Type(d.edAmount, "950");
        d.bSave->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0],
                  "The deposit of 'C7 ~ Cahaya Tbk' is USD 900.00 at the rate 15,200.00; less than this "
                  "return.");
        Type(d.edAmount, "600");
        d.bSave->click();
    });
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    frame.bEdit->click();
    // The one box is the refusal shown inside the dialog; the successful save adds none.
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_EQ(Row(15200), "300");

    TFrameDataBrowserDepositBalance balances;
    balances.show();
    QTest::keyClick(balances.edKeyword, Qt::Key_Return);
    // One list row of 340 matches C7's two rows after the edit: 300 at 15,200 and 40 at 15,600.
    ASSERT_EQ(balances.qryBrowser->RowCount(), 1);
    balances.qryBrowser->First();
    EXPECT_EQ(balances.qryBrowser->FieldByName("decAmount").AsAmount(), TAmount::FromUnits(340));

    boxes.clear();
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    // Delete asks first, and that question is the only box. Deleting gives the 600 back, so the
    // row holds 900 again, and no cash-out is left.
    frame.bDelete->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();  // the question only
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    EXPECT_EQ(Row(15200), "900");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
}

TEST_F(DepositReturnScreens, RoundTripThroughListAndDialog)
{
    // The generic test finds the new row by the number the dialog showed: here the numbering
    // scheme draws exactly that text.
    Exec(
        "UPDATE CRV_SYS_FlexibleKey SET szFormat = '<New document>', szPrefix = '' WHERE szWorkplaceId = 'W1' "
        "AND szFlexibleKeyId = 'DEPOSITRETURN'");
    TFrameDataBrowserDepositReturn frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* returns = dm->Factory->Get<IDepositReturn>(TDepositReturnConstants::ManagerClassName());
    // The lambda maps a shown document number to its entry through the transaction id stored for
    // that number. The callback returns true for each control it has dealt with, including those
    // it leaves unchanged, and false for any other control.
    EntityRoundTrip::Run<TDialogEditDepositReturn, TEntryDepositReturn>(
        frame, kDepositReturnFields, "edDepositReturnId",
        [&](const QString& id) {
            // TSql::Text quotes the number into the statement, and the id found is used to load
            // the return.
            return returns->GetEntry(
                SelectText(TSql::Fill("SELECT intTransactionId FROM CRV_CASH_DepositReturn WHERE szWorkplaceId = "
                                      "'W1' AND szDepositReturnId = %s",
                                      {TSql::Text(id)})));
        },
        {}, {"szWorkplaceId", "szDepositBalanceText"}, true,
        [](QWidget* control, int n) {
            const QString name = control->objectName();
            auto* edit = qobject_cast<QLineEdit*>(control);
            // Id fields are typed only where editable, so on edit the read-only customer keeps its
            // value; the name fields are always set.
            if (name == "edCustomerId" || name == "edCustomerName" || name == "edObjectId" || name == "edObjectName") {
                if (!edit->isReadOnly() || name.endsWith("Name"))
                    edit->setText(name == "edCustomerId"     ? "C7"
                                  : name == "edCustomerName" ? "Cahaya Tbk"
                                  : name == "edObjectId"     ? "15"
                                                             : "Head office");
                return true;
            }
            // The row of 900 at 15,200; its rate and the account's currency are not typed.
            if (name == "edDepositBalance_DropdownList") {
                auto* pick = qobject_cast<TPickEdit*>(control);
                if (!pick->IsReadOnly())
                    pick->setCurrentIndex(0);
                return true;
            }
            // Float fields, such as the rate and the amount, and the currency are left as they
            // stand; the currency follows the account.
            if (qobject_cast<TFloatEdit*>(control) || name == "edCurrencyId_DropdownList")
                return true;
            if (auto* date = qobject_cast<TDateEdit*>(control)) {
                // Each pass n gets its own date, n days after 6 May 2025.
                if (!date->isReadOnly())
                    date->SetDate(QDate(2025, 5, 6).addDays(n));
                return true;
            }
            return false;
        });
}

TEST_F(DepositReturnScreens, DepositListsReadTheOlderEntriesSettingAsTheCashListsDo)
{
    // Pairs a configuration owner with a lambda that builds that owner's list and reads whether
    // older dates are allowed.
    struct TList
    {
        const char* owner;
        std::function<bool()> open;  // the list's AllowOlderDates
    };
    const TList lists[] = {
        {"TDepositReturn", [] { return TFrameDataBrowserDepositReturn().AllowOlderDates; }},
        {"TCashAdvance", [] { return TFrameDataBrowserCashAdvance().AllowOlderDates; }},
    };
    // Each text with the result it must give; " false " shows that surrounding spaces are
    // accepted.
    const std::pair<const char*, bool> readable[] = {{"True", true}, {"1", true}, {" false ", false}, {"0", false}};
    for (const TList& list : lists) {
        SCOPED_TRACE(list.owner);
        // The key comes from the deposit return constants but is written under each list's own
        // owner.
        auto* config = dm->Factory->Get<IConfiguration>("TConfiguration");
        const QString key = TDepositReturnConstants::ViewOlderEntriesKey();
        for (const auto& [text, allowed] : readable) {
            SCOPED_TRACE(text);
            config->UpdateConfig(list.owner, "W1", key, text);
            EXPECT_EQ(list.open(), allowed);
        }
        // An unreadable value makes building the list raise, with the value quoted in the message.
        // The key is set back to False afterwards, so the setting holds a readable value again.
        config->UpdateConfig(list.owner, "W1", key, "maybe");
        const QString message = RaisedMessage([&] { list.open(); });
        EXPECT_TRUE(message.contains("'maybe'")) << message.toStdString();
        config->UpdateConfig(list.owner, "W1", key, "False");
    }
}
