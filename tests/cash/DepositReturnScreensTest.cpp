#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditDepositReturn.h"
#include "cash/Frame_DataBrowserDepositBalance.h"
#include "cash/Frame_DataBrowserDepositReturn.h"
#include "cash/InterfaceDepositBalance.h"
#include "cash/InterfaceDepositReturn.h"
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

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using EntityRoundTrip::WhenDialogOpens;

// Deposit returns as the user works them, logged on in W1: C7 holds 900 USD at 15,200 and 40 at
// 15,600 (and nothing at 15,900); the bank account 1112 in USD under the cash-and-bank parent 11
// pays, against the deposit liability account 2150.
class DepositReturnScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1"});
        for (const char* table :
             {"CRV_CASH_DepositReturnTransactionDetail", "CRV_CASH_DepositReturn", "CRV_CASH_CashAdvance",
              "CRV_CASH_DepositBalance", "CRV_CASH_CashOut", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer",
              "CRV_GL_Journal", "CRV_GEN_ExchangeRate"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, NULL, 1, "
            "1, 0, '11'), ('1112', 'Bank USD', 2, 0, '11', 1, 0, 0, '11,1112'), ('2', 'Liabilities', 1, 2, NULL, "
            "1, 1, 0, '2'), ('2150', 'Customer deposits', 2, 0, '2', 1, 0, 0, '2,2150')");
        Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1112', 'USD')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname) VALUES "
            "('W1', 'C7', 'Cahaya Tbk', 'cahaya'), ('W1', 'C8', 'Delta Ltd', 'delta')");
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-05-07', 15900, 15900)");
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15020, 5000)");
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'DEPOSITRETURN'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
            "isReset, isLeadingZero) VALUES ('W1', 'DEPOSITRETURN', 'DR-@counter', 'DR-', 3, 0, 1)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'cashier'");
        TUserSetup::AddUser(*dm->Factory, "cashier", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("cashier", "W1");
        for (auto [owner, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"TCommon", "Common - cash and bank parent account id", "11"},
                 {"TCommon", "Common - default id for the subject", "11"},
                 {"TCommon", "Common - currency gain/lost account id", "2150"},
                 {"TCurrency", "Base currency id", "IDR"},
                 {"TLedger", "Ledger - financial year", "2025"},
                 {"TCashAdvance", "Account id for cash advance", "2150"},
                 {"TDepositReturn", "Default object id for deposit return", "15"},
                 {"TDepositReturn", "Flexible key id for deposit return", "DEPOSITRETURN"}})
            dm->Factory->Get<IConfiguration>("TConfiguration")->UpdateConfig(owner, "W1", key, value);
        auto* deposits = Deposits();
        deposits->AddEntry("W1", "C7", "USD", 15200, TAmount::FromUnits(900));
        deposits->AddEntry("W1", "C7", "USD", 15600, TAmount::FromUnits(40));
        deposits->AddEntry("W1", "C7", "USD", 15900, TAmount());
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IDepositBalance* Deposits()
    {
        return dm->Factory->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
    }
    // C7's deposit at the rate.
    QString Row(double rate)
    {
        return TAmount::Parse(SelectText(QStringLiteral("SELECT decAmount FROM CRV_CASH_DepositBalance WHERE "
                                                        "szCustomerId = 'C7' AND decExchangeRate = %1")
                                             .arg(rate)))
            .ToString();
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Pick(TPickEdit* w, const QString& key)
    {
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == key) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << key.toStdString() << " is not offered";
    }
    // The customer typed and left, the bank account chosen.
    static void Header(TDialogEditDepositReturn& d, const QString& customer)
    {
        Type(d.edCustomerId, customer);
        d.edObjectId->setFocus();
        QApplication::processEvents();
        Pick(d.edAccount_DropdownList, "1112");
    }
    QStringList boxes;
};

