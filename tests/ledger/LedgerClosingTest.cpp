/*
 * Tests ILedger::ClosingFiscalYear against the test database. SetUp builds the same charts of
 * accounts, objects and subjects for workplaces W1, W12 and W_, sets fiscal year 2025 and the
 * closing groups for each, and empties the ledger and opening tables. It sets the profit accounts
 * for W1 only and gives the closing a group list holding ACCOUNTING. BuildW1 writes locked
 * openings and posted months for W1, and Month reads a month back as "account debit/credit"
 * strings. The tests cover carried balances, reclosing, closing several years, refusals, unlocked
 * openings, look-alike workplace ids and two closings running at once.
 */
#include <gtest/gtest.h>

#include <future>

#include "framework/Errors.h"
#include "framework/Transaction.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/JournalReference.h"
#include "tests/support/LockWait.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Builds one ledger row with object and subject both 15; month 0 is the opening month that Opening
// uses.
TEntryLedger Row(const QString& wp, int year, int month, const QString& account, const QString& debit,
                 const QString& credit)
{
    TEntryLedger e;
    e.szWorkplaceId = wp;
    e.intYear = year;
    e.intMonth = static_cast<qint16>(month);
    e.szAccountId = account;
    e.szObjectId = "15";
    e.szSubjectId = "15";
    e.decDebit = TAmount::Parse(debit);
    e.decCredit = TAmount::Parse(credit);
    return e;
}
}  // namespace

