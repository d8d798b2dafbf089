/*
 * Drives the sales invoice manager against a test database: adding, reading, updating and deleting
 * invoices, and drawing a customer deposit from balance rows, booking it to a journal and giving
 * it back. The fixture clears and seeds workplace W1 with customers, stock rows, accounts,
 * numbering series and configuration, then fetches the invoice and deposit managers that every
 * test uses. Helpers render database state as text, namely deposit rows, journal lines and a
 * snapshot of every table an invoice writes. A refusal can therefore be shown to leave the
 * snapshot unchanged. Refusals are compared by message, and Texts maps those message keys to short
 * fixed strings.
 */
#include <gtest/gtest.h>

#include <future>
#include <limits>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceFlexibleKey.h"
#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceDepositBalance.h"
#include "framework/InterfaceCommon.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/ManagerSalesInvoice.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/OtherClient.h"
#include "tests/support/Raised.h"
#include "tests/support/TestValues.h"

namespace {
using namespace SellingFixture;

// Gives each manager section the texts its messages resolve to, so a refusal reads as a short
// fixed string; any other section gets an empty list.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TSalesInvoiceConstants::ManagerClassName()) {
        texts.Add(TSalesInvoiceConstants::InvoiceHasBeenUsedMessage(), "used by a receivable");
        texts.Add(TSalesInvoiceConstants::JournalEntryNotFoundMessage(), "journal posted");
        // The %s receives the remaining balance with its currency, as in "deposit is only USD
        // 350.00" when rows of 200 and 150 are left.
        texts.Add(TSalesInvoiceConstants::InsufficientDepositBalanceMessage(), "deposit is only %s");
        texts.Add(TSalesInvoice::DepositAboveInvoiceKey(), "deposit above invoice");
        texts.Add(TSalesInvoice::DepositPartyChangedKey(), "deposit party changed");
        texts.Add(TSalesInvoice::InvoiceCanceledKey(), "invoice canceled");
    } else if (section == TDepositBalanceConstants::ManagerClassName()) {
        texts.Add(TDepositBalanceConstants::DepositDoesNotCoverKey(), "does not cover");
    }
    return texts;
}

