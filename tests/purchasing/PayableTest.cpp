#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <future>

#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "tests/purchasing/PayableFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/OtherClient.h"
#include "tests/support/Raised.h"

// The purchase journal: line 1 on the supplier's payable account is the sum of the rounded goods
// and VAT lines; a return books every line on the other side; an opening balance books none.
TEST_F(PayableTest, PurchaseJournalOfTheInvoice)
{
    struct Case
    {
        const char* name;
        const char* price;  // the order's one line: A
        const char* amount;
        const char* discount;
        const char* taxBase;
        double rate;
        double taxationRate;
        bool isReturn;
        QStringList lines;
        const char* row;
    };
    const Case cases[] = {
        {"invoice",
         "2500",
         "2640",
         "100",
         "2400",
         15800,
         15700,
         false,
         {"1 2101 0 41688000", "2 5101 37920000 0", "3 1410 3768000 0"},
         "2400.0000|240.0000|3768000.0000|-|-"},
        {"return",
         "2500",
         "2640",
         "100",
         "2400",
         15800,
         15700,
         true,
         {"1 2101 41688000 0", "2 5101 0 37920000", "3 1410 0 3768000"},
         "2400.0000|240.0000|3768000.0000|-|-"},
        // 16.0002 x 2.5 = 40.0005 and 10.0001 x 2.5 = 25.00025, to even 25.0002: rounded once the
        // credit would be 65.0008 and the journal would not balance.
        {"half to even",
         "16.0002",
         "26.0003",
         "0",
         "100.001",
         2.5,
         2.5,
         false,
         {"1 2101 0 65.0007", "2 5101 40.0005 0", "3 1410 25.0002 0"},
         "16.0002|10.0001|25.0002|-|-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM CRV_GL_Journal");
        TEntryPayable r = Payable(AddOrder(c.price, 0.1, c.isReturn), c.amount, c.discount, c.taxBase);
        r.decExchangeRate = c.rate;
        r.decTaxationExchangeRate = c.taxationRate;
        r.isReturn = c.isReturn;
        const qint64 id = AddPayable(std::move(r));
        EXPECT_EQ(JournalLines("AP"), c.lines);
        EXPECT_EQ(Row(id), c.row);
        const auto read = payables->GetEntry(id);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->szJournalReferenceId.startsWith("2026-01-02.AP.15."));
        EXPECT_TRUE(read->Payments.empty());
        EXPECT_EQ(read->dtmDiscountDue.date(), QDate(2026, 1, 12));
    }
    EXPECT_EQ(SelectText("SELECT szAnnotation FROM CRV_GL_JournalItem WHERE intItemSequence = 1"),
              "Buy Supplier one INV-7");

    Exec("DELETE FROM CRV_GL_Journal");
    const qint64 opening = AddPayable(OpeningBalance("1000"));
    EXPECT_EQ(JournalLines("AP"), QStringList());
    EXPECT_EQ(payables->GetEntry(opening)->szJournalReferenceId, "");
    // Without an order the amount is owed and there is no VAT to pay.
    EXPECT_EQ(Row(opening), "1000.0000|0.0000|0.0000|-|2026-01-02");
}

// One order has one payable; a rate of 0 is refused; nothing stays of either.
TEST_F(PayableTest, AddRefusalsWriteNothing)
{
    const QString po = AddOrder("2500");
    AddPayable(Payable(po));
    EXPECT_NE(RaisedMessage([&] { AddPayable(Payable(po)); }), "");
    TEntryPayable zero = Payable(AddOrder("2500"));
    zero.decExchangeRate = 0;
    EXPECT_EQ(RaisedMessage([&] { AddPayable(std::move(zero)); }), "Exception__ExchangeRateInvalid");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_Payable"), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szTranscTypeId = 'AP'"), 1);
    EXPECT_TRUE(payables->IsEntryExistByPOId(po));
    EXPECT_FALSE(payables->IsEntryExistByPOId("PO-NONE"));
}