// The closing of W1's 2025: last-year profit 2320, current profit 2310 (which the posting mirrors
// every income-statement line onto). Openings: 1407 D 5,000; 2110 C 3,000; 2320 C 2,000. Posted:
// April 1407 D 1,240.60 / 3110 C 1,240.60; September 3210 D 310 / 1407 C 310.
class LedgerClosingTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W12", "W_"});
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('14', 'Receivables', 1, 2, '1', 1, 1, 0, '1'), ('1407', 'Customers', 2, 0, '14', 1, 0, 0, '14,1'), "
            "('21', 'Payables', 1, 2, '2', 1, 1, 0, '2'), ('2110', 'Suppliers', 2, 0, '21', 1, 0, 0, '21,2'), "
            "('23', 'Equity', 1, 2, '2', 1, 1, 0, '2'), ('2310', 'Current profit', 2, 0, '23', 1, 0, 0, '23,2'), "
            "('2320', 'Last year profit', 2, 0, '23', 1, 0, 0, '23,2'), "
            "('31', 'Sales', 1, 2, '3', 1, 1, 0, '3'), ('3110', 'Shop sales', 2, 0, '31', 1, 0, 0, '31,3'), "
            "('32', 'Costs', 1, 2, '3', 1, 1, 0, '3'), ('3210', 'Rent', 2, 0, '32', 1, 0, 0, '32,3')");
        // Each workplace gets its own object and subject 15, fiscal year 2025 and the groups
        // allowed to close.
        for (const QString wp : {"W1", "W12", "W_"}) {
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Ann', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            SetConfig("TLedger", wp, TLedgerConstants::FinancialYearKey(), "2025");
            SetConfig("TLedger", wp, TLedgerConstants::ClosingUserGroupsKey(), "CLOSERS,ACCOUNTING");
        }
        Exec("DELETE FROM CRV_GL_Ledger");
        // Openings are unlocked before the delete, so every test starts with no opening rows at
        // all.
        Exec("UPDATE CRV_GL_LedgerDataInitialization SET isLocked = 0");
        Exec("DELETE FROM CRV_GL_LedgerDataInitialization");
        // Only W1 gets profit accounts here; the W_ test sets its current profit account itself.
        SetConfig("TCommon", "W1", TLedgerConstants::CurrentProfitAccountKey(), "2310");
        SetConfig("TCommon", "W1", TLedgerConstants::LastYearProfitAccountKey(), "2320");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // The texts keep their %s and %d slots so the tests can compare filled-in messages: "empty
        // setting " followed by the key, and "year 2025, 2 rows".
        UseSectionTexts([](const QString&) {
            TNameValueList texts;
            texts.Add(TLedgerConstants::NoAccessRightToDoClosingKey(), "no closing right");
            texts.Add(TLedgerConstants::ClosingSettingIsEmptyKey(), "empty setting %s");
            texts.Add(TLedgerConstants::ClosingProgressInfoKey(), "year %d, %d rows");
            return texts;
        });
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
        // ACCOUNTING is one of the two groups in "CLOSERS,ACCOUNTING", so the list passed as
        // closers is allowed to close.
        closers.push_back(std::make_unique<TEntryUserGroup>());
        closers.back()->szGroupId = "ACCOUNTING";
    }
    void TearDown() override
    {
        // Disconnects the progress callback, whose lambda captures a list local to its test.
        TManagerProgress::Connect({}, {});
        TDatabaseTest::TearDown();
    }
    void SetConfig(const QString& owner, const QString& wp, const QString& key, const QString& value)
    {
        Exec(TSql::Fill("CALL Configuration_UpdateConfig(%s, %s, %s, %s)",
                        {TSql::Text(owner), TSql::Text(wp), TSql::Text(key), TSql::Text(value)}));
    }
    QString FiscalYear(const QString& wp)
    {
        // Reads the stored fiscal year straight from the configuration table rather than through a
        // manager, so the test sees what the closing committed.
        return SelectText(
            TSql::Fill("SELECT szValue FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = %s AND "
                       "szObjectId = 'TLedger' AND szConfigId = %s",
                       {TSql::Text(wp), TSql::Text(TLedgerConstants::FinancialYearKey())}));
    }
    // "account debit/credit" of every row of the month, in account order.
    QStringList Month(const QString& wp, int year, int month)
    {
        // ORDER BY 1 sorts by account id, so lists compare in a fixed order.
        auto q =
            connection->Open(TSql::Fill("SELECT szAccountId, decDebit, decCredit FROM CRV_GL_Ledger WHERE "
                                        "szWorkplaceId = %s AND intYear = %d AND intMonth = %d ORDER BY 1",
                                        {TSql::Text(wp), TSql::Int(year), TSql::Int(month)}));
        QStringList rows;
        for (; !q->Eof(); q->Next())
            rows << q->Fields(0).AsString() + " " + q->Fields(1).AsAmount().ToString() + "/" +
                        q->Fields(2).AsAmount().ToString();
        return rows;
    }
    void Opening(const QString& wp, int year, const QString& account, const QString& debit, const QString& credit)
    {
        TEntryDataInitialization e;
        // The opening is filled through its TEntryLedger base part, with month 0.
        static_cast<TEntryLedger&>(e) = Row(wp, year, 0, account, debit, credit);
        ledger->AddEntryDataInitialization(e);
    }
    void Post(const QString& wp, int year, int month, const QString& account, const QString& debit,
              const QString& credit)
    {
        ledger->AddEntry(Row(wp, year, month, account, debit, credit), true);
    }
    void BuildW1()
    {
        Opening("W1", 2025, "1407", "5000", "0");
        Opening("W1", 2025, "2110", "0", "3000");
        Opening("W1", 2025, "2320", "0", "2000");
        // The openings are locked before any month is posted.
        ledger->LockAllEntriesDataInitialization("W1");
        Post("W1", 2025, 4, "1407", "1240.60", "0");
        Post("W1", 2025, 4, "3110", "0", "1240.60");
        // Each income-statement line is mirrored onto 2310: the April credit of 1240.60 on 3110
        // and the September debit of 310 on 3210.
        Post("W1", 2025, 4, "2310", "0", "1240.60");
        Post("W1", 2025, 9, "3210", "310", "0");
        Post("W1", 2025, 9, "2310", "310", "0");
        Post("W1", 2025, 9, "1407", "0", "310");
    }
    // 1407 = 5000 + 1240.60 − 310 = 5930.6; 2110 carries its 3000 credit; 2320 = 2000 + (1240.60 −
    // 310) = 2930.6, the last-year profit plus this year's net profit.
    const QStringList kClosed2026 = {"1407 5930.6/0", "2110 0/3000", "2320 0/2930.6"};

    ILedger* ledger = nullptr;
    TEntryList<TEntryUserGroup> closers;
};

