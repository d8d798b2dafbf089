/*
 * Drives the cash-out dialog and list on screen against a real database. A test fills a USD
 * payment from 1112, clicks the buttons, and then checks the widgets, the messages collected in
 * boxes and the rows written. Each test adds the money it needs with Layer, opens the frame or
 * dialog with Show, and reads the effects through Stored, Count, Layers and the browser. Refusals
 * are checked by clearing boxes before the click and comparing the texts in order, together with
 * where focus lands.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "cash/Dialog_EditCashOut.h"
#include "cash/Frame_DataBrowserCashOut.h"
#include "cash/InterfaceCashOut.h"
#include "tests/cash/CashScreensFixture.h"
#include "tests/support/CommitKill.h"
#include "tests/support/Raised.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

class CashOutScreens : public TCashScreenTest
{
protected:
    // Gives the tests direct access to the manager, so they can store payments without going
    // through the dialog.
    ICashOut* Payments() { return dm->Factory->Get<ICashOut>(TCashOutConstants::ManagerClassName()); }

    // A valid payment from 1112 to Ms O'Hara, lines 75.50 and 24.50 on 6105.
    static void FillPayment(TDialogEditCashOut& d)
    {
        PickAccount(d.edCashAccount, "1112");
        Type(d.edPayeeName, "Ms O'Hara");
        Leave(d.edPayeeName, d.edAnnotation);
        TypeLine(d, "6105", "Fees", "75.50");
        TypeLine(d, "6105", "Travel", "24.50");
    }
    QString Stored()
    {
        // All stored payments in one text, fields joined by '|' and rows by ','; COALESCE turns an
        // empty table into "" instead of NULL.
        return SelectText(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', szCashTypeId, szPayeeId, szAnnotation, decAmount, "
            "decExchangeRate, szGiroStatusId, szObjectId, szAccountId)), '') FROM CRV_CASH_CashOut");
    }
};

TEST_F(CashOutScreens, PaymentIsStoredListedBookedAndTheDialogIsReadyForTheNext)
{
    ASSERT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashOut"));
    // 500 USD at 15500 is more than the 100 this payment needs, so the save goes through.
    Layer("1112", "15500", "500");
    TFrameDataBrowserCashOut frame;
    Show(&frame);
    TDialogEditCashOut d(QString(), "Add", 0);
    // With the dialog linked to the frame, the saved payment is expected in the list right after
    // the click.
    d.BrowserFrame = &frame;
    Show(&d);
    EXPECT_EQ(d.edCashId->text(), "(new)");
    EXPECT_EQ(d.edObjectName->text(), "Head office");
    EXPECT_FALSE(d.dateDueDate->isEnabled());

    FillPayment(d);
    EXPECT_EQ(d.edCurrencyId->text(), "USD");
    EXPECT_FALSE(d.checkUseBaseCurrency->isChecked());
    EXPECT_TRUE(d.edExchangeRate->isEnabled());
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15640);
    EXPECT_DOUBLE_EQ(d.edOriginalExchangeRate->Value(), 15640);
    EXPECT_EQ(d.edAnnotation->text(), "Payment to Ms O'Hara for services");
    ASSERT_EQ(d.tbmCashOutAllocation.RecordCount(), 2);
    EXPECT_EQ(Line(d, 1, "szSubjectId"), "11");  // the default subject
    // The total is 75.50 + 24.50 = 100 USD; in the base currency that is 100 × 15640 = 1,564,000.
    EXPECT_EQ(d.edTotalAmount_Resume->Value(), M("100"));
    EXPECT_EQ(d.edBaseTotalAmount_Resume->Value(), M("1564000"));

    // No message may appear on saving; the failure text joins any that did.
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Stored(), "Out|Ms O'Hara|Payment to Ms O'Hara for services|100.0000|15640.0000000000|CLEARED|15|1112");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOutItem"), 2);
    // The one layer 15500:500 gave 100 and holds 400.
    EXPECT_EQ(Layers(), QStringList{"1112 15500:400"});
    EXPECT_GT(Count("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'W1'"), 0);
    const QString number = SelectText("SELECT szCashOutId FROM CRV_CASH_CashOut");
    // The number is read back from the table because the dialog generated it; the list must
    // already contain it.
    EXPECT_TRUE(frame.dbgBrowser->Locate("szCashOutId", number)) << number.toStdString();

    // Ready for the next payment from the same account.
    EXPECT_EQ(THelper::GetPickKey(d.edCashAccount), "1112");
    EXPECT_EQ(d.edObjectId->text(), "15");
    EXPECT_EQ(d.edObjectName->text(), "Head office");
    EXPECT_EQ(d.edCashId->text(), "(new)");
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15640);
    // The document date, the lines and the total are cleared, while the account, object and rate
    // stay. Focus goes to the payee for the next payment.
    EXPECT_TRUE(d.dateDocDate->IsEmpty());
    EXPECT_EQ(d.tbmCashOutAllocation.RecordCount(), 0);
    EXPECT_EQ(d.edTotalAmount_Resume->Value(), TAmount());
    EXPECT_EQ(QApplication::focusWidget(), d.edPayeeName);
}

TEST_F(CashOutScreens, RefusalsComeInOrderWithTheirFocusAndStoreNothing)
{
    Layer("1112", "15500", "500");
    // Each case gives its input, the messages expected in order, the widget that must get focus
    // and, for a line error, the grid row; -1 means no row is checked.
    struct TCase
    {
        const char* name;
        std::function<void(TDialogEditCashOut&)> input;
        QStringList messages;
        std::function<QWidget*(TDialogEditCashOut&)> focus;
        int row = -1;
    };
    const std::vector<TCase> cases = {
        {"no lines",
         [](TDialogEditCashOut& d) {
             // Only account and payee, no lines: the missing line and the zero total are both
             // reported, in that order.
             PickAccount(d.edCashAccount, "1112");
             Type(d.edPayeeName, "Ms O'Hara");
         },
         {"The payment has no line yet.", "The payment's total must be greater than 0: there is nothing to pay."},
         [](TDialogEditCashOut& d) { return static_cast<QWidget*>(d.dbgCashOutAllocation); }},
        {"post-dated without giro number",
         [](TDialogEditCashOut& d) {
             FillPayment(d);
             // Post-dated with valid lines, so the giro number is the only thing missing.
             d.checkPostDated->setChecked(true);
         },
         {"The giro number must be filled."},
         [](TDialogEditCashOut& d) { return d.edGiroNumber; }},
        {"a parent object",
         [](TDialogEditCashOut& d) {
             FillPayment(d);
             // Object 1 is the parent of 16 in the fixture's chart of objects; leaving the field
             // makes the dialog take it up.
             Type(d.edObjectId, "1");
             Leave(d.edObjectId, d.edAnnotation);
         },
         {"A parent object cannot be used: choose one of its children."},
         [](TDialogEditCashOut& d) { return static_cast<QWidget*>(d.edObjectId); }},
        {"an inactive account on line 2",
         [](TDialogEditCashOut& d) {
             FillPayment(d);
             // After the two FillPayment lines the 6190 line sits at zero-based row 2, and the
             // grid's current row must move there.
             TypeLine(d, "6190", "Old", "5");
             TypeLine(d, "6105", "Fine", "5");
         },
         {"The account of the line is not active."},
         [](TDialogEditCashOut& d) { return static_cast<QWidget*>(d.dbgCashOutAllocation); },
         2},
        {"a negative total",
         [](TDialogEditCashOut& d) {
             FillPayment(d);
             // 75.50 + 24.50 − 150 = −50, so the total check refuses it with the same text as for
             // no lines.
             TypeLine(d, "6105", "Refund", "-150");
         },
         {"The payment's total must be greater than 0: there is nothing to pay."},
         [](TDialogEditCashOut& d) { return static_cast<QWidget*>(d.dbgCashOutAllocation); }},
        {"rate 0",
         [](TDialogEditCashOut& d) {
             FillPayment(d);
             Type(d.edExchangeRate, "0");
         },
         {"The exchange rate must be greater than 0."},
         [](TDialogEditCashOut& d) { return static_cast<QWidget*>(d.edExchangeRate); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog per case, so no input or focus carries over from the previous one.
        TDialogEditCashOut d(QString(), "Add", 0);
        Show(&d);
        c.input(d);
        // Messages raised while typing the input are dropped, so only the click's messages are
        // compared.
        boxes.clear();
        d.bAdd->click();
        EXPECT_EQ(boxes, c.messages) << boxes.join('|').toStdString();
        QWidget* focus = c.focus(d);
        // Focus on the expected widget or on any widget inside it passes.
        EXPECT_TRUE(QApplication::focusWidget() == focus || focus->isAncestorOf(QApplication::focusWidget()));
        if (c.row >= 0)
            EXPECT_EQ(d.dbgCashOutAllocation->CurrentRow(), c.row);
        // No refused case may store a payment.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
    }
}

TEST_F(CashOutScreens, PaymentAboveTheBalanceShowsTheManagersTextAndKeepsEveryInput)
{
    // 90.25 USD over two rates in this workplace; another workplace's 500 is not the user's to pay from.
    Layer("1112", "15500", "60");
    Layer("1112", "15700", "30.25");
    // W2's 500 on the same account does not count: 60 + 30.25 = 90.25 is less than the 100 asked.
    Exec(
        "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
        "('W2', '1112', 15500, 500)");
    TDialogEditCashOut d(QString(), "Add", 0);
    Show(&d);
    FillPayment(d);
    d.bAdd->click();
    // The manager's text as it stands, then what the account holds in the payment's currency (not
    // its value in the base currency).
    EXPECT_EQ(boxes, QStringList{"The cash balance is insufficient for this payment.\nThe account holds USD 90.25."});
    // After the refusal the payee, account, number, both lines and the total stay as typed.
    EXPECT_EQ(d.edPayeeName->text(), "Ms O'Hara");
    EXPECT_EQ(THelper::GetPickKey(d.edCashAccount), "1112");
    EXPECT_EQ(d.edCashId->text(), "(new)");
    ASSERT_EQ(d.tbmCashOutAllocation.RecordCount(), 2);
    EXPECT_EQ(Line(d, 0, "szAnnotation"), "Fees");
    EXPECT_EQ(d.edTotalAmount_Resume->Value(), M("100"));
    EXPECT_EQ(Stored(), "");
    // Both layers keep their full balances and no journal item exists, so the refused save wrote
    // nothing.
    EXPECT_EQ(Layers(), (QStringList{"1112 15500:60", "1112 15700:30.25"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
}

TEST_F(CashOutScreens, ListShowsTheWorkplacesPaymentsOnlyFindsQuotesAndDeletes)
{
    Layer("1112", "15500", "500");
    Exec(
        "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
        "('W2', '1112', 15500, 500)");
    // Stores a 10 USD payment from 1112 directly through the manager, dated today, with the given
    // id, cash type, workplace and annotation.
    auto payment = [&](const char* id, const char* type, const char* wp, const char* annotation) {
        TEntryCashOut e;
        e.szCashTypeId = type;
        e.szCashOutId = id;
        e.szWorkplaceId = wp;
        e.szObjectId = "15";
        e.dtmDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        e.szPayeeId = "Supplier";
        e.szGiroStatusId = "CLEARED";
        e.szAnnotation = annotation;
        e.szAccountId = "1112";
        e.decAmount = M("10");
        e.szCurrencyId = "USD";
        e.decExchangeRate = 15640;
        auto item = std::make_unique<TEntryCashOutItem>();
        item->szWorkplaceId = wp;
        item->szAccountId = "6105";
        item->szSubjectId = "11";
        item->decAmount = M("10");
        e.Items.push_back(std::move(item));
        Payments()->AddEntry(e, false);
    };
    payment("CO-1", "Out", "W1", "50% to O'Hara");
    payment("CO-2", "Out", "W1", "Rent");
    // PP-1 has another cash type: the list leaves it out, though its 10 still came off the W1
    // layer.
    payment("PP-1", "PayablePayment", "W1", "Invoice");
    // W2 gets its own object 15 and subject 11 before CO-9 is stored there.
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
        "szParentId, intLevel) VALUES ('W2', '15', 'Branch office', NULL, NULL, 0)");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
        "szParentId, intLevel) VALUES ('W2', '11', 'General', NULL, NULL, 0)");
    payment("CO-9", "Out", "W2", "Elsewhere");

    TFrameDataBrowserCashOut frame;
    Show(&frame);
    // Collects the ids the list query holds and sorts them, so the checks do not depend on the
    // list's order.
    auto shown = [&] {
        QStringList ids;
        const int column = frame.qryBrowser->FieldIndex("szCashOutId");
        for (int row = 0; row < frame.qryBrowser->RecordCount(); ++row)
            ids << frame.qryBrowser->Cell(row, column).value_or("");
        ids.sort();
        return ids;
    };
    // An empty keyword with Return searches all the list may show: W1's Out payments CO-1 and
    // CO-2, neither PP-1 nor W2's CO-9.
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(shown(), QStringList({"CO-1", "CO-2"}));
    EXPECT_TRUE(frame.bEmpty->isHidden());
    // A keyword holding '%' and a quote must still find only CO-1.
    Type(frame.edKeyword, "50% to O'H");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(shown(), QStringList({"CO-1"}));

    ASSERT_TRUE(frame.dbgBrowser->Locate("szCashOutId", "CO-1"));
    boxes.clear();
    // Deleting CO-1 shows exactly one message, and its row is gone.
    frame.bDelete->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    // W1's layer started at 500 and lost 10 each to CO-1, CO-2 and PP-1, leaving 470; deleting
    // CO-1 brings it to 480.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOut WHERE szCashOutId = 'CO-1'"), 0);
    EXPECT_EQ(Layers(), QStringList{"1112 15500:480"});  // CO-1's 10 came back; CO-2 and PP-1 stay out
}

// The payment opened for editing shows its currency, the symbol, the stored rate and the names of
// its lines as they are at that open: what changed since the last open shows, nothing is kept.
TEST_F(CashOutScreens, EditShowsTheStoredCurrencyAndTheNamesAsTheyAreAtEachOpen)
{
    // Each case stores a pending post-dated 40 payment from 1112 in the given currency and rate,
    // then opens it twice.
    struct TCase
    {
        const char* name;
        const char* currency;
        double rate;
        bool base;
    };
    // Both from the USD account 1112: once in its currency, once in the base currency.
    const TCase cases[] = {
        {"in the account's currency", "USD", 15000, false},
        {"in the base currency", "IDR", 1, true},
    };
    Layer("1112", "15000", "500");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryCashOut e;
        e.szCashTypeId = "Out";
        e.szCashOutId = QStringLiteral("CO-%1").arg(c.currency);
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        e.szGiroNumber = "G-7";
        e.dtmDueDate = e.dtmDate;
        e.szPayeeId = "Ms O'Hara";
        e.szGiroStatusId = "PENDING";
        e.szAccountId = "1112";
        e.decAmount = M("40");
        e.szCurrencyId = c.currency;
        e.decExchangeRate = c.rate;
        auto item = std::make_unique<TEntryCashOutItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "6105";
        item->szSubjectId = "11";
        item->decAmount = M("40");
        e.Items.push_back(std::move(item));
        // The transaction id the save sets is what the edit dialog is opened with.
        Payments()->AddEntry(e, false);
        ASSERT_GT(e.intTransactionId, 0);

        auto open = [&](const char* symbol, const char* account, const char* subject) {
            // Opened in edit mode by transaction id; the symbol, account and subject texts
            // expected are passed in per call.
            TDialogEditCashOut d(QString::number(e.intTransactionId), "Edit", 1);
            // what the creation read is not kept for the load or for the user's later lookups
            EXPECT_FALSE(TWindowOpen::Active());
            Show(&d);
            ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
            EXPECT_EQ(THelper::GetPickKey(d.edCashAccount), "1112");
            EXPECT_EQ(d.edCurrencyId->text(), c.currency);
            EXPECT_EQ(d.checkUseBaseCurrency->isChecked(), c.base);
            // In the base currency the rate field is disabled and shows the stored rate 1.
            EXPECT_EQ(d.edExchangeRate->isEnabled(), !c.base);
            EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), c.rate);
            EXPECT_DOUBLE_EQ(d.edOriginalExchangeRate->Value(), c.rate);
            EXPECT_EQ(d.edTotalAmount_Resume->DisplayFormat(),
                      THelper::PrefixList(d.CurrencyViewFormat, QString::fromUtf8(symbol), true));
            EXPECT_EQ(d.edTotalAmount_Resume->Value(), M("40"));
            EXPECT_EQ(d.edAccount_Resume->text(), QString::fromUtf8(account));
            EXPECT_EQ(d.edSubject_Resume->text(), QString::fromUtf8(subject));
            // A payment stored with a giro number and a due date opens as post-dated.
            EXPECT_TRUE(d.checkPostDated->isChecked());
            EXPECT_FALSE(TWindowOpen::Active());
        };
        open(c.base ? "Rp" : "$", "6105 ~ Office expense", "11 ~ General");

        // The symbols, the account name and the subject name change in the database between the
        // two opens, and the second open must show the new texts.
        Exec("UPDATE CRV_GEN_Currency SET szSymbol = CONCAT(szSymbol, '.') WHERE szCurrencyId IN ('IDR', 'USD')");
        Exec("UPDATE CRV_GL_ChartOfAccount SET szAccountName = 'Office costs' WHERE szAccountId = '6105'");
        Exec("UPDATE CRV_GL_ChartOfSubject SET szSubjectName = 'Main' WHERE szSubjectId = '11'");
        open(c.base ? "Rp." : "$.", "6105 ~ Office costs", "11 ~ Main");

        // The texts are put back, so the next case starts from the same names.
        Exec("UPDATE CRV_GEN_Currency SET szSymbol = TRIM(TRAILING '.' FROM szSymbol)");
        Exec("UPDATE CRV_GL_ChartOfAccount SET szAccountName = 'Office expense' WHERE szAccountId = '6105'");
        Exec("UPDATE CRV_GL_ChartOfSubject SET szSubjectName = 'General' WHERE szSubjectId = '11'");
    }
}

TEST_F(CashOutScreens, AnOlderEntriesSettingThatIsNoBooleanStopsTheList)
{
    // A value that is not a boolean must make the list's constructor raise a message that names
    // it.
    Config("TCashOut", TCashOutConstants::ViewOlderEntriesKey(), "maybe");
    const QString message = RaisedMessage([] { TFrameDataBrowserCashOut frame; });
    EXPECT_TRUE(message.contains("'maybe'")) << message.toStdString();
    // '1' is accepted and turns older dates on.
    Config("TCashOut", TCashOutConstants::ViewOlderEntriesKey(), "1");
    TFrameDataBrowserCashOut frame;
    EXPECT_TRUE(frame.AllowOlderDates);
}

// The connection goes while the server holds the commit: the user is told that the payment may
// be saved, and the list is searched again, so it shows what the database now holds (here also a
// payment another clerk saved meanwhile).
TEST_F(CashOutScreens, APaymentWhoseCommitAnswerIsLostIsLookedUpInTheRefreshedList)
{
    Layer("1112", "15500", "500");
    TFrameDataBrowserCashOut frame;
    Show(&frame);
    TDialogEditCashOut d(QString(), "Add", 0);
    d.BrowserFrame = &frame;
    Show(&d);
    FillPayment(d);

    // Another clerk's 50 USD payment is stored directly, after the list opened but before the
    // click.
    TEntryCashOut other;
    other.szCashTypeId = "Out";
    other.szCashOutId = "CO-OTHER";
    other.szWorkplaceId = "W1";
    other.szObjectId = "15";
    other.dtmDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    other.szPayeeId = "Mr Smith";
    other.szGiroStatusId = "CLEARED";
    other.szAnnotation = "Paid by another clerk";
    other.szAccountId = "1112";
    other.decAmount = M("50");
    other.szCurrencyId = "USD";
    other.decExchangeRate = 15600;
    auto item = std::make_unique<TEntryCashOutItem>();
    item->szWorkplaceId = "W1";
    item->szAccountId = "6105";
    item->szSubjectId = "11";
    item->szAnnotation = "Taxi";
    item->decAmount = M("50");
    other.Items.push_back(std::move(item));
    Payments()->AddEntry(other, false);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 0);  // lists do not search on opening

    TCommitKill kill([this](const QString& sql) { return Payments()->OpenQuery(sql)->Fields(0).AsString(); });
    d.UserManager = nullptr;  // the click's own record commits first; the payment's commit is the one lost
    kill.Run([&] { d.bAdd->click(); }, false);
    // On a busy server the commit can still slip through before the kill: then it is simply saved.
    if (Count("SELECT COUNT(*) FROM CRV_CASH_CashOut WHERE szCashOutId <> 'CO-OTHER'") == 0) {
        // Only when the payment is missing is the lost-answer path checked: exactly one message,
        // saying the payment may have been saved.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains("may have saved")) << boxes[0].toStdString();
        EXPECT_TRUE(d.isVisible());  // the inputs stay for the user to compare
    }
    // In both outcomes the list has been searched again and holds CO-OTHER, which it did not
    // before the click.
    EXPECT_TRUE(frame.dbgBrowser->Locate("szCashOutId", "CO-OTHER"));
}