// Fiscal payment in the base currency, a part payment, the pay-off at the day's rate and its cancel.
TEST_F(PayableTest, FiscalPaymentPartPaymentPayOffAndCancel)
{
    const QString po = AddOrder("2500");
    const qint64 id = AddPayable(Payable(po));

    // 240 x 15,700 = 3,768,000 was owed; 8,000 less paid goes to the less-payment account.
    const qint64 fiscal = Pay(Payment(id, "3760000", D(2026, 1, 10), "IDR", true));
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 IDR 1 CLEARED: 2101 3768000, 6900 -8000").arg(fiscal)}));
    EXPECT_EQ(Row(id), "2400.0000|0.0000|0.0000|-|2026-01-10");
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(id, "1", D(2026, 1, 10), "IDR", true)); }), "Exception__TaxWasPaidOff");
    EXPECT_EQ(RaisedMessage([&] { payables->DirectPayOff(id, QDate(2026, 1, 15)); }),
              "Exception__PreviousPaymentNotFound");

    const qint64 part = Pay(Payment(id, "1000", D(2026, 1, 10)));
    EXPECT_EQ(CashOuts().last(), QStringLiteral("PP%1 USD 15800 CLEARED: 2101 1000").arg(part));
    EXPECT_EQ(Row(id), "1400.0000|0.0000|0.0000|-|2026-01-10");

    // Dated by the pay-off, not by the server's day; 1,400 x 15,800 leaves, 1,400 x 16,000 is written off.
    payables->DirectPayOff(id, QDate(2026, 1, 15));
    EXPECT_EQ(JournalLines("APL"), QStringList({"1 2101 22120000 0", "2 6900 0 22400000", "3 7110 280000 0"}));
    EXPECT_EQ(SelectText("SELECT DISTINCT dtmDate FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'APL'"), "2026-01-15");
    EXPECT_EQ(Row(id), "1400.0000|0.0000|0.0000|2026-01-15|2026-01-10");
    EXPECT_EQ(OrderStatus(po), "Closed");
    EXPECT_EQ(RaisedMessage([&] { payables->DirectPayOff(id, QDate(2026, 1, 16)); }), "Exception__TaxBaseWasPaidOff");
    // Paid after the discount window (2026-01-12): no discount.
    EXPECT_EQ(CashIns(), QStringList());

    payables->CancelPayment("W1", id);
    EXPECT_EQ(JournalLines("APL"), QStringList());
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 IDR 1 CLEARED: 2101 3768000, 6900 -8000").arg(fiscal)}));
    EXPECT_EQ(Row(id), "2400.0000|0.0000|0.0000|-|2026-01-10");
    EXPECT_EQ(OrderStatus(po), "Closed");
}

// The goods part paid above its balance, both parts inside the discount window.
TEST_F(PayableTest, OverpaymentAndTheDiscountGrantedOnce)
{
    const QString po = AddOrder("2500");
    const qint64 id = AddPayable(Payable(po));
    const qint64 fiscal = Pay(Payment(id, "240", D(2026, 1, 5), "USD", true));
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 USD 15700 CLEARED: 2101 240").arg(fiscal)}));
    const qint64 goods = Pay(Payment(id, "2450", D(2026, 1, 11)));
    // 2,400 leave the payable at 15,800; the 50 above it are worth the day's 16,000.
    EXPECT_EQ(CashOuts().last(), QStringLiteral("PP%1 USD 15800 CLEARED: 2101 2400, 7900 50").arg(goods));
    EXPECT_EQ(SelectText(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(szAccountId, ' ', decDebit) ORDER BY "
                                        "szAccountId) FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'CO' AND "
                                        "dtmDate = '2026-01-11' AND szAccountId IN ('2101', '7900')")),
              "2101 37920000.0000,7900 800000.0000");
    EXPECT_EQ(Row(id), "0.0000|0.0000|0.0000|2026-01-11|2026-01-05");
    EXPECT_EQ(CashIns(), QStringList({QStringLiteral("PPD%1 USD 15800 CLEARED: 4901 48").arg(goods)}));
    EXPECT_EQ(SelectText(
                  TSql::Fill("SELECT decPaymentDiscount FROM CRV_AP_Payable WHERE intPayableId = %s", {TSql::Int(id)})),
              "48.0000");
    EXPECT_EQ(OrderStatus(po), "Closed");
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(id, "1", D(2026, 1, 11))); }), "Exception__TaxBaseWasPaidOff");

    // The paying-off payment goes: its discount goes with it.
    payables->DeleteEntryPayment("W1", goods, id);
    EXPECT_EQ(CashIns(), QStringList());
    EXPECT_EQ(Row(id), "2400.0000|0.0000|0.0000|-|2026-01-05");
    EXPECT_EQ(SelectText(
                  TSql::Fill("SELECT decPaymentDiscount FROM CRV_AP_Payable WHERE intPayableId = %s", {TSql::Int(id)})),
              "0.0000");
}

