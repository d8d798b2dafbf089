/*
 * Prepares the database and a logged-on user for GUI tests of the deposit screens. SetUp empties
 * the cash, journal and exchange-rate tables and seeds currencies, the account tree, an object, a
 * subject, two customers, two USD rates, a cash balance on 1112 and two flexible-key formats. It
 * then creates and logs on the cashier, writes the configuration and adds C7's deposit entries
 * through the deposit manager. A dialog hook records every message box text in boxes, and TearDown
 * removes the hook before the base teardown runs. Type, Pick and Header fill dialog fields the way
 * a user would, and Row reads back what a dialog stored.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <tuple>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/InterfaceDepositBalance.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

// Customer deposits as the user works them, logged on in W1: C7 holds 900 USD at 15,200 and 40 at
// 15,600 (and nothing at 15,900); the bank account 1112 in USD under the cash-and-bank parent 11
// takes and pays the money, against the deposit liability account 2150; USD is 15,600 from
// 2025-01-01 and 15,900 from 2025-05-07.
class TDepositScreensTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1"});
        // Every run starts with none of these rows, so the plain INSERTs below into the rate and
        // balance tables always meet an empty table.
        for (const char* table :
             {"CRV_CASH_DepositReturnTransactionDetail", "CRV_CASH_DepositReturn", "CRV_CASH_CashAdvance",
              "CRV_CASH_DepositBalance", "CRV_CASH_CashOut", "CRV_CASH_CashIn", "CRV_CASH_CashBalance",
              "CRV_CASH_CashFlowLayer", "CRV_GL_Journal", "CRV_GEN_ExchangeRate"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // INSERT IGNORE leaves an existing currency, account, type, object, subject or customer
        // row untouched, so these shared rows can persist from run to run without a duplicate-key
        // failure.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, NULL, 1, "
            "1, 0, '11'), ('1112', 'Bank USD', 2, 0, '11', 1, 0, 0, '11,1112'), ('2', 'Liabilities', 1, 2, NULL, "
            "1, 1, 0, '2'), ('2150', 'Customer deposits', 2, 0, '2', 1, 0, 0, '2,2150')");
        Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1112', 'USD')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out'), ('CI', 'Cash in')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname) VALUES "
            "('W1', 'C7', 'Cahaya Tbk', 'cahaya'), ('W1', 'C8', 'Delta Ltd', 'delta')");
        // Selling and buying rates are equal on each date, so whichever side a screen reads gives
        // the same number.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 15600, 15600), "
            "('W1', 'USD', 'IDR', '2025-05-07', 15900, 15900)");
        // The balance is held at 15,020, a rate that matches no deposit entry and no exchange-rate
        // row.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15020, 5000)");
        // The counters and both key definitions are removed before the definitions are written
        // again, so no counter or format left by another test carries over.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec(
            "DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId IN ('DEPOSITRETURN', "
            "'CASHADVANCE')");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
            "isReset, isLeadingZero) VALUES ('W1', 'DEPOSITRETURN', 'DR-@counter', 'DR-', 3, 0, 1), "
            "('W1', 'CASHADVANCE', 'CA-@counter', 'CA-', 3, 0, 1)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'cashier'");
        TUserSetup::AddUser(*dm->Factory, "cashier", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("cashier", "W1");
        // Both the currency gain/lost account and the cash advance account point to the deposit
        // liability 2150, and the deposit return and the cash advance each get object 15 and their
        // own flexible key id.
        for (auto [owner, key, value] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
                 {"TCommon", "Common - cash and bank parent account id", "11"},
                 {"TCommon", "Common - default id for the subject", "11"},
                 {"TCommon", "Common - currency gain/lost account id", "2150"},
                 {"TCurrency", "Base currency id", "IDR"},
                 {"TLedger", "Ledger - financial year", "2025"},
                 {"TCashAdvance", "Account id for cash advance", "2150"},
                 {"TDepositReturn", "Default object id for deposit return", "15"},
                 {"TDepositReturn", "Flexible key id for deposit return", "DEPOSITRETURN"},
                 {"TCashAdvance", "Default object id for cash advance", "15"},
                 {"TCashAdvance", "Flexible key id for cash advance", "CASHADVANCE"}})
            dm->Factory->Get<IConfiguration>("TConfiguration")->UpdateConfig(owner, "W1", key, value);
        auto* deposits = Deposits();
        // Each entry carries its own rate, and 15,200 appears in no exchange-rate row, so
        // Row(15200) can only find this entry.
        deposits->AddEntry("W1", "C7", "USD", 15200, TAmount::FromUnits(900));
        deposits->AddEntry("W1", "C7", "USD", 15600, TAmount::FromUnits(40));
        deposits->AddEntry("W1", "C7", "USD", 15900, TAmount());
        // The lambda captures this, so each message box shown during a test is appended to boxes
        // in order. A confirmation is answered Yes and any other kind Ok, so no question stops a
        // test.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer, so it is cleared before the fixture goes away and
        // cannot write into a destroyed boxes.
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
        // The rate is formatted into the SQL with QString::arg, so it must equal the stored
        // decExchangeRate. The text read back is parsed and reformatted by TAmount, so callers
        // compare against TAmount's ToString form rather than the column's raw text.
        return TAmount::Parse(SelectText(QStringLiteral("SELECT decAmount FROM CRV_CASH_DepositBalance WHERE "
                                                        "szCustomerId = 'C7' AND decExchangeRate = %1")
                                             .arg(rate)))
            .ToString();
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        // Focus and pending events come before selectAll, so any focus-in handling has already run
        // when the old text is selected; keyClicks then replaces the whole selection.
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Pick(TPickEdit* w, const QString& key)
    {
        // Only the first part of each item's text is compared with key, and the first match wins.
        // Without a match the index stays as it was and a non-fatal failure is recorded, so the
        // test goes on.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == key) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << key.toStdString() << " is not offered";
    }
    // The customer typed and left, the bank account chosen.
    template <typename TDialog>
    static void Header(TDialog& d, const QString& customer)
    {
        Type(d.edCustomerId, customer);
        // Moving focus to the object field is what makes the customer field lose focus; processing
        // events lets that exit run before the account is picked.
        d.edObjectId->setFocus();
        QApplication::processEvents();
        Pick(d.edAccount_DropdownList, "1112");
    }
    // Holds the texts of the dialogs shown, oldest first; tests clear it between steps and compare
    // it whole.
    QStringList boxes;
};