// W1 sells in USD against base IDR. C9 "Cahaya" (nickname cahaya) and C10 "Bonded" (a bonded-zone
// customer) book their receivables under object 15 to the sales account 4100; the deposit
// liability is 2150, output VAT 2170, currency differences 7110, the cost of goods sold 5100
// against the stock account 1300, journals of type SI. Stock rows 901 (P1) and 902 (P2) cost
// 100,000 and 50,000 IDR a piece. Invoices are numbered SI-0001, returns SR-0001, tax invoices
// TI-0001. Lines whose categories hold "disc" are discount lines.
class SalesInvoice : public TJournalDatabaseTest
{
protected:
    // Rows from earlier tests are cleared before seeding, so numbering restarts and deposit
    // balances begin empty; INSERT IGNORE lets shared master rows already present from a previous
    // run pass without an error.
    void SetUp() override
    {
        TJournalDatabaseTest::SetUp();
        for (const char* table : {"CRV_AR_SalesInvoice", "CRV_CASH_DepositBalance", "CRV_INV_StockPrice",
                                  "CRV_INV_Stock", "CRV_SYS_FlexibleKeyCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('2', 'Liabilities', 0, NULL, '', 1), "
            "('4', 'Income', 0, NULL, '', 1), ('5', 'Costs', 0, NULL, '', 1), ('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1300', 'Stock', 1, '1', '1'), ('2150', 'Deposits', 1, '2', '2'), "
            "('2170', 'Output VAT', 1, '2', '2'), ('4100', 'Sales', 1, '4', '4'), ('5100', 'COGS', 1, '5', '5'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('SI', 'Sales invoice')");
        // The annotation placeholders are filled per invoice; C9's text becomes "Sale Cahaya
        // (cahaya) SI-0001" in the first test.
        Exec(
            "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
            "szObjectId, szOpponentAccountId, szJournalAnnotation, IsBondedZone) VALUES "
            "('W1', 'C9', 'Cahaya', 'cahaya', 'USD', '15', '4100', 'Sale @PartyName (@partynickname) @InvoiceId', 0), "
            "('W1', 'C10', 'Bonded', 'bonded', 'USD', '15', '4100', 'Sale @PartyId', 1)");
        Exec(
            "INSERT INTO CRV_INV_Stock (intStockId, szWorkplaceId, szWarehouseId, szProductId, szLotId, "
            "szStockTypeId, dtmDate, decQtyIn, szUomClassId, szUomId) VALUES "
            "(901, 'W1', 'WH1', 'P1', 'LOT-1', 'GOOD', '2026-01-05', 100, 'COUNT', 'PCS'), "
            "(902, 'W1', 'WH1', 'P2', 'LOT-2', 'GOOD', '2026-01-05', 100, 'COUNT', 'PCS')");
        Exec(
            "INSERT INTO CRV_INV_StockPrice (intStockId, szCurrencyId, decPurchasingPrice, decMultiplier) VALUES "
            "(901, 'IDR', 100000, 1), (902, 'IDR', 50000, 1)");
        // The three series are deleted and inserted again, so each number is its prefix plus a
        // four-digit zero-padded counter starting from the emptied counter table.
        Exec(
            "DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('SALESINVOICE', 'SALESINVOICERETURN', "
            "'TAXINVOICE')");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'SALESINVOICE', 'SI-@counter', 'SI-', 4, 0, 1), "
            "('W1', 'SALESINVOICERETURN', 'SR-@counter', 'SR-', 4, 0, 1), "
            "('W1', 'TAXINVOICE', 'TI-@counter', 'TI-', 4, 0, 1)");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // The texts are registered before the managers are fetched; the last test fetches the
        // invoice manager again after it changes them.
        UseSectionTexts(Texts);
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        const QString receivable = TReceivableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        // The deposit liability account 2150 is read from the cash advance manager's
        // configuration.
        Config(TCashAdvanceConstants::ManagerClassName(), TCashAdvanceConstants::AccountKey(), "2150");
        Config(receivable, "Transaction type id for receivable", "SI");
        Config(receivable, "Account id for output Value Added Tax (VAT)", "2170");
        Config(receivable, "Annotation for VAT journal entry", "VAT @InvoiceId @PartyNickname");
        Config(receivable, "Account id for Cost of Goods Sold (COGS)", "5100");
        Config(receivable, "Account id for COGS's opponent", "1300");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(common, TCommonConstants::DiscountQualifierKey(), "disc");
        // Both managers are fetched last, after every configuration value above has been written.
        invoices = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
        deposits = factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    }
    // Writes one configuration value for W1 under the given owner; the discount test calls it
    // between invoices to switch the qualifier.
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // An opening balance of the customer that names the invoice: enough for the invoice to be used.
    void AddReceivable(const QString& siId)
    {
        TEntryReceivable r;
        r.szWorkplaceId = "W1";
        r.szInvoiceId = siId;
        r.szCustomerId = "C9";
        r.decAmount = M("100");
        r.szCurrencyId = "USD";
        // The same rate is used for both, so this balance carries no currency difference of its
        // own.
        r.decExchangeRate = 15400;
        r.decTaxationExchangeRate = 15400;
        r.isBeginningBalance = true;
        r.dtmInvoiceDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        factory->Get<IReceivable>(TReceivableConstants::ManagerClassName())->AddEntry(r, "clerk");
    }
    // Amounts are parsed from text, so values such as 0.0001 or 771.6 stay exact instead of
    // passing through a double.
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    // Categories default to "RED", which holds no discount qualifier; discount lines are built
    // with an empty stock id because they name no stock row.
    static std::unique_ptr<TEntrySalesInvoiceItem> Line(const QString& productId, double qty, const char* price,
                                                        bool vat, const QString& stockId = QString(),
                                                        const QString& categories = QStringLiteral("RED"))
    {
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = "W1";
        line->szProductId = productId;
        line->decQty = qty;
        line->szUomClassId = "COUNT";
        line->szUomId = "PCS";
        line->decUnitPrice = M(price);
        line->isVATSubject = vat;
        line->intStockId = stockId;
        line->szCategoryItemIdList = categories;
        return line;
    }
    // An invoice of C9 in USD dated 2026-03-02 at the given rates, without lines.
    static std::unique_ptr<TEntrySalesInvoice> Invoice(double rate, const char* deposit,
                                                       const QString& customer = QStringLiteral("C9"))
    {
        auto e = std::make_unique<TEntrySalesInvoice>();
        e->szWorkplaceId = "W1";
        // "typed" is a sentinel: a successful add replaces it with a series number and a refused
        // add leaves it, which several tests check.
        e->Key = "typed";
        e->szStatusId = "Queue";
        e->dtmDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        e->szCustomerId = customer;
        e->szCurrencyId = "USD";
        e->decExchangeRate = rate;
        e->decTaxationExchangeRate = rate;
        e->szPaymentTermId = "NET30";
        // The apostrophe is read back unchanged in two tests, so the text must survive being
        // stored.
        e->szRemarks = "it's paid";
        e->decTaxRate = 0.11;
        e->decDeposit = M(deposit);
        e->szUomTypeId = "SMALLEST";
        return e;
    }
    // The example invoice: 2 x 300 (VAT) and 1 x 150, a discount line of 40, at 15,400.
    std::unique_ptr<TEntrySalesInvoice> ExampleInvoice(const char* deposit)
    {
        // Goods are 2 x 300 + 1 x 150 = 750, the tax base 600 comes from the only VAT line, and
        // the 40 line is the discount; the deposit cap is then 710, or 776 when the deposit pays
        // tax at 0.11.
        auto e = Invoice(15400, deposit);
        e->Items.push_back(Line("P1", 2, "300", true, "901"));
        e->Items.push_back(Line("P2", 1, "150", false, "902"));
        e->Items.push_back(Line("P2", 1, "40", false, QString(), "X,DISC,Y"));
        e->decAmount = M("750");
        e->decDiscount = M("40");
        e->decTaxBase = M("600");
        return e;
    }

    // The deposit rows of a customer in USD as "rate:amount", by rate.
    QStringList Deposits(const QString& customer = "C9")
    {
        // Rates are printed with 'g' and 15 digits, so 15100 reads "15100" rather than in exponent
        // form.
        auto q = connection->Open(QStringLiteral("SELECT decExchangeRate, decAmount FROM CRV_CASH_DepositBalance "
                                                 "WHERE szCustomerId = '%1' ORDER BY decExchangeRate")
                                      .arg(customer));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    // The journal lines of W1 as "number account debit credit", by journal and line number.
    QStringList JournalLines()
    {
        // Ordering by journal and then line keeps the strings stable; the expectations show each
        // role on a fixed line number (1 deposit, 2 sales, 3 VAT, 4 currency difference, 5 and 6
        // cost of goods sold), so a role that is absent leaves a gap.
        auto q = connection->Open(
            "SELECT intItemSequence, szAccountId, decDebit, decCredit FROM CRV_GL_JournalItem WHERE szWorkplaceId = "
            "'W1' ORDER BY intSequence, intItemSequence");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsAmount().ToString(),
                             q->Fields(3).AsAmount().ToString());
        return rows;
    }
    // Everything an invoice writes, to show that a refusal wrote nothing.
    QString Snapshot()
    {
        // Six parts joined by '|': invoices, items, deposit usage, deposit balances, journal lines
        // and series counters. COALESCE turns an empty table into an empty part, so the positions
        // never shift and the first test can compare parts 0 to 4 alone.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COALESCE(GROUP_CONCAT(CONCAT(szSIId, ':', szCustomerId, ':', decAmount, "
            "':', decExchangeRate, ':', szJournalReferenceId) ORDER BY szSIId), '') FROM CRV_AR_SalesInvoice), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(szSIId, ':', decQty, '@', decUnitPrice) ORDER BY intOrderId), '') "
            "FROM CRV_AR_SalesInvoiceItem), (SELECT COALESCE(GROUP_CONCAT(CONCAT(decExchangeRate, ':', decAmount) "
            "ORDER BY intRecId), '') FROM CRV_AR_SalesInvoiceDepositUsage), (SELECT COALESCE(GROUP_CONCAT(CONCAT("
            "decExchangeRate, ':', decAmount) ORDER BY decExchangeRate), '') FROM CRV_CASH_DepositBalance), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(intSequence, '/', intItemSequence, ':', decDebit, ':', decCredit) "
            "ORDER BY intSequence, intItemSequence), '') FROM CRV_GL_JournalItem), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(szFlexibleKeyId, '=', intCounter)), '') FROM "
            "CRV_SYS_FlexibleKeyCounter))");
    }
    int Counter(const char* keyId)
    {
        // Returns -1 when the series has no entry; a value of 0 after a refused add shows that no
        // number was drawn.
        const auto key = factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())->GetEntry("W1", keyId);
        return key ? key->intCounter : -1;
    }
    QString Reference(const QString& siId)
    {
        // The reference read here is what update and delete receive; TSql::Text quotes the id
        // inside the statement.
        return SelectText(
            TSql::Fill("SELECT szJournalReferenceId FROM CRV_AR_SalesInvoice WHERE szSIId = %s", {TSql::Text(siId)}));
    }

    // Both pointers come from the factory; the last test replaces invoices after changing the
    // texts.
    ISalesInvoice* invoices = nullptr;
    IDepositBalance* deposits = nullptr;
};