TEST_F(LedgerClosingTest, ClosingCarriesBalancesAndRollsTheProfitOver)
{
    BuildW1();
    QStringList progress;
    TManagerProgress::Connect(
        [&](int percent, const QString& text) { progress << QString::number(percent) + " " + text; }, {});
    ledger->ClosingFiscalYear("W1", 2025, 2026, closers);
    EXPECT_EQ(FiscalYear("W1"), "2026");
    EXPECT_EQ(Month("W1", 2026, 0), kClosed2026);  // no 3110, 3210 or 2310 row
    // The callback is called once, at 100 percent.
    EXPECT_EQ(progress, QStringList{"100 year 2025, 2 rows"});
}

TEST_F(LedgerClosingTest, ReclosingGivesTheSameFiguresAndTouchesNothingElse)
{
    BuildW1();
    ledger->ClosingFiscalYear("W1", 2025, 2026, closers);
    // A later 2026 posting at W1 and W12 rows from both years must come through a second closing
    // unchanged.
    Post("W1", 2026, 2, "2320", "0", "50");
    Post("W12", 2026, 0, "2320", "0", "777");
    Post("W12", 2025, 0, "2320", "0", "111");
    // The same year is closed again, and the 2026 openings come out equal to the first closing
    // rather than doubled.
    ledger->ClosingFiscalYear("W1", 2025, 2026, closers);
    EXPECT_EQ(FiscalYear("W1"), "2026");
    EXPECT_EQ(Month("W1", 2026, 0), kClosed2026);
    EXPECT_EQ(Month("W1", 2026, 2), QStringList{"2320 0/50"});
    EXPECT_EQ(Month("W12", 2026, 0), QStringList{"2320 0/777"});
    // W12 keeps its fiscal year, and its 111 opening of 2025 is not carried.
    EXPECT_EQ(FiscalYear("W12"), "2025");
}

TEST_F(LedgerClosingTest, ClosingSeveralYearsRunsThemInOrder)
{
    BuildW1();
    Post("W1", 2026, 3, "1407", "100", "0");
    Post("W1", 2026, 3, "3110", "0", "100");
    Post("W1", 2026, 3, "2310", "0", "100");
    // Closing 2025 through to 2027 runs 2025→2026 and then 2026→2027; the 2026 sale adds 100 to
    // 1407 (5930.6 + 100 = 6030.6) and, through 2310, to 2320 (2930.6 + 100 = 3030.6).
    ledger->ClosingFiscalYear("W1", 2025, 2027, closers);
    EXPECT_EQ(FiscalYear("W1"), "2027");
    EXPECT_EQ(Month("W1", 2027, 0), (QStringList{"1407 6030.6/0", "2110 0/3000", "2320 0/3030.6"}));
}

TEST_F(LedgerClosingTest, RefusalsWriteNothing)
{
    BuildW1();
    // The 2024 opening is left unlocked, so GetUnclosedInitDataYear reports 2024 until a closing
    // succeeds.
    Opening("W1", 2024, "1407", "9", "0");  // an unlocked opening stays unlocked after a refusal
    TEntryList<TEntryUserGroup> outsiders;
    outsiders.push_back(std::make_unique<TEntryUserGroup>());
    outsiders.back()->szGroupId = "CLOSER";  // a look-alike of CLOSERS
    // "CLOSER" is refused even though it is a prefix of "CLOSERS", so group names must match in
    // full.
    EXPECT_EQ(RaisedMessage([&] { ledger->ClosingFiscalYear("W1", 2025, 2026, outsiders); }), "no closing right");
    SetConfig("TCommon", "W1", TLedgerConstants::LastYearProfitAccountKey(), "");
    // The key name is filled into the %s slot of the message.
    EXPECT_EQ(RaisedMessage([&] { ledger->ClosingFiscalYear("W1", 2025, 2026, closers); }),
              "empty setting " + TLedgerConstants::LastYearProfitAccountKey());
    EXPECT_EQ(FiscalYear("W1"), "2025");
    EXPECT_TRUE(Month("W1", 2026, 0).isEmpty());
    EXPECT_EQ(ledger->GetUnclosedInitDataYear("W1"), 2024);
}

