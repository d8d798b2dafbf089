/*
 * Checks the deposit return manager against the database. A return takes money from one chosen
 * deposit row of the customer, pays it out of 1112 by a cash-out of its own and books the journal.
 * The fixture gives C7 rows of 900 at 15,200 and 40 at 15,600, C8 a row of 500 at 15,200, and 1112
 * one cash layer of 5,000 at 15,020. The tests cover add, edit and delete, refusals that write
 * nothing, and the retreat-rate setting. Two tests use second connections to check lock order and
 * that a delete sees another client's committed change.
 */
#include <gtest/gtest.h>

#include <future>

#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceDepositReturn.h"
#include "tests/cash/DepositFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestValues.h"

// Returns of C7's deposit of 900 USD at 15,200, paid from 1112 (layers 5,000 at 15,020).
class DepositReturn : public TDepositDatabaseTest
{
protected:
    void SetUp() override
    {
        TDepositDatabaseTest::SetUp();
        // The layer's rate of 15,020 lies below the deposit's 15,200, so a payout valued at the
        // layer's rate leaves a currency difference.
        Layers("15020:5000");
        deposits->AddEntry("W1", "C7", "USD", 15200, M("900"));
        deposits->AddEntry("W1", "C7", "USD", 15600, M("40"));
        deposits->AddEntry("W1", "C8", "USD", 15200, M("500"));
        returns = factory->Get<IDepositReturn>(TDepositReturnConstants::ManagerClassName());
        cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
    }
    // Finds the record id of a customer's USD row by exact comparison of the rate as a double; it
    // gives an empty text when there is no list or no row matches.
    QString RowId(const QString& customer, double rate)
    {
        const auto list = deposits->GetListDepositBalance("W1", customer, "USD");
        if (list)
            for (const auto& row : *list)
                if (row->decExchangeRate == rate)
                    return row->intRecId;
        return {};
    }
    // Builds a return of C7 dated 6 May 2025, paid from 1112 under object 15. The "typed" number
    // is replaced by a drawn one on add. The row text always shows the figures of the 900 row,
    // whatever rowId is.
    TEntryDepositReturn Return(const char* amount, const QString& rowId)
    {
        TEntryDepositReturn e;
        e.szWorkplaceId = "W1";
        e.szDepositReturnId = "typed";
        e.dtmDate = QDate(2025, 5, 6);
        e.szCustomerId = "C7";
        e.szObjectId = "15";
        e.szAccountId = "1112";
        e.decAmount = M(amount);
        e.szCurrencyId = "USD";
        e.decExchangeRate = 1;  // the chosen row's rate counts
        e.intDepositBalanceId = rowId;
        e.szDepositBalanceText = rowId + " ~ 15,200.00 USD 900.00";
        e.szRemarks = "back to the customer";
        return e;
    }
    // Everything a return writes, to show that a refusal wrote nothing.
    QString Snapshot()
    {
        // CONCAT_WS joins the counts and contents of returns, details, deposit rows, cash-outs,
        // cash layers and journal items. COALESCE turns an empty group into "", so two empty
        // states compare equal.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_CASH_DepositReturn), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(decAmount, szDepositReturnId)), '') FROM CRV_CASH_DepositReturn), "
            "(SELECT COUNT(*) FROM CRV_CASH_DepositReturnTransactionDetail), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(decExchangeRate, ':', decAmount) ORDER BY intRecId), '') FROM "
            "CRV_CASH_DepositBalance), (SELECT COUNT(*) FROM CRV_CASH_CashOut), "
            "(SELECT COALESCE(GROUP_CONCAT(decBalance), '') FROM CRV_CASH_CashBalance), "
            "(SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    }

    IDepositReturn* returns = nullptr;
    ICashOut* cashOut = nullptr;
};

TEST_F(DepositReturn, AddConsumesTheChosenRowAndPaysOutByCashOut)
{
    TEntryDepositReturn e = Return("350", RowId("C7", 15200));
    // AddEntry writes back into e the drawn number, the transaction id and the reference to its
    // cash-out.
    returns->AddEntry(e);

    EXPECT_EQ(e.szDepositReturnId, "DR-001");
    // 900 - 350 = 550 stays in the chosen row; the row of 40 is untouched.
    EXPECT_EQ(Deposits(), QStringList({"15200:550", "15600:40"}));
    EXPECT_EQ(SelectText(QStringLiteral("SELECT CONCAT(szCurrencyId, ' ', CAST(decExchangeRate AS DOUBLE), ' ', "
                                        "CAST(decAmount AS DOUBLE)) "
                                        "FROM View_DepositReturn_TransactionDetail WHERE intTransactionId = %1")
                             .arg(e.intTransactionId)),
              "USD 15200 350");

    // The cash-out's own number is "DR" followed by the return's transaction id.
    const auto paid = cashOut->GetEntryByCashOutId("DR" + e.intTransactionId);
    ASSERT_TRUE(paid);
    EXPECT_EQ(QString::number(paid->intTransactionId), e.intCashOutReferenceId);
    EXPECT_EQ(paid->szCashTypeId, "DepositReturn");
    EXPECT_EQ(paid->szGiroStatusId, "CLEARED");
    EXPECT_EQ(paid->szPayeeId, "System");
    EXPECT_EQ(paid->decAmount, M("350"));
    EXPECT_EQ(paid->decExchangeRate, 15200);
    EXPECT_EQ(paid->szAnnotation, "Return C7 Cahaya Tbk DR-001");
    ASSERT_EQ(paid->Items.size(), 1u);
    EXPECT_EQ(paid->Items[0]->szAccountId, "2150");
    EXPECT_EQ(paid->Items[0]->decAmount, M("350"));
    EXPECT_EQ(paid->Items[0]->szSubjectId, "11");
    // The payout comes from the only layer: 5,000 - 350 = 4,650.
    EXPECT_EQ(CashLayers(), QStringList({"15020:4650"}));
    // Valued at the layer's rate ("Retreat rate" False); the difference to the deposit's rate goes to 7110.
    EXPECT_EQ(JournalLines(), QStringList({"1112 0 5257000", "2150 5320000 0", "7110 0 63000"}));

    const auto read = returns->GetEntry(e.intTransactionId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->szDepositReturnId, "DR-001");
    EXPECT_EQ(read->decExchangeRate, 15200);
    EXPECT_EQ(read->szDepositBalanceText, e.szDepositBalanceText);
    EXPECT_EQ(read->szCustomerName, "Cahaya Tbk");
    EXPECT_EQ(read->szCurrencySymbol, "$");
    EXPECT_EQ(read->intCashOutReferenceId, e.intCashOutReferenceId);
    // A text that is not a plain transaction id finds no entry.
    EXPECT_FALSE(returns->GetEntry("0 OR 1=1"));
}

TEST_F(DepositReturn, EditGivesBackFirstAndDeleteUndoesEverything)
{
    const QString before = Snapshot();
    TEntryDepositReturn e = Return("350", RowId("C7", 15200));
    returns->AddEntry(e);

    TEntryDepositReturn edit = *returns->GetEntry(e.intTransactionId);
    edit.decAmount = M("600");
    // The update gives the 350 back before taking 600: 550 + 350 - 600 = 300. The detail still has
    // one line, and the cash-out and the layer follow: 5,000 - 600 = 4,400.
    returns->UpdateEntry(edit);
    EXPECT_EQ(Deposits(), QStringList({"15200:300", "15600:40"}));
    EXPECT_EQ(SelectCount(QStringLiteral("SELECT COUNT(*) FROM CRV_CASH_DepositReturnTransactionDetail WHERE "
                                         "intTransactionId = %1")
                              .arg(e.intTransactionId)),
              1);
    EXPECT_EQ(cashOut->GetEntryByCashOutId("DR" + e.intTransactionId)->decAmount, M("600"));
    EXPECT_EQ(CashLayers(), QStringList({"15020:4400"}));

    edit.decAmount = M("901");  // 600 back plus 300 held: 900 at most
    // The refusal names the customer, the row's amount and its rate, and the row keeps its 300.
    EXPECT_EQ(RaisedMessage([&] { returns->UpdateEntry(edit); }),
              "return refused: 'C7 ~ Cahaya Tbk' | USD 900.00 | 15,200.00");
    EXPECT_EQ(Deposits(), QStringList({"15200:300", "15600:40"}));

    // Deleting restores the state from before the add, journal and cash layers included. Deleting
    // again, or an id that does not exist, raises nothing.
    returns->DeleteEntry(e.intTransactionId);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(cashOut->GetEntryByCashOutId("DR" + e.intTransactionId));
    EXPECT_EQ(JournalLines(), QStringList());
    returns->DeleteEntry(e.intTransactionId);  // gone: nothing to do
    returns->DeleteEntry("x");
}

TEST_F(DepositReturn, UpdateOfAReturnDeletedMeanwhileIsRefusedAndWritesNothing)
{
    TEntryDepositReturn e = Return("350", RowId("C7", 15200));
    returns->AddEntry(e);
    TEntryDepositReturn edit = *returns->GetEntry(e.intTransactionId);
    // The return is deleted after edit was read, so edit refers to a transaction that is gone.
    returns->DeleteEntry(e.intTransactionId);
    const QString before = Snapshot();

    edit.decAmount = M("600");
    EXPECT_EQ(RaisedMessage([&] { returns->UpdateEntry(edit); }), "return not found");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DepositReturn, NotEnoughDepositNamesTheCustomerAsWritten)
{
    // A name with a quote and an ampersand must appear in the message exactly as written.
    Exec(
        "UPDATE CRV_AR_Customer SET szCustomerName = 'O''Hara & Sons' WHERE szWorkplaceId = 'W1' AND "
        "szCustomerId = 'C7'");
    TEntryDepositReturn e = Return("950", RowId("C7", 15200));
    EXPECT_EQ(RaisedMessage([&] { returns->AddEntry(e); }),
              "return refused: 'C7 ~ O'Hara & Sons' | USD 900.00 | 15,200.00");
    // SetUp inserts customers with INSERT IGNORE and would not overwrite this name, so it is set
    // back here.
    Exec(
        "UPDATE CRV_AR_Customer SET szCustomerName = 'Cahaya Tbk' WHERE szWorkplaceId = 'W1' AND "
        "szCustomerId = 'C7'");
}

TEST_F(DepositReturn, RefusalsWriteNothing)
{
    struct TCase
    {
        const char* name;
        const char* amount;
        QString row;
        QString customer;
        QString message;
    };
    // The rows are looked up before the loop. Another customer's row, a non-numeric id, an empty
    // id and C8 given C7's row each fail the ownership check with the same message.
    const std::vector<TCase> cases = {
        {"more than the row holds", "950", RowId("C7", 15200), "C7",
         "return refused: 'C7 ~ Cahaya Tbk' | USD 900.00 | 15,200.00"},
        {"a row of another customer", "10", RowId("C8", 15200), "C7", "not this customer's deposit"},
        {"a row id that is not a number", "10", "1 OR 1=1", "C7", "not this customer's deposit"},
        {"no row chosen", "10", "", "C7", "not this customer's deposit"},
        {"a customer of another workplace's row", "10", RowId("C7", 15200), "C8", "not this customer's deposit"},
    };
    const QString before = Snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryDepositReturn e = Return(c.amount, c.row);
        e.szCustomerId = c.customer;
        EXPECT_EQ(RaisedMessage([&] { returns->AddEntry(e); }), c.message);
        // Compared with the state before all cases, so no failed add may have written anything.
        EXPECT_EQ(Snapshot(), before);
    }
    // The cash account holds too little: the whole return rolls back.
    Layers("15020:100");
    // The snapshot is taken after Layers, since Layers itself changes the state being compared.
    const QString poor = Snapshot();
    TEntryDepositReturn e = Return("350", RowId("C7", 15200));
    EXPECT_EQ(RaisedMessage([&] { returns->AddEntry(e); }), "insufficient cash");
    EXPECT_EQ(Snapshot(), poor);
}

