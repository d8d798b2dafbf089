/*
 * Drives the receivable manager end to end against the test database through the ReceivableTest
 * fixture. Receivables are added from invoices or as opening balances, then paid through cash-ins,
 * paid off, edited and deleted. Each test checks the stored rows, the journal lines and the cash
 * documents those calls leave. Case by case, the five fields of Row(id) match the base balance,
 * the VAT balance, the VAT value in the base currency, the base paid date and the VAT paid date,
 * with '-' where a date is unset. The concurrency tests open a second client on its own connection
 * so that one side holds row locks while the other waits.
 */
#include <gtest/gtest.h>

#include <future>

#include "framework/FactoryObject.h"
#include "framework/Utils.h"
#include "tests/selling/ReceivableFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/OtherClient.h"
#include "tests/support/Raised.h"
#include "tests/support/TestValues.h"

namespace {

// An opening balance of the customer in USD at 15,400 without VAT or journal, dated `date`.
TEntryReceivable OpeningBalance(const QString& customer, const char* amount, const QDate& date)
{
    TEntryReceivable r;
    r.szWorkplaceId = "W1";
    r.szCustomerId = customer;
    r.decAmount = TAmount::Parse(QString::fromLatin1(amount));
    r.szCurrencyId = "USD";
    // The base rate: in the aging test a balance of 1 lands as 15,400.
    r.decExchangeRate = 15400;
    // VAT is valued at this taxation rate, not at the base rate, so the two are kept apart.
    r.decTaxationExchangeRate = 15350;
    r.isBeginningBalance = true;
    // Midnight of the given day, so the past-due counts in the aging tests are whole days.
    r.dtmInvoiceDate = QDateTime(date, QTime(0, 0));
    return r;
}

TEST_F(ReceivableTest, AnInvoiceReceivableBooksItsJournalAndLocksTheInvoice)
{
    // The default invoice belongs to C9, as GetOutstandingCredit("C9") below shows.
    const QString invoice = AddInvoice();
    const qint64 id = AddReceivable(Receivable(invoice, "1332"));
    ASSERT_GT(id, 0);
    // 1,200 base is open and 132 VAT is open, with a VAT value of 132 × 15,350 = 2,026,200;
    // neither paid date is set yet.
    EXPECT_EQ(Row(id), "1200.0000|132.0000|2026200.0000|-|-");
    // 1140 is debited 1,200 × 15,400 + 2,026,200 = 20,506,200; 4100 takes 18,480,000 and 2170
    // takes the VAT value. The cost pair on 5100/1300 comes from the invoice's stock.
    EXPECT_EQ(JournalLines("AR"), QStringList({"1 1140 20506200 0", "2 4100 0 18480000", "3 2170 0 2026200",
                                               "4 5100 12600000 0", "5 1300 0 12600000"}));
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szAnnotation ORDER BY intItemSequence SEPARATOR '/') FROM "
                         "CRV_GL_JournalItem WHERE szTranscTypeId = 'AR'"),
              QStringList({"Sale Cahaya " + invoice, "Sale Cahaya " + invoice, "VAT " + invoice + " cahaya",
                           "COGS " + invoice, "COGS " + invoice})
                  .join('/'));

    auto read = receivables->GetEntry(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->szJournalReferenceId, "2026-03-02.AR.15.1");
    EXPECT_EQ(read->szCustomerName, "Cahaya");
    EXPECT_EQ(read->decBaseAmount, M("20506200"));
    // Due 30 days after the invoice date of 2026-03-02, with 2 % off if paid within 10 days.
    EXPECT_EQ(read->dtmDueDate.date(), QDate(2026, 4, 1));
    EXPECT_EQ(read->dtmDiscountDue.date(), QDate(2026, 3, 12));
    EXPECT_DOUBLE_EQ(read->decDiscount, 0.02);
    EXPECT_TRUE(receivables->IsEntryExistByInvoiceId(invoice));
    EXPECT_FALSE(receivables->IsEntryExistByInvoiceId(""));
    // The outstanding credit is the open total in the base currency, here the whole 20,506,200.
    EXPECT_EQ(receivables->GetOutstandingCredit("C9"), M("20506200"));
    // An id with no row gives an empty result rather than a raised error.
    EXPECT_FALSE(receivables->GetEntry(id + 100));

    // The invoice a receivable uses can no longer be changed.
    auto stored = invoices->GetEntry("W1", invoice);
    ASSERT_TRUE(stored);
    stored->szRemarks = "changed";
    // RaisedMessage returns the message key of what the call raises, or "" when nothing is raised,
    // as later tests rely on.
    EXPECT_EQ(RaisedMessage([&] { invoices->UpdateEntry(*stored, "clerk"); }), "Exception__InvoiceHasBeenUsed");

    // An update rebuilds the journal under its number; the balances stay.
    read->decExchangeRate = 15500;
    read->szAnnotation = "new rate";
    receivables->UpdateEntry(*read, "clerk");
    // Only the base lines follow the new rate: 1,200 × 15,500 = 18,600,000, so the debit becomes
    // 20,626,200. The VAT line stays at the taxation rate.
    EXPECT_EQ(JournalLines("AR"), QStringList({"1 1140 20626200 0", "2 4100 0 18600000", "3 2170 0 2026200",
                                               "4 5100 12600000 0", "5 1300 0 12600000"}));
    EXPECT_EQ(receivables->GetEntry(id)->szJournalReferenceId, "2026-03-02.AR.15.1");
    EXPECT_EQ(Row(id), "1200.0000|132.0000|2026200.0000|-|-");

    // Posted: neither update nor delete.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    // Once its journal is posted, the manager no longer finds it, so update and delete both refuse
    // with the same key.
    EXPECT_EQ(RaisedMessage([&] { receivables->UpdateEntry(*read, "clerk"); }), "Exception__JournalEntryNotFound");
    EXPECT_EQ(RaisedMessage([&] { receivables->DeleteEntry("2026-03-02.AR.15.1", id); }),
              "Exception__JournalEntryNotFound");
    // Unposting lets the delete run, and it removes the receivable together with its whole AR
    // journal.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 0");
    receivables->DeleteEntry("2026-03-02.AR.15.1", id);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Receivable"), 0);
    EXPECT_EQ(JournalLines("AR"), QStringList());
}

