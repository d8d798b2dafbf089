/*
 * Drives the cash advance dialog and list as a user would, on a fixture that provides Type, Pick,
 * the captured message boxes and the deposit manager. The first test walks the dialog's refusals
 * in order, watches the rate reload as the date changes, then stores an advance and checks it
 * together with its deposit row. The second test adds an advance directly, edits it through the
 * list while keeping its stored rate, and has a delete refused once part of the deposit is spent.
 * The third test runs the generic list-and-dialog round trip with a filler that supplies valid
 * ids, dates and names.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "cash/Dialog_EditCashAdvance.h"
#include "cash/Frame_DataBrowserCashAdvance.h"
#include "cash/InterfaceCashAdvance.h"
#include "framework/Transaction.h"
#include "tests/cash/DepositScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// Cash advances as the user works them.
class CashAdvanceScreens : public TDepositScreensTest
{
protected:
    // Fetched from the factory on every call rather than kept in a field.
    ICashAdvance* Advances() { return dm->Factory->Get<ICashAdvance>(TCashAdvanceConstants::ManagerClassName()); }
};

TEST_F(CashAdvanceScreens, DialogRefusesInOrderAndTheRateFollowsTheDay)
{
    // An empty id and the "Add" mode open the dialog for a new advance.
    TDialogEditCashAdvance d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.edCashAdvanceId->text(), "<New document>");
    EXPECT_EQ(d.edObjectId->text(), "15");
    EXPECT_EQ(d.edObjectName->text(), "Head office");
    EXPECT_EQ(d.edCurrencyId_DropdownList->currentText(), "IDR");  // the base currency first
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    // Each step fixes the previous step's problem and adds nothing else. A click on Add must then
    // raise exactly the next message and move the focus to the field at fault, so the list follows
    // the order of the dialog's checks.
    const std::vector<TStep> steps = {
        {[] {}, "The customer must be filled.", d.edCustomerId},
        {[&] { Type(d.edCustomerId, "C9"); }, "The customer does not exist in this workplace.", d.edCustomerId},
        {[&] { Type(d.edCustomerId, "C7"); }, "The account must be chosen.", d.edAccount_DropdownList},
        {[&] { Pick(d.edAccount_DropdownList, "1112"); }, "The amount must be filled.", d.edAmount},
        // Below zero: refused here, not by the server's check with its own text.
        {[&] { Type(d.edAmount, "-5"); }, "The amount must be filled.", d.edAmount},
    };
    for (const auto& step : steps) {
        // The boxes are cleared on every pass, so each comparison sees only the messages of that
        // one click.
        boxes.clear();
        step.change();
        d.bAdd->click();
        ASSERT_EQ(boxes, QStringList{step.message}) << boxes.join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
    }
    // Picking account 1112 during the steps has switched the currency from the base IDR to the
    // account's USD.
    EXPECT_EQ(d.edCurrencyId_DropdownList->currentText(), "USD");  // the account's currency
    boxes.clear();
    // Each change of the date reloads the rate for that day: 15,900 on 2025-05-07 and 15,600 on
    // 2025-01-01. Neither change may raise a message.
    d.dateDate->SetDate(QDate(2025, 5, 7));
    EXPECT_EQ(d.edExchangeRate_Float->Value(), 15900);
    d.dateDate->SetDate(QDate(2025, 1, 1));
    EXPECT_EQ(d.edExchangeRate_Float->Value(), 15600);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    Type(d.edAmount, "2500");
    d.memoRemarks->setPlainText("before the order");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The first number drawn is CA-001, and the advance is stored at the rate of the date left in
    // the dialog.
    const auto stored = Advances()->GetEntry("W1", "CA-001");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->decAmount, TAmount::FromUnits(2500));
    EXPECT_EQ(stored->decExchangeRate, 15600);
    EXPECT_EQ(stored->szRemarks, "before the order");
    // The row holds 2,540 rather than 2,500, so the row at 15,600 already held 40 before this
    // advance's amount was added.
    EXPECT_EQ(Deposits()->GetAmount("W1", "C7", "USD", 15600), TAmount::FromUnits(2540));
    // The next advance starts on the same day and object.
    EXPECT_EQ(d.edCashAdvanceId->text(), "<New document>");
    EXPECT_EQ(d.dateDate->Date(), QDate(2025, 1, 1));
    EXPECT_EQ(d.edObjectId->text(), "15");
}

TEST_F(CashAdvanceScreens, ListEditsKeepingTheRateAndRefusesToDeleteSpentMoney)
{
    // The list frame must be registered under its class name before it can be opened from the
    // application.
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashAdvance"));
    TEntryCashAdvance e;
    e.szWorkplaceId = "W1";
    e.dtmDate = QDateTime(QDate(2025, 5, 6), QTime(0, 0));
    e.szCustomerId = "C7";
    e.szObjectId = "15";
    e.szAccountId = "1112";
    e.decAmount = TAmount::FromUnits(1000);
    e.szCurrencyId = "USD";
    e.decExchangeRate = 15500;  // not the day's rate
    Advances()->AddEntry(e);

    TFrameDataBrowserCashAdvance frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Pressing Return in the keyword box runs the browse, which should find exactly the one
    // advance.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame.Value("szCustomerName"), "Cahaya Tbk");
    // The handler is set up before the Edit click that opens the dialog. On edit, the customer,
    // account and date are read-only, and the rate stays at the stored 15,500 instead of the day's
    // rate.
    WhenDialogOpens<TDialogEditCashAdvance>([&](TDialogEditCashAdvance& d) {
        EXPECT_EQ(d.edCashAdvanceId->text(), "CA-001");
        EXPECT_TRUE(d.edCustomerId->isReadOnly());
        EXPECT_TRUE(d.edAccount_DropdownList->IsReadOnly());
        EXPECT_TRUE(d.dateDate->isReadOnly());
        EXPECT_EQ(d.edExchangeRate_Float->Value(), 15500);
        Type(d.edAmount, "1200");
        d.bSave->click();
    });
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    frame.bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The edit replaced the 1,000 with 1,200 on the deposit row of the advance's own rate, 15,500.
    EXPECT_EQ(Deposits()->GetAmount("W1", "C7", "USD", 15500), TAmount::FromUnits(1200));

    {
        // The lowered deposit is committed, so the delete that follows sees it.
        TTransaction scope(dm->DatabaseConnection);
        Deposits()->UpdateEntry_woc("W1", "C7", "USD", 15500, TAmount::FromUnits(700));  // an invoice spent 500
        scope.Commit();
    }
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    frame.bDelete->click();
    ASSERT_EQ(boxes.size(), 2) << boxes.join('|').toStdString();  // the question, then the refusal
    // The refusal reports what the deposit still holds, 700 of the 1,200. Afterwards both the
    // advance and its row in the list remain.
    EXPECT_EQ(boxes[1],
              "Part of this advance has already been spent; its deposit holds only USD 700.00. It cannot "
              "be deleted.");
    EXPECT_TRUE(Advances()->GetEntry("W1", "CA-001"));
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
}

TEST_F(CashAdvanceScreens, RoundTripThroughListAndDialog)
{
    // The generic test finds the new row by the number the dialog showed: here the numbering
    // scheme draws exactly that text.
    Exec(
        "UPDATE CRV_SYS_FlexibleKey SET szFormat = '<New document>', szPrefix = '' WHERE szWorkplaceId = 'W1' "
        "AND szFlexibleKeyId = 'CASHADVANCE'");
    TFrameDataBrowserCashAdvance frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The filler returns true for every control it has taken care of, whether or not it wrote to
    // it, and false for the rest.
    EntityRoundTrip::Run<TDialogEditCashAdvance, TEntryCashAdvance>(
        frame, kCashAdvanceFields, "edCashAdvanceId", [&](const QString& id) { return Advances()->GetEntry("W1", id); },
        {}, {"szWorkplaceId"}, true,
        [](QWidget* control, int n) {
            const QString name = control->objectName();
            auto* edit = qobject_cast<QLineEdit*>(control);
            // A customer and an object of the workplace, with the names their ids show.
            if (name == "edCustomerId" || name == "edCustomerName" || name == "edObjectId" || name == "edObjectName") {
                // Writable ids get a customer and an object of W1. The name fields are set even
                // when read-only, so they match the ids.
                if (!edit->isReadOnly() || name.endsWith("Name"))
                    edit->setText(name == "edCustomerId"     ? "C7"
                                  : name == "edCustomerName" ? "Cahaya Tbk"
                                  : name == "edObjectId"     ? "15"
                                                             : "Head office");
                return true;
            }
            // The currency follows the account and the rate the day: neither is typed.
            if (qobject_cast<TFloatEdit*>(control) || name == "edCurrencyId_DropdownList")
                return true;
            // A writable date is set to 2025-01-01 shifted by n days. Read-only dates are left
            // alone.
            if (auto* date = qobject_cast<TDateEdit*>(control)) {
                if (!date->isReadOnly())
                    date->SetDate(QDate(2025, 1, 1).addDays(n));
                return true;
            }
            return false;
        });
}