// Ten clients pay 150.00 each on 1,000.00 at the same time: the payable row takes them in turn.
TEST_F(PayableTest, TenClientsPayingOnePayableSettleInTurn)
{
    const qint64 id = AddPayable(OpeningBalance("1000"));
    std::vector<TOtherClient> clients;
    for (int i = 0; i < 10; ++i)
        clients.push_back(OtherClient(currentUser, Texts));
    std::vector<std::future<QString>> outcomes;
    for (TOtherClient& c : clients) {
        auto* manager = c.factory->Get<IPayable>(TPayableConstants::ManagerClassName());
        outcomes.push_back(std::async(std::launch::async, [manager, id] {
            auto p = Payment(id, "150", D(2026, 1, 20));
            return RaisedMessage([&] { manager->AddEntryPayment(p); });
        }));
    }
    QStringList refusals;
    for (auto& outcome : outcomes)
        if (const QString message = outcome.get(); !message.isEmpty())
            refusals << message;
    EXPECT_EQ(refusals, QStringList(3, "Exception__TaxBaseWasPaidOff"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PayablePayment"), 7);
    QStringList amounts;
    for (const QString& row : CashOuts())
        amounts << row.section(':', 1).trimmed();
    amounts.sort();
    EXPECT_EQ(amounts, QStringList({"2101 100, 7900 50", "2101 150", "2101 150", "2101 150", "2101 150", "2101 150",
                                    "2101 150"}));
    EXPECT_EQ(Row(id), "0.0000|0.0000|0.0000|2026-01-20|2026-01-02");
}

// A pending giro moves nothing until it is cleared; two clients clearing it clear it once.
TEST_F(PayableTest, PendingGiroIsClearedOnce)
{
    const qint64 id = AddPayable(OpeningBalance("1000"));
    const qint64 paymentId = Pay(Giro(id, "400", D(2026, 1, 20), "G-1", D(2026, 2, 1)));
    EXPECT_EQ(CashOuts(), QStringList());
    EXPECT_EQ(Row(id), "1000.0000|0.0000|0.0000|-|2026-01-02");

    const TOtherClient otherClient = OtherClient(currentUser, Texts);
    auto* other = otherClient.factory->Get<IPayable>(TPayableConstants::ManagerClassName());
    auto first = std::async(std::launch::async,
                            [&] { return RaisedMessage([&] { other->ProcessGiro("CLEARED", paymentId); }); });
    const QString mine = RaisedMessage([&] { payables->ProcessGiro("cleared", paymentId); });
    EXPECT_EQ(first.get(), "");
    EXPECT_EQ(mine, "");
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 USD 15800 CLEARED: 2101 400").arg(paymentId)}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szTranscTypeId = 'CO'"), 1);
    EXPECT_EQ(Row(id), "600.0000|0.0000|0.0000|-|2026-01-02");
    EXPECT_EQ(payables->GetEntryPayment(paymentId)->szGiroStatusId, "CLEARED");
}

