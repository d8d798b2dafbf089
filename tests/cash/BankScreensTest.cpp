/*
 * Works the bank and bank account windows through Qt's test tools as user teller logged on in BS1.
 * Dialogs are shown, fields are typed or picked and buttons clicked, and the results are checked
 * through the bank and bank account managers. SetUp empties the BS workplaces' banks and accounts,
 * recreates the user, logs on and writes two BS1 settings. It also installs a hook that records
 * every message box in boxes instead of blocking: confirmations are answered Yes, all others Ok.
 * TearDown removes the hook before the base teardown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditBank.h"
#include "cash/Dialog_EditBankAccount.h"
#include "cash/Frame_DataBrowserBank.h"
#include "cash/Frame_DataBrowserBankAccount.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "tests/support/CashAccounts.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The bank and bank account windows as a user works them, logged on in BS1; a new bank account
// proposes the ledger account 1120 (in EUR), and "<none>" stands for no choice in pick lists.
class BankScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        // Base setup runs first so that the data module, factory and Exec helper exist.
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"BS1", "BS2"});
        for (const char* sql : kCashAccountsSql)
            Exec(sql);
        // Accounts are deleted before banks, since a bank that still has an account is refused
        // deletion.
        Exec("DELETE FROM CRV_GEN_BankAccount WHERE szWorkplaceId LIKE 'BS%'");
        Exec("DELETE FROM CRV_GEN_Bank WHERE szWorkplaceId LIKE 'BS%'");
        // Removing teller first lets AddUser succeed on every SetUp.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'teller'");
        TUserSetup::AddUser(*dm->Factory, "teller", "secret", {"ADMINISTRATOR"}, "BS1");
        LogOn("teller", "BS1");
        auto* settings = dm->Factory->Get<IConfiguration>("TConfiguration");
        // This is the ledger account a new bank account proposes; the dialog is expected to show
        // it with its name, Bank EUR, and its currency, EUR.
        settings->UpdateConfig("TBankAccount", "BS1", "Default account id for the bank a/c", "1120");
        // This is the text pick lists show for no choice.
        settings->UpdateConfig("TCommon", "BS1", "Common - id for combo box blank entry", "<none>");
        // Every message box text is recorded in order; confirmations get Yes so that deletes go
        // ahead, and all other kinds get Ok.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IBank* Banks() { return dm->Factory->Get<IBank>(TBankConstants::ManagerClassName()); }
    IBankAccount* Accounts() { return dm->Factory->Get<IBankAccount>(TBankAccountConstants::ManagerClassName()); }
    void AddBank(const QString& workplace, const QString& id)
    {
        TEntryBank e;
        e.szWorkplaceId = workplace;
        e.szBankId = id;
        Banks()->AddEntry(e);
    }
    // Always adds under BS1 with opening date 2025-01-02 and ledger account 1120.
    void AddAccount(const QString& bank, const QString& number)
    {
        TEntryBankAccount e;
        e.szWorkplaceId = "BS1";
        e.szBankId = bank;
        e.szBankAccountId = number;
        e.dtmOpeningDate = QDate(2025, 1, 2);
        e.szAccountId = "1120";
        Accounts()->AddEntry(e);
    }
    // Focus and select-all come before typing so that the keystrokes replace the old text instead
    // of appending. processEvents lets the focus change take effect first.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Sets the index directly rather than typing. A text that is not in the list fails with that
    // text shown; the ASSERT only returns from this helper, so the calling test continues.
    static void Pick(TPickEdit* w, const QString& text)
    {
        w->setFocus();
        const int index = w->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        w->setCurrentIndex(index);
    }
    // Walks the rows from the top, making each one current and reading the field from it. It
    // returns at the first match, leaving that row selected for a following Edit or Delete click.
    bool Locate(TFrameDataBrowser& frame, const QString& field, const QString& value)
    {
        for (int row = 0; row < frame.qryBrowser->RowCount(); ++row)
            if (frame.dbgBrowser->SetCurrentRow(row) && frame.Value(field) == value)
                return true;
        return false;
    }
    // Holds the texts of every message box in the order shown; tests clear it before each checked
    // step.
    QStringList boxes;
};

TEST_F(BankScreens, BankDialogTrimsRefusesEmptyAndExistingIdsAndAddsForTheUsersWorkplace)
{
    // BANK-A held by BS2 must not block adding BANK-A to BS1, so ids are checked per workplace.
    AddBank("BS2", "BANK-A");
    TDialogEditBank d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // An id made only of spaces counts as empty.
    Type(d.edBankId, "   ");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The bank id must be filled."});
    // After the refusal, focus returns to the field at fault.
    EXPECT_EQ(QApplication::focusWidget(), d.edBankId);

    boxes.clear();
    Type(d.edBankId, "  BANK-A  ");
    // Only the outer spaces are trimmed; the inner quote, backslash and line break must be stored
    // as typed.
    d.memoAddress->setPlainText("  Jl. O'Neil 1\nBlok \\B  ");
    Type(d.edPhoneNumber, " 021 555 ");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto bank = Banks()->GetEntry("BS1", "BANK-A");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->szAddress, "Jl. O'Neil 1\nBlok \\B");
    EXPECT_EQ(bank->szPhoneNumber, "021 555");
    // After a successful add the id field is emptied, ready for the next bank.
    EXPECT_TRUE(d.edBankId->text().isEmpty());  // ready for the next bank

    // The same id in BS1 is refused, and the typed id stays for the user to correct.
    Type(d.edBankId, "BANK-A");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The bank id already exists."});
    EXPECT_EQ(d.edBankId->text(), "BANK-A");
}

TEST_F(BankScreens, BankRoundTripThroughListAndDialog)
{
    // The list frame must be registered under its class name.
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserBank"));
    TFrameDataBrowserBank frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The round trip reads each saved bank back by id from BS1 through the loader given here.
    EntityRoundTrip::Run<TDialogEditBank, TEntryBank>(frame, kBankFields, "edBankId",
                                                      [&](const QString& id) { return Banks()->GetEntry("BS1", id); },
                                                      {}, {"szWorkplaceId"});
}

TEST_F(BankScreens, DeletingABankWithAnAccountShowsWhyAndDeletesNothing)
{
    AddBank("BS1", "BANK-A");
    AddAccount("BANK-A", "001");
    TFrameDataBrowserBank frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Return in the keyword box fills the list so that Locate can find the row.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(Locate(frame, "szBankId", "BANK-A"));
    frame.bDelete->click();
    ASSERT_EQ(boxes.size(), 2) << boxes.join('|').toStdString();  // the question, then the refusal
    // Both the bank and its account must still exist after the refusal.
    EXPECT_NE(Banks()->GetEntry("BS1", "BANK-A"), nullptr);
    EXPECT_NE(Accounts()->GetEntry("BS1", "BANK-A", "001"), nullptr);
}

TEST_F(BankScreens, BankAccountDialogProposesRefusesInOrderAndKeepsAFailedAdd)
{
    AddBank("BS1", "BANK-A");
    AddBank("BS2", "BANK-Z");
    TDialogEditBankAccount d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.edAccountId->text(), "1120");
    EXPECT_EQ(d.edAccountName->text(), "Bank EUR");
    EXPECT_EQ(d.edCurrencyId->text(), "EUR");
    EXPECT_EQ(d.edCurrencyName->text(), "Euro");
    EXPECT_EQ(d.dateOpeningDate->Date(), QDate::currentDate());
    // BANK-Z belongs to BS2, so the BS1 pick list does not offer it.
    EXPECT_EQ(d.edBank->findText("BANK-Z"), -1);  // another workplace's bank

    // Each step makes one more field valid and expects the next refusal. This pins the check
    // order: bank, number, ledger account exists, not a parent, active.
    struct TStep
    {
        std::function<void()> change;
        QString message;
        QWidget* focus;
    };
    const std::vector<TStep> steps = {
        {[] {}, "The bank must be chosen.", d.edBank},
        {[&] { Pick(d.edBank, "BANK-A"); }, "The account number must be filled.", d.edBankAccountId},
        {[&] {
             Type(d.edBankAccountId, "001");
             Type(d.edAccountId, "1199");
         },
         "The ledger account does not exist.", d.edAccountId},
        {[&] { Type(d.edAccountId, "11"); }, "A parent account cannot be used: choose one of its child accounts.",
         d.edAccountId},
        {[&] { Type(d.edAccountId, "1190"); }, "The ledger account is not active.", d.edAccountId},
    };
    for (const auto& step : steps) {
        boxes.clear();
        step.change();
        d.bAdd->click();
        ASSERT_EQ(boxes, QStringList{step.message}) << boxes.join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message.toStdString();
        // No account may be saved after any refusal.
        EXPECT_EQ(Accounts()->GetEntryPairData("BS1", "BANK-A"), nullptr);
    }

    boxes.clear();
    Type(d.edAccountId, "1120");
    d.dateOpeningDate->SetDate(QDate(2025, 2, 3));
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto saved = Accounts()->GetEntry("BS1", "BANK-A", "001");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->dtmOpeningDate, QDate(2025, 2, 3));
    EXPECT_EQ(saved->szCurrencyId, "EUR");
    // the next account starts at the same bank with today and the default account
    EXPECT_EQ(THelper::GetPickKey(d.edBank), "BANK-A");
    // After a successful add the dialog keeps the bank and resets the date and ledger account to
    // their defaults.
    EXPECT_EQ(d.dateOpeningDate->Date(), QDate::currentDate());
    EXPECT_EQ(d.edAccountName->text(), "Bank EUR");

    // Number 001 under BANK-A exists now, so this add is refused. The typed values stay, and the
    // stored account keeps ledger 1120.
    Type(d.edBankAccountId, "001");
    Type(d.edAccountId, "1111");
    d.bAdd->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("already has an account")) << boxes[0].toStdString();
    EXPECT_EQ(d.edBankAccountId->text(), "001");  // the input stays for the user to correct
    EXPECT_EQ(d.edAccountId->text(), "1111");
    EXPECT_EQ(Accounts()->GetEntry("BS1", "BANK-A", "001")->szAccountId, "1120");
}

TEST_F(BankScreens, AddNewBankLinkIsGuardedAndFillsThePick)
{
    // Removes the right to use the add-new-bank link for the teller's group.
    Exec(
        "DELETE FROM CRV_SYS_GroupAccessRight WHERE szGroupId = 'ADMINISTRATOR' AND szFormId = "
        "'DialogEditBankAccount' AND szAccessRightId = 'lblAddNewBank'");
    LogOn("teller", "BS1");  // a right changed elsewhere counts from the next log-on
    {
        TDialogEditBankAccount d(QString(), "Add", 0);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::mouseClick(d.lblAddNewBank, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 1);
        // Matching on a fragment accepts the word with either capital or small first letter.
        EXPECT_TRUE(boxes[0].contains("ccess")) << boxes[0].toStdString();
        // The refused click must add no bank to BS1.
        EXPECT_EQ(Banks()->GetPairEntries("BS1"), nullptr);
    }
    Exec(
        "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) VALUES "
        "('ADMINISTRATOR', 'DialogEditBankAccount', 'lblAddNewBank')");
    LogOn("teller", "BS1");
    boxes.clear();
    TDialogEditBankAccount d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // BS1 has no bank yet, so the pick list starts empty.
    EXPECT_EQ(d.edBank->count(), 0);
    // When the link opens the bank dialog, this callback adds BANK-N. After the dialog returns,
    // the pick list must offer the new bank.
    WhenDialogOpens<TDialogEditBank>([&](TDialogEditBank& bank) {
        EXPECT_EQ(bank.windowTitle().isEmpty() && bank.lblTitle->text().isEmpty(), false);
        Type(bank.edBankId, "BANK-N");
        bank.bAdd->click();
    });
    QTest::mouseClick(d.lblAddNewBank, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_GE(d.edBank->findText("BANK-N"), 0);
}

TEST_F(BankScreens, EditKeepsBankAndNumberAndChangesTheRest)
{
    AddBank("BS1", "BANK-A");
    AddAccount("BANK-A", "001");
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserBankAccount"));
    TFrameDataBrowserBankAccount frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(Locate(frame, "szBankAccountId", "001"));
    WhenDialogOpens<TDialogEditBankAccount>([&](TDialogEditBankAccount& d) {
        // In edit mode the bank and number form the key, so both are read-only.
        EXPECT_TRUE(d.edBank->IsReadOnly());
        EXPECT_TRUE(d.edBankAccountId->isReadOnly());
        EXPECT_EQ(THelper::GetPickKey(d.edBank), "BANK-A");
        EXPECT_EQ(d.edBankAccountId->text(), "001");
        EXPECT_EQ(d.dateOpeningDate->Date(), QDate(2025, 1, 2));
        Type(d.edAccountId, "1111");
        d.dateOpeningDate->SetDate(QDate(2025, 5, 6));
        d.bSave->click();
    });
    // Edit opens the dialog on the selected row, and the callback above saves the changes.
    frame.bEdit->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto e = Accounts()->GetEntry("BS1", "BANK-A", "001");
    EXPECT_EQ(e->szAccountId, "1111");
    // The currency follows the new ledger account 1111, so it becomes IDR instead of the EUR of
    // 1120.
    EXPECT_EQ(e->szCurrencyId, "IDR");
    EXPECT_EQ(e->dtmOpeningDate, QDate(2025, 5, 6));

    // The row is still selected, and the hook answers the confirmation Yes, so the account is
    // deleted.
    frame.bDelete->click();
    EXPECT_EQ(Accounts()->GetEntry("BS1", "BANK-A", "001"), nullptr);
}

TEST_F(BankScreens, BankAccountRoundTripThroughListAndDialog)
{
    AddBank("BS1", "BANK-A");
    AddBank("BS1", "BANK-B");
    TFrameDataBrowserBankAccount frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EntityRoundTrip::Run<TDialogEditBankAccount, TEntryBankAccount>(
        frame, kBankAccountFields, "edBankAccountId",
        [&](const QString& number) {
            // The loader gets only the number, so it first looks up which BS1 bank holds that
            // number.
            const QString bank = SelectText(TSql::Fill(
                "SELECT szBankId FROM CRV_GEN_BankAccount WHERE szWorkplaceId = 'BS1' AND szBankAccountId = %s",
                {TSql::Text(number)}));
            return Accounts()->GetEntry("BS1", bank, number);
        },
        {}, {"szWorkplaceId", "decBeginningBalance", "decExchangeRate"}, true,
        [](QWidget* control, int) {
            // An existing ledger account, the same in both passes: its name and currency, shown
            // after it, follow it (a change of account is the edit test's).
            if (auto* e = qobject_cast<TButtonEdit*>(control)) {
                e->setText("1111");
                return true;
            }
            return false;
        });
}
