/*
 * Exercises the cash balance manager, which keeps a layer of balance for each workplace, account
 * and exchange rate in CRV_CASH_CashBalance. The fixture empties that table, adds the cash
 * accounts 1113 and 1114 under 11, makes clerk of W3 the current user and maps the manager's
 * exception keys to short texts before fetching the manager from the factory. Tests seed layers
 * through UpdateBalance, run the _woc calls inside InTransaction, and then compare the raised
 * message and the rows read back by Stored. The cases cover consuming layers from the lowest rate
 * up, refusals that leave rows untouched, rate matching, workplaces and concurrent adds.
 */
#include <gtest/gtest.h>

#include <thread>

#include "cash/InterfaceCashBalance.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Short texts that the raised exceptions carry, so each case can compare a message exactly.
const QString kInsufficient = "insufficient";
const QString kNoRate = "no rate";

// Section texts for the manager: only the TCashBalance section gets entries, and any other section
// gets an empty list.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == "TCashBalance") {
        texts.Add("Exception__InsufficientCashBalance", kInsufficient);
        texts.Add("Exception__ExchangeRateMustBeAboveZero", kNoRate);
    }
    return texts;
}

// Builds one layer record. The workplace defaults to the user's W3, so a test passes another one
// only to check which workplace a call uses.
TEntryCashBalance Layer(const QString& account, double rate, TAmount amount, const QString& workplace = "W3")
{
    TEntryCashBalance e;
    e.szWorkplaceId = workplace;
    e.szAccountId = account;
    e.decExchangeRate = rate;
    e.decBalance = amount;
    return e;
}

TAmount Money(const char* text)
{
    return TAmount::Parse(QString::fromLatin1(text));
}
}  // namespace

// The layers of the cash accounts 1113 and 1114 (under 11) of the user's workplace W3.
class CashBalance : public TDatabaseTest
{
protected:
    // The base setup runs first. The balance table is emptied so every test starts with no layers,
    // and INSERT IGNORE keeps chart rows that already exist. The user and the texts are in place
    // before the manager is fetched.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W3", "W4"});
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, "
            "isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, '1', 1, 1, 0, '1'), "
            "('1113', 'Bank USD', 2, 0, '11', 1, 0, 0, '11,1'), ('1114', 'Petty cash', 2, 0, '11', 1, 0, 0, '11,1')");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W3";
        UseSectionTexts(Texts);
        layers = factory->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
    }

    // The account's layers as "rate:balance", by rate, straight from the table.
    QStringList Stored(const QString& account, const QString& workplace = "W3")
    {
        // Rows are ordered by rate so that list comparisons are stable, and the rate is printed
        // with up to 15 significant digits.
        auto q = connection->Open(
            TSql::Fill("SELECT decExchangeRate, decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = %s AND "
                       "szAccountId = %s ORDER BY decExchangeRate",
                       {TSql::Text(workplace), TSql::Text(account)}));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    // Runs the _woc operation in the caller's transaction, as a document does; the message it raised.
    template <typename F>
    QString InTransaction(F&& work)
    {
        // If work throws, Commit is never reached and the scope ends uncommitted. RaisedMessage
        // returns the exception's message, or an empty string when nothing was raised.
        return RaisedMessage([&] {
            TTransaction scope(*connection);
            work();
            scope.Commit();
        });
    }
    // Seeds each rate and amount as a layer of the account in W3 through UpdateBalance, outside
    // any transaction.
    void Seed(const QString& account, std::initializer_list<std::pair<double, const char*>> rows)
    {
        for (const auto& [rate, amount] : rows)
            layers->UpdateBalance(Layer(account, rate, Money(amount)));
    }

    ICashBalance* layers = nullptr;
};