// What must not be lost or done twice: an edit keeps the payments' documents, a foreign
// workplace's payable is out of reach, a missing rate and existing payments refuse.
TEST_F(PayableTest, EditsAndRefusalsKeepTheData)
{
    const QString po = AddOrder("2500");
    const qint64 id = AddPayable(Payable(po));
    const qint64 paid = Pay(Payment(id, "1000", D(2026, 1, 10)));
    auto edited = payables->GetEntry(id);
    ASSERT_TRUE(edited);
    ASSERT_EQ(edited->Payments.size(), 1u);
    edited->szAnnotation = "corrected";
    edited->dtmInvoiceDate = D(2026, 1, 3);
    payables->UpdateEntry(*edited, "clerk");
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 USD 15800 CLEARED: 2101 1000").arg(paid)}));
    EXPECT_EQ(Row(id), "1400.0000|240.0000|3768000.0000|-|-");
    // The new date moves the journal: one journal, under the new date.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(DISTINCT dtmDate) FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'AP'"),
              "2026-01-03");
    EXPECT_TRUE(payables->GetEntry(id)->szJournalReferenceId.startsWith("2026-01-03.AP.15."));

    EXPECT_EQ(RaisedMessage([&] { payables->DeleteEntry("W1", "", id); }), "Exception__PayableHasPayments");
    EXPECT_TRUE(payables->GetEntry(id));

    // A cleared payment changed in amount is taken back and entered again as it now reads; a change
    // of its annotation rewrites its document only.
    auto payment = payables->GetEntryPayment(paid);
    ASSERT_TRUE(payment);
    payment->decAmount = M("900");
    payables->UpdateEntryPayment(*payment);
    const qint64 reentered = payment->intPaymentId;
    EXPECT_NE(reentered, paid);
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 USD 15800 CLEARED: 2101 900").arg(reentered)}));
    EXPECT_EQ(Row(id), "1500.0000|240.0000|3768000.0000|-|-");
    EXPECT_FALSE(payables->GetEntryPayment(paid));
    payment->szAnnotation = "paid late";
    payables->UpdateEntryPayment(*payment);
    EXPECT_EQ(payment->intPaymentId, reentered);
    EXPECT_EQ(SelectText("SELECT szAnnotation FROM CRV_CASH_CashOut"), "paid late");
    EXPECT_EQ(CashOuts().size(), 1);

    const qint64 foreign = AddPayable(OpeningBalance("500", "W2"));
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(foreign, "100", D(2026, 1, 10))); }), "Exception__PayableDoesnotExist");

    Exec("UPDATE CRV_AP_Payable SET szCurrencyId = 'EUR' WHERE intPayableId = " + QString::number(id));
    const QString before = Row(id);
    EXPECT_EQ(RaisedMessage([&] { payables->DirectPayOff(id, QDate(2026, 1, 15)); }), "no rate for EUR 2026-01-15");
    EXPECT_EQ(Row(id), before);
    EXPECT_EQ(JournalLines("APL"), QStringList());

    payables->DeleteEntryPayment("W1", reentered, id);
    EXPECT_EQ(CashOuts(), QStringList());
    payables->DeleteEntry("W1", "", id);
    EXPECT_FALSE(payables->GetEntry(id));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szTranscTypeId = 'AP'"), 0);
}

// A giro still pending when the payable is paid off is cleared later as an overpayment: the
// early-payment discount stays the one granted with the pay-off.
TEST_F(PayableTest, GiroClearedAfterThePayOffGrantsNoSecondDiscount)
{
    const qint64 id = AddPayable(Payable(AddOrder("2500")));
    Pay(Payment(id, "240", D(2026, 1, 5), "USD", true));
    const qint64 pending = Pay(Giro(id, "100", D(2026, 1, 6), "G-9", D(2026, 1, 20)));
    const qint64 goods = Pay(Payment(id, "2400", D(2026, 1, 11)));
    EXPECT_EQ(CashIns(), QStringList({QStringLiteral("PPD%1 USD 15800 CLEARED: 4901 48").arg(goods)}));

    payables->ProcessGiro("CLEARED", pending);
    EXPECT_EQ(CashOuts().last(), QStringLiteral("PP%1 USD 15800 CLEARED: 2101 0, 7900 100").arg(pending));
    EXPECT_EQ(CashIns(), QStringList({QStringLiteral("PPD%1 USD 15800 CLEARED: 4901 48").arg(goods)}));
    EXPECT_EQ(SelectText(
                  TSql::Fill("SELECT decPaymentDiscount FROM CRV_AP_Payable WHERE intPayableId = %s", {TSql::Int(id)})),
              "48.0000");
}

