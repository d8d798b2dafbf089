/*
 * Prepares the database state shared by the deposit tests and offers helpers to write and read it.
 * SetUp runs the journal fixture's setup, empties the cash and deposit tables and exchange rates,
 * and then inserts currencies, accounts, customers and numbering schemes. It then writes the W1
 * configuration that the deposit, advance, cash-out and currency managers read, and fetches the
 * deposit balance manager. DepositTexts supplies short message texts per manager section, so tests
 * can compare raised messages exactly. Layers seeds cash layers, while Deposits, CashLayers and
 * JournalLines read rows back as ordered strings for equality checks.
 */
#pragma once

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceDepositBalance.h"
#include "cash/InterfaceDepositReturn.h"
#include "cash/ManagerCashAdvance.h"
#include "cash/ManagerDepositReturn.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/ledger/JournalFixture.h"

// Customer deposits in W1 (base currency IDR): the customers C7 "Cahaya Tbk" (nickname cahaya)
// and C8 "Delta Ltd" of W1, C7 of W2; money comes in and goes out through the bank account 1112
// in USD against the deposit liability account 2150; journals of type CI and CO under object 15,
// subject 11; currency differences to 7110. The messages of the deposit managers show their
// arguments between markers.
class TDepositDatabaseTest : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        // The journal fixture's setup runs first; everything below adds the deposit data on top of
        // it.
        TJournalDatabaseTest::SetUp();
        // Empties every deposit and cash table, so no return, advance, balance, cash-out or layer
        // from an earlier test is still present.
        for (const char* table :
             {"CRV_CASH_DepositReturnTransactionDetail", "CRV_CASH_DepositReturn", "CRV_CASH_CashAdvance",
              "CRV_CASH_DepositBalance", "CRV_CASH_CashOut", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Removes every exchange rate, so no rate left by an earlier test is found for a date.
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        // INSERT IGNORE leaves rows that already exist, so the reference data can be inserted on
        // every run without duplicate-key errors.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        // The level-0 parents go in first; the next statement adds their level-1 children 1112,
        // 2150 and 7110, whose szParentId and szHierarchy point back at them.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('2', 'Liabilities', 0, NULL, '', 1), "
            "('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1112', 'Bank USD', 1, '1', '1'), ('2150', 'Customer deposits', 1, '2', '2'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        // Ties 1112 to USD, the currency in which every deposit and cash layer of these tests is
        // held.
        Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1112', 'USD')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
        Exec(
            "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname) VALUES "
            "('W1', 'C7', 'Cahaya Tbk', 'cahaya'), ('W1', 'C8', 'Delta Ltd', 'delta'), ('W2', 'C7', 'Other', 'o')");
        // The W1 counter and both numbering schemes are removed and written again. With prefix and
        // a length of 3 with leading zeros, the first number drawn is DR-001 or CA-001, as the
        // tests expect.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec(
            "DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId IN ('CASHADVANCE', "
            "'DEPOSITRETURN')");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) "
            "VALUES ('W1', 'CASHADVANCE', 'CA-@counter', 'CA-', 3, 0, 1), ('W1', 'DEPOSITRETURN', 'DR-@counter', "
            "'DR-', "
            "3, 0, 1)");
        // The managers act for this user; W1 matches the workplace of every configured value and
        // inserted row.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Makes DepositTexts the source of message texts, so raised messages carry the short forms
        // the tests compare against.
        UseSectionTexts(DepositTexts);
        // Base currency IDR, financial year 2025, currency differences to 7110, subject 11 and no
        // VAT account, all for W1.
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "");
        // With this set to True, a payout in the tests is valued at the rate of the cash layer it
        // draws on.
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), "True");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        Config(TCashAdvanceConstants::ManagerClassName(), TCashAdvanceConstants::AccountKey(), "2150");
        Config(TCashAdvanceConstants::ManagerClassName(), TCashAdvanceConstants::FlexibleKeyIdKey(), "CASHADVANCE");
        // The @ placeholders are filled per entry; the return's template, for example, yields
        // "Return C7 Cahaya Tbk DR-001".
        Config(TCashAdvanceConstants::ManagerClassName(), TCashAdvanceConstants::AnnotationKey(),
               "Advance @PartyName (@partynickname) @CashAdvanceId");
        Config(TDepositReturnConstants::ManagerClassName(), TDepositReturnConstants::FlexibleKeyIdKey(),
               "DEPOSITRETURN");
        Config(TDepositReturnConstants::ManagerClassName(), TDepositReturnConstants::AnnotationKey(),
               "Return @PARTYID @PartyName @DepositReturnId");
        // False by default; one test sets it to True to value a payout at the deposit row's rate.
        Config(TDepositReturnConstants::ManagerClassName(), TDepositReturnConstants::RetreatRateKey(), "False");
        // Fetched after the configuration is written, so the manager meets the settings above.
        deposits = factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    }

    // Returns the texts of one manager section; any other section gets an empty list. Each %s
    // receives one argument of the message, so "return refused: %s | %s | %s" shows customer,
    // amount and rate separated by bars.
    static TNameValueList DepositTexts(const QString& section)
    {
        TNameValueList texts;
        if (section == TCashAdvanceConstants::ManagerClassName()) {
            texts.Add(TCashAdvanceConstants::InsufficientDepositBalanceUpdateKey(), "update refused: %s");
            texts.Add(TCashAdvanceConstants::InsufficientDepositBalanceDeleteKey(), "delete refused: %s");
            texts.Add(TCashAdvance::EntryNotFoundKey(), "advance not found");
        } else if (section == TDepositReturnConstants::ManagerClassName()) {
            texts.Add(TDepositReturnConstants::InsufficientDepositBalanceKey(), "return refused: %s | %s | %s");
            texts.Add(TDepositReturnConstants::DepositBalanceEntryNotFoundKey(), "not this customer's deposit");
            texts.Add(TDepositReturn::ReturnNotFoundKey(), "return not found");
        } else if (section == TDepositBalanceConstants::ManagerClassName()) {
            texts.Add(TDepositBalanceConstants::DepositCannotBeLessThanZeroKey(), "below zero");
            texts.Add(TDepositBalanceConstants::DepositDoesNotCoverKey(), "does not cover");
        } else if (section == TCashOutConstants::ManagerClassName()) {
            texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), "insufficient cash");
        }
        return texts;
    }

    // Writes a configuration value of workplace W1 only, through the configuration manager.
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Cash layers of 1112 in W1: "rate:balance;...".
    void Layers(const QString& rows)
    {
        // Deletes every cash layer of every workplace and account before inserting the new ones.
        Exec("DELETE FROM CRV_CASH_CashBalance");
        QStringList values;
        // Each "rate:balance" pair becomes one row: "15020:5000" gives a layer of 5,000 at 15,020.
        // SkipEmptyParts ignores a trailing ";". Both parts go into the SQL unquoted, so each must
        // be a plain number.
        for (const QString& pair : rows.split(';', Qt::SkipEmptyParts)) {
            const QStringList p = pair.split(':');
            values << QStringLiteral("('W1', '1112', %1, %2)").arg(p[0], p[1]);
        }
        Exec("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES " +
             values.join(", "));
    }
    // The deposit rows of a customer of W1 in USD as "rate:amount", by rate.
    QStringList Deposits(const QString& customer = "C7")
    {
        // Rates are printed in "g" form with up to 15 significant digits, so 15200 reads "15200"
        // with no decimals. Amounts use TAmount's own text, for example "550".
        auto q = connection->Open(QStringLiteral("SELECT decExchangeRate, decAmount FROM CRV_CASH_DepositBalance "
                                                 "WHERE szWorkplaceId = 'W1' AND szCustomerId = '%1' AND "
                                                 "szCurrencyId = 'USD' ORDER BY decExchangeRate")
                                      .arg(customer));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    // Same "rate:balance" format as Deposits, in rate order; it reads back what Layers wrote and
    // what cash-outs left.
    QStringList CashLayers()
    {
        auto q = connection->Open(
            "SELECT decExchangeRate, decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'W1' AND "
            "szAccountId = '1112' ORDER BY decExchangeRate");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    // The journal lines of W1 as "account debit credit", in order.
    QStringList JournalLines()
    {
        // Ordered by sequence and then item sequence, so each journal's lines keep the order they
        // were written in; a line reads like "1112 0 5257000".
        auto q = connection->Open(
            "SELECT szAccountId, decDebit, decCredit FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'W1' "
            "ORDER BY intSequence, intItemSequence");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsAmount().ToString(),
                             q->Fields(2).AsAmount().ToString());
        return rows;
    }
    // Parses a decimal text into a TAmount: M("350") is 350 in the entry's currency.
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }

    // Set in SetUp; tests use it to seed deposit rows.
    IDepositBalance* deposits = nullptr;
};