TEST_F(DepositReturnScreens, OffersTheRowsThatHoldMoneyAndKeepsTheChosenRowsRate)
{
    TDialogEditDepositReturn d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.edDepositReturnId->text(), "<New document>");
    EXPECT_EQ(d.edObjectId->text(), "15");
    Header(d, "C8");
    EXPECT_EQ(d.edCurrencyId_DropdownList->currentText(), "USD");
    EXPECT_EQ(d.edDepositBalance_DropdownList->count(), 0);  // C8 holds nothing
    Type(d.edAmount, "10");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The deposit to return must be chosen."});
    EXPECT_EQ(QApplication::focusWidget(), d.edDepositBalance_DropdownList);

    boxes.clear();
    Header(d, "C7");
    QStringList offered;
    for (int i = 0; i < d.edDepositBalance_DropdownList->count(); ++i)
        offered << THelper::GetPickItemPart(d.edDepositBalance_DropdownList->itemText(i), 1);
    EXPECT_EQ(offered, QStringList({"rate 15,200.00, USD 900.00", "rate 15,600.00, USD 40.00"}));

    d.edDepositBalance_DropdownList->setCurrentIndex(0);
    EXPECT_EQ(d.edAmount->Value(), TAmount::FromUnits(900));
    EXPECT_EQ(d.edExchangeRate_Float->Value(), 15200);
    d.dateDate->SetDate(QDate(2025, 5, 7));  // a day with a rate of 15,900
    EXPECT_EQ(d.edExchangeRate_Float->Value(), 15200);
    Type(d.edAmount, "350");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Row(15200), "550");
    EXPECT_EQ(Row(15900), "0");
    EXPECT_EQ(SelectText("SELECT CONCAT(szDepositReturnId, ' ', dtmDate, ' ', CAST(decExchangeRate AS DOUBLE)) FROM "
                         "CRV_CASH_DepositReturn"),
              "DR-001 2025-05-07 15200");
    // Ready for the next return: date, account and object stay, the row list is empty.
    EXPECT_EQ(d.edDepositReturnId->text(), "<New document>");
    EXPECT_EQ(d.dateDate->Date(), QDate(2025, 5, 7));
    EXPECT_EQ(THelper::GetPickKey(d.edAccount_DropdownList), "1112");
    EXPECT_EQ(d.edObjectId->text(), "15");
}

TEST_F(DepositReturnScreens, ListEditsAndDeletesAndTheBalanceListFollows)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserDepositReturn"));
    TFrameDataBrowserDepositReturn frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    WhenDialogOpens<TDialogEditDepositReturn>([&](TDialogEditDepositReturn& d) {
        Header(d, "C7");
        d.edDepositBalance_DropdownList->setCurrentIndex(0);
        Type(d.edAmount, "350");
        d.bAdd->click();
    });
    frame.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame.Value("szCustomerName"), "Cahaya Tbk");

    WhenDialogOpens<TDialogEditDepositReturn>([&](TDialogEditDepositReturn& d) {
        EXPECT_TRUE(d.edCustomerId->isReadOnly());
        EXPECT_TRUE(d.edDepositBalance_DropdownList->IsReadOnly());
        EXPECT_TRUE(d.edDepositBalance_DropdownList->currentText().endsWith("USD 900.00"));
        EXPECT_EQ(d.edAmount->Value(), TAmount::FromUnits(350));
        EXPECT_EQ(d.edExchangeRate_Float->Value(), 15200);
        Type(d.edAmount, "950");
        d.bSave->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0],
                  "The deposit of 'C7 ~ Cahaya Tbk' is USD 900.00 at the rate 15,200.00; less than this "
                  "return.");
        Type(d.edAmount, "600");
        d.bSave->click();
    });
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    frame.bEdit->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_EQ(Row(15200), "300");

    TFrameDataBrowserDepositBalance balances;
    balances.show();
    QTest::keyClick(balances.edKeyword, Qt::Key_Return);
    ASSERT_EQ(balances.qryBrowser->RowCount(), 1);
    balances.qryBrowser->First();
    EXPECT_EQ(balances.qryBrowser->FieldByName("decAmount").AsAmount(), TAmount::FromUnits(340));

    boxes.clear();
    ASSERT_TRUE(frame.dbgBrowser->SetCurrentRow(0));
    frame.bDelete->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();  // the question only
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    EXPECT_EQ(Row(15200), "900");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
}