// A payable handed over from code names an order of its workplace or none; its payments are
// refused as the payment dialog refuses them: not above 0 (a return's refund too), and beyond
// what is open while the payment amount guard is on.
TEST_F(PayableTest, AnUnknownOrderAndBadPaymentAmountsAreRefusedWithTheDialogsKeys)
{
    const auto counts = [this] {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_AP_Payable), (SELECT COUNT(*) FROM "
            "CRV_AP_PayablePayment), (SELECT COUNT(*) FROM CRV_CASH_CashOut), (SELECT COUNT(*) FROM "
            "CRV_GL_JournalItem), (SELECT SUM(decBalance) FROM CRV_CASH_CashBalance))");
    };
    QString before = counts();
    EXPECT_EQ(RaisedMessage([&] { AddPayable(Payable("PO-NONE")); }), "MsgErr__POIdCannotBeFound");
    EXPECT_EQ(counts(), before);

    const qint64 id = AddPayable(Payable(AddOrder("2500")));
    struct Case
    {
        const char* name;
        const char* amount;
        bool giro, guard;
        const char* refusal;
    };
    const Case cases[] = {
        {"0", "0", false, false, "MsgErr__PaymentAmountMustBeGreaterThanZero"},
        {"-0", "-0", false, false, "MsgErr__PaymentAmountMustBeGreaterThanZero"},
        {"-1,000", "-1000", false, false, "MsgErr__PaymentAmountMustBeGreaterThanZero"},
        {"-0.0001", "-0.0001", false, false, "MsgErr__PaymentAmountMustBeGreaterThanZero"},
        {"a giro of -1,000", "-1000", true, false, "MsgErr__PaymentAmountMustBeGreaterThanZero"},
        {"beyond the open 2,400 with the guard on", "2400.0001", false, true, "MessageError__Overpayment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config("W1", TPayableConstants::ManagerClassName(), TPayableConstants::PaymentAmountGuardKey(),
               c.guard ? "True" : "False");
        before = counts() + Row(id);
        TEntryPayablePayment p = Payment(id, c.giro ? "0" : c.amount, D(2026, 1, 5));
        if (c.giro) {
            p.decGiroAmount = M(c.amount);
            p.szGiroStatusId = "PENDING";
        }
        EXPECT_EQ(RaisedMessage([&] { payables->AddEntryPayment(p); }), c.refusal);
        EXPECT_EQ(p.intPaymentId, 0);
        EXPECT_EQ(counts() + Row(id), before);
    }
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(id, "2400", D(2026, 1, 5))); }), "");
    EXPECT_EQ(Row(id).section('|', 0, 0), "0.0000");
}

namespace {
// The stored state edits and clearings must leave alone when refused.
const char* kPayableState =
    "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(' ', intPaymentId, dtmPaymentDate, decAmount, "
    "decGiroAmount, szGiroStatusId) ORDER BY intPaymentId) FROM CRV_AP_PayablePayment), (SELECT "
    "GROUP_CONCAT(CONCAT_WS(' ', szCashOutId, dtmDate, decAmount, szGiroStatusId) ORDER BY intTransactionId) FROM "
    "CRV_CASH_CashOut), (SELECT GROUP_CONCAT(CONCAT_WS(' ', dtmDate, szAccountId, decDebit, decCredit) ORDER BY "
    "dtmDate, intSequence, intItemSequence) FROM CRV_GL_JournalItem), (SELECT GROUP_CONCAT(CONCAT_WS(' ', "
    "szAccountId, decBalance) ORDER BY szAccountId, decExchangeRate) FROM CRV_CASH_CashBalance), (SELECT "
    "GROUP_CONCAT(CONCAT_WS(' ', intPayableId, dtmInvoiceDate, decBalance, decBalanceFiscal, "
    "COALESCE(dtmPaidDate, '-')) ORDER BY intPayableId) FROM CRV_AP_Payable))";
}  // namespace

