/*
 * Extends the cash-out fixture so receipts and transfers can be saved beside payments on workplace
 * W1. SetUp first runs the parent setup, then clears old receipts and transfers, adds the
 * accounts, currency links, transaction type and numbering key these documents need, seeds two
 * balances, writes the manager settings and fetches the managers last. Receipt and Transfer build
 * unsaved entries from an amount given as text and a rate. Counts turns every touched table into
 * one string, so a test can compare it before and after a refused save.
 */
#pragma once

#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashTransfer.h"
#include "tests/cash/CashOutFixture.h"

// The four documents that move money, over one small company: W1 pays and receives USD on 1112
// and IDR on 1111, both with money in their layers; transfers go from 1111 to 1112.
class CashDocuments : public CashOut
{
protected:
    void SetUp() override
    {
        CashOut::SetUp();
        // Only the receipt and transfer tables are emptied here; each DELETE gets its table name
        // through the %1 placeholder.
        for (const char* table : {"CRV_CASH_CashTransfer", "CRV_CASH_CashIn"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // INSERT IGNORE leaves an existing row in place instead of failing on a duplicate key, so
        // these seed rows can be written again on every run.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('4', 'Revenue', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1111', 'Cash', 1, '1', '1'), ('4100', 'Sales', 1, '4', '4')");
        // Links each cash account to its currency: Receipt posts USD on 1112, and Transfer takes
        // from the IDR account 1111.
        Exec(
            "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1111', 'IDR'), ('1112', "
            "'USD')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CT', 'Cash transfer')");
        // The old key row is deleted so the plain INSERT below can write this exact format on each
        // run without a duplicate-key failure.
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'CASHTRANSFER'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
            "VALUES ('W1', 'CASHTRANSFER', 'CT-@counter', 'CT-', 4, 0)");
        // SUM(decBalance) in Counts starts from these two rows: 1000 + 100000000 = 100001000.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15500, 1000), ('W1', '1111', 1, 100000000)");
        // The transaction type ids set here match the 'CT' row inserted above, and the transfer's
        // flexible key id matches the 'CASHTRANSFER' key row.
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        Config(TCashTransferConstants::ManagerClassName(), TCashTransferConstants::TransactionTypeIdKey(), "CT");
        Config(TCashTransferConstants::ManagerClassName(), TCashTransferConstants::FlexibleKeyIdKey(), "CASHTRANSFER");
        GetManagers();
    }
    // After UseSectionTexts: the managers of the new factory.
    void GetManagers()
    {
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
        cashIn = factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
        transfers = factory->Get<ICashTransfer>(TCashTransferConstants::ManagerClassName());
    }

    // Every row a refused save could have left, counted: documents, lines, layers, flows,
    // journals and number counters.
    QString Counts()
    {
        // Fourteen values in a fixed order. The two counter sums are wrapped in COALESCE because
        // CONCAT_WS skips NULL arguments, and an empty counter table would otherwise drop its
        // field and shift the ones after it.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_CASH_CashOut), (SELECT COUNT(*) FROM "
            "CRV_CASH_CashOutItem), (SELECT COUNT(*) FROM CRV_CASH_CashOutTransactionDetail), (SELECT COUNT(*) FROM "
            "CRV_CASH_CashIn), (SELECT COUNT(*) FROM CRV_CASH_CashInItem), (SELECT COUNT(*) FROM "
            "CRV_CASH_CashTransfer), (SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer), (SELECT COUNT(*) FROM "
            "CRV_CASH_CashBalance), (SELECT SUM(decBalance) FROM CRV_CASH_CashBalance), (SELECT COUNT(*) FROM "
            "CRV_GL_Journal), (SELECT COUNT(*) FROM CRV_GL_JournalItem), (SELECT COUNT(*) FROM "
            "CRV_GL_JournalHistory), (SELECT COALESCE(SUM(intLastSequence), 0) FROM CRV_GL_JournalCounter), "
            "(SELECT COALESCE(SUM(intCounter), 0) FROM CRV_SYS_FlexibleKeyCounter))");
    }

    // One cleared receipt into 1112 in USD whose single line credits 4100 with the same amount, so
    // header and lines agree. The id defaults to CI-1, so a second receipt in one test needs its
    // own id.
    static TEntryCashIn Receipt(const char* amount, double rate, const QString& id = "CI-1")
    {
        TEntryCashIn e;
        e.szCashTypeId = "In";
        e.szCashInId = id;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(QDate(2025, 5, 6), QTime(0, 0));
        e.szPayerId = "Customer";
        e.szGiroStatusId = "CLEARED";
        e.szAccountId = "1112";
        e.decAmount = M(amount);
        e.szCurrencyId = "USD";
        e.decExchangeRate = rate;
        auto item = std::make_unique<TEntryCashInItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "4100";
        item->szSubjectId = "11";
        item->decAmount = M(amount);
        e.Items.push_back(std::move(item));
        return e;
    }

    // A transfer from 1111 to 1112 at the given rate. No transfer number is set here; SetUp
    // configures the transfer manager with the CASHTRANSFER key.
    static TEntryCashTransfer Transfer(const char* amount, double rate)
    {
        TEntryCashTransfer e;
        e.dtmDate = QDate(2025, 5, 6);
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.szNote = "To the dollar account";
        e.decAmount = M(amount);
        e.szFromAccountId = "1111";
        e.szToAccountId = "1112";
        e.decExchangeRate = rate;
        return e;
    }

    ICashIn* cashIn = nullptr;
    ICashTransfer* transfers = nullptr;
};