TEST_F(CashBalance, WalkTakesTheLowestRatesFirstAndAddsTheTargetLayer)
{
    Seed("1113", {{14950, "0"}, {15025.5, "80"}, {15300, "40"}});
    // Walk trace: 100 is needed. The 14950 layer holds 0, the 15025.5 layer gives its 80 and the
    // 15300 layer gives the other 20, leaving 20. The target layer at 15410 then gains 100.
    ASSERT_EQ(
        InTransaction([&] { layers->UpdateEntryNoRate_woc(Layer("1113", 15410, Money("100")), "1113", Money("100")); }),
        "");
    EXPECT_EQ(Stored("1113"), (QStringList{"14950:0", "15025.5:0", "15300:20", "15410:100"}));

    // 130 over the 120 the layers hold: refused before anything moves
    Exec("DELETE FROM CRV_CASH_CashBalance");
    // The table is emptied and reseeded so the refusal starts from the same three layers.
    Seed("1113", {{14950, "0"}, {15025.5, "80"}, {15300, "40"}});
    EXPECT_EQ(
        InTransaction([&] { layers->UpdateEntryNoRate_woc(Layer("1113", 15410, Money("100")), "1113", Money("130")); }),
        kInsufficient);
    EXPECT_EQ(Stored("1113"), (QStringList{"14950:0", "15025.5:80", "15300:40"}));

    // no layers at all: nothing to take from
    EXPECT_EQ(InTransaction([&] { layers->UpdateEntryNoRate_woc(Layer("1114", 2, Money("5")), "1114", Money("1")); }),
              kInsufficient);
    // The refusal also drops the target's gain of 5: no row is written for 1114.
    EXPECT_TRUE(Stored("1114").isEmpty());
    // nothing to take: only the target gains
    EXPECT_EQ(InTransaction([&] { layers->UpdateEntryNoRate_woc(Layer("1114", 2, Money("5")), "1114", TAmount()); }),
              "");
    EXPECT_EQ(Stored("1114"), QStringList{"2:5"});
}

TEST_F(CashBalance, NegativeAddNeverTakesMoreThanTheLayersHold)
{
    struct TCase
    {
        const char* amount;
        double rate;
        QString message;
        QStringList after;
    };
    // Each case starts from 15000:250.75 and 16000:0. Taking 250.75 empties the first layer
    // exactly, while 250.7501 exceeds it by 0.0001 and is refused. A rate of 0, -1 or one that
    // rounds to 0 is refused with the rate message.
    const std::vector<TCase> cases = {
        {"-250.75", 15000, "", {"15000:0", "16000:0"}},
        {"-250.7501", 15000, kInsufficient, {"15000:250.75", "16000:0"}},
        {"-0.0001", 16000, kInsufficient, {"15000:250.75", "16000:0"}},  // the total covers it, the layer does not
        {"10", 0, kNoRate, {"15000:250.75", "16000:0"}},
        {"10", -1, kNoRate, {"15000:250.75", "16000:0"}},
        {"10", 0.00000000001, kNoRate, {"15000:250.75", "16000:0"}},  // 0 at the layers' scale
        {"0.0001", 16000, "", {"15000:250.75", "16000:0.0001"}},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Seed("1113", {{15000, "250.75"}, {16000, "0"}});
        // The record names workplace ignored, yet the rows are read back from W3: AddEntry files
        // the layer under the user's workplace.
        EXPECT_EQ(RaisedMessage([&] { layers->AddEntry(Layer("1113", c.rate, Money(c.amount), "ignored")); }),
                  c.message)
            << c.amount;
        EXPECT_EQ(Stored("1113"), c.after) << c.amount;
    }
    // Called without the caller's transaction, the _woc variant must raise some message.
    EXPECT_EQ(RaisedMessage([&] { layers->AddEntry_woc(Layer("1113", 1, Money("1"))); }).isEmpty(), false)
        << "a _woc outside a transaction";
}

