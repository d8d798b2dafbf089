/*
 * Follows a newly added user's first steps in the bank windows, in workplace FD1 with the shipped
 * language texts and the seeded cash accounts. The fixture logs on as that administrator and
 * replaces every message box with a hook that records the message and answers Ok, so a test can
 * assert that no box appeared. The tests check the tab order around the multi-line address. They
 * check that the ledger account lookup shows headers in words yet still returns the account id.
 * They also check that every seeded lookup template aliases each column and keys on a column that
 * is no raw field name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "admin/DataRetrieverLookup.h"
#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditBank.h"
#include "cash/Dialog_EditBankAccount.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"

namespace {
// Shows and activates the window so key clicks reach the focused control.
void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// A header that is a field name of the schema ("szAccountId", "decAmount") rather than words.
bool IsFieldName(const QString& header)
{
    // Matches a known prefix followed by a capital, so "szAccountId" and "decAmount" match while
    // "Account id" does not.
    static const QRegularExpression field(QStringLiteral("^(sz|dec|int|dtm|is|dbl)[A-Z]"));
    return field.match(header).hasMatch();
}
}  // namespace

// The bank road of a new user's first day, in workplace FD1 with the shipped texts and the seeded
// lookup queries.
class FirstDayWindows : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"FD1"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        // Removes a newcomer left by an earlier run, so AddUser does not meet a duplicate user id.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'newcomer'");
        TUserSetup::AddUser(*dm->Factory, "newcomer", "secret", {"ADMINISTRATOR"}, "FD1");
        LogOn("newcomer", "FD1");
        // Every box is answered Ok and its message is kept in boxes for the tests to check.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Cleared so that tests after this fixture see real message boxes again.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    QStringList boxes;
};

TEST_F(FirstDayWindows, TabLeavesTheBanksAddressAndCtrlTabTypesATab)
{
    TDialogEditBank bank(QString(), "Add", 0);
    Activate(&bank);
    bank.memoAddress->setFocus();
    QTest::keyClicks(bank.memoAddress, "Jl. Sudirman 1");
    // Tab leaves the address for the phone number rather than typing a tab into it.
    QTest::keyClick(bank.memoAddress, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "0215550100");
    EXPECT_EQ(bank.memoAddress->toPlainText(), "Jl. Sudirman 1");
    EXPECT_EQ(QApplication::focusWidget(), bank.edPhoneNumber);
    EXPECT_EQ(bank.edPhoneNumber->text(), "0215550100");

    QTest::keyClick(bank.edPhoneNumber, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), bank.memoAddress);
    // Puts the cursor at the end, so the tab typed by Ctrl+Tab lands after the text.
    bank.memoAddress->moveCursor(QTextCursor::End);
    QTest::keyClick(bank.memoAddress, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(bank.memoAddress->toPlainText(), "Jl. Sudirman 1\t");
    EXPECT_EQ(QApplication::focusWidget(), bank.memoAddress);
}

TEST_F(FirstDayWindows, TheLedgerAccountLookupShowsWordsAndStillReturnsTheAccountId)
{
    TDialogEditBankAccount account(QString(), "Add", 0);
    Activate(&account);
    QStringList headers;
    // ClickButton opens the lookup as a modal dialog, so this runs inside its loop.
    QTimer::singleShot(0, [&] {
        auto* lookup = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        QPointer<TDialogDataRetriever> guard(lookup);
        TQueryModel* rows = lookup->FrameDataRetriever->dsRetriever;
        for (int c = 0; c < rows->DisplayColumnCount(); ++c)
            headers << rows->headerData(c, Qt::Horizontal).toString();
        // Selects the row whose first column shows "1120"; Return then picks it.
        for (int r = 0; r < rows->DataRowCount(); ++r)
            if (rows->DisplayText(r, 0) == "1120")
                lookup->FrameDataRetriever->dbgRetriever->SetCurrentRow(r);
        QTest::keyClick(lookup->FrameDataRetriever->dbgRetriever->View(), Qt::Key_Return);
        // The QPointer turns null if the dialog was deleted on closing; if Return left it open, it
        // is cancelled so the modal call returns.
        if (guard && guard->isVisible())
            guard->done(TModalResult::mrCancel);
    });
    account.edAccountId->ClickButton();
    // Lets events queued while the lookup closed run before the checks.
    QApplication::processEvents();
    EXPECT_EQ(headers, QStringList({"Account id", "Account name"}));
    EXPECT_EQ(account.edAccountId->text(), "1120");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Every lookup the schema seeds names each column in words, and its key column is found under
// its alias.
TEST_F(FirstDayWindows, EverySeededLookupNamesItsColumnsInWords)
{
    auto q = connection->Open(
        "SELECT szFormId, szRetrieverId, szFields, szKeyField FROM CRV_SYS_DataRetrieverQueryTemplate");
    int templates = 0;
    for (q->First(); !q->Eof(); q->Next(), ++templates) {
        const QString where = q->FieldByName("szFormId").AsString() + "." + q->FieldByName("szRetrieverId").AsString();
        SCOPED_TRACE(where.toStdString());
        const QString fields = q->FieldByName("szFields").AsString();
        const QString key = q->FieldByName("szKeyField").AsString();
        // KeyColumn finds the key's column in the field list; it must be an alias in words, not a
        // field name.
        EXPECT_FALSE(IsFieldName(TDataRetrieverLookup::KeyColumn(fields, key))) << fields.toStdString();
        // Items are separated by the commas outside parentheses (a function call has its own).
        int items = 1, depth = 0;
        for (const QChar c : fields) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char(',') && depth == 0)
                ++items;
        }
        // Each item must carry exactly one backquoted alias, so aliases and items match in number.
        EXPECT_EQ(fields.count(QRegularExpression(QStringLiteral("\\bAS `[^`]+`"))), items) << fields.toStdString();
    }
    // Keeps an empty or missing template table from passing with no checks run.
    EXPECT_GT(templates, 20);
}