// A customer whose annotations name every placeholder the settings offer: what the receivable has
// (its customer, invoice and the sales order behind it) is filled in, the rest goes with its blank,
// and no "@" reaches the journal or the discount's cash document.
TEST_F(ReceivableTest, EveryPlaceholderIsFilledOrDroppedAndNoneReachesTheBooks)
{
    QString every;
    // The list is built from every placeholder the settings offer, so a placeholder added there is
    // covered here without changing this test.
    for (const QString& name : TUtils::AnnotationPlaceholders())
        every += " @" + name;
    // The nickname is empty, so "(@PartyNickname)" has nothing to fill. The expected text shows it
    // vanishes together with its brackets.
    Exec(
        TSql::Fill("INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, "
                   "szCurrencyId, szObjectId, szAccountId, szOpponentAccountId, szJournalAnnotation, "
                   "szDiscountAccountId, szDiscountAnnotation, IsBondedZone) VALUES ('W1', 'C11', 'PT Maju', '', "
                   "'USD', '15', '1140', '4100', %s, '6200', %s, 0)",
                   {TSql::Text("Sale (@PartyNickname)" + every), TSql::Text("Discount" + every)}));
    // The VAT, cost and less-payment annotations come from the manager's configuration, each set
    // to "Text" followed by every placeholder.
    for (const auto& key : {TReceivableConstants::VatJournalAnnotationKey(), TReceivableConstants::CogsAnnotationKey(),
                            TReceivableConstants::LessPaymentAnnotationKey()})
        Config(TReceivableConstants::ManagerClassName(), key, "Text" + every);
    Exec(
        "INSERT INTO CRV_AR_SalesOrder (szWorkplaceId, szSOId, szStatusId, szReferenceId, dtmDate, szCustomerId, "
        "szCurrencyId) VALUES ('W1', 'SO-7', 'Queue', 'PO-77', '2026-02-20', 'C11', 'USD')");
    Exec(
        "INSERT INTO CRV_AR_DeliveryOrder (szWorkplaceId, szDOId, szReferenceId, szWarehouseId, szStatusId, dtmDate, "
        "szEmployeeId, szCustomerId, szUomTypeId) VALUES ('W1', 'DO-7', 'SO-7', 'WH1', 'Queue', '2026-03-01', 'E1', "
        "'C11', 'SMALLEST')");
    const QString invoice = AddInvoice("C11");
    // Pointing the invoice at DO-7, whose reference is SO-7, links the receivable to the sales
    // order; the filled text ends in SO-7 through that chain.
    Exec(TSql::Fill("UPDATE CRV_AR_SalesInvoice SET szReferenceId = 'DO-7' WHERE szSIId = %s", {TSql::Text(invoice)}));
    const qint64 id = AddReceivable(Receivable(invoice, "1332", true, "C11"));

    // The filled values follow the placeholders' order, one space each: customer id, name, invoice
    // and sales order. Placeholders for anything else leave nothing behind.
    const QString filled = " C11 PT Maju " + invoice + " SO-7";
    // Five lines: two sale lines from the customer's annotation, then the VAT line and the two
    // cost lines from configuration.
    EXPECT_EQ(
        SelectText("SELECT GROUP_CONCAT(szAnnotation ORDER BY intItemSequence SEPARATOR '/') FROM "
                   "CRV_GL_JournalItem WHERE szTranscTypeId = 'AR'"),
        QStringList({"Sale" + filled, "Sale" + filled, "Text" + filled, "Text" + filled, "Text" + filled}).join('/'));
    // Paid in full within the discount days (its cash-out), then the rest paid off (its journal).
    Pay(Payment(id, "1000", D(2026, 3, 4)));
    Pay(Payment(id, "132", D(2026, 3, 4), "USD", true));
    receivables->DirectPayOff(id, QDate(2026, 3, 6));
    // The pay-off books three ARL lines, all carrying the less-payment annotation.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'ARL'"), 3);
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(DISTINCT szAnnotation) FROM CRV_GL_JournalItem WHERE szTranscTypeId = "
                         "'ARL'"),
              "Text" + filled);
    // The '@' check spans the journal and both cash tables, so a placeholder missed by any of
    // their writers fails here.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szAnnotation LIKE '%@%'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn WHERE szAnnotation LIKE '%@%'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut WHERE szAnnotation LIKE '%@%'"), 0);
}

TEST_F(ReceivableTest, AnUnpricedStockRowStoresNothing)
{
    // The invoice made with "903" is refused as not ready when a receivable is added for it.
    const QString invoice = AddInvoice("C9", "903");
    // The journal item count is read before the attempt, so any line left by a half-done add would
    // show up afterwards.
    const QString journalsBefore = SelectText("SELECT COUNT(*) FROM CRV_GL_JournalItem");
    EXPECT_EQ(RaisedMessage([&] { AddReceivable(Receivable(invoice, "1332")); }), "Exception__InvoiceItemsArenotReady");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Receivable"), 0);
    EXPECT_EQ(SelectText("SELECT COUNT(*) FROM CRV_GL_JournalItem"), journalsBefore);
    EXPECT_FALSE(receivables->IsEntryExistByInvoiceId(invoice));
}

// Deposit and discount beyond the amount excluding tax pay the base part at once and lower the VAT;
// a bonded customer owes no VAT.
TEST_F(ReceivableTest, BalancesAtCreation)
{
    // Each row string gives base balance, VAT balance, VAT value, base paid date and VAT paid date
    // right after creation.
    struct Case
    {
        const char* name;
        const char* amount;
        const char* deposit;
        const char* discount;
        bool taxable;
        const char* row;
    };
    // The 1,250 deposit covers the 1,200 base and 50 of the VAT, leaving 82 of 132, valued 82 ×
    // 15,350 = 1,258,700; the base counts as paid on the invoice day. For the bonded case the
    // deposit of 200 leaves 1,000 with no VAT, so the VAT paid date is set at once.
    const Case cases[] = {
        {"plain", "1332", "0", "0", true, "1200.0000|132.0000|2026200.0000|-|-"},
        {"deposit and discount beyond the goods", "82", "1250", "0", true, "0.0000|82.0000|1258700.0000|2026-03-02|-"},
        {"bonded", "1200", "200", "0", false, "1000.0000|0.0000|0.0000|-|2026-03-02"},
    };
    const QString invoice = AddInvoice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Receivable(invoice, c.amount, c.taxable);
        r.decDeposit = M(c.deposit);
        r.decDiscountAmount = M(c.discount);
        r.isBeginningBalance = true;
        EXPECT_EQ(Row(AddReceivable(std::move(r))), c.row);
    }
}

