/*
 * Tests the IFlexibleKey numbering manager directly against the test database. Each workplace
 * holds schemes with a format, a prefix, a length, and reset and leading-zero flags. A counter is
 * kept per expanded prefix, and a draw expands the format for a date and advances that counter.
 * Numbers are drawn either with GenerateFlexibleKey, which commits on its own, or with the _woc
 * forms inside a transaction the caller owns; Draw wraps the latter. The tests cover format
 * expansion, rollback, unknown schemes, concurrent clients on separate connections, reset,
 * per-workplace storage, browsing, the scheme row's version and waits on the scheme row's lock.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "framework/Transaction.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/LockWait.h"
#include "tests/support/TestDatabase.h"

namespace {
// The description is fixed so the keyword test has known text to search.
TEntryFlexibleKey Scheme(const QString& workplaceId, const QString& id, const QString& format, const QString& prefix,
                         int length, bool reset, bool leadingZero)
{
    TEntryFlexibleKey e;
    e.szWorkplaceId = workplaceId;
    e.szFlexibleKeyId = id;
    e.szFormat = format;
    e.szPrefix = prefix;
    e.intLength = length;
    e.isReset = reset;
    e.isLeadingZero = leadingZero;
    e.szDescription = "Receipts of goods";
    return e;
}

class FlexibleKey : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_SYS_FlexibleKey");
        AddWorkplaces({"W7", "W8"});
        // The manager is taken once per test from the fixture's factory and works on the fixture's
        // connection.
        keys = factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
    }

    // Draws a number inside a transaction of the test's own, as a document's save does.
    QString Draw(const QString& workplaceId, const QString& id, const QDate& date)
    {
        QString number;
        TTransaction scope(*connection);
        // If the draw throws, scope is left without Commit. The rollback test shows such a
        // transaction is undone when it goes out of scope.
        keys->GenerateFlexibleKey_woc(workplaceId, id, number, date);
        scope.Commit();
        return number;
    }
    qint64 Counter(const QString& workplaceId, const QString& id, const QString& prefix)
    {
        // A prefix without a stored counter reads as −1 through COALESCE; the ids are passed
        // through TSql::Text rather than spliced in.
        return SelectCount(TSql::Fill("SELECT COALESCE(FlexibleKey_GetLastCounter(%s, %s, %s), -1)",
                                      {TSql::Text(workplaceId), TSql::Text(id), TSql::Text(prefix)}));
    }

    IFlexibleKey* keys = nullptr;
};
}  // namespace

TEST_F(FlexibleKey, NumbersFollowTheFormatTheDateAndTheCounterOfTheExpandedPrefix)
{
    struct TCase
    {
        const char* name;
        const char* format;
        const char* prefix;
        int length;
        bool reset, leadingZero;
        const char* lastPrefix;  // the counter stored before the draw
        qint64 lastCounter;
        QDate date;
        const char* number;
        const char* storedPrefix;
        qint64 storedCounter;
    };
    const QDate nov20(2026, 11, 20), jan3(2027, 1, 3);
    // Worked example from the first case: the stored counter for 2026 is 118, and a draw on 20 Nov
    // 2026 gives prefix 2026 and counter 119, printed as "RCV-2611-0119" with 4 digits. On 3 Jan
    // 2027 the prefix 2027 is new, so reset starts again at 1. Without reset, 2027 carries on from
    // 119 to 120. A counter longer than its length (100 with length 2) is not cut. With leading
    // zeros off, the length is ignored ("N7"). Stored "abc" counts for prefix "ABC". Upper-case
    // placeholders expand, but "@Counter" stays literal. A format without "@counter" still
    // advances the counter (3 to 4).
    const std::vector<TCase> cases = {
        {"same year", "RCV-@year_yy@month-@counter", "@year", 4, true, true, "2026", 118, nov20, "RCV-2611-0119",
         "2026", 119},
        {"new year restarts", "RCV-@year_yy@month-@counter", "@year", 4, true, true, "2026", 118, jan3, "RCV-2701-0001",
         "2027", 1},
        // after the first case's draw
        {"no reset runs on", "RCV-@year_yy@month-@counter", "@year", 4, false, true, "2026", 119, jan3, "RCV-2701-0120",
         "2027", 120},
        {"longer counter not cut", "RCV-@year_yy@month-@counter", "@year", 2, true, true, "2026", 99, nov20,
         "RCV-2611-100", "2026", 100},
        {"slashes and five digits", "INV/@year/@month/@counter", "@year", 5, true, true, "2010", 41, QDate(2010, 3, 9),
         "INV/2010/03/00042", "2010", 42},
        {"zeros off ignore the length", "N@counter", "", 5, true, false, "", 6, nov20, "N7", "", 7},
        {"letter case of the prefix", "@counter", "ABC", 1, true, false, "abc", 5, nov20, "6", "ABC", 6},
        {"placeholders in any case, @counter only in lower case", "@YEAR_YY.@Month.@WORKPLACE.@Counter.@counter",
         "@Year", 1, true, false, "", 0, nov20, "26.11.HQ.@Counter.1", "2026", 1},
        {"a format without a counter", "FIXED", "", 1, true, false, "", 3, nov20, "FIXED", "", 4},
    };
    auto user = std::make_unique<TEntryUser>();
    // The scheme belongs to W7, but "@workplace" expands to the logged-on user's HQ.
    user->szWorkplaceId = "HQ";  // logged on after the manager was made: "@workplace" follows the user
    currentUser = std::move(user);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly added scheme.
        Exec("DELETE FROM CRV_SYS_FlexibleKey");
        keys->AddEntry(Scheme("W7", "RCV", c.format, c.prefix, c.length, c.reset, c.leadingZero));
        // A last counter of 0 means no counter is stored before the draw, so the draw yields 1.
        if (c.lastCounter > 0)
            keys->UpdateLastKey("W7", "RCV", c.lastPrefix, c.lastCounter);
        EXPECT_EQ(Draw("W7", "RCV", c.date), c.number);
        const auto stored = keys->GetEntry("W7", "RCV");
        ASSERT_TRUE(stored);
        // Prefixes are compared ignoring case, because a stored "abc" may stand for the prefix
        // "ABC".
        EXPECT_EQ(stored->szLastPrefix.toLower(), QString(c.storedPrefix).toLower());
        EXPECT_EQ(stored->intCounter, c.storedCounter);
        // When the draw moved to a new prefix, the row of the old prefix still holds its counter.
        if (c.lastCounter > 0 && QString(c.lastPrefix).toLower() != QString(c.storedPrefix).toLower()) {
            EXPECT_EQ(Counter("W7", "RCV", c.lastPrefix), c.lastCounter) << "the old prefix keeps its counter";
        }
    }
}

TEST_F(FlexibleKey, OneTransactionGetsConsecutiveNumbersAndARollbackGivesThemBack)
{
    keys->AddEntry(Scheme("W7", "RCV", "R@counter", "", 3, true, true));
    const QDate day(2026, 5, 1);
    // Length 3 with leading zeros gives "R001".
    EXPECT_EQ(Draw("W7", "RCV", day), "R001");
    {
        TTransaction document(*connection);
        QString a, b;
        keys->GenerateFlexibleKey_woc("W7", "RCV", a, day);
        keys->GenerateFlexibleKey_woc("W7", "RCV", b, day);
        EXPECT_EQ(a, "R002");
        EXPECT_EQ(b, "R003");
        // no commit: the document fails
    }
    // The two numbers drawn in the abandoned transaction were undone, so the counter is back at 1
    // and "R002" is drawn again.
    EXPECT_EQ(keys->GetEntry("W7", "RCV")->intCounter, 1);
    EXPECT_EQ(Draw("W7", "RCV", day), "R002");

    // The committing form is a transaction of its own.
    QString number;
    keys->GenerateFlexibleKey("W7", "RCV", number, day);
    EXPECT_EQ(number, "R003");
    // A separate connection already sees counter 3, so GenerateFlexibleKey committed its own
    // transaction.
    auto other = TTestDatabase::Instance().NewConnection();
    EXPECT_EQ(other->Open("SELECT intCounter FROM View_FlexibleKey_FlexibleKey WHERE szFlexibleKeyId = 'RCV'")
                  ->Fields(0)
                  .AsInt64(),
              3);

    // Outside a transaction the _woc forms refuse to run.
    EXPECT_THROW(keys->GenerateFlexibleKey_woc("W7", "RCV", number, day), EAppError);
    EXPECT_THROW(keys->UpdateLastKey_woc("W7", "RCV", "", 9), EAppError);
    // Neither refused _woc call changed the counter.
    EXPECT_EQ(keys->GetEntry("W7", "RCV")->intCounter, 3);
}

TEST_F(FlexibleKey, ADocumentWithAnUnknownSchemeFailsNamingItAndStoresNothing)
{
    UseSectionTexts([](const QString& section) {
        TNameValueList texts;
        if (section == "TFlexibleKey")
            texts.SetValue(TFlexibleKeyConstants::NotFoundKey(), "No numbering %s in %s.");
        return texts;
    });
    keys = factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
    // The scheme exists only in W8, while the document below draws in W7.
    keys->AddEntry(Scheme("W8", "RCV'X", "R@counter", "", 1, true, false));  // another workplace's scheme
    auto* documents = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    TEntryWorkplace row;
    row.szWorkplaceId = "DOC1";
    row.szWpName = "a row the document saves";
    try {
        TTransaction save(*connection);
        documents->AddEntry(row);
        QString number = "unchanged";
        // The draw goes through the workplace manager, as a document's own manager would, inside
        // the same transaction as the row it saved.
        documents->GenerateFlexibleKey("W7", "RCV'X", number, QDate(2026, 1, 1));
        save.Commit();
        FAIL() << "the save went on with the number " << number.toStdString();
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "No numbering RCV'X in W7.");
    }
    // The failed draw kept the transaction from committing, so the row added before it is gone
    // too.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'DOC1'"), 0);
    EXPECT_EQ(keys->GetEntry("W8", "RCV'X")->intCounter, 0);
    // The W8 scheme was not advanced, and no W7 scheme was created.
    EXPECT_FALSE(keys->GetEntry("W7", "RCV'X"));
}

TEST_F(FlexibleKey, TenClientsNeverDrawTheSameNumber)
{
    keys->AddEntry(Scheme("W7", "RCV", "RCV-@counter", "@year", 6, true, true));
    // Each client abandons the documents where (i + c) % 10 == 0, which is 20 of its 200. That
    // leaves 180 commits per client and 1800 in all.
    constexpr int kClients = 10, kDraws = 200;
    std::vector<std::vector<QString>> committed(kClients);
    std::vector<QStringList> errors(kClients);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([c, &committed, &errors] {
            try {
                // Each client uses its own connection and factory, so its transactions run apart
                // from every other client's.
                auto conn = TTestDatabase::Instance().NewConnection();
                TManagerEnvironment environment;
                environment.connection = conn.get();
                environment.sectionTexts = [](const QString&) { return TNameValueList(); };
                TFactoryObject own(environment);
                auto* mine = own.Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName());
                for (int i = 0; i < kDraws; ++i) {
                    try {
                        TTransaction document(*conn);
                        QString number;
                        mine->GenerateFlexibleKey_woc("W7", "RCV", number, QDate(2026, 7, 1));
                        if ((i + c) % 10 == 0)
                            continue;  // this document fails: its number goes back
                        document.Commit();
                        committed[c].push_back(number);
                    } catch (const std::exception& e) {
                        // Errors are collected per client and reported after the join, together
                        // with the client index.
                        errors[c] << QString::fromUtf8(e.what());
                    }
                }
            } catch (const std::exception& e) {
                errors[c] << QString::fromUtf8(e.what());
            }
        });
    for (auto& t : clients)
        t.join();
    QStringList all;
    for (int c = 0; c < kClients; ++c) {
        EXPECT_TRUE(errors[c].isEmpty()) << "client " << c << ": " << errors[c].join(" | ").toStdString();
        for (const QString& n : committed[c])
            all << n;
    }
    // A set no smaller than the list proves no committed number repeats.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size()) << "a number was drawn twice";
    // Rolled-back numbers were handed out again: the committed ones leave no gap.
    all.sort();
    ASSERT_EQ(all.size(), kClients * kDraws * 9 / 10);
    EXPECT_EQ(all.first(), "RCV-000001");
    // Six-digit zero padding makes text order equal number order, so the last of 1800 numbers must
    // be "RCV-001800".
    EXPECT_EQ(all.last(), QString("RCV-%1").arg(all.size(), 6, 10, QChar('0')));
    EXPECT_EQ(keys->GetEntry("W7", "RCV")->intCounter, all.size());
}

TEST_F(FlexibleKey, ResetRestartsTheLastPrefixOfThatWorkplaceOnly)
{
    // Each workplace gets counters for two prefixes, 2025 at 40 and 2026 at 12; 2026 is the last
    // one set.
    for (const char* wp : {"W7", "W8"}) {
        keys->AddEntry(Scheme(wp, "RCV", "@counter", "@year", 1, true, false));
        keys->UpdateLastKey(wp, "RCV", "2025", 40);
        keys->UpdateLastKey(wp, "RCV", "2026", 12);
    }
    keys->Reset("W7", "RCV");
    EXPECT_EQ(Counter("W7", "RCV", "2026"), 0);
    EXPECT_EQ(Counter("W7", "RCV", "2025"), 40) << "other prefixes keep their counters";
    EXPECT_EQ(Counter("W8", "RCV", "2026"), 12) << "another workplace was reset";
    EXPECT_EQ(Draw("W7", "RCV", QDate(2026, 2, 2)), "1");
    // Length 1 without zeros: W7 restarts at 1, and W8 continues from 12 to 13.
    EXPECT_EQ(Draw("W8", "RCV", QDate(2026, 2, 2)), "13");
}

TEST_F(FlexibleKey, KeepsSchemesAndTheirCountersPerWorkplace)
{
    keys->AddEntry(Scheme("W7", "RCV", "R@counter", "@year", 4, true, true));
    keys->AddEntry(Scheme("W8", "RCV", "X@counter", "", 2, false, false));
    EXPECT_TRUE(keys->IsEntryExist("W7", "RCV"));
    EXPECT_FALSE(keys->IsEntryExist("W7", "rcv2"));
    // a second add of the same id fails and leaves the first as it was
    EXPECT_THROW(keys->AddEntry(Scheme("W7", "RCV", "other", "", 1, false, false)), EDatabaseError);
    EXPECT_EQ(keys->GetEntry("W7", "RCV")->szFormat, "R@counter");
    // a scheme of a workplace that does not exist is refused
    EXPECT_THROW(keys->AddEntry(Scheme("NOWP", "RCV", "R", "", 1, false, false)), EDatabaseError);

    // the counter entered by hand becomes the counter of the last prefix
    Draw("W7", "RCV", QDate(2026, 3, 3));
    auto e = keys->GetEntry("W7", "RCV");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->szLastPrefix, "2026");
    // UpdateEntry writes the entered 500 to the last prefix and keeps the other fields. The next
    // draw gives 501, padded to 4 digits.
    e->intCounter = 500;
    e->szDescription = "changed";
    keys->UpdateEntry(*e);
    e = keys->GetEntry("W7", "RCV");
    EXPECT_EQ(e->intCounter, 500);
    EXPECT_EQ(e->szDescription, "changed");
    EXPECT_EQ(e->intLength, 4);
    EXPECT_TRUE(e->isReset);
    EXPECT_TRUE(e->isLeadingZero);
    EXPECT_EQ(Draw("W7", "RCV", QDate(2026, 4, 4)), "R0501");
    EXPECT_EQ(keys->GetEntry("W8", "RCV")->intCounter, 0);

    // moving on without a number, and nothing for a scheme that does not exist
    {
        TTransaction scope(*connection);
        // Advancing moves 501 to 502 without producing a number. The scheme "NONE" does not exist,
        // and advancing it neither throws nor writes anything.
        keys->AdvanceFlexibleKey("W7", "RCV", QDate(2026, 4, 4));
        keys->AdvanceFlexibleKey("W7", "NONE", QDate(2026, 4, 4));
        scope.Commit();
    }
    EXPECT_EQ(keys->GetEntry("W7", "RCV")->intCounter, 502);

    keys->DeleteEntry("W7", "RCV");
    EXPECT_FALSE(keys->GetEntry("W7", "RCV"));
    // Deleting a scheme also removes its counter rows.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W7'"), 0);
    // a workplace with numbering schemes cannot be deleted
    EXPECT_THROW(factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName())->DeleteEntry("W8"), EDatabaseError);
}

TEST_F(FlexibleKey, TheListShowsTheSchemesOfOneWorkplaceThatMatchTheKeyword)
{
    keys->AddEntry(Scheme("W7", "RCV", "RCV-@counter", "", 1, true, false));
    auto quoted = Scheme("W7", "O'B\\1", "OB@counter", "", 1, true, false);
    quoted.szDescription = "Brien's \\ notes";
    keys->AddEntry(quoted);
    keys->AddEntry(Scheme("W8", "RCV8", "RCV-@counter", "", 1, true, false));
    auto browse = [&](const QString& typed) {
        TQuery dataset;
        // The filter combines the keyword with workplace W7, so W8's RCV8 never shows up.
        keys->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace("W7"));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szFlexibleKeyId").AsString();
        // Sorted, because the order of the browse result is not relied on.
        ids.sort();
        return ids;
    };
    EXPECT_EQ(browse(""), QStringList({"O'B\\1", "RCV"}));
    EXPECT_EQ(browse("rcv-"), QStringList({"RCV"}));           // by format
    EXPECT_EQ(browse("brien's \\"), QStringList({"O'B\\1"}));  // by description
    // Quote and comment characters in the keyword are matched as text and find nothing.
    EXPECT_EQ(browse("' OR 1=1 -- "), QStringList());
}

// On a cluster a lock on a row nobody writes holds on its own node only: whatever changes a
// counter writes the scheme row, so that two such changes on two nodes fail certification.
TEST_F(FlexibleKey, EveryCounterChangeWritesTheSchemeRow)
{
    keys->AddEntry(Scheme("W7", "RCV", "R@counter", "@year", 1, true, false));
    keys->AddEntry(Scheme("W7", "RUN", "U@counter", "@year", 1, false, false));
    const QDate y2026(2026, 1, 1), y2027(2027, 1, 1);
    struct TCase
    {
        const char* name;
        const char* id;
        // The cases run in order on the same schemes: RCV goes 2026:1, 2026:2, 2027:1 and is then
        // reset to 2027:0. RUN never resets, so it carries 1 on to 2 under 2027.
        std::function<void()> change;
        const char* counter;  // "prefix:counter" afterwards
    };
    const TCase cases[] = {
        {"first draw", "RCV", [&] { Draw("W7", "RCV", y2026); }, "2026:1"},
        {"draw under the same prefix", "RCV", [&] { Draw("W7", "RCV", y2026); }, "2026:2"},
        {"draw under a new prefix", "RCV", [&] { Draw("W7", "RCV", y2027); }, "2027:1"},
        {"draw carrying the counter on", "RUN",
         [&] {
             Draw("W7", "RUN", y2026);
             Draw("W7", "RUN", y2027);
         },
         "2027:2"},
        {"reset", "RCV", [&] { keys->Reset("W7", "RCV"); }, "2027:0"},
        {"the counter set to the value it has", "RCV", [&] { keys->UpdateLastKey("W7", "RCV", "2027", 0); }, "2027:0"},
        {"the scheme saved unchanged", "RCV", [&] { keys->UpdateEntry(*keys->GetEntry("W7", "RCV")); }, "2027:0"},
    };
    // The version of the scheme row must grow on every case, including the last two, which leave
    // the counter as it was.
    auto version = [&](const char* id) {
        return SelectCount(
            TSql::Fill("SELECT intVersion FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W7' AND "
                       "szFlexibleKeyId = %s",
                       {TSql::Text(id)}));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = version(c.id);
        c.change();
        EXPECT_GT(version(c.id), before);
        const auto key = keys->GetEntry("W7", c.id);
        EXPECT_EQ(key->szLastPrefix + ":" + QString::number(key->intCounter), c.counter);
    }
}

// A draw waits at the scheme row for a draw still open elsewhere and then counts on from what that
// one left: the next number when it committed, the same number when it rolled back.
TEST_F(FlexibleKey, ADrawWaitsForAnOpenDrawAndCountsOnFromItsOutcome)
{
    keys->AddEntry(Scheme("W7", "RCV", "R@counter", "", 1, true, false));
    const QDate day(2026, 6, 1);
    struct TCase
    {
        const char* name;
        bool commit;
        const char* first;
        const char* second;
    };
    const TCase cases[] = {
        {"the first commits", true, "R1", "R2"},
        {"the first rolls back", false, "R3", "R3"},
    };
    // The observer connection only watches whether the second draw is blocked on the scheme row.
    auto observer = TTestDatabase::Instance().NewConnection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The promise hands the second connection's id to the main thread, so LockWait can look
        // for that connection waiting on "UPDATE CRV_SYS_FlexibleKey".
        std::promise<qint64> secondId;
        auto secondIdKnown = secondId.get_future();
        std::future<QString> second;
        {
            // The counter is 0 in the first case and 2 in the second, after R1 and R2, so the
            // first draw gives R1 and then R3.
            TTransaction document(*connection);
            QString number;
            keys->GenerateFlexibleKey_woc("W7", "RCV", number, day);
            EXPECT_EQ(number, c.first);
            second = std::async(std::launch::async, [&secondId, day]() -> QString {
                auto own = TTestDatabase::Instance().NewConnection();
                secondId.set_value(own->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger());
                TManagerEnvironment environment;
                environment.connection = own.get();
                environment.sectionTexts = [](const QString&) { return TNameValueList(); };
                TFactoryObject clientFactory(std::move(environment));
                QString drawn;
                clientFactory.Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
                    ->GenerateFlexibleKey("W7", "RCV", drawn, day);
                return drawn;
            });
            // Without Commit, document rolls back when this block ends. Only after that may
            // second.get() run, since the waiting draw cannot finish while this transaction holds
            // the row.
            ASSERT_TRUE(LockWait::ComesToWait(*observer, secondIdKnown.get(), "UPDATE CRV_SYS_FlexibleKey", second));
            if (c.commit)
                document.Commit();
        }
        EXPECT_EQ(second.get(), c.second);
    }
}

// A draw reads the scheme before it waits for the scheme row: when the scheme was edited meanwhile,
// the number takes the edited form and counter, never the old form with the new counter.
TEST_F(FlexibleKey, ADrawThatWaitedForAnEditOfTheSchemeUsesTheEditedScheme)
{
    keys->AddEntry(Scheme("W7", "RCV", "R@counter", "", 1, true, false));
    const QDate day(2026, 6, 1);
    EXPECT_EQ(Draw("W7", "RCV", day), "R1");
    auto observer = TTestDatabase::Instance().NewConnection();
    std::promise<qint64> drawerId;
    auto drawerIdKnown = drawerId.get_future();
    std::future<QString> drawn;
    {
        // The edit holds the scheme row in an open transaction while the other connection starts
        // its draw.
        TTransaction edit(*connection);
        auto edited = keys->GetEntry("W7", "RCV");
        edited->szFormat = "X-@counter";
        edited->intCounter = 10;
        keys->UpdateEntry(*edited);
        drawn = std::async(std::launch::async, [&drawerId, day]() -> QString {
            auto own = TTestDatabase::Instance().NewConnection();
            drawerId.set_value(own->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger());
            TManagerEnvironment environment;
            environment.connection = own.get();
            environment.sectionTexts = [](const QString&) { return TNameValueList(); };
            TFactoryObject clientFactory(std::move(environment));
            QString number;
            clientFactory.Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
                ->GenerateFlexibleKey("W7", "RCV", number, day);
            return number;
        });
        ASSERT_TRUE(LockWait::ComesToWait(*observer, drawerIdKnown.get(), "UPDATE CRV_SYS_FlexibleKey", drawn));
        edit.Commit();
    }
    // The waiting draw used the committed edit: format "X-@counter" and counter 10 + 1.
    EXPECT_EQ(drawn.get(), "X-11");
    EXPECT_EQ(Draw("W7", "RCV", day), "X-12");
}
