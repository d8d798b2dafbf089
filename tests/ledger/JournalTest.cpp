/*
 * Tests the journal manager against a database: adding and numbering journals, posting and
 * unposting them, locking them as permanent, deleting, transferring owners, browsing, and the
 * round trip of the reference string. The Journals fixture builds on the journal database fixture.
 * It clears the ledger, sets the current profit account and the financial year, and replaces the
 * progress pause with a no-op. Its helpers read ledger rows and history back and add a balanced
 * sale. Several tests compare a database snapshot taken before and after a refused call. Others
 * run inside TTransaction scopes left without Commit, so what they wrote is rolled back. TClient
 * gives each thread its own connection and factory.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <thread>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "ledger/InterfaceCos.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/ManagerJournal.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/Raised.h"

namespace {
// kDay lies inside the financial year 2025 set in SetUp, so the bulk posting picks up journals on
// this day, while the one dated in 2024 is left alone.
const QDate kDay(2025, 4, 17);

class Journals : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        TJournalDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_GL_Ledger");
        // Posting writes a mirror of each sale to this account; the posting tests show it credited
        // with the sale total, as in "2310 0.0000/640.4000".
        SetCurrentProfitAccount("2310");
        SetFinancialYear("2025");
        TManagerProgress::Connect({}, [](int) {});  // no pause in tests
    }
    void TearDown() override
    {
        // Clearing both callbacks stops the ones a test connected from outliving it; the progress
        // test's lambdas capture its local lists by reference.
        TManagerProgress::Connect({}, {});
        TJournalDatabaseTest::TearDown();
    }
    void SetFinancialYear(const QString& year)
    {
        // The financial year is a per-workplace setting of the ledger section; the browse test
        // later moves it to 2026 to empty the transfer list.
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(), year);
    }
    // "account debit/credit" of every ledger row of W1 in April 2025, by account.
    QStringList LedgerRows()
    {
        // Amounts come back with four decimals. Unposting leaves a ledger row in place with zero
        // amounts, so a ledger emptied that way still lists its accounts, unlike one never
        // written.
        auto q = connection->Open(
            "SELECT szAccountId, decDebit, decCredit FROM CRV_GL_Ledger WHERE szWorkplaceId = "
            "'W1' AND intYear = 2025 AND intMonth = 4 ORDER BY szAccountId");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString() + " " + q->Fields(1).AsString() + "/" + q->Fields(2).AsString();
        return rows;
    }
    // Reads the history through the manager's own browse query and returns "ACTION user" for each
    // row, in the order that query returns them.
    QStringList History(const TJournalKey& key)
    {
        TQuery dataset;
        journals->PrepareDataBrowserJournalHistory(key, dataset);
        QStringList rows;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            rows << dataset.FieldByName("szJournalActionId").AsString() + " " +
                        dataset.FieldByName("szUserId").AsString();
        return rows;
    }
    // Debits 1407 and credits 3110 by the same amount, so the journal balances. AddEntry fills in
    // the journal's number, and JournalKey then carries it.
    TJournalKey AddSale(const char* amount = "640.40")
    {
        auto j = Journal(kDay, "GJ", {{"1407", A(amount), A("0")}, {"3110", A("0"), A(amount)}});
        journals->AddEntry(j, "clerk");
        return j.JournalKey();
    }
};
}  // namespace

TEST_F(Journals, ANegativeAmountMovesToTheOtherSide)
{
    // Each case is one line of the same journal, so a single AddEntry checks every conversion.
    struct Case
    {
        const char* name;
        const char* debit;
        const char* credit;
        const char* storedDebit;
        const char* storedCredit;
    };
    // A negative amount is stored as a positive amount on the other side: a debit of -75.25
    // becomes a credit of 75.25. When both sides are negative only the debit survives, so -3/-4 is
    // stored as 0/3.
    const Case cases[] = {
        {"negative debit", "-75.25", "0", "0", "75.25"},
        {"negative credit", "40", "-12.5", "12.5", "0"},
        {"both negative: the debit wins", "-3", "-4", "0", "3"},
        {"the smallest amount stays", "0.0001", "0", "0.0001", "0"},
    };
    std::vector<std::tuple<QString, TAmount, TAmount>> lines;
    for (const auto& c : cases)
        lines.emplace_back("1407", A(c.debit), A(c.credit));
    auto journal = Journal(kDay, "GJ", lines);
    journals->AddEntry(journal, "clerk");

    const auto stored = journals->GetEntry(journal.JournalKey());
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->Items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(stored->Items[i]->decDebit, A(cases[i].storedDebit));
        EXPECT_EQ(stored->Items[i]->decCredit, A(cases[i].storedCredit));
        // The line's intSequence carries the journal's number, 1 for the first journal on this
        // key, not the line's position.
        EXPECT_EQ(stored->Items[i]->intSequence, 1);
        EXPECT_EQ(stored->Items[i]->szSubjectWpId, "W1");
    }
    // The object and transaction type names are filled in from the charts set up by the fixture,
    // not from the journal that was passed in.
    EXPECT_EQ(stored->szObjectName, "Head office");
    EXPECT_EQ(stored->szTranscTypeName, "General journal");
    EXPECT_TRUE(stored->isManual);
    EXPECT_FALSE(stored->isPosted);
}

TEST_F(Journals, ALineDescriptionLongerThanItsColumnIsRefusedAndNothingIsStored)
{
    AddSale();
    // Joins the row counts of journals, lines and history with the counters' last numbers into one
    // string. One comparison then shows that a refused add wrote no row and kept no number.
    const QString counts =
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_GL_Journal), (SELECT COUNT(*) FROM CRV_GL_JournalItem), "
        "(SELECT COUNT(*) FROM CRV_GL_JournalHistory), (SELECT GROUP_CONCAT(intLastSequence) FROM "
        "CRV_GL_JournalCounter))";
    const QString before = SelectText(counts);
    // The second text is 255 characters padded with spaces to the same length of 10001. It is
    // refused too, so trailing spaces count toward the limit. The trace shows the trimmed size,
    // 10001 or 255.
    for (const QString& description : {QString(10001, 'x'), QString(255, 'x') + QString(9746, ' ')}) {
        SCOPED_TRACE(description.trimmed().size());
        auto j = Journal(kDay, "GJ", {{"1407", A("10"), A("0")}, {"3110", A("0"), A("10")}});
        j.Items[1]->szAnnotation = description;
        EXPECT_EQ(RaisedMessage([&] { journals->AddEntry(j, "clerk"); }),
                  "Annotation is too long: at most 255 characters.");
        EXPECT_EQ(SelectText(counts), before);
    }
}

TEST_F(Journals, PostingWritesTheLedgerAndTheProfitMirrorAndUnpostingTakesItOut)
{
    const TJournalKey key = AddSale();
    // The reference joins date, type, object and number with dots, and the first journal on the
    // key is numbered 1.
    EXPECT_EQ(key.intSequence, 1);
    EXPECT_EQ(key.Reference(), "2025-04-17.GJ.15.1");
    EXPECT_EQ(AddSale("1").intSequence, 2);  // the next journal on that key

    // Posting the 640.40 sale debits 1407, credits 3110, and also credits the profit account 2310
    // with the same amount.
    journals->PostingEntry(key, true, "clerk");
    EXPECT_EQ(LedgerRows(), QStringList({"1407 640.4000/0.0000", "2310 0.0000/640.4000", "3110 0.0000/640.4000"}));
    EXPECT_TRUE(journals->IsEntryPosted(key));
    // Posting a journal that is already posted gives the same refusal key as posting a missing
    // one.
    EXPECT_EQ(RaisedMessage([&] { journals->PostingEntry(key, true, "clerk"); }),
              TJournalConstants::NotReadyToBePostedKey());
    EXPECT_THROW(journals->DeleteEntry(key), EDatabaseError);  // a posted journal stays
    EXPECT_TRUE(journals->IsEntryExist(key));
    auto posted = journals->GetEntry(key);
    EXPECT_EQ(RaisedMessage([&] { journals->UpdateEntry(*posted, "clerk"); }),
              TJournalConstants::PostedJournalCannotBeChangedKey());

    // A different user from the one who posted can unpost the journal. The ledger rows stay, with
    // zero amounts.
    journals->PostingEntry(key, false, "boss");
    EXPECT_EQ(LedgerRows(), QStringList({"1407 0.0000/0.0000", "2310 0.0000/0.0000", "3110 0.0000/0.0000"}));
    EXPECT_EQ(RaisedMessage([&] { journals->PostingEntry(key, false, "clerk"); }),
              TJournalConstants::NotReadyToBeUnpostedKey());
    // Each action is logged with the user who took it, in order; the refused calls add no history
    // rows.
    EXPECT_EQ(History(key), QStringList({"ADD clerk", "POST clerk", "UNPOST boss"}));
    // No call, refused ones included, left a transaction open on the fixture's connection.
    EXPECT_FALSE(connection->HasPendingWrites());
}

TEST_F(Journals, RefusedPostingsLeaveTheLedgerUntouched)
{
    // The two sides differ by 0.0001, the smallest stored amount, and that is enough to refuse
    // posting. The add itself is allowed.
    auto unbalanced = Journal(kDay, "GJ", {{"1407", A("100"), A("0")}, {"3110", A("0"), A("99.9999")}});
    journals->AddEntry(unbalanced, "clerk");
    EXPECT_EQ(RaisedMessage([&] { journals->PostingEntry(unbalanced.JournalKey(), true, "clerk"); }),
              TJournalConstants::JournalIsNotBalanceKey());

    const TJournalKey sale = AddSale();
    // With the profit account setting empty, posting is refused with a message that names the
    // setting's key.
    SetCurrentProfitAccount("");
    EXPECT_EQ(RaisedMessage([&] { journals->PostingEntry(sale, true, "clerk"); }),
              "no profit account: " + TCommonConstants::AccountIdForCurrentProfitKey());
    EXPECT_FALSE(journals->IsEntryPosted(sale));

    // Same workplace, day, object and type as the sale, but a number no journal has.
    TJournalKey missing = sale;
    missing.intSequence = 99;
    EXPECT_EQ(RaisedMessage([&] { journals->PostingEntry(missing, true, "clerk"); }),
              TJournalConstants::NotReadyToBePostedKey());
    // Deleting a journal that does not exist is not an error.
    EXPECT_NO_THROW(journals->DeleteEntry(missing));  // nothing to delete
    EXPECT_EQ(LedgerRows(), QStringList());
    EXPECT_FALSE(connection->HasPendingWrites());
}

TEST_F(Journals, APermanentJournalIsNeverUnposted)
{
    const TJournalKey sale = AddSale();
    // An unposted journal cannot be locked. A posted one can, but only once.
    EXPECT_EQ(RaisedMessage([&] { journals->LockEntry(sale, "boss"); }), TJournalConstants::NotReadyToBeLockedKey());
    journals->PostingEntry(sale, true, "clerk");
    journals->LockEntry(sale, "boss");
    EXPECT_EQ(RaisedMessage([&] { journals->LockEntry(sale, "boss"); }), TJournalConstants::NotReadyToBeLockedKey());
    EXPECT_EQ(RaisedMessage([&] { journals->PostingEntry(sale, false, "clerk"); }),
              TJournalConstants::NotReadyToBeUnpostedKey());

    const TJournalKey other = AddSale("10");
    journals->PostingEntry(other, true, "clerk");
    // Unposting all of W1's journals skips the permanent one and unposts the other.
    journals->PostingAllEntries("W1", false);
    EXPECT_TRUE(journals->IsEntryPosted(sale));
    EXPECT_FALSE(journals->IsEntryPosted(other));
    // The other journal's 10 was added to these same account rows when it was posted and taken out
    // again on unposting, which leaves 640.40.
    EXPECT_EQ(LedgerRows(), QStringList({"1407 640.4000/0.0000", "2310 0.0000/640.4000", "3110 0.0000/640.4000"}));
    // Neither the refused unpost nor the bulk unpost that skipped the sale added a history row.
    EXPECT_EQ(History(sale), QStringList({"ADD clerk", "POST clerk", "PERMANENT boss"}));
}

TEST_F(Journals, PostingAllRunsInOneTransactionAndReportsProgress)
{
    QStringList shown;
    QList<int> pauses;
    // The first callback receives each progress step as a percentage and a text; the second
    // receives each pause in milliseconds.
    TManagerProgress::Connect([&](int percent, const QString& text) { shown << QString::number(percent) + " " + text; },
                              [&](int ms) { pauses << ms; });
    journals->PostingAllEntries("W1", true);  // nothing to post: no pause
    EXPECT_TRUE(pauses.isEmpty());

    const TJournalKey first = AddSale("1");
    const TJournalKey second = AddSale("2");
    // Dated before the financial year 2025, so the bulk posting leaves it unposted.
    auto outOfYear = Journal(QDate(2024, 12, 31), "GJ", {{"1407", A("5"), A("0")}, {"3110", A("0"), A("5")}});
    journals->AddEntry(outOfYear, "clerk");
    journals->PostingAllEntries("W1", true);
    // Progress is reported before each journal, with the percent of journals done: for two
    // journals that gives 0 with "(0/2)", then 50 with "(1/2)".
    EXPECT_EQ(shown, QStringList({"0 post 2025-04-17.GJ.15.1 (0/2)", "50 post 2025-04-17.GJ.15.2 (1/2)"}));
    // The run of two journals takes a single pause of 2000 ms, and the empty run took none.
    EXPECT_EQ(pauses, QList<int>({2000}));
    EXPECT_TRUE(journals->IsEntryPosted(first) && journals->IsEntryPosted(second));
    EXPECT_FALSE(journals->IsEntryPosted(outOfYear.JournalKey()));
    // The bulk posting logs its POST under the user "system".
    EXPECT_EQ(History(first), QStringList({"ADD clerk", "POST system"}));
    // W1's only unposted journal is the one dated 2024; W2 has no journals, which gives 0.
    EXPECT_EQ(journals->GetUnpostedEntryJournalYear("W1"), 2024);
    EXPECT_EQ(journals->GetUnpostedEntryJournalYear("W2"), 0);

    // one failing journal rolls back the whole run
    journals->PostingAllEntries("W1", false);
    auto unbalanced = Journal(kDay, "GJ", {{"1407", A("1"), A("0")}});
    journals->AddEntry(unbalanced, "clerk");
    // A single debit line cannot balance, so the whole run is refused. The sales posted in the
    // same run are rolled back with it: neither stays posted, and the ledger is back to zeros.
    EXPECT_EQ(RaisedMessage([&] { journals->PostingAllEntries("W1", true); }),
              TJournalConstants::JournalIsNotBalanceKey());
    EXPECT_FALSE(journals->IsEntryPosted(first));
    EXPECT_EQ(LedgerRows(), QStringList({"1407 0.0000/0.0000", "2310 0.0000/0.0000", "3110 0.0000/0.0000"}));
}

TEST_F(Journals, AnAddInsideARolledBackTransactionLeavesNothingAndGivesItsNumberBack)
{
    auto outside = Journal(kDay, "GJ", {});
    // The _woc variants need a transaction opened by the caller; without one they throw an app
    // error.
    EXPECT_THROW(journals->AddEntry_woc(outside, "clerk"), EAppError);
    {
        TTransaction scope(*connection);
        auto journal = Journal(kDay, "GJ", {{"1407", A("1"), A("0")}, {"3110", A("0"), A("1")}});
        journals->AddEntry_woc(journal, "clerk");
        // Inside the transaction the number has been given out, and the journal is visible on the
        // same connection.
        EXPECT_EQ(journal.intSequence, 1);
        EXPECT_TRUE(journals->IsEntryExist(journal.JournalKey()));
    }  // left without Commit: rolled back
    // Leaving the scope without Commit rolled back the journal, its lines and its history row.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalHistory"), 0);
    // The number used in the rolled-back transaction is given back, so the next add on the same
    // key gets 1 again.
    EXPECT_EQ(AddSale().intSequence, 1);

    // a document deletes and rebuilds its journal inside its own transaction
    {
        TTransaction scope(*connection);
        // The key is workplace, date, object, type and number. The deletion runs in the caller's
        // transaction and is kept only through the Commit that follows.
        journals->DeleteEntry_woc({"W1", kDay, "15", "GJ", 1});
        scope.Commit();
    }
    EXPECT_FALSE(journals->IsEntryExist({"W1", kDay, "15", "GJ", 1}));
    EXPECT_EQ(History({"W1", kDay, "15", "GJ", 1}), QStringList({"ADD clerk"}));  // the history outlives it
}

// A run that books many journals hands them over together: what is stored, the numbers and the
// history included, is what adding them one by one stores.
TEST_F(Journals, AddingJournalsTogetherStoresWhatAddingThemOneByOneStores)
{
    // Everything adding journals writes, without the times and the history's record numbers (taken
    // again after a rollback); the history in the order it was written.
    const auto journalRows = [this] {
        // Flattens each table into one string sorted by its key and joins the four with " # ", so
        // two runs compare with a single string equality.
        return SelectText(
            "SELECT CONCAT_WS(' # ', (SELECT GROUP_CONCAT(CONCAT_WS(',', szWorkplaceId, dtmDate, szObjectWpId, "
            "szObjectId, szTranscTypeId, intSequence, szUserId, isManual, isPosted, isPermanent) ORDER BY "
            "szWorkplaceId, dtmDate, szTranscTypeId, intSequence SEPARATOR ';') FROM CRV_GL_Journal), (SELECT "
            "GROUP_CONCAT(CONCAT_WS(',', szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
            "intSequence, szAccountId, szSubjectWpId, szSubjectId, intItemSequence, szAnnotation, decDebit, "
            "decCredit) ORDER BY szWorkplaceId, dtmDate, szTranscTypeId, intSequence, intItemSequence SEPARATOR ';') "
            "FROM CRV_GL_JournalItem), (SELECT GROUP_CONCAT(CONCAT_WS(',', szWorkplaceId, dtmDate, szObjectId, "
            "szTranscTypeId, intSequence, szUserId, szJournalActionId) ORDER BY intRecordNumber SEPARATOR ';') FROM "
            "CRV_GL_JournalHistory), (SELECT GROUP_CONCAT(CONCAT_WS(',', szWorkplaceId, dtmDate, szTranscTypeId, "
            "intLastSequence) ORDER BY szWorkplaceId, dtmDate, szTranscTypeId SEPARATOR ';') FROM "
            "CRV_GL_JournalCounter))");
    };
    AddSale();  // GJ on the day has its counter at 1
    // CI on the day has a journal but no counter yet: its numbers go on after the highest.
    Exec(
        "INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence) "
        "VALUES ('W1', '2025-04-17', 'W1', '15', 'CI', 4)");
    struct Case
    {
        QDate date;
        const char* type;
        const char* wp;
        const char* amount;
        bool manual;
    };
    // Runs on one counter, a run broken by another counter and taken up again, a new day, another
    // workplace, a negative amount and an annotation that looks like placeholders.
    const Case cases[] = {
        {kDay, "GJ", "W1", "10", false},
        {kDay, "GJ", "W1", "20.5", false},
        {kDay, "CI", "W1", "0.0001", true},
        {kDay, "CI", "W1", "7", false},
        {kDay, "GJ", "W1", "-30", false},
        {kDay.addDays(1), "GJ", "W1", "40", true},
        {kDay.addDays(1), "GJ", "W1", "41", false},
        {kDay, "GJ", "W2", "50", false},
        {kDay, "GJ", "W1", "60", false},
    };
    // Builds fresh journals for each run, so numbers written into the first run's copies do not
    // carry into the second. Each credit line gets an annotation containing percent signs to show
    // it is stored as written.
    const auto build = [&] {
        std::vector<TEntryJournal> built;
        for (const auto& c : cases) {
            built.push_back(Journal(c.date, c.type, {{"1407", A(c.amount), A("0")}, {"3110", A("0"), A(c.amount)}},
                                    QString::fromLatin1(c.wp)));
            built.back().isManual = c.manual;
            built.back().Items[1]->szAnnotation = "it's %1 %s";
        }
        return built;
    };
    // For each journal, gives its number, the number on both lines and the owner set by the add,
    // such as "2/2/2 booker".
    const auto numbers = [](const std::vector<TEntryJournal>& built) {
        QStringList n;
        for (const auto& j : built)
            n << QStringLiteral("%1/%2/%3 %4")
                     .arg(j.intSequence)
                     .arg(j.Items[0]->intSequence)
                     .arg(j.Items[1]->intSequence)
                     .arg(j.szUserId);
        return n;
    };

    QString oneByOne, together;
    QStringList oneByOneNumbers, togetherNumbers;
    {
        // This run adds the journals one at a time and is then rolled back, giving its numbers
        // back, so the second run starts from the same counters.
        TTransaction scope(*connection);
        auto built = build();
        for (auto& j : built)
            journals->AddEntry_woc(j, "booker");
        oneByOne = journalRows();
        oneByOneNumbers = numbers(built);
    }  // rolled back
    {
        TTransaction scope(*connection);
        auto built = build();
        std::vector<TEntryJournal*> entries;
        for (auto& j : built)
            entries.push_back(&j);
        // Takes pointers so it can write numbers and the owner back into the caller's journals,
        // which numbers() then reads.
        journals->AddEntries_woc(entries, "booker");
        together = journalRows();
        togetherNumbers = numbers(built);
        scope.Commit();
    }
    EXPECT_EQ(togetherNumbers, oneByOneNumbers);
    // The first GJ case gets 2 because the sale holds 1. The first CI case gets 5, one past the 4
    // inserted without a counter.
    EXPECT_EQ(oneByOneNumbers.first(), "2/2/2 booker");
    EXPECT_EQ(oneByOneNumbers[2], "5/5/5 booker");
    EXPECT_EQ(together, oneByOne);
    // The -30 case is GJ number 4 on the day, after the sale and the first two cases. Its 3110
    // line was asked to credit -30 and is stored as a debit of 30, and the annotation is kept as
    // written.
    EXPECT_TRUE(oneByOne.contains("W1,2025-04-17,W1,15,GJ,4,3110,W1,11,2,it's %1 %s,30.0000,0.0000"))
        << oneByOne.toStdString();
    EXPECT_EQ(journalRows(), together);  // as committed
}

TEST_F(Journals, JournalsAddedTogetherAreRefusedTogether)
{
    // Uses the journal fixture's texts plus the line-has-no-amount message stored under its own
    // key, so the refusal equals the key it is compared with.
    UseSectionTexts([](const QString& section) {
        TNameValueList texts = JournalTexts(section);
        if (section == TJournalConstants::ManagerClassName())
            texts.Add(TJournal::LineHasNoAmountKey(), TJournal::LineHasNoAmountKey());
        return texts;
    });
    journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
    // COALESCE turns a missing counter list into an empty string instead of NULL, which CONCAT_WS
    // would drop.
    const QString counts =
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_GL_Journal), (SELECT COUNT(*) FROM CRV_GL_JournalItem), "
        "(SELECT COUNT(*) FROM CRV_GL_JournalHistory), (SELECT COALESCE(GROUP_CONCAT(intLastSequence), '') FROM "
        "CRV_GL_JournalCounter))";
    AddSale();
    const QString before = SelectText(counts);
    struct Case
    {
        const char* name;
        const char* debit;
        const char* credit;
        QString refusal;
    };
    const Case cases[] = {
        {"unbalanced", "10", "9", TJournalConstants::JournalIsNotBalanceKey()},
        {"a line of nothing", "0", "0", TJournal::LineHasNoAmountKey()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good journal comes first, so refusing the bad one must also undo the good one's add
        // made in the same call.
        auto good = Journal(kDay, "GJ", {{"1407", A("5"), A("0")}, {"3110", A("0"), A("5")}});
        auto bad = Journal(kDay, "GJ", {{"1407", A(c.debit), A("0")}, {"3110", A("0"), A(c.credit)}});
        // The scope commits only if the add returns. The throw leaves it uncommitted, and it is
        // rolled back.
        const QString message = RaisedMessage([&] {
            TTransaction scope(*connection);
            journals->AddEntries_woc({&good, &bad}, "booker");
            scope.Commit();
        });
        // The refusal the journal gets on its own.
        const QString alone = RaisedMessage([&] {
            TTransaction scope(*connection);
            journals->AddEntry_woc(bad, "booker");
        });
        EXPECT_EQ(message, c.refusal);
        EXPECT_EQ(alone, c.refusal);
        // The counts and the counter are as before both attempts, so the good journal's number was
        // not kept either.
        EXPECT_EQ(SelectText(counts), before);
    }
    auto outside = Journal(kDay, "GJ", {{"1407", A("5"), A("0")}, {"3110", A("0"), A("5")}});
    // Without an open transaction the call throws an app error and writes nothing.
    EXPECT_THROW(journals->AddEntries_woc({&outside}, "booker"), EAppError);
    EXPECT_EQ(SelectText(counts), before);
}

TEST_F(Journals, TransfersMoveOnlyJournalsThatAreNotPermanent)
{
    const TJournalKey a = AddSale("1");
    const TJournalKey b = AddSale("2");
    // Posted and then locked, b is permanent, and every transfer below must leave it with clerk.
    journals->PostingEntry(b, true, "clerk");
    journals->LockEntry(b, "clerk");
    auto other = Journal(kDay, "GJ", {});
    other.szUserId = "mia";
    journals->AddEntry(other, "mia");

    // Every journal of the listed users in W1 that is not permanent goes to joe. The TRANSFER
    // history row names boss, who made the transfer, not the new owner.
    journals->TransferEntriesByUserId("W1", {"clerk", "mia"}, "joe", "boss");
    EXPECT_EQ(journals->GetEntry(a)->szUserId, "joe");
    EXPECT_EQ(journals->GetEntry(b)->szUserId, "clerk");
    EXPECT_EQ(journals->GetEntry(other.JournalKey())->szUserId, "joe");
    EXPECT_EQ(History(a), QStringList({"ADD clerk", "TRANSFER boss"}));
    EXPECT_EQ(History(b), QStringList({"ADD clerk", "POST clerk", "PERMANENT clerk"}));

    const auto journalA = journals->GetEntry(a);
    const auto journalB = journals->GetEntry(b);
    // With the permanent b in the list the whole call fails with a database error, and a, listed
    // before it, keeps its owner.
    EXPECT_THROW(journals->TransferEntries({journalA.get(), journalB.get()}, "ann", "boss"), EDatabaseError);
    EXPECT_EQ(journals->GetEntry(a)->szUserId, "joe");  // all or nothing
    journals->TransferEntries({journalA.get()}, "ann", "boss");
    EXPECT_EQ(journals->GetEntry(a)->szUserId, "ann");
}

TEST_F(Journals, DeleteAllTakesTheUsersUnpostedManualJournals)
{
    const TJournalKey kept = AddSale("1");
    journals->PostingEntry(kept, true, "clerk");
    const TJournalKey gone = AddSale("2");
    // A journal not marked manual is kept, as are posted journals and other users' journals; only
    // clerk's unposted manual journal is deleted.
    auto built = Journal(kDay, "CI", {});
    built.isManual = false;
    journals->AddEntry(built, "clerk");
    auto othersJournal = Journal(kDay, "GJ", {});
    othersJournal.szUserId = "mia";
    journals->AddEntry(othersJournal, "mia");

    journals->DeleteAllEntries("clerk");
    EXPECT_TRUE(journals->IsEntryExist(kept));
    EXPECT_FALSE(journals->IsEntryExist(gone));
    EXPECT_TRUE(journals->IsEntryExist(built.JournalKey()));
    EXPECT_TRUE(journals->IsEntryExist(othersJournal.JournalKey()));
}

TEST_F(Journals, UsersSeeTheirOwnLinesUnlessTheirGroupSeesAll)
{
    // The two owners differ only where "a_c" has an underscore, which as a LIKE pattern would also
    // match "abc".
    auto own = Journal(kDay, "GJ", {{"1407", A("1"), A("0")}});
    own.szUserId = "a_c";
    journals->AddEntry(own, "a_c");
    auto others = Journal(kDay, "GJ", {{"1407", A("2"), A("0")}});
    others.szUserId = "abc";
    journals->AddEntry(others, "abc");

    // A W1 user in the AUDIT group; the browse checks the user's groups against the view-whole
    // setting.
    TEntryUser user;
    user.szUserId = "a_c";
    user.szWorkplaceId = "W1";
    auto group = std::make_unique<TEntryUserGroup>();
    group->szGroupId = "AUDIT";
    user.Groups.push_back(std::move(group));
    auto lines = [&](const QString& keyword) {
        TQuery dataset;
        journals->PrepareDataBrowserJournalItem(user, false, dataset, TBrowseFilter().SetKeyword(keyword));
        QStringList users;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            users << dataset.FieldByName("szUserId").AsString();
        users.sort();
        return users;
    };
    EXPECT_EQ(lines(""), QStringList({"a_c"}));  // "_" is no wildcard here
    // A keyword in reference form narrows the lines to that journal; the other user's journal
    // number 2 stays hidden even when named.
    EXPECT_EQ(lines("2025-04-17.GJ.15.1"), QStringList({"a_c"}));
    EXPECT_EQ(lines("2025-04-17.GJ.15.2"), QStringList());
    // The configured list matches the user's AUDIT group despite the different case and the space
    // after the comma, and both owners' lines then show.
    factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig(TJournalConstants::ManagerClassName(), "W1", TJournalConstants::ViewWholeJournalUserGroupsKey(),
                       "SALES, audit");
    EXPECT_EQ(lines(""), QStringList({"a_c", "abc"}));

    // The transfer list shows both journals while the financial year is 2025 and none once it is
    // 2026, so journals dated before the year are left out.
    TQuery transfer;
    journals->PrepareDataBrowserJournalTransfer(user, transfer, TBrowseFilter());
    EXPECT_EQ(transfer.RecordCount(), 2);
    SetFinancialYear("2026");
    journals->PrepareDataBrowserJournalTransfer(user, transfer, TBrowseFilter());
    EXPECT_EQ(transfer.RecordCount(), 0);
}

TEST_F(Journals, ASubjectOnAJournalLineCountsAsUsed)
{
    auto* subjects = factory->Get<ICos>(TCosConstants::ManagerClassName());
    // Whether a subject counts as used depends on the workplace: the sale's lines use subject 11
    // of W1, and subject 11 of W2 stays unused.
    EXPECT_FALSE(subjects->IsSubjectAlreadyUsed("W1", "11"));
    AddSale();
    EXPECT_TRUE(subjects->IsSubjectAlreadyUsed("W1", "11"));
    EXPECT_FALSE(subjects->IsSubjectAlreadyUsed("W2", "11"));
}

namespace {
// A log-on of its own: a connection and a factory, as a second client has.
struct TClient
{
    // Each client opens a connection of its own, so its transactions are separate from the
    // fixture's connection and from the other clients'.
    TClient() : connection(TTestDatabase::Instance().NewConnection())
    {
        TManagerEnvironment environment;
        environment.connection = connection.get();
        // The client has no current user; its calls pass the user ids explicitly.
        environment.currentUser = [] { return nullptr; };
        environment.sectionTexts = TJournalDatabaseTest::JournalTexts;
        factory = std::make_unique<TFactoryObject>(std::move(environment));
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
    }
    // Declared before factory, so the factory, which was given this connection's raw pointer, is
    // destroyed first.
    std::unique_ptr<TDbConnection> connection;
    std::unique_ptr<TFactoryObject> factory;
    IJournal* journals = nullptr;
};
}  // namespace

TEST_F(Journals, ConcurrentClientsNeverShareANumberNorPostOneJournalTwice)
{
    // Ten clients each add 100 journals on the same key at the same time, 1000 in all.
    constexpr int kClients = 10;
    constexpr int kJournalsEach = 100;
    std::vector<std::unique_ptr<TClient>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<TClient>());
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (auto& client : clients)
        threads.emplace_back([&, c = client.get()] {
            for (int n = 0; n < kJournalsEach; ++n) {
                try {
                    auto j = Journal(kDay, "GJ", {});
                    c->journals->AddEntry(j, "clerk");
                } catch (const std::exception&) {
                    // Any exception is counted rather than ending the thread, so a failed add
                    // shows up in the total.
                    ++failures;
                }
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    // All 1000 are stored, with 1000 distinct numbers and a highest of 1000, so the numbers run
    // from 1 to 1000 with no gap or repeat.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), kClients * kJournalsEach);
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT intSequence) FROM CRV_GL_Journal"), kClients * kJournalsEach);
    EXPECT_EQ(SelectCount("SELECT MAX(intSequence) FROM CRV_GL_Journal"), kClients * kJournalsEach);

    const TJournalKey sale = AddSale();
    std::atomic<int> posted = 0;
    std::vector<QString> refusals(2);
    std::vector<std::thread> posters;
    for (int i = 0; i < 2; ++i)
        posters.emplace_back([&, i, c = clients[i].get()] {
            // RaisedMessage gives an empty string when the call does not throw, so the thread that
            // posted leaves "".
            refusals[i] = RaisedMessage([&] {
                c->journals->PostingEntry(sale, true, "clerk");
                ++posted;
            });
        });
    for (auto& t : posters)
        t.join();
    EXPECT_EQ(posted, 1);
    QStringList messages = {refusals[0], refusals[1]};
    // Sorting puts the empty message first whichever thread won.
    messages.sort();
    EXPECT_EQ(messages, QStringList({"", TJournalConstants::NotReadyToBePostedKey()}));
    // The sale appears in the ledger once.
    EXPECT_EQ(LedgerRows(), QStringList({"1407 640.4000/0.0000", "2310 0.0000/640.4000", "3110 0.0000/640.4000"}));
}

TEST(JournalReference, ARoundTripKeepsTheKeyAndABadNumberWritesNothing)
{
    const TJournalKey key{"W1", QDate(2012, 3, 5), "OBJ", "JV", 2};
    QDate date;
    QString type;
    QString object;
    int sequence = 0;
    // Split parses the reference back into its parts and returns true when it succeeds.
    ASSERT_TRUE(TJournalReference::Split(key.Reference(), date, type, object, sequence));
    EXPECT_EQ(date, key.dtmDate);
    EXPECT_EQ(type, key.szTranscTypeId);  // by meaning: the type is the second part, the object the third
    EXPECT_EQ(object, key.szObjectId);
    EXPECT_EQ(sequence, 2);

    // A marker date that Split must leave as it is when it throws.
    date = QDate(2000, 1, 1);
    // The number part "x" is not an integer, so Split throws an app error.
    EXPECT_THROW(TJournalReference::Split("2012-03-05.JV.OBJ.x", date, type, object, sequence), EAppError);
    EXPECT_EQ(date, QDate(2000, 1, 1));  // the sequence is checked before any output is written
    // Actions map to the names written in the history; a value with no action maps to an empty
    // name.
    EXPECT_EQ(JournalActionName(jaTransfer), "TRANSFER");
    EXPECT_EQ(JournalActionName(6), "");
}
