/*
 * Drives the cash-out and cash-in edit dialogs as a user would. Two tests hand a shared set of
 * header fields, lines, lookups, edits and refusals to DocumentRoundTrip, together with the
 * browser frame and functions that count and read the saved documents. Others check that an amount
 * still in an open grid cell is saved and counted, and that Cancel asks for confirmation only
 * after a change.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "cash/Dialog_EditCashIn.h"
#include "cash/Dialog_EditCashOut.h"
#include "cash/Frame_DataBrowserCashIn.h"
#include "cash/Frame_DataBrowserCashOut.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "tests/cash/CashScreensFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"

class CashDocumentDialog : public TCashScreenTest
{
protected:
    // Builds the round-trip options shared by both documents. Only the frame, the list column, the
    // counted table and the reader differ per document.
    template <typename TDoc>
    DocumentRoundTrip::TOptions<TDoc> Options(TFrameDataBrowser& frame, const QString& listField, const char* table)
    {
        DocumentRoundTrip::TOptions<TDoc> o;
        o.frame = &frame;
        // Counts the rows of the document's own table.
        o.count = [this, table] { return int(SelectCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))); };
        o.listField = listField;
        o.header = {{"edCashAccount", "1111"}, {"edObjectId", "15"}, {"dateDate", QDate::currentDate()}};
        o.lines = {{{"szAccountId", "6105"}, {"szAnnotation", "Fees"}, {"decAmount", "75.50"}},
                   {{"szAccountId", "6105"}, {"szAnnotation", "Travel"}, {"decAmount", "24.50"}},
                   {{"szAccountId", "6105"}, {"szAnnotation", "Extra"}, {"decAmount", "3.25"}}};
        o.lookup = {"szAccountId", "4105"};
        o.lineIds = {"intTranscItemId"};
        o.changedLine = {"szAnnotation", " changed"};
        o.changedHeader = {"edAnnotation", "It's changed"};
        // An empty object and a line with account 6190 are values the dialog must refuse.
        o.refusals = {{"edObjectId", ""}, {"szAccountId", "6190", 0}};
        // The kind, the workplace, the total and the status are the dialog's to set, not the user's.
        o.notShown = {"szCashTypeId", "szWorkplaceId", "decAmount", "szGiroStatusId"};
        o.lineNotShown = {"szWorkplaceId"};
        return o;
    }
};

TEST_F(CashDocumentDialog, CashOutRoundTrip)
{
    // A layer of 1111 for the cash-out to draw on; the cash-in test seeds none.
    Layer("1111", "1", "100000");
    TFrameDataBrowserCashOut frame;
    Show(&frame);
    auto* payments = dm->Factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
    auto o = Options<TEntryCashOut>(frame, "szPayeeId", "CRV_CASH_CashOut");
    o.read = [payments](const QString& key) { return payments->GetEntry(key.toLongLong()); };
    DocumentRoundTrip::Run<TDialogEditCashOut>(o, kCashOutFields, kCashOutItemFields);
}

TEST_F(CashDocumentDialog, CashInRoundTrip)
{
    TFrameDataBrowserCashIn frame;
    Show(&frame);
    auto* receipts = dm->Factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
    auto o = Options<TEntryCashIn>(frame, "szPayerId", "CRV_CASH_CashIn");
    o.read = [receipts](const QString& key) { return receipts->GetEntry(key.toLongLong()); };
    DocumentRoundTrip::Run<TDialogEditCashIn>(o, kCashInFields, kCashInItemFields);
}

// The user types the last amount and presses Add with the cell still open: the amount is saved,
// the total counted it, and the journal booked it.
TEST_F(CashDocumentDialog, AnAmountStillBeingTypedIsCountedAndSaved)
{
    // The cash account starts with 500. Paying 75.50 + 24.50 = 100 leaves the 400 checked at the
    // end.
    Layer("1111", "1", "500");
    TFrameDataBrowserCashOut frame;
    Show(&frame);
    TDialogEditCashOut d(QString(), "Add", 0);
    d.BrowserFrame = &frame;
    Show(&d);
    PickAccount(d.edCashAccount, "1111");
    Type(d.edPayeeName, "Ms O'Hara");
    Leave(d.edPayeeName, d.edAnnotation);
    TypeLine(d, "6105", "Fees", "75.50");
    TLineGrid* grid = d.dbgCashOutAllocation;
    DocumentRoundTrip::TypeCell(grid, 1, "szAccountId", "6105");
    ASSERT_TRUE(grid->SetCurrentCell(1, "decAmount"));
    // Keys are sent one by one into the open editor, which must still be open when Add is pressed.
    for (const QChar ch : QStringLiteral("24.50"))
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    ASSERT_TRUE(grid->IsEditing());

    d.bAdd->click();
    // No message box may have appeared.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(SelectText("SELECT decAmount FROM CRV_CASH_CashOut"), "100.0000");
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(decAmount ORDER BY decAmount) FROM CRV_CASH_CashOutItem"),
              "24.5000,75.5000");
    EXPECT_EQ(Layers(), QStringList{"1111 1:400"});
    EXPECT_EQ(SelectText("SELECT SUM(decDebit) FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'W1'"), "100.0000");
}

TEST_F(CashDocumentDialog, CancelAsksOnlyWhenTheDocumentChanged)
{
    struct Case
    {
        const char* name;
        bool change;
        int answer;
        bool asked;
        bool open;
    };
    // Each case sets whether the document is changed and how the confirmation is answered, then
    // checks whether the dialog asked and whether it stayed open.
    const Case cases[] = {
        {"unchanged closes at once", false, TModalResult::mrYes, false, false},
        {"changed and discarded", true, TModalResult::mrYes, true, false},
        {"changed and kept", true, TModalResult::mrNo, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        // Every confirmation gets the case's answer and any other dialog gets OK; each message is
        // recorded.
        TDialogs::SetAnswerHook([&](TDialogKind kind, const QString& message) {
            asked << message;
            return kind == TDialogKind::Confirmation ? c.answer : TModalResult::mrOk;
        });
        TDialogEditCashOut d(QString(), "Add", 0);
        Show(&d);
        if (c.change)
            TypeLine(d, "6105", "Fees", "10");
        d.bCancel->click();
        EXPECT_EQ(asked.size(), c.asked ? 1 : 0) << asked.join('|').toStdString();
        EXPECT_EQ(d.isVisible(), c.open);
        if (c.asked && !asked.isEmpty()) {
            EXPECT_EQ(asked.first(), "The document has changes that are not saved. Close it and discard them?");
        }
    }
    // None of the cases saved a document.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
}
