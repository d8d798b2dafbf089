/*
 * Drives the list and dialog for other cash transactions. A deposit in transit is stored as a
 * cleared cash-in and an outstanding check as a cleared cash-out, both at the day's EUR middle
 * rate, with matching balance layer, cash-flow layer and journal rows. SetUp clears the cash,
 * journal, rate and bank tables and seeds workplace W1, its chart entries, bank account ACC-1 on
 * 1120 and an EUR rate. It also adds a 100 EUR layer at 17,000, CO- and CI- numbering keys and the
 * configuration, then logs the clerk on. Snapshot condenses the stored state so a refused or
 * deleted entry can be checked against it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditCashOtherTransaction.h"
#include "cash/Frame_DataBrowserCashOtherTransaction.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
// Falls after the 2025-07-01 rate, so that rate applies. A date of 2025-06-30 has no rate at all.
const QDate kDay(2025, 7, 10);
}

// W1 (base currency IDR) holds the EUR account 1120 at bank BANK-A; the EUR middle rate of the
// day is 17,350. Deposits book to 4900, outstanding checks to 6900, under object 15, subject 11.
class CashOtherTransactionScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        for (const char* table :
             {"CRV_CASH_CashOut", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer", "CRV_GL_JournalItem",
              "CRV_GL_Journal", "CRV_GL_JournalCounter", "CRV_GEN_ExchangeRate", "CRV_GEN_BankAccount", "CRV_GEN_Bank"})
            Exec(QStringLiteral("DELETE FROM %1").arg(table));
        AddWorkplaces({"W1"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('4900', 'Other revenue', 1, NULL, ''), ('6900', 'Bank charges', 1, NULL, ''), "
            "('7110', 'Currency gain/loss', 1, NULL, '')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out'), ('CI', 'Cash in')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec("INSERT INTO CRV_GEN_Bank (szWorkplaceId, szBankId, szAddress) VALUES ('W1', 'BANK-A', 'Main street')");
        Exec(
            "INSERT INTO CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId, szAccountId) VALUES "
            "('W1', 'BANK-A', 'ACC-1', '1120')");
        // Selling 17,400 and buying 17,300 give the middle rate (17,400 + 17,300) / 2 = 17,350
        // that the documents carry.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'EUR', 'IDR', '2025-07-01', 17400, 17300)");
        // The only EUR cash 1120 holds at the start: 100 at 17,000. An outstanding check of 500
        // exceeds it.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1120', 17000, 100)");
        // Resetting the counters and keys restarts numbering. The formats join the CO- or CI-
        // prefix to a 4-digit counter.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
            "VALUES ('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0), ('W1', 'CASHIN', 'CI-@counter', 'CI-', 4, 0)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        // These settings must be in place before LogOn, because the dialog reads them for the base
        // currency, the booking accounts, the annotations, the object, the subject and the
        // numbering keys.
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");
        Config(common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(common, TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(common, TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config(common, TCommonConstants::AccountIdForRevenueFromTheDepositInTransitKey(), "4900");
        Config(common, TCommonConstants::AnnotationForDepositInTransitTransactionKey(), "Deposit in transit");
        Config(common, TCommonConstants::AccountIdForPaymentFromTheOutstandingChecksKey(), "6900");
        Config(common, TCommonConstants::AnnotationForOutstandingCheckTransactionKey(), "Outstanding check");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::FlexibleKeyIdKey(), "CASHOUT");
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::FlexibleKeyIdKey(), "CASHIN");
        LogOn("clerk", "W1");
        // Every box is answered Yes, so delete confirmations go ahead and each box is recorded.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrYes;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Writes a configuration value for W1 under the given owner.
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Expected messages come from the dialog's own text section, so they match what it shows.
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditCashOtherTransaction").Value(key); }
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Unlike PickAccount, this sets no focus, the last matching item wins, and a missing key
    // leaves the selection unchanged without a failure.
    static void Pick(TPickEdit* edit, const QString& key)
    {
        for (int i = 0; i < edit->count(); ++i)
            if (THelper::GetPickItemPart(edit->itemText(i), 0) == key)
                edit->setCurrentIndex(i);
    }
    // Fills the dialog as a user would: type, date, bank, bank account, annotation, amount.
    static void Fill(TDialogEditCashOtherTransaction& d, const QString& type, const QDate& date, const QString& amount)
    {
        Pick(d.edCashTypeId, type);
        d.dateDate->SetDate(date);
        Pick(d.edBankId, "BANK-A");
        Pick(d.edBankAccountId, "ACC-1");
        Type(d.edAnnotation, "Check to the landlord");
        Type(d.edAmount, amount);
    }
    // Joins, with bars: the count of cash-in plus cash-out documents, the cash-flow rows, the list
    // of balances and the journal items. After the first test's delete it reads 0|0|100.0000|0.
    QString Snapshot()
    {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_CASH_CashIn) + (SELECT COUNT(*) FROM CRV_CASH_CashOut), "
            "(SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer), (SELECT GROUP_CONCAT(decBalance) FROM "
            "CRV_CASH_CashBalance), (SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    }
    // Clicking the default-search label, then searching 2025 from start to end, makes the list
    // show every document of the year.
    std::unique_ptr<TFrameDataBrowserCashOtherTransaction> OpenList()
    {
        auto frame = std::make_unique<TFrameDataBrowserCashOtherTransaction>();
        frame->resize(1000, 700);
        frame->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QTest::mouseClick(frame->lblSearchDefault, Qt::LeftButton);
        frame->dateFrom->SetDate(QDate(2025, 1, 1));
        frame->dateTo->SetDate(QDate(2025, 12, 31));
        frame->bSearchAdvance->click();
        return frame;
    }
    QStringList boxes;
};

// A new workplace offers the two cash types of the other cash transactions until it chooses others.
TEST_F(CashOtherTransactionScreens, TheCatalogueOffersDepositsInTransitAndOutstandingChecks)
{
    // A workplace added now gets the default list of cash types for other cash transactions.
    AddWorkplaces({"W9"});
    auto* config = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    EXPECT_EQ(config->GetConfig(TCommonConstants::ConfigurationOwner(), "W9",
                                TCommonConstants::CashTypeIdsForOtherCashTransactionKey()),
              "DepositInTransit, OutstandingChecks");
}

TEST_F(CashOtherTransactionScreens, AnOutstandingCheckIsAClearedCashOutAtTheDayRate)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashOtherTransaction"));  // the button is live
    auto frame = OpenList();
    EXPECT_EQ(frame->dbgBrowser->RowCount(), 0);
    WhenDialogOpens<TDialogEditCashOtherTransaction>([&](TDialogEditCashOtherTransaction& d) {
        // A new document shows the placeholder caption instead of a number until it is stored.
        EXPECT_EQ(d.edCashId->text(), Text("Caption__DocumentIdNew"));
        Fill(d, "OutstandingChecks", kDay, "40");
        EXPECT_EQ(d.edAccountId->text(), "1120");
        EXPECT_EQ(d.edCurrencyId->text(), "EUR");
        d.bAdd->click();
        // ready for the next one: type, date and bank stay, the number is new again
        EXPECT_EQ(THelper::GetPickKey(d.edCashTypeId), "OutstandingChecks");
        EXPECT_EQ(THelper::GetPickKey(d.edBankAccountId), "ACC-1");
        EXPECT_EQ(d.edCashId->text(), Text("Caption__DocumentIdNew"));
    });
    frame->bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    auto* cashOut = dm->Factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
    // numbered by the cash-out key
    const QString number = SelectText("SELECT szCashOutId FROM CRV_CASH_CashOut");
    EXPECT_TRUE(number.startsWith("CO-")) << number.toStdString();
    const auto stored = cashOut->GetEntryByCashOutId(number);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szCashTypeId, "OutstandingChecks");
    // The stored cash-out is already cleared, paid to System and booked to object 15 at 17,350.
    EXPECT_EQ(stored->szGiroStatusId, "CLEARED");
    EXPECT_EQ(stored->szPayeeId, "System");
    EXPECT_EQ(stored->szObjectId, "15");
    EXPECT_EQ(stored->decAmount, TAmount::Parse("40"));
    EXPECT_DOUBLE_EQ(stored->decExchangeRate, 17350);
    // Its single item books to 6900 with the configured annotation and subject 11.
    EXPECT_EQ(SelectText("SELECT CONCAT(szAccountId, '/', szAnnotation, '/', szSubjectId) FROM "
                         "CRV_CASH_CashOutItem"),
              "6900/Outstanding check/11");
    // The 40 EUR comes out of the only layer, the one at 17,000, leaving 60.
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance"), "60.0000");
    EXPECT_EQ(SelectText("SELECT CONCAT(szCashTypeId, ' ', decDebit, ' ', decCredit) FROM CRV_CASH_CashFlowLayer"),
              "OutstandingChecks 0.0000 40.0000");

    ASSERT_EQ(frame->dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame->Value("szCashId"), number);
    EXPECT_TRUE(frame->bEdit->isEnabled());
    EXPECT_TRUE(frame->bDelete->isEnabled());

    // edit to 30: the layer gets 10 back and the journal is rewritten
    WhenDialogOpens<TDialogEditCashOtherTransaction>([&](TDialogEditCashOtherTransaction& d) {
        EXPECT_EQ(d.edCashId->text(), number);
        EXPECT_EQ(THelper::GetPickKey(d.edBankAccountId), "ACC-1");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("40"));
        EXPECT_TRUE(d.edCashTypeId->IsReadOnly());
        Type(d.edAmount, "30");
        d.bSave->click();
    });
    frame->bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(cashOut->GetEntryByCashOutId(number)->decAmount, TAmount::Parse("30"));
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance"), "70.0000");
    EXPECT_EQ(SelectText("SELECT decCredit FROM CRV_CASH_CashFlowLayer"), "30.0000");
    EXPECT_EQ(SelectText("SELECT SUM(decCredit) FROM CRV_GL_JournalItem"), "520500.0000");  // 30 x 17,350

    // delete: document, layer use, journal and flow row go
    frame->bDelete->click();
    EXPECT_EQ(boxes.size(), 1);  // the question
    EXPECT_EQ(Snapshot(), "0|0|100.0000|0");
    EXPECT_EQ(frame->dbgBrowser->RowCount(), 0);
}

TEST_F(CashOtherTransactionScreens, ADepositInTransitIsAClearedCashInAtTheDayRate)
{
    auto frame = OpenList();
    WhenDialogOpens<TDialogEditCashOtherTransaction>([&](TDialogEditCashOtherTransaction& d) {
        // 300 EUR goes into a new layer at 17,350, separate from the 100 at 17,000. The flow row
        // is a debit of 300, and the journal debits 300 x 17,350 = 5,205,000.
        Fill(d, "DepositInTransit", kDay, "300");
        d.bAdd->click();
    });
    frame->bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    auto* cashIn = dm->Factory->Get<ICashIn>(TCashInConstants::ManagerClassName());
    const QString number = SelectText("SELECT szCashInId FROM CRV_CASH_CashIn");
    EXPECT_TRUE(number.startsWith("CI-")) << number.toStdString();  // numbered by the cash-in key
    const auto stored = cashIn->GetEntryByCashInId(number);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szCashTypeId, "DepositInTransit");
    EXPECT_EQ(stored->szGiroStatusId, "CLEARED");
    EXPECT_EQ(stored->szPayerId, "System");
    EXPECT_EQ(stored->szAccountId, "1120");
    EXPECT_EQ(stored->szBankAccountId, "ACC-1");
    EXPECT_DOUBLE_EQ(stored->decExchangeRate, 17350);
    EXPECT_EQ(SelectText("SELECT CONCAT(szAccountId, '/', szAnnotation, '/', decAmount) FROM CRV_CASH_CashInItem"),
              "4900/Deposit in transit/300.0000");
    auto layer = [&] {
        return SelectText(
            "SELECT COALESCE(SUM(decBalance), 0) FROM CRV_CASH_CashBalance WHERE szAccountId = '1120' AND "
            "decExchangeRate = 17350");
    };
    EXPECT_EQ(layer(), "300.0000");
    EXPECT_EQ(SelectText("SELECT CONCAT(szCashTypeId, ' ', decDebit, ' ', decCredit) FROM CRV_CASH_CashFlowLayer"),
              "DepositInTransit 300.0000 0.0000");
    EXPECT_EQ(SelectText("SELECT SUM(decDebit) FROM CRV_GL_JournalItem"), "5205000.0000");
    ASSERT_EQ(frame->dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame->Value("szCashId"), number);
    // The list's first column groups rows by account; its text must name 1120 and its EUR bank
    // label.
    const QString group = frame->dbgBrowser->Model()->index(0, 0).data().toString();
    EXPECT_TRUE(group.contains("1120 ~ Bank EUR")) << group.toStdString();

    WhenDialogOpens<TDialogEditCashOtherTransaction>([&](TDialogEditCashOtherTransaction& d) {
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("300"));
        // Editing to 250 sets the layer at 17,350 to 250 and the journal debit to 250 x 17,350 =
        // 4,337,500.
        Type(d.edAmount, "250");
        d.bSave->click();
    });
    frame->bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(layer(), "250.0000");
    EXPECT_EQ(SelectText("SELECT decDebit FROM CRV_CASH_CashFlowLayer"), "250.0000");
    EXPECT_EQ(SelectText("SELECT SUM(decDebit) FROM CRV_GL_JournalItem"), "4337500.0000");

    // Deleting removes the document, its flow row and its journal items, and the account's total
    // falls back to 100.
    frame->bDelete->click();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn") +
                  SelectCount("SELECT COUNT(*) FROM "
                              "CRV_CASH_CashFlowLayer") +
                  SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"),
              0);
    // the deposit's money leaves the account (the cash-in manager takes it from the lowest rates)
    EXPECT_EQ(SelectText("SELECT SUM(decBalance) FROM CRV_CASH_CashBalance WHERE szAccountId = '1120'"), "100.0000");
    EXPECT_EQ(frame->dbgBrowser->RowCount(), 0);
}

TEST_F(CashOtherTransactionScreens, RefusedEntriesStoreNothing)
{
    // Petty is added to the configured list of cash types, yet the case using it still expects the
    // cash-type message.
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CashTypeIdsForOtherCashTransactionKey(),
           "DepositInTransit, OutstandingChecks, Petty");
    struct Case
    {
        const char* type;
        QDate date;
        const char* amount;
        const char* message;
    };
    // A negative amount gets the amount message. 500 exceeds the 100 EUR held and gets the balance
    // message. 2025-06-30 precedes the only rate and gets the rate message.
    const Case cases[] = {
        {"OutstandingChecks", kDay, "-100", "MsgErr__AmountMustBeDefined"},
        {"Petty", kDay, "10", "MessageError__CashTypeIdMustBeDefined"},
        {"OutstandingChecks", kDay, "500", "MessageError__InsufficientCashBalance"},
        {"OutstandingChecks", QDate(2025, 6, 30), "10", "MessageError__ExchangeRateMustBeDefined"},
    };
    auto frame = OpenList();
    const QString before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        WhenDialogOpens<TDialogEditCashOtherTransaction>([&](TDialogEditCashOtherTransaction& d) {
            Fill(d, c.type, c.date, c.amount);
            d.bAdd->click();
        });
        frame->bAdd->click();
        // Each refused Add shows exactly its one message and leaves Snapshot as it was before the
        // loop.
        EXPECT_EQ(boxes, QStringList{Text(c.message)});
        EXPECT_EQ(Snapshot(), before);
    }
}