TEST_F(SalesInvoice, DepositIsTakenFromTheCheapestRowsAndBookedAndADeleteGivesItBack)
{
    deposits->AddEntry("W1", "C9", "USD", 15100, M("200"));
    deposits->AddEntry("W1", "C9", "USD", 15300, M("500"));
    // Taken once the balance rows exist, so after the delete every part except the series counter
    // must match it again.
    const QString before = Snapshot();
    auto e = ExampleInvoice("350");
    e->intOrderId = "999";  // another invoice's order id in the record: it must not be touched
    invoices->AddEntry(*e);

    EXPECT_EQ(e->Key, "SI-0001");
    EXPECT_EQ(e->intOrderId, SelectText("SELECT intOrderId FROM CRV_AR_SalesInvoice WHERE szSIId = 'SI-0001'"));
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(CAST(decExchangeRate AS DOUBLE), ':', CAST(decAmount AS DOUBLE)) "
                         "ORDER BY intRecId) FROM View_SalesInvoice_DepositUsage WHERE szCustomerId = 'C9'"),
              "15100:200,15300:150");
    EXPECT_EQ(Deposits(), QStringList({"15100:0", "15300:350"}));
    EXPECT_EQ(JournalLines(), QStringList({"1 2150 5315000 0", "2 4100 0 5390000", "4 7110 75000 0"}));
    const QString reference = Reference(e->Key);
    // The reference holds the invoice date, the journal type SI, the customer's object 15 and the
    // journal sequence 1.
    EXPECT_EQ(reference, "2026-03-02.SI.15.1");
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(DISTINCT szAnnotation) FROM CRV_GL_JournalItem"),
              "Sale Cahaya (cahaya) SI-0001");
    // 2 x 100,000 from row 901 plus 1 x 50,000 from row 902 gives 250,000; the discount line names
    // no stock row and adds nothing. The journal above has no lines for it.
    EXPECT_EQ(invoices->CalculateCogs("W1", e->Key), M("250000"));
    // The 40 discount line is left out: 600 + 150 = 750.
    EXPECT_EQ(invoices->CalculateAmountExcludingTax("W1", e->Key), M("750"));
    EXPECT_EQ(invoices->GetDeposit("W1", e->Key), M("350"));
    EXPECT_EQ(invoices->GetDiscount("W1", e->Key), M("40"));
    EXPECT_EQ(invoices->GetTaxRate("W1", e->Key), M("0.11"));

    // Deleting with the reference gives each rate row back exactly what it lent and removes the
    // journal, the items and the usage rows.
    invoices->DeleteEntry("W1", e->Key, reference);
    EXPECT_EQ(Deposits(), QStringList({"15100:200", "15300:500"}));
    EXPECT_EQ(JournalLines(), QStringList());
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoiceItem"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesInvoiceDepositUsage"), 0);
    EXPECT_FALSE(invoices->IsEntryExist("W1", e->Key));
    // The numbering moved on; everything else is as before the add.
    EXPECT_EQ(Snapshot().section('|', 0, 4), before.section('|', 0, 4));
}

