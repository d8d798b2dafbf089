/*
 * Drives the cash receipt dialog and its browser frame against the database. Receipts fetches the
 * receipt manager from dm->Factory on each call. Stored flattens every stored header into one
 * text, so a test can seed data outside the dialog and compare what a click wrote. The tests
 * follow the rate as the account and date change, the order of the refusals when adding, and a
 * post-dated receipt. They also cover editing with the keys read-only, a delete that takes from
 * the receipt's own rate layer, and a refused save that keeps all inputs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "cash/Dialog_EditCashIn.h"
#include "cash/Frame_DataBrowserCashIn.h"
#include "cash/InterfaceCashIn.h"
#include "tests/cash/CashScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

class CashInScreens : public TCashScreenTest
{
protected:
    ICashIn* Receipts() { return dm->Factory->Get<ICashIn>(TCashInConstants::ManagerClassName()); }
    // Every stored receipt header in one comma-separated text, ordered by transaction id.
    // GROUP_CONCAT of no rows is NULL, which COALESCE turns into ''.
    QString Stored()
    {
        return SelectText(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS('|', szCashTypeId, szPayerId, decAmount, decExchangeRate, "
            "szGiroStatusId, szGiroNumber) ORDER BY intTransactionId), '') FROM CRV_CASH_CashIn");
    }
};

TEST_F(CashInScreens, RateFollowsTheCurrencyAndTheDate)
{
    TDialogEditCashIn d(QString(), "Add", 0);
    Show(&d);
    EXPECT_EQ(d.edCashId->text(), "(new)");
    PickAccount(d.edCashAccount, "1112");
    EXPECT_EQ(d.edCurrencyId->text(), "USD");
    // 1112 is a USD account, and 15640 is the rate the dialog shows for today's date.
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15640);
    // No USD rate before 2024: the rate shown stays.
    d.dateDate->SetDate(QDate(2023, 6, 1));
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15640);
    EXPECT_TRUE(d.edExchangeRate->isEnabled());

    PickAccount(d.edCashAccount, "1111");
    EXPECT_EQ(d.edCurrencyId->text(), "IDR");
    // 1111 is in the base currency: the box is checked, the rate field is locked and both rates
    // are set to 1.
    EXPECT_TRUE(d.checkUseBaseCurrency->isChecked());
    EXPECT_FALSE(d.edExchangeRate->isEnabled());
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 1);
    EXPECT_DOUBLE_EQ(d.edOriginalExchangeRate->Value(), 1);

    Type(d.edPayerName, "Mr %s Smith");
    Leave(d.edPayerName, d.edAnnotation);
    // The '%s' is kept as typed, so the payer name reaches the annotation as plain text.
    EXPECT_EQ(d.edAnnotation->text(), "Received from Mr %s Smith");
}

TEST_F(CashInScreens, PostDatedReceiptIsPendingWithoutLayerAndTheRefusalsHaveTheirOrder)
{
    TDialogEditCashIn d(QString(), "Add", 0);
    Show(&d);
    PickAccount(d.edCashAccount, "1112");
    Type(d.edPayerName, "Client");
    d.bAdd->click();
    // With no lines, the first refusal is about lines, and focus goes to the grid or one of its
    // children.
    EXPECT_EQ(boxes, QStringList{"The receipt has no line yet."});
    EXPECT_EQ(QApplication::focusWidget() == d.dbgCashInSource ||
                  d.dbgCashInSource->isAncestorOf(QApplication::focusWidget()),
              true);

    TypeLine(d, "4105", "Fees", "40");
    TypeLine(d, "", "No account", "2");
    boxes.clear();
    d.bAdd->click();
    // The empty account is checked before the giro number, and the grid is left on the offending
    // row 1.
    EXPECT_EQ(boxes, QStringList{"The account of the line must be filled."});
    EXPECT_EQ(d.dbgCashInSource->CurrentRow(), 1);
    d.dbgCashInSource->SetCurrentCell(1, "szAccountId");
    // Deleting row 1 leaves only the 40 line.
    d.dbgCashInSource->DeleteRow();
    ASSERT_EQ(d.tbmCashInSource.RecordCount(), 1);

    d.checkPostDated->setChecked(true);
    // Post-dated enables the giro number, which then becomes required.
    EXPECT_TRUE(d.edGiroNumber->isEnabled());
    boxes.clear();
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The giro number must be filled."});
    EXPECT_EQ(QApplication::focusWidget(), d.edGiroNumber);
    Type(d.edGiroNumber, "GR-1");
    boxes.clear();
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // The pending receipt is stored with the 40 line and the day's USD rate, but it writes no
    // layer and no journal item.
    EXPECT_EQ(Stored(), "In|Client|40.0000|15640.0000000000|PENDING|GR-1");
    EXPECT_TRUE(Layers().isEmpty());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
    // After a save the dialog is ready for the next receipt: new id, today's date, no lines and
    // focus on the payer.
    EXPECT_EQ(d.edCashId->text(), "(new)");
    EXPECT_EQ(d.dateDate->Date(), QDate::currentDate());
    EXPECT_EQ(d.tbmCashInSource.RecordCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), d.edPayerName);
}

TEST_F(CashInScreens, EditShowsTheStoredRateKeysReadOnlyAndDeleteTakesTheExactRate)
{
    ASSERT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashIn"));
    auto receipt = [&](const char* id, const char* type, double rate) {
        TEntryCashIn e;
        e.szCashTypeId = type;
        e.szCashInId = id;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        e.szPayerId = "Client";
        e.szGiroStatusId = "CLEARED";
        e.szAnnotation = "50% from O'Brien";
        e.szAccountId = "1112";
        e.decAmount = M("30");
        e.szCurrencyId = "USD";
        e.decExchangeRate = rate;
        auto item = std::make_unique<TEntryCashInItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "4105";
        item->szSubjectId = "11";
        item->decAmount = M("30");
        e.Items.push_back(std::move(item));
        Receipts()->AddEntry(e, false);
    };
    receipt("CI-1", "In", 15000);
    receipt("CI-2", "In", 15640);
    receipt("RP-1", "ReceivablePayment", 15640);
    // Receipts on the same account and rate share one layer. CI-2 and RP-1 give 15640:60, and CI-1
    // alone gives 15000:30.
    ASSERT_EQ(Layers(), QStringList({"1112 15000:30", "1112 15640:60"}));

    TFrameDataBrowserCashIn frame;
    Show(&frame);
    // The keyword holds '%' and an apostrophe, and both must be matched as typed.
    Type(frame.edKeyword, "50% from O'B");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    QStringList ids;
    const int column = frame.qryBrowser->FieldIndex("szCashInId");
    for (int row = 0; row < frame.qryBrowser->RecordCount(); ++row)
        ids << frame.qryBrowser->Cell(row, column).value_or("");
    ids.sort();
    EXPECT_EQ(ids, QStringList({"CI-1", "CI-2"}));  // not the receivable payment

    ASSERT_TRUE(frame.dbgBrowser->Locate("szCashInId", "CI-1"));
    WhenDialogOpens<TDialogEditCashIn>([&](TDialogEditCashIn& d) {
        EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15000);  // stored, not the day's 15,640
        EXPECT_DOUBLE_EQ(d.edOriginalExchangeRate->Value(), 15000);
        EXPECT_TRUE(d.edCashAccount->IsReadOnly());
        EXPECT_TRUE(d.edCashId->isReadOnly());
        EXPECT_TRUE(d.edObjectId->isReadOnly());
        EXPECT_TRUE(d.dateDate->isReadOnly());
        EXPECT_FALSE(d.checkPostDated->isEnabled());
        EXPECT_EQ(d.edCashId->text(), "CI-1");
        EXPECT_EQ(d.edObjectName->text(), "Head office");
        ASSERT_EQ(d.tbmCashInSource.RecordCount(), 1);
        EXPECT_EQ(d.edAccount_Resume->text(), "4105 ~ Service revenue");
        Type(d.edExchangeRate, "0");
        Leave(d.edExchangeRate, d.edAnnotation);
        EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15000);  // the loaded rate comes back
        Type(d.edPayerName, "Client B");
        d.bSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    frame.bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(SelectText("SELECT szPayerId FROM CRV_CASH_CashIn WHERE szCashInId = 'CI-1'"), "Client B");
    // Editing the payer leaves both layers as they were.
    EXPECT_EQ(Layers(), QStringList({"1112 15000:30", "1112 15640:60"}));

    ASSERT_TRUE(frame.dbgBrowser->Locate("szCashInId", "CI-1"));
    frame.bDelete->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    // Deleting CI-1 takes its 30 from the 15000 layer it was received at, leaving 15000:0 and the
    // 15640 layer untouched.
    EXPECT_EQ(Layers(), QStringList({"1112 15000:0", "1112 15640:60"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashIn WHERE szCashInId = 'CI-1'"), 0);
}

// A save the manager refuses (a database error while adding, a posted journal while editing)
// shows its text, keeps every input with the lines, and stores nothing.
TEST_F(CashInScreens, AFailedSaveKeepsEveryInputAndStoresNothing)
{
    // Add mode: the line's subject does not exist, which the database refuses after the header.
    {
        TDialogEditCashIn d(QString(), "Add", 0);
        Show(&d);
        PickAccount(d.edCashAccount, "1112");
        Type(d.edPayerName, "Client");
        Leave(d.edPayerName, d.edAnnotation);
        TypeLine(d, "4105", "Fees", "40");
        TypeLine(d, "4105", "Rent", "2");
        d.dbgCashInSource->View()->setFocus();
        ASSERT_TRUE(d.dbgCashInSource->SetCurrentCell(1, "szSubjectId"));
        // F2 opens the cell editor; Key_Up moves off the cell and ends the edit, so 'ZZ' is in the
        // line's data.
        Key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "ZZ");
        Key(Qt::Key_Up);
        ASSERT_EQ(Line(d, 1, "szSubjectId"), "ZZ");
        boxes.clear();
        d.bAdd->click();
        EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edPayerName->text(), "Client");
        EXPECT_EQ(d.edAnnotation->text(), "Received from Client");
        EXPECT_EQ(THelper::GetPickKey(d.edCashAccount), "1112");
        EXPECT_EQ(d.edCashId->text(), "(new)");
        EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15640);
        ASSERT_EQ(d.tbmCashInSource.RecordCount(), 2);
        EXPECT_EQ(Line(d, 0, "szAnnotation"), "Fees");
        EXPECT_EQ(Line(d, 1, "szAnnotation"), "Rent");
        // The total still shows 40 + 2 = 42.
        EXPECT_EQ(d.edTotalAmount_Resume->Value(), M("42"));
        // Nothing is stored: header, lines, layers and journal items are all empty after the
        // refusal.
        EXPECT_EQ(Stored(), "");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashInItem"), 0);
        EXPECT_TRUE(Layers().isEmpty());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
    }

    // Edit mode: the receipt's journal is posted.
    TEntryCashIn e;
    e.szCashTypeId = "In";
    e.szCashInId = "CI-1";
    e.szWorkplaceId = "W1";
    e.szObjectId = "15";
    e.dtmDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    e.szPayerId = "Client";
    e.szGiroStatusId = "CLEARED";
    e.szAnnotation = "Fees";
    e.szAccountId = "1112";
    e.decAmount = M("30");
    e.szCurrencyId = "USD";
    e.decExchangeRate = 15000;
    auto item = std::make_unique<TEntryCashInItem>();
    item->szWorkplaceId = "W1";
    item->szAccountId = "4105";
    item->szSubjectId = "11";
    item->decAmount = M("30");
    e.Items.push_back(std::move(item));
    Receipts()->AddEntry(e, false);
    // Marking every journal posted is what makes the edit below be refused.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    const QString before = Stored();
    // Header text and layers are kept, to show that the refused edit changed neither.
    const QStringList layers = Layers();

    // The dialog opens the stored receipt by its transaction id in Edit mode.
    TDialogEditCashIn d(QString::number(e.intTransactionId), "Edit", 1);
    Show(&d);
    ASSERT_EQ(d.edCashId->text(), "CI-1");
    Type(d.edPayerName, "Client B");
    TypeLine(d, "4105", "More", "5");
    boxes.clear();
    d.bSave->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.edPayerName->text(), "Client B");
    ASSERT_EQ(d.tbmCashInSource.RecordCount(), 2);
    EXPECT_EQ(Line(d, 1, "szAnnotation"), "More");
    // The total includes the unsaved line: 30 + 5 = 35.
    EXPECT_EQ(d.edTotalAmount_Resume->Value(), M("35"));
    EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 15000);
    EXPECT_EQ(Stored(), before);
    // Still only the one stored line.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashInItem"), 1);
    EXPECT_EQ(Layers(), layers);
}