TEST_F(ReceivableTest, PaymentsSettleAndAPayOffBooksTheRestAsLessPayment)
{
    const QString invoice = AddInvoice();
    const qint64 id = AddReceivable(Receivable(invoice, "1332"));
    // A pay-off before any payment exists is refused.
    EXPECT_EQ(RaisedMessage([&] { receivables->DirectPayOff(id, QDate(2026, 3, 20)); }),
              "Exception__PreviousPaymentNotFound");

    const qint64 cash = Pay(Payment(id, "1000", D(2026, 3, 4)));
    // As CashIns formats it: payment id, currency, rate and giro status, then pairs of account and
    // amount.
    EXPECT_EQ(CashIns(), QStringList({QStringLiteral("RP%1 USD 15400 CLEARED: 1140 1000").arg(cash)}));
    EXPECT_EQ(Row(id), "200.0000|132.0000|2026200.0000|-|-");
    // The payment row keeps a link to the cash-in made for it.
    EXPECT_EQ(SelectText(TSql::Fill("SELECT intCashInReferenceId > 0 FROM CRV_AR_ReceivablePayment WHERE "
                                    "intPaymentId = %s",
                                    {TSql::Int(cash)})),
              "1");

    // The VAT paid in the base currency: at rate 1, the shortfall on the less-payment account.
    const qint64 fiscal = Pay(Payment(id, "2000000", D(2026, 3, 5), "IDR", true));
    // The VAT value of 2,026,200 is credited to 1140, while only 2,000,000 came in at rate 1. The
    // gap of 26,200 goes to 6900 as a negative amount.
    EXPECT_EQ(CashIns().value(1), QStringLiteral("RP%1 IDR 1 CLEARED: 1140 2026200, 6900 -26200").arg(fiscal));
    EXPECT_EQ(Row(id), "200.0000|0.0000|0.0000|-|2026-03-05");
    // Once the VAT is settled, any further VAT payment is refused.
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(id, "1", D(2026, 3, 6), "USD", true)); }), "Exception__TaxWasPaidOff");

    receivables->DirectPayOff(id, QDate(2026, 3, 20));
    EXPECT_EQ(Row(id), "200.0000|0.0000|0.0000|2026-03-20|2026-03-05");
    // The 200 still open leaves 1140 at 200 × 15,400 = 3,080,000. 6900 takes it at the 2026-03-20
    // rate of 15,500, which gives 3,100,000 (the currency test shows that rate). The difference of
    // 20,000 is credited to 7110.
    EXPECT_EQ(JournalLines("ARL"), QStringList({"1 1140 0 3080000", "2 6900 3100000 0", "3 7110 0 20000"}));
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(DISTINCT dtmDate) FROM CRV_GL_Journal WHERE szTranscTypeId = 'ARL'"),
              "2026-03-20");
    EXPECT_EQ(InvoiceStatus(invoice), "Closed");
    EXPECT_EQ(CashOuts(), QStringList());  // paid after the discount days
    // With the base closed by the pay-off, both a second pay-off and a further base payment are
    // refused.
    EXPECT_EQ(RaisedMessage([&] { receivables->DirectPayOff(id, QDate(2026, 3, 21)); }),
              "Exception__TaxBaseWasPaidOff");
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(id, "1", D(2026, 3, 21))); }), "Exception__TaxBaseWasPaidOff");

    // Cancelling the newest payment takes the pay-off journal and the VAT payment away.
    receivables->CancelPayment("W1", id);
    EXPECT_EQ(JournalLines("ARL"), QStringList());
    EXPECT_EQ(Row(id), "200.0000|132.0000|2026200.0000|-|-");
    EXPECT_EQ(CashIns().size(), 1);
}

TEST_F(ReceivableTest, APayOffBeforeTheFinancialYearBooksNoJournal)
{
    auto r = OpeningBalance("C9", "500", QDate(2025, 12, 1));
    // The tax base is the whole 500, so there is no VAT, and the VAT paid date equals the invoice
    // date.
    r.decTaxBaseAmount = M("500");
    const qint64 id = AddReceivable(std::move(r));
    Pay(Payment(id, "100", D(2025, 12, 5)));
    // The pay-off date lies before the 2026 financial year. The 400 still open is marked paid, but
    // no ARL journal is booked.
    receivables->DirectPayOff(id, QDate(2025, 12, 31));
    EXPECT_EQ(Row(id), "400.0000|0.0000|0.0000|2025-12-31|2025-12-01");
    EXPECT_EQ(JournalLines("ARL"), QStringList());
}