// Every rate 15,000; goods 750 of which 560 taxed at 0.11, discount 40: the deposit pays the goods
// (710), then the tax (61.6); paying all of it books the cost of goods sold (250,000).
TEST_F(SalesInvoice, JournalLinesFollowWhatTheDepositPays)
{
    struct Case
    {
        const char* name;
        const char* customer;
        const char* deposit;
        QStringList lines;
    };
    const Case cases[] = {
        {"goods and part of the tax", "C9", "740", {"1 2150 11100000 0", "2 4100 0 10650000", "3 2170 0 450000"}},
        {"goods and all the tax",
         "C9",
         "771.6",
         {"1 2150 11574000 0", "2 4100 0 10650000", "3 2170 0 924000", "5 5100 250000 0", "6 1300 0 250000"}},
        {"bonded zone pays no tax",
         "C10",
         "710",
         {"1 2150 10650000 0", "2 4100 0 10650000", "5 5100 250000 0", "6 1300 0 250000"}},
        {"part of the goods", "C9", "600", {"1 2150 9000000 0", "2 4100 0 9000000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Invoices, balances and journals are cleared per case, so JournalLines holds only this
        // case's journal; the number series keeps counting.
        Exec("DELETE FROM CRV_AR_SalesInvoice");
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        Exec("DELETE FROM CRV_GL_Journal");
        // A single row at the invoice's own rate of 15,000, large enough for every case, so no
        // currency difference arises.
        deposits->AddEntry("W1", c.customer, "USD", 15000, M("1000"));
        auto e = Invoice(15000, c.deposit, QString::fromLatin1(c.customer));
        e->Items.push_back(Line("P1", 2, "280", true, "901"));
        e->Items.push_back(Line("P2", 1, "190", false, "902"));
        e->decAmount = M("750");
        e->decDiscount = M("40");
        e->decTaxBase = M("560");
        e->isDepositIncludingTaxPayment = true;
        invoices->AddEntry(*e);
        EXPECT_EQ(JournalLines(), c.lines);
    }
}

TEST_F(SalesInvoice, ADepositAboveTheBalanceIsRefusedAndLeavesNothingBehind)
{
    deposits->AddEntry("W1", "C9", "USD", 15100, M("200"));
    deposits->AddEntry("W1", "C9", "USD", 15300, M("150"));
    const QString before = Snapshot();
    // The balance is 200 + 150 = 350, so asking 0.0001 more is refused, and the message shows the
    // balance rounded to two places.
    auto e = ExampleInvoice("350.0001");
    EXPECT_EQ(RaisedMessage([&] { invoices->AddEntry(*e); }), "deposit is only USD 350.00");
    EXPECT_EQ(e->Key, "typed");
    EXPECT_EQ(Snapshot(), before);
    // A counter of 0 shows the refusal came before a number was taken, so the next accepted
    // invoice is still SI-0001.
    EXPECT_EQ(Counter("SALESINVOICE"), 0);

    auto exact = ExampleInvoice("350");
    invoices->AddEntry(*exact);
    EXPECT_EQ(exact->Key, "SI-0001");
    // The exact balance is accepted and empties both rows.
    EXPECT_EQ(Deposits(), QStringList({"15100:0", "15300:0"}));
}

// The example invoice (750, discount 40, tax base 600 at 0.11) with a balance well above it: the
// deposit may reach the goods less the discount (710), and the tax (66) on top when it pays the tax,
// but never for a bonded-zone customer.
TEST_F(SalesInvoice, TheDepositIsCappedAtTheInvoiceLessItsDiscount)
{
    struct Case
    {
        const char* customer;
        bool forTax;
        const char* deposit;
        bool accepted;
    };
    // 710.0001 and 750 exceed 750 - 40 = 710. With tax the cap is 710 + 600 x 0.11 = 776, so
    // 776.0001 fails. The bonded customer stays capped at 710 even when the deposit is meant to
    // pay tax.
    const Case cases[] = {
        {"C9", false, "710.0001", false}, {"C9", false, "710", true}, {"C9", false, "750", false},
        {"C9", true, "776.0001", false},  {"C9", true, "776", true},  {"C10", true, "710.0001", false},
        {"C10", true, "710", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + (c.forTax ? " with tax, " : ", ") + c.deposit);
        Exec("DELETE FROM CRV_AR_SalesInvoice");
        Exec("DELETE FROM CRV_CASH_DepositBalance");
        Exec("DELETE FROM CRV_GL_Journal");
        // The counter is cleared too, so each accepted case receives SI-0001 again.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter");
        // A balance far above any case, so only the cap can cause a refusal.
        deposits->AddEntry("W1", c.customer, "USD", 15400, M("5000"));
        const QString before = Snapshot();
        auto e = ExampleInvoice(c.deposit);
        e->szCustomerId = QString::fromLatin1(c.customer);
        e->isDepositIncludingTaxPayment = c.forTax;
        const QString raised = RaisedMessage([&] { invoices->AddEntry(*e); });
        if (!c.accepted) {
            EXPECT_EQ(raised, "deposit above invoice");
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        ASSERT_EQ(raised, "");
        EXPECT_EQ(e->Key, "SI-0001");
        EXPECT_EQ(invoices->GetDeposit("W1", e->Key), M(c.deposit));
        // The single row keeps 5000 less the deposit, for example 5000 - 776 = 4224.
        EXPECT_EQ(Deposits(c.customer), QStringList({"15400:" + (M("5000") - M(c.deposit)).ToString()}));
    }
}

// The first invoice holds the deposit rows until it commits; the second then finds what is left.
TEST_F(SalesInvoice, TwoInvoicesCannotSpendOneDepositTwice)
{
    // One row of 350 while each invoice asks for 300, so only one of them can be accepted.
    deposits->AddEntry("W1", "C9", "USD", 15100, M("350"));
    // A second client with its own connection and factory, sharing the user and the texts.
    const TOtherClient otherClient = OtherClient(currentUser, Texts);
    auto* otherInvoices = otherClient.factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());

    // The other connection's transaction stays open, so the first add's writes and row locks last
    // until the commit below.
    TTransaction firstClient(*otherClient.connection);
    auto first = ExampleInvoice("300");
    otherInvoices->AddEntry(*first);  // joins the open transaction: written, not yet committed

    // The connection id of this test's own connection, through which the second add runs; LockWait
    // watches for it from the observer connection.
    const qint64 second = SelectCount("SELECT CONNECTION_ID()");
    auto observer = TTestDatabase::Instance().NewConnection();
    auto secondInvoice = ExampleInvoice("300");
    // The second add runs on another thread, so this thread can commit while it is blocked; the
    // captures by reference stay valid because get() is called before the scope ends.
    auto outcome =
        std::async(std::launch::async, [&] { return RaisedMessage([&] { invoices->AddEntry(*secondInvoice); }); });
    // Requires the second add to be waiting before the commit, so the result shows it saw the
    // committed balance and not a stale one.
    ASSERT_TRUE(LockWait::ComesToWait(*observer, second, "", outcome));
    firstClient.Commit();
    // After the commit only 350 - 300 = 50 remains, so the second add is refused and writes
    // nothing.
    EXPECT_EQ(outcome.get(), "deposit is only USD 50.00");
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szSIId) FROM CRV_AR_SalesInvoice"), "SI-0001");
    EXPECT_EQ(Deposits(), QStringList({"15100:50"}));
}

TEST_F(SalesInvoice, AnUpdateRebuildsTheJournalUnderItsNumberAndIsRefusedWhereItWouldBreakIt)
{
    deposits->AddEntry("W1", "C9", "USD", 15100, M("200"));
    deposits->AddEntry("W1", "C9", "USD", 15300, M("500"));
    auto added = ExampleInvoice("350");
    invoices->AddEntry(*added);
    const QString reference = Reference(added->Key);
    const QString before = Snapshot();

    // Each refusal edits a fresh copy read back from the database and must leave the snapshot
    // equal to the one taken after the add.
    struct Refusal
    {
        const char* name;
        std::function<void(TEntrySalesInvoice&)> change;
        const char* message;
    };
    // A single line of 300 falls below the 350 deposit; C1 and EUR change the party whose deposit
    // rows were drawn.
    const Refusal refusals[] = {
        {"lines lowered below the deposit",
         [](TEntrySalesInvoice& e) {
             e.ClearItems();
             e.Items.push_back(Line("P1", 1, "300", true, "901"));
             e.decAmount = M("300");
             e.decTaxBase = M("300");
         },
         "deposit above invoice"},
        {"another customer", [](TEntrySalesInvoice& e) { e.szCustomerId = "C1"; }, "deposit party changed"},
        {"another currency", [](TEntrySalesInvoice& e) { e.szCurrencyId = "EUR"; }, "deposit party changed"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        auto e = invoices->GetEntry("W1", added->Key);
        r.change(*e);
        EXPECT_EQ(RaisedMessage([&] { invoices->UpdateEntry(*e, "clerk"); }), r.message);
        EXPECT_EQ(Snapshot(), before);
    }

    // Unposted: the lines follow the new rate under the same number; the deposit keeps its rates.
    auto e = invoices->GetEntry("W1", added->Key);
    // At 15,500 the sales credit becomes 350 x 15,500 = 5,425,000, while the deposit debit keeps
    // its row rates at 5,315,000, so 7110 takes 110,000; the reference keeps its number.
    e->decExchangeRate = 15500;
    e->szRemarks = "rate agreed";
    invoices->UpdateEntry(*e, "clerk");
    EXPECT_EQ(Reference(added->Key), reference);
    EXPECT_EQ(JournalLines(), QStringList({"1 2150 5315000 0", "2 4100 0 5425000", "4 7110 110000 0"}));
    EXPECT_EQ(Deposits(), QStringList({"15100:0", "15300:350"}));
    EXPECT_EQ(invoices->GetEntry("W1", added->Key)->szRemarks, "rate agreed");

    // A new date names another journal: the old one goes, the rebuilt one is numbered under its own key.
    e->dtmDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    invoices->UpdateEntry(*e, "clerk");
    EXPECT_EQ(Reference(added->Key), "2026-03-05.SI.15.1");
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(dtmDate, '.', intSequence)) FROM CRV_GL_Journal"), "2026-03-05.1");
    EXPECT_EQ(JournalLines(), QStringList({"1 2150 5315000 0", "2 4100 0 5425000", "4 7110 110000 0"}));

    // Posted: neither update nor delete, whatever reference the list row still shows.
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    const QString posted = Snapshot();
    e->szRemarks = "too late";
    EXPECT_EQ(RaisedMessage([&] { invoices->UpdateEntry(*e, "clerk"); }), "journal posted");
    EXPECT_EQ(RaisedMessage([&] { invoices->DeleteEntry("W1", added->Key, reference); }), "journal posted");
    EXPECT_EQ(Snapshot(), posted);
}

TEST_F(SalesInvoice, AReceivableOrACancelStopsChanges)
{
    // A zero deposit books no journal, so the refusals below come only from the receivable and the
    // cancel checks.
    auto added = ExampleInvoice("0");
    invoices->AddEntry(*added);
    const QString before = Snapshot();

    auto e = invoices->GetEntry("W1", added->Key);
    e->szRemarks = "changed";
    // The receivable is added after the copy was read, and both update and delete must notice it.
    AddReceivable(added->Key);
    EXPECT_EQ(RaisedMessage([&] { invoices->UpdateEntry(*e, "clerk"); }), "used by a receivable");
    EXPECT_EQ(RaisedMessage([&] { invoices->DeleteEntry("W1", added->Key, QString()); }), "used by a receivable");
    EXPECT_EQ(Snapshot(), before);

    // With the receivable gone, the canceled status alone blocks the update, and the stored
    // remarks stay as they were added.
    Exec("DELETE FROM CRV_AR_Receivable");
    invoices->SetStatus("W1", added->Key, "Canceled");
    EXPECT_EQ(RaisedMessage([&] { invoices->UpdateEntry(*e, "clerk"); }), "invoice canceled");
    EXPECT_EQ(invoices->GetEntry("W1", added->Key)->szRemarks, "it's paid");
    // The _woc variant throws when called outside a transaction, unlike SetStatus above.
    EXPECT_THROW(invoices->SetStatus_woc("W1", added->Key, "Queue"), EAppError);  // outside a transaction
}

TEST_F(SalesInvoice, WithoutDepositNoJournalAndReadingComputesTheLineAmounts)
{
    auto so = NewSalesOrder("C9");
    factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())->AddEntry(*so);
    auto d = NewDeliveryOrder(so->Key);
    d->szCustomerId = "C9";
    d->Items.push_back(DoLine("P1", 3));
    auto* deliveries = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
    deliveries->AddEntry(*d);
    // The delivery order is open until an invoice names it as reference.
    EXPECT_TRUE(deliveries->IsOpen("W1", d->Key));

    auto e = Invoice(15000, "0");
    e->szReferenceId = d->Key;
    e->decNegotiationExchangeRate = 1.2;
    // The line amount read back is 3 x 12.50 x 1.2 = 45, the negotiation rate included.
    e->Items.push_back(Line("P1", 3, "12.50", true, "901"));
    e->Items.back()->intItemReferenceId = "";
    e->decAmount = M("45");
    invoices->AddEntry(*e);
    EXPECT_FALSE(deliveries->IsOpen("W1", d->Key));
    EXPECT_EQ(invoices->GetPOId("W1", e->Key), "PO-77 'urgent'");
    // A zero deposit gives no journal reference and no journal lines.
    EXPECT_EQ(Reference(e->Key), "");
    EXPECT_EQ(JournalLines(), QStringList());

    auto read = invoices->GetEntry("W1", e->Key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->szCustomerName, "Cahaya");
    EXPECT_EQ(read->szRemarks, "it's paid");
    // The due date lands 30 days after 2026-03-02.
    EXPECT_EQ(read->dtmDueDate.date(), QDate(2026, 4, 1));
    EXPECT_TRUE(read->intOrderId.isEmpty());
    ASSERT_EQ(read->Items.size(), 1u);
    const auto* line = dynamic_cast<TEntrySalesInvoiceItem*>(read->Items[0].get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->decAmount, M("45"));
    EXPECT_EQ(line->szProductName, "Primer");
    EXPECT_EQ(line->szLotId, "LOT-1");
    EXPECT_EQ(line->intStockId, "901");

    // A later update books no journal either.
    read->decExchangeRate = 16000;
    invoices->UpdateEntry(*read, "clerk");
    EXPECT_EQ(Reference(e->Key), "");
    EXPECT_EQ(JournalLines(), QStringList());

    // One rounding of quantity x price x negotiation rate, ties to even.
    auto tiny = Invoice(15000, "0");
    tiny->decNegotiationExchangeRate = 2.5;
    tiny->Items.push_back(Line("P2", 1, "0.0001", false));
    invoices->AddEntry(*tiny);
    EXPECT_EQ(invoices->GetEntry("W1", tiny->Key)->Items[0]->decAmount, M("0.0002"));
    // An unknown id reads as an empty pointer rather than throwing.
    EXPECT_FALSE(invoices->GetEntry("W1", "SI-9999"));
}

