/*
 * Exercises the cash advance manager against a database holding C7's deposit rows. Adding an
 * advance books a cash-in numbered "CAD" plus the advance's transaction id, a cash balance layer,
 * two journal lines and an amount on the deposit row at the advance's rate. Updates and deletes
 * move the deposit in step, and they are refused when money already spent would be taken back.
 * Snapshot shows that a refused call wrote nothing. Two tests make the call wait on rows that a
 * second connection holds uncommitted, then check that the call acts on what it finds after that
 * commit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>

#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceCashIn.h"
#include "framework/Transaction.h"
#include "tests/cash/DepositFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

// Advances of C7 into the bank account 1112, in USD.
class CashAdvance : public TDepositDatabaseTest
{
protected:
    void SetUp() override
    {
        TDepositDatabaseTest::SetUp();
        // Cash-ins from earlier runs are removed, so the snapshot and the lookups see only this
        // test's cash-ins.
        Exec("DELETE FROM CRV_CASH_CashIn");
        // The cash-in books its cash line at the day's rate.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 15600, 15600)");
        // Cash-ins booked by an advance use the transaction type CI.
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        advances = factory->Get<ICashAdvance>(TCashAdvanceConstants::ManagerClassName());
        cashIn = factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
    }
    // The default rate 15,600 is the day's rate inserted above. The id "typed" is replaced when
    // the advance is added; the first one becomes CA-001.
    static TEntryCashAdvance Advance(const char* amount, double rate = 15600)
    {
        TEntryCashAdvance e;
        e.szWorkplaceId = "W1";
        e.szCashAdvanceId = "typed";
        e.dtmDate = QDateTime(QDate(2025, 5, 6), QTime(0, 0));
        e.szCustomerId = "C7";
        e.szObjectId = "15";
        e.szAccountId = "1112";
        e.decAmount = M(amount);
        e.szCurrencyId = "USD";
        e.decExchangeRate = rate;
        e.szRemarks = "paid before the order";
        return e;
    }
    // A sales invoice spends part of the deposit.
    void Spend(double rate, const char* amount)
    {
        TTransaction scope(*connection);
        deposits->UpdateEntry_woc("W1", "C7", "USD", rate, deposits->GetAmount("W1", "C7", "USD", rate) - M(amount));
        scope.Commit();
    }
    // Joins into one string the advances, the deposit rows sorted by rate, the cash-ins, the cash
    // balance layers and the count of journal lines. One equality can then show that a refused
    // call changed none of them.
    QString Snapshot()
    {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT "
            "COALESCE(GROUP_CONCAT(CONCAT(szCashAdvanceId, decAmount, "
            "szCurrencyId, "
            "decExchangeRate)), '') FROM CRV_CASH_CashAdvance), (SELECT "
            "COALESCE(GROUP_CONCAT(CONCAT("
            "decExchangeRate, ':', decAmount) ORDER BY decExchangeRate), '') FROM "
            "CRV_CASH_DepositBalance), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(szCashInId, decAmount)), '') "
            "FROM CRV_CASH_CashIn), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(decExchangeRate, ':', "
            "decBalance)), '') FROM "
            "CRV_CASH_CashBalance), (SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    }

    // Another client writes the statements and holds them uncommitted; the call runs and, once it
    // waits for that client, the client commits. The call's error text, "" when it succeeds.
    QString WhileAnotherClientChanges(const QStringList& statements, const std::function<void()>& call)
    {
        // The id of this test's own connection, so that the observer can recognise when that
        // session is waiting on a lock.
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        auto observer = TTestDatabase::Instance().NewConnection();
        auto other = TTestDatabase::Instance().NewConnection();
        // The other connection runs the statements without committing, so it holds their row locks
        // until the Commit below.
        for (const QString& statement : statements)
            other->ExecSQL(statement);
        // The call runs on its own thread because it blocks on those locks. Its exception text
        // becomes the result.
        auto outcome = std::async(std::launch::async, [&]() -> QString {
            try {
                call();
                return QString();
            } catch (const std::exception& error) {
                return QString::fromUtf8(error.what());
            }
        });
        // Commits only after the observer has seen session self waiting, so the call must have
        // read the rows before the change was visible.
        EXPECT_TRUE(LockWait::ComesToWait(*observer, self, "", outcome));
        other->Commit();
        return outcome.get();
    }

    ICashAdvance* advances = nullptr;
    ICashIn* cashIn = nullptr;
};

TEST_F(CashAdvance, AddBooksACashInAndFeedsTheDepositRow)
{
    TEntryCashAdvance e = Advance("2500");
    advances->AddEntry(e);

    // AddEntry writes the drawn number back into the entry it was given.
    EXPECT_EQ(e.szCashAdvanceId, "CA-001");
    EXPECT_EQ(Deposits(), QStringList({"15600:2500"}));
    const auto in = cashIn->GetEntryByCashInId("CAD" + e.intTransactionId);
    ASSERT_TRUE(in);
    // The advance stores the cash-in's numeric transaction id as text.
    EXPECT_EQ(QString::number(in->intTransactionId), e.intCashInReferenceId);
    EXPECT_EQ(in->szCashTypeId, "CashAdvance");
    EXPECT_EQ(in->szGiroStatusId, "CLEARED");
    EXPECT_EQ(in->szPayerId, "System");
    EXPECT_EQ(in->decAmount, M("2500"));
    EXPECT_EQ(in->szAnnotation, "Advance Cahaya Tbk (cahaya) CA-001");
    ASSERT_EQ(in->Items.size(), 1u);
    EXPECT_EQ(in->Items[0]->szAccountId, "2150");
    EXPECT_EQ(in->Items[0]->decAmount, M("2500"));
    EXPECT_EQ(in->Items[0]->szAnnotation, in->szAnnotation);
    EXPECT_EQ(CashLayers(), QStringList({"15600:2500"}));
    // 2,500 USD at 15,600 gives 39,000,000, debited to bank 1112 and credited to 2150, the account
    // of the cash-in's single item.
    EXPECT_EQ(JournalLines().join(" | ").toStdString(), "1112 39000000 0 | 2150 0 39000000");

    const auto read = advances->GetEntry("W1", "CA-001");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->intCashInReferenceId, e.intCashInReferenceId);
    EXPECT_EQ(read->szCustomerName, "Cahaya Tbk");
    EXPECT_EQ(read->szSymbol, "$");
    EXPECT_EQ(read->szObjectName, "Head office");
    EXPECT_EQ(read->decExchangeRate, 15600);
}

TEST_F(CashAdvance, SpentMoneyCannotBeTakenBack)
{
    TEntryCashAdvance e = Advance("2500");
    advances->AddEntry(e);
    Spend(15600, "1800");
    const QString before = Snapshot();

    TEntryCashAdvance lower = *advances->GetEntry("W1", e.szCashAdvanceId);
    lower.decAmount = M("1500");
    // Lowering the advance to 1,500 would take 1,000 from a row holding 700, so the update is
    // refused and the message shows the 1,800 spent. The delete is refused too and shows the 700
    // still held.
    EXPECT_EQ(RaisedMessage([&] { advances->UpdateEntry(lower); }), "update refused: USD 1,800.00");
    EXPECT_EQ(RaisedMessage([&] { advances->DeleteEntry("W1", e.szCashAdvanceId); }), "delete refused: USD 700.00");
    EXPECT_EQ(Snapshot(), before);

    lower.decAmount = M("1800");  // exactly what was spent: the row goes to 0
    advances->UpdateEntry(lower);
    EXPECT_EQ(Deposits(), QStringList({"15600:0"}));
    // The cash-in and the cash layer follow the new amount of 1,800.
    EXPECT_EQ(cashIn->GetEntryByCashInId("CAD" + e.intTransactionId)->decAmount, M("1800"));
    EXPECT_EQ(CashLayers(), QStringList({"15600:1800"}));
}

TEST_F(CashAdvance, UpdateOfAnAdvanceDeletedMeanwhileIsRefusedAndWritesNothing)
{
    TEntryCashAdvance e = Advance("2500");
    advances->AddEntry(e);
    TEntryCashAdvance edit = *advances->GetEntry("W1", e.szCashAdvanceId);
    advances->DeleteEntry("W1", e.szCashAdvanceId);
    const QString before = Snapshot();

    edit.decAmount = M("3000");
    // The advance read before the delete no longer exists, so the update fails with "advance not
    // found" and leaves the snapshot unchanged.
    EXPECT_EQ(RaisedMessage([&] { advances->UpdateEntry(edit); }), "advance not found");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashAdvance, EditAndDeleteKeepTheDepositInStep)
{
    TEntryCashAdvance e = Advance("2500");
    advances->AddEntry(e);
    TEntryCashAdvance other = Advance("100", 15200);
    advances->AddEntry(other);
    // There is one deposit row per rate, and each advance adds to its own.
    EXPECT_EQ(Deposits(), QStringList({"15200:100", "15600:2500"}));

    TEntryCashAdvance edit = *advances->GetEntry("W1", e.szCashAdvanceId);
    edit.decAmount = M("3000");
    edit.szRemarks = "more";
    advances->UpdateEntry(edit);
    // Raising 2,500 to 3,000 adds only the 500 difference, and only to the row at 15,600. The date
    // is kept as it was.
    EXPECT_EQ(Deposits(), QStringList({"15200:100", "15600:3000"}));
    EXPECT_EQ(advances->GetEntry("W1", e.szCashAdvanceId)->szRemarks, "more");
    EXPECT_EQ(advances->GetEntry("W1", e.szCashAdvanceId)->dtmDate.date(), QDate(2025, 5, 6));

    // Another caller moves it to another rate: the whole amount moves with it.
    edit.decExchangeRate = 15200;
    advances->UpdateEntry(edit);
    // The whole 3,000 leaves the row at 15,600, which stays stored at 0, and joins the 100 at
    // 15,200.
    EXPECT_EQ(Deposits(), QStringList({"15200:3100", "15600:0"}));

    advances->DeleteEntry("W1", e.szCashAdvanceId);
    // Deleting takes the 3,000 from the row at 15,200 and removes the cash-in as well.
    EXPECT_EQ(Deposits(), QStringList({"15200:100", "15600:0"}));
    EXPECT_FALSE(cashIn->GetEntryByCashInId("CAD" + e.intTransactionId));
    EXPECT_FALSE(advances->GetEntry("W1", e.szCashAdvanceId));
    advances->DeleteEntry("W1", e.szCashAdvanceId);  // gone: nothing to do
}

TEST_F(CashAdvance, DeleteAfterAnotherClientsChangeTakesWhatTheAdvanceHoldsThen)
{
    TEntryCashAdvance e = Advance("2500");
    advances->AddEntry(e);

    // The other client lowers the advance to 1,000; the deposit row follows.
    const QString outcome =
        WhileAnotherClientChanges({"UPDATE CRV_CASH_CashAdvance SET decAmount = 1000 WHERE szCashAdvanceId = 'CA-001'",
                                   "UPDATE CRV_CASH_DepositBalance SET decAmount = 1000 WHERE decExchangeRate = 15600"},
                                  [&] { advances->DeleteEntry("W1", e.szCashAdvanceId); });

    // The delete succeeds and takes the 1,000 the advance held after the wait, not the 2,500 read
    // before it, so the row ends at 0 rather than below it.
    EXPECT_EQ(outcome.toStdString(), "");
    EXPECT_EQ(Deposits(), QStringList({"15600:0"}));
    EXPECT_FALSE(advances->GetEntry("W1", e.szCashAdvanceId));
    EXPECT_FALSE(cashIn->GetEntryByCashInId("CAD" + e.intTransactionId));
}

TEST_F(CashAdvance, UpdateAfterAnotherClientMovedTheAdvanceChecksTheRowItIsOnThen)
{
    TEntryCashAdvance e = Advance("2500");
    advances->AddEntry(e);
    // The rows start at 15,600:2,600 and 15,200:50. The other client's statements leave 15,600:100
    // and 15,200:700.
    TEntryCashAdvance small = Advance("100");
    advances->AddEntry(small);
    TEntryCashAdvance low = Advance("50", 15200);
    advances->AddEntry(low);
    TEntryCashAdvance edit = *advances->GetEntry("W1", e.szCashAdvanceId);
    edit.szRemarks = "seen at 15,600";

    // The other client moves the advance to 15,200, where a sale then spends 1,850: taking the
    // advance back to 15,600 would leave that row 1,800 short.
    const QString outcome = WhileAnotherClientChanges(
        {"UPDATE CRV_CASH_CashAdvance SET decExchangeRate = 15200 WHERE szCashAdvanceId = 'CA-001'",
         "UPDATE CRV_CASH_DepositBalance SET decAmount = 100 WHERE decExchangeRate = 15600",
         "UPDATE CRV_CASH_DepositBalance SET decAmount = 700 WHERE decExchangeRate = 15200"},
        [&] { advances->UpdateEntry(edit); });

    // Moving the 2,500 back from 15,200 would take it from the 700 there: 700 less 2,500 is 1,800
    // short. The refusal is judged on the row the advance sits on after the wait, and everything
    // the other client wrote stays.
    EXPECT_EQ(outcome.toStdString(), "update refused: USD 1,800.00");
    EXPECT_EQ(Deposits(), QStringList({"15200:700", "15600:100"}));
    EXPECT_EQ(advances->GetEntry("W1", e.szCashAdvanceId)->decExchangeRate, 15200);
    EXPECT_EQ(advances->GetEntry("W1", e.szCashAdvanceId)->szRemarks, "paid before the order");
}

// An advance in the base currency is worth what was received, whatever rate it is handed: the
// deposit, the cash and the journal stand at 1 (a rupiah deposit of 100 at 3 once owed 300).
TEST_F(CashAdvance, AnAdvanceInTheBaseCurrencyIsBookedAtOneWhateverRateItCarries)
{
    // A ledger account 1111 in the base currency IDR, added only if it is missing.
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('1111', 'Cash IDR', 1, '1', '1')");
    Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1111', 'IDR')");
    // The rate 3 handed in is replaced by 1, both in the caller's entry and in the stored row.
    TEntryCashAdvance e = Advance("100", 3);
    e.szCurrencyId = "IDR";
    e.szAccountId = "1111";
    advances->AddEntry(e);
    EXPECT_EQ(e.decExchangeRate, 1);
    EXPECT_EQ(advances->GetEntry("W1", e.szCashAdvanceId)->decExchangeRate, 1);
    const auto held = [&] {
        // CAST to DOUBLE makes a rate of 1 print as "1". The deposit row, the cash layer and the
        // cash-in must all stand at rate 1 with the amount received.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT(CAST(decExchangeRate AS DOUBLE), ':', decAmount)) FROM "
            "CRV_CASH_DepositBalance WHERE szCurrencyId = 'IDR'), (SELECT GROUP_CONCAT(CONCAT(CAST(decExchangeRate AS "
            "DOUBLE), ':', decBalance)) FROM CRV_CASH_CashBalance WHERE szAccountId = '1111'), (SELECT "
            "GROUP_CONCAT(CAST(decExchangeRate AS DOUBLE)) FROM CRV_CASH_CashIn))");
    };
    EXPECT_EQ(held(), "1:100.0000|1:100.0000|1");
    EXPECT_EQ(JournalLines().join(" | ").toStdString(), "1111 100 0 | 2150 0 100");

    // A rate of 0 on update is also turned into 1, and the new 120 flows through the deposit, the
    // layer and the journal unchanged.
    TEntryCashAdvance edit = Advance("120", 0);
    edit.szCashAdvanceId = e.szCashAdvanceId;
    edit.szCurrencyId = "IDR";
    edit.szAccountId = "1111";
    advances->UpdateEntry(edit);
    EXPECT_EQ(advances->GetEntry("W1", e.szCashAdvanceId)->decExchangeRate, 1);
    EXPECT_EQ(held(), "1:120.0000|1:120.0000|1");
    EXPECT_EQ(JournalLines().join(" | ").toStdString(), "1111 120 0 | 2150 0 120");
}