// Tax base 1,200 at 2 % within 10 days of 2026-03-02; 1112 pays the discount.
TEST_F(ReceivableTest, OverpaymentAndTheEarlyPaymentDiscount)
{
    struct Case
    {
        const char* name;
        bool bonded;
        const char* paid;
        QDate date;
        QStringList cashIns;  // "%1" is the (last) payment id
        QStringList cashOuts;
        const char* status;
    };
    // In the bonded case, of the 850 paid, 800 settles on 1140 and the 50 beyond it goes to 7900.
    const Case cases[] = {
        {"bonded 800 paid 850",
         true,
         "850",
         QDate(2026, 3, 20),
         {"RP%1 USD 15400 CLEARED: 1140 800, 7900 50"},
         {},
         "Closed"},
        {"paid in full 5 days after",
         false,
         "1200",
         QDate(2026, 3, 7),
         {"RP%1 USD 15350 CLEARED: 1140 132"},
         {"CO-0001 1112 24"},
         "Closed"},
        {"paid in full 11 days after",
         false,
         "1200",
         QDate(2026, 3, 13),
         {"RP%1 USD 15350 CLEARED: 1140 132"},
         {},
         "Closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty payment, receivable and cash tables. The cash-out counter is
        // reset so the first cash-out is again CO-0001.
        Exec("DELETE FROM CRV_AR_ReceivablePayment");
        Exec("DELETE FROM CRV_AR_Receivable");
        Exec("DELETE FROM CRV_CASH_CashIn");
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szFlexibleKeyId = 'CASHOUT'");
        const QString invoice = AddInvoice(c.bonded ? "C10" : "C9");
        auto r = c.bonded ? Receivable(invoice, "800", false, "C10") : Receivable(invoice, "1332");
        if (c.bonded)
            r.decDeposit = M("400");
        const qint64 id = AddReceivable(std::move(r));
        qint64 last = Pay(Payment(id, c.paid, QDateTime(c.date, QTime(0, 0))));
        // The taxable cases pay the 132 VAT in USD on the same day, and its cash-in is taken at
        // 15,350.
        if (!c.bonded)
            last = Pay(Payment(id, "132", QDateTime(c.date, QTime(0, 0)), "USD", true));
        QStringList expected;
        for (const QString& row : c.cashIns)
            expected << row.arg(last);
        // Only the tail is compared, as many rows as the case expects.
        EXPECT_EQ(CashIns().mid(CashIns().size() - expected.size()), expected);
        EXPECT_EQ(CashOuts(), c.cashOuts);
        EXPECT_EQ(InvoiceStatus(invoice), c.status);
        // The discount is 1,200 × 2 % = 24, paid out on 1112 only within the ten days. That holds
        // for the 2026-03-07 case and not for 2026-03-13.
        EXPECT_EQ(SelectText(TSql::Fill("SELECT decPaymentDiscount FROM CRV_AR_Receivable WHERE intReceivableId = %s",
                                        {TSql::Int(id)})),
                  c.cashOuts.isEmpty() ? "0.0000" : "24.0000");
    }
    // Deleting the payment that paid it off takes the discount back.
    const qint64 id = SelectCount("SELECT MAX(intReceivableId) FROM CRV_AR_Receivable");
    // The first payment in the list is the 1,200 one, and GetLastPaymentId gives the VAT payment,
    // so they are deleted newest first.
    const qint64 base = receivables->GetEntry(id)->Payments.front()->intPaymentId;
    receivables->DeleteEntryPayment("W1", receivables->GetLastPaymentId(id), id);
    // Without the VAT payment the VAT is open again, while the base stays paid on 2026-03-13.
    EXPECT_EQ(Row(id), "0.0000|132.0000|2026200.0000|2026-03-13|-");
    receivables->DeleteEntryPayment("W1", base, id);
    EXPECT_EQ(Row(id), "1200.0000|132.0000|2026200.0000|-|-");
    // Removing both payments also removes their cash-ins.
    EXPECT_EQ(CashIns(), QStringList());
}

TEST_F(ReceivableTest, DeletingThePaymentThatGrantedTheDiscountRemovesIt)
{
    const QString invoice = AddInvoice();
    const qint64 id = AddReceivable(Receivable(invoice, "1332"));
    Pay(Payment(id, "1200", D(2026, 3, 7)));
    const qint64 fiscal = Pay(Payment(id, "132", D(2026, 3, 7), "USD", true));
    ASSERT_EQ(CashOuts(), QStringList({"CO-0001 1112 24"}));
    const QString held = "SELECT SUM(decBalance) FROM CRV_CASH_CashBalance WHERE szAccountId = '1112'";
    EXPECT_EQ(SelectText(held), "2308.0000");  // 1,000 + 1,200 + 132 - 24
    // Deleting the VAT payment takes away its 132 and the 24 cash-out: 2,308 − 132 + 24 = 2,200.
    receivables->DeleteEntryPayment("W1", fiscal, id);
    EXPECT_EQ(CashOuts(), QStringList());
    EXPECT_EQ(SelectText(held), "2200.0000");
    EXPECT_EQ(SelectText(TSql::Fill("SELECT decPaymentDiscount FROM CRV_AR_Receivable WHERE intReceivableId = %s",
                                    {TSql::Int(id)})),
              "0.0000");
    // The base payment remains, so the base stays paid on 2026-03-07.
    EXPECT_EQ(Row(id), "0.0000|132.0000|2026200.0000|2026-03-07|-");
}

// A giro still pending when the receivable is paid off is cleared later as an overpayment: the
// early-payment discount stays the one paid out with the pay-off.
TEST_F(ReceivableTest, GiroClearedAfterThePayOffGrantsNoSecondDiscount)
{
    const qint64 id = AddReceivable(Receivable(AddInvoice(), "1332"));
    // An amount of 0 with a pending giro of 50. The later 1,200 still pays the base in full and
    // earns the discount.
    auto giro = Payment(id, "0", D(2026, 3, 6));
    giro.decGiroAmount = M("50");
    giro.szGiroStatusId = "PENDING";
    giro.szGiroNumber = "G-9";
    giro.dtmDueDate = D(2026, 3, 30);
    const qint64 pending = Pay(giro);
    Pay(Payment(id, "1200", D(2026, 3, 7)));
    Pay(Payment(id, "132", D(2026, 3, 7), "USD", true));
    ASSERT_EQ(CashOuts(), QStringList({"CO-0001 1112 24"}));
    // Clearing the giro after the pay-off leaves both the cash-out and the stored discount of 24
    // as they were.
    receivables->ProcessGiro("CLEARED", pending);
    EXPECT_EQ(receivables->GetEntryPayment(pending)->szGiroStatusId, "CLEARED");
    EXPECT_EQ(CashOuts(), QStringList({"CO-0001 1112 24"}));
    EXPECT_EQ(SelectText(TSql::Fill("SELECT decPaymentDiscount FROM CRV_AR_Receivable WHERE intReceivableId = %s",
                                    {TSql::Int(id)})),
              "24.0000");
}

// The second client waits for the first one's lock and settles against what it left.
TEST_F(ReceivableTest, TwoClientsPayingOneReceivableSettleInTurn)
{
    const qint64 id = AddReceivable(OpeningBalance("C10", "1200", QDate(2026, 3, 2)));
    const TOtherClient otherClient = OtherClient(currentUser, Texts);
    auto* otherReceivables = otherClient.factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());

    // The other client's transaction stays open, so its payment row and locks are held until
    // Commit.
    TTransaction firstClient(*otherClient.connection);
    auto first = Payment(id, "700", D(2026, 3, 20));
    otherReceivables->AddEntryPayment(first);  // joins the open transaction: written, not yet committed

    // This test's own connection id, which the observer watches for a lock wait.
    const qint64 second = SelectCount("SELECT CONNECTION_ID()");
    auto observer = TTestDatabase::Instance().NewConnection();
    auto payment = Payment(id, "700", D(2026, 3, 20));
    // Run on another thread because this call blocks on the lock the first client holds.
    auto outcome =
        std::async(std::launch::async, [&] { return RaisedMessage([&] { receivables->AddEntryPayment(payment); }); });
    // Asserted before the commit, so it proves the second call waited instead of running first.
    ASSERT_TRUE(LockWait::ComesToWait(*observer, second, "", outcome));
    firstClient.Commit();
    EXPECT_EQ(outcome.get(), "");
    // 1,200 is open. The first 700 settles in full; the second payment finds 500 left and books
    // the 200 beyond it on 7900.
    EXPECT_EQ(CashIns(),
              QStringList({QStringLiteral("RP%1 USD 15400 CLEARED: 1140 700").arg(first.intPaymentId),
                           QStringLiteral("RP%1 USD 15400 CLEARED: 1140 500, 7900 200").arg(payment.intPaymentId)}));
    // The base is paid on the payment day. The VAT paid date is the invoice day, with no VAT open.
    EXPECT_EQ(Row(id), "0.0000|0.0000|0.0000|2026-03-20|2026-03-02");
}

