/*
 * Tests the ledger manager against a real database. SetUp builds a shared fixture: four
 * workplaces, a two-level chart of accounts, object and subject '15' in each workplace, empty
 * ledger and opening-balance tables, and a CLERK logged on in W1. Each test posts through ILedger
 * and then reads the stored rows back with plain SQL through Stored, so the checks cover what
 * reached the tables and not only what the manager reports. A test that needs a different user
 * calls LogOn again, which also fetches the ledger from the factory again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/Errors.h"
#include "ledger/InterfaceCos.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Amounts are parsed from text so each test states exact decimals. Object and subject default to
// '15', the only ids the fixture creates in every workplace.
TEntryLedger Row(const QString& wp, int year, int month, const QString& account, const QString& debit,
                 const QString& credit, const QString& object = "15", const QString& subject = "15")
{
    TEntryLedger e;
    e.szWorkplaceId = wp;
    e.intYear = year;
    e.intMonth = static_cast<qint16>(month);
    e.szAccountId = account;
    e.szObjectId = object;
    e.szSubjectId = subject;
    e.decDebit = TAmount::Parse(debit);
    e.decCredit = TAmount::Parse(credit);
    return e;
}

// Builds an opening-balance record. It is a ledger row for month 0, and the tests read it back
// from the ledger under month 0 once it is locked.
TEntryDataInitialization Opening(const QString& wp, int year, const QString& account, const QString& debit,
                                 const QString& credit, bool locked = false)
{
    TEntryDataInitialization e;
    // Assigns through the TEntryLedger base, so this copies only the ledger fields. isLocked is
    // set afterwards and is not overwritten.
    static_cast<TEntryLedger&>(e) = Row(wp, year, 0, account, debit, credit);
    e.isLocked = locked;
    return e;
}
}  // namespace

// The ledger against the server: workplaces W1, W2 and the look-alikes L_1 and LX1, the accounts
// 1407 (under 14) and 2110 (under 21), and object and subject 15 in every workplace.
class LedgerTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        const QStringList workplaces = {"W1", "W2", "L_1", "LX1"};
        AddWorkplaces(workplaces);
        // INSERT IGNORE lets charts left by an earlier test stay without duplicate-key errors. The
        // ledger tables are emptied below instead, because their contents must start fresh.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('14', 'Receivables', 1, 2, '1', 1, 1, 0, '1'), ('1407', 'Customers', 2, 0, '14', 1, 0, 0, '14,1'), "
            "('21', 'Payables', 1, 2, '2', 1, 1, 0, '2'), ('2110', 'Suppliers', 2, 0, '21', 1, 0, 0, '21,2')");
        for (const QString& wp : workplaces) {
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Ann', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
        }
        Exec("DELETE FROM CRV_GL_Ledger");
        // Rows are unlocked before the delete so that locked opening balances left by an earlier
        // test are removed as well.
        Exec("UPDATE CRV_GL_LedgerDataInitialization SET isLocked = 0");
        Exec("DELETE FROM CRV_GL_LedgerDataInitialization");
        // The default user belongs only to CLERK, which no test puts in the edit groups set by
        // SetEditGroups.
        LogOn("W1", {"CLERK"});
    }

    // Replaces the current user with one holding exactly the given groups. It maps the two ledger
    // message keys to "no access" and "not found", the texts that RaisedMessage is compared with.
    // Only after that does it fetch the ledger from the factory.
    void LogOn(const QString& workplace, const QStringList& groups)
    {
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = workplace;
        for (const QString& g : groups) {
            auto group = std::make_unique<TEntryUserGroup>();
            group->szGroupId = g;
            currentUser->Groups.push_back(std::move(group));
        }
        UseSectionTexts([](const QString&) {
            TNameValueList texts;
            texts.Add(TLedgerConstants::NoAccessToEditLockedDataKey(), "no access");
            texts.Add(TLedgerConstants::NoDataInitializationEntryFoundKey(), "not found");
            return texts;
        });
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
    }

    // "debit/credit" of the ledger row, "" when there is none.
    QString Stored(const QString& table, const QString& wp, int year, int month, const QString& account)
    {
        // The table name goes in through QString::arg (%1) before TSql::Fill fills the %s and %d
        // value slots. For example, a debit of 125.5 posted twice reads back as "251/0", because
        // ToString drops trailing zeros.
        const QString sql = QString(
                                "SELECT decDebit, decCredit FROM %1 WHERE szWorkplaceId = %s AND intYear = %d "
                                "AND intMonth = %d AND szAccountId = %s")
                                .arg(table);
        auto q =
            connection->Open(TSql::Fill(sql, {TSql::Text(wp), TSql::Int(year), TSql::Int(month), TSql::Text(account)}));
        // No row gives an empty string, which keeps "absent" apart from a stored "0/0".
        if (q->Eof())
            return QString();
        return q->Fields(0).AsAmount().ToString() + "/" + q->Fields(1).AsAmount().ToString();
    }
    QString Ledger(const QString& wp, int year, int month, const QString& account)
    {
        return Stored("CRV_GL_Ledger", wp, year, month, account);
    }
    QString OpeningBalance(const QString& wp, int year, const QString& account)
    {
        return Stored("CRV_GL_LedgerDataInitialization", wp, year, 0, account);
    }
    // Stores a comma-separated group list under the TLedger configuration for one workplace. The
    // ledger checks this list before it lets a user change an opening balance.
    void SetEditGroups(const QString& wp, const QString& groups)
    {
        Exec(TSql::Fill(
            "CALL Configuration_UpdateConfig('TLedger', %s, %s, %s)",
            {TSql::Text(wp), TSql::Text(TLedgerConstants::EditLockedDataUserGroupsKey()), TSql::Text(groups)}));
    }
    // Reads the session counter of executed CALL statements. Fields(1) is the value column of SHOW
    // STATUS. Because the counter is per session, it counts only calls on this test connection.
    qint64 ProcedureCalls()
    {
        auto q = connection->Open("SHOW SESSION STATUS LIKE 'Com_call_procedure'");
        return q->Fields(1).AsString().toLongLong();
    }

    // Set by LogOn, so it is valid from SetUp onwards.
    ILedger* ledger = nullptr;
};

// With the add flag the amounts are summed onto the existing row: 125.5 + 125.5 = 251. Without it
// they replace the row (80). The key stays the same, so there is still one row.
TEST_F(LedgerTest, AddFlagAddsToTheRowOrSetsIt)
{
    ledger->AddEntry(Row("W1", 2025, 4, "1407", "125.5", "0"), true);
    ledger->AddEntry(Row("W1", 2025, 4, "1407", "125.5", "0"), true);
    EXPECT_EQ(Ledger("W1", 2025, 4, "1407"), "251/0");
    ledger->AddEntry(Row("W1", 2025, 4, "1407", "80", "0"), false);
    EXPECT_EQ(Ledger("W1", 2025, 4, "1407"), "80/0");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger"), 1);
    // The object and subject belong to the row's workplace.
    EXPECT_EQ(SelectText("SELECT CONCAT(szObjectWpId, szSubjectWpId) FROM CRV_GL_Ledger"), "W1W1");
}

// The balance of a class-1 account is debit minus credit: 123456789012345.6789 − 0.0001 =
// 123456789012345.6788. A double would not hold these 19 significant digits.
TEST_F(LedgerTest, FifteenDigitAmountsRoundTripExactly)
{
    ledger->AddEntry(Row("W1", 2025, 4, "1407", "123456789012345.6789", "0.0001"), false);
    EXPECT_EQ(Ledger("W1", 2025, 4, "1407"), "123456789012345.6789/0.0001");
    EXPECT_EQ(ledger->GetBalance("W1", "", "", 2025, 4, "1407", false).ToString(), "123456789012345.6788");
}

// The _woc variant must raise when no transaction is open, and it must leave the table untouched.
TEST_F(LedgerTest, AddEntryWocRefusesToRunOutsideATransaction)
{
    EXPECT_FALSE(RaisedMessage([&] { ledger->AddEntry_woc(Row("W1", 2025, 4, "1407", "1", "0"), true); }).isEmpty());
    EXPECT_EQ(Ledger("W1", 2025, 4, "1407"), "");
}

// Two connections each run the procedure 500 times and commit after each call. FromRaw(1) is the
// smallest unit, and 1000 units read as 0.1. Any lost update between the two sessions would leave
// less than that, and a duplicate insert would leave two rows.
TEST_F(LedgerTest, ConcurrentAddsOntoOneRowAllCount)
{
    const QString call = TSql::Fill("CALL Ledger_AddLedger('W1', 2025, 4, '1407', '15', '15', %s, 0, True)",
                                    {TSql::Amount(TAmount::FromRaw(1))});
    auto first = TTestDatabase::Instance().NewConnection();
    auto second = TTestDatabase::Instance().NewConnection();
    auto post = [&call](TDbConnection* c) {
        for (int i = 0; i < 500; ++i) {
            c->ExecSQL(call);
            c->Commit();
        }
    };
    std::thread a(post, first.get());
    std::thread b(post, second.get());
    a.join();
    b.join();
    EXPECT_EQ(Ledger("W1", 2025, 4, "1407"), "0.1/0");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger"), 1);
}

// Fixture totals for W1/1407: opening 1000, debit 300 in month 2, credit 120.25 in month 6, which
// makes 1179.75 for the year. W2 adds 50, so all workplaces give 1229.75. W1/2110 has a credit of
// 300, which reads as +300 because class 2 is negated.
TEST_F(LedgerTest, BalanceOverOneFixture)
{
    ledger->AddEntry(Row("W1", 2025, 0, "1407", "1000", "0"), false);
    ledger->AddEntry(Row("W1", 2025, 2, "1407", "300", "0"), false);
    ledger->AddEntry(Row("W1", 2025, 6, "1407", "0", "120.25"), false);
    ledger->AddEntry(Row("W1", 2025, 2, "2110", "0", "300"), false);
    ledger->AddEntry(Row("W2", 2025, 2, "1407", "50", "0"), false);
    ledger->AddEntry(Row("W1", 2024, 2, "1407", "7", "0"), false);  // another year counts nowhere

    struct Case
    {
        QString workplace, object, subject, account;
        int month;
        bool beginning;
        QString balance;
    };
    // Each case traces through this fixture. For example, month 2 with beginning gives 1000 + 300
    // = 1300, and "1" as the object matches object 15 by prefix. The last case repeats the first
    // one, which must still give 1179.75 after all the other queries.
    const Case cases[] = {
        {"W1", "", "", "1407", 0, true, "1179.75"},   // month 0 with beginning: the whole year
        {"W1", "", "", "1407", 2, true, "1300"},      // the opening and months 1..2
        {"W1", "", "", "1407", 6, false, "-120.25"},  // month 6 alone
        {"W1", "", "", "1407", 0, false, "1000"},     // the opening month alone
        {"W1", "", "", "2110", 0, true, "300"},       // class 2 reads negated
        {"", "", "", "1407", 0, true, "1229.75"},     // every workplace
        {"W1", "", "", "14", 0, true, "1179.75"},     // a parent covers the accounts below it
        {"W1", "15", "15", "1407", 0, true, "1179.75"},
        {"W1", "1", "", "1407", 0, true, "1179.75"},  // object prefix
        {"W1", "16", "", "1407", 0, true, "0"},
        {"W_", "", "", "1407", 0, true, "0"},  // a wildcard in an id is an ordinary character
        {"W1", "", "", "140_", 0, true, "0"},
        {"W1", "", "", "1407", 0, true, "1179.75"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            ledger->GetBalance(c.workplace, c.object, c.subject, 2025, c.month, c.account, c.beginning).ToString(),
            c.balance)
            << c.workplace.toStdString() << " " << c.account.toStdString() << " month " << c.month;
}

// W2's month-2 row is left out because only the opening row counts. An empty workplace sums W1's
// 1000 and W2's 40 into 1040. A year with no opening row gives 0.
TEST_F(LedgerTest, CashAndBankBalanceIsTheOpeningUnderTheParentAccountOfTheSetting)
{
    Exec("CALL Configuration_UpdateConfig('TCommon', 'W1', 'Common - cash and bank parent account id', '14')");
    ledger->AddEntry(Row("W2", 2025, 0, "1407", "40", "0"), false);
    ledger->AddEntry(Row("W2", 2025, 2, "1407", "50", "0"), false);
    ledger->AddEntry(Row("W1", 2025, 0, "1407", "1000", "0"), false);
    EXPECT_EQ(ledger->GetCashAndBankBalance("W2", 2025).ToString(), "40");
    EXPECT_EQ(ledger->GetCashAndBankBalance("", 2025).ToString(), "1040");
    EXPECT_EQ(ledger->GetCashAndBankBalance("W2", 2026).ToString(), "0");
}

TEST_F(LedgerTest, FiscalYearQueries)
{
    // With no rows at all, the minimum year is 0 rather than an error.
    EXPECT_EQ(ledger->GetMinimumFiscalYear("W1"), 0);
    EXPECT_FALSE(ledger->IsFiscalYearEntriesFound("W1", 2025));
    ledger->AddEntry(Row("W1", 2024, 3, "1407", "1", "0"), true);
    ledger->AddEntry(Row("W1", 2026, 3, "1407", "1", "0"), true);
    ledger->AddEntry(Row("W2", 2020, 3, "1407", "1", "0"), true);
    EXPECT_EQ(ledger->GetMinimumFiscalYear("W1"), 2024);
    EXPECT_EQ(ledger->GetMaximumFiscalYear("W1"), 2026);
    // An empty workplace id spans all workplaces, so W2's 2020 becomes the minimum.
    EXPECT_EQ(ledger->GetMinimumFiscalYear(""), 2020);
    EXPECT_TRUE(ledger->IsFiscalYearEntriesFound("W1", 2024));
    EXPECT_FALSE(ledger->IsFiscalYearEntriesFound("W1", 2025));

    EXPECT_EQ(ledger->GetUnclosedInitDataYear("W1"), 0);
    EXPECT_EQ(ledger->GetCurrentInitYear("W1"), 0);
    ledger->AddEntryDataInitialization(Opening("W1", 2023, "1407", "5", "0", true));
    ledger->AddEntryDataInitialization(Opening("W1", 2024, "1407", "5", "0"));
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "1407", "5", "0"));
    // 2023 is locked, so the unclosed year is 2024, the earlier of the two unlocked years. The
    // current init year is the latest one, 2025. The record count covers the whole table.
    EXPECT_EQ(ledger->GetUnclosedInitDataYear("W1"), 2024);
    EXPECT_EQ(ledger->GetCurrentInitYear("W1"), 2025);
    EXPECT_EQ(ledger->GetRecordCountDataInitialization(), 3);
}

TEST_F(LedgerTest, OpeningBalanceChangeNeedsTheEditGroupAndAnExistingRow)
{
    SetEditGroups("W1", "ACCOUNTING, AUDIT");
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "1407", "100", "0"));

    // The CLERK user is not in ACCOUNTING or AUDIT, so the change is refused and the stored
    // opening balance stays at 100.
    EXPECT_EQ(RaisedMessage([&] { ledger->UpdateEntryDataInitialization(Opening("W1", 2025, "1407", "999", "0")); }),
              "no access");
    EXPECT_EQ(OpeningBalance("W1", 2025, "1407"), "100/0");

    // The user's "audit" matches the configured " AUDIT" despite the case and the space after the
    // comma, so the group check passes.
    LogOn("W1", {"CLERK", "audit"});
    // The group check passes here, but 2110 has no opening row, so the update is refused with "not
    // found".
    EXPECT_EQ(RaisedMessage([&] { ledger->UpdateEntryDataInitialization(Opening("W1", 2025, "2110", "1", "0")); }),
              "not found");
    ledger->UpdateEntryDataInitialization(Opening("W1", 2025, "1407", "120", "0"));
    EXPECT_EQ(OpeningBalance("W1", 2025, "1407"), "120/0");
    EXPECT_EQ(Ledger("W1", 2025, 0, "1407"), "");  // unlocked: not yet in the ledger
    auto stored = ledger->GetEntryDataInitialization("W1", 2025, 0, "1407", "15", "15");
    ASSERT_TRUE(stored);
    // An unlocked row changes only in the opening-balance table, and it is not marked as edited.
    EXPECT_FALSE(stored->isEdited);
}

TEST_F(LedgerTest, ChangingALockedOpeningBalanceRewritesItsLedgerRow)
{
    SetEditGroups("W1", "ACCOUNTING");
    LogOn("W1", {"ACCOUNTING"});
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "1407", "100", "0"));
    ledger->LockEntryDataInitialization(Opening("W1", 2025, "1407", "100", "0"));
    EXPECT_EQ(Ledger("W1", 2025, 0, "1407"), "100/0");

    // Because the row is locked, the update rewrites its month-0 ledger row too and marks the
    // record as edited.
    ledger->UpdateEntryDataInitialization(Opening("W1", 2025, "1407", "0", "35.5"));
    EXPECT_EQ(OpeningBalance("W1", 2025, "1407"), "0/35.5");
    EXPECT_EQ(Ledger("W1", 2025, 0, "1407"), "0/35.5");
    auto stored = ledger->GetEntryDataInitialization("W1", 2025, 0, "1407", "15", "15");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isLocked);
    EXPECT_TRUE(stored->isEdited);
}

TEST_F(LedgerTest, LockingWritesTheStoredOpeningIntoTheLedger)
{
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "1407", "100", "0"));
    // Locking again (or with an outdated record) keeps ledger and opening balance equal.
    ledger->LockEntryDataInitialization(Opening("W1", 2025, "1407", "999", "0"));
    ledger->LockEntryDataInitialization(Opening("W1", 2025, "1407", "100", "0"));
    EXPECT_EQ(Ledger("W1", 2025, 0, "1407"), "100/0");
    // W2 has no opening rows at all, and that counts as not permanent.
    EXPECT_TRUE(ledger->IsAllDataInitializationPermanent("W1"));
    EXPECT_FALSE(ledger->IsAllDataInitializationPermanent("W2"));

    // Locking a record that does not exist raises, and no ledger row appears.
    EXPECT_FALSE(
        RaisedMessage([&] { ledger->LockEntryDataInitialization(Opening("W1", 2025, "2110", "1", "0")); }).isEmpty());
    EXPECT_EQ(Ledger("W1", 2025, 0, "2110"), "");
}

// L_1 and LX1 differ only where a LIKE pattern would treat '_' as a wildcard. Locking all of L_1
// must therefore leave LX1's row unlocked and out of the ledger.
TEST_F(LedgerTest, LockAllTakesOnlyTheWorkplacesUnlockedRows)
{
    ledger->AddEntryDataInitialization(Opening("L_1", 2025, "1407", "10", "0"));
    ledger->AddEntryDataInitialization(Opening("L_1", 2025, "2110", "0", "10"));
    ledger->AddEntryDataInitialization(Opening("LX1", 2025, "1407", "3", "0"));
    ledger->AddEntry(Row("L_1", 2025, 0, "1407", "500", "0"), false);  // carried earlier: set, not added

    auto unlocked = ledger->GetEntriesDataInitializationUnlocked("L_1");
    ASSERT_TRUE(unlocked);
    EXPECT_EQ(unlocked->size(), 2u);
    // This check spans every workplace. It stays false until LX1 is locked as well.
    EXPECT_FALSE(ledger->IsAllDataInitializationSaved());

    ledger->LockAllEntriesDataInitialization("L_1");
    EXPECT_EQ(Ledger("L_1", 2025, 0, "1407"), "10/0");
    EXPECT_EQ(Ledger("L_1", 2025, 0, "2110"), "0/10");
    EXPECT_EQ(Ledger("LX1", 2025, 0, "1407"), "");
    // When nothing is left unlocked, the call returns an empty (false) result and not an empty
    // list.
    EXPECT_FALSE(ledger->GetEntriesDataInitializationUnlocked("L_1"));
    EXPECT_TRUE(ledger->GetEntriesDataInitializationUnlocked("LX1"));

    ledger->LockAllEntriesDataInitialization("LX1");
    EXPECT_TRUE(ledger->IsAllDataInitializationSaved());
}

// W1 holds only a locked row and W2 holds none, so neither LockAll call may run a procedure or
// leave a write pending.
TEST_F(LedgerTest, LockAllWithNothingUnlockedRunsNoStatement)
{
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "1407", "10", "0", true));
    const qint64 before = ProcedureCalls();
    ledger->LockAllEntriesDataInitialization("W1");
    ledger->LockAllEntriesDataInitialization("W2");
    EXPECT_EQ(ProcedureCalls(), before);
    EXPECT_FALSE(connection->HasPendingWrites());
}

TEST_F(LedgerTest, DeletingLeavesLockedOpeningBalancesAlone)
{
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "1407", "10", "0", true));
    ledger->AddEntryDataInitialization(Opening("W1", 2025, "2110", "0", "10"));
    ledger->AddEntryDataInitialization(Opening("W2", 2025, "2110", "0", "4"));
    EXPECT_EQ(Ledger("W1", 2025, 0, "1407"), "10/0");  // added locked: in the ledger at once

    // Deleting a locked opening balance raises and keeps the row.
    EXPECT_FALSE(
        RaisedMessage([&] { ledger->DeleteEntryDataInitialization("W1", 2025, 0, "1407", "15", "15"); }).isEmpty());
    EXPECT_EQ(OpeningBalance("W1", 2025, "1407"), "10/0");

    // Only W1's unlocked row goes. The locked 1407 row stays, and W2 is untouched.
    ledger->DeleteAllEntriesDataInitialization("W1");
    EXPECT_EQ(OpeningBalance("W1", 2025, "1407"), "10/0");
    EXPECT_EQ(OpeningBalance("W1", 2025, "2110"), "");
    EXPECT_EQ(OpeningBalance("W2", 2025, "2110"), "0/4");

    ledger->DeleteEntryDataInitialization("W2", 2025, 0, "2110", "15", "15");
    EXPECT_FALSE(ledger->IsDataInitializationExist("W2", 2025, 0, "2110", "15", "15"));
    EXPECT_TRUE(ledger->IsDataInitializationExist("W1", 2025, 0, "1407", "15", "15"));
}

TEST_F(LedgerTest, RowsNeedTheirChartsAndKeepThemInUse)
{
    // An object or account that does not exist is refused; a subject in use cannot go.
    EXPECT_FALSE(RaisedMessage([&] { ledger->AddEntry(Row("W1", 2025, 1, "1407", "1", "0", "99"), true); }).isEmpty());
    // Account 9999 is not in the chart, so the row is refused just like object 99, and nothing is
    // stored.
    EXPECT_FALSE(RaisedMessage([&] { ledger->AddEntry(Row("W1", 2025, 1, "9999", "1", "0"), true); }).isEmpty());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger"), 0);

    auto* cos = factory->Get<ICos>(TCosConstants::ManagerClassName());
    EXPECT_FALSE(cos->IsSubjectAlreadyUsed("W2", "15"));
    // An opening balance is enough to mark W2's subject as used. W1's subject 15 counts as used
    // only once a ledger row refers to it.
    ledger->AddEntryDataInitialization(Opening("W2", 2025, "1407", "1", "0"));
    EXPECT_TRUE(cos->IsSubjectAlreadyUsed("W2", "15"));
    EXPECT_FALSE(cos->IsSubjectAlreadyUsed("W1", "15"));
    ledger->AddEntry(Row("W1", 2025, 1, "1407", "1", "0"), true);
    EXPECT_TRUE(cos->IsSubjectAlreadyUsed("W1", "15"));
}

TEST_F(LedgerTest, BrowsingFindsRowsByKeywordWithTheirNames)
{
    ledger->AddEntry(Row("W1", 2025, 1, "1407", "1", "0"), true);
    ledger->AddEntry(Row("W1", 2025, 1, "2110", "0", "1"), true);
    ledger->AddEntryDataInitialization(Opening("W2", 2025, "1407", "1", "0"));
    TQuery q;
    // "suppl" matches the account name "Suppliers" regardless of case, so only the 2110 row is
    // returned, joined with its object name.
    ledger->PrepareDataBrowserLedger(q, TBrowseFilter().SetKeyword("suppl"));
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("szAccountId").AsString(), "2110");
    EXPECT_EQ(q.FieldByName("szObjectName").AsString(), "Shop");
    q.Next();
    EXPECT_TRUE(q.Eof());

    TQuery init;
    // The data-initialization browser filters by workplace and by a keyword on the subject name.
    // W1 has no opening rows, so its browse is empty.
    ledger->PrepareDataBrowserDataInitialization(init, TBrowseFilter().SetWorkplace("W2").SetKeyword("ann"));
    ASSERT_FALSE(init.Eof());
    EXPECT_EQ(init.FieldByName("szWpName").AsString(), "W2");
    EXPECT_EQ(init.FieldByName("szSubjectName").AsString(), "Ann");
    ledger->PrepareDataBrowserDataInitialization(init, TBrowseFilter().SetWorkplace("W1"));
    EXPECT_TRUE(init.Eof());
}
