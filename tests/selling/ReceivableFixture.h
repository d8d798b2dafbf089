/*
 * A database fixture for tests of the receivable manager. SetUp empties the payment, receivable,
 * invoice, cash, rate, stock and key-counter tables. It then writes a chart of accounts, two USD
 * customers of W1, three stock rows, two number formats, one USD rate and a USD cash balance, and
 * configures the receivable, cash, ledger, currency and sales-invoice settings for W1. The clerk
 * and the section-text provider are set before the managers are fetched from the factory, which
 * happens last. Builders make a sales invoice, a receivable entry and a payment entry with fixed
 * defaults; query helpers render journal lines, cash-ins, cash-outs and balances as strings to
 * compare.
 */
#pragma once

#include <QStringList>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/ManagerReceivable.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/selling/SellingFixture.h"

// W1 (base IDR, financial year 2026) sells in USD; middle rate 15,500 from 2026-01-01. C9 "Cahaya"
// owes on 1140 against sales 4100, its discounts go to 6200; C10 "Bonded" is in a bonded zone.
// Output VAT 2170, COGS 5100 against stock 1300, less payment 6900, overpayment 7900, currency
// differences 7110. Money comes in on 1112 (USD) and 1111 (IDR); 1112 holds USD 1,000 at 15,500.
// Journals: AR (receivable), ARL (less payment), CI, CO; cash-outs numbered CO-0001.... Stock rows
// 901 and 902 cost 3,150,000 IDR a piece; 903 has no purchasing price. The texts of the
// receivable's messages are their keys.
class ReceivableTest : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        TJournalDatabaseTest::SetUp();
        // Each listed table is emptied so balances, rates and counters from an earlier test cannot
        // carry over; emptying CRV_SYS_FlexibleKeyCounter restarts invoice and cash-out numbering.
        for (const char* table :
             {"CRV_AR_ReceivablePayment", "CRV_AR_Receivable", "CRV_AR_SalesInvoice", "CRV_CASH_CashIn",
              "CRV_CASH_CashOut", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer", "CRV_GEN_ExchangeRate",
              "CRV_INV_StockPrice", "CRV_INV_Stock", "CRV_SYS_FlexibleKeyCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
        // The level-0 parent accounts come before their children; INSERT IGNORE keeps rows an
        // earlier run already wrote.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('2', 'Liabilities', 0, NULL, '', 1), "
            "('4', 'Income', 0, NULL, '', 1), ('5', 'Costs', 0, NULL, '', 1), ('6', 'Expenses', 0, NULL, '', 1), "
            "('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1111', 'Cash IDR', 1, '1', '1'), ('1112', 'Bank USD', 1, '1', '1'), "
            "('1140', 'Receivables', 1, '1', '1'), ('1300', 'Stock', 1, '1', '1'), ('2170', 'Output VAT', 1, '2', "
            "'2'), ('4100', 'Sales', 1, '4', '4'), ('5100', 'COGS', 1, '5', '5'), ('6200', 'Discounts', 1, '6', "
            "'6'), ('6900', 'Less payment', 1, '6', '6'), ('7900', 'Overpayment', 1, '7', '7'), ('7110', "
            "'Currency gain/loss', 1, '7', '7')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('AR', 'Receivable'), ('ARL', 'Less payment'), ('CO', "
            "'Cash out')");
        // C9 posts to 1140 against 4100 and its discounts to 6200, with annotations built from @
        // placeholders such as @PartyName and @InvoiceId. C10 has the same accounts but
        // IsBondedZone = 1 and simpler annotations.
        Exec(
            "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
            "szObjectId, szAccountId, szOpponentAccountId, szJournalAnnotation, szDiscountAccountId, "
            "szDiscountAnnotation, IsBondedZone) VALUES "
            "('W1', 'C9', 'Cahaya', 'cahaya', 'USD', '15', '1140', '4100', 'Sale @PartyName @invoiceid', '6200', "
            "'Discount @PartyNickname @InvoiceId', 0), "
            "('W1', 'C10', 'Bonded', 'bonded', 'USD', '15', '1140', '4100', 'Sale @PartyId', '6200', 'Discount', 1)");
        // All three rows hold 100 pieces of stock; only 903 gets no CRV_INV_StockPrice row below.
        Exec(
            "INSERT INTO CRV_INV_Stock (intStockId, szWorkplaceId, szWarehouseId, szProductId, szLotId, "
            "szStockTypeId, dtmDate, decQtyIn, szUomClassId, szUomId) VALUES "
            "(901, 'W1', 'WH1', 'P1', 'LOT-1', 'GOOD', '2026-01-05', 100, 'COUNT', 'PCS'), "
            "(902, 'W1', 'WH1', 'P2', 'LOT-2', 'GOOD', '2026-01-05', 100, 'COUNT', 'PCS'), "
            "(903, 'W1', 'WH1', 'P2', 'LOT-3', 'GOOD', '2026-01-05', 100, 'COUNT', 'PCS')");
        Exec(
            "INSERT INTO CRV_INV_StockPrice (intStockId, szCurrencyId, decPurchasingPrice, decMultiplier) VALUES "
            "(901, 'IDR', 3150000, 1), (902, 'IDR', 3150000, 1)");
        // Both formats give the prefix and a four-digit zero-padded counter that never resets,
        // such as SI-0001 or CO-0001.
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('SALESINVOICE', 'CASHOUT')");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'SALESINVOICE', 'SI-@counter', 'SI-', 4, 0, 1), "
            "('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0, 1)");
        // The only USD to IDR row for W1, dated before financial year 2026: selling 15,600, buying
        // 15,400, taxation 15,350.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate, decTaxationRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 15600, 15400, "
            "15350)");
        // Account 1112 starts with USD 1,000 booked at rate 15,500.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15500, 1000)");
        // A W1 clerk set as the current user before any manager is fetched.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        currentUser->szWorkplaceName_J = "Head office";
        // Messages are looked up through Texts below, so a test can compare a raised message with
        // its key.
        UseSectionTexts(Texts);
        const QString own = TReceivableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(own, TReceivableConstants::TransactionTypeIdKey(), "AR");
        Config(own, TReceivableConstants::LessPaymentTransactionTypeIdKey(), "ARL");
        Config(own, TReceivableConstants::OutputVatAccountKey(), "2170");
        Config(own, TReceivableConstants::VatJournalAnnotationKey(), "VAT @InvoiceId @PartyNickname");
        Config(own, TReceivableConstants::CogsAccountKey(), "5100");
        Config(own, TReceivableConstants::CogsOpponentAccountKey(), "1300");
        Config(own, TReceivableConstants::CogsAnnotationKey(), "COGS @InvoiceId");
        Config(own, TReceivableConstants::LessPaymentAccountKey(), "6900");
        Config(own, TReceivableConstants::LessPaymentAnnotationKey(), "Less @PartyName @InvoiceId");
        Config(own, TReceivableConstants::OverpaymentAccountKey(), "7900");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(common, TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2026");
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::FlexibleKeyIdKey(), "CASHOUT");
        Config(TSalesInvoiceConstants::ManagerClassName(), TSalesInvoiceConstants::FlexibleKeyIdKey(), "SALESINVOICE");
        // Called after all configuration is written, so the managers are fetched from a fully
        // set-up database.
        GetManagers();
    }

    void GetManagers()
    {
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        receivables = factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());
        invoices = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
    }

