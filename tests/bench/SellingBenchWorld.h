/*
 * Sets up the rows and settings that the invoice and payment benchmarks rely on, and builds the
 * entries they save. The two Prepare functions take an exec callback so each caller runs the SQL
 * on its own connection. They first wipe the earlier runs' documents and journals, then add chart
 * rows with INSERT IGNORE, so a rerun keeps rows that are already there. The two Settings
 * functions write W1's configuration keys through IConfiguration, pointing at the accounts,
 * subject and transaction types those scripts insert. Invoice and Payment then fill entries that
 * refer to customer C1 and these accounts, so the matching Prepare and Settings calls come first.
 */
#pragma once
// The selling world the invoice and payment benchmarks save into (on top of SellingFixture), shared
// by the one-server benchmarks and the cluster's.

#include <QDate>
#include <QString>
#include <functional>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceCashIn.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"

namespace SellingBenchWorld {

// Invoices: W1's object 15 and subject 11, sales to 4100, deposits on 2150, numbers SI-000001 on.
inline void PrepareInvoices(const std::function<void(const QString&)>& exec)
{
    // Statements run in the listed order. Parent accounts 2, 4 and 7 go in before their children
    // 2150, 4100 and 7110. The flexible key is deleted and inserted again rather than ignored, so
    // its format, prefix and length of 6 are reset on every run. The customer UPDATE changes
    // nothing if C1 does not already exist.
    for (const char* sql :
         {"DELETE FROM CRV_AR_SalesInvoice", "DELETE FROM CRV_CASH_DepositBalance", "DELETE FROM CRV_GL_Journal",
          "DELETE FROM CRV_GL_JournalCounter",
          "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
          "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)",
          "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
          "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)",
          "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
          "szHierarchy, isParent) VALUES ('2', 'Liabilities', 0, NULL, '', 1), ('4', 'Income', 0, NULL, '', 1), "
          "('7', 'Other', 0, NULL, '', 1)",
          "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
          "szHierarchy) VALUES ('2150', 'Deposits', 1, '2', '2'), ('4100', 'Sales', 1, '4', '4'), "
          "('7110', 'Currency gain/loss', 1, '7', '7')",
          "INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('SI', 'Sales invoice')",
          "UPDATE CRV_AR_Customer SET szObjectId = '15', szOpponentAccountId = '4100', szJournalAnnotation = "
          "'Sale @PartyName @InvoiceId' WHERE szCustomerId = 'C1'",
          "DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'SALESINVOICE'",
          "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
          "isReset, isLeadingZero) VALUES ('W1', 'SALESINVOICE', 'SI-@counter', 'SI-', 6, 0, 1)"})
        exec(QString::fromLatin1(sql));
}
// Each value names a row PrepareInvoices inserts: deposit account 2150, transaction type SI,
// subject 11 and currency gain/loss account 7110.
inline void InvoiceSettings(IConfiguration& settings)
{
    settings.UpdateConfig(TCashAdvanceConstants::ManagerClassName(), "W1", TCashAdvanceConstants::AccountKey(), "2150");
    settings.UpdateConfig(TReceivableConstants::ManagerClassName(), "W1", "Transaction type id for receivable", "SI");
    settings.UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1", TCommonConstants::DefaultIdForTheSubjectKey(),
                          "11");
    settings.UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1",
                          TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
}