// With the payment amount guard on, an edit is refused as the payment dialog refuses it, pending
// or cleared; no edit moves a payable or a payment across 1 January of the financial year (2026),
// where its journal would stay behind or none would be booked. Each refusal changes nothing.
TEST_F(PayableTest, EditsTheDialogRefusesOrThatCrossTheFinancialYearChangeNothing)
{
    Config("W1", TPayableConstants::ManagerClassName(), TPayableConstants::PaymentAmountGuardKey(), "True");
    const qint64 id = AddPayable(Payable(AddOrder("2500")));  // 2,400.00 goods and 240.00 VAT open
    const qint64 pending = Pay(Giro(id, "100", D(2026, 1, 6), "G-5", D(2026, 2, 1)));
    const qint64 cleared = Pay(Payment(id, "1900", D(2026, 1, 5)));  // 500.00 left open
    const QString before = SelectText(kPayableState);

    const auto edited = [&](qint64 paymentId, const std::function<void(TEntryPayablePayment&)>& change) {
        auto p = payables->GetEntryPayment(paymentId);
        change(*p);
        return *p;
    };
    struct Case
    {
        const char* name;
        TEntryPayablePayment payment;
        const char* refusal;
    };
    const Case cases[] = {
        {"a pending giro of 100 edited to 5,000", edited(pending, [](auto& p) { p.decGiroAmount = M("5000"); }),
         "MessageError__Overpayment"},
        {"a pending giro of 100 edited to 500.0001", edited(pending, [](auto& p) { p.decGiroAmount = M("500.0001"); }),
         "MessageError__Overpayment"},
        {"a cleared payment of 1,900 edited to 2,400.0001",
         edited(cleared, [](auto& p) { p.decAmount = M("2400.0001"); }), "MessageError__Overpayment"},
        {"a pending giro edited to 0", edited(pending, [](auto& p) { p.decGiroAmount = M("0"); }),
         "MsgErr__PaymentAmountMustBeGreaterThanZero"},
        {"a cleared 2026 payment dated 2025-12-31",
         edited(cleared, [](auto& p) { p.dtmPaymentDate = D(2025, 12, 31); }), "Exception__DateAcrossFinancialYear"},
        {"a pending 2026 giro dated 2025-12-31", edited(pending, [](auto& p) { p.dtmPaymentDate = D(2025, 12, 31); }),
         "Exception__DateAcrossFinancialYear"},
        {"a cleared payment changed in amount and dated 2025-06-30",
         edited(cleared,
                [](auto& p) {
                    p.decAmount = M("1000");
                    p.dtmPaymentDate = D(2025, 6, 30);
                }),
         "Exception__DateAcrossFinancialYear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryPayablePayment p = c.payment;
        EXPECT_EQ(RaisedMessage([&] { payables->UpdateEntryPayment(p); }), c.refusal);
        EXPECT_EQ(SelectText(kPayableState), before);
    }

    // The payable itself stays on its side of the year too.
    auto payable = payables->GetEntry(id);
    payable->dtmInvoiceDate = D(2025, 12, 31);
    EXPECT_EQ(RaisedMessage([&] { payables->UpdateEntry(*payable, "clerk"); }), "Exception__DateAcrossFinancialYear");
    EXPECT_EQ(SelectText(kPayableState), before);
    const qint64 opening = AddPayable([this] {
        auto r = OpeningBalance("300");
        r.dtmInvoiceDate = D(2025, 12, 1);
        return r;
    }());
    const QString withOpening = SelectText(kPayableState);
    auto old = payables->GetEntry(opening);
    old->dtmInvoiceDate = D(2026, 1, 1);
    EXPECT_EQ(RaisedMessage([&] { payables->UpdateEntry(*old, "clerk"); }), "Exception__DateAcrossFinancialYear");
    EXPECT_EQ(SelectText(kPayableState), withOpening);

    // Within its side of the year and of what is open an edit passes: the giro may come to the 500.00 open.
    TEntryPayablePayment fits = edited(pending, [](auto& p) {
        p.decGiroAmount = M("500");
        p.dtmPaymentDate = D(2026, 1, 7);
    });
    EXPECT_EQ(RaisedMessage([&] { payables->UpdateEntryPayment(fits); }), "");
    EXPECT_EQ(payables->GetEntryPayment(pending)->decGiroAmount, M("500"));
}

// Two giros entered while 2,400.00 was open: once the first is cleared, the guard refuses to
// clear the second beyond the 400.00 left and it stays pending; with the guard off it is cleared
// as an overpayment.
TEST_F(PayableTest, ClearingAGiroWithTheGuardOnSettlesNoMoreThanIsOpen)
{
    Config("W1", TPayableConstants::ManagerClassName(), TPayableConstants::PaymentAmountGuardKey(), "True");
    const qint64 id = AddPayable(Payable(AddOrder("2500")));
    const qint64 first = Pay(Giro(id, "2000", D(2026, 1, 6), "G-1", D(2026, 2, 1)));
    const qint64 second = Pay(Giro(id, "2000", D(2026, 1, 6), "G-2", D(2026, 2, 1)));
    payables->ProcessGiro("CLEARED", first);
    EXPECT_EQ(Row(id), "400.0000|240.0000|3768000.0000|-|-");
    const QString before = SelectText(kPayableState);
    EXPECT_EQ(RaisedMessage([&] { payables->ProcessGiro("CLEARED", second); }), "MessageError__Overpayment");
    EXPECT_EQ(SelectText(kPayableState), before);
    EXPECT_EQ(payables->GetEntryPayment(second)->szGiroStatusId, "PENDING");

    Config("W1", TPayableConstants::ManagerClassName(), TPayableConstants::PaymentAmountGuardKey(), "False");
    payables->ProcessGiro("CLEARED", second);
    EXPECT_EQ(CashOuts().last(), QStringLiteral("PP%1 USD 15800 CLEARED: 2101 400, 7900 1600").arg(second));
}

// A payment in the base currency is stored at rate 1, whatever the payable's taxation rate (0 for
// a payable without VAT): its row agrees with its cash document and journal.
TEST_F(PayableTest, APaymentInTheBaseCurrencyIsStoredAtRateOne)
{
    TEntryPayable owed = OpeningBalance("500000");
    owed.szCurrencyId = "IDR";
    owed.decExchangeRate = 0;
    owed.decTaxationExchangeRate = 0;
    const qint64 id = AddPayable(std::move(owed));
    const qint64 paid = Pay(Payment(id, "500000", D(2026, 1, 10), "IDR"));
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CAST(decExchangeRate AS DOUBLE) FROM CRV_AP_PayablePayment WHERE "
                                    "intPaymentId = %s",
                                    {TSql::Int(paid)})),
              "1");
    EXPECT_EQ(CashOuts(), QStringList({QStringLiteral("PP%1 IDR 1 CLEARED: 2101 500000").arg(paid)}));
    EXPECT_EQ(Row(id).section('|', 0, 0), "0.0000");
}

