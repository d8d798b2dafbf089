/*
 * Tests the cash-out, cash-in, cash-transfer and journal managers with inputs handed straight to
 * them, bypassing the dialogs. SetUp replaces the section texts of those four managers so each
 * refusal reads "section: key", then fetches the managers from the base fixture. Each save runs
 * through RaisedMessage, and its text is compared with the expected refusal, or with "" when the
 * save must succeed. Counts taken before and after show that a refusal stores nothing. The last
 * test checks that documents in the base currency are booked at rate 1 whatever rate they carry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "framework/Transaction.h"
#include "tests/cash/CashDocumentsFixture.h"
#include "tests/support/Raised.h"

namespace {
// Each manager's refusal reads as "section: key", so that a failure says whose check spoke.
TNameValueList KeyTexts(const QString& section, const QStringList& keys)
{
    TNameValueList texts;
    // Each key maps to its own text, so two refusals of one section never read alike.
    for (const QString& key : keys)
        texts.Add(key, section + ": " + key);
    return texts;
}

// These strings must match the "section: key" form that KeyTexts builds, or a test fails even when
// the right check refused.
const QString kCashOutRate = "TCashOut: MessageError__ExchangeRateMustBeDefined";
const QString kCashOutZero = "TCashOut: MessageError__NoValueToSave";
const QString kCashOutRange = "TCashOut: MessageError__AmountOutOfRange";
const QString kCashInRate = "TCashIn: MessageError__ExchangeRateMustBeDefined";
const QString kCashInRange = "TCashIn: MessageError__AmountOutOfRange";
const QString kTransferRate = "TCashTransfer: MessageError__ExchangeRateCannotBeLessThanOne";
const QString kTransferZero = "TCashTransfer: MsgErr__TransferAmountMustBeGreaterThanZero";
const QString kTransferRange = "TCashTransfer: MessageError__AmountOutOfRange";
const QString kJournalZero = "TJournal: Exception__JournalLineHasNoAmount";
const QString kJournalRange = "TJournal: MessageError__AmountOutOfRange";
const QString kJournalUnbalanced = "TJournal: Exception__JournalIsNotBalance";
}  // namespace

// Inputs no dialog lets through, handed to the managers as the purchasing, payroll and asset
// managers will hand them over from code.
class ManagerInputChecks : public CashDocuments
{
protected:
    void SetUp() override
    {
        CashDocuments::SetUp();
        // Only these four sections get texts; any other section gets an empty list.
        UseSectionTexts([](const QString& section) {
            if (section == TCashOutConstants::ManagerClassName())
                return KeyTexts(section,
                                {"MessageError__ExchangeRateMustBeDefined", "MessageError__NoValueToSave",
                                 "MessageError__AmountOutOfRange", TCashOutConstants::InsufficientCashBalanceKey()});
            if (section == TCashInConstants::ManagerClassName())
                return KeyTexts(section, {"MessageError__ExchangeRateMustBeDefined", "MessageError__AmountOutOfRange"});
            if (section == TCashTransferConstants::ManagerClassName())
                return KeyTexts(section,
                                {"MessageError__ExchangeRateCannotBeLessThanOne",
                                 "MsgErr__TransferAmountMustBeGreaterThanZero", "MessageError__AmountOutOfRange"});
            if (section == TJournalConstants::ManagerClassName())
                return KeyTexts(section, {"Exception__JournalLineHasNoAmount", "MessageError__AmountOutOfRange",
                                          TJournalConstants::JournalIsNotBalanceKey()});
            return TNameValueList();
        });
        GetManagers();
    }
};

TEST_F(ManagerInputChecks, BadRatesAndAmountsAreRefusedWithTheDialogsMessagesAndNothingIsStored)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // strtod reports overflow as HUGE_VAL, which is infinity for IEEE doubles, so this case
    // reaches infinity through parsing.
    const double parsedPastTheRange = std::strtod("1e400", nullptr);  // what "1e400" becomes as a double
    // An amount whose value in the base currency is 1e20 (10,000,000,000,000 at 10,000,000): no
    // amount can hold it.
    const char* huge = "10000000000000";
    const double hugeRate = 1e7;
    // Holds one bad input and the refusal each manager gives it; an empty refusal means the save
    // must succeed.
    struct Case
    {
        const char* name;
        double rate;
        const char* amount;
        QString cashOut, cashIn, transfer;  // the refusal each gives; "" is accepted
    };
    const Case cases[] = {
        {"rate 0", 0, "150", kCashOutRate, kCashInRate, kTransferRate},
        {"rate -1", -1, "150", kCashOutRate, kCashInRate, kTransferRate},
        {"rate -0", -0.0, "150", kCashOutRate, kCashInRate, kTransferRate},
        {"rate 1e-12, stored as 0", 1e-12, "150", kCashOutRate, kCashInRate, kTransferRate},
        {"rate NaN", nan, "150", kCashOutRate, kCashInRate, kTransferRate},
        {"rate infinity", infinity, "150", kCashOutRate, kCashInRate, kTransferRate},
        {"rate 1e400", parsedPastTheRange, "150", kCashOutRate, kCashInRate, kTransferRate},
        // A cash-in's total is not checked by its dialog: a receipt of 0 is the Part's to keep.
        {"amount 0.00001, kept as 0", 15600, "0.00001", kCashOutZero, "", kTransferZero},
        {"amount -0", 15600, "-0", kCashOutZero, "", kTransferZero},
        {"amount 1e20 in the base currency", hugeRate, huge, kCashOutRange, kCashInRange, kTransferRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Call
        {
            const char* manager;
            QString expected;
            std::function<void()> save;
        };
        // Each lambda builds its document from the case's amount and rate with the base fixture's
        // builders and saves it; the cash-out is CO-1, CLEARED, dated 2025-05-06.
        const Call calls[] = {
            {"cash-out", c.cashOut,
             [&] {
                 TEntryCashOut e = Document("CO-1", c.amount, "CLEARED", QDate(2025, 5, 6), c.rate);
                 cashOut->AddEntry(e, false);
             }},
            {"cash-in", c.cashIn,
             [&] {
                 TEntryCashIn e = Receipt(c.amount, c.rate);
                 cashIn->AddEntry(e, false);
             }},
            {"transfer", c.transfer,
             [&] {
                 TEntryCashTransfer e = Transfer(c.amount, c.rate);
                 transfers->AddEntry(e);
             }},
        };
        for (const Call& call : calls) {
            SCOPED_TRACE(call.manager);
            const QString before = Counts();
            EXPECT_EQ(RaisedMessage(call.save), call.expected);
            // Only the cash-in accepts anything here, in the two amounts that become 0, so only
            // its rows and the flow layers are removed before the next case counts.
            if (call.expected.isEmpty()) {
                EXPECT_NE(Counts(), before);
                Exec("DELETE FROM CRV_CASH_CashIn");
                Exec("DELETE FROM CRV_CASH_CashFlowLayer");
                continue;
            }
            EXPECT_EQ(Counts(), before);
        }
    }
}

TEST_F(ManagerInputChecks, JournalsHandedOverFromCodeMustBookSomethingOnEveryLineAndBalance)
{
    // Two such debits on one journal sum past what an int64 raw value holds, so that journal must
    // end in the range refusal.
    const TAmount largest = TAmount::FromRaw(std::numeric_limits<int64_t>::max());
    struct Case
    {
        const char* name;
        std::vector<std::tuple<QString, TAmount, TAmount>> lines;
        QString refusal;
    };
    // Each case hits a different check. 0.00001 and -0 leave a line with nothing booked. The 0
    // line sits between two lines that balance, so the totals alone would pass. The two largest
    // debits overflow, and 10 against 9.9999 differs by 0.0001.
    const Case cases[] = {
        {"a line of 0.00001, kept as 0",
         {{"1407", A("0.00001"), A("0")}, {"3110", A("0"), A("0.00001")}},
         kJournalZero},
        {"a line of -0", {{"1407", A("-0"), A("0")}, {"3110", A("0"), A("-0")}}, kJournalZero},
        {"a line of 0 between two that balance",
         {{"1407", A("10"), A("0")}, {"1407", A("0"), A("0")}, {"3110", A("0"), A("10")}},
         kJournalZero},
        {"debits past the range of an amount",
         {{"1407", largest, A("0")}, {"1407", largest, A("0")}, {"3110", A("0"), largest}, {"3110", A("0"), largest}},
         kJournalRange},
        {"debits and credits differ", {{"1407", A("10"), A("0")}, {"3110", A("0"), A("9.9999")}}, kJournalUnbalanced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Counts();
        auto journal = Journal(QDate(2025, 5, 6), "GJ", c.lines);
        EXPECT_EQ(RaisedMessage([&] {
                      // AddEntry_woc runs inside a TTransaction that is committed only when it
                      // returns. A refusal throws before Commit, and the Counts check shows that
                      // nothing stayed.
                      TTransaction scope(*connection);
                      journals->AddEntry_woc(journal, "clerk");
                      scope.Commit();
                  }),
                  c.refusal);
        EXPECT_EQ(Counts(), before);
    }
    // The journal entry dialog stores an unbalanced journal once the user confirms it; it is
    // refused at posting. A line of 0 is refused there as well.
    auto unbalanced = Journal(QDate(2025, 5, 6), "GJ", {{"1407", A("10"), A("0")}, {"3110", A("0"), A("9")}});
    EXPECT_EQ(RaisedMessage([&] { journals->AddEntry(unbalanced, "clerk"); }), "");
    auto zero = Journal(QDate(2025, 5, 6), "GJ", {{"1407", A("10"), A("0")}, {"1407", A("0"), A("0")}});
    const QString before = Counts();
    EXPECT_EQ(RaisedMessage([&] { journals->AddEntry(zero, "clerk"); }), kJournalZero);
    EXPECT_EQ(Counts(), before);
}

// A document in the base currency is worth its amounts, whatever rate it is handed (0, 3), on
// the document or on a line: stored, layered and journalized at 1, when added and when updated.
TEST_F(ManagerInputChecks, DocumentsInTheBaseCurrencyAreBookedAtOneWhateverRateTheyCarry)
{
    // Joins three parts with '|': the rate of each document whose id begins with C, cast to DOUBLE
    // so 1 reads "1"; each balance of 1111 as rate:balance; and every journal item as account,
    // debit and credit in sequence order.
    const auto booked = [&](const char* table, const char* idColumn) {
        return SelectText(
            QStringLiteral("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CAST(decExchangeRate AS DOUBLE)) "
                           "FROM %1 WHERE %2 LIKE 'C%'), (SELECT GROUP_CONCAT(CONCAT(CAST(decExchangeRate "
                           "AS DOUBLE), ':', decBalance)) FROM CRV_CASH_CashBalance WHERE szAccountId = "
                           "'1111'), (SELECT GROUP_CONCAT(CONCAT_WS(' ', szAccountId, decDebit, "
                           "decCredit) ORDER BY intSequence, intItemSequence) FROM CRV_GL_JournalItem))")
                .arg(QLatin1String(table), QLatin1String(idColumn)));
    };
    // Each rate runs an add, an update and a delete, and the deletes put 1111 back, so both rounds
    // expect the same strings.
    for (const double rate : {3.0, 0.0}) {
        SCOPED_TRACE(rate);
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        TEntryCashIn in = Receipt("100", rate);
        in.szCurrencyId = "IDR";
        in.szAccountId = "1111";
        // Both line rates get the value under test, so no rate other than that one reaches the
        // booking.
        in.Items[0]->decExchangeRate = in.Items[0]->decTaxationRate = rate;
        EXPECT_EQ(RaisedMessage([&] { cashIn->AddEntry(in, false); }), "");
        // 1111 goes from 100,000,000 to 100,000,100 in a single layer at rate 1, and the journal
        // debits 1111 and credits 4100 for 100 each.
        EXPECT_EQ(booked("CRV_CASH_CashIn", "szCashInId"),
                  "1|1:100000100.0000|1111 100.0000 0.0000,4100 0.0000 100.0000");
        in.decAmount = M("120");
        in.Items[0]->decAmount = M("120");
        // The rate of 5 on the update is ignored the same way. The balance moves from 100,000,100
        // to 100,000,120, so the update replaces the 100 with 120 instead of adding 120.
        in.decExchangeRate = 5;
        EXPECT_EQ(RaisedMessage([&] { cashIn->UpdateEntry(in); }), "");
        EXPECT_EQ(booked("CRV_CASH_CashIn", "szCashInId"),
                  "1|1:100000120.0000|1111 120.0000 0.0000,4100 0.0000 120.0000");
        // Deleting the receipt takes 1111 back to 100,000,000 before the cash-out.
        cashIn->DeleteEntry(true, in.intTransactionId);

        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        TEntryCashOut out = Document("CO-1", "100", "CLEARED", QDate(2025, 5, 6), rate);
        out.szCurrencyId = "IDR";
        out.szAccountId = "1111";
        EXPECT_EQ(RaisedMessage([&] { cashOut->AddEntry(out, false); }), "");
        // Paying 100 out leaves 99,999,900 at rate 1, debiting 6105 and crediting 1111.
        EXPECT_EQ(booked("CRV_CASH_CashOut", "szCashOutId"),
                  "1|1:99999900.0000|1111 0.0000 100.0000,6105 100.0000 0.0000");
        cashOut->DeleteEntry(out.intTransactionId);
    }
}
