/*
 * Exercises the cash-initiation manager directly against the database. Each workplace-and-account
 * opening puts its amount into the cash-balance layer keyed by account and exchange rate, and
 * updates and deletes move that layer by the difference. SetUp seeds workplaces CI1 and CI2 and
 * clears their openings and layers. It makes clerk of CI1 the current user and replaces the
 * TCashInitiation insufficient-balance text with a short marker, so raised messages can be
 * compared exactly. Refused operations must leave both the opening table and the layers as they
 * were.
 */
#include <gtest/gtest.h>

#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashInitiation.h"
#include "framework/Errors.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// UseSectionTexts maps the insufficient-balance key to this marker, and RaisedMessage results are
// compared against it.
const QString kInsufficient = "insufficient";

TAmount Money(const char* text)
{
    return TAmount::Parse(QString::fromLatin1(text));
}

// Builds an opening in CI1, dated 2025-01-01 and in IDR, with rate 1 and account 1111 unless
// others are given.
TEntryCashInitiation Opening(const char* amount, double rate = 1, const QString& account = "1111")
{
    TEntryCashInitiation e;
    e.dtmDate = QDate(2025, 1, 1);
    e.szWorkplaceId = "CI1";
    e.szAccountId = account;
    e.decAmount = Money(amount);
    e.szCurrencyId = "IDR";
    e.decExchangeRate = rate;
    return e;
}
}  // namespace

// The opening cash of the accounts of workplace CI1 (the user's) and the layers it keeps.
class CashInitiation : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"CI1", "CI2"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        Exec("DELETE FROM CRV_CASH_CashInitiation WHERE szWorkplaceId LIKE 'CI%'");
        Exec("DELETE FROM CRV_CASH_CashBalance WHERE szWorkplaceId LIKE 'CI%'");
        // The current user belongs to CI1, the workplace every opening built by Opening uses.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "CI1";
        // Only the TCashInitiation section gets a text; every other section gets an empty list.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == "TCashInitiation")
                texts.Add("Exception__InsufficientCashBalance", kInsufficient);
            return texts;
        });
        openings = factory->Get<ICashInitiation>(TCashInitiationConstants::ManagerClassName());
        layers = factory->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName());
    }

    // The balance of the account's layer at exactly the given rate.
    TAmount Layer(double rate, const QString& account = "1111") { return layers->GetBalance(account, rate); }
    // Assumes CI1 holds at most one opening, which holds in every test that calls it.
    QString OnlyId()
    {
        return SelectText("SELECT intInitiationId FROM CRV_CASH_CashInitiation WHERE szWorkplaceId = 'CI1'");
    }

    ICashInitiation* openings = nullptr;
    ICashBalance* layers = nullptr;
};

TEST_F(CashInitiation, AddStoresTheRowAndPutsTheAmountIntoItsLayer)
{
    openings->AddEntry(Opening("5000000"));
    // The entry read back carries the names of the account, currency and workplace, joined in
    // alongside the stored fields.
    const auto e = openings->GetEntry(OnlyId());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->decAmount, Money("5000000"));
    EXPECT_EQ(e->dtmDate, QDate(2025, 1, 1));
    EXPECT_EQ(e->szAccountName, "Cash");
    EXPECT_EQ(e->szCurrencyName, "Rupiah");
    EXPECT_EQ(e->szCurrencySymbol, "Rp");
    EXPECT_EQ(e->szWorkplaceName, "CI1");
    EXPECT_EQ(e->decExchangeRate, 1.0);
    EXPECT_EQ(Layer(1), Money("5000000"));
    // Existence is checked per workplace and account, so CI2 and account 1120 report none.
    EXPECT_TRUE(openings->IsEntryExist("CI1", "1111"));
    EXPECT_FALSE(openings->IsEntryExist("CI2", "1111"));
    EXPECT_FALSE(openings->IsEntryExist("CI1", "1120"));
}

