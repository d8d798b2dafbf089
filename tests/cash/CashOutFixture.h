/*
 * Gives the cash-out tests a database with the currencies, accounts, object, exchange rate, tax
 * and settings that a USD payment from 1112 needs. It also has helpers that set and read back the
 * account's rate layers, a payment's transaction details, the journal lines and a snapshot of
 * every table a save can touch. SetUp must run first: it empties the cash tables, registers the
 * short refusal texts and fetches the journal and cash-out managers from the factory. Tests build
 * entries with Document and save them through cashOut. They then compare Stored, Details and
 * JournalLines with expected strings, or compare two Snapshot texts to show that a refused call
 * wrote nothing.
 */
#pragma once

#include <QStringList>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashOut.h"
#include "cash/ManagerCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/TestValues.h"

namespace CashOutTexts {
// The manager's texts are short words, so that a test reads which refusal it got.
inline const QString kInsufficient = "insufficient";
inline const QString kPosted = "posted";
inline const QString kNegative = "negative";
}  // namespace CashOutTexts

// W1 pays in USD from the bank account 1112 (base currency IDR) to the expense 6105; currency
// differences go to 7110; the journals are of type CO under object 15, subject 11.
class CashOut : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class's setup runs before anything here touches the database.
        TJournalDatabaseTest::SetUp();
        // Emptying the payments, layers, flow rows and rates makes each test start with no money
        // on 1112; tests add the layers they need through Layers.
        Exec("DELETE FROM CRV_CASH_CashOut");
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer");
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        // INSERT IGNORE keeps rows that an earlier test or setup left, so repeated setups do not
        // fail on duplicate keys.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        // The parents '1', '6' and '7' go in before their children 1112, 6105 and 7110, which name
        // them in szParentId.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('6', 'Expenses', 0, NULL, '', 1), "
            "('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1112', 'Bank USD', 1, '1', '1'), ('6105', 'Office expense', 1, '6', '6'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
        // Object 16 under parent 1 is the object UpdateOfAClearedPaymentRewritesLayersAndJournal
        // moves a payment to, and the parent 1 is what the screen test refuses as a parent object.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '16', 'Branch', 'W1', '1', 1)");
        // The rate table was emptied above, so this is the only USD to IDR rate a test starts
        // with.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2024-01-01', 15600, 15500)");
        // Deleting before inserting keeps the tax row at 0.11 however an earlier test left it.
        Exec("DELETE FROM CRV_GEN_Tax WHERE szTaxId = 'VAT11'");
        Exec("INSERT INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('VAT11', 'VAT 11%', 0.11)");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Only the cash-out manager's section gets the short words; every other section falls back
        // to the base fixture's journal texts, so RaisedMessage in a test yields kInsufficient,
        // kPosted or kNegative.
        UseSectionTexts([](const QString& section) {
            if (section == TCashOutConstants::ManagerClassName()) {
                TNameValueList texts;
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
                texts.Add(TCashOutConstants::JournalEntryNotFoundKey(), CashOutTexts::kPosted);
                texts.Add(TCashOut::NegativeAmountKey(), CashOutTexts::kNegative);
                return texts;
            }
            return TJournalDatabaseTest::JournalTexts(section);
        });
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        // The VAT id starts empty here; tests that need VAT set it to VAT11 themselves.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::ConsiderIncomingExchangeRateKey(), "True");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Every setting is written for workplace W1, the clerk's workplace.
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    void Layers(const QString& rows)  // "(rate, balance), ..." of 1112 in W1
    {
        // Every balance row is deleted first, of any workplace or account, so the argument
        // describes the whole layer table. It takes rate:balance pairs separated by ';', e.g.
        // "15020:60;15480:90" gives two W1 rows on 1112, 60 at 15020 and 90 at 15480.
        Exec("DELETE FROM CRV_CASH_CashBalance");
        QStringList values;
        for (const QString& pair : rows.split(';', Qt::SkipEmptyParts)) {
            const QStringList p = pair.split(':');
            // Both parts go into the SQL unquoted, so each must be a plain number.
            values << QStringLiteral("('W1', '1112', %1, %2)").arg(p[0], p[1]);
        }
        Exec("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES " +
             values.join(", "));
    }
    // The layers of 1112 as "rate:balance", by rate.
    QStringList Stored()
    {
        // Only W1's rows of 1112 are read, so layers of other workplaces or accounts never show
        // here.
        auto q = connection->Open(
            "SELECT decExchangeRate, decBalance FROM CRV_CASH_CashBalance "
            "WHERE szWorkplaceId = 'W1' AND szAccountId = '1112' ORDER BY decExchangeRate");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    QStringList Details(qint64 id)
    {
        // One row per layer a cleared payment took from, in the same rate:amount form as Stored;
        // the pending and rejected giros in these tests have none.
        auto q =
            connection->Open(QStringLiteral("SELECT decExchangeRate, decAmount FROM CRV_CASH_CashOutTransactionDetail "
                                            "WHERE intTransactionId = %1 ORDER BY decExchangeRate")
                                 .arg(id));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QString::number(q->Fields(0).AsFloat(), 'g', 15) + ":" + q->Fields(1).AsAmount().ToString();
        return rows;
    }
    // The journal lines of the workplace as "seq account debit credit".
    QStringList JournalLines()
    {
        // szObjectId and intSequence are selected but not printed; intSequence only orders the
        // lines journal by journal before their item sequence.
        auto q = connection->Open(
            "SELECT intItemSequence, szAccountId, decDebit, decCredit, szObjectId, intSequence "
            "FROM CRV_GL_JournalItem WHERE szWorkplaceId = 'W1' ORDER BY intSequence, "
            "intItemSequence");
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q->Fields(0).AsString(), q->Fields(1).AsString(), q->Fields(2).AsAmount().ToString(),
                             q->Fields(3).AsAmount().ToString());
        return rows;
    }
    QString Snapshot()
    {
        // Gives one line of counts and contents joined by '|', covering the payments, their items,
        // transaction details, cash-flow rows, every layer and the journal items. Two equal
        // snapshots mean that a call changed none of them.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_CASH_CashOut), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(szCashOutId, szGiroStatusId, szObjectId, decAmount, "
            "szJournalReferenceId)), '') FROM CRV_CASH_CashOut), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashOutItem), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashOutTransactionDetail), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer), "
            "(SELECT COALESCE(GROUP_CONCAT(CONCAT(decExchangeRate, decBalance)), '') FROM "
            "CRV_CASH_CashBalance), (SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    }

    // Builds an entry with a single 6105 line whose amount equals the header's; the id, amount,
    // status, date and rate vary by test, with 2025-05-06 and 15600 as the defaults.
    static TEntryCashOut Document(const QString& id, const char* amount, const QString& status,
                                  const QDate& date = QDate(2025, 5, 6), double rate = 15600)
    {
        TEntryCashOut e;
        e.szCashTypeId = "Out";
        e.szCashOutId = id;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(date, QTime(0, 0));
        e.szPayeeId = "Supplier";
        e.szGiroStatusId = status;
        e.szAnnotation = "Payment to Supplier";
        e.szAccountId = "1112";
        e.decAmount = M(amount);
        e.szCurrencyId = "USD";
        e.decExchangeRate = rate;
        auto item = std::make_unique<TEntryCashOutItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "6105";
        item->szSubjectId = "11";
        item->szAnnotation = "Office rent";
        item->decAmount = M(amount);
        e.Items.push_back(std::move(item));
        return e;
    }

    // Generated numbers CO-0001, CO-0002 ... from a fresh counter.
    void NumberFromCounter()
    {
        // Dropping W1's counter rows makes numbering start again; a save given true as AddEntry's
        // second argument and a placeholder id then gets CO-1 first, as the deadlock test checks.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'CASHOUT'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
            "isReset) VALUES ('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0)");
    }

    // Set in SetUp; the tests save, change, read and list payments through it.
    ICashOut* cashOut = nullptr;
};