public:
    // Every receivable message key maps to itself, so a message reads as its key. The
    // exchange-rate text keeps a %s for the value filled in. The sales-invoice section has one
    // such text, and any other section falls through to the journal texts.
    static TNameValueList Texts(const QString& section)
    {
        TNameValueList texts;
        if (section == TReceivableConstants::ManagerClassName()) {
            for (const QString& key :
                 {TReceivableConstants::JournalEntryNotFoundKey(), TReceivableConstants::InvoiceItemsArenotReadyKey(),
                  TReceivableConstants::ReceivableDoesnotExistKey(), TReceivableConstants::TaxBaseWasPaidOffKey(),
                  TReceivableConstants::TaxWasPaidOffKey(), TReceivableConstants::PreviousPaymentNotFoundKey(),
                  TReceivableConstants::ReturnedReceivableCannotBePaidOffKey(), TReceivable::HasPaymentsKey(),
                  TReceivable::InvoiceIdCannotBeFoundKey(), TReceivable::PaymentAmountNeverDefinedKey(),
                  TReceivable::ReturnPaymentMustBeNegativeKey(), TReceivable::NegativePaymentOnlyForReturnKey(),
                  TReceivable::OverpaymentKey(), TReceivable::DateAcrossFinancialYearKey(),
                  TReceivable::PaymentWasChangedKey()})
                texts.Add(key, key);
            texts.Add(TReceivable::ExchangeRateNotFoundKey(), "no rate for %s");
        } else if (section == TSalesInvoiceConstants::ManagerClassName()) {
            texts.Add(TSalesInvoiceConstants::InvoiceHasBeenUsedMessage(),
                      TSalesInvoiceConstants::InvoiceHasBeenUsedMessage());
        } else {
            return TJournalDatabaseTest::JournalTexts(section);
        }
        return texts;
    }

