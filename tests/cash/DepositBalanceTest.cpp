/*
 * Tests, against the test database, the deposit balance manager and the browse frame that lists
 * its balances. The manager keeps amounts per workplace, customer, currency and exchange rate.
 * Fixtures seed currencies and customers for two workplaces and clear the deposit table. They also
 * put a clerk in W1 and fix the texts of the two refusal messages, so tests compare whole
 * messages. The loop test gives DepositBalanceLoop_woc a callback that writes each row's new
 * balance back through UpdateEntry_woc. It checks that rows are taken lowest rate first and that a
 * shortfall is refused before any callback.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "admin/UserSetup.h"
#include "cash/Frame_DataBrowserDepositBalance.h"
#include "cash/InterfaceDepositBalance.h"
#include "framework/Transaction.h"
#include "selling/InterfaceCustomer.h"
#include "tests/support/Raised.h"
#include "tests/support/TestValues.h"
#include "tests/support/WindowTest.h"
#include "ui/WindowRegistry.h"

namespace {
// SetUp returns these as the texts of the two refusal keys, so a raised message can be compared
// with them exactly.
const QString kCannotBeNegative = "below zero";
const QString kDoesNotCover = "does not cover";

// The customers C7 "Cahaya Tbk" and C8 of W1, C7 of W2; currencies IDR and USD (committed).
void AddCustomers(TDatabaseTest& test, const std::function<void(const QString&)>& exec)
{
    // INSERT IGNORE leaves rows that already exist alone, so the fixture can run before every test
    // without a duplicate key error.
    exec(
        "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
        "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
    // C7 exists in both W1 and W2 under different names, so the tests can tell whether a lookup
    // keeps to the workplace.
    exec(
        "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname) VALUES "
        "('W1', 'C7', 'Cahaya Tbk', 'cahaya'), ('W1', 'C8', 'Delta Ltd', 'delta'), ('W2', 'C7', 'Other C7', 'o')");
    (void)test;
}
}  // namespace

// The deposits of C7 in W1, in USD, as rows "rate:amount".
class DepositBalance : public TDatabaseTest
{
protected:
    // Every test starts from an empty deposit table, with a clerk in W1 as the current user.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        AddCustomers(*this, [this](const QString& sql) { Exec(sql); });
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == TDepositBalanceConstants::ManagerClassName()) {
                texts.Add(TDepositBalanceConstants::DepositCannotBeLessThanZeroKey(), kCannotBeNegative);
                texts.Add(TDepositBalanceConstants::DepositDoesNotCoverKey(), kDoesNotCover);
            }
            return texts;
        });
        deposits = factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    }
    // Adds one USD deposit of C7 in W1 for each "rate:amount" pair separated by ';', and none for
    // an empty string. For example, "14800:120;15200:0" adds 120 at rate 14800 and a zero row at
    // 15200.
    void Rows(const QString& rows)
    {
        for (const QString& pair : rows.split(';', Qt::SkipEmptyParts)) {
            const QStringList p = pair.split(':');
            deposits->AddEntry("W1", "C7", "USD", p[0].toDouble(), TAmount::Parse(p[1]));
        }
    }
    // Rates are printed to 15 significant digits and rows come in rate order, so one list
    // comparison checks the whole stored state of C7's USD deposits.
    QStringList Stored()
    {
        auto q = connection->Open(
            "SELECT decExchangeRate, decAmount FROM CRV_CASH_DepositBalance WHERE szWorkplaceId = 'W1' AND "
            "szCustomerId = 'C7' AND szCurrencyId = 'USD' ORDER BY decExchangeRate");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }

    IDepositBalance* deposits = nullptr;
};

TEST_F(DepositBalance, LoopTakesLowestRatesFirstAndRefusesWhatTheRowsDoNotHold)
{
    struct TCase
    {
        const char* name;
        const char* rows;
        const char* amount;
        QStringList calls;  // "rate:taken", in call order
        QString error;
    };
    // In the first case 150 is taken as 120 from rate 14800, then 0 from the empty 15200 row, then
    // the remaining 30 from 15900, which leaves 30 there.
    const TCase cases[] = {
        {"spans three rows, the empty one included",
         "14800:120;15200:0;15900:60",
         "150",
         {"14800:120", "15200:0", "15900:30"},
         ""},
        {"the first row exactly", "14800:120;15200:0;15900:60", "120", {"14800:120"}, ""},
        {"nothing to take", "14800:120;15200:0;15900:60", "0", {}, ""},
        {"more than the rows hold", "14800:120;15200:0;15900:60", "200", {}, kDoesNotCover},
        {"no rows at all", "", "10", {}, kDoesNotCover},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reseeds the same rows, so earlier cases' updates don't carry over.
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        Rows(c.rows);
        const QStringList before = Stored();
        QStringList calls;
        QString error;
        {
            TTransaction scope(*connection);
            error = RaisedMessage([&] {
                deposits->DepositBalanceLoop_woc(
                    "INV-1", "W1", "C7", "USD", M(c.amount),
                    [&](IDepositBalance* sender, const QString& ref, const QString& wp, const QString& customer,
                        const QString& currency, const TEntryDepositBalance& row, TAmount taken) {
                        EXPECT_EQ(sender, deposits);
                        EXPECT_EQ(QStringList({ref, wp, customer, currency}),
                                  QStringList({"INV-1", "W1", "C7", "USD"}));
                        calls << QString::number(row.decExchangeRate, 'g', 15) + ":" + taken.ToString();
                        // The sales invoice's callback: the row's new balance.
                        sender->UpdateEntry_woc(wp, customer, currency, row.decExchangeRate, row.decAmount - taken);
                    });
            });
            // Committing only when nothing was raised means a refused case leaves the table as it
            // was.
            if (error.isEmpty())
                scope.Commit();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(calls, c.calls);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(Stored(), before);  // refused before the first callback
        }
    }
    // The last case seeded no rows, so the table is empty here.
    EXPECT_EQ(Stored(), QStringList());
    Rows("14800:120;15200:0;15900:60");
    TTransaction scope(*connection);
    // Run directly rather than through RaisedMessage, so a refusal would fail the test: 150
    // against 120, 0 and 60 must leave 0, 0 and 30.
    deposits->DepositBalanceLoop_woc(
        "INV-2", "W1", "C7", "USD", M("150"),
        [](IDepositBalance* sender, const QString&, const QString& wp, const QString& cu, const QString& cur,
           const TEntryDepositBalance& row,
           TAmount taken) { sender->UpdateEntry_woc(wp, cu, cur, row.decExchangeRate, row.decAmount - taken); });
    scope.Commit();
    EXPECT_EQ(Stored(), QStringList({"14800:0", "15200:0", "15900:30"}));
}

TEST_F(DepositBalance, ReadsBalancesByRateAndByCustomer)
{
    // The customer balance sums all rates: 2500 + 900 = 3400.
    Rows("15600:2500;15200:900");
    EXPECT_EQ(deposits->GetAmount("W1", "C7", "USD", 15600), M("2500"));
    EXPECT_EQ(deposits->GetAmount("W1", "C7", "USD", 15601), TAmount());  // no row: 0
    EXPECT_EQ(deposits->GetAmount("W2", "C7", "USD", 15600), TAmount());  // another workplace's customer
    EXPECT_EQ(deposits->GetCustomerBalance("W1", "C7", "USD"), M("3400"));
    EXPECT_EQ(deposits->GetCustomerBalance("W1", "C8", "USD"), TAmount());
    EXPECT_NE(deposits->IsEntryExist("W1", "C7", "USD"), 0);
    EXPECT_EQ(deposits->IsEntryExist("W1", "C7", "IDR"), 0);
    EXPECT_FALSE(deposits->GetListDepositBalance("W1", "C8", "USD"));  // no rows: no list

    const auto list = deposits->GetListDepositBalance("W1", "C7", "USD");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    // The list comes back lowest rate first, 15200 before 15600, even though 15200 was added
    // second, and joined with the customer's name.
    EXPECT_EQ((*list)[0]->decExchangeRate, 15200);
    EXPECT_EQ((*list)[0]->szCustomerName, "Cahaya Tbk");
    // A record id taken from the list finds the same row again through GetEntry.
    const auto row = deposits->GetEntry((*list)[1]->intRecId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->decAmount, M("2500"));
    EXPECT_EQ(row->decExchangeRate, 15600);
    EXPECT_EQ(row->szCustomerId, "C7");
    // A record id shaped like a SQL condition, or an empty one, finds no row.
    EXPECT_FALSE(deposits->GetEntry("1 OR 1=1"));
    EXPECT_FALSE(deposits->GetEntry(""));

    // A rate the rows keep to ten decimals finds its row again.
    deposits->AddEntry("W1", "C7", "USD", 1.0 / 15100, M("5"));
    // Two adds at the same rate read back together: 5 + 2 = 7.
    deposits->AddEntry("W1", "C7", "USD", 1.0 / 15100, M("2"));
    EXPECT_EQ(deposits->GetAmount("W1", "C7", "USD", 1.0 / 15100), M("7"));
}

TEST_F(DepositBalance, UpdateSetsTheNewBalanceAndNeverBelowZero)
{
    Rows("15600:100");
    // Called outside a transaction the update raises; only the fact that something is raised is
    // checked.
    EXPECT_FALSE(RaisedMessage([&] { deposits->UpdateEntry_woc("W1", "C7", "USD", 15600, M("1")); }).isEmpty());
    TTransaction scope(*connection);
    deposits->UpdateEntry_woc("W1", "C7", "USD", 15600, TAmount());
    // Even the smallest negative step below zero is refused with the negative text, and the
    // balance stays at zero.
    EXPECT_EQ(RaisedMessage([&] { deposits->UpdateEntry_woc("W1", "C7", "USD", 15600, M("-0.0001")); }),
              kCannotBeNegative);
    EXPECT_EQ(deposits->GetAmount("W1", "C7", "USD", 15600), TAmount());
    // The update sets the balance rather than adding to it: 40 replaces 0.
    deposits->UpdateEntry_woc("W1", "C7", "USD", 15600, M("40"));
    scope.Commit();
    EXPECT_EQ(Stored(), QStringList({"15600:40"}));
}

// The list as the user sees it, logged on in W1.
class DepositBalanceScreen : public TWindowTest
{
protected:
    // Loads the shipped texts, recreates the user "depositor" as an administrator of W1 and logs
    // on as that user, so the frame lists W1's balances.
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        AddCustomers(*this, [this](const QString& sql) { Exec(sql); });
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'depositor'");
        TUserSetup::AddUser(*dm->Factory, "depositor", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("depositor", "W1");
    }
};

TEST_F(DepositBalanceScreen, ShowsOneLinePerCustomerAndCurrencySummedOverRates)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserDepositBalance"));
    auto* deposits = dm->Factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    // W2's 999 belongs to another workplace and must not show in W1's list.
    deposits->AddEntry("W1", "C7", "USD", 15200, M("900"));
    deposits->AddEntry("W1", "C7", "USD", 15600, M("700"));
    deposits->AddEntry("W1", "C7", "IDR", 1, M("50000"));
    deposits->AddEntry("W1", "C8", "USD", 15600, M("10"));
    deposits->AddEntry("W2", "C7", "USD", 15600, M("999"));

    TFrameDataBrowserDepositBalance frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Return in the empty keyword field runs the search and lists every line.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // The frame only browses balances, so its add, edit and delete buttons are hidden.
    EXPECT_FALSE(frame.bAdd->isVisible());
    EXPECT_FALSE(frame.bEdit->isVisible());
    EXPECT_FALSE(frame.bDelete->isVisible());
    QStringList lines;
    for (frame.qryBrowser->First(); !frame.qryBrowser->Eof(); frame.qryBrowser->Next()) {
        lines << frame.qryBrowser->FieldByName("szCustomerId").AsString() + " " +
                     frame.qryBrowser->FieldByName("szCurrencyId").AsString() + " " +
                     frame.qryBrowser->FieldByName("decAmount").AsAmount().ToString();
    }
    // Sorted first, so the check does not depend on the order the query returns.
    lines.sort();
    // C7's two USD rates sum to 900 + 700 = 1600.
    EXPECT_EQ(lines, QStringList({"C7 IDR 50000", "C7 USD 1600", "C8 USD 10"}));

    // "Delta" matches only C8, whose name is "Delta Ltd".
    QTest::keyClicks(frame.edKeyword, "Delta");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.qryBrowser->RowCount(), 1);
}

// Customer lookups go by the current user's workplace W1, so C7 is "Cahaya Tbk" and not W2's
// "Other C7".
TEST_F(DepositBalance, CustomersAreReadInTheUsersWorkplace)
{
    auto* customers = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
    const auto c7 = customers->GetEntry("C7");
    ASSERT_TRUE(c7);
    EXPECT_EQ(QStringList({c7->szWorkplaceId, c7->szCustomerId, c7->szCustomerName, c7->szNickname}),
              QStringList({"W1", "C7", "Cahaya Tbk", "cahaya"}));
    EXPECT_EQ(customers->GetCustomerName("C8"), "Delta Ltd");
    EXPECT_EQ(customers->GetCustomerName("C9"), "");
    EXPECT_FALSE(customers->GetEntry("C9"));
    // A quoted id shaped like a SQL condition matches no customer and gives an empty name.
    EXPECT_EQ(customers->GetCustomerName("C7' OR '1'='1"), "");
}
