/*
 * Checks the cash transfer manager directly against the test database. Each transfer is stored as
 * a transfer row plus a cash-out from the source, a cash-in to the destination and a journal, and
 * the tests check all of these together with the balance layers. The fixture clears the cash
 * tables, sets up workplace W1 with its accounts, currencies, one USD rate, a numbering and
 * configuration, and maps each refusal to a short text so error.what() can be compared directly.
 * Stored, JournalLines and Snapshot read results back as strings. The last tests run second
 * connections in threads to check waiting, ordering and deadlock handling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashTransfer.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "framework/Transaction.h"
#include "reference/InterfaceCurrency.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/TestValues.h"

namespace {
// Each refusal reads as its key's last word.
TNameValueList Texts(const QString& section)
{
    // Only the refusals the tests compare get a text. An unknown section yields an empty list, and
    // the lambda in SetUp then falls back to the journal texts.
    TNameValueList texts;
    if (section == TCashTransferConstants::ManagerClassName()) {
        texts.Add(TCashTransferConstants::JournalEntryNotFoundKey(), "posted");
        texts.Add(TCashTransferConstants::CashInEntryNotFoundKey(), "no cash-in");
        texts.Add(TCashTransferConstants::ExchangeRateNotFoundKey(), "no rate");
        texts.Add(TCashTransferConstants::TransferBetweenForeignKey(), "two foreign");
        texts.Add(TCashTransferConstants::SameAccountKey(), "same account");
    } else if (section == TCashOutConstants::ManagerClassName()) {
        texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), "source insufficient");
    } else if (section == TCashInConstants::ManagerClassName()) {
        texts.Add(TCashInConstants::InsufficientCashBalanceKey(), "destination insufficient");
    } else if (section == TCashBalanceConstants::ManagerClassName()) {
        texts.Add(TCashBalanceConstants::InsufficientCashBalanceKey(), "layer insufficient");
    }
    return texts;
}
}  // namespace

// W1 (base currency IDR) moves money between 1111 Cash (IDR), 1113 Petty cash (IDR), 1112 Bank
// USD and 1120 Bank EUR; differences go to 7110. USD is 15,700 selling / 15,500 buying from
// 1 May 2025. Journals are of type CT under object 15, subject 11.
class CashTransfer : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        // Every row of these tables is deleted, not only W1's, because Snapshot and several
        // COUNT(*) checks read whole tables.
        TJournalDatabaseTest::SetUp();
        for (const char* table : {"CRV_CASH_CashTransfer", "CRV_CASH_CashOut", "CRV_CASH_CashIn",
                                  "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer", "CRV_GEN_ExchangeRate"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$'), ('EUR', 'Euro', 'E')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1111', 'Cash', 1, '1', '1'), ('1112', 'Bank USD', 1, '1', '1'), "
            "('1113', 'Petty cash', 1, '1', '1'), ('1120', 'Bank EUR', 1, '1', '1'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        // Each account gets its currency here. 1112 and 1120 carry two different foreign
        // currencies, which is the case the two-foreign refusal needs.
        Exec(
            "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1111', 'IDR'), "
            "('1112', 'USD'), ('1113', 'IDR'), ('1120', 'EUR')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CT', 'Cash transfer')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '16', 'Branch', 'W1', '1', 1)");
        // The only rate starts on 2025-05-01. A transfer dated 2025-04-30 therefore finds none,
        // and the middle of 15,700 and 15,500 is 15,600.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-05-01', 15700, 15500)");
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'CASHTRANSFER'");
        // With the counter cleared, the first transfer added in a test gets CT-1.
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
            "VALUES ('W1', 'CASHTRANSFER', 'CT-@counter', 'CT-', 4, 0)");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // The manager's refusals then carry the short texts of Texts, so tests compare
        // error.what() with words like "no rate".
        UseSectionTexts([](const QString& section) {
            TNameValueList texts = Texts(section);
            return texts.Count() ? texts : TJournalDatabaseTest::JournalTexts(section);
        });
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        transfers = factory->Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
        // IDR as base gives the IDR accounts rate 1. 7110 and its annotation receive the exchange
        // difference line. The cash-out setting "True" values a foreign source at its layers'
        // rates; the False cases below show the other valuation.
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyGainLostAnnotationTextKey(),
               "Exchange difference");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), "True");
        // CT becomes the type part of every journal reference, as in "2025-05-06.CT.15.1".
        Config(TCashTransferConstants::ManagerClassName(), TCashTransferConstants::TransactionTypeIdKey(), "CT");
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // "rate:balance;..." of one account in W1.
    void Layers(const QString& account, const QString& rows)
    {
        // Each "rate:balance" pair becomes one balance row. For example "15300:500;15450:500"
        // gives two layers of the account. The parts go into the SQL unquoted, so they must be
        // plain numbers.
        for (const QString& pair : rows.split(';', Qt::SkipEmptyParts)) {
            const QStringList p = pair.split(':');
            Exec(QStringLiteral("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, "
                                "decBalance) VALUES ('W1', '%1', %2, %3)")
                     .arg(account, p[0], p[1]));
        }
    }
    // The layers of W1 that hold money, as "account rate:balance".
    QStringList Stored()
    {
        // Zero balances are left out, so a used-up layer disappears from the list. The 'g' format
        // with 15 digits prints 15600 and 1 with no decimals.
        auto q = connection->Open(
            "SELECT szAccountId, decExchangeRate, decBalance FROM CRV_CASH_CashBalance "
            "WHERE szWorkplaceId = 'W1' AND decBalance <> 0 ORDER BY szAccountId, decExchangeRate");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString() + " " + QString::number(q->Fields(1).AsFloat(), 'g', 15) + ":" +
                        q->Fields(2).AsAmount().ToString();
        return rows;
    }
    // The journal lines of W1 as "sequence.item account debit credit".
    QStringList JournalLines()
    {
        auto q = connection->Open(
            "SELECT intSequence, intItemSequence, szAccountId, decDebit, decCredit FROM CRV_GL_JournalItem "
            "WHERE szWorkplaceId = 'W1' ORDER BY intSequence, intItemSequence");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1.%2 %3 %4 %5")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsString(),
                             q->Fields(3).AsAmount().ToString(), q->Fields(4).AsAmount().ToString());
        return rows;
    }
    QString Snapshot()
    {
        // One string covers the transfers, cash-outs, cash-ins, detail and flow-layer counts,
        // non-zero balances and journal items. Equal snapshots before and after a refused call
        // show that none of these tables changed.
        return SelectText(
            "SELECT CONCAT_WS('|', "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szReferenceId, szObjectId, decAmount, decExchangeRate, "
            "szJournalReferenceId)), '') FROM CRV_CASH_CashTransfer), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szCashOutId, decAmount, decExchangeRate)), '') "
            "FROM CRV_CASH_CashOut), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szCashInId, decAmount, decExchangeRate)), '') "
            "FROM CRV_CASH_CashIn), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashOutTransactionDetail), (SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szAccountId, decExchangeRate, decBalance) "
            "ORDER BY szAccountId, decExchangeRate), '') FROM CRV_CASH_CashBalance WHERE decBalance <> 0), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', intSequence, szObjectId, szAccountId, decDebit, decCredit)), "
            "'') FROM CRV_GL_JournalItem))");
    }

    // The note contains an apostrophe, so every add also stores and reads back a quote. Dated
    // 2025-05-06 by default, which lies after the rate's start.
    static TEntryCashTransfer Transfer(const QString& from, const QString& to, const char* amount, double rate,
                                       const QDate& date = QDate(2025, 5, 6))
    {
        TEntryCashTransfer e;
        e.dtmDate = date;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.szNote = "Move it's money";
        e.decAmount = M(amount);
        e.szFromAccountId = from;
        e.szToAccountId = to;
        e.decExchangeRate = rate;
        return e;
    }

    ICashTransfer* transfers = nullptr;
};

TEST_F(CashTransfer, BaseToForeignPaysAtTheDocumentRateAndReceivesAtTheMiddleRate)
{
    // 20,000,000 at rate 1 is enough for 800 x 15,700 = 12,560,000.
    Layers("1111", "1:20000000");
    TEntryCashTransfer e = Transfer("1111", "1112", "800", 15700);
    transfers->AddEntry(e);

    EXPECT_EQ(e.szReferenceId, "CT-1");
    // The journal reference is date, type, object and sequence. This is the first CT journal of
    // object 15 on that day.
    EXPECT_EQ(e.szJournalReferenceId, "2025-05-06.CT.15.1");
    const auto out = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName())->GetEntryByCashOutId("CT-1");
    ASSERT_TRUE(out);
    // The cash-out is held in base currency: 800 x 15,700 = 12,560,000 at rate 1, paid from the
    // rate-1 layer of 1111.
    EXPECT_EQ(out->szCashTypeId, "CashTransferOut");
    EXPECT_EQ(out->decAmount, M("12560000"));
    EXPECT_EQ(out->decExchangeRate, 1.0);
    ASSERT_EQ(out->TransactionDetails.size(), 1u);
    EXPECT_EQ(out->TransactionDetails[0]->decExchangeRate, 1.0);
    EXPECT_EQ(out->TransactionDetails[0]->decAmount, M("12560000"));
    // The cash-in is found by "TRI" followed by the cash-out's transaction id.
    const auto in = factory->Get<ICashIn>(TCashInConstants::ManagerClassName())
                        ->GetEntryByCashInId(QStringLiteral("TRI%1").arg(out->intTransactionId));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->szCashTypeId, "CashTransferIn");
    EXPECT_EQ(in->szPayerId, "System");
    EXPECT_EQ(in->decAmount, M("800"));
    // The dollars arrive at the middle rate 15,600, while the cash-out paid at 15,700.
    EXPECT_EQ(in->decExchangeRate, 15600.0);
    EXPECT_EQ(Stored(), QStringList({"1111 1:7440000", "1112 15600:800"}));
    // The debit is 800 x 15,600 = 12,480,000 to 1112. The credit of 12,560,000 exceeds it by
    // 80,000, which is debited to 7110. The cash left is 20,000,000 - 12,560,000 = 7,440,000.
    EXPECT_EQ(JournalLines(), QStringList({"1.1 1111 0 12560000", "1.2 1112 12480000 0", "1.3 7110 80000 0"}));
    EXPECT_EQ(SelectText("SELECT szAnnotation FROM CRV_GL_JournalItem WHERE intItemSequence = 3"),
              "Exchange difference");

    // Reading back joins the account names and their currencies onto the stored row.
    const auto read = transfers->GetEntry(e.intTransferId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->szReferenceId, "CT-1");
    EXPECT_EQ(read->szNote, "Move it's money");
    EXPECT_EQ(read->szFromCurrencyId, "IDR");
    EXPECT_EQ(read->szToCurrencyId, "USD");
    EXPECT_EQ(read->szFromAccountName, "Cash");
    EXPECT_EQ(read->szJournalReferenceId, "2025-05-06.CT.15.1");
    EXPECT_TRUE(transfers->IsEntryExist("CT-1"));
    EXPECT_FALSE(transfers->IsEntryExist("CT-2"));
    EXPECT_EQ(transfers->GetAmount("CT-1"), M("800"));
    EXPECT_FALSE(transfers->GetEntry(e.intTransferId + 1000));
}

TEST_F(CashTransfer, ForeignToBaseCostsTheLayersAndBooksTheGain)
{
    // The two dollar layers of 500 each, at 15,300 and 15,450, are what a 600 dollar transfer
    // consumes.
    Layers("1112", "15300:500;15450:500");
    TEntryCashTransfer e = Transfer("1112", "1111", "600", 15500);
    transfers->AddEntry(e);

    // 600 x 15,500 = 9,300,000 arrives in 1111. The 15,300 layer is used up and 100 dollars come
    // from 15,450, leaving 400 there.
    EXPECT_EQ(Stored(), QStringList({"1111 1:9300000", "1112 15450:400"}));
    // Cost is 500 x 15,300 + 100 x 15,450 = 7,650,000 + 1,545,000 = 9,195,000. The credit of 1112
    // is 105,000 less than the 9,300,000 debit, so 7110 is credited with the gain.
    EXPECT_EQ(JournalLines(), QStringList({"1.1 1112 0 9195000", "1.2 1111 9300000 0", "1.3 7110 0 105000"}));
}

TEST_F(CashTransfer, LineValuesFollowTheValuationSetting)
{
    // Each case runs one transfer under one cash-out setting and lists the expected journal lines.
    struct Case
    {
        const char* name;
        const char* consider;
        const char* from;
        const char* to;
        const char* amount;
        double rate;
        QStringList lines;
    };
    const Case cases[] = {
        // at the middle rate (15,600) instead of the layers' cost
        {"foreign to base, False",
         "False",
         "1112",
         "1111",
         "600",
         15500,
         {"1.1 1112 0 9360000", "1.2 1111 9300000 0", "1.3 7110 60000 0"}},
        {"base to foreign, False",
         "False",
         "1111",
         "1112",
         "800",
         15700,
         {"1.1 1111 0 12560000", "1.2 1112 12480000 0", "1.3 7110 80000 0"}},
        // rate 3 between base accounts is 1: what leaves one arrives at the other
        {"base to base at any rate",
         "True",
         "1111",
         "1113",
         "2500000",
         3,
         {"1.1 1111 0 2500000", "1.2 1113 2500000 0"}},
        // 0.0001 x 15,600.5 = 1.56005: the tie goes to the even 1.5600, level with the middle rate's value
        {"products round half to even",
         "False",
         "1112",
         "1111",
         "0.0001",
         15600.5,
         {"1.1 1112 0 1.56", "1.2 1111 1.56 0"}},
    };
    // SetUp runs again for each case. It empties the cash tables and the numbering, so every case
    // starts with fresh layers and its journal is again sequence 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Layers("1112", "15300:500;15450:500");
        Layers("1111", "1:20000000");
        // This overrides the "True" that SetUp has just written.
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), c.consider);
        TEntryCashTransfer e = Transfer(c.from, c.to, c.amount, c.rate);
        transfers->AddEntry(e);
        EXPECT_EQ(JournalLines(), c.lines);
    }
}

TEST_F(CashTransfer, BaseToBaseNeedsNoRate)
{
    // With no rate rows at all, an IDR to IDR transfer still goes through.
    Exec("DELETE FROM CRV_GEN_ExchangeRate");
    Layers("1111", "1:3000000");
    TEntryCashTransfer e = Transfer("1111", "1113", "2500000", 1);
    transfers->AddEntry(e);

    // 3,000,000 - 2,500,000 = 500,000 stays, and both sides are booked at rate 1 with no exchange
    // line.
    EXPECT_EQ(Stored(), QStringList({"1111 1:500000", "1113 1:2500000"}));
    EXPECT_EQ(JournalLines(), QStringList({"1.1 1111 0 2500000", "1.2 1113 2500000 0"}));
}

TEST_F(CashTransfer, RefusedTransfersWriteNothing)
{
    struct Case
    {
        const char* name;
        const char* from;
        const char* to;
        const char* amount;
        double rate;
        const char* message;
    };
    // In the third case the destination has a trailing space yet still counts as the source
    // account.
    const Case cases[] = {
        {"two foreign currencies", "1112", "1120", "10", 1, "two foreign"},
        {"the same account", "1111", "1111", "10", 1, "same account"},
        {"the same account in other case", "1112", "1112 ", "10", 15600, "same account"},
        {"no rate on the date", "1111", "1112", "10", 15700, "no rate"},
        // 700 x 15,700 = 10,990,000 is more than the 10,000,000 the source holds
        {"the source pays more than it holds", "1111", "1112", "700", 15700, "source insufficient"},
    };
    // These layers are shared by all the cases. A refused case must leave them as they are, or the
    // next Snapshot comparison fails.
    Layers("1111", "1:10000000");
    Layers("1112", "15000:100");
    Layers("1120", "17000:100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken fresh for each case, so a write by any single refused call shows up at once.
        const QString before = Snapshot();
        // No rate before 1 May.
        TEntryCashTransfer e = Transfer(c.from, c.to, c.amount, c.rate,
                                        QString(c.message) == "no rate" ? QDate(2025, 4, 30) : QDate(2025, 5, 6));
        // Any exception other than EAppError leaves the loop and fails the test.
        try {
            transfers->AddEntry(e);
            ADD_FAILURE() << "accepted";
        } catch (const EAppError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
        }
        EXPECT_EQ(Snapshot(), before);
    }
    // A transfer accepted after the five refusals still gets the first number.
    TEntryCashTransfer e = Transfer("1111", "1112", "10", 15700);
    transfers->AddEntry(e);
    EXPECT_EQ(e.szReferenceId, "CT-1");  // the refused ones used no number
}

TEST_F(CashTransfer, UpdateGivesBackAndTakesAgainUnderTheSameJournal)
{
    Layers("1111", "1:20000000");
    // The existing 15,000 layer of 1112 must survive the update untouched.
    Layers("1112", "15000:100");
    TEntryCashTransfer e = Transfer("1111", "1112", "800", 15700);
    transfers->AddEntry(e);

    TEntryCashTransfer changed = e;
    changed.decAmount = M("500");
    changed.szJournalReferenceId = "2025-05-06.CT.15.9";  // the stored reference counts
    // An update gives back what the add took and takes again for the new amount. It keeps the
    // transfer's stored journal reference and ignores the one in the record.
    transfers->UpdateEntry(changed);

    // 500 x 15,700 = 7,850,000 is taken, so 20,000,000 - 7,850,000 = 12,150,000. The new dollars
    // are a 15,600 layer of 500 beside the old 15,000 layer.
    EXPECT_EQ(Stored(), QStringList({"1111 1:12150000", "1112 15000:100", "1112 15600:500"}));
    // The debit is 500 x 15,600 = 7,800,000, and the 50,000 difference is debited to 7110.
    EXPECT_EQ(JournalLines(), QStringList({"1.1 1111 0 7850000", "1.2 1112 7800000 0", "1.3 7110 50000 0"}));
    const auto read = transfers->GetEntry(e.intTransferId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->decAmount, M("500"));
    EXPECT_EQ(read->szJournalReferenceId, "2025-05-06.CT.15.1");
    EXPECT_EQ(SelectText("SELECT CONCAT(decAmount, '/', szGiroStatusId) FROM CRV_CASH_CashOut"),
              "7850000.0000/CLEARED");
    EXPECT_EQ(SelectText("SELECT decAmount FROM CRV_CASH_CashIn"), "500.0000");
    // The updated transfer has two flow layer rows.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer"), 2);

    // Another object names another journal: the transfer's moves there, no other journal is touched.
    TEntryCashTransfer other = Transfer("1111", "1113", "1000", 1);
    transfers->AddEntry(other);  // journal 2025-05-06.CT.15.2
    // Starting from the read record keeps the stored reference "...15.1", and only the object
    // changes.
    TEntryCashTransfer moved = *read;
    moved.szObjectId = "16";
    transfers->UpdateEntry(moved);
    // Object 16 had no CT journal that day, so the transfer gets sequence 1 there.
    EXPECT_EQ(transfers->GetEntry(e.intTransferId)->szJournalReferenceId, "2025-05-06.CT.16.1");
    // JournalLines orders by sequence and not by object. "1.x" is now object 16's journal and
    // "2.x" is the other transfer's journal under 15.
    EXPECT_EQ(JournalLines(), QStringList({"1.1 1111 0 7850000", "1.2 1112 7800000 0", "1.3 7110 50000 0",
                                           "2.1 1111 0 1000", "2.2 1113 1000 0"}));
    // No item of object 15, sequence 1 is left, so the journal the transfer left behind has gone.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szObjectId = '15' AND intSequence = 1"), 0);
}

TEST_F(CashTransfer, DeleteRemovesAllFourPiecesAndRestoresEveryLayer)
{
    Layers("1111", "1:20000000");
    Layers("1112", "15000:100");
    // Taken before the add, so deleting must return every table to this state and not just balance
    // the layers.
    const QString before = Snapshot();
    TEntryCashTransfer e = Transfer("1111", "1112", "800", 15700);
    transfers->AddEntry(e);

    transfers->DeleteEntry(e.intTransferId);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Stored(), QStringList({"1111 1:20000000", "1112 15000:100"}));
    // Deleting an id that no longer exists raises nothing and writes nothing.
    transfers->DeleteEntry(e.intTransferId);  // gone already: nothing happens
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashTransfer, SpentDestinationRefusesUpdateAndDelete)
{
    Layers("1111", "1:20000000");
    TEntryCashTransfer e = Transfer("1111", "1112", "800", 15700);
    transfers->AddEntry(e);
    // The dollar layer is cut from 800 to 300, as if 500 had been spent.
    Exec("UPDATE CRV_CASH_CashBalance SET decBalance = 300 WHERE szAccountId = '1112'");  // 500 spent
    const QString before = Snapshot();

    // Both calls would have to take the full 800 back from 1112, which now holds 300. Even the
    // update to 100 is refused, because it gives back the original amount first.
    EXPECT_THROW(transfers->DeleteEntry(e.intTransferId), EAppError);
    EXPECT_EQ(Snapshot(), before);
    TEntryCashTransfer changed = e;
    changed.decAmount = M("100");
    EXPECT_THROW(transfers->UpdateEntry(changed), EAppError);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CashTransfer, PostedJournalRefusesUpdateAndDeleteUnchanged)
{
    Layers("1111", "1:20000000");
    TEntryCashTransfer e = Transfer("1111", "1112", "800", 15700);
    transfers->AddEntry(e);
    // The key names the transfer's own journal: W1, its date, object 15, type CT and sequence 1.
    TJournalKey key{"W1", QDate(2025, 5, 6), "15", "CT", 1};
    journals->SetPosted(key);
    const QString before = Snapshot();

    TEntryCashTransfer changed = e;
    changed.decAmount = M("500");
    // Update and delete are each tried against the posted journal. Each must fail with the posted
    // text and leave every table unchanged.
    for (const auto& attempt : std::vector<std::function<void()>>{[&] { transfers->UpdateEntry(changed); },
                                                                  [&] { transfers->DeleteEntry(e.intTransferId); }}) {
        try {
            attempt();
            ADD_FAILURE() << "accepted";
        } catch (const EAppError& error) {
            EXPECT_STREQ(error.what(), "posted");
        }
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(CashTransfer, ListShowsTheUserWorkplaceByKeywordAndDate)
{
    Layers("1111", "1:20000000");
    TEntryCashTransfer may = Transfer("1111", "1113", "1000", 1);
    // A percent sign and a quote in the note show that the keyword search matches them as plain
    // characters.
    may.szNote = "50% o'clock";
    transfers->AddEntry(may);
    TEntryCashTransfer june = Transfer("1111", "1113", "2000", 1, QDate(2025, 6, 2));
    transfers->AddEntry(june);

    // Runs the browse query for a keyword and date range, and returns the references it finds,
    // sorted.
    auto find = [&](const QString& keyword, const QDate& from, const QDate& to) {
        TQuery dataset;
        TBrowseFilter filter;
        filter.SetKeyword(keyword).SetDateRange(from, to);
        transfers->PrepareDataBrowser(dataset, filter);
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szReferenceId").AsString();
        ids.sort();
        return ids;
    };
    EXPECT_EQ(find("", QDate(2025, 1, 1), QDate(2025, 12, 31)), QStringList({"CT-1", "CT-2"}));
    // Only the May note contains "o'clock".
    EXPECT_EQ(find("o'clock", QDate(2025, 1, 1), QDate(2025, 12, 31)), QStringList({"CT-1"}));
    // Both transfers go to Petty cash, so the June range is what picks out CT-2.
    EXPECT_EQ(find("Petty", QDate(2025, 6, 1), QDate(2025, 6, 30)), QStringList({"CT-2"}));
    // A keyword made of quotes and OR is matched as text and finds nothing.
    EXPECT_EQ(find("' OR '1'='1", QDate(2025, 1, 1), QDate(2025, 12, 31)), QStringList());
}

TEST_F(CashTransfer, FiftyTransfersEachWayAddedAndChangedAtOnceNeverDeadlock)
{
    // Each account gets 1,000,000, so 50 transfers of 1,000 and then of 2,000 always fit in either
    // direction.
    Layers("1111", "1:1000000");
    Layers("1113", "1:1000000");
    // Each client has its own connection and factory, so the two threads work in separate
    // sessions. Every failure is collected and not thrown, so the test can report all of them
    // together.
    auto client = [](const QString& from, const QString& to, QStringList* failures) {
        auto own = TTestDatabase::Instance().NewConnection();
        TEntryUser user;
        user.szUserId = "clerk";
        user.szWorkplaceId = "W1";
        TManagerEnvironment environment;
        environment.connection = own.get();
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = Texts;
        TFactoryObject clientFactory(std::move(environment));
        auto* manager = clientFactory.Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
        // Adding queues on the numbering; changing does not, so the accounts' lock order counts there.
        std::vector<TEntryCashTransfer> added;
        for (int i = 0; i < 50; ++i)
            try {
                TEntryCashTransfer e = Transfer(from, to, "1000", 1);
                manager->AddEntry(e);
                added.push_back(e);
            } catch (const std::exception& e) {
                *failures << QString::fromUtf8(e.what());
            }
        for (TEntryCashTransfer& e : added)
            try {
                e.decAmount = M("2000");
                manager->UpdateEntry(e);
            } catch (const std::exception& e) {
                *failures << QString::fromUtf8(e.what());
            }
    };
    QStringList there, back;
    // One thread moves 1111 to 1113 while the other moves 1113 to 1111, so the two always lock the
    // same two accounts in opposite roles.
    std::thread a(client, "1111", "1113", &there);
    std::thread b(client, "1113", "1111", &back);
    a.join();
    b.join();
    EXPECT_EQ(there + back, QStringList());
    // Each direction ends at 50 x 2,000 = 100,000, so both accounts return to 1,000,000.
    EXPECT_EQ(Stored(), QStringList({"1111 1:1000000", "1113 1:1000000"}));
    // 100 transfers, each with its own number and its own journal, 100 cash-ins carrying the
    // changed amount, and journals that balance overall.
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szReferenceId) FROM CRV_CASH_CashTransfer"), 100);
    EXPECT_EQ(SelectCount("SELECT COUNT(DISTINCT szJournalReferenceId) FROM CRV_CASH_CashTransfer"), 100);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn WHERE decAmount = 2000"), 100);
    EXPECT_EQ(SelectText("SELECT SUM(decDebit) - SUM(decCredit) FROM CRV_GL_JournalItem"), "0.0000");
}

// The first client moves a transfer to object 16 and has not committed yet; the second client's
// window still shows object 15 and changes or deletes it. The second waits and then works on what
// the first stored: the journal the first moved the transfer to is the one that goes.
TEST_F(CashTransfer, ASecondClientsChangeOrDeleteStartsFromWhatTheFirstStored)
{
    struct Case
    {
        const char* name;
        bool remove;
        QStringList layers;
    };
    const Case cases[] = {
        {"the amount changed", false, {"1111 1:19998000", "1113 1:2000"}},
        {"deleted", true, {"1111 1:20000000"}},
    };
    // SetUp runs again for each case, so each starts from a single transfer numbered CT-1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Layers("1111", "1:20000000");
        TEntryCashTransfer e = Transfer("1111", "1113", "1000", 1);
        transfers->AddEntry(e);

        auto observer = TTestDatabase::Instance().NewConnection();
        std::promise<qint64> secondId;
        auto secondIdKnown = secondId.get_future();
        std::future<QString> second;
        {
            // The first client's move to object 16 stays uncommitted for as long as this scope is
            // open.
            TTransaction scope(*connection);
            TEntryCashTransfer moved = e;
            moved.szObjectId = "16";
            transfers->UpdateEntry(moved);

            // The second client captures e as it stood before the move, with object 15, and
            // changes its amount to 2,000 or deletes it on its own connection.
            second = std::async(std::launch::async, [&secondId, e, remove = c.remove]() -> QString {
                auto own = TTestDatabase::Instance().NewConnection();
                secondId.set_value(own->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger());
                TEntryUser user;
                user.szUserId = "clerk";
                user.szWorkplaceId = "W1";
                TManagerEnvironment environment;
                environment.connection = own.get();
                environment.currentUser = [&user] { return &user; };
                environment.sectionTexts = Texts;
                TFactoryObject clientFactory(std::move(environment));
                auto* manager = clientFactory.Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
                TEntryCashTransfer changed = e;
                changed.decAmount = M("2000");
                try {
                    remove ? manager->DeleteEntry(e.intTransferId) : manager->UpdateEntry(changed);
                    return QString();
                } catch (const std::exception& error) {
                    return QString::fromUtf8(error.what());
                }
            });
            // Commit only after the second connection is seen waiting. That proves it queued
            // behind the first client's change and did not read the old row.
            ASSERT_TRUE(LockWait::ComesToWait(*observer, secondIdKnown.get(), QString(), second));
            scope.Commit();
        }
        EXPECT_EQ(second.get(), "");
        // In the update case 1111 gives 2,000 and 1113 receives 2,000. In the delete case
        // everything returns to 1111.
        EXPECT_EQ(Stored(), c.layers);
        const auto read = transfers->GetEntry(e.intTransferId);
        if (c.remove) {
            EXPECT_FALSE(read);
            // The delete removed the journal under object 16 that the first client had stored, and
            // no other journal remains.
            EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 0);
            EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
            continue;
        }
        ASSERT_TRUE(read);
        // The second client's record carried object 15, so the update moves the transfer back to
        // 15. The one journal left must be the one the reference names.
        EXPECT_EQ(read->szObjectId, "15");
        EXPECT_EQ(read->decAmount, M("2000"));
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 1);
        EXPECT_EQ(SelectText("SELECT CONCAT(dtmDate, '.', szTranscTypeId, '.', szObjectId, '.', intSequence) "
                             "FROM CRV_GL_Journal"),
                  read->szJournalReferenceId);
        EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT_WS(' ', szObjectId, szAccountId, decDebit, decCredit) "
                             "ORDER BY intItemSequence) FROM CRV_GL_JournalItem"),
                  "15 1111 0.0000 2000.0000,15 1113 2000.0000 0.0000");
    }
}

// A client holds the transfer's journal number; the transfer locks both accounts' layers and waits
// for the number; the client then asks for the source's layer and the server breaks the cycle by
// rolling the transfer back. The transfer runs again from the caller's record, waits for the
// layer, and goes through once the client lets go.
TEST_F(CashTransfer, ATransferForcedIntoADeadlockSucceedsOnceRunAgain)
{
    // The transfer's journal counter for that day, object 15 and type CT starts at 0, so a clean
    // run gets sequence 1.
    Exec("CREATE TABLE IF NOT EXISTS TestLockWeight (n INT) ENGINE=InnoDB");
    Exec("DELETE FROM CRV_GL_JournalCounter WHERE szWorkplaceId = 'W1'");
    Exec("INSERT INTO CRV_GL_JournalCounter VALUES ('W1', '2025-05-06', '15', 'CT', 0)");
    Layers("1111", "1:50000");
    const char* lockNumber =
        "SELECT intLastSequence FROM CRV_GL_JournalCounter WHERE szWorkplaceId = 'W1' AND dtmDate = '2025-05-06' "
        "AND szObjectId = '15' AND szTranscTypeId = 'CT' FOR UPDATE";
    const char* lockSource =
        "SELECT decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'W1' AND szAccountId = '1111' FOR UPDATE";

    auto observer = TTestDatabase::Instance().NewConnection();
    // The id of the main connection, which the transfer uses from the async thread, so the
    // observer can see it waiting.
    const qint64 saver = SelectCount("SELECT CONNECTION_ID()");
    auto holder = std::make_unique<LockWait::THolder>();
    holder->Lock(lockNumber);
    TEntryCashTransfer e = Transfer("1111", "1113", "1000", 1);
    // A reference that is not a number. The successful rerun must overwrite it with CT-1.
    e.szReferenceId = "from the window";
    auto outcome = std::async(std::launch::async, [&]() -> QString {
        try {
            transfers->AddEntry(e);
            return QString();
        } catch (const EDatabaseError& error) {
            // A database error is reported by its code, so a deadlock that reached the caller
            // would show up as a number and not an empty string.
            return QString::number(error.Code());
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    });
    // First wait: the transfer holds the layers and waits for the counter that the holder has
    // locked.
    ASSERT_TRUE(LockWait::ComesToWait(*observer, saver, "CRV_GL_JournalCounter", outcome));
    holder->Lock(lockSource);  // the transfer is rolled back; this client goes on
    EXPECT_TRUE(LockWait::ComesToWait(*observer, saver, "CRV_CASH_CashBalance", outcome));
    // Releasing the holder lets the rerun take the layer and finish.
    holder.reset();
    EXPECT_EQ(outcome.get(), "");
    // The rerun started from the caller's record: the first number, the first journal.
    EXPECT_EQ(e.szReferenceId, "CT-1");
    EXPECT_EQ(e.szJournalReferenceId, "2025-05-06.CT.15.1");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashTransfer"), 1);
    EXPECT_EQ(SelectText("SELECT szJournalReferenceId FROM CRV_CASH_CashTransfer"), "2025-05-06.CT.15.1");
    // 50,000 - 1,000 = 49,000, and the transfer is stored once with a single journal.
    EXPECT_EQ(Stored(), QStringList({"1111 1:49000", "1113 1:1000"}));
    EXPECT_EQ(JournalLines(), QStringList({"1.1 1111 0 1000", "1.2 1113 1000 0"}));
}