protected:
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // M turns a decimal text into an amount, for example M("1332"); D makes a midnight timestamp.
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    static QDateTime D(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    // An invoice of the customer in USD at 15,400 (taxation 15,350) dated 2026-03-02: four pieces
    // of the stock row at 300, VAT 0.11, term NET30 (2 % in 10 days). Returns its number.
    QString AddInvoice(const QString& customer = "C9", const QString& stockId = "901")
    {
        // Four pieces at 300 make 1,200, set as both the amount and the tax base. At the 0.11 rate
        // the VAT is 132, so a receivable with VAT comes to 1,332.
        TEntrySalesInvoice e;
        e.szWorkplaceId = "W1";
        e.szStatusId = "Queue";
        e.dtmDate = D(2026, 3, 2);
        e.szCustomerId = customer;
        e.szCurrencyId = "USD";
        e.decExchangeRate = 15400;
        e.decTaxationExchangeRate = 15350;
        e.szPaymentTermId = "NET30";
        e.decTaxRate = 0.11;
        e.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntrySalesInvoiceItem>();
        line->szWorkplaceId = "W1";
        // Stock 901 holds P1; any other id is taken as P2, which matches rows 902 and 903.
        line->szProductId = stockId == "901" ? "P1" : "P2";
        line->decQty = 4;
        line->szUomClassId = "COUNT";
        line->szUomId = "PCS";
        line->decUnitPrice = M("300");
        line->isVATSubject = true;
        line->intStockId = stockId;
        e.Items.push_back(std::move(line));
        e.decAmount = M("1200");
        e.decTaxBase = M("1200");
        invoices->AddEntry(e);
        // Key is read from e after AddEntry, so the number assigned there is what is returned.
        return e.Key;
    }
    // The receivable of an invoice as the receivable dialog makes it: amount with VAT (none for a
    // bonded customer).
    TEntryReceivable Receivable(const QString& invoiceId, const char* amount, bool taxable = true,
                                const QString& customer = "C9")
    {
        // The tax base stays 1,200 whatever amount is passed. The rates, term and invoice date
        // repeat AddInvoice's, so a receivable built on AddInvoice's number agrees with its
        // invoice.
        TEntryReceivable r;
        r.szWorkplaceId = "W1";
        r.szInvoiceId = invoiceId;
        r.szCustomerId = customer;
        r.szPaymentTermId = "NET30";
        r.decAmount = M(amount);
        r.szCurrencyId = "USD";
        r.decExchangeRate = 15400;
        r.decTaxationExchangeRate = 15350;
        r.decTaxBaseAmount = M("1200");
        r.isTaxable = taxable;
        r.dtmInvoiceDate = D(2026, 3, 2);
        r.szAnnotation = "it's owed";
        return r;
    }
    // r is a local copy; the id AddEntry sets in it is what is returned.
    qint64 AddReceivable(TEntryReceivable r)
    {
        receivables->AddEntry(r, "clerk");
        return r.intReceivableId;
    }
    // Payments default to USD, a cleared giro status, workplace W1 and a base-part payment.
    static TEntryReceivablePayment Payment(qint64 receivableId, const char* amount, const QDateTime& date,
                                           const QString& currency = "USD", bool fiscal = false)
    {
        TEntryReceivablePayment p;
        p.intReceivableId = receivableId;
        p.dtmPaymentDate = date;
        p.decAmount = M(amount);
        p.szCurrencyId = currency;
        p.isFiscalPayment = fiscal;
        p.szWorkplaceId = "W1";
        p.szGiroStatusId = "CLEARED";
        // A payment in IDR goes to cash account 1111 and one in any other currency to 1112; the
        // discount account is 1112 either way.
        p.szAccountId = currency == "IDR" ? "1111" : "1112";
        p.szAccountIdDiscount = "1112";
        p.szAnnotation = "paid";
        return p;
    }
    // As with AddReceivable, the id AddEntryPayment sets in the local copy is returned.
    qint64 Pay(TEntryReceivablePayment p)
    {
        receivables->AddEntryPayment(p);
        return p.intPaymentId;
    }

    // The journal lines of a journal type as "number account debit credit", in stored order.
    QStringList JournalLines(const QString& type)
    {
        // Ordered by date, then journal sequence, then item sequence, so lines of one journal stay
        // together in posting order.
        auto q = connection->Open(TSql::Fill(
            "SELECT intItemSequence, szAccountId, decDebit, decCredit FROM CRV_GL_JournalItem WHERE szTranscTypeId = "
            "%s ORDER BY dtmDate, intSequence, intItemSequence",
            {TSql::Text(type)}));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsAmount().ToString(),
                             q->Fields(3).AsAmount().ToString());
        return rows;
    }
    // Cash-ins as "id currency rate status: account amount, ...".
    QStringList CashIns()
    {
        // Items are joined by GROUP_CONCAT's default comma, and each item starts with a space.
        // CAST AS DOUBLE drops trailing decimals, so a one-item row reads like "<id> USD 15400
        // CLEARED: 1112 1200".
        auto q = connection->Open(
            "SELECT CONCAT(c.szCashInId, ' ', c.szCurrencyId, ' ', CAST(c.decExchangeRate AS DOUBLE), ' ', "
            "c.szGiroStatusId, ':', GROUP_CONCAT(CONCAT(' ', i.szAccountId, ' ', CAST(i.decAmount AS DOUBLE)) ORDER "
            "BY i.intTranscItemId)) FROM CRV_CASH_CashIn c JOIN CRV_CASH_CashInItem i ON i.intTransactionId = "
            "c.intTransactionId GROUP BY c.intTransactionId ORDER BY c.intTransactionId");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString();
        return rows;
    }
    // Cash-outs as "id account amount".
    QStringList CashOuts()
    {
        // Amounts are cast to DOUBLE as in CashIns, so a refund of 300 shows as 300, not 300.0000.
        auto q = connection->Open(
            "SELECT CONCAT(szCashOutId, ' ', szAccountId, ' ', CAST(decAmount AS DOUBLE)) FROM CRV_CASH_CashOut ORDER "
            "BY intTransactionId");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString();
        return rows;
    }
    QString Row(qint64 id)
    {
        // CONCAT_WS skips NULLs, so each paid date is turned into '-' to keep all five fields in
        // place, as in "<balance>|<fiscal>|<fiscal base>|-|-" for an unpaid receivable.
        return SelectText(TSql::Fill(
            "SELECT CONCAT_WS('|', decBalance, decBalanceFiscal, decBalanceFiscalBase, COALESCE(dtmPaidDate, '-'), "
            "COALESCE(dtmPaidDateFiscal, '-')) FROM CRV_AR_Receivable WHERE intReceivableId = %s",
            {TSql::Int(id)}));
    }
    QString InvoiceStatus(const QString& siId)
    {
        return SelectText(
            TSql::Fill("SELECT szStatusId FROM CRV_AR_SalesInvoice WHERE szSIId = %s", {TSql::Text(siId)}));
    }

    // Filled by GetManagers from the factory; null until SetUp has run.
    IReceivable* receivables = nullptr;
    ISalesInvoice* invoices = nullptr;
};