TEST_F(CashBalance, KeyRatesFindTheirLayerAgain)
{
    // Rates with long or repeating fractions, and two that differ only in the third decimal, must
    // each be found again by the same double.
    const std::vector<double> rates = {15025.5, 1.0 / 15100, 0.0000667, 15025.501, 15025.502};
    for (double rate : rates)
        layers->AddEntry(Layer("1113", rate, Money("10")));
    for (double rate : rates) {
        const auto e = layers->GetEntry("W3", "1113", rate);
        ASSERT_TRUE(e) << rate;
        EXPECT_EQ(e->decBalance, Money("10")) << rate;
        EXPECT_EQ(e->szAccountName, "Bank USD");
        EXPECT_TRUE(layers->IsEntryExist("1113", rate)) << rate;
        EXPECT_EQ(layers->GetBalance("1113", rate), Money("10")) << rate;
    }
    EXPECT_EQ(Stored("1113").size(), 5);  // 15,025.501 and 15,025.502 stay two layers
    // a second add at 1/15,100 feeds the same layer, and a removal at it finds it
    layers->AddEntry(Layer("1113", 1.0 / 15100, Money("5")));
    // Side A has rate 0 and no account, so only side B applies. It takes 15 from the 1/15100
    // layer, which held 10 plus 5, leaving 0.
    EXPECT_EQ(
        InTransaction([&] { layers->UpdateEntry_woc(Layer("", 0, TAmount()), "1113", Money("15"), 1.0 / 15100); }), "");
    EXPECT_EQ(layers->GetBalance("1113", 1.0 / 15100), TAmount());
    // A rate near, but not equal to, 15025.5 finds no layer.
    EXPECT_FALSE(layers->GetEntry("W3", "1113", 15025.4));
    EXPECT_FALSE(layers->IsEntryExist("1113", 15025.4));

    // A large amount with four decimals comes back unchanged from a layer and from the account
    // total.
    layers->AddEntry(Layer("1114", 1, Money("98765432109.8765")));
    EXPECT_EQ(layers->GetBalance("1114", 1), Money("98765432109.8765"));
    EXPECT_EQ(layers->GetAccountBalance("1114"), Money("98765432109.8765"));
}

TEST_F(CashBalance, TwoSidedChangeAppliesOnlyTheSidesWithARate)
{
    struct TCase
    {
        const char* name;
        TEntryCashBalance a;
        QString accountB;
        const char* amountB;
        double rateB;
        QString message;
        QStringList after1113;
        QStringList after1114;
    };
    // Every case starts from 1113 at rate 2 holding 30. The undo case adds 30 to reach 60. Net
    // change nets 30 + 80 - 100 = 10, though 100 alone exceeds the layer. Taking 30.0001 is
    // refused and the 1114 gain is not kept either. A side A at -31 would leave -1 and is refused.
    const std::vector<TCase> cases = {
        {"consume a layer", Layer("", 0, TAmount()), "1113", "30", 2, "", {"2:0"}, {}},
        {"undo a consumption", Layer("1113", 2, Money("30")), "1113", "30", 0, "", {"2:60"}, {}},
        {"cash-in moved to another account", Layer("1114", 3, Money("20")), "1113", "30", 2, "", {"2:0"}, {"3:20"}},
        {"one layer, checked on its net change", Layer("1113", 2, Money("80")), "1113", "100", 2, "", {"2:10"}, {}},
        {"more than the layer holds", Layer("1114", 3, Money("20")), "1113", "30.0001", 2, kInsufficient, {"2:30"}, {}},
        {"a layer that does not exist", Layer("", -1, TAmount()), "1114", "1", 2, kInsufficient, {"2:30"}, {}},
        {"negative gain below zero", Layer("1113", 2, Money("-31")), "1113", "0", -1, kInsufficient, {"2:30"}, {}},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Seed("1113", {{2, "30"}});
        EXPECT_EQ(InTransaction([&] { layers->UpdateEntry_woc(c.a, c.accountB, Money(c.amountB), c.rateB); }),
                  c.message)
            << c.name;
        EXPECT_EQ(Stored("1113"), c.after1113) << c.name;
        EXPECT_EQ(Stored("1114"), c.after1114) << c.name;
    }
    // a side's workplace is the record's own
    Exec("DELETE FROM CRV_CASH_CashBalance");
    // Side B has rate -1 and is skipped. Side A names W4, and its layer lands in W4, not in the
    // user's W3.
    InTransaction([&] { layers->UpdateEntry_woc(Layer("1113", 2, Money("7"), "W4"), "", TAmount(), -1); });
    EXPECT_EQ(Stored("1113", "W4"), QStringList{"2:7"});
    EXPECT_TRUE(Stored("1113").isEmpty());
}