// Fills a new invoice of W1 to C1 with five lines, using 100 of the deposit when asked.
inline void Invoice(TEntrySalesInvoice& e, bool deposit)
{
    e.szWorkplaceId = "W1";
    e.szStatusId = "Queue";
    // The year 2026 matches the financial year that PaymentSettings sets.
    e.dtmDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    e.szCustomerId = "C1";
    e.szCurrencyId = "USD";
    e.decExchangeRate = 15200;
    e.decTaxationExchangeRate = 15200;
    e.szPaymentTermId = "NET30";
    e.decTaxRate = 0.11;
    e.szUomTypeId = "SMALLEST";
    for (int line = 0; line < 5; ++line) {
        auto item = std::make_unique<TEntrySalesInvoiceItem>();
        item->szWorkplaceId = "W1";
        item->szProductId = line % 2 ? "P1" : "P2";
        item->decQty = 1 + line;
        item->szUomClassId = "COUNT";
        item->szUomId = "PCS";
        item->decUnitPrice = TAmount::Parse("12.3456");
        item->isVATSubject = line % 2;
        item->szCategoryItemIdList = "RED";
        // The header amount is the sum of the lines at the fixed price. For example 12.3456 ×
        // (1+2+3+4+5) = 12.3456 × 15 = 185.184.
        e.decAmount += TAmount::Parse("12.3456") * (1 + line);
        e.Items.push_back(std::move(item));
    }
    // The tax base is the whole 185.184, taken after the loop has finished adding the lines.
    e.decTaxBase = e.decAmount;
    // Without a deposit, decDeposit is not touched.
    if (deposit)
        e.decDeposit = TAmount::FromUnits(100);
}

// Payments: cleared into the bank account 1112 in USD, settled against C1's receivables (1140)
// with a cash-in journal of type CI; base currency IDR, financial year 2026.
inline void PreparePayments(const std::function<void(const QString&)>& exec)
{
    // The exchange rate row is dated 2025-01-01, before any 2026 date used here. Chart rows are
    // the same INSERT IGNORE set as the invoices use, with 1112 and 1140 under parent 1.
    for (const char* sql :
         {"DELETE FROM CRV_CASH_CashIn", "DELETE FROM CRV_GL_Journal", "DELETE FROM CRV_GL_JournalCounter",
          "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')",
          "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
          "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)",
          "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
          "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)",
          "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
          "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('7', 'Other', 0, NULL, '', 1)",
          "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
          "szHierarchy) VALUES ('1112', 'Bank USD', 1, '1', '1'), ('1140', 'Receivables', 1, '1', '1'), "
          "('7110', 'Currency gain/loss', 1, '7', '7')",
          "INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in')",
          "INSERT IGNORE INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
          "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 15300, 15100)",
          "UPDATE CRV_AR_Customer SET szObjectId = '15', szAccountId = '1140' WHERE szCustomerId = 'C1'",
          // Payment and cash-in ids far apart, so that a replay can tell them from each other.
          "ALTER TABLE CRV_AR_ReceivablePayment AUTO_INCREMENT = 1000000",
          "ALTER TABLE CRV_CASH_CashIn AUTO_INCREMENT = 2000000"})
        exec(QString::fromLatin1(sql));
}
// Base currency IDR and transaction type CI match rows PreparePayments inserts. The financial year
// matches the invoice date's year.
inline void PaymentSettings(IConfiguration& settings)
{
    // The owner is read once because three keys share it.
    const QString common = TCommonConstants::ConfigurationOwner();
    settings.UpdateConfig(common, "W1", TCommonConstants::DefaultIdForTheSubjectKey(), "11");
    settings.UpdateConfig(common, "W1", TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
    settings.UpdateConfig(common, "W1", TCommonConstants::ValueAddedTaxVATIdKey(), "");
    settings.UpdateConfig(TCurrencyConstants::ManagerClassName(), "W1", TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
    settings.UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(), "2026");
    settings.UpdateConfig(TCashInConstants::ManagerClassName(), "W1", TCashInConstants::TransactionTypeIdKey(), "CI");
}

// A cleared payment of 1 USD of the receivable into the bank account 1112.
inline TEntryReceivablePayment Payment(qint64 receivableId, const QDate& date)
{
    // Only the receivable and the date vary by call. Every other field is fixed, so repeated calls
    // differ only in what the caller passes.
    TEntryReceivablePayment p;
    p.intReceivableId = receivableId;
    p.dtmPaymentDate = QDateTime(date, QTime(0, 0));
    p.decAmount = TAmount::FromUnits(1);
    p.szCurrencyId = "USD";
    p.szWorkplaceId = "W1";
    p.szGiroStatusId = "CLEARED";
    p.szAccountId = "1112";
    p.szAnnotation = "bench";
    return p;
}

}  // namespace SellingBenchWorld