TEST_F(DepositReturn, RetreatRateValuesThePayoutAtTheDepositsRate)
{
    // With RetreatRate True both sides are 100 × 15,200 = 1,520,000, so nothing goes to 7110.
    Config(TDepositReturnConstants::ManagerClassName(), TDepositReturnConstants::RetreatRateKey(), "True");
    TEntryDepositReturn e = Return("100", RowId("C7", 15200));
    returns->AddEntry(e);
    EXPECT_EQ(JournalLines(), QStringList({"1112 0 1520000", "2150 1520000 0"}));

    // An unreadable setting raises when the next add reads it. The row keeps 900 - 100 = 800 from
    // the first add.
    Config(TDepositReturnConstants::ManagerClassName(), TDepositReturnConstants::RetreatRateKey(), "perhaps");
    TEntryDepositReturn bad = Return("100", RowId("C7", 15200));
    EXPECT_EQ(RaisedMessage([&] { returns->AddEntry(bad); }), "'perhaps' is not a valid boolean value.");
    EXPECT_EQ(Deposits(), QStringList({"15200:800", "15600:40"}));
}

// A return locks the deposit row before the cash layers when it is added; deleting one must take
// them in the same order, or an add and a delete on one deposit and one account deadlock.
TEST_F(DepositReturn, DeleteLocksTheDepositRowBeforeTheCashLayersAsAddDoes)
{
    TEntryDepositReturn e = Return("350", RowId("C7", 15200));
    returns->AddEntry(e);
    // The id of this test's own connection, by which the observer recognises the waiting delete.
    const qint64 deleter = SelectCount("SELECT CONNECTION_ID()");
    auto observer = TTestDatabase::Instance().NewConnection();
    auto other = TTestDatabase::Instance().NewConnection();  // a second client adding a return
    // The second client gives up after 5 seconds of waiting on a lock instead of hanging the test.
    other->ExecSQL("SET SESSION innodb_lock_wait_timeout = 5");
    // The second client locks the deposit row first, as an add does.
    other->Open(TSql::Fill("SELECT decAmount FROM CRV_CASH_DepositBalance WHERE intRecId = %d FOR UPDATE",
                           {TSql::Int(RowId("C7", 15200).toLongLong())}));

    // The delete runs on its own thread; its result is the error text, or an empty text on
    // success.
    auto outcome = std::async(std::launch::async, [&]() -> QString {
        try {
            returns->DeleteEntry(e.intTransactionId);
            return QString();
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    });
    // Waits until the deleting connection is blocked on the deposit row table, which shows that it
    // goes for that row first.
    ASSERT_TRUE(LockWait::ComesToWait(*observer, deleter, "CRV_CASH_DepositBalance", outcome));
    // The other client goes on to the cash layers: the delete must not be holding them.
    QString otherError;
    try {
        // The other client then locks the cash layers; this must not wait, so otherError stays
        // empty.
        other->Open(
            "SELECT decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'W1' AND szAccountId = '1112' "
            "FOR UPDATE");
    } catch (const std::exception& error) {
        otherError = QString::fromUtf8(error.what());
    }
    // Rolling back frees the deposit row and lets the delete finish. The other client wrote
    // nothing, so the state returns to before the add.
    other->Rollback();
    EXPECT_EQ(otherError, "");
    EXPECT_EQ(outcome.get(), "");
    EXPECT_EQ(Deposits(), QStringList({"15200:900", "15600:40"}));
    EXPECT_FALSE(cashOut->GetEntryByCashOutId("DR" + e.intTransactionId));
    EXPECT_EQ(CashLayers(), QStringList({"15020:5000"}));
}

// Another client changes the return to 600 and has not committed yet when this client deletes it:
// the delete gives back what the return holds once the change is in, not what it read before.
TEST_F(DepositReturn, DeleteAfterAnotherClientsChangeGivesBackWhatTheReturnHoldsThen)
{
    TEntryDepositReturn e = Return("350", RowId("C7", 15200));
    returns->AddEntry(e);
    const qint64 deleter = SelectCount("SELECT CONNECTION_ID()");
    auto observer = TTestDatabase::Instance().NewConnection();
    auto other = TTestDatabase::Instance().NewConnection();
    const TSqlValue id = TSql::Int(e.intTransactionId.toLongLong());
    // The other client writes what an update to 600 would leave: the return, its detail, and the
    // row at 900 - 600 = 300, all uncommitted.
    other->ExecSQL(TSql::Fill("UPDATE CRV_CASH_DepositReturn SET decAmount = 600 WHERE intTransactionId = %d", {id}));
    other->ExecSQL(TSql::Fill("DELETE FROM CRV_CASH_DepositReturnTransactionDetail WHERE intTransactionId = %d", {id}));
    other->ExecSQL(
        TSql::Fill("INSERT INTO CRV_CASH_DepositReturnTransactionDetail (intTransactionId, szCurrencyId, "
                   "decExchangeRate, decAmount, dtmDateUpdate) VALUES (%d, 'USD', 15200, 600, NOW())",
                   {id}));
    other->ExecSQL(TSql::Fill("UPDATE CRV_CASH_DepositBalance SET decAmount = 300 WHERE intRecId = %d",
                              {TSql::Int(RowId("C7", 15200).toLongLong())}));

    auto outcome = std::async(std::launch::async, [&]() -> QString {
        try {
            returns->DeleteEntry(e.intTransactionId);
            return QString();
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    });
    // The delete must block on the other client's uncommitted rows before the commit; no table is
    // named for the wait.
    EXPECT_TRUE(LockWait::ComesToWait(*observer, deleter, "", outcome));
    // After the commit the delete reads 600 and gives it back: 300 + 600 = 900. Giving back the
    // 350 read earlier would leave 650.
    other->Commit();
    EXPECT_EQ(outcome.get(), "");
    EXPECT_EQ(Deposits(), QStringList({"15200:900", "15600:40"}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_DepositReturn"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_DepositReturnTransactionDetail"), 0);
}