TEST_F(SalesInvoice, AReturnTakesTheReturnSeriesAndTheTaxInvoiceNumberIsGivenOnce)
{
    auto r = Invoice(15000, "0");
    r->isReturn = true;
    // The typed key is ignored; a return takes its number from the return series.
    r->Key = "SI-0042";
    invoices->AddEntry(*r);
    EXPECT_EQ(r->Key, "SR-0001");
    EXPECT_TRUE(invoices->GetEntry("W1", r->Key)->isReturn);
    // The invoice series is left untouched by a return.
    EXPECT_EQ(Counter("SALESINVOICE"), 0);

    // The first id is stored and counts the tax invoice series once.
    invoices->UpdateTaxInvoiceId("W1", r->Key, "TI-0007");
    EXPECT_EQ(invoices->GetEntry("W1", r->Key)->szTIId, "TI-0007");
    EXPECT_EQ(Counter("TAXINVOICE"), 1);
    // A second id is ignored: the stored id and the counter stay as they were.
    invoices->UpdateTaxInvoiceId("W1", r->Key, "TI-0008");
    EXPECT_EQ(invoices->GetEntry("W1", r->Key)->szTIId, "TI-0007");
    EXPECT_EQ(Counter("TAXINVOICE"), 1);
    invoices->UpdateTaxInvoiceId("W1", "SI-9999", "TI-0009");  // no such invoice: the series stays
    EXPECT_EQ(Counter("TAXINVOICE"), 1);
}

