/*
 * Provides a GoogleTest fixture that drives the cash document screens through real widgets against
 * a database reseeded for every test. SetUp empties the cash, rate, journal and counter tables,
 * then inserts reference rows, writes configuration for W1, logs the clerk on and installs a
 * dialog hook. TearDown removes that hook before the base teardown runs. Tests seed balances with
 * Layer, drive forms with Show, Type, Leave, PickAccount and TypeLine, and check results through
 * Layers, Line, Count and boxes. The key helpers send input to whichever widget has focus, so a
 * form must be shown and activated first.
 */
#pragma once

#include <QApplication>
#include <QDate>
#include <QTableView>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditCash.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/support/TestValues.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

// The cash screens as clerk of W1 (base currency IDR) works them: 1111 "Cash" in IDR and 1112
// "Bank USD" under the cash-and-bank parent 11; 6105 an expense, 6190 an inactive one, 4105 a
// revenue; object 15 under the parent object 1, subject 11; USD is worth 15,680 / 15,600 from
// 2024 on. No cash documents, layers or journals at the start.
class TCashScreenTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        // Emptying these tables lets each test start with no documents, layers, journals or
        // counters, and lets the rate insert below use a plain INSERT without colliding with an
        // earlier run.
        for (const char* table :
             {"CRV_CASH_CashOut", "CRV_CASH_CashIn", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer",
              "CRV_GEN_ExchangeRate", "CRV_GL_Journal", "CRV_GL_JournalCounter", "CRV_SYS_FlexibleKeyCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(table));
        // INSERT IGNORE keeps any row already present under the same key, so reference data shared
        // with other tests is added once and never duplicated.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        // Level-0 rows are parents; each leaf names its parent in both szParentId and szHierarchy,
        // and 6190 is the only leaf with isActive 0.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent, isActive) VALUES ('11', 'Cash and bank', 0, NULL, '', 1, 1), "
            "('6', 'Expenses', 0, NULL, '', 1, 1), ('4', 'Revenue', 0, NULL, '', 1, 1), "
            "('7', 'Other', 0, NULL, '', 1, 1), ('1111', 'Cash', 1, '11', '11', 0, 1), "
            "('1112', 'Bank USD', 1, '11', '11', 0, 1), ('6105', 'Office expense', 1, '6', '6', 0, 1), "
            "('6190', 'Old expense', 1, '6', '6', 0, 0), ('4105', 'Service revenue', 1, '4', '4', 0, 1), "
            "('7110', 'Currency gain/loss', 1, '7', '7', 0, 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1111', 'IDR'), "
            "('1112', 'USD')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out'), ('CI', 'Cash in')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel, isParent) VALUES ('W1', '1', 'Company', NULL, NULL, 0, 1), "
            "('W1', '15', 'Head office', 'W1', '1', 1, 0)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', NULL, NULL, 0)");
        // This is the only rate row, dated 2024-01-01, with selling 15680 and buying 15600 rupiah
        // per dollar.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2024-01-01', 15680, 15600)");
        // Deleting and reinserting the two keys fixes their format, prefix and length to these
        // values even if another test changed them; their counters were already emptied above.
        for (const char* key : {"CASHOUT", "CASHIN"})
            Exec(QStringLiteral("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = '%1'")
                     .arg(key));
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, "
            "isReset) VALUES ('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0), ('W1', 'CASHIN', 'CI-@counter', "
            "'CI-', 4, 0)");
        // Removing the clerk first means AddUser never meets an existing row from an earlier run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        // The financial year is read from the clock at run time, so it follows the calendar year
        // the tests run in.
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(),
               QString::number(QDate::currentDate().year()));
        Config(common, TCommonConstants::CashAndBankParentAccountIdKey(), "11");
        Config(common, TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(common, TCommonConstants::ValueAddedTaxVATIdKey(), "");
        Config("TCashOut", "Transaction type id for cash out", "CO");
        Config("TCashOut", "Flexible key id for cash out", "CASHOUT");
        Config("TCashOut", "Annotation constant text", "Payment to %S for services");
        Config("TCashIn", "Transaction type id for cash in", "CI");
        Config("TCashIn", "Flexible key id for cash in", "CASHIN");
        Config("TCashIn", "Annotation constant text", "Received from %s");
        LogOn("clerk", "W1");
        // Every message is recorded in boxes for later assertions; confirmations are answered with
        // mrYes and every other kind with mrOk, so no dialog waits for a user.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Each setting is written for workplace W1 only.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    void Layer(const char* account, const char* rate, const char* balance)
    {
        // The arguments are spliced into the SQL as they are, so rate and balance must be numeric
        // literals; Layer("1112", "15600", "100") adds one USD layer of 100 at rate 15600.
        Exec(QStringLiteral("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, "
                            "decBalance) VALUES ('W1', '%1', %2, %3)")
                 .arg(account, rate, balance));
    }
    // The layers of W1 as "account rate:balance".
    QStringList Layers()
    {
        // Sorting by account, then rate, makes the list order stable for comparisons.
        auto q = connection->Open(
            "SELECT szAccountId, decExchangeRate, decBalance FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'W1' "
            "ORDER BY szAccountId, decExchangeRate");
        QStringList rows;
        // Printing with 'g' and 15 digits writes a rate of 15600 as "15600" rather than in
        // exponent form.
        for (q->First(); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString() + " " + QString::number(q->Fields(1).AsFloat(), 'g', 15) + ":" +
                        q->Fields(2).AsAmount().ToString();
        return rows;
    }
    int Count(const char* sql) { return SelectCount(QString::fromLatin1(sql)); }

    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        // EXPECT records a failure but lets the test go on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Key(int key) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); }
    // Types into the field and leaves it, as a user tabbing on.
    static void Type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        // Selecting all first makes the typed text replace what a line edit holds; other widgets
        // receive the keys as they are.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Leave(QWidget* w, QWidget* next)
    {
        w->setFocus();
        // Processing events after each focus change delivers the focus-in to w and then the
        // focus-out, as happens when a user moves on.
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void PickAccount(TPickEdit* w, const QString& id)
    {
        w->setFocus();
        // The first item whose leading part equals id wins; if none matches, a non-fatal failure
        // is recorded and the selection stays as it was.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    // Types one new line at the end: account, annotation, amount; the subject as prefilled.
    static void TypeLine(TCashDocumentForm& d, const QString& account, const QString& annotation, const QString& amount)
    {
        TLineGrid* grid = d.grdLines;
        grid->View()->setFocus();
        // With rows present, the cursor moves to the last row's account cell so that Down opens a
        // new line after it; on an empty grid Down is sent from the view itself.
        if (grid->RowCount() > 0)
            grid->SetCurrentCell(grid->RowCount() - 1, "szAccountId");
        Key(Qt::Key_Down);
        // The three values go into consecutive columns, one Tab apart, so their order has to match
        // the grid's column order.
        for (const QString& cell : {account, annotation, amount}) {
            for (const QChar ch : cell)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            Key(Qt::Key_Tab);
        }
        Key(Qt::Key_Tab);  // past the subject: the line is posted when the user moves on
    }
    static QString Line(TCashDocumentForm& d, int row, const char* field)
    {
        // An absent cell reads as "-", so tests can tell it apart from an empty value.
        return d.tbmLines.Cell(row, d.tbmLines.FieldIndex(field)).value_or("-");
    }
    static TAmount M(const char* text) { return TAmount::Parse(QString::fromLatin1(text)); }

    // Holds the dialog messages in the order they were raised.
    QStringList boxes;
};
