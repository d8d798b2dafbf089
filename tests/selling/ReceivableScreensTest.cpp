/*
 * Drives the receivable list frame and its edit dialog through real widgets and keystrokes against
 * a database seeded afresh for each test. SetUp empties the receivable, payment, invoice and
 * customer tables, adds customer C1, configures workplace W1, logs the clerk on and installs an
 * answer hook that records each message text in boxes. Tests type with Type, move focus with Leave
 * so the editors' leave handling runs, and click buttons. They then compare boxes with captions
 * read through Text, and the stored rows with SQL. TearDown removes the hook before the base
 * teardown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "selling/Dialog_EditReceivable.h"
#include "selling/Frame_DataBrowserReceivable.h"
#include "selling/InterfaceReceivable.h"
#include "tests/purchasing/SupplierReferences.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/LanguageCaptions.h"
#include "ui/LineGrid.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
// The receivable list and dialog as the clerk of W1 works them: base currency IDR, financial year
// 2026; customer C1 "Cahaya" keeps its books in IDR.
class ReceivableScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        for (const char* sql : kSupplierReferencesSql)
            Exec(sql);
        // Payments are cleared before the receivables they point to through intReceivableId.
        Exec("DELETE FROM CRV_AR_ReceivablePayment");
        Exec("DELETE FROM CRV_AR_Receivable");
        // A test's invoices name the customers too.
        Exec("DELETE FROM CRV_AR_SalesInvoice");
        // Only C1 remains afterwards, a customer keeping its books in IDR, so choosing it in the
        // dialog ticks the base-currency box.
        Exec("DELETE FROM CRV_AR_Customer");
        Exec(
            "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
            "szObjectId, szAccountId, szOpponentAccountId, isActive) VALUES ('W1', 'C1', 'Cahaya', 'cahaya', 'IDR', "
            "'15', '2101', '5101', 1)");
        // Dropped first so that AddUser never meets a clerk left behind by an earlier test.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2026");
        // Lets the list show entries older than the financial year; Search relies on this to reach
        // the 2025 opening balance.
        Config(TReceivableConstants::ManagerClassName(), TReceivableConstants::ViewOlderEntriesKey(), "True");
        LogOn("clerk", "W1");
        // Confirmations answer Yes so questions from the screens let the action go on; every other
        // kind answers Ok, leaving the dialog to handle its own refusal.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it must go before the fixture is destroyed, or a later
        // message would write into a dead boxes list.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Every setting is written for workplace W1 only, the workplace the clerk logs on to.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Captions and messages both come from the dialog's language section, so tests compare against
    // whatever text the language holds rather than fixed strings.
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditReceivable").Value(key); }
    static void Show(QWidget* w)
    {
        w->show();
        // Key clicks and focus changes only reach the widget once its window is active; the wait
        // is checked with EXPECT because a static helper cannot return from the test.
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        // Focus and pending events come first, so that the editor's own focus-in handling runs
        // before the selection is made.
        w->setFocus();
        QApplication::processEvents();
        // Selecting everything makes the typed text replace the old content. Empty text sends
        // Delete instead, since keyClicks of an empty string would leave the old value standing.
        w->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }
    static void Leave(QWidget* w, QWidget* next)
    {
        // Focusing w and then next makes w lose focus, which fires its exit handling; for example,
        // the customer name appears only after leaving the customer editor.
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    // Searches the list from 2020 on (the workplace lets its lists reach back).
    static void Search(TFrameDataBrowserReceivable& frame)
    {
        frame.dateFrom->SetDate(QDate(2020, 1, 1));
        // Return in the keyword editor runs the search with the dates set just before.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }

    // Messages in the order they were shown; tests clear it before each action they check.
    QStringList boxes;
};

TEST_F(ReceivableScreens, OpeningBalanceIsDatedBeforeTheFinancialYearAndListedWhileOpen)
{
    TFrameDataBrowserReceivable frame;
    Show(&frame);
    // The callback is registered before the click that opens the dialog, and runs once the dialog
    // is shown.
    WhenDialogOpens<TDialogEditReceivable>([&](TDialogEditReceivable& d) {
        // A beginning balance has no invoice, so the dialog unticks the reference box and disables
        // it.
        d.checkBeginningBalance->setChecked(true);
        EXPECT_FALSE(d.checkUseReference->isChecked());
        EXPECT_FALSE(d.checkUseReference->isEnabled());
        Type(d.edCustomerId, "C1");
        Leave(d.edCustomerId, d.edAnnotation);
        EXPECT_EQ(d.edCustomerName->text(), "Cahaya");
        EXPECT_EQ(d.edCurrencyId->text(), "IDR");
        EXPECT_TRUE(d.checkUseBaseCurrency->isChecked());
        Type(d.edAnnotation, "Carried over");
        Type(d.edAmount, "500");
        Leave(d.edAmount, d.edAnnotation);
        d.dateInvoiceDate->SetDate(QDate(2026, 1, 5));
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        // The invoice date must lie before the financial year 2026, so the message names
        // 2025-12-31, its last allowed day.
        EXPECT_EQ(boxes[0], Text("MsgErr__BeginningBalanceDateError").replace("%s", "2025-12-31"));
        // The refusal puts the focus back on the date to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), d.dateInvoiceDate);
        boxes.clear();
        d.dateInvoiceDate->SetDate(QDate(2025, 12, 20));
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        d.close();
    });
    frame.bAdd->click();
    // Saved as a beginning balance with an empty journal reference.
    ASSERT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Receivable WHERE szCustomerId = 'C1' AND isBeginningBalance = 1 "
                          "AND decAmount = 500 AND dtmInvoiceDate = '2025-12-20' AND szJournalReferenceId = ''"),
              1);
    Search(frame);
    EXPECT_TRUE(frame.dbgBrowser->Locate("szCustomerId", "C1"));
    EXPECT_EQ(frame.Value("szCustomerName"), "Cahaya");
    EXPECT_EQ(frame.Value("decAmount").toDouble(), 500);

    // Paid in both parts: no longer listed.
    Exec("UPDATE CRV_AR_Receivable SET dtmPaidDate = '2026-02-01', dtmPaidDateFiscal = '2026-02-01'");
    Search(frame);
    EXPECT_FALSE(frame.dbgBrowser->Locate("szCustomerId", "C1"));
}

// The amount of a stored receivable typed over with what is no amount, or emptied: the user is told
// (by the editor, or by the dialog, which needs an amount) and the stored amount stays.
TEST_F(ReceivableScreens, AnAmountThatIsNoNumberOrEmptyIsRefusedAndTheStoredAmountStays)
{
    TEntryReceivable stored;
    stored.szWorkplaceId = "W1";
    stored.szCustomerId = "C1";
    stored.szCurrencyId = "IDR";
    stored.decAmount = TAmount::Parse("500");
    stored.decExchangeRate = 1;
    stored.decTaxationExchangeRate = 1;
    stored.isBeginningBalance = true;
    stored.dtmInvoiceDate = QDateTime(QDate(2025, 12, 20), QTime(0, 0));
    stored.szAnnotation = "Carried over";
    dm->Factory->Get<IReceivable>(TReceivableConstants::ManagerClassName())->AddEntry(stored, "clerk");
    // The editor's message for an invalid number, filled with a sample number in the current
    // locale's format; the check below ensures the language has the text.
    const QString notAnAmount = FormatText(dm->SectionTexts("TCurrencyEdit").Value("MessageError__InvalidNumber"),
                                           {QLocale().toString(1250.5, 'f', 2)});
    ASSERT_FALSE(notAnAmount.isEmpty());
    struct Case
    {
        const char* typed;
        // The message the editor shows on Tab; for an empty field it shows none and the refusal
        // comes only on saving.
        QString leaving;  // the editor's word when the user tabs on; empty: none
        QString saving;
    };
    const Case cases[] = {
        {"abc", notAnAmount, notAnAmount},
        {"1,2,3", notAnAmount, notAnAmount},
        {"", QString(), Text("MsgErr__ReceivableAmountMustBeGreaterThanZero")},
    };
    TFrameDataBrowserReceivable frame;
    Show(&frame);
    Search(frame);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szCustomerId", "C1"));
    bool opened = false;
    WhenDialogOpens<TDialogEditReceivable>([&](TDialogEditReceivable& d) {
        opened = true;
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("500"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            boxes.clear();
            Type(d.edAmount, QString::fromLatin1(c.typed));
            // The editor keeps the refused text as typed instead of clearing or restoring it.
            EXPECT_EQ(d.edAmount->text(), QString::fromLatin1(c.typed));
            QTest::keyClick(d.edAmount, Qt::Key_Tab);
            EXPECT_EQ(boxes, c.leaving.isEmpty() ? QStringList() : QStringList{c.leaving});
            if (!c.leaving.isEmpty())
                EXPECT_EQ(QApplication::focusWidget(), d.edAmount);
            boxes.clear();
            d.bSave->click();
            EXPECT_EQ(boxes, QStringList{c.saving});
            // After each refusal the dialog stays open and the stored amount remains 500.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(SelectText("SELECT decAmount FROM CRV_AR_Receivable WHERE szCustomerId = 'C1'"), "500.0000");
        }
        boxes.clear();
        // A valid amount saves with no message, proving the earlier refusals left the dialog
        // usable.
        Type(d.edAmount, "600");
        QTest::keyClick(d.edAmount, Qt::Key_Tab);
        d.bSave->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    });
    // Edit opens the dialog on the row located above, the stored receivable of C1.
    frame.bEdit->click();
    // Guards against the callback never running, which would let all its checks pass unseen.
    EXPECT_TRUE(opened);
    EXPECT_EQ(SelectText("SELECT decAmount FROM CRV_AR_Receivable WHERE szCustomerId = 'C1'"), "600.0000");
}

TEST_F(ReceivableScreens, RefusalsFocusTheControlToCorrect)
{
    struct Case
    {
        const char* customer;
        const char* amount;
        const char* key;
    };
    const Case cases[] = {
        {"", "500", "MessageError__CustomerIdMustBeFilled"},
        {"C404", "500", "MessageError__CustomerDoesNotExist"},
        {"C1", "0", "MsgErr__ReceivableAmountMustBeGreaterThanZero"},
    };
    // Built directly in Add mode with no receivable id, without going through the list.
    TDialogEditReceivable d(QString(), "Add", 0);
    Show(&d);
    // Without a reference the customer and amount are checked on their own.
    d.checkUseReference->setChecked(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        boxes.clear();
        // The empty customer is made by Type pressing Delete on the selected text.
        Type(d.edCustomerId, QString::fromLatin1(c.customer));
        Leave(d.edCustomerId, d.edAnnotation);
        Type(d.edAmount, QString::fromLatin1(c.amount));
        Leave(d.edAmount, d.edAnnotation);
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text(c.key)});
        // An empty caption would let the comparison above pass on a blank message.
        EXPECT_FALSE(Text(c.key).isEmpty());
    }
    // With an invoice: the number must be given and must exist.
    boxes.clear();
    // Ticking the reference box moves the check to the invoice number first.
    d.checkUseReference->setChecked(true);
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text("MessageError__InvoiceIdMustBeFilled")});
    boxes.clear();
    Type(d.edInvoiceId, "SI-404");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text("MsgErr__InvoiceIdCannotBeFound")});
    // No refusal left a row behind.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Receivable"), 0);
}

TEST_F(ReceivableScreens, ReceivableButtonOpensTheListFromTheMainWindow)
{
    TFormMain main;
    QTest::mouseClick(main.bReceivable, Qt::LeftButton);
    // A single click opens exactly one tab, holding the receivable list.
    ASSERT_EQ(main.PageControl->count(), 1);
    EXPECT_TRUE(main.PageControl->widget(0)->findChild<TFrameDataBrowserReceivable*>());
    // The tab is titled with the frame's own caption from the language.
    EXPECT_EQ(main.PageControl->tabText(0), dm->SectionTexts("FrameDataBrowserReceivable").Value("lblTitle"));
}

// Invoices of 900 with a deposit of 100 and VAT 0.11: SI-9 and SI-0 (of 2025-12-20, before the
// financial year) for C1, SI-B for C2 in a bonded zone.
TEST_F(ReceivableScreens, AnInvoiceIsTakenOverWithItsVatLessTheDeposit)
{
    // C2 lies in a bonded zone, so its invoices are taken over without VAT.
    Exec(
        "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
        "szObjectId, szAccountId, szOpponentAccountId, isActive, IsBondedZone) VALUES ('W1', 'C2', 'Bonded', "
        "'bonded', 'IDR', '15', '2101', '5101', 1, 1)");
    Exec("DELETE FROM CRV_AR_SalesInvoice");
    Exec(
        "INSERT INTO CRV_AR_SalesInvoice (szWorkplaceId, szSIId, szStatusId, dtmDate, szCustomerId, szCurrencyId, "
        "szPaymentTermId, decTaxRate, decAmount, decTaxBase, decDeposit) VALUES "
        "('W1', 'SI-9', 'Queue', '2026-03-02', 'C1', 'IDR', 'NET30', 0.11, 900, 900, 100), "
        "('W1', 'SI-B', 'Queue', '2026-03-02', 'C2', 'IDR', 'NET30', 0.11, 900, 900, 100), "
        "('W1', 'SI-0', 'Queue', '2025-12-20', 'C1', 'IDR', 'NET30', 0.11, 900, 900, 100)");
    // Names the VAT setting the dialog reads when it adds tax to an invoice.
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ValueAddedTaxVATIdKey(), "VAT");
    // Stored without a rate, as earlier versions stored invoices in the base currency.
    Exec("UPDATE CRV_AR_SalesInvoice SET decExchangeRate = 0, decTaxationExchangeRate = 0");
    struct Case
    {
        const char* invoice;
        const char* customer;
        const char* amount;
        bool subjectToVat;
        bool openingBalance;
    };
    // Taken over as 900 less the deposit of 100 plus 11 % VAT on the tax base of 900, 800 + 99 =
    // 899; C2 in the bonded zone gets 800. SI-0 is dated before the financial year, so it becomes
    // a beginning balance.
    const Case cases[] = {
        {"SI-9", "C1", "899", true, false},
        {"SI-B", "C2", "800", false, false},
        {"SI-0", "C1", "899", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoice);
        TDialogEditReceivable d(QString(), "Add", 0);
        Show(&d);
        // A new receivable starts with a reference and subject to VAT.
        ASSERT_TRUE(d.checkUseReference->isChecked());
        ASSERT_TRUE(d.checkSubjectToVAT->isChecked());
        Type(d.edInvoiceId, QString::fromLatin1(c.invoice));
        Leave(d.edInvoiceId, d.edAnnotation);
        EXPECT_EQ(d.edCustomerId->text(), c.customer);
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse(QString::fromLatin1(c.amount)));
        EXPECT_EQ(d.checkSubjectToVAT->isChecked(), c.subjectToVat);
        EXPECT_EQ(d.checkBeginningBalance->isChecked(), c.openingBalance);
        // In the base currency the receivable is worth its amount: both rates are 1.
        EXPECT_DOUBLE_EQ(d.edExchangeRate->Value(), 1);
        EXPECT_DOUBLE_EQ(d.edTaxationExchangeRate->Value(), 1);
    }

    // An invoice has one receivable.
    Exec(
        "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, isTaxable, szCustomerId, decAmount, decBalance, "
        "szCurrencyId, dtmInvoiceDate) VALUES ('W1', 'SI-9', 1, 'C1', 899, 899, 'IDR', '2026-03-02')");
    TDialogEditReceivable d(QString(), "Add", 0);
    Show(&d);
    Type(d.edInvoiceId, "SI-9");
    Leave(d.edInvoiceId, d.edAnnotation);
    boxes.clear();
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text("MessageError__InvoiceIdAlreadyExist")});
    // The refusal puts the focus on the invoice number, and the count stays at the one row
    // inserted.
    EXPECT_EQ(QApplication::focusWidget(), d.edInvoiceId);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_Receivable"), 1);
}
}  // namespace

// A stored receivable of C1 with one payment: the payments grid is headed by its captions and
// shows the amounts in the grid's number format; the currency symbol stands in the amount, not on
// a label of its own.
TEST_F(ReceivableScreens, ThePaymentsGridIsHeadedByItsCaptionsAndTheSymbolStandsInTheAmount)
{
    // Grouped thousands with two decimals, the format the grid and the amount editor are checked
    // against.
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyViewFormatKey(), "#,##0.00");
    // 5000000 less the payment of 1250000 leaves the balance of 3750000.
    Exec(
        "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, szCustomerId, szCurrencyId, decAmount, decBalance, "
        "decBalanceInitial, decExchangeRate, decTaxationExchangeRate, dtmInvoiceDate, isBeginningBalance) VALUES "
        "('W1', '', 'C1', 'IDR', 5000000, 3750000, 5000000, 1, 1, '2026-02-02', 1)");
    // SetUp emptied the table, so the highest id is the row just inserted.
    const qint64 id = SelectCount("SELECT MAX(intReceivableId) FROM CRV_AR_Receivable");
    Exec(TSql::Fill(
        "INSERT INTO CRV_AR_ReceivablePayment (intReceivableId, dtmPaymentDate, isFiscalPayment, decAmount, "
        "szCurrencyId, szWorkplaceId, szGiroStatusId, szAccountId) VALUES (%s, '2026-03-04', 0, 1250000, 'IDR', "
        "'W1', 'CLEARED', '1112')",
        {TSql::Int(id)}));
    // Opened in Edit mode on that receivable, so the payments grid loads its one payment.
    TDialogEditReceivable d(QString::number(id), "Edit", 1);
    Show(&d);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const QAbstractItemModel* lines = d.dbgPayment->View()->model();
    QStringList headers;
    // Only the visible columns count; the check expects three headers, each taken from the
    // dialog's captions.
    for (int c = 0; c < lines->columnCount(); ++c)
        if (!d.dbgPayment->View()->isColumnHidden(c))
            headers << lines->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({Text("dtmPaymentDate"), Text("decAmount"), Text("decGiroAmount")}));
    EXPECT_FALSE(Text("dtmPaymentDate").isEmpty());
    ASSERT_EQ(lines->rowCount(), 1);
    // Column 1 is the payment amount, shown in the configured format.
    EXPECT_EQ(lines->index(0, 1).data().toString(), "1,250,000.00");
    EXPECT_EQ(d.edAmount->text(), "Rp 5,000,000.00");
    // The symbol must sit inside the amount, so no visible label may read Rp alone.
    for (const QLabel* label : d.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisibleTo(&d) && label->text().trimmed() == "Rp") << label->objectName().toStdString();
}