TEST_F(ReceivableTest, AnOpeningBalanceStaysOpenAndWithPaymentsIsNotDeleted)
{
    const qint64 id = AddReceivable(OpeningBalance("C9", "5000", QDate(2026, 1, 2)));
    auto read = receivables->GetEntry(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->decBalance, M("5000"));
    EXPECT_FALSE(read->dtmPaidDate.isValid());
    EXPECT_EQ(read->szJournalReferenceId, "");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szTranscTypeId = 'AR'"), 0);

    const qint64 payment = Pay(Payment(id, "1000", D(2026, 3, 20)));
    EXPECT_EQ(receivables->GetBalance(id), M("4000"));
    EXPECT_EQ(receivables->GetTotalAllPaymentOccured(id), M("1000"));
    EXPECT_EQ(receivables->GetOutstandingReceivable(id), M("4000"));
    // An opening balance has no journal, so an empty reference is passed. While a payment is still
    // attached, the delete is refused.
    EXPECT_EQ(RaisedMessage([&] { receivables->DeleteEntry("", id); }), "Exception__ReceivableHasPayments");
    receivables->DeleteEntryPayment("W1", payment, id);
    EXPECT_EQ(receivables->GetBalance(id), M("5000"));
    EXPECT_EQ(CashIns(), QStringList());
    receivables->DeleteEntry("", id);
    EXPECT_FALSE(receivables->GetEntry(id));
}

TEST_F(ReceivableTest, CurrencyConvertAtTheMiddleRate)
{
    struct Case
    {
        const char* amount;
        const char* date;
        const char* from;
        const char* to;
        const char* result;
    };
    // The same currency returns the amount unchanged, and 100 USD on 2026-03-20 at 15,500 gives
    // 1,550,000. A day or currency without a rate gives NULL.
    const Case cases[] = {
        {"100", "2026-03-20", "IDR", "IDR", "100.0000"},
        {"100", "2026-03-20", "USD", "IDR", "1550000.0000"},
        {"100", "2024-12-31", "USD", "IDR", "NULL"},
        {"100", "2026-03-20", "EUR", "IDR", "NULL"},
    };
    // Currency_Convert is a database function taking amount, workplace, date, source currency and
    // target currency. COALESCE turns its NULL into the text "NULL".
    for (const auto& c : cases)
        EXPECT_EQ(SelectText(QStringLiteral("SELECT COALESCE(Currency_Convert(%1, 'W1', '%2', '%3', '%4'), 'NULL')")
                                 .arg(c.amount, c.date, c.from, c.to)),
                  c.result)
            << c.amount << " " << c.from << " on " << c.date;

    // The payment list shows a payment without a rate on its day as 0.
    const qint64 id = AddReceivable(OpeningBalance("C9", "500", QDate(2024, 12, 1)));
    Pay(Payment(id, "100", D(2024, 12, 31)));
    Pay(Payment(id, "100", D(2026, 3, 20)));
    TQuery dataset;
    // decAmountBase is 0 for the 2024-12-31 payment, which has no rate, and 1,550,000 for the
    // 2026-03-20 one.
    receivables->FetchPayment(dataset, id);
    QStringList rows;
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        rows << dataset.FieldByName("decAmountBase").AsAmount().ToString();
    EXPECT_EQ(rows, QStringList({"0", "1550000"}));
}

