/*
 * Checks the demo company as the fixture loads it: account ids follow their parents, configured
 * accounts exist, the income statement's sections sit in class 3, and the opening balances agree
 * across the ledger, the cash balances, the stock and the balance sheet. A further test saves a
 * cash payment and a capital receipt through their managers, posts every journal of HO and checks
 * the balance sheet again. Payment and Capital build those entries dated inside the open financial
 * year.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/DbConnection.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/Query.h"
#include "framework/Sql.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/JournalReference.h"
#include "tests/db/DemoCompanyFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
// The demo company with what a clerk enters first.
class DemoCompany : public TDemoCompanyTest
{
protected:
    // What a clerk enters first: a payment in cash for office expenses, in two lines.
    TEntryCashOut Payment(const char* amount)
    {
        TEntryCashOut e;
        e.szCashTypeId = QStringLiteral("Out");
        e.szWorkplaceId = QStringLiteral("HO");
        e.szObjectId = QStringLiteral("15");
        e.dtmDate = Today();
        e.szPayeeId = QStringLiteral("Office supplier");
        e.szGiroStatusId = QStringLiteral("CLEARED");
        e.szAnnotation = QStringLiteral("Office supplies");
        e.szAccountId = QStringLiteral("1101");
        e.szCurrencyId = QStringLiteral("IDR");
        e.decExchangeRate = 1;
        e.decAmount = TAmount::Parse(QString::fromLatin1(amount));
        const TAmount paper = TAmount::Parse(QStringLiteral("250000"));
        // The header amount is split into a fixed 250,000 line and the rest, so the lines sum to
        // the header; Payment("1250000") gives 250,000 and 1,000,000.
        for (const TAmount part : {paper, e.decAmount - paper}) {
            auto item = std::make_unique<TEntryCashOutItem>();
            item->szWorkplaceId = QStringLiteral("HO");
            item->szAccountId = QStringLiteral("3310");
            item->szSubjectId = QStringLiteral("15");
            item->szAnnotation = QStringLiteral("Paper and toner");
            item->decAmount = part;
            e.Items.push_back(std::move(item));
        }
        return e;
    }
    // The owner pays more capital into the bank.
    TEntryCashIn Capital(const char* amount)
    {
        TEntryCashIn e;
        e.szCashTypeId = QStringLiteral("In");
        e.szWorkplaceId = QStringLiteral("HO");
        e.szObjectId = QStringLiteral("15");
        e.dtmDate = Today();
        e.szPayerId = QStringLiteral("Owner");
        e.szGiroStatusId = QStringLiteral("CLEARED");
        e.szAnnotation = QStringLiteral("Capital paid in");
        e.szAccountId = QStringLiteral("1110");
        e.szCurrencyId = QStringLiteral("IDR");
        e.decExchangeRate = 1;
        e.decAmount = TAmount::Parse(QString::fromLatin1(amount));
        auto item = std::make_unique<TEntryCashInItem>();
        item->szWorkplaceId = QStringLiteral("HO");
        item->szAccountId = QStringLiteral("2301");
        item->szSubjectId = QStringLiteral("15");
        item->szAnnotation = QStringLiteral("Capital");
        // One line carrying the whole amount, so the line total equals the header.
        item->decAmount = e.decAmount;
        e.Items.push_back(std::move(item));
        return e;
    }
};
}  // namespace

TEST_F(DemoCompany, EveryAccountIdBeginsWithItsParentsAndTheIncomeStatementIsClassThree)
{
    // Counts child accounts whose id does not start with their parent's id; a child 3310 under
    // parent 33 passes, while 3410 under 33 would be counted.
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_GL_ChartOfAccount c JOIN CRV_GL_ChartOfAccount p "
                         "ON p.szAccountId = c.szParentId WHERE LEFT(c.szAccountId, CHAR_LENGTH(p.szAccountId)) "
                         "<> p.szAccountId"),
              "0");
    // Every account the configuration names exists; the income statement's sections are in class 3.
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_SYS_ConfigurationGeneral g WHERE g.szConfigId LIKE '%account id%' "
                         "AND g.szValue <> '' AND NOT EXISTS (SELECT 1 FROM CRV_GL_ChartOfAccount a WHERE "
                         "a.szAccountId = g.szValue)"),
              "0");
    // GROUP_CONCAT with ORDER BY yields the ids comma-separated in order, so exactly these six
    // level-1 children of 3 must exist, no more and no fewer.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szAccountId ORDER BY szAccountId) FROM CRV_GL_ChartOfAccount "
                         "WHERE intLevel = 1 AND szParentId = '3'"),
              "31,32,33,34,35,36");
}

TEST_F(DemoCompany, OpeningBalancesAgreeInTheLedgerTheCashLayersAndTheBalanceSheet)
{
    // The cash layers, at base-currency value, equal the ledger's opening rows of the same accounts.
    EXPECT_EQ(SelectText("SELECT CAST(SUM(decBalance * decExchangeRate) AS DECIMAL(19,4)) FROM CRV_CASH_CashBalance "
                         "WHERE szWorkplaceId = 'HO'"),
              SelectText("SELECT CAST(SUM(decDebit - decCredit) AS DECIMAL(19,4)) FROM CRV_GL_Ledger "
                         "WHERE szWorkplaceId = 'HO' AND intMonth = 0 AND szAccountId LIKE '11%'"));
    // The opening data counts as finished only when none of its initialization rows is left
    // unlocked.
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_GL_LedgerDataInitialization WHERE isLocked = 0"), "0");
    // The priced opening stock stands on the inventory account at its value.
    EXPECT_EQ(SelectText("SELECT CAST(SUM((decQtyIn - decQtyOut) * decStockPrice * decStockPriceMultiplier) AS "
                         "DECIMAL(19,4)) FROM View_Stock_Stock WHERE szWorkplaceId = 'HO'"),
              "8250000.0000");
    // The same 8,250,000 as the stock value above, read from the ledger's opening rows (intMonth =
    // 0) of account 1310.
    EXPECT_EQ(SelectText("SELECT CAST(SUM(decDebit - decCredit) AS DECIMAL(19,4)) FROM CRV_GL_Ledger "
                         "WHERE szWorkplaceId = 'HO' AND intMonth = 0 AND szAccountId = '1310'"),
              "8250000.0000");
    const auto [assets, liabilities] = ClassTotals();
    // Guards against both sides being zero, which would also pass the equality below.
    EXPECT_GT(assets, TAmount());
    EXPECT_EQ(assets.ToString(), liabilities.ToString());
}

TEST_F(DemoCompany, AFirstPaymentSavesAndTheBooksStillBalanceAfterPosting)
{
    auto* cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
    TEntryCashOut payment = Payment("1250000");
    // After AddEntry the passed entry must carry a new id.
    cashOut->AddEntry(payment, true);
    EXPECT_FALSE(payment.szCashOutId.isEmpty());
    // The expected 3,750,000 is the 1,250,000 payment taken from the account's 5,000,000 before
    // it, so the payment must reach the cash layer at once, before any posting.
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '1101'"), "3750000.0000");

    TEntryCashIn capital = Capital("10000000");
    factory->Get<ICashIn>(TCashInConstants::ManagerClassName())->AddEntry(capital, true);

    TManagerProgress::Connect([](int, const QString&) {}, [](int) {});  // no pause to read the progress
    // Posting runs only after both entries are saved, so both of their journals are posted in one
    // run.
    factory->Get<IJournal>(TJournalConstants::ManagerClassName())->PostingAllEntries(QStringLiteral("HO"), true);
    TManagerProgress::Connect({}, {});
    // No HO journal may remain unposted, so the totals below include both entries.
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szWorkplaceId = 'HO' AND isPosted = 0"), "0");

    // The expense reached the current-profit account, so equity fell with the cash.
    const auto [assets, liabilities] = ClassTotals();
    // The 10,000,000 capital and the 1,250,000 expense each move assets and equity by the same
    // amount, so the two sides must stay equal at this total.
    EXPECT_EQ(assets.ToString(), TAmount::Parse("153000000").ToString()) << "with the opening stock of 8,250,000";
    EXPECT_EQ(liabilities.ToString(), assets.ToString());
}
