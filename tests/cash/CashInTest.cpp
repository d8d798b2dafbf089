/*
 * Exercises the cash-in manager against a test database: each test writes documents through
 * ICashIn and then reads the raw tables to check the cash balance layers, the cash flow rows and
 * the ledger journal that a cleared receipt books. The CashIn fixture empties those tables and
 * seeds currencies, accounts, day rates and a tax. It also maps message keys to the short texts of
 * the anonymous namespace and writes the W1 configuration the manager reads. Its helpers render
 * tables as ordered strings, so a whole state is compared in one expectation, and Snapshot lets
 * the refusal tests show that a refused call leaves every table as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/ManagerCashIn.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Transaction.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/Raised.h"
#include "tests/support/TestValues.h"

namespace {
// Short texts that SetUp hands out for the manager's message keys, so a test can match a refusal
// by its text alone; RaisedMessage yields "" when nothing is raised.
const QString kInsufficient = "insufficient";
const QString kPosted = "posted";
const QString kNotFound = "not found";
const QString kRateZero = "rate not above 0";

}  // namespace

// W1 receives EUR (base currency IDR) into the bank accounts 1114 and 1115 for the sales account
// 4100; differences go to 7110; the journals are of type CI under object 15, subject 11. The day's
// EUR rate is selling 17,450 / buying 17,250 from 2025-01-01 on.
class CashIn : public TJournalDatabaseTest
{
protected:
    // Runs before every test: the base fixture comes first, then the cash tables are emptied, so
    // layers and journals from an earlier test cannot leak into the expectations.
    void SetUp() override
    {
        TJournalDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_CASH_CashIn");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        // INSERT IGNORE keeps the seeding repeatable when the rows survive from a previous test;
        // the exchange rates, by contrast, are deleted and reinserted each time.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('EUR', 'Euro', 'E'), ('HLF', 'Half', 'H')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('4', 'Revenue', 0, NULL, '', 1), "
            "('6', 'Expenses', 0, NULL, '', 1), ('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1114', 'Bank EUR', 1, '1', '1'), ('1115', 'Bank EUR 2', 1, '1', '1'), "
            "('4100', 'Sales', 1, '4', '4'), ('6105', 'Office expense', 1, '6', '6'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in'), ('CO', 'Cash out')");
        // HLF has equal selling and buying rates of 0.5, so its middle rate is 0.5 too; the
        // rounding cases below use it to produce values with a fifth decimal.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'EUR', 'IDR', '2025-01-01', 17450, 17250), "
            "('W1', 'HLF', 'IDR', '2025-01-01', 0.5, 0.5)");
        // The tax row is replaced rather than ignored so its rate is always 0.1, whatever an
        // earlier run left.
        Exec("DELETE FROM CRV_GEN_Tax WHERE szTaxId = 'VAT10'");
        Exec("INSERT INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('VAT10', 'VAT 10%', 0.1)");
        // The manager books under this user, and its workplace W1 decides which configuration and
        // which layers it sees.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Each manager asks for its own section; keys not listed fall through to the journal
        // fixture's texts, so ledger messages keep their usual wording.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == TCashInConstants::ManagerClassName()) {
                texts.Add(TCashInConstants::InsufficientCashBalanceKey(), kInsufficient);
                texts.Add(TCashInConstants::JournalEntryNotFoundKey(), kPosted);
                texts.Add(TCashInConstants::CashInEntryNotFoundKey(), kNotFound);
                // The key is written as a literal string, and it maps to the same text as the
                // cash-balance key, so a zero rate refused by either manager reads the same.
                texts.Add("MessageError__ExchangeRateMustBeDefined", kRateZero);
                return texts;
            }
            if (section == TCashOutConstants::ManagerClassName()) {
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), "cash-out insufficient");
                return texts;
            }
            if (section == TCashBalanceConstants::ManagerClassName()) {
                texts.Add(TCashBalanceConstants::ExchangeRateMustBeAboveZeroKey(), kRateZero);
                texts.Add(TCashBalanceConstants::InsufficientCashBalanceKey(), "layer insufficient");
                return texts;
            }
            return TJournalDatabaseTest::JournalTexts(section);
        });
        // Both managers come from the fixture's factory, so they share its connection and its
        // current user.
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        cashIn = factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        // The VAT id starts empty; the journal-building test sets it per case and expects no
        // separate tax line for an IDR item.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        // Lets the cash-out manager in the delete test take money from the layers at their stored
        // incoming rates.
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), "True");
    }

    // Stores a configuration value for workplace W1 only; an administrator at another workplace
    // reads other values.
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Inserts a balance layer directly. The values are pasted into the SQL unquoted, so rate and
    // balance must be numeric text.
    void Layer(const char* workplace, const char* account, const char* rate, const char* balance)
    {
        Exec(QStringLiteral("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, "
                            "decBalance) VALUES ('%1', '%2', %3, %4)")
                 .arg(workplace, account, rate, balance));
    }
    // Every layer as "workplace account rate:balance".
    QStringList Stored()
    {
        auto q = connection->Open(
            "SELECT szWorkplaceId, szAccountId, decExchangeRate, decBalance FROM CRV_CASH_CashBalance "
            "ORDER BY szWorkplaceId, szAccountId, decExchangeRate");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString() + " " + q->Fields(1).AsString() + " " +
                        QString::number(q->Fields(2).AsFloat(), 'g', 15) + ":" + q->Fields(3).AsAmount().ToString();
        return rows;
    }
    // The journal lines of the workplace as "seq account debit credit".
    QStringList JournalLines()
    {
        auto q = connection->Open(
            "SELECT intItemSequence, szAccountId, decDebit, decCredit FROM CRV_GL_JournalItem "
            "WHERE szWorkplaceId = 'W1' ORDER BY dtmDate, intSequence, intItemSequence");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsAmount().ToString(),
                             q->Fields(3).AsAmount().ToString());
        return rows;
    }
    // Returns the journal reference stored on the cash-in row, which is empty while the receipt
    // has no journal.
    QString Reference(const QString& cashInId)
    {
        return SelectText(
            QStringLiteral("SELECT szJournalReferenceId FROM CRV_CASH_CashIn WHERE szCashInId = '%1'").arg(cashInId));
    }
    // One string that joins the cash-in count and contents, the item and flow-row counts, every
    // balance layer, the journal item count and the key counter count; equal snapshots before and
    // after a call show the call changed none of them.
    QString Snapshot()
    {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_CASH_CashIn), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szCashInId, szGiroStatusId, szAccountId, decAmount, "
            "decExchangeRate, szJournalReferenceId)), '') FROM CRV_CASH_CashIn), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashInItem), (SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szWorkplaceId, szAccountId, decExchangeRate, decBalance)), "
            "'') FROM CRV_CASH_CashBalance), (SELECT COUNT(*) FROM CRV_GL_JournalItem), "
            "(SELECT COUNT(*) FROM CRV_SYS_FlexibleKeyCounter))");
    }

    // Builds a one-item receipt of EUR into 1114 whose single sales line on 4100 carries the whole
    // amount, so item total and document amount always agree.
    static TEntryCashIn Document(const QString& id, const char* amount, const QString& status,
                                 const QDate& date = QDate(2025, 5, 6), double rate = 17200,
                                 const QString& account = "1114")
    {
        TEntryCashIn e;
        e.szCashTypeId = "In";
        e.szCashInId = id;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(date, QTime(0, 0));
        e.szPayerId = "Customer";
        e.szGiroStatusId = status;
        e.szAnnotation = "Receipt from Customer";
        e.szAccountId = account;
        e.decAmount = M(amount);
        e.szCurrencyId = "EUR";
        // The document's rate is the one the sales line and the new layer are booked at, whereas
        // the cash line takes the day's rate.
        e.decExchangeRate = rate;
        auto item = std::make_unique<TEntryCashInItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "4100";
        item->szSubjectId = "11";
        item->szAnnotation = "Sale";
        item->decAmount = M(amount);
        e.Items.push_back(std::move(item));
        return e;
    }

    ICashIn* cashIn = nullptr;
};

// Checks the defaults the manager relies on: an exact rate, no items, no transaction id, and item
// rates of 0 that the manager replaces with the document's rate.
TEST(CashInRecords, NewRecordsStartAsTheManagerExpects)
{
    TEntryCashIn e;
    EXPECT_TRUE(e.isExactRate);
    EXPECT_TRUE(e.Items.empty());
    EXPECT_EQ(e.intTransactionId, 0);
    TEntryCashInItem item;
    EXPECT_EQ(item.decTaxationRate, 0.0);
    EXPECT_EQ(item.decExchangeRate, 0.0);
}

// Worked example: 250 EUR at 17200. The cash line debits 250 × 17350 = 4,337,500, the middle of
// the day's 17450 and 17250. Sales credits 250 × 17200 = 4,300,000, and 7110 takes the 37,500
// difference as a credit.
TEST_F(CashIn, ClearedReceiptBooksTheDayRateAndTheDifference)
{
    TEntryCashIn e = Document("CI-1", "250", "CLEARED");
    e.Items[0]->decTaxationRate = 17200;  // the creator's rates are not stored
    e.Items[0]->decExchangeRate = 17200;
    cashIn->AddEntry(e, false);

    // AddEntry writes the new transaction id back into the document passed in.
    ASSERT_GT(e.intTransactionId, 0);
    EXPECT_EQ(cashIn->GetLastTransactionId(), e.intTransactionId);
    EXPECT_EQ(JournalLines(), QStringList({"1 1114 4337500 0", "2 4100 0 4300000", "3 7110 0 37500"}));
    // The layer is kept in the foreign currency at the document's rate, not at the day's rate.
    EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:250"}));
    // The reference joins date, transaction type, object and the journal's sequence for that day.
    EXPECT_EQ(e.szJournalReferenceId, "2025-05-06.CI.15.1");
    EXPECT_EQ(cashIn->GetJournalReferenceId("CI-1"), "2025-05-06.CI.15.1");
    // A cleared receipt adds one flow row that debits the full foreign amount.
    EXPECT_EQ(SelectText("SELECT CONCAT(decDebit, '/', decCredit) FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CI-1'"),
              "250.0000/0.0000");
    EXPECT_EQ(cashIn->GetGiroStatusId(e.intTransactionId), "CLEARED");
    EXPECT_TRUE(cashIn->IsCashInIdExist("CI-1"));
    EXPECT_EQ(cashIn->GetTransactionId("CI-1"), e.intTransactionId);

    const auto read = cashIn->GetEntryByCashInId("CI-1");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isExactRate);
    EXPECT_EQ(read->decAmount, M("250"));
    EXPECT_EQ(read->szPayerId, "Customer");
    ASSERT_EQ(read->Items.size(), 1u);
    // The item rates set before adding are read back as 0, matching the comment above.
    EXPECT_EQ(read->Items[0]->decExchangeRate, 0.0);
    EXPECT_EQ(read->Items[0]->decTaxationRate, 0.0);
    EXPECT_EQ(read->Items[0]->szAccountId, "4100");
    // An unknown transaction id yields no entry rather than a refusal.
    EXPECT_FALSE(cashIn->GetEntry(e.intTransactionId + 1000));
}

// Each item line and the cash line are rounded to four decimals on their own; any gap between the
// rounded debit and the rounded credits goes to 7110. The cases drive BuildJournal directly, so
// nothing is saved.
TEST_F(CashIn, JournalRoundsEachLineAndBalancesTheRoundedSums)
{
    struct Case
    {
        const char* name;
        const char* vatId;
        const char* currency;
        double rate;
        QDate date;
        QStringList amounts;  // the lines
        const char* total;
        QStringList lines;  // "seq account debit credit"
    };
    const QDate day(2025, 5, 6);
    const Case cases[] = {
        {"rounded parts",
         "",
         "HLF",
         0.5,
         day,
         {"0.0625", "0.0625", "0.0625"},
         "0.1875",
         {"1 1114 0.0938 0", "2 4100 0 0.0312", "3 4100 0 0.0312", "4 4100 0 0.0312", "5 7110 0 0.0002"}},
        {"base currency", "", "IDR", 1, day, {"300", "200"}, "500", {"1 1114 500 0", "2 4100 0 300", "3 4100 0 200"}},
        {"VAT", "VAT10", "IDR", 1, day, {"110"}, "110", {"1 1114 110 0", "2 4100 0 110"}},
        {"no day rate",
         "",
         "EUR",
         17200,
         QDate(2024, 6, 1),
         {"100"},
         "100",
         {"1 4100 0 1720000", "2 7110 1720000 0"}},  // the cash line books nothing: the ledger takes no such line
        {"no lines", "", "EUR", 17200, day, {}, "2", {"1 1114 34700 0", "2 7110 0 34700"}},
    };
    // BuildJournal is reached through the concrete class; the cast fails, and the test stops, if
    // the factory hands out another type.
    auto* builder = dynamic_cast<TCashIn*>(cashIn);
    ASSERT_TRUE(builder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The VAT configuration changes per case, so every case writes it, even when it is empty.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), c.vatId);
        TEntryCashIn e = Document("CI-1", c.total, "CLEARED", c.date, c.rate);
        e.szCurrencyId = c.currency;
        // The fixture's single item is replaced by the case's lines; a case with no amounts keeps
        // none.
        e.Items.clear();
        for (const QString& amount : c.amounts) {
            auto item = std::make_unique<TEntryCashInItem>();
            item->szWorkplaceId = "W1";
            item->szAccountId = "4100";
            item->szSubjectId = "11";
            item->decAmount = TAmount::Parse(amount);
            e.Items.push_back(std::move(item));
        }
        const auto journal = builder->BuildJournal(e, "clerk");
        QStringList lines;
        for (const auto& item : journal->Items)
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(QString::number(item->intItemSequence), item->szAccountId, item->decDebit.ToString(),
                              item->decCredit.ToString());
        EXPECT_EQ(lines, c.lines);
        EXPECT_FALSE(journal->isManual);
        EXPECT_EQ(journal->szTranscTypeId, "CI");
        for (const auto& item : e.Items)  // the empty rates took the document's
            EXPECT_EQ(item->decTaxationRate, c.rate);
    }
}

// QTR has a day rate of 2.5 on both sides, matching the document's rate, so cash and sales lines
// carry the same rounded value and no difference line appears. Each case shows a tie at the fifth
// decimal being settled to the even fourth digit.
TEST_F(CashIn, ABaseValueOnATieAtTheFourthDecimalBooksTheEvenValue)
{
    Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('QTR', 'Quarter', 'Q')");
    Exec(
        "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
        "decSellingRate, decBuyingRate) VALUES ('W1', 'QTR', 'IDR', '2025-01-01', 2.5, 2.5)");
    struct Case
    {
        const char* name;
        const char* amount;
        const char* booked;  // amount x 2.5 on both lines
    };
    // 0.0125 × 2.5 = 0.03125 becomes 0.0312, and 0.0375 × 2.5 = 0.09375 becomes 0.0938. 0.0001 ×
    // 2.5 = 0.00025 becomes 0.0002, so even the smallest amount books a nonzero value.
    const Case cases[] = {
        {"a tie goes down to the even digit", "0.0125", "0.0312"},
        {"a tie goes up to the even digit", "0.0375", "0.0938"},
        {"the smallest amount keeps its even value", "0.0001", "0.0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the journal counter as well lets every case expect the first journal of the day
        // again.
        for (const char* table : {"CRV_CASH_CashIn", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer", "CRV_GL_Journal",
                                  "CRV_GL_JournalCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        TEntryCashIn e = Document("CI-1", c.amount, "CLEARED", QDate(2025, 5, 6), 2.5);
        e.szCurrencyId = "QTR";
        cashIn->AddEntry(e, false);
        EXPECT_EQ(JournalLines(), QStringList({QStringLiteral("1 1114 %1 0").arg(c.booked),
                                               QStringLiteral("2 4100 0 %1").arg(c.booked)}));
        // The layer keeps the unrounded foreign amount; only the journal values are rounded.
        EXPECT_EQ(Stored(), QStringList({QStringLiteral("W1 1114 2.5:%1").arg(c.amount)}));
    }
}

// A pending giro stores its item and one flow row, but it adds no layer and no journal until it is
// cleared. The steps then walk status changes and check the layers, the journal size and the
// reference after each one.
TEST_F(CashIn, GiroStatusChanges)
{
    TEntryCashIn e = Document("CI-1", "480", "PENDING");
    cashIn->AddEntry(e, false);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashInItem"), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer"), 1);
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(JournalLines().isEmpty());

    struct Step
    {
        const char* status;
        QStringList layers;
        int journalLines;
        const char* reference;
        const char* error;
    };
    // Going back to PENDING empties the layer to 0 but keeps the row, and drops the journal while
    // the reference stays. REJECTED and UNKNOWN then change nothing more. Clearing again books the
    // journal anew with the next sequence, .2, since the earlier journal's sequence is not reused.
    const Step steps[] = {
        {"CLEARED", {"W1 1114 17200:480"}, 3, "2025-05-06.CI.15.1", ""},
        {"cleared", {"W1 1114 17200:480"}, 3, "2025-05-06.CI.15.1", ""},  // already cleared: nothing doubles
        {"PENDING", {"W1 1114 17200:0"}, 0, "2025-05-06.CI.15.1", ""},
        {"PENDING", {"W1 1114 17200:0"}, 0, "2025-05-06.CI.15.1", ""},
        {"REJECTED", {"W1 1114 17200:0"}, 0, "2025-05-06.CI.15.1", ""},
        {"UNKNOWN", {"W1 1114 17200:0"}, 0, "2025-05-06.CI.15.1", ""},
        {"CLEARED", {"W1 1114 17200:480"}, 3, "2025-05-06.CI.15.2", ""},  // a new journal, a new reference
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.status);
        EXPECT_EQ(RaisedMessage([&] { cashIn->ProcessGiro(s.status, e.intTransactionId); }), s.error);
        EXPECT_EQ(Stored(), s.layers);
        EXPECT_EQ(JournalLines().size(), s.journalLines);
        EXPECT_EQ(Reference("CI-1"), s.reference);
    }
    // After the last step the stored status is CLEARED again, as written by that step.
    EXPECT_EQ(cashIn->GetGiroStatusId(e.intTransactionId), "CLEARED");

    // Once the journal is posted, a status change is refused with the text set for the
    // journal-not-found key and changes nothing. A transaction id that does not exist is ignored
    // without a message.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    const QString before = Snapshot();
    EXPECT_EQ(RaisedMessage([&] { cashIn->ProcessGiro("PENDING", e.intTransactionId); }), kPosted);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(RaisedMessage([&] { cashIn->ProcessGiro("CLEARED", e.intTransactionId + 1000); }), "");
}

// A cleared receipt dated before the configured year 2025 adds to the layer but gets no journal. A
// giro of that date that is cleared later does get one, as the last part shows.
TEST_F(CashIn, OnlyReceiptsInTheFinancialYearBookAJournalWhenAdded)
{
    TEntryCashIn old = Document("CI-1", "10", "CLEARED", QDate(2024, 12, 31));
    cashIn->AddEntry(old, false);
    EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:10"}));
    EXPECT_TRUE(JournalLines().isEmpty());
    EXPECT_EQ(Reference("CI-1"), "");

    TEntryCashIn current = Document("CI-2", "10", "CLEARED", QDate(2025, 1, 1));
    cashIn->AddEntry(current, false);
    EXPECT_EQ(Reference("CI-2"), "2025-01-01.CI.15.1");

    // A giro of the old year cleared now books its journal.
    TEntryCashIn giro = Document("CI-3", "10", "PENDING", QDate(2024, 12, 31));
    cashIn->AddEntry(giro, false);
    cashIn->ProcessGiro("CLEARED", giro.intTransactionId);
    EXPECT_EQ(Reference("CI-3"), "2024-12-31.CI.15.1");
    // All three receipts share workplace, account and rate, so they add up in the one layer: 10 +
    // 10 + 10 = 30.
    EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:30"}));
}

// The existing layer holds 60 at 17400. The receipt adds 100 at 17200, and the cash-out of 30
// takes from the lower rate, leaving 70 and 60.
TEST_F(CashIn, DeleteTakesTheAmountFromTheLayersItLeaves)
{
    Layer("W1", "1114", "17400", "60");
    TEntryCashIn e = Document("CI-1", "100", "CLEARED");
    cashIn->AddEntry(e, false);
    // A cash-out of 30 from 1114 takes the lowest rate first.
    TEntryCashOut out;
    out.szCashTypeId = "Out";
    out.szCashOutId = "CO-1";
    out.szWorkplaceId = "W1";
    out.szObjectId = "15";
    out.dtmDate = QDateTime(QDate(2025, 5, 7), QTime(0, 0));
    out.szGiroStatusId = "CLEARED";
    out.szAccountId = "1114";
    out.decAmount = M("30");
    out.szCurrencyId = "EUR";
    out.decExchangeRate = 17300;
    auto item = std::make_unique<TEntryCashOutItem>();
    item->szWorkplaceId = "W1";
    item->szAccountId = "6105";
    item->szSubjectId = "11";
    item->decAmount = M("30");
    out.Items.push_back(std::move(item));
    factory->Get<ICashOut>(TCashOutConstants::ManagerClassName())->AddEntry(out, false);
    ASSERT_EQ(Stored(), QStringList({"W1 1114 17200:70", "W1 1114 17400:60"}));

    const QString before = Snapshot();
    // DeleteEntry with true is refused with the insufficient text and leaves the snapshot as it
    // was, while DeleteEntryByCashInId below goes through.
    EXPECT_EQ(RaisedMessage([&] { cashIn->DeleteEntry(true, e.intTransactionId); }), kInsufficient);
    EXPECT_EQ(Snapshot(), before);

    cashIn->DeleteEntryByCashInId("CI-1");
    // Removing the 100 takes all 70 from the 17200 layer and the remaining 30 from the 17400
    // layer, leaving 0 and 30. Both layer rows stay, and the cash-out's three journal lines are
    // untouched.
    EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:0", "W1 1114 17400:30"}));
    EXPECT_FALSE(cashIn->IsCashInIdExist("CI-1"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'CI-1'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'CI'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'CO'"), 3);
    EXPECT_EQ(RaisedMessage([&] { cashIn->DeleteEntryByCashInId("CI-1"); }), "");  // gone: nothing happens
}

// The W1 layer now holds 90, less than the 100 to remove. The 500 held by W2 for the same account
// is not counted, so the delete is refused and nothing changes.
TEST_F(CashIn, TheWalkCountsOnlyTheWorkplaceItWalks)
{
    TEntryCashIn e = Document("CI-1", "100", "CLEARED");
    cashIn->AddEntry(e, false);
    Exec("UPDATE CRV_CASH_CashBalance SET decBalance = 90");
    Layer("W2", "1114", "17000", "500");
    const QString before = Snapshot();
    EXPECT_EQ(RaisedMessage([&] { cashIn->DeleteEntryByCashInId("CI-1"); }), kInsufficient);
    EXPECT_EQ(Snapshot(), before);
}

// A pending giro never added to a layer, so deleting it leaves the earlier 5 alone. It still
// removes the document and its flow row.
TEST_F(CashIn, DeletingAGiroThatIsNotClearedTouchesNoLayer)
{
    Layer("W1", "1114", "17200", "5");
    TEntryCashIn e = Document("CI-1", "100", "PENDING");
    cashIn->AddEntry(e, false);
    cashIn->DeleteEntry(true, e.intTransactionId);
    EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:5"}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer"), 0);
}

// The 200 leave the 1114 layer, which drops to 0, and the new 180 enter a 1115 layer at the new
// rate 17300. The journal is rebuilt as 180 × 17350 = 3,123,000 debit, 180 × 17300 = 3,114,000
// credit and a 9,000 credit on 7110.
TEST_F(CashIn, UpdateMovesTheMoneyFromTheOldAccountAndRewritesTheJournal)
{
    TEntryCashIn e = Document("CI-1", "200", "CLEARED");
    cashIn->AddEntry(e, false);
    TEntryCashIn changed = Document("CI-1", "180", "PENDING", QDate(2025, 5, 6), 17300, "1115");
    changed.szBankId = "";
    cashIn->UpdateEntry(changed);

    EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:0", "W1 1115 17300:180"}));
    EXPECT_EQ(JournalLines(), QStringList({"1 1115 3123000 0", "2 4100 0 3114000", "3 7110 0 9000"}));
    EXPECT_EQ(Reference("CI-1"), "2025-05-06.CI.15.1");
    // The PENDING passed in is not applied; the update keeps the stored CLEARED, which is why the
    // new journal and layer are booked at once.
    EXPECT_EQ(cashIn->GetGiroStatusId(e.intTransactionId), "CLEARED");  // an update keeps the status
    EXPECT_EQ(SelectText("SELECT CONCAT(szAccountId, '/', decDebit) FROM CRV_CASH_CashFlowLayer"), "1115/180.0000");

    // A new date names another journal: it moves there and the document keeps its new reference.
    TEntryCashIn moved = Document("CI-1", "180", "CLEARED", QDate(2025, 5, 9), 17300, "1115");
    cashIn->UpdateEntry(moved);
    EXPECT_EQ(Reference("CI-1"), "2025-05-09.CI.15.1");
    EXPECT_EQ(moved.szJournalReferenceId, "2025-05-09.CI.15.1");
    EXPECT_EQ(JournalLines(), QStringList({"1 1115 3123000 0", "2 4100 0 3114000", "3 7110 0 9000"}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 1);
}

// The reference is stored on the document, matches the single journal row and exists only when the
// new date lies inside 2025. A move into 2024 drops the journal, while the layer holds 200 in
// every case.
TEST_F(CashIn, AnUpdatedClearedReceiptHasAJournalExactlyWhileInsideTheFinancialYear)
{
    struct Case
    {
        QDate from, to;
        QString reference;  // also the only journal there is; "" for none
    };
    for (const Case& c : {Case{QDate(2024, 12, 31), QDate(2025, 5, 6), "2025-05-06.CI.15.1"},
                          Case{QDate(2025, 5, 6), QDate(2024, 12, 31), ""},
                          Case{QDate(2025, 5, 6), QDate(2025, 5, 9), "2025-05-09.CI.15.1"}}) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " -> " + c.to.toString(Qt::ISODate).toStdString());
        // The tables are emptied each case, so every case starts with the first journal of its
        // day.
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_CASH_CashIn");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec("DELETE FROM CRV_CASH_CashBalance");
        TEntryCashIn e = Document("CI-1", "200", "CLEARED", c.from);
        cashIn->AddEntry(e, false);
        TEntryCashIn changed = Document("CI-1", "200", "CLEARED", c.to);
        changed.szJournalReferenceId = Reference("CI-1");
        cashIn->UpdateEntry(changed);

        EXPECT_EQ(Reference("CI-1"), c.reference);
        EXPECT_EQ(changed.szJournalReferenceId, c.reference);
        EXPECT_EQ(SelectText("SELECT COALESCE(GROUP_CONCAT(CONCAT(dtmDate, '.', szTranscTypeId, '.', szObjectId, '.', "
                             "intSequence)), '') FROM CRV_GL_Journal"),
                  c.reference);
        EXPECT_EQ(JournalLines().isEmpty(), c.reference.isEmpty());
        EXPECT_EQ(Stored(), QStringList({"W1 1114 17200:200"}));
    }
}

// Each refused call must leave the snapshot as it was before, showing that no partial write
// survives the refusal.
TEST_F(CashIn, RefusalsLeaveEverythingAsItWas)
{
    TEntryCashIn e = Document("CI-1", "200", "CLEARED");
    cashIn->AddEntry(e, false);
    // A giro stored at rate 0 before the manager refused such a rate.
    TEntryCashIn pending = Document("CI-2", "50", "PENDING");
    cashIn->AddEntry(pending, false);
    // Rate 0 is written straight into the table, since clearing at that rate is refused through
    // the manager, as the first case shows.
    Exec("UPDATE CRV_CASH_CashIn SET decExchangeRate = 0 WHERE szCashInId = 'CI-2'");
    // The layer now holds 150 of the 200, so any change that must first take the whole 200 back
    // out is refused as insufficient.
    Exec("UPDATE CRV_CASH_CashBalance SET decBalance = 150");  // 50 were paid out since
    const QString before = Snapshot();

    struct Case
    {
        const char* name;
        std::function<void()> call;
        QString message;
    };
    const Case cases[] = {
        {"clearing at rate 0",
         [&] {
             TEntryCashIn zero = Document("CI-3", "10", "CLEARED", QDate(2025, 5, 6), 0);
             cashIn->AddEntry(zero, false);
         },
         kRateZero},
        {"giro at rate 0", [&] { cashIn->ProcessGiro("CLEARED", pending.intTransactionId); }, kRateZero},
        {"update below what the layer still holds",
         [&] {
             TEntryCashIn changed = Document("CI-1", "100", "CLEARED", QDate(2025, 5, 6), 17200, "1115");
             cashIn->UpdateEntry(changed);
         },
         kInsufficient},
        {"update to rate 0",
         [&] {
             TEntryCashIn changed = Document("CI-1", "100", "CLEARED", QDate(2025, 5, 6), 0);
             cashIn->UpdateEntry(changed);
         },
         kRateZero},
        {"update of a number that does not exist",
         [&] {
             TEntryCashIn missing = Document("CI-9", "1", "CLEARED");
             cashIn->UpdateEntry(missing);
         },
         kNotFound},
        {"un-clearing", [&] { cashIn->ProcessGiro("REJECTED", e.intTransactionId); }, kInsufficient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaisedMessage(c.call), c.message);
        EXPECT_EQ(Snapshot(), before);
    }

    // The balance is restored so that only the posted journal can cause the refusals that follow.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    Exec("UPDATE CRV_CASH_CashBalance SET decBalance = 200");
    const QString posted = Snapshot();
    TEntryCashIn changed = Document("CI-1", "190", "CLEARED");
    EXPECT_EQ(RaisedMessage([&] { cashIn->UpdateEntry(changed); }), kPosted);
    EXPECT_EQ(RaisedMessage([&] { cashIn->DeleteEntry(true, e.intTransactionId); }), kPosted);
    EXPECT_EQ(RaisedMessage([&] { cashIn->DeleteEntryByCashInId("CI-1"); }), kPosted);
    EXPECT_EQ(Snapshot(), posted);
}

// AddEntry_woc is refused outside a transaction. Inside one, its writes, including the key
// counter, are rolled back when the caller's scope ends without a commit.
TEST_F(CashIn, WocOperationsRunOnlyInTheCallersTransactionAndGoWithIt)
{
    Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
    Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'CASHIN'");
    // The CI- prefix and a length of 4 are what the id check at the end relies on.
    Exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
        "VALUES ('W1', 'CASHIN', 'CI-@counter', 'CI-', 4, 0)");
    Config(TCashInConstants::ManagerClassName(), TCashInConstants::FlexibleKeyIdKey(), "CASHIN");
    // With true the manager replaces the placeholder id with one taken from the flexible key.
    TEntryCashIn e = Document("placeholder", "10", "CLEARED");
    EXPECT_FALSE(RaisedMessage([&] { cashIn->AddEntry_woc(e, true); }).isEmpty());
    const QString before = Snapshot();
    {
        // The scope is left without committing, so its destructor undoes the add made inside it.
        TTransaction scope(*connection);
        cashIn->AddEntry_woc(e, true);
        EXPECT_EQ(JournalLines().size(), 3);
    }  // the caller gives up: everything goes
    EXPECT_EQ(Snapshot(), before);
    TEntryCashIn again = Document("placeholder", "10", "CLEARED");
    cashIn->AddEntry(again, true);
    // The rolled-back counter hands out the same number again, and the day's journal sequence
    // starts at 1 again as well.
    EXPECT_EQ(again.szCashInId, e.szCashInId);  // the number is given back
    EXPECT_TRUE(again.szCashInId.startsWith("CI-"));
    EXPECT_EQ(again.szJournalReferenceId, "2025-05-06.CI.15.1");
}

// The browser lists only documents of cash type In. A keyword matches regardless of case and is
// matched as text, so a quote cannot widen the query.
TEST_F(CashIn, TheListShowsOnlyCashInDocumentsAndTakesTheKeywordAsText)
{
    TEntryCashIn own = Document("CI-1", "10", "PENDING");
    cashIn->AddEntry(own, false);
    TEntryCashIn receivable = Document("RP-1", "10", "PENDING");
    receivable.szCashTypeId = "ReceivablePayment";
    receivable.szGiroNumber = "GR-77";
    cashIn->AddEntry(receivable, false);

    auto ids = [](TQuery& dataset) {
        QStringList shown;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            shown << dataset.FieldByName("szCashInId").AsString();
        return shown;
    };
    struct Case
    {
        const char* keyword;
        QStringList numbers;
    };
    // "RP-1" is the receivable document's number and is not listed; the quoted OR clause finds
    // nothing.
    const Case cases[] = {{"", {"CI-1"}}, {"ci-1", {"CI-1"}}, {"RP-1", {}}, {"' OR 1=1 --", {}}};
    TQuery dataset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        cashIn->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(c.keyword).SetWorkplace("W1"));
        EXPECT_EQ(ids(dataset), c.numbers);
    }
    // Giros only: receipts of other areas and documents without a giro number stay out.
    TEntryCashIn giro = Document("CI-2", "10", "PENDING");
    giro.szGiroNumber = "GR-78";
    cashIn->AddEntry(giro, false);
    // Only the In giro CI-2 is listed; RP-1 has a giro number but another cash type, and CI-1 has
    // none.
    cashIn->PrepareDataBrowserIssuedChecks(dataset, TBrowseFilter().SetWorkplace("W1"));
    EXPECT_EQ(ids(dataset), QStringList({"CI-2"}));
    cashIn->PrepareDataBrowserIssuedChecks(dataset, TBrowseFilter().SetKeyword("GR-77").SetWorkplace("W1"));
    EXPECT_EQ(ids(dataset), QStringList());
    // An unknown number yields 0 rather than a refusal.
    EXPECT_EQ(cashIn->GetTransactionId("CI-9"), 0);
    EXPECT_FALSE(cashIn->IsCashInIdExist("CI-9"));
}

// The head-office factory shares the connection but returns another user, so the manager sees
// workplace HO. The update still finds W1's CI-1 and keeps its transaction id, while a lookup by
// number from HO returns 0.
TEST_F(CashIn, AnAdministratorAtAnotherWorkplaceUpdatesTheDocumentOfItsOwnWorkplace)
{
    TEntryCashIn e = Document("CI-1", "480", "PENDING");
    cashIn->AddEntry(e, false);

    // The head office's administrator edits W1's receipt.
    TEntryUser admin = *currentUser;
    admin.szWorkplaceId = "HO";
    TManagerEnvironment environment;
    environment.connection = connection.get();
    environment.currentUser = [&admin] { return &admin; };
    TFactoryObject headOffice(std::move(environment));
    auto* theirs = headOffice.Get<ICashIn>(TCashInConstants::ManagerClassName());
    TEntryCashIn changed = Document("CI-1", "450", "PENDING");
    theirs->UpdateEntry(changed);
    EXPECT_EQ(changed.intTransactionId, e.intTransactionId);
    EXPECT_EQ(SelectText("SELECT decAmount FROM CRV_CASH_CashIn WHERE szCashInId = 'CI-1'"), "450.0000");
    EXPECT_EQ(theirs->GetTransactionId("CI-1"), 0);
}