TEST_F(SalesInvoice, DiscountLinesAreThoseWhoseCategoriesHoldTheQualifier)
{
    struct Case
    {
        const char* qualifier;
        const char* categories;
        bool discount;
    };
    // An empty qualifier marks no line as a discount. "disc" matches "DISC" whatever its case, and
    // matches "DISCO" as well, so the test is containment within the list rather than a
    // whole-category match.
    const Case cases[] = {
        {"", "X,DISC,Y", false},
        {"disc", "X,DISC,Y", true},
        {"disc", "DISCO", true},
        {"disc", "RED,GLOSS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.qualifier) + " in " + c.categories);
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DiscountQualifierKey(),
               QString::fromLatin1(c.qualifier));
        auto e = Invoice(15000, "0");
        e->Items.push_back(Line("P1", 2, "100", true, "901"));
        e->Items.push_back(Line("P2", 1, "30", false, QString(), QString::fromLatin1(c.categories)));
        invoices->AddEntry(*e);
        // The outputs start at 1 to show the call adds onto what it is given: the tax base is 1 +
        // 200 = 201, the amount is 1 + 200 or 1 + 230, and the discount is 1 + 30 = 31 or stays 1.
        TAmount amount = M("1"), taxBase = M("1"), discount = M("1");
        invoices->CalculateAmountTaxBaseDiscount(amount, taxBase, discount, "W1", e->Key);
        EXPECT_EQ(amount, c.discount ? M("201") : M("231"));
        EXPECT_EQ(taxBase, M("201"));
        EXPECT_EQ(discount, c.discount ? M("31") : M("1"));
        // The amount excluding tax leaves discount lines out: 200, or 230 when the 30 line counts
        // as goods.
        EXPECT_EQ(invoices->CalculateAmountExcludingTax("W1", e->Key), c.discount ? M("200") : M("230"));
    }
    TAmount amount = M("5"), taxBase, discount;
    // For an unknown invoice the outputs are left as passed in.
    invoices->CalculateAmountTaxBaseDiscount(amount, taxBase, discount, "W1", "SI-9999");
    EXPECT_EQ(amount, M("5"));
}

