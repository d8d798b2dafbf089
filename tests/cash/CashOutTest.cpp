/*
 * Exercises the cash-out manager against the database: paying from rate layers lowest rate first,
 * the journals it books and their numbers, and giro status changes. It also covers updates and
 * deletes that give money back, refusals that must leave every table as it was, list filters and
 * keyword search, and concurrent saves. Most tests set layers with Layers, save Document entries
 * through cashOut, and compare Details, Stored, JournalLines or Snapshot texts. A second fixture
 * forces real lock cycles through other connections while a save runs on a background thread. It
 * checks which saves run again and which hand the error on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "cash/ManagerCashOut.h"
#include "framework/Errors.h"
#include "framework/Sql.h"
#include "framework/Transaction.h"
#include "framework/UnitRun.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/Raised.h"
#include "tests/support/RerunPauses.h"

using namespace CashOutTexts;

TEST_F(CashOut, ClearedPaymentTakesTheLowestRatesFirstAndBooksTheDifference)
{
    // There are two layers: 60 at 15020 and 90 at 15480. Paying 110 takes all 60 of the lower rate
    // and 50 of the next, leaving 0 and 40.
    Layers("15020:60;15480:90");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);

    ASSERT_GT(e.intTransactionId, 0);
    EXPECT_EQ(Details(e.intTransactionId), QStringList({"15020:60", "15480:50"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:40"}));
    // Credit 1112 = 60 × 15020 + 50 × 15480 = 901,200 + 774,000 = 1,675,200; debit 6105 = 110 ×
    // 15600 = 1,716,000; the 40,800 between them is credited to 7110.
    EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 1675200", "2 6105 1716000 0", "3 7110 0 40800"}));
    EXPECT_EQ(SelectText("SELECT decCredit FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CO-1'"), "110.0000");
    // The reference joins date, transaction type, object and journal sequence with '.', so this is
    // the first CO journal of object 15 on 2025-05-06.
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.15.1");
    EXPECT_EQ(e.szJournalReferenceId, "2025-05-06.CO.15.1");
    EXPECT_EQ(cashOut->GetLastTransactionId(), e.intTransactionId);

    // Reading back gives the line rates as 0, both transaction details, and isExactRate false.
    const auto read = cashOut->GetEntryByCashOutId("CO-1");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Items.size(), 1u);
    EXPECT_EQ(read->Items[0]->decExchangeRate, 0.0);
    EXPECT_EQ(read->Items[0]->decTaxationRate, 0.0);
    EXPECT_EQ(read->TransactionDetails.size(), 2u);
    EXPECT_FALSE(read->isExactRate);
}

TEST_F(CashOut, ValuationFollowsTheSetting)
{
    struct Case
    {
        const char* consider;
        bool exact;
        QStringList lines;
    };
    // With False the 1112 credit is 1,710,500, which is 110 × 15,550, and 5,500 goes to 7110. With
    // True and an exact rate, both sides are 110 × 15600 and no 7110 line is written.
    const Case cases[] = {
        {"False", false, {"1 1112 0 1710500", "2 6105 1716000 0", "3 7110 0 5500"}},
        {"True", true, {"1 1112 0 1716000", "2 6105 1716000 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consider);
        // Each case clears the journals, their counter and the payments, so its journal is number
        // 1 again and the layers start full.
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers("15020:60;15480:90");
        // The setting is written before the save that reads it.
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), c.consider);
        TEntryCashOut e = Document("CO-1", "110", "CLEARED");
        e.isExactRate = c.exact;
        cashOut->AddEntry(e, false);
        EXPECT_EQ(JournalLines(), c.lines);
    }
}

TEST_F(CashOut, JournalBuilderSplitsVatAndBalancesOnTheGainLossAccount)
{
    // VAT11 at 0.11 is the tax for every case below.
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "VAT11");
    struct Case
    {
        const char* name;
        const char* amount;  // empty: no lines
        double rate, lineRate, taxRate;
        const char* cost;
        QStringList lines;  // "seq account debit credit"
    };
    // In "own rates", 111 with 11% VAT is 100 net at the line rate 15600 (1,560,000) plus 11 tax
    // at the tax rate 15700 (172,700), together 1,732,700, the cost. In "tie to even", 10.0625 ×
    // 0.5 = 5.03125 rounds to 5.0312. In "no lines", the whole cost of 100 is debited to 7110.
    const Case cases[] = {
        {"base currency", "222", 1, 0, 0, "222", {"1 1112 0 222", "2 6105 222 0"}},
        {"own rates", "111", 15600, 15600, 15700, "1732700", {"1 1112 0 1732700", "2 6105 1732700 0"}},
        {"tie to even", "10.0625", 0.5, 0, 0, "5.0312", {"1 1112 0 5.0312", "2 6105 5.0312 0"}},
        {"no lines", "", 1, 0, 0, "100", {"1 1112 0 100", "2 7110 100 0"}},
    };
    // BuildJournal is reached through the concrete TCashOut rather than ICashOut; the test stops
    // if the manager is of another type.
    auto* builder = dynamic_cast<TCashOut*>(cashOut);
    ASSERT_TRUE(builder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryCashOut e = Document("CO-1", *c.amount ? c.amount : "0", "CLEARED", QDate(2025, 5, 6), c.rate);
        if (!*c.amount)
            e.Items.clear();
        else {
            e.Items[0]->decExchangeRate = c.lineRate;
            e.Items[0]->decTaxationRate = c.taxRate;
        }
        // The cost is passed in directly, and in every case the 1112 credit equals it.
        const auto journal = builder->BuildJournal(e, "clerk", M(c.cost));
        QStringList lines;
        for (const auto& item : journal->Items)
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::number(item->intItemSequence), item->szAccountId, item->decDebit.ToString(),
                              item->decCredit.ToString());
        EXPECT_EQ(lines, c.lines);
        EXPECT_FALSE(journal->isManual);
        EXPECT_EQ(journal->szTranscTypeId, "CO");
    }
}

TEST_F(CashOut, PendingGiroLargerThanTheBalanceIsRefusedAndNothingIsWritten)
{
    // 40 + 60 = 100 is less than 130; even a pending giro is refused, and the snapshot shows that
    // nothing was written.
    Layers("15020:40;15480:60");
    const QString before = Snapshot();
    TEntryCashOut e = Document("CO-1", "130", "PENDING");
    EXPECT_EQ(RaisedMessage([&] { cashOut->AddEntry(e, false); }), kInsufficient);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashOut, ClearedPaymentOfTheWholeBalanceEmptiesEveryLayerAndOneMoreIsRefused)
{
    struct Case
    {
        const char* name;
        const char* layers;
        const char* amount;
        QStringList details;  // empty: refused
    };
    // The last case asks for 150.0001 from 150.0000 and is refused; the others use the balance
    // exactly, down to 60.0001 + 89.9999.
    const Case cases[] = {
        {"one layer", "15020:150", "150", {"15020:150"}},
        {"two layers", "15020:60;15480:90", "150", {"15020:60", "15480:90"}},
        {"down to the last ten-thousandth", "15020:60.0001;15480:89.9999", "150", {"15020:60.0001", "15480:89.9999"}},
        {"one ten-thousandth more", "15020:60;15480:90", "150.0001", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers(c.layers);
        const QString before = Snapshot();
        TEntryCashOut e = Document("CO-1", c.amount, "CLEARED");
        // An empty details list marks the refused case.
        if (c.details.isEmpty()) {
            EXPECT_EQ(RaisedMessage([&] { cashOut->AddEntry(e, false); }), kInsufficient);
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        cashOut->AddEntry(e, false);
        EXPECT_EQ(Details(e.intTransactionId), c.details);
        // Every layer must end at zero.
        for (const QString& layer : Stored())
            EXPECT_TRUE(layer.endsWith(":0")) << layer.toStdString();
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashBalance WHERE decBalance <> 0"), 0);
        EXPECT_EQ(SelectText("SELECT decCredit FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CO-1'"), "150.0000");
        // The journal's debits and credits must match exactly.
        EXPECT_EQ(SelectText("SELECT SUM(decDebit) - SUM(decCredit) FROM CRV_GL_JournalItem WHERE szWorkplaceId = "
                             "'W1'"),
                  "0.0000");
    }
}

TEST_F(CashOut, ClearedPaymentBelowZeroIsRefusedAndNothingIsWritten)
{
    struct Case
    {
        const char* name;
        const char* storedAmount;  // a payment CO-1 stored first, "" for none
        const char* storedStatus;
        std::function<void(qint64 storedId)> act;
    };
    const Case cases[] = {
        {"added cleared", "", "",
         [&](qint64) {
             // A new cleared payment of −50 is refused.
             TEntryCashOut e = Document("CO-2", "-50", "CLEARED");
             cashOut->AddEntry(e, false);
         }},
        {"cleared one changed", "70", "CLEARED",
         [&](qint64) {
             TEntryCashOut e = Document("CO-1", "-50", "CLEARED");
             // A stored cleared payment of 70 changed to −50 is refused.
             cashOut->UpdateEntry(e);
         }},
        {"pending giro cleared", "-50", "PENDING", [&](qint64 id) { cashOut->ProcessGiro("CLEARED", id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers("15020:60;15480:90");
        // When storedAmount is empty the entry is built but not saved, and act does not use its
        // id.
        TEntryCashOut stored = Document("CO-1", *c.storedAmount ? c.storedAmount : "0", c.storedStatus);
        if (*c.storedAmount)
            cashOut->AddEntry(stored, false);
        // The snapshot is taken after the stored payment, so only the refused call is checked.
        const QString before = Snapshot();
        EXPECT_EQ(RaisedMessage([&] { c.act(stored.intTransactionId); }), kNegative);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(CashOut, GiroStatusChanges)
{
    Layers("15020:60;15480:90");
    // A pending giro of 70 writes one cash-flow row, but no details and no journal until it
    // clears.
    TEntryCashOut e = Document("CO-1", "70", "PENDING");
    cashOut->AddEntry(e, false);
    const qint64 id = e.intTransactionId;
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CO-1'"), 1);
    EXPECT_TRUE(Details(id).isEmpty());
    EXPECT_TRUE(JournalLines().isEmpty());

    // Lower-case "cleared" is accepted and stored as CLEARED; clearing takes 60 at 15020 and 10 at
    // 15480.
    cashOut->ProcessGiro("cleared", id);
    EXPECT_EQ(cashOut->GetGiroStatusId(id), "CLEARED");
    EXPECT_EQ(Details(id), QStringList({"15020:60", "15480:10"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:80"}));
    EXPECT_EQ(JournalLines().size(), 3);
    const QString reference = cashOut->GetJournalReferenceId("CO-1");
    EXPECT_EQ(reference, "2025-05-06.CO.15.1");

    const QString cleared = Snapshot();
    cashOut->ProcessGiro("CLEARED", id);  // already cleared: nothing more is taken or booked
    EXPECT_EQ(Snapshot(), cleared);

    // Rejecting a cleared giro gives the 60 and 10 back and drops its details and journal lines,
    // yet the payment keeps its journal reference.
    cashOut->ProcessGiro("REJECTED", id);
    EXPECT_EQ(cashOut->GetGiroStatusId(id), "REJECTED");
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
    EXPECT_TRUE(Details(id).isEmpty());
    EXPECT_TRUE(JournalLines().isEmpty());
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), reference);

    const QString rejected = Snapshot();
    // VOID after REJECTED changes nothing.
    cashOut->ProcessGiro("VOID", id);
    EXPECT_EQ(Snapshot(), rejected);
}

TEST_F(CashOut, ClearingAGiroTheLayersCannotCoverIsRefused)
{
    // The giro of 80 is accepted against 100; the layer is then reset to 50, so clearing it must
    // be refused.
    Layers("15020:100");
    TEntryCashOut e = Document("CO-1", "80", "PENDING");
    cashOut->AddEntry(e, false);
    Layers("15020:50");  // spent elsewhere since
    const QString before = Snapshot();
    EXPECT_EQ(RaisedMessage([&] { cashOut->ProcessGiro("CLEARED", e.intTransactionId); }), kInsufficient);
    EXPECT_EQ(Snapshot(), before);
}

// A save reads its settings before it locks the layers; what it read serves that save only: a giro
// cleared later, after the settings changed, books under the new ones.
TEST_F(CashOut, SettingsReadAheadForASaveServeThatSaveOnly)
{
    // CX exists so that the changed setting names a known transaction type.
    Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CX', 'Cash out, new type')");
    struct Case
    {
        const char* name;
        const char* amount;  // of the cleared save before the giro; 500 is refused
    };
    // The cleared save either stores 10, or asks for 500, more than the 100 in the layer, and is
    // refused; in both cases the settings it read must not outlive it.
    for (const Case& c : {Case{"after a stored save", "10"}, Case{"after a refused save", "500"}}) {
        SCOPED_TRACE(c.name);
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        Layers("15020:100");
        TEntryCashOut giro = Document("CO-1", "20", "PENDING");
        cashOut->AddEntry(giro, false);
        TEntryCashOut cleared = Document("CO-2", c.amount, "CLEARED");
        // The refusal in the 500 case is expected; only what follows is checked.
        try {
            cashOut->AddEntry(cleared, false);
        } catch (const EAppError&) {
        }
        // The type changes to CX after both saves, so clearing the giro must book under CX.
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CX");
        cashOut->ProcessGiro("CLEARED", giro.intTransactionId);
        EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CX.15.1");
    }
}

TEST_F(CashOut, OnlyPaymentsInTheFinancialYearBookAJournal)
{
    struct Case
    {
        QDate date;
        bool journal;
    };
    // The financial year is 2025: the last day of 2024 books nothing, while the first day of 2025
    // books a journal.
    for (const Case& c : {Case{QDate(2024, 12, 31), false}, Case{QDate(2025, 1, 1), true}}) {
        SCOPED_TRACE(c.date.toString().toStdString());
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers("15020:100");
        TEntryCashOut e = Document("CO-1", "10", "CLEARED", c.date);
        cashOut->AddEntry(e, false);
        EXPECT_EQ(!JournalLines().isEmpty(), c.journal);
        EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1").isEmpty(), !c.journal);
        EXPECT_EQ(Stored(), QStringList({"15020:90"}));  // the layers are used up either way
    }
}

TEST_F(CashOut, AnUpdatedClearedPaymentHasAJournalExactlyWhileInsideTheFinancialYear)
{
    struct Case
    {
        QDate from, to;
        QString reference;  // also the only journal there is; "" for none
    };
    // Moving into 2025 creates a journal, and moving out of 2025 removes it and clears the
    // reference. A new date inside 2025 gives the journal that date, still sequence 1.
    for (const Case& c : {Case{QDate(2024, 12, 31), QDate(2025, 5, 6), "2025-05-06.CO.15.1"},
                          Case{QDate(2025, 5, 6), QDate(2024, 12, 31), ""},
                          Case{QDate(2025, 5, 6), QDate(2025, 5, 9), "2025-05-09.CO.15.1"}}) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " -> " + c.to.toString(Qt::ISODate).toStdString());
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Layers("15600:100");
        TEntryCashOut e = Document("CO-1", "10", "CLEARED", c.from);
        cashOut->AddEntry(e, false);
        TEntryCashOut changed = Document("CO-1", "10", "CLEARED", c.to);
        // The update is given the stored reference, as a caller that read the payment would pass
        // it.
        changed.szJournalReferenceId = cashOut->GetJournalReferenceId("CO-1");
        cashOut->UpdateEntry(changed);

        EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), c.reference);
        EXPECT_EQ(changed.szJournalReferenceId, c.reference);
        // The journal table must hold exactly the expected journal, or none when the reference is
        // empty.
        EXPECT_EQ(SelectText("SELECT COALESCE(GROUP_CONCAT(CONCAT(dtmDate, '.', szTranscTypeId, '.', szObjectId, '.', "
                             "intSequence)), '') FROM CRV_GL_Journal"),
                  c.reference);
        EXPECT_EQ(JournalLines().isEmpty(), c.reference.isEmpty());
        // 100 − 10 = 90 in every case: updating the same 10 leaves the layer as the first save
        // left it.
        EXPECT_EQ(Stored(), QStringList({"15600:90"}));
    }
}

TEST_F(CashOut, PostedJournalRefusesUpdateDeleteAndPending)
{
    Layers("15020:100");
    TEntryCashOut e = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(e, false);
    // Every journal is marked posted; the refusals below come from that alone.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    const QString before = Snapshot();

    TEntryCashOut changed = Document("CO-1", "20", "CLEARED");
    changed.szJournalReferenceId = e.szJournalReferenceId;
    EXPECT_EQ(RaisedMessage([&] { cashOut->UpdateEntry(changed); }), kPosted);
    EXPECT_EQ(RaisedMessage([&] { cashOut->DeleteEntry(e.intTransactionId); }), kPosted);
    EXPECT_EQ(RaisedMessage([&] { cashOut->ProcessGiro("PENDING", e.intTransactionId); }), kPosted);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashOut, UpdateOfAClearedPaymentRewritesLayersAndJournal)
{
    Layers("15020:60;15480:90");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);

    // Lowering 110 to 70 returns the old takings, then takes 60 at 15020 and 10 at 15480, leaving
    // 0 and 80.
    TEntryCashOut same = Document("CO-1", "70", "CLEARED");
    same.szJournalReferenceId = cashOut->GetJournalReferenceId("CO-1");
    cashOut->UpdateEntry(same);
    EXPECT_EQ(Details(e.intTransactionId), QStringList({"15020:60", "15480:10"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:80"}));
    // Credit 60 × 15020 + 10 × 15480 = 901,200 + 154,800 = 1,056,000; debit 70 × 15600 =
    // 1,092,000; 36,000 goes to 7110. The journal keeps number 1.
    EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 1056000", "2 6105 1092000 0", "3 7110 0 36000"}));
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.15.1");

    // Another object names another journal: the old one goes, the new one gets its own number.
    TEntryCashOut moved = Document("CO-1", "70", "CLEARED");
    moved.szObjectId = "16";
    moved.szJournalReferenceId = cashOut->GetJournalReferenceId("CO-1");
    cashOut->UpdateEntry(moved);
    EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.16.1");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szObjectId = '15'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szObjectId = '16'"), 3);

    // Deleting gives back both layers and leaves no payment, journal line or cash-flow row.
    cashOut->DeleteEntry(e.intTransactionId);
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
    EXPECT_TRUE(JournalLines().isEmpty());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer"), 0);
}

TEST_F(CashOut, AnAdministratorAtAnotherWorkplaceRewritesThePaymentFromItsOwnLayers)
{
    Layers("15020:60;15480:90");
    // The head office has its own money on the same account; none of it may pay W1's document.
    Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('HO', 'Head office')");
    Exec(
        "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
        "('HO', '1112', 14000, 500)");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);

    // A copy of the clerk with workplace HO, and a second factory on the same connection that
    // reports this user.
    TEntryUser admin = *currentUser;
    admin.szWorkplaceId = "HO";
    TManagerEnvironment environment;
    environment.connection = connection.get();
    environment.currentUser = [&admin] { return &admin; };
    TFactoryObject headOffice(std::move(environment));
    auto* theirs = headOffice.Get<ICashOut>(TCashOutConstants::ManagerClassName());

    // The changed entry has no transaction id; the update finds the payment by CO-1 and sets the
    // id.
    TEntryCashOut changed = Document("CO-1", "140", "CLEARED");
    theirs->UpdateEntry(changed);
    EXPECT_EQ(changed.intTransactionId, e.intTransactionId);
    // 140 comes from W1's layers only: the 110 is returned first, then 60 at 15020 and 80 at 15480
    // are taken, leaving 10; HO's 500 at 14000 is untouched.
    EXPECT_EQ(Details(e.intTransactionId), QStringList({"15020:60", "15480:80"}));
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:10"}));
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'HO'"), "500.0000");

    // W1 holds 150 in all: more than that is refused even though the head office could pay it.
    TEntryCashOut tooMuch = Document("CO-1", "151", "CLEARED");
    // 151 is more than 60 + 90 and is refused with the typed error, and the layers stay at 0 and
    // 10.
    EXPECT_THROW(theirs->UpdateEntry(tooMuch), ECashOutInsufficient);
    EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:10"}));
}

TEST_F(CashOut, WocOperationsRefuseToRunOutsideATransactionAndRollBackWithTheCaller)
{
    Layers("15020:100");
    TEntryCashOut e = Document("CO-1", "10", "CLEARED");
    // Outside a transaction the _woc call raises; the snapshot is taken after that attempt.
    EXPECT_FALSE(RaisedMessage([&] { cashOut->AddEntry_woc(e, false); }).isEmpty());
    const QString before = Snapshot();
    {
        // The scope ends without Commit, so the whole save is rolled back with it.
        TTransaction scope(*connection);
        cashOut->AddEntry_woc(e, false);
        EXPECT_EQ(JournalLines().size(), 3);
    }  // the caller gives up: everything goes
    EXPECT_EQ(Snapshot(), before);
    TEntryCashOut again = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(again, false);
    EXPECT_EQ(again.szJournalReferenceId, "2025-05-06.CO.15.1");  // the journal number is used again
}

TEST_F(CashOut, TenClientsPayingFromOneAccountNeverOverdrawIt)
{
    // There is 1000 at 15020; every save pays 7.25 and gets its number from the counter.
    Layers("15020:1000");
    NumberFromCounter();
    auto texts = [](const QString& section) {
        TNameValueList list;
        if (section == TCashOutConstants::ManagerClassName())
            list.Add(TCashOutConstants::InsufficientCashBalanceKey(), kInsufficient);
        return list;
    };
    // Each client thread has its own connection, user and factory with only the insufficient text.
    // It tries 20 saves and records each error in its own list, so no list is shared between
    // threads.
    auto client = [&](QStringList* failures) {
        auto own = TTestDatabase::Instance().NewConnection();
        TEntryUser user;
        user.szUserId = "clerk";
        user.szWorkplaceId = "W1";
        TManagerEnvironment environment;
        environment.connection = own.get();
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = texts;
        TFactoryObject clientFactory(std::move(environment));
        auto* manager = clientFactory.Get<ICashOut>(TCashOutConstants::ManagerClassName());
        for (int i = 0; i < 20; ++i)
            try {
                TEntryCashOut e = Document("placeholder", "7.25", "CLEARED");
                manager->AddEntry(e, true);
            } catch (const std::exception& e) {
                *failures << QString::fromUtf8(e.what());
            }
    };
    std::vector<QStringList> failures(10);
    std::vector<std::thread> clients;
    for (auto& f : failures)
        clients.emplace_back(client, &f);
    for (auto& t : clients)
        t.join();
    QStringList all;
    for (const auto& f : failures)
        all << f;
    // 10 clients × 20 = 200 attempts; 1000 / 7.25 ≈ 137.9, so 137 succeed (993.25) and 63 are
    // refused, leaving 6.75.
    EXPECT_EQ(all.size(), 63);
    EXPECT_EQ(all.filter(kInsufficient).size(), all.size()) << all.join(" / ").toStdString();
    EXPECT_EQ(Stored(), QStringList({"15020:6.75"}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 137);
    // Distinct numbers and journal references show that no two concurrent saves got the same ones.
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szCashOutId) FROM CRV_CASH_CashOut"), 137);
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szJournalReferenceId) FROM CRV_CASH_CashOut"), 137);
    EXPECT_EQ(SelectText("SELECT SUM(decAmount) FROM CRV_CASH_CashOutTransactionDetail"), "993.2500");
}

namespace {
// A statement that locks the journal number of the fixture's payments (W1, 2025-05-06, object 15, CO),
// which a cleared save asks for after it has locked the account's layers, and one that locks the
// first of those layers.
const char* kLockJournalNumber =
    "SELECT intLastSequence FROM CRV_GL_JournalCounter WHERE szWorkplaceId = 'W1' AND dtmDate = '2025-05-06' "
    "AND szObjectId = '15' AND szTranscTypeId = 'CO' FOR UPDATE";
const char* kLockFirstLayer =
    "SELECT decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'W1' AND szAccountId = '1112' "
    "AND decExchangeRate = 15020 FOR UPDATE";

using TLockHolder = LockWait::THolder;
}  // namespace

// How a save on the test's connection came through `deadlocks` real deadlocks forced on it one
// after the other.
struct TDeadlockRun
{
    QString outcome;            // empty: the caller saw success; else the error code it saw
    bool startedAgain = false;  // after the last deadlock the save ran again (and waited for a lock)
};

class CashOutDeadlock : public CashOut
{
protected:
    // The rounds below take the place of the pauses: the save waits for the number again anyway.
    const TRecordedPauses fNoWait;

    void SetUp() override
    {
        CashOut::SetUp();
        Exec("CREATE TABLE IF NOT EXISTS TestLockWeight (n INT) ENGINE=InnoDB");
        // The counter row gives kLockJournalNumber a row to lock, and starting it at 0 makes the
        // save's journal number 1.
        Exec("INSERT INTO CRV_GL_JournalCounter VALUES ('W1', '2025-05-06', '15', 'CO', 0)");
        NumberFromCounter();
        Layers("15020:60;15480:90");
    }

    // Each round: a client holds the journal number; the save locks the layers and waits for the
    // number; the client then asks for the first layer, and the server breaks the cycle by rolling
    // the save back. The next round's client queues for the number before the last one lets go, so
    // that it has it again when the save comes back for it.
    TDeadlockRun SaveThroughDeadlocks(int deadlocks, const std::function<void()>& save)
    {
        // observer watches lock waits from a connection of its own; saver is the id of the test's
        // connection, on which the save runs.
        auto observer = TTestDatabase::Instance().NewConnection();
        const qint64 saver = SelectCount("SELECT CONNECTION_ID()");
        auto holder = std::make_unique<TLockHolder>();
        holder->Lock(kLockJournalNumber);
        // The save runs on another thread; a database error becomes its code, any other error its
        // text, and success an empty string.
        auto outcome = std::async(std::launch::async, [&save]() -> QString {
            try {
                save();
                return QString();
            } catch (const EDatabaseError& e) {
                return QString::number(e.Code());
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
        });
        for (int round = 1; round <= deadlocks; ++round) {
            // If the save does not come to wait for the number, the round fails and the loop
            // stops.
            if (!LockWait::ComesToWait(*observer, saver, "CRV_GL_JournalCounter", outcome)) {
                ADD_FAILURE() << "the save did not come back for the journal number in round " << round;
                break;
            }
            // The save holds the layers and waits for the number this holder has, so asking for
            // the first layer closes the lock cycle.
            holder->Lock(kLockFirstLayer);  // the save is rolled back; this client goes on
            if (round == deadlocks)
                break;
            // The next holder queues for the number before the current one lets go, so the number
            // passes straight to it and a rerun of the save waits again.
            auto next = std::make_unique<TLockHolder>();
            auto queued = std::async(std::launch::async, [&next] { next->Lock(kLockJournalNumber); });
            EXPECT_TRUE(LockWait::ComesToWait(*observer, next->Id(), "CRV_GL_JournalCounter", queued));
            holder.reset();
            queued.get();
            holder = std::move(next);
        }
        TDeadlockRun run;
        // After the last deadlock a rerun would wait for the first layer, which the holder still
        // has; a save that handed the error on never waits there.
        run.startedAgain = LockWait::ComesToWait(*observer, saver, "CRV_CASH_CashBalance", outcome);
        holder.reset();
        run.outcome = outcome.get();
        return run;
    }
};

TEST_F(CashOutDeadlock, TheOutermostSaveRunsAgainAfterEachDeadlockAndANestedOneHandsTheDeadlockOn)
{
    struct Case
    {
        const char* name;
        int deadlocks;
        bool nested;  // the save joins a transaction of its caller
        const char* outcome;
        bool startedAgain;
    };
    // Reruns() deadlocks in a row still end in success; one more reaches the caller as 1213, and a
    // save inside the caller's transaction hands on the first one.
    const Case cases[] = {
        {"one deadlock", 1, false, "", true},
        {"every rerun used", UnitRun::Reruns(), false, "", true},
        {"one more is shown", UnitRun::Reruns() + 1, false, "1213", false},
        {"inside a caller's transaction", 1, true, "1213", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        // Resetting the counters makes a successful rerun get CO-1 and journal number 1, whatever
        // round it finished in.
        Exec("UPDATE CRV_GL_JournalCounter SET intLastSequence = 0");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Layers("15020:60;15480:90");
        const QString before = Snapshot();
        TEntryCashOut e = Document("placeholder", "110", "CLEARED");
        const TDeadlockRun run = SaveThroughDeadlocks(c.deadlocks, [&] {
            if (!c.nested) {
                cashOut->AddEntry(e, true);
                return;
            }
            TTransaction scope(*connection);
            cashOut->AddEntry(e, true);
            scope.Commit();
        });
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.startedAgain, c.startedAgain);
        // A save that failed must have left the snapshot as it was.
        if (*c.outcome) {
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        // The rerun starts from the caller's record: the first number, the first journal.
        EXPECT_EQ(e.szCashOutId, "CO-1");
        EXPECT_EQ(e.intTransactionId, cashOut->GetTransactionId("CO-1"));
        EXPECT_EQ(e.szJournalReferenceId, "2025-05-06.CO.15.1");
        EXPECT_EQ(cashOut->GetJournalReferenceId("CO-1"), "2025-05-06.CO.15.1");
        EXPECT_EQ(Details(e.intTransactionId), QStringList({"15020:60", "15480:50"}));
        EXPECT_EQ(Stored(), QStringList({"15020:0", "15480:40"}));
        // These are the same lines as in
        // ClearedPaymentTakesTheLowestRatesFirstAndBooksTheDifference, so the rerun took the
        // layers afresh.
        EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 1675200", "2 6105 1716000 0", "3 7110 0 40800"}));
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer"), 1);
    }
}

TEST_F(CashOut, ListKeepsToTheDocumentFilterItsShapeStates)
{
    Layers("15020:100");
    TEntryCashOut cleared = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(cleared, false);
    // CO-2's payee holds a quote, which the party filter must match as text.
    TEntryCashOut pending = Document("CO-2", "20", "PENDING");
    pending.szPayeeId = "O'Neil";
    cashOut->AddEntry(pending, false);
    // CO-3 is dated 2025-05-20, the only date after the 2025-05-10 start in the last case.
    TEntryCashOut rejected = Document("CO-3", "30", "REJECTED", QDate(2025, 5, 20));
    cashOut->AddEntry(rejected, false);

    struct Case
    {
        const char* name;
        TDocumentFilter document;
        QDate from;
        QStringList ids;
    };
    const Case cases[] = {
        {"nothing set lists all", {}, {}, {"CO-3", "CO-2", "CO-1"}},
        {"a status list", {.statuses = {"PENDING", "REJECTED"}}, {}, {"CO-3", "CO-2"}},
        {"one status", {.statuses = {"CLEARED"}}, {}, {"CO-1"}},
        {"a party with a quote", {.partyId = "O'Neil"}, {}, {"CO-2"}},
        {"a status that no row has", {.statuses = {"' OR 1=1 --"}}, {}, {}},
        {"another kind", {.kind = "In"}, {}, {}},
        {"kind, statuses and dates together",
         {.statuses = {"PENDING", "REJECTED"}, .kind = "Out"},
         QDate(2025, 5, 10),
         {"CO-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery dataset;
        cashOut->PrepareDataBrowser(
            dataset, TBrowseFilter().SetWorkplace("W1").SetDateRange(c.from, QDate()).SetDocument(c.document));
        QStringList shown;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            shown << dataset.FieldByName("szCashOutId").AsString();
        EXPECT_EQ(shown, c.ids);
    }
}

TEST_F(CashOut, UndoReturnsEachAmountToTheLayerItCameFrom)
{
    Layers("15020:60;15480:90");
    // 6105 gets 500 at rate 1, so the update can pay from it.
    Exec(
        "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) "
        "VALUES ('W1', '6105', 1, 500)");
    TEntryCashOut e = Document("CO-1", "110", "CLEARED");
    cashOut->AddEntry(e, false);
    // The document now pays from another account: the old layers still get their money back.
    TEntryCashOut changed = Document("CO-1", "100", "CLEARED");
    changed.szAccountId = "6105";
    // Now paying from 6105: 1112's layers get their 110 back, and 6105 gives 100, leaving 400.
    cashOut->UpdateEntry(changed);
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '6105'"), "400.0000");
    // Deleting returns the 100 to 6105, the layer it came from.
    cashOut->DeleteEntry(e.intTransactionId);
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '6105'"), "500.0000");
    EXPECT_EQ(Stored(), QStringList({"15020:60", "15480:90"}));
}

TEST_F(CashOut, ListsFindByKeywordAndTreatItAsText)
{
    Layers("15020:100");
    TEntryCashOut cash = Document("CO-1", "10", "CLEARED");
    cashOut->AddEntry(cash, false);
    TEntryCashOut giro = Document("CO-2", "20", "PENDING");
    giro.szGiroNumber = "GR-77";
    giro.dtmDueDate = QDateTime(QDate(2025, 6, 1), QTime(0, 0));
    cashOut->AddEntry(giro, false);

    auto ids = [](TQuery& dataset) {
        QStringList shown;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            shown << dataset.FieldByName("szCashOutId").AsString();
        return shown;
    };
    TQuery dataset;
    // Lower-case "co-" finds both payments, newest first.
    cashOut->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("co-").SetWorkplace("W1"));
    EXPECT_EQ(ids(dataset), QStringList({"CO-2", "CO-1"}));  // newest first
    // A keyword with a quote and '--' matches nothing.
    cashOut->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("' OR 1=1 --").SetWorkplace("W1"));
    EXPECT_TRUE(ids(dataset).isEmpty());
    // The issued-checks list finds the giro by its number.
    cashOut->PrepareDataBrowserIssuedChecks(dataset, TBrowseFilter().SetKeyword("GR-77").SetWorkplace("W1"));
    EXPECT_EQ(ids(dataset), QStringList({"CO-2"}));

    EXPECT_TRUE(cashOut->IsCashOutIdExist("CO-2"));
    EXPECT_FALSE(cashOut->IsCashOutIdExist("CO-9"));
    EXPECT_EQ(cashOut->GetAmount(giro.intTransactionId), M("20"));
    EXPECT_EQ(cashOut->GetTransactionId("CO-2"), giro.intTransactionId);
    EXPECT_EQ(cashOut->GetTransactionId("CO-9"), 0);
    cashOut->DeleteEntryByCashOutId("CO-9");  // no such number: nothing happens
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 2);
}