TEST_F(ReceivableTest, AgingBucketsMergePerCustomerAndLocateRowsExactly)
{
    const QDate today = QDate::currentDate();
    struct Open
    {
        const char* customer;
        int daysPastDue;
        const char* amount;
    };
    // C9 and c9 differ only in case. The result shows c9's 30-day 50 joined to C9's row, (100 +
    // 50) × 15,400 = 2,310,000. Its 121-day 10 stays in its own c9 row at 154,000.
    const Open open[] = {
        {"C9", 10, "100"}, {"c9", 30, "50"},  {"c9", 121, "10"}, {"C10", 0, "20"},
        {"C10", 31, "1"},  {"C10", 120, "2"}, {"C10", -5, "3"},  {"C1", 61, "4"},
    };
    for (const auto& o : open)
        AddReceivable(OpeningBalance(o.customer, o.amount, today.addDays(-o.daysPastDue)));
    // Paid: no row for it.
    Exec("UPDATE CRV_AR_Customer SET szObjectId = '15', szAccountId = '1140' WHERE szCustomerId = 'C2'");
    // C2 is paid in full today and so leaves no aging row.
    const qint64 paid = AddReceivable(OpeningBalance("C2", "7", today.addDays(-91)));
    Pay(Payment(paid, "7", QDateTime(today, QTime(0, 0))));

    TQuery dataset;
    receivables->PrepareDataBrowerReceivableAging(dataset, TBrowseFilter().SetWorkplace("W1"));
    QStringList rows;
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QStringList cells;
        for (const char* column : {"Workplace", "szCustomerId", "decCurrent", "dec30days", "dec60days", "dec90days",
                                   "dec120days", "decOver120days", "decBalance"})
            cells << dataset.FieldByName(column).AsString();
        rows << cells.join('|');
    }
    // C10: 0 and −5 days make current 23 × 15,400 = 354,200. 31 days falls in dec60days and 120
    // days in dec120days, for a total of 26 × 15,400 = 400,400.
    EXPECT_EQ(rows,
              QStringList({"W1 ~ Head office|C10|354200.0000|0.0000|15400.0000|0.0000|30800.0000|0.0000|400400.0000",
                           "W1 ~ Head office|C9|0.0000|2310000.0000|0.0000|0.0000|0.0000|0.0000|2310000.0000",
                           "W1 ~ Head office|C1|0.0000|0.0000|0.0000|61600.0000|0.0000|0.0000|61600.0000",
                           "W1 ~ Head office|c9|0.0000|0.0000|0.0000|0.0000|0.0000|154000.0000|154000.0000"}));

    // The keyword narrows the customers.
    receivables->PrepareDataBrowerReceivableAging(dataset, TBrowseFilter().SetWorkplace("W1").SetKeyword("C10"));
    EXPECT_EQ(dataset.RecordCount(), 1);
}

TEST_F(ReceivableTest, AgingRoundsEachReceivableToTheBaseCurrencyBeforeSumming)
{
    struct Open
    {
        const char* customer;
        int daysPastDue;
        const char* balance;
        const char* rate;
        const char* fiscal;
        const char* fiscalBase;
        bool basePaid, fiscalPaid;
    };
    // If the VAT were taken at the taxation rate of 3, the base-paid row would add 10 × 3 = 30
    // instead of its stored 2.5.
    const Open open[] = {
        // 0.00005 three times: each a tie to the even 0.0000 (summed first they would make 0.0002).
        {"C9", 0, "0.0001", "0.5", "0", "0", false, true},
        {"C9", 0, "0.0001", "0.5", "0", "0", false, true},
        {"C9", 0, "0.0001", "0.5", "0", "0", false, true},
        {"C9", 0, "0.0003", "0.5", "0", "0", false, true},   // 0.00015: a tie to the even 0.0002
        {"C9", 0, "0.0001", "0.55", "0", "0", false, true},  // 0.000055: 0.0001
        // The base part paid: the open VAT counts at its stored base value, not at the taxation rate.
        {"C9", -2, "40", "0.5", "10", "2.5", true, false},
        // The VAT paid: only the base part counts.
        {"C10", 200, "1", "2", "7", "100", false, true},
    };
    // Rows are written straight into the table, not through the manager, so balances and paid
    // dates can be set freely. The taxation rate is 3 in every row.
    for (const Open& o : open)
        Exec(TSql::Fill(
            "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate, "
            "decTaxationExchangeRate, decBalance, decBalanceFiscal, decBalanceFiscalBase, dtmInvoiceDate, dtmPaidDate, "
            "dtmPaidDateFiscal) VALUES ('W1', %s, 'USD', %s, 3, %s, %s, %s, DATE_SUB(CURDATE(), INTERVAL %s DAY), "
            "%s, %s)",
            {TSql::Text(o.customer), TSql::Amount(M(o.rate)), TSql::Amount(M(o.balance)), TSql::Amount(M(o.fiscal)),
             TSql::Amount(M(o.fiscalBase)), TSql::Int(o.daysPastDue),
             TSql::Date(o.basePaid ? QDate::currentDate() : QDate()),
             TSql::Date(o.fiscalPaid ? QDate::currentDate() : QDate())}));

    TQuery dataset;
    receivables->PrepareDataBrowerReceivableAging(dataset, TBrowseFilter().SetWorkplace("W1"));
    QStringList rows;
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QStringList cells;
        for (const char* column : {"szCustomerId", "decCurrent", "decOver120days", "decBalance"})
            cells << dataset.FieldByName(column).AsString();
        rows << cells.join('|');
    }
    // C9: 0 + 0 + 0 + 0.0002 + 0.0001 + 2.5 = 2.5003. The −2 day row counts as current, and its
    // base of 40 × 0.5 is left out as paid. C10: 1 × 2 = 2 in the over-120 bucket, with its VAT
    // value of 100 left out as paid.
    EXPECT_EQ(rows, QStringList({"C9|2.5003|0.0000|2.5003", "C10|0.0000|2.0000|2.0000"}));
}

TEST(AgingBuckets, DaysPastDueFallInTheirBuckets)
{
    // Bucket 0 holds today and not yet due, 1 covers 1–30, 2 covers 31–60, 3 starts at 61, 4
    // reaches 120 and 5 lies beyond. The aging columns from decCurrent to decOver120days follow
    // this order.
    const std::pair<int, int> cases[] = {{-3, 0}, {0, 0},  {1, 1},   {30, 1},  {31, 2},
                                         {60, 2}, {61, 3}, {120, 4}, {121, 5}, {5000, 5}};
    for (const auto& [days, bucket] : cases)
        EXPECT_EQ(AgingBuckets::BucketOf(days), bucket) << days;
}
}  // namespace