TEST_F(CashInitiation, RefusedRowsChangeNothing)
{
    openings->AddEntry(Opening("5000000"));
    struct TCase
    {
        const char* name;
        TEntryCashInitiation row;
    };
    // The first case repeats account 1111. The others use 1120, so only the amount or the rate is
    // at fault.
    const TCase cases[] = {
        {"a second row for the account", Opening("1")},
        {"a negative amount", Opening("-0.01", 1, "1120")},
        {"a rate of 0", Opening("1", 0, "1120")},
        {"a negative rate", Opening("1", -1, "1120")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each refusal must leave one CI1 row, the 1111 layer at 5,000,000 and no layer entries at
        // all for 1120.
        EXPECT_THROW(openings->AddEntry(c.row), EAppError);
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashInitiation WHERE szWorkplaceId = 'CI1'"), 1);
        EXPECT_EQ(Layer(1), Money("5000000"));
        EXPECT_EQ(layers->GetEntries("1120"), nullptr);
    }
    openings->AddEntry(Opening("0", 1, "1120"));  // zero is an opening balance too
    EXPECT_TRUE(openings->IsEntryExist("CI1", "1120"));
}

TEST_F(CashInitiation, UpdateAppliesTheDifferenceAndPaidOutCashCannotBeTakenBack)
{
    openings->AddEntry(Opening("5000000"));
    const QString id = OnlyId();
    TEntryCashInitiation row = *openings->GetEntry(id);
    row.decAmount = Money("4000000");
    row.dtmDate = QDate(2025, 1, 5);
    // Going from 5,000,000 to 4,000,000 takes 1,000,000 out of the layer, and the new date is
    // stored too.
    openings->UpdateEntry(row);
    EXPECT_EQ(Layer(1), Money("4000000"));
    EXPECT_EQ(openings->GetEntry(id)->dtmDate, QDate(2025, 1, 5));

    // a cash-out spends 3,000,000 of it
    TEntryCashBalance out;
    out.szWorkplaceId = "CI1";
    out.szAccountId = "1111";
    out.decExchangeRate = 1;
    out.decBalance = Money("-3000000");
    layers->AddEntry(out);

    // Deleting would take out 4,000,000 when only 1,000,000 is left.
    EXPECT_EQ(RaisedMessage([&] { openings->DeleteEntry(id); }), kInsufficient);
    EXPECT_NE(openings->GetEntry(id), nullptr);
    // 2,999,999.99 would take out 1,000,000.01, which is 0.01 more than the layer holds. The row
    // keeps 4,000,000 and the layer keeps 1,000,000.
    row.decAmount = Money("2999999.99");
    EXPECT_EQ(RaisedMessage([&] { openings->UpdateEntry(row); }), kInsufficient);
    EXPECT_EQ(openings->GetEntry(id)->decAmount, Money("4000000"));
    EXPECT_EQ(Layer(1), Money("1000000"));

    // 3,500,000 takes 500,000 out, leaving 500,000. Then 3,600,000 puts 100,000 back, giving
    // 600,000.
    row.decAmount = Money("3500000");
    openings->UpdateEntry(row);
    EXPECT_EQ(Layer(1), Money("500000"));
    row.decAmount = Money("3600000");
    openings->UpdateEntry(row);
    EXPECT_EQ(Layer(1), Money("600000"));
}

TEST_F(CashInitiation, DeleteTakesTheAmountOutAndForeignKeysNameNoRow)
{
    // A foreign rate of 15000.25 keeps its own layer, and after the delete that layer reads as an
    // empty TAmount.
    openings->AddEntry(Opening("250.5", 15000.25, "1120"));
    const QString id = OnlyId();
    EXPECT_EQ(Layer(15000.25, "1120"), Money("250.5"));
    openings->DeleteEntry(id);
    EXPECT_EQ(openings->GetEntry(id), nullptr);
    EXPECT_EQ(Layer(15000.25, "1120"), TAmount());
    EXPECT_FALSE(openings->IsEntryExist("CI1", "1120"));
}

TEST_F(CashInitiation, KeysThatAreNoNumbersNameNoRow)
{
    openings->AddEntry(Opening("10"));
    const QString id = OnlyId();
    // Ids that are not plain numbers find no row. Delete and update with such ids throw, and the
    // stored 10 stays in both the row and the layer.
    EXPECT_EQ(openings->GetEntry(id + " OR 1=1"), nullptr);
    EXPECT_EQ(openings->GetEntry(""), nullptr);
    EXPECT_THROW(openings->DeleteEntry(id + "; DELETE FROM CRV_CASH_CashInitiation"), EAppError);
    TEntryCashInitiation row = Opening("20");
    row.intInitiationId = "0 OR 1=1";
    EXPECT_THROW(openings->UpdateEntry(row), EAppError);
    EXPECT_EQ(openings->GetEntry(id)->decAmount, Money("10"));
    EXPECT_EQ(Layer(1), Money("10"));
}