// Values a script could hand over, refused with the dialog's keys before anything is written, on
// an add and on an update: a line's quantity above 0 and its price above 0 as stored, a discount
// line's not below 0, the negotiation, exchange and taxation rates above 0 as stored.
TEST_F(SalesInvoice, BadQuantitiesPricesAndRatesAreRefusedWithTheDialogsKeysAndNothingIsWritten)
{
    // Extends the texts so each dialog key resolves to itself, which makes the refusal message
    // equal the key.
    UseSectionTexts([](const QString& section) {
        TNameValueList texts = Texts(section);
        if (section == TSalesInvoiceConstants::ManagerClassName())
            for (const char* key :
                 {"MsgErr__QtyMustBePositive", "MsgErr__UnitPriceMustBeDefined", "MsgErr__UnitPriceMustBePositive",
                  "MsgErr__DiscountQtyUnitPriceMustBePositive", "MsgErr__NegotiationExchangeRateMustGreaterThanZero",
                  "MsgErr__ExchangeRateMustBeDefined", "MessageError__AmountOutOfRange"})
                texts.Add(key, key);
        return texts;
    });
    // Fetched again so the manager sees the extended texts.
    invoices = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
    // The stored invoice is the target for the update half of each case.
    auto stored = ExampleInvoice("0");
    invoices->AddEntry(*stored);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const char* const qty = "MsgErr__QtyMustBePositive";
    const char* const noPrice = "MsgErr__UnitPriceMustBeDefined";
    const char* const price = "MsgErr__UnitPriceMustBePositive";
    const char* const discount = "MsgErr__DiscountQtyUnitPriceMustBePositive";
    const char* const negotiation = "MsgErr__NegotiationExchangeRateMustGreaterThanZero";
    const char* const rate = "MsgErr__ExchangeRateMustBeDefined";
    // Each case sets one line's quantity and price and the three rates, and names the expected
    // refusal key.
    const struct
    {
        const char* name;
        int line;  // 0: the first goods line, 2: the discount line
        double qty;
        const char* price;
        double rate, taxationRate, negotiationRate;
        const char* refusal;  // "" passes
    } cases[] = {
        {"quantity 0", 0, 0, "300", 15400, 15400, 1, qty},
        {"quantity -0", 0, -0.0, "300", 15400, 15400, 1, qty},
        {"quantity 1e-12, stored as 0", 0, 1e-12, "300", 15400, 15400, 1, qty},
        {"quantity -5", 0, -5, "300", 15400, 15400, 1, qty},
        {"quantity 1e15", 0, 1e15, "300", 15400, 15400, 1, qty},
        {"quantity NaN", 0, nan, "300", 15400, 15400, 1, qty},
        {"price 0: an invoice gives nothing away", 0, 1, "0", 15400, 15400, 1, noPrice},
        {"price -1,000", 0, 1, "-1000", 15400, 15400, 1, price},
        {"price -0.0001", 0, 1, "-0.0001", 15400, 15400, 1, price},
        {"value past an amount", 0, 1e9, "1000000000", 15400, 15400, 1, "MessageError__AmountOutOfRange"},
        {"discount quantity -5", 2, -5, "40", 15400, 15400, 1, discount},
        {"discount quantity 1e15", 2, 1e15, "40", 15400, 15400, 1, discount},
        {"discount price -0.0001", 2, 1, "-0.0001", 15400, 15400, 1, discount},
        {"rate 0", 0, 2, "300", 0, 15400, 1, rate},
        {"rate -1", 0, 2, "300", -1, 15400, 1, rate},
        {"rate 1e-12, stored as 0", 0, 2, "300", 1e-12, 15400, 1, rate},
        {"taxation rate 0 with tax", 0, 2, "300", 15400, 0, 1, rate},
        {"taxation rate 1e-12 with tax", 0, 2, "300", 15400, 1e-12, 1, rate},
        {"negotiation rate 0", 0, 2, "300", 15400, 15400, 0, negotiation},
        {"negotiation rate -1", 0, 2, "300", 15400, 15400, -1, negotiation},
        {"negotiation rate 1e-12", 0, 2, "300", 15400, 15400, 1e-12, negotiation},
        {"negotiation rate NaN", 0, 2, "300", 15400, 15400, nan, negotiation},
        {"a discount line left at 0 passes", 2, 0, "40", 15400, 15400, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = Snapshot();
        // The same bad values are applied to a new invoice and to a copy of the stored one, so
        // each case is checked on add and on update.
        const auto spoil = [&](TEntrySalesInvoice& e) {
            e.decExchangeRate = c.rate;
            e.decTaxationExchangeRate = c.taxationRate;
            e.decNegotiationExchangeRate = c.negotiationRate;
            e.Items.at(c.line)->decQty = c.qty;
            e.Items.at(c.line)->decUnitPrice = M(c.price);
        };
        auto added = ExampleInvoice("0");
        spoil(*added);
        QString message;
        try {
            invoices->AddEntry(*added);
        } catch (const EAppError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.refusal);
        // An empty refusal means the add is written, so the snapshot must change; the update half
        // is skipped.
        if (!*c.refusal) {
            EXPECT_NE(Snapshot(), before);
            continue;
        }
        // A refused add keeps the sentinel key, so no number was assigned.
        EXPECT_EQ(added->Key, "typed");
        auto changed = invoices->GetEntry("W1", stored->Key);
        spoil(*changed);
        message.clear();
        try {
            invoices->UpdateEntry(*changed, "clerk");
        } catch (const EAppError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.refusal);
        // Both the add and the update were refused, so the snapshot still equals the one taken
        // before the add.
        EXPECT_EQ(Snapshot(), before);
    }
}
}  // namespace