// A receivable handed over from code must name an invoice of its workplace, or none (an opening
// balance): one of an unknown invoice was stored with amount 0 and marked paid.
TEST_F(ReceivableTest, AReceivableOfAnUnknownInvoiceIsRefusedAndNothingIsStored)
{
    // Counts of receivables, journals and journal items joined into one string, compared before
    // and after.
    const auto counts = [this] {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_AR_Receivable), (SELECT COUNT(*) FROM CRV_GL_Journal), "
            "(SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    };
    const QString before = counts();
    // The second id carries a quote and SQL comment text. It must be refused the same way and
    // leave every table unchanged.
    for (const char* unknown : {"SI-NONE", "si-none ' OR 1=1 -- "}) {
        SCOPED_TRACE(unknown);
        TEntryReceivable r = Receivable(unknown, "1332");
        EXPECT_EQ(RaisedMessage([&] { receivables->AddEntry(r, "clerk"); }), "MsgErr__InvoiceIdCannotBeFound");
        // A refused add leaves the receivable id at 0.
        EXPECT_EQ(r.intReceivableId, 0);
        // An opening balance is checked as well once it names an invoice.
        TEntryReceivable opening = OpeningBalance("C9", "100", QDate(2025, 12, 1));
        opening.szInvoiceId = unknown;
        EXPECT_EQ(RaisedMessage([&] { receivables->AddEntry(opening, "clerk"); }), "MsgErr__InvoiceIdCannotBeFound");
    }
    EXPECT_EQ(counts(), before);

    // The stored receivable cannot be turned to an unknown invoice either.
    const QString invoice = AddInvoice();
    const qint64 id = AddReceivable(Receivable(invoice, "1332"));
    // Counts plus the row, so the refused update must leave both unchanged.
    const QString stored = counts() + Row(id);
    auto changed = receivables->GetEntry(id);
    changed->szInvoiceId = "SI-NONE";
    EXPECT_EQ(RaisedMessage([&] { receivables->UpdateEntry(*changed, "clerk"); }), "MsgErr__InvoiceIdCannotBeFound");
    EXPECT_EQ(counts() + Row(id), stored);
    EXPECT_EQ(
        SelectText(TSql::Fill("SELECT szInvoiceId FROM CRV_AR_Receivable WHERE intReceivableId = %s", {TSql::Int(id)})),
        invoice);
}