// Two clients edit one stored payment at once: the first takes the payable's lock and stores its
// change (under a new payment id, as a cleared payment's amount changed); the second, waiting for
// that lock, finds the payment it opened gone and is told so, not that the payable is gone.
TEST_F(PayableTest, OfTwoClientsEditingOnePaymentTheSecondIsToldToReopenIt)
{
    const qint64 id = AddPayable(Payable(AddOrder("2500")));
    const qint64 paid = Pay(Payment(id, "1000", D(2026, 1, 10)));
    const TOtherClient otherClient = OtherClient(currentUser, Texts);
    auto* other = otherClient.factory->Get<IPayable>(TPayableConstants::ManagerClassName());

    TTransaction firstClient(*otherClient.connection);
    auto firstEdit = *payables->GetEntryPayment(paid);
    firstEdit.decAmount = M("1200");
    other->UpdateEntryPayment(firstEdit);  // joins the open transaction: written, not yet committed

    const qint64 self = SelectCount("SELECT CONNECTION_ID()");
    auto observer = TTestDatabase::Instance().NewConnection();
    auto secondEdit = *payables->GetEntryPayment(paid);
    secondEdit.decAmount = M("900");
    auto outcome = std::async(std::launch::async,
                              [&] { return RaisedMessage([&] { payables->UpdateEntryPayment(secondEdit); }); });
    ASSERT_TRUE(LockWait::ComesToWait(*observer, self, "", outcome));
    firstClient.Commit();
    EXPECT_EQ(outcome.get(), "Exception__PaymentWasChanged");
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(decAmount) FROM CRV_AP_PayablePayment"), "1200.0000");
    EXPECT_EQ(CashOuts(),
              QStringList({QStringLiteral("PP%1 USD 15800 CLEARED: 2101 1200").arg(firstEdit.intPaymentId)}));
    EXPECT_EQ(Row(id), "1200.0000|240.0000|3768000.0000|-|-");
}
