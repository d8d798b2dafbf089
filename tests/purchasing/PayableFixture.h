/*
 * Gives each payables test a prepared database and helpers to act on it. Before every test, SetUp
 * empties the payable, payment, cash and exchange-rate tables. It then seeds accounts, transaction
 * types, supplier accounts, USD rates and cash balances, and writes the same settings for W1 and
 * W2. Last, it fetches the payable and purchase-order managers. The builders (orders, payables,
 * opening balances, payments, giros) fill entries with fixed W1 dates and rates and pass them to
 * those managers. AddPayable and Pay return the id read back from the entry after the call.
 * Readers turn journal lines, cash documents and payable rows into strings for tests to compare.
 */
#pragma once

#include <QStringList>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/ManagerPayable.h"
#include "reference/InterfaceCurrency.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/purchasing/PurchaseOrderFixture.h"

// W1 (base IDR, financial year 2026) buys from S1 "Supplier one" in USD; middle rate 16,000 from
// 2026-01-01, none for EUR. S1 is owed on 2101 against purchases 5101, its discounts go to 4901.
// Input VAT 1410, less payment 6900, overpayment 7900, currency differences 7110. Money goes out
// of 1112 (USD) and 1111 (IDR). Journals: AP (purchase), APL (pay-off), CI, CO. The texts of the
// payable's messages are their keys.
class PayableTest : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first, because every statement below writes into the database it
        // prepares.
        TJournalDatabaseTest::SetUp();
        // Other tests of this program stand a double in for the payables: the real one again.
        TManagerRegistry::Register(TPayableConstants::ManagerClassName(),
                                   [] { return std::unique_ptr<IManager>(std::make_unique<TPayable>()); });
        // These tables are emptied for every test, so balances, payments and rates left by an
        // earlier test cannot leak in. Exchange rates are cleared before the USD rows are inserted
        // below, so each workplace ends with just that one USD to IDR rate.
        for (const char* table : {"CRV_AP_PayablePayment", "CRV_AP_Payable", "CRV_CASH_CashIn", "CRV_CASH_CashOut",
                                  "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer", "CRV_GEN_ExchangeRate"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Hands Exec to the order fixture so its reset statements run on this test's connection
        // before any order is added.
        PurchaseOrderFixture::Reset([this](const QString& sql) { Exec(sql); });
        // The parents go in as level 0 with isParent set. INSERT IGNORE keeps rows that already
        // exist, so running SetUp again in the next test does not fail on duplicate ids.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('6', 'Expenses', 0, NULL, '', 1), "
            "('7', 'Other', 0, NULL, '', 1)");
        // The leaf accounts sit at level 1 under those parents, with the parent id as their
        // hierarchy.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1111', 'Cash IDR', 1, '1', '1'), ('1410', 'Input VAT', 1, '1', '1'), ('6900', "
            "'Less payment', 1, '6', '6'), ('7900', 'Overpayment', 1, '7', '7'), ('7110', 'Currency gain/loss', 1, "
            "'7', '7')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('AP', 'Payable'), ('APL', 'Pay-off'), ('CO', 'Cash "
            "out')");
        // The update covers every supplier row of both workplaces. S1 and any W2 supplier
        // therefore get the same accounts and the same @-placeholder annotation templates used by
        // the journals.
        Exec(
            "UPDATE CRV_AP_Supplier SET szNickname = 'one', szAccountId = '2101', szOpponentAccountId = '5101', "
            "szDiscountAccountId = '4901', szObjectId = '15', szJournalAnnotation = 'Buy @PartyName @invoiceid', "
            "szDiscountAnnotation = 'Discount @PartyNickname @PoId' WHERE szWorkplaceId IN ('W1', 'W2')");
        // Selling 16,100 and buying 15,900 average to the middle rate 16,000. The taxation rate
        // 15,700 is the one Payable() uses for VAT.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate, decTaxationRate) VALUES ('W1', 'USD', 'IDR', '2026-01-01', 16100, 15900, "
            "15700), ('W2', 'USD', 'IDR', '2026-01-01', 16100, 15900, 15700)");
        // USD account 1112 is stored at rate 15,800, the same rate Payable() uses. IDR account
        // 1111 is stored at rate 1.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15800, 100000), ('W1', '1111', 1, 1000000000)");
        // The current user is the clerk of W1, the same user id AddPayable passes to AddEntry.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        currentUser->szWorkplaceName_J = "Head office";
        // Section texts come from Texts below, so the payable manager's messages read as their own
        // keys.
        UseSectionTexts(Texts);
        // Each setting is written for both workplaces, so an opening balance of W2 (see
        // OpeningBalance) finds the same types, accounts, base currency and financial year as W1.
        const QString own = TPayableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        for (const char* wp : {"W1", "W2"}) {
            Config(wp, own, TPayableConstants::TransactionTypeIdKey(), "AP");
            Config(wp, own, TPayableConstants::LessPaymentTransactionTypeIdKey(), "APL");
            Config(wp, own, TPayableConstants::InputVatAccountKey(), "1410");
            Config(wp, own, TPayableConstants::VatJournalAnnotationKey(), "VAT @PoId @InvoiceId @PartyNickname");
            Config(wp, own, TPayableConstants::LessPaymentAccountKey(), "6900");
            Config(wp, own, TPayableConstants::LessPaymentAnnotationKey(), "Less @PartyName @InvoiceId");
            Config(wp, own, TPayableConstants::OverpaymentAccountKey(), "7900");
            Config(wp, common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
            Config(wp, common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
            Config(wp, TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
            Config(wp, TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2026");
            Config(wp, TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
            Config(wp, TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        }
        // The managers are fetched only after the registration above, so payables is the real
        // TPayable. Both pointers are null until this point.
        payables = factory->Get<IPayable>(TPayableConstants::ManagerClassName());
        orders = factory->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
    }

public:
    // Supplies the texts for UseSectionTexts. In the payable manager's section, each listed key
    // maps to itself, so a test can compare a shown message with the key it expects. Any other
    // section falls back to the journal fixture's texts.
    static TNameValueList Texts(const QString& section)
    {
        TNameValueList texts;
        if (section == TPayableConstants::ManagerClassName()) {
            for (const QString& key :
                 {TPayableConstants::JournalEntryNotFoundKey(), TPayableConstants::PayableDoesnotExistKey(),
                  TPayableConstants::TaxWasPaidOffKey(), TPayableConstants::TaxBaseWasPaidOffKey(),
                  TPayableConstants::PreviousPaymentNotFoundKey(),
                  TPayableConstants::ReturnedPayableCannotBePaidOffKey(), TPayable::HasPaymentsKey(),
                  TPayable::ExchangeRateInvalidKey(), TPayable::POIdCannotBeFoundKey(),
                  TPayable::PaymentAmountMustBeAboveZeroKey(), TPayable::OverpaymentKey(),
                  TPayable::DateAcrossFinancialYearKey(), TPayable::PaymentWasChangedKey()})
                texts.Add(key, key);
            // The one text with a %s placeholder, for the value the manager puts into the message.
            texts.Add(TPayable::ExchangeRateNotFoundKey(), "no rate for %s");
        } else {
            return TJournalDatabaseTest::JournalTexts(section);
        }
        return texts;
    }

protected:
    // Stores one setting through the configuration manager under its owner, workplace and key. The
    // workplace is converted from latin-1 here so callers can pass literals.
    void Config(const char* wp, const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, QString::fromLatin1(wp), key, value);
    }
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    // Midnight of the given day, the form every date in these entries takes.
    static QDateTime D(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

    // An order of W1 from S1 with one line of that price (no discount line) and that VAT rate.
    QString AddOrder(const char* price, double taxRate = 0.1, bool isReturn = false)
    {
        // Dated 2026-01-02, the same day as the invoice that Payable() builds for the order.
        TEntryPurchaseOrder o = PurchaseOrderFixture::Order(QDate(2026, 1, 2));
        o.decTaxRate = taxRate;
        o.isReturn = isReturn;
        o.Items.push_back(PurchaseOrderFixture::Line("P2", 1, price, false));
        // AddEntry gets o itself, and the order id is read back from o afterwards.
        orders->AddEntry(o);
        return o.szPOId;
    }
    // The invoice of an order as the payable dialog makes it: A 2,500.00 less 100.00 discount, tax
    // base 2,400.00 and 10 % VAT, USD at 15,800 (taxation 15,700), dated 2026-01-02, term NET30
    // (2 % in 10 days).
    TEntryPayable Payable(const QString& poId, const char* amount = "2640", const char* discount = "100",
                          const char* taxBase = "2400")
    {
        // The defaults add up as follows: 2,500.00 less the 100.00 discount gives the tax base
        // 2,400.00. Ten percent VAT on that is 240.00, which makes the amount 2,640.00.
        TEntryPayable r;
        r.szWorkplaceId = "W1";
        r.szPOId = poId;
        r.szInvoiceId = "INV-7";
        r.szSupplierId = "S1";
        r.szPaymentTermId = "NET30";
        r.decAmount = M(amount);
        r.decDiscountAmount = M(discount);
        r.decTaxBaseAmount = M(taxBase);
        r.szCurrencyId = "USD";
        // Goods convert at 15,800 and VAT at the taxation rate 15,700. For example, 240.00 ×
        // 15,700 = 3,768,000 in IDR.
        r.decExchangeRate = 15800;
        r.decTaxationExchangeRate = 15700;
        r.isTaxable = true;
        r.dtmInvoiceDate = D(2026, 1, 2);
        r.szAnnotation = "it's owed";
        return r;
    }
    // An opening balance of S1 in USD without order and without VAT.
    TEntryPayable OpeningBalance(const char* amount, const QString& workplace = "W1")
    {
        // Starts from Payable() with no order, no discount and a tax base equal to the amount, so
        // no VAT part is left open. For example, OpeningBalance("1000") is USD 1,000.00 at 15,800,
        // which is 15,800,000 in the base currency.
        TEntryPayable r = Payable(QString(), amount, "0", amount);
        r.szWorkplaceId = workplace;
        // W2 gets supplier S9; any other workplace gets S1.
        r.szSupplierId = workplace == "W2" ? "S9" : "S1";
        r.isTaxable = false;
        r.isBeginningBalance = true;
        return r;
    }
    qint64 AddPayable(TEntryPayable r)
    {
        // r is this function's own copy; its id is read from it after AddEntry has run.
        payables->AddEntry(r, "clerk", true);
        return r.intPayableId;
    }
    static TEntryPayablePayment Payment(qint64 payableId, const char* amount, const QDateTime& date,
                                        const QString& currency = "USD", bool fiscal = false)
    {
        // By default this is a cleared, non-giro payment of W1 annotated "paid".
        TEntryPayablePayment p;
        p.intPayableId = payableId;
        p.dtmPaymentDate = date;
        p.decAmount = M(amount);
        p.szCurrencyId = currency;
        p.isFiscalPayment = fiscal;
        p.szWorkplaceId = "W1";
        p.szGiroStatusId = "CLEARED";
        // The cash account follows the currency: IDR pays from 1111 and any other currency from
        // 1112. The discount account is 1112 either way.
        p.szAccountId = currency == "IDR" ? "1111" : "1112";
        p.szAccountIdDiscount = "1112";
        p.szAnnotation = "paid";
        return p;
    }
    // A giro of the amount given on the date, pending until it is cleared.
    static TEntryPayablePayment Giro(qint64 payableId, const char* amount, const QDateTime& date, const char* number,
                                     const QDateTime& due)
    {
        // Built on Payment with a zero cash amount. The money sits in decGiroAmount with status
        // PENDING, together with the giro's number and due date.
        TEntryPayablePayment p = Payment(payableId, "0", date);
        p.decGiroAmount = M(amount);
        p.szGiroStatusId = "PENDING";
        p.szGiroNumber = number;
        p.dtmDueDate = due;
        return p;
    }
    qint64 Pay(TEntryPayablePayment p)
    {
        // The payment id is read from this local copy after AddEntryPayment has run.
        payables->AddEntryPayment(p);
        return p.intPaymentId;
    }

    // The lines of the journals of a type as "number account debit credit", in stored order.
    QStringList JournalLines(const QString& type)
    {
        // Rows come sorted by journal date, then journal sequence, then item sequence. Debit and
        // credit go through TAmount::ToString so tests compare them as plain text.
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
    // Cash documents as "id currency rate status: account amount, ...".
    QStringList CashDocuments(const char* table, const char* idColumn)
    {
        // %1 is the header table and %1Item its item table, for example CRV_CASH_CashOut joined
        // with CRV_CASH_CashOutItem; %2 is the id column. The CASTs to DOUBLE print rates and
        // amounts without decimal padding. GROUP_CONCAT gives one row per transaction, with its
        // items in item-id order.
        auto q = connection->Open(
            QStringLiteral(
                "SELECT CONCAT(c.%2, ' ', c.szCurrencyId, ' ', CAST(c.decExchangeRate AS DOUBLE), ' ', "
                "c.szGiroStatusId, "
                "':', GROUP_CONCAT(CONCAT(' ', i.szAccountId, ' ', CAST(i.decAmount AS DOUBLE)) ORDER BY "
                "i.intTranscItemId)) FROM %1 c JOIN %1Item i ON "
                "i.intTransactionId = c.intTransactionId GROUP BY c.intTransactionId ORDER BY c.intTransactionId")
                .arg(QLatin1String(table), QLatin1String(idColumn)));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString();
        return rows;
    }
    QStringList CashOuts() { return CashDocuments("CRV_CASH_CashOut", "szCashOutId"); }
    QStringList CashIns() { return CashDocuments("CRV_CASH_CashIn", "szCashInId"); }
    // Balances and paid dates: "goods|VAT|VAT in base|paid|VAT paid".
    QString Row(qint64 id)
    {
        // CONCAT_WS would skip a NULL and shift the later columns. COALESCE therefore prints an
        // unset paid date as '-', e.g. "2400.0000|240.0000|3768000.0000|-|-" for a payable with
        // nothing paid.
        return SelectText(TSql::Fill(
            "SELECT CONCAT_WS('|', decBalance, decBalanceFiscal, decBalanceFiscalBase, COALESCE(dtmPaidDate, '-'), "
            "COALESCE(dtmPaidDateFiscal, '-')) FROM CRV_AP_Payable WHERE intPayableId = %s",
            {TSql::Int(id)}));
    }
    QString OrderStatus(const QString& poId)
    {
        // Reads the order's status id straight from the order table.
        return SelectText(
            TSql::Fill("SELECT szStatusId FROM CRV_AP_PurchaseOrder WHERE szPOId = %s", {TSql::Text(poId)}));
    }

    // Both are obtained from the factory at the end of SetUp and never deleted by this fixture.
    IPayable* payables = nullptr;
    IPurchaseOrder* orders = nullptr;
};