// Payments handed over from code are refused as the payment dialog refuses them: never 0, below 0
// only for a return's refund, and, with the payment amount guard on, not beyond what is open.
TEST_F(ReceivableTest, BadPaymentAmountsAreRefusedWithTheDialogsKeysAndBalancesStay)
{
    const qint64 id = AddReceivable(Receivable(AddInvoice(), "1332"));
    TEntryReceivable back = OpeningBalance("C9", "500", QDate(2025, 12, 1));
    back.isReturn = true;
    // A return opening balance of 500, whose payments are refunds and must be negative.
    const qint64 refund = AddReceivable(std::move(back));
    // A snapshot of payment, cash and journal counts, the cash balance total and both receivables'
    // rows.
    const auto state = [&] {
        return SelectText(
                   "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_AR_ReceivablePayment), (SELECT COUNT(*) FROM "
                   "CRV_CASH_CashIn), (SELECT COUNT(*) FROM CRV_CASH_CashOut), (SELECT COUNT(*) FROM "
                   "CRV_GL_JournalItem), (SELECT SUM(decBalance) FROM CRV_CASH_CashBalance))") +
               "|" + Row(id) + "|" + Row(refund);
    };
    struct Case
    {
        const char* name;
        qint64 receivable;
        const char* amount;
        bool giro, guard;
        const char* refusal;
    };
    // "-0" is taken as zero. A negative giro is refused like a negative amount. The guard cases
    // pay one step past the open 1,200 and −500.
    const Case cases[] = {
        {"0", id, "0", false, false, "MsgErr__PaymentAmountNeverDefined"},
        {"-0", id, "-0", false, false, "MsgErr__PaymentAmountNeverDefined"},
        {"-1,000", id, "-1000", false, false, "MsgErr__NegativePaymentAmountOnlyAllowedForReturn"},
        {"-0.0001", id, "-0.0001", false, false, "MsgErr__NegativePaymentAmountOnlyAllowedForReturn"},
        {"a giro of -1,000", id, "-1000", true, false, "MsgErr__NegativePaymentAmountOnlyAllowedForReturn"},
        {"a refund above 0", refund, "100", false, false, "MsgErr__ReturnPaymentAmountMustBeNegative"},
        {"a refund of 0", refund, "0", false, false, "MsgErr__PaymentAmountNeverDefined"},
        {"beyond the open 1,200 with the guard on", id, "1200.0001", false, true, "MessageError__Overpayment"},
        {"a refund beyond the open 500 with the guard on", refund, "-500.0001", false, true,
         "MessageError__Overpayment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard is set for each case, so no case depends on the one before it.
        Config(TReceivableConstants::ManagerClassName(), TReceivableConstants::PaymentAmountGuardKey(),
               c.guard ? "True" : "False");
        const QString before = state();
        TEntryReceivablePayment p = Payment(c.receivable, c.giro ? "0" : c.amount, D(2026, 3, 4));
        if (c.giro) {
            p.decGiroAmount = M(c.amount);
            p.szGiroStatusId = "PENDING";
        }
        EXPECT_EQ(RaisedMessage([&] { receivables->AddEntryPayment(p); }), c.refusal);
        EXPECT_EQ(p.intPaymentId, 0);
        EXPECT_EQ(state(), before);
    }
    // A pending payment cannot be changed to one its dialog refuses either.
    Config(TReceivableConstants::ManagerClassName(), TReceivableConstants::PaymentAmountGuardKey(), "True");
    // A pending payment of 1,200 is stored; edits that lower it to 0 or below must be refused.
    TEntryReceivablePayment pending = Payment(id, "1200", D(2026, 3, 4));
    pending.szGiroStatusId = "PENDING";
    receivables->AddEntryPayment(pending);
    const QString before = state();
    for (const auto& [amount, refusal] : {std::pair{"0", "MsgErr__PaymentAmountNeverDefined"},
                                          std::pair{"-1000", "MsgErr__NegativePaymentAmountOnlyAllowedForReturn"}}) {
        SCOPED_TRACE(amount);
        TEntryReceivablePayment changed = pending;
        changed.decAmount = M(amount);
        EXPECT_EQ(RaisedMessage([&changed, this] { receivables->UpdateEntryPayment(changed); }), refusal);
        EXPECT_EQ(state(), before);
    }
    // Exactly what is open passes the guard.
    Exec("DELETE FROM CRV_AR_ReceivablePayment");
    EXPECT_EQ(RaisedMessage([&] { Pay(Payment(id, "1200", D(2026, 3, 4))); }), "");
    EXPECT_EQ(Row(id).section('|', 0, 0), "0.0000");
}

// The receivable twin of the payable's refusals: with the guard on a pending giro is not edited
// beyond what is open nor cleared beyond it, no payment or receivable is moved across 1 January
// of the financial year (2026), and of two clients editing one payment the second is told to
// reopen it. Each refusal changes nothing.
TEST_F(ReceivableTest, GuardedEditsClearingsAndYearCrossingsAreRefusedAndChangeNothing)
{
    Config(TReceivableConstants::ManagerClassName(), TReceivableConstants::PaymentAmountGuardKey(), "True");
    const qint64 id = AddReceivable(OpeningBalance("C10", "1200", QDate(2026, 3, 2)));
    const auto state = [&] {
        return SelectText(
                   "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(' ', intPaymentId, dtmPaymentDate, decAmount, "
                   "decGiroAmount, szGiroStatusId) ORDER BY intPaymentId) FROM CRV_AR_ReceivablePayment), (SELECT "
                   "GROUP_CONCAT(CONCAT_WS(' ', szCashInId, dtmDate, decAmount, szGiroStatusId) ORDER BY "
                   "intTransactionId) "
                   "FROM CRV_CASH_CashIn), (SELECT COUNT(*) FROM CRV_GL_JournalItem), (SELECT SUM(decBalance) FROM "
                   "CRV_CASH_CashBalance))") +
               "|" + Row(id);
    };
    // Pending giros are stored with amount 0 and leave the balance at 1,200; only the cleared 700
    // lowers it.
    const auto giro = [&](const char* amount, const char* number) {
        auto p = Payment(id, "0", D(2026, 3, 6));
        p.decGiroAmount = M(amount);
        p.szGiroStatusId = "PENDING";
        p.szGiroNumber = number;
        p.dtmDueDate = D(2026, 3, 30);
        return Pay(p);
    };
    const qint64 pending = giro("100", "G-1");
    const qint64 big = giro("1000", "G-2");
    const qint64 cleared = Pay(Payment(id, "700", D(2026, 3, 5)));  // 500.00 left open
    QString before = state();
    struct Case
    {
        const char* name;
        qint64 payment;
        const char* amount;  // the giro amount of a pending one, else the amount; "" keeps it
        QDateTime date;
        const char* refusal;
    };
    // Editing the cleared 700 frees it again, so 500 + 700 = 1,200 may stand while 1,200.0001 may
    // not.
    const Case cases[] = {
        {"a pending giro of 100 edited to 5,000", pending, "5000", D(2026, 3, 6), "MessageError__Overpayment"},
        {"a cleared payment of 700 edited to 1,200.0001", cleared, "1200.0001", D(2026, 3, 5),
         "MessageError__Overpayment"},
        {"a cleared 2026 payment dated 2025-12-31", cleared, "", D(2025, 12, 31), "Exception__DateAcrossFinancialYear"},
        {"a pending 2026 giro dated 2025-12-31", pending, "", D(2025, 12, 31), "Exception__DateAcrossFinancialYear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = *receivables->GetEntryPayment(c.payment);
        if (*c.amount)
            (p.decGiroAmount > TAmount() ? p.decGiroAmount : p.decAmount) = M(c.amount);
        p.dtmPaymentDate = c.date;
        EXPECT_EQ(RaisedMessage([&] { receivables->UpdateEntryPayment(p); }), c.refusal);
        EXPECT_EQ(state(), before);
    }
    auto receivable = receivables->GetEntry(id);
    receivable->dtmInvoiceDate = D(2025, 12, 31);
    EXPECT_EQ(RaisedMessage([&] { receivables->UpdateEntry(*receivable, "clerk"); }),
              "Exception__DateAcrossFinancialYear");
    EXPECT_EQ(state(), before);

    // The giro of 1,000 was entered while 1,200 was open; 500 is open now.
    EXPECT_EQ(RaisedMessage([&] { receivables->ProcessGiro("CLEARED", big); }), "MessageError__Overpayment");
    EXPECT_EQ(state(), before);
    EXPECT_EQ(receivables->GetEntryPayment(big)->szGiroStatusId, "PENDING");

    // Two clients edit the cleared payment: the first one's change stands, the second is told.
    const TOtherClient otherClient = OtherClient(currentUser, Texts);
    auto* other = otherClient.factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());
    TTransaction firstClient(*otherClient.connection);
    // The first client's edit to 600 is written inside its still-open transaction.
    auto firstEdit = *receivables->GetEntryPayment(cleared);
    firstEdit.decAmount = M("600");
    other->UpdateEntryPayment(firstEdit);
    const qint64 self = SelectCount("SELECT CONNECTION_ID()");
    auto observer = TTestDatabase::Instance().NewConnection();
    auto secondEdit = *receivables->GetEntryPayment(cleared);
    secondEdit.decAmount = M("650");
    // Blocks on the row the first client holds, so it runs on another thread.
    auto outcome = std::async(std::launch::async,
                              [&] { return RaisedMessage([&] { receivables->UpdateEntryPayment(secondEdit); }); });
    ASSERT_TRUE(LockWait::ComesToWait(*observer, self, "", outcome));
    firstClient.Commit();
    // After the commit the second edit finds the payment changed since it was read, and it is
    // refused rather than applied.
    EXPECT_EQ(outcome.get(), "Exception__PaymentWasChanged");
    // decAmount + decGiroAmount per payment: the two giros as entered and the cleared one at the
    // first client's 600.
    EXPECT_EQ(SelectText(
                  "SELECT GROUP_CONCAT(decAmount + decGiroAmount ORDER BY intPaymentId) FROM CRV_AR_ReceivablePayment"),
              "100.0000,1000.0000,600.0000");
    // 1,200 − 600 = 600 open.
    EXPECT_EQ(Row(id).section('|', 0, 0), "600.0000");
}