TEST_F(CashBalance, ReadsUseTheUsersWorkplaceExceptTheNoRateTotal)
{
    // With no layers the list is null rather than empty.
    EXPECT_EQ(layers->GetEntries("1113"), nullptr);
    Seed("1113", {{3, "0"}, {1, "5"}, {2, "7.5"}});
    // A layer in W4, counted only by GetBalanceNoRate.
    layers->UpdateBalance(Layer("1113", 1, Money("100"), "W4"));
    const auto list = layers->GetEntries("1113");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0]->decBalance, Money("5"));
    EXPECT_EQ((*list)[1]->decBalance, Money("7.5"));
    EXPECT_EQ((*list)[2]->decBalance, TAmount());  // empty layers are kept and returned
    // 5 + 7.5 = 12.5 in W3. GetBalanceNoRate adds the 100 of W4 to give 112.5.
    EXPECT_EQ(layers->GetAccountBalance("1113"), Money("12.5"));
    EXPECT_EQ(layers->GetBalanceNoRate("1113"), Money("112.5"));
    EXPECT_FALSE(layers->IsEntryExist("1114", 1));

    // the list shows the positive layers of the workplace it is asked for
    TQuery dataset;
    // The keyword usd matches the account name Bank USD. The empty 3:0 layer is left out, so only
    // 5 and 7.5 show.
    layers->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("usd").SetWorkplace("W3"));
    QStringList shown;
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        shown << dataset.FieldByName("decBalance").AsAmount().ToString();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"5", "7.5"}));
    // A keyword holding quotes and SQL text matches nothing and raises nothing.
    layers->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword("'; DROP TABLE x; --").SetWorkplace("W3"));
    EXPECT_TRUE(dataset.IsEmpty());

    // setting a balance: below zero or without a rate is refused
    EXPECT_EQ(RaisedMessage([&] { layers->UpdateBalance(Layer("1113", 1, Money("-1"))); }), kInsufficient);
    EXPECT_EQ(RaisedMessage([&] { layers->UpdateBalance(Layer("1113", 0, Money("1"))); }), kNoRate);
    // Both refused updates left the layer at rate 1 at its seeded 5.
    EXPECT_EQ(layers->GetBalance("1113", 1), Money("5"));
}

TEST_F(CashBalance, TwoClientsAddingToANewLayerMakeOneRow)
{
    // Each client opens its own connection, user and factory. It then adds one raw unit at rate
    // 1/3 up to 500 times, stopping at the first exception and storing its text.
    auto client = [](QString* failure) {
        auto own = TTestDatabase::Instance().NewConnection();
        TEntryUser user;
        user.szWorkplaceId = "W3";
        TManagerEnvironment environment;
        environment.connection = own.get();
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = Texts;
        TFactoryObject clientFactory(std::move(environment));
        auto* manager = clientFactory.Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
        for (int i = 0; i < 500 && failure->isEmpty(); ++i)
            try {
                manager->AddEntry(Layer("1114", 1.0 / 3, TAmount::FromRaw(1)));
            } catch (const std::exception& e) {
                *failure = QString::fromUtf8(e.what());
            }
    };
    QString failure1, failure2;
    std::thread one(client, &failure1);
    std::thread two(client, &failure2);
    one.join();
    two.join();
    EXPECT_EQ(failure1, "");
    EXPECT_EQ(failure2, "");
    // Two clients times 500 adds of one raw unit make 1000 units, shown as 0.1, so a raw unit is
    // 0.0001. Both clients must feed a single row, whose rate is stored as 0.3333333333.
    EXPECT_EQ(Stored("1114"), QStringList{"0.3333333333:0.1"});
}