TEST_F(LedgerClosingTest, UnlockedOpeningsOfTheYearAreClosedBeforeTheyAreCarried)
{
    // There is no BuildW1 here: a single unlocked opening of 70 and a posting of 5 in May.
    Opening("W1", 2025, "1407", "70", "0");
    Post("W1", 2025, 5, "1407", "5", "0");
    ledger->ClosingFiscalYear("W1", 2025, 2026, closers);
    // 0 means no unlocked opening year is left, so the closing locked the 2025 opening first.
    EXPECT_EQ(ledger->GetUnclosedInitDataYear("W1"), 0);
    EXPECT_EQ(Month("W1", 2025, 0), QStringList{"1407 70/0"});
    // 70 from the opening plus 5 posted = 75 carried to 2026.
    EXPECT_EQ(Month("W1", 2026, 0), QStringList{"1407 75/0"});
}

TEST_F(LedgerClosingTest, WorkplacesWithLookAlikeIdsNeverMerge)
{
    BuildW1();
    // W_ would match W1 and W12 if it were used as a LIKE pattern, where _ stands for any single
    // character; the closing of W_ must touch only its own rows.
    SetConfig("TCommon", "W_", TLedgerConstants::CurrentProfitAccountKey(), "2310");
    Post("W_", 2025, 1, "1407", "1", "0");
    ledger->ClosingFiscalYear("W_", 2025, 2026, closers);
    // Only W_'s own posting of 1 is carried; W1's figures are not pulled in.
    EXPECT_EQ(Month("W_", 2026, 0), QStringList{"1407 1/0"});
    EXPECT_TRUE(Month("W1", 2026, 0).isEmpty());
    EXPECT_EQ(FiscalYear("W1"), "2025");
}

// Two clients closing one year at once: the second waits at the workplace's guard row, which the
// first wrote (a write, so that two nodes of a cluster order them as well), and then finds the
// figures of one closing, whether the first committed or rolled back.
TEST_F(LedgerClosingTest, TwoClosingsOfOneYearAtOnceFollowEachOther)
{
    struct TCase
    {
        const char* name;
        bool commit;
    };
    const TCase cases[] = {{"the first commits", true}, {"the first rolls back", false}};
    // The observer connection watches the lock wait of the second client and is opened once for
    // both cases.
    auto observer = TTestDatabase::Instance().NewConnection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is rerun so that each case starts from empty tables and a fiscal year of 2025.
        SetUp();
        BuildW1();
        std::promise<qint64> secondId;
        auto secondIdKnown = secondId.get_future();
        std::future<QString> second;
        {
            // The first closing runs inside an open transaction on the fixture connection, so its
            // writes, the guard row among them, stay uncommitted while the second client starts.
            TTransaction scope(*connection);
            ledger->ClosingFiscalYear("W1", 2025, 2026, closers);
            // The second client runs on a thread with its own connection and its own factory, so
            // it is a separate database session; any error comes back as the future's text.
            second = std::async(std::launch::async, [&secondId, this]() -> QString {
                auto own = TTestDatabase::Instance().NewConnection();
                // The connection id is published before the closing starts, so the observer knows
                // which session to watch.
                secondId.set_value(own->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger());
                TManagerEnvironment environment;
                environment.connection = own.get();
                environment.currentUser = [this] { return currentUser.get(); };
                environment.sectionTexts = [](const QString&) { return TNameValueList(); };
                TFactoryObject clientFactory(std::move(environment));
                try {
                    clientFactory.Get<ILedger>(TLedgerConstants::ManagerClassName())
                        ->ClosingFiscalYear("W1", 2025, 2026, closers);
                    return QString();
                } catch (const std::exception& e) {
                    return QString::fromUtf8(e.what());
                }
            });
            // Waits until the second session is blocked on the guard lock; the future lets the
            // check notice if the second finished without waiting.
            ASSERT_TRUE(LockWait::ComesToWait(*observer, secondIdKnown.get(), "Guard", second));
            // Without Commit, the transaction scope ends uncommitted, which is the rollback case.
            if (c.commit)
                scope.Commit();
        }
        // get() is called only after the scope has ended, because the second client stays blocked
        // until the first releases the guard.
        EXPECT_EQ(second.get(), "");
        EXPECT_EQ(FiscalYear("W1"), "2026");
        EXPECT_EQ(Month("W1", 2026, 0), kClosed2026);
    }
}
