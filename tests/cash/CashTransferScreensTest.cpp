/*
 * Drives the funds transfer dialog and list through their widgets, as a logged-on user would,
 * against the test database. The fixture builds workplace CS1 with an IDR cash account holding
 * 20,000,000, a USD bank account, one USD rate, a numbering and a user. It also installs a dialog
 * hook that records every message box and answers it, so each test can assert exactly which
 * messages appeared. Tests type and pick through the helpers, press the dialog's buttons, and then
 * read back the stored transfers and the balance layers to see what each click wrote.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditCashTransfer.h"
#include "cash/Frame_DataBrowserCashTransfer.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashTransfer.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The funds transfer list and dialog as a user works them, logged on in CS1 (base currency IDR):
// 1111 Cash holds 20,000,000; 1112 Bank USD and 1120 Bank EUR are the foreign accounts under 11.
// USD is 15,700 selling / 15,500 buying.
class CashTransferScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"CS1"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('USD', 'Dollar', "
            "'$')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('1112', 'Bank USD', 2, 0, '11', 1, 0, 0, '11,1112'), ('7110', 'Gain/loss', 1, 0, NULL, 1, 0, 0, '7110')");
        Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1112', 'USD')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('CS1', '15', 'Head office', 'CS1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('CS1', '11', 'General', 'CS1', '1', 1)");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CT', 'Cash transfer')");
        // Clearing CS1's transfers, cash-outs, cash-ins, balances, flow layers, journals and rates
        // makes each test start from the single 20,000,000 layer of 1111 inserted below, which
        // every expected balance in the tests depends on.
        for (const char* table : {"CRV_CASH_CashTransfer", "CRV_CASH_CashOut", "CRV_CASH_CashIn"})
            Exec(QStringLiteral("DELETE FROM %1 WHERE szWorkplaceId = 'CS1'").arg(QLatin1String(table)));
        Exec("DELETE FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'CS1'");
        Exec("DELETE FROM CRV_CASH_CashFlowLayer WHERE szWorkplaceId = 'CS1'");
        Exec("DELETE FROM CRV_GL_Journal WHERE szWorkplaceId = 'CS1'");
        Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'CS1'");
        // One rate row dated 2020-01-01 covers whatever date the dialog proposes. The dialog
        // offers the selling rate 15,700, while the foreign layer is later stored at 15,600, the
        // middle of 15,700 and 15,500.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('CS1', 'USD', 'IDR', '2020-01-01', 15700, 15500)");
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) "
            "VALUES ('CS1', '1111', 1, 20000000)");
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'CS1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'CS1' AND szFlexibleKeyId = 'CASHTRANSFER'");
        // The counter row is deleted above and the prefix is CT-, so the first transfer saved in a
        // test is numbered CT-1, as both screen tests expect.
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
            "VALUES ('CS1', 'CASHTRANSFER', 'CT-@counter', 'CT-', 4, 0)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'mover'");
        TUserSetup::AddUser(*dm->Factory, "mover", "secret", {"ADMINISTRATOR"}, "CS1");
        auto* config = dm->Factory->Get<IConfiguration>("TConfiguration");
        const QString common = TCommonConstants::ConfigurationOwner();
        config->UpdateConfig(common, "CS1", TCommonConstants::CashAndBankParentAccountIdKey(), "11");
        // Default object 15 is why a new dialog shows "Head office". The base currency IDR is why
        // 1111 carries rate 1.
        config->UpdateConfig(common, "CS1", TCommonConstants::DefaultIdForTheObjectKey(), "15");
        config->UpdateConfig(common, "CS1", TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        config->UpdateConfig(common, "CS1", TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        config->UpdateConfig(TCurrencyConstants::ManagerClassName(), "CS1", TCurrencyConstants::BaseCurrencyIdKey(),
                             "IDR");
        LogOn("mover", "CS1");
        // Every box's text is appended to boxes. Confirmations are answered Yes and every other
        // box Ok, so a delete goes ahead without a real click.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture is destroyed.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ICashBalance* Layers() { return dm->Factory->Get<ICashBalance>(TCashBalanceConstants::ManagerClassName()); }
    ICashTransfer* Transfers() { return dm->Factory->Get<ICashTransfer>(TCashTransferConstants::ManagerClassName()); }
    // Focus and processEvents come before selectAll so the typed text replaces the old value. The
    // closing Tab leaves the field, so whatever the widget does when editing ends, such as
    // converting between amount and base amount, has run before the test reads other fields.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Finds the item whose first part is the account id. A missing id fails the test but does not
    // stop it.
    static void Pick(TPickEdit* w, const QString& id)
    {
        w->setFocus();
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    static TAmount Money(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }
    // Gives CS1's transfers as "reference from to amount". COALESCE turns no rows into an empty
    // string, which the tests compare against.
    QString Transferred()
    {
        return SelectText(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(' ', szReferenceId, szFromAccountId, szToAccountId, decAmount)), "
            "'') FROM CRV_CASH_CashTransfer WHERE szWorkplaceId = 'CS1'");
    }
    QStringList boxes;
};

TEST_F(CashTransferScreens, DialogProposesTheRateRefusesInOrderAndKeepsTheAccountsForTheNext)
{
    // An empty key opens the dialog to add a new transfer, so the reference shows the "<New>"
    // placeholder until it is saved.
    TDialogEditCashTransfer d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.edReferenceId->text(), "<New>");
    EXPECT_EQ(d.edObjectName->text(), "Head office");
    EXPECT_EQ(d.edExchangeRate->Value(), 1.0);
    // Each step makes one change, then presses Add. Exactly one message must appear, focus must
    // land on the field named for it, and nothing may be stored. The order of the steps follows
    // the order in which the dialog checks.
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    const std::vector<TStep> steps = {
        {[] {}, "The account to transfer from must be chosen.", d.edFromAccountId},
        {[&] { Pick(d.edFromAccountId, "1112"); }, "The account to transfer to must be chosen.", d.edToAccountId},
        {[&] { Pick(d.edToAccountId, "1112"); }, "Money cannot be transferred to the account it comes from.",
         d.edToAccountId},
        {[&] { Pick(d.edToAccountId, "1120"); },
         "Money cannot be transferred between two different foreign currencies.", d.edToAccountId},
        {[&] {
             Pick(d.edFromAccountId, "1111");
             Pick(d.edToAccountId, "1112");
         },
         "The amount must be greater than 0.", d.edAmount},
        // 1,300 x 15,700 = 20,410,000 is more than the 20,000,000 the cash holds
        {[&] { Type(d.edAmount, "1300"); }, "The account to transfer from does not hold enough money.", d.edAmount},
    };
    // The steps build on each other. The account picks of one step stay in place for the later
    // ones, so the dialog meets each check only once the earlier checks pass.
    for (const auto& step : steps) {
        boxes.clear();
        step.change();
        d.bAdd->click();
        ASSERT_EQ(boxes, QStringList{step.message}) << boxes.join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
        EXPECT_EQ(Transferred(), "");
    }
    // After the last step the accounts are 1111 and 1112, so the destination currency and its
    // proposed rate can be read.
    EXPECT_EQ(d.edToCurrencyId->text(), "USD");
    EXPECT_EQ(d.edExchangeRate->Value(), 15700.0);  // selling: the dollars are bought
    EXPECT_TRUE(d.edBaseAmount->isEnabled());

    // 800 x 15,700 = 12,560,000 fits within the 20,000,000 held, so this Add must raise no box.
    boxes.clear();
    Type(d.edAmount, "800");
    EXPECT_TRUE(d.edAmount->text().startsWith("$ ")) << d.edAmount->text().toStdString();
    EXPECT_EQ(d.edBaseAmount->Value(), Money("12560000"));
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // 20,000,000 - 12,560,000 = 7,440,000 stays in 1111, and the 800 dollars arrive in a layer at
    // the middle rate of 15,600.
    EXPECT_EQ(Transferred(), "CT-1 1111 1112 800.0000");
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("7440000"));
    EXPECT_EQ(Layers()->GetBalance("1112", 15600), Money("800"));
    // Ready for the next one: the accounts, the rate and the object stay.
    EXPECT_EQ(d.edReferenceId->text(), "<New>");
    EXPECT_EQ(THelper::GetPickKey(d.edFromAccountId), "1111");
    EXPECT_EQ(THelper::GetPickKey(d.edToAccountId), "1112");
    EXPECT_EQ(d.edExchangeRate->Value(), 15700.0);
    EXPECT_EQ(d.edObjectId->text(), "15");

    // A base amount typed back gives the amount.
    Type(d.edBaseAmount, "1570000");
    // Converting back gives 1,570,000 / 15,700 = 100 dollars.
    EXPECT_EQ(d.edAmount->Value(), Money("100"));
}

TEST_F(CashTransferScreens, ListEditsWithStoredAccountsAndRateThenDeletes)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserCashTransfer"));
    // The transfer is added through the manager and not the dialog, with a rate of 15,650 that
    // differs from the day's 15,700, so the edit dialog can be shown to keep the stored rate.
    TEntryCashTransfer row;
    row.dtmDate = QDate::currentDate();
    row.szWorkplaceId = "CS1";
    row.szObjectId = "15";
    row.szFromAccountId = "1111";
    row.szToAccountId = "1112";
    row.decAmount = Money("800");
    row.decExchangeRate = 15650;
    Transfers()->AddEntry(row);

    TFrameDataBrowserCashTransfer frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(frame.bEmpty->isHidden());
    // Return in the keyword field runs the search, which fills the browser with the one transfer.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    // The handler runs when the edit button opens the dialog. It checks which fields are locked
    // for an existing transfer, then saves a new amount.
    WhenDialogOpens<TDialogEditCashTransfer>([&](TDialogEditCashTransfer& d) {
        EXPECT_TRUE(d.edFromAccountId->IsReadOnly());
        EXPECT_TRUE(d.edToAccountId->IsReadOnly());
        EXPECT_TRUE(d.edExchangeRate->isReadOnly());
        EXPECT_TRUE(d.dateDate->isReadOnly());
        EXPECT_EQ(d.edReferenceId->text(), "CT-1");
        EXPECT_EQ(d.edExchangeRate->Value(), 15650.0);  // the stored rate, not the day's
        EXPECT_EQ(d.edAmount->Value(), Money("800"));
        // What the transfer took (12,520,000) counts as the source's again: 1,200 x 15,650 fits.
        Type(d.edAmount, "1200");
        d.bSave->click();
    });
    // 1,200 x 15,650 = 18,780,000 is taken, so 20,000,000 - 18,780,000 = 1,220,000 remains in
    // 1111.
    frame.bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Transferred(), "CT-1 1111 1112 1200.0000");
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("1220000"));

    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    // The one box is the delete confirmation, which the hook answers Yes. The transfer's money
    // returns to 1111 in full.
    frame.bDelete->click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();  // the question
    EXPECT_EQ(Transferred(), "");
    EXPECT_EQ(Layers()->GetBalance("1111", 1), Money("20000000"));
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
}

TEST_F(CashTransferScreens, DocumentRoundTrip)
{
    TFrameDataBrowserCashTransfer frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The round trip enters the header values, saves, reads the record back through GetEntry and
    // compares it field by field. It uses the stored count to see additions and removals, expects
    // an amount of 0 to be refused, and skips szWorkplaceId because the dialog fills it from the
    // logged-on user.
    DocumentRoundTrip::TOptions<TEntryCashTransfer> o;
    o.frame = &frame;
    o.read = [this](const QString& key) { return Transfers()->GetEntry(key.toLongLong()); };
    o.count = [this] { return int(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashTransfer")); };
    o.listField = "szNote";
    o.header = {{"dateDate", QDate::currentDate()},
                {"edObjectId", "15"},
                {"edFromAccountId", "1111"},
                {"edToAccountId", "1112"}};
    o.changedHeader = {"edNote", "It's moved"};
    o.refusals = {{"edAmount", "0"}};
    o.notShown = {"szWorkplaceId"};  // the user's own
    DocumentRoundTrip::Run<TDialogEditCashTransfer>(o, kCashTransferFields);
}
