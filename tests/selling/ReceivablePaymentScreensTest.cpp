/*
 * Works the receivable payment page of the main window as the W1 clerk. It opens the page, picks
 * an invoice in the receivable viewer and drives the payment dialog, the pay-off dialog, the
 * paid-off list, the payment history and the checks page, then reads the stored rows back with
 * SQL. SetUp writes customer C1's two receivables straight into CRV_AR_Receivable and turns the
 * payment guard on. PrepareSettlement, called first by the tests that move money, adds the
 * accounts, types, subject, USD rate and 1112 balance that cash-ins, cash-outs and journals need.
 * WhenDialogOpens registers the callback that works a dialog before the click that opens it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Frame_DataBrowserPaymentChecks.h"
#include "cash/Frame_WrapperIssuedChecks.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "purchasing/Dialog_EditPayOff.h"
#include "reference/InterfaceCurrency.h"
#include "selling/Dialog_EditARPayment.h"
#include "selling/Dialog_EditReceivablePaymentHistory.h"
#include "selling/Frame_DataBrowserARPayment.h"
#include "selling/Frame_WrapperARPayment.h"
#include "selling/InterfaceReceivable.h"
#include "tests/purchasing/SupplierReferences.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
// The payment page as the clerk of W1 works it: base currency IDR; customer C1 owes in USD on
// invoice SI-1 1,200.00 of its base part and 132.00 of VAT (taxation rate 15,350), and is owed
// 300.00 back on the return SI-2. Payments are taken on 1112 "Bank USD"; the guard is on.
class ReceivablePaymentScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        for (const char* sql : kSupplierReferencesSql)
            Exec(sql);
        // The payments are emptied before the receivables and customers, so earlier tests leave
        // nothing on the page.
        Exec("DELETE FROM CRV_AR_ReceivablePayment");
        Exec("DELETE FROM CRV_AR_Receivable");
        Exec("DELETE FROM CRV_AR_Customer");
        Exec(
            "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
            "szObjectId, szAccountId, szOpponentAccountId, isActive) VALUES ('W1', 'C1', 'Cahaya', 'cahaya', 'USD', "
            "'15', '2101', '5101', 1)");
        // SI-1: 1,332 = 1,200 base + 132 VAT, and its VAT base balance 2,026,200 = 132 × 15,350.
        // SI-2 is a non-taxable return of −300.
        Exec(
            "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, isReturn, isTaxable, szCustomerId, decAmount, "
            "decBalance, decBalanceFiscal, decBalanceFiscalBase, szCurrencyId, decExchangeRate, "
            "decTaxationExchangeRate, dtmInvoiceDate) VALUES ('W1', 'SI-1', 0, 1, 'C1', 1332, 1200, 132, 2026200, "
            "'USD', 15400, 15350, '2026-03-02'), ('W1', 'SI-2', 1, 0, 'C1', -300, -300, 0, 0, 'USD', 15400, 15350, "
            "'2026-03-03')");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        const QString own = TReceivableConstants::ManagerClassName();
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2026");
        Config(own, TReceivableConstants::ViewOlderEntriesKey(), "True");
        Config(own, TReceivableConstants::PaymentCashAccountKey(), "1112");
        // With the guard on, an amount above what is open is refused and the open amount is put
        // back, as the first test shows.
        Config(own, TReceivableConstants::PaymentAmountGuardKey(), "True");
        Config(own, TReceivableConstants::DefaultPaymentAnnotationKey(), "Payment @InvoiceId @PartyName");
        LogOn("clerk", "W1");
        // Confirmations are answered Yes and everything else OK; every text is kept in boxes.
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
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // A message text of the payment dialog in the shipped language, so expectations follow the
    // language file and not copied wording.
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditARPayment").Value(key); }

    // The payment page of the main window, its viewer on the invoice.
    TFrameWrapperARPayment* OpenPage(TFormMain& main, const QString& invoiceId)
    {
        // Returns null when the click opened no payment page, which callers assert against.
        QTest::mouseClick(main.bARPayment, Qt::LeftButton);
        auto* page = main.PageControl->widget(0)->findChild<TFrameWrapperARPayment*>();
        if (!page)
            return nullptr;
        auto* viewer = page->FrameDataBrowserReceivableViewer;
        // The start date is moved back so the 2026 invoices fall inside the search.
        viewer->dateFrom->SetDate(QDate(2020, 1, 1));
        QTest::keyClick(viewer->edKeyword, Qt::Key_Return);
        // Selecting the invoice row is what the payment dialog then opens on, as the tests check
        // through its invoice field.
        EXPECT_TRUE(viewer->dbgBrowser->Locate("szInvoiceId", invoiceId));
        return page;
    }
    int Payments() { return SelectCount("SELECT COUNT(*) FROM CRV_AR_ReceivablePayment"); }
    // toLongLong gives 0 when no receivable has that invoice id.
    qint64 ReceivableId(const char* invoiceId)
    {
        return SelectText(TSql::Fill("SELECT intReceivableId FROM CRV_AR_Receivable WHERE szInvoiceId = %s",
                                     {TSql::Text(QString::fromLatin1(invoiceId))}))
            .toLongLong();
    }
    // What settling a payment books: cash-ins and cash-outs of transaction types CI and CO on
    // subject 11, the less payment (ARL) on 6900, currency differences on 7110, the rate of USD
    // from 2025 on; 1112 holds USD 1,000 for refunds.
    void PrepareSettlement()
    {
        // Both accounts are level-2 children of '2', with a matching hierarchy text; INSERT IGNORE
        // keeps rows that already exist.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES ('6900', 'Less payment', 2, 0, '2', 1, 0, "
            "0, '2,6900'), ('7110', 'Currency gain/loss', 2, 0, '2', 1, 0, 0, '2,7110')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in'), ('CO', 'Cash out'), ('ARL', 'Less')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'W1' AND szFromCurrencyId = 'USD'");
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate, decTaxationRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 15600, 15400, "
            "15350)");
        // Replaced rather than added, so 1112 holds exactly USD 1,000 at 15,400, enough for the
        // 300 refund.
        Exec("DELETE FROM CRV_CASH_CashBalance WHERE szWorkplaceId = 'W1' AND szAccountId = '1112'");
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15400, 1000)");
        const QString own = TReceivableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(own, TReceivableConstants::LessPaymentTransactionTypeIdKey(), "ARL");
        Config(own, TReceivableConstants::LessPaymentAccountKey(), "6900");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
    }
    // Walks the grid by moving its current row, because Value reads the current row; the last row
    // is left current.
    static QStringList Column(TFrameDataBrowser& list, const QString& field)
    {
        QStringList values;
        for (int row = 0; row < list.dbgBrowser->RowCount(); ++row) {
            list.dbgBrowser->SetCurrentRow(row);
            values << list.Value(field);
        }
        return values;
    }

    QStringList boxes;
};

TEST_F(ReceivablePaymentScreens, GuardRefusesMoreThanIsDueAndResetsTheAmount)
{
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-1");
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserARPayment;
    // Before any payment exists, Add is enabled and Edit is not.
    EXPECT_TRUE(payments->bAdd->isEnabled());
    EXPECT_FALSE(payments->bEdit->isEnabled());
    WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
        EXPECT_EQ(d.edInvoiceId->text(), "SI-1");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1200"));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        EXPECT_EQ(d.edAnnotation->text(), "Payment SI-1 Cahaya");
        // 1,200.0001 is one ten-thousandth above the 1,200 open, enough to trip the guard, and the
        // edit keeps all four decimals.
        d.edAmount->SetValue(TAmount::Parse("1200.0001"));
        EXPECT_EQ(d.edAmount->Value().ToString().toStdString(), "1200.0001");
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].toStdString(), Text("MessageError__Overpayment").replace("%s", "$ 1,200.00").toStdString());
        // After the refusal the amount is back at the 1,200 still open.
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1200"));

        // The VAT part paid in the base currency: 132.00 at 15,350.
        d.checkFiscalPayment->click();
        EXPECT_EQ(d.edCurrencyId->Text(), "IDR");
        // The amount switches to SI-1's stored VAT base balance, 2,026,200.
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2026200"));
        d.close();
    });
    payments->bAdd->click();
    // The dialog was closed after the refusal, so nothing is stored.
    EXPECT_EQ(Payments(), 0);
}

TEST_F(ReceivablePaymentScreens, ReturnsAreRefundedByNegativeAmountsOnly)
{
    struct Case
    {
        const char* invoice;
        const char* amount;
        const char* key;
    };
    // Each case is refused with its own message: a positive amount on the return, one
    // ten-thousandth more than the 300 the return is owed, a negative amount on a normal invoice,
    // and zero.
    const Case cases[] = {
        {"SI-2", "300", "MsgErr__ReturnPaymentAmountMustBeNegative"},
        {"SI-2", "-300.0001", "MessageError__Overpayment"},
        {"SI-1", "-5", "MsgErr__NegativePaymentAmountOnlyAllowedForReturn"},
        {"SI-1", "0", "MsgErr__PaymentAmountNeverDefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.invoice) + " " + c.amount);
        boxes.clear();
        // A fresh main window for each case, destroyed at the end of the iteration, so no page
        // state carries over.
        TFormMain main;
        TFrameWrapperARPayment* page = OpenPage(main, QString::fromLatin1(c.invoice));
        ASSERT_TRUE(page);
        WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
            if (QLatin1String(c.invoice) == QLatin1String("SI-2"))
                EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("-300"));
            d.edAmount->SetValue(TAmount::Parse(QString::fromLatin1(c.amount)));
            d.bAdd->click();
            ASSERT_EQ(boxes.size(), 1);
            // Only the text before the first % is compared, because the shown message has its
            // placeholder filled.
            EXPECT_TRUE(boxes[0].startsWith(Text(c.key).section('%', 0, 0))) << boxes[0].toStdString();
            d.close();
        });
        page->FrameDataBrowserARPayment->bAdd->click();
    }
    EXPECT_EQ(Payments(), 0);
}

TEST_F(ReceivablePaymentScreens, AGiroEnteredHereIsClearedOnTheChecksPage)
{
    PrepareSettlement();
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-1");
    ASSERT_TRUE(page);
    const QDate today = QDate::currentDate();
    WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
        // The account cannot be typed on a giro payment; after the bank and giro are picked it
        // reads 1112 "Bank USD".
        d.checkGiroPayment->click();
        EXPECT_TRUE(d.edAccountId->isReadOnly());
        d.edGiroNumber->setText("GR-7");
        d.edBank->setCurrentIndex(d.edBank->findText("BCA", Qt::MatchStartsWith));
        d.edGiroId->setCurrentIndex(d.edGiroId->findText("123-USD", Qt::MatchStartsWith));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        EXPECT_EQ(d.edAccountName->text(), "Bank USD");
        // A due date before today is refused and nothing is stored; today is then accepted.
        d.dateDueDate->SetDate(today.addDays(-1));
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("MessageError__DueDateWasPast")});
        EXPECT_EQ(Payments(), 0);

        boxes.clear();
        d.dateDueDate->SetDate(today);
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
        // Ready for the next payment of the same receivable.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.edInvoiceId->text(), "SI-1");
        EXPECT_EQ(d.edAccountId->text(), "1112");
        d.close();
    });
    page->FrameDataBrowserARPayment->bAdd->click();
    // The giro is stored with decAmount 0 and the 1,200 in decGiroAmount, status PENDING, and no
    // cash-in exists yet.
    EXPECT_EQ(
        SelectText("SELECT CONCAT_WS('|', decAmount, decGiroAmount, szGiroNumber, dtmDueDate, szBankId, szGiroId, "
                   "szGiroStatusId, szAccountId) FROM CRV_AR_ReceivablePayment"),
        QStringLiteral("0.0000|1200.0000|GR-7|%1|BCA|123-USD|PENDING|1112").arg(today.toString(Qt::ISODate)));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 0);

    // The checks frame is sized, shown and waited on until exposed before its grid is searched.
    TFrameWrapperIssuedChecks checks;
    checks.resize(1000, 700);
    checks.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&checks));
    checks.pageControl->setCurrentWidget(checks.tsReceivableChecks);
    auto* giros = checks.FrameDataBrowserReceivableChecks;
    ASSERT_TRUE(giros);
    QTest::keyClick(giros->edKeyword, Qt::Key_Return);
    ASSERT_TRUE(giros->dbgBrowser->Locate("szGiroNumber", "GR-7"));
    boxes.clear();
    // Applying the located giro gives one message, status CLEARED, a USD 1,200 cash-in and SI-1's
    // balance down to 0.
    giros->bApply->click();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(SelectText("SELECT szGiroStatusId FROM CRV_AR_ReceivablePayment"), "CLEARED");
    EXPECT_EQ(SelectText("SELECT CONCAT(szCurrencyId, ' ', decAmount) FROM CRV_CASH_CashIn"), "USD 1200.0000");
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_AR_Receivable WHERE szInvoiceId = 'SI-1'"), "0.0000");
}

TEST_F(ReceivablePaymentScreens, AReturnIsRefundedByACashOut)
{
    PrepareSettlement();
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-2");
    ASSERT_TRUE(page);
    WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
        // The return opens with its whole −300 proposed, which is saved as it is.
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("-300"));
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
        d.close();
    });
    page->FrameDataBrowserARPayment->bAdd->click();
    const QString paymentId = SelectText("SELECT intPaymentId FROM CRV_AR_ReceivablePayment");
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', decAmount, szGiroStatusId) FROM CRV_AR_ReceivablePayment"),
              "-300.0000|CLEARED");
    // The refund leaves 1112 as a positive 300 cash-out whose id is RPR followed by the payment
    // id.
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', szCashOutId, szAccountId, decAmount) FROM CRV_CASH_CashOut"),
              QStringLiteral("RPR%1|1112|300.0000").arg(paymentId));
}

// SI-1 had its VAT paid and 1,000.00 of its base part: the rest is paid off.
TEST_F(ReceivablePaymentScreens, PayOffMovesTheReceivableToThePaidOffListAndCancellingBringsItBack)
{
    // 1,000 USD paid on the base part leaves 200. The VAT was paid in IDR (2,026,200), so both
    // fiscal balances are 0 and the fiscal paid date is set.
    PrepareSettlement();
    const qint64 id = ReceivableId("SI-1");
    Exec(
        TSql::Fill("UPDATE CRV_AR_Receivable SET decBalance = 200, decBalanceFiscal = 0, decBalanceFiscalBase = 0, "
                   "dtmPaidDateFiscal = '2026-03-05' WHERE intReceivableId = %s",
                   {TSql::Int(id)}));
    Exec(
        TSql::Fill("INSERT INTO CRV_AR_ReceivablePayment (intReceivableId, dtmPaymentDate, isFiscalPayment, decAmount, "
                   "szCurrencyId, szWorkplaceId, szGiroStatusId, szAccountId) VALUES (%s, '2026-03-04', 0, 1000, "
                   "'USD', 'W1', 'CLEARED', '1112'), (%s, '2026-03-05', 1, 2026200, 'IDR', 'W1', 'CLEARED', '1112')",
                   {TSql::Int(id), TSql::Int(id)}));
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-1");
    ASSERT_TRUE(page);
    auto* viewer = page->FrameDataBrowserReceivableViewer;
    auto* payments = page->FrameDataBrowserARPayment;
    EXPECT_FALSE(viewer->pnlAction->isVisibleTo(viewer));
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 2);
    ASSERT_TRUE(payments->bPayOff->isEnabled());

    // Not confirmed: nothing happens; the date dialog cancelled: nothing is written.
    TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrNo;
    });
    payments->bPayOff->click();
    // Only the confirmation came up, and its text is not empty, so a missing text cannot pass the
    // check.
    EXPECT_EQ(boxes, QStringList{dm->SectionTexts("FrameDataBrowserARPayment").Value("Confirmation__PayOff")});
    EXPECT_FALSE(boxes[0].isEmpty());
    TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
        boxes << message;
        return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
    });
    // Confirmations are answered Yes again; cancelling the date dialog must leave dtmPaidDate
    // NULL.
    WhenDialogOpens<TDialogEditPayOff>([](TDialogEditPayOff& d) { d.bCancel->click(); });
    payments->bPayOff->click();
    EXPECT_EQ(SelectText("SELECT COALESCE(dtmPaidDate, '-') FROM CRV_AR_Receivable WHERE szInvoiceId = 'SI-1'"), "-");

    boxes.clear();
    // Saving 2026-03-20 gives one message, sets dtmPaidDate and removes SI-1 from the open viewer.
    WhenDialogOpens<TDialogEditPayOff>([&](TDialogEditPayOff& d) {
        EXPECT_EQ(d.windowTitle(), dm->SectionTexts("FrameDataBrowserARPayment").Value("DialogEditPayOff__TitleAdd"));
        d.datePayOffDate->SetDate(QDate(2026, 3, 20));
        d.bSave->click();
    });
    payments->bPayOff->click();
    EXPECT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
    EXPECT_EQ(SelectText("SELECT dtmPaidDate FROM CRV_AR_Receivable WHERE szInvoiceId = 'SI-1'"), "2026-03-20");
    EXPECT_FALSE(viewer->dbgBrowser->Locate("szInvoiceId", "SI-1"));

    // The paid-off list needs the same early start date before its search finds SI-1.
    page->pageControl->setCurrentWidget(page->tsPaidOff);
    auto* paidOff = page->FrameDataBrowserReceivablePaidOff;
    paidOff->dateFrom->SetDate(QDate(2020, 1, 1));
    QTest::keyClick(paidOff->edKeyword, Qt::Key_Return);
    EXPECT_EQ(Column(*paidOff, "szInvoiceId"), QStringList{"SI-1"});
    ASSERT_TRUE(paidOff->dbgBrowser->Locate("szInvoiceId", "SI-1"));
    EXPECT_EQ(paidOff->Value("dtmPaidDate").left(10), "2026-03-20");

    // The history shows both seeded payments in order and the invoice id in the first column of
    // its first row.
    WhenDialogOpens<TDialogEditReceivablePaymentHistory>([&](TDialogEditReceivablePaymentHistory& d) {
        auto* list = d.FrameDataBrowserARPayment;
        EXPECT_EQ(Column(*list, "decAmount"), QStringList({"1000.0000", "2026200.0000"}));
        EXPECT_EQ(list->dbgBrowser->Model()->data(list->dbgBrowser->Model()->index(0, 0)).toString(), "SI-1");
        d.close();
    });
    paidOff->bEdit->click();

    boxes.clear();
    // Cancelling the pay-off, confirmed Yes, empties the paid-off list and leaves one of the two
    // payment rows; a fresh search brings SI-1 back into the viewer.
    paidOff->bDelete->click();
    EXPECT_EQ(boxes,
              QStringList{dm->SectionTexts("FrameDataBrowserReceivablePaidOff").Value("Confirmation__CancelPayment")});
    EXPECT_EQ(paidOff->dbgBrowser->RowCount(), 0);
    EXPECT_EQ(Payments(), 1);
    viewer->bSearchDefault->click();
    EXPECT_TRUE(viewer->dbgBrowser->Locate("szInvoiceId", "SI-1"));
}

// A payment opened by its id shows as it was stored; a changed annotation is saved over it.
TEST_F(ReceivablePaymentScreens, EditModeShowsTheStoredPayment)
{
    const qint64 id = ReceivableId("SI-1");
    // Due in 30 days, so the check that refuses past due dates does not stop the save.
    const QDate due = QDate::currentDate().addDays(30);
    Exec(
        TSql::Fill("INSERT INTO CRV_AR_ReceivablePayment (intReceivableId, dtmPaymentDate, decGiroAmount, "
                   "szCurrencyId, szGiroNumber, dtmDueDate, szWorkplaceId, szBankId, szGiroId, szGiroStatusId, "
                   "szAccountId, szAccountIdDiscount, szAnnotation, szNote) VALUES (%s, '2026-03-04', 500, 'USD', "
                   "'GR-1', %s, 'W1', 'BCA', '123-USD', 'PENDING', '1112', '1112', 'first', 'n')",
                   {TSql::Int(id), TSql::Date(due)}));
    const QString paymentId = SelectText("SELECT intPaymentId FROM CRV_AR_ReceivablePayment");
    // The dialog is built directly in Edit mode for the stored payment; ReceivableId and InvoiceId
    // are set before PrepareForReceivable.
    TDialogEditARPayment d(paymentId, "Edit", 1);
    d.ReceivableId = id;
    d.InvoiceId = "SI-1";
    d.PrepareForReceivable();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.datePaymentDate->Date(), QDate(2026, 3, 4));
    EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("500"));
    // A stored giro payment stays a giro: its box is checked and cannot be changed.
    EXPECT_TRUE(d.checkGiroPayment->isChecked());
    EXPECT_FALSE(d.checkGiroPayment->isEnabled());
    EXPECT_EQ(d.edCurrencyId->Text(), "USD");
    EXPECT_EQ(d.edGiroNumber->text(), "GR-1");
    EXPECT_EQ(d.dateDueDate->Date(), due);
    EXPECT_EQ(THelper::GetPickKey(d.edBank), "BCA");
    EXPECT_EQ(THelper::GetPickKey(d.edGiroId), "123-USD");
    EXPECT_EQ(d.edAccountId->text(), "1112");
    EXPECT_EQ(d.edAnnotation->text(), "first");
    d.edAnnotation->setText("second");
    d.bSave->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // Only the annotation changed; the date, giro amount and PENDING status are kept.
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', dtmPaymentDate, decGiroAmount, szGiroStatusId, szAnnotation) FROM "
                         "CRV_AR_ReceivablePayment"),
              "2026-03-04|500.0000|PENDING|second");
}

// Saving from the payment page writes the open receivables above, not the payments below; with
// no receivable shown there is nothing to save, pay or pay off.
TEST_F(ReceivablePaymentScreens, ThePageSavesTheViewerRows)
{
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-1");
    ASSERT_TRUE(page);
    auto* viewer = page->FrameDataBrowserReceivableViewer;
    auto* payments = page->FrameDataBrowserARPayment;
    ASSERT_EQ(viewer->dbgBrowser->RowCount(), 2);
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 0);
    ASSERT_TRUE(payments->tbSaveTo->isEnabled());
    QTemporaryDir dir;
    // The provider supplies the file name without asking; the text export adds .txt to it.
    payments->SaveFileNameProvider = [&](const QString&, const QString&) { return dir.filePath("page"); };
    payments->menuSaveToText->trigger();
    QFile text(dir.filePath("page.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray written = text.readAll();
    // Both of the viewer's receivables are in the file, though the payment list below is empty.
    EXPECT_TRUE(written.contains("SI-1") && written.contains("SI-2")) << written.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();

    // A keyword that matches nothing empties the viewer, which disables save, add and pay-off.
    viewer->edKeyword->setText("nothing like it");
    QTest::keyClick(viewer->edKeyword, Qt::Key_Return);
    EXPECT_EQ(viewer->dbgBrowser->RowCount(), 0);
    for (QWidget* w : QList<QWidget*>{payments->tbSaveTo, payments->bAdd, payments->bPayOff})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

// A payment changed on the page in amount and date leaves the receivable, its settlement, the
// cash-in and the journals as the same payment entered so would.
TEST_F(ReceivablePaymentScreens, AnEditedPaymentStandsAsIfItHadBeenEnteredSo)
{
    PrepareSettlement();
    // What was owed at the start, as the receivable manager keeps it beside the balances.
    Exec(
        "UPDATE CRV_AR_Receivable SET decBalanceInitial = decBalance, decBalanceFiscalInitial = decBalanceFiscal, "
        "decBalanceFiscalBaseInitial = decBalanceFiscalBase");
    // Four lines: SI-1's balances and paid dates, every payment, every cash-in item sorted by
    // account, and every journal line sorted. Comparing two snapshots compares the whole effect of
    // a payment.
    const auto state = [&] {
        return QStringList{
            SelectText("SELECT CONCAT_WS('|', decBalance, decBalanceFiscal, COALESCE(dtmPaidDate, '-'), "
                       "COALESCE(dtmPaidDateFiscal, '-')) FROM CRV_AR_Receivable WHERE szInvoiceId = 'SI-1'"),
            SelectText("SELECT GROUP_CONCAT(CONCAT_WS('|', dtmPaymentDate, decAmount, decGiroAmount, szCurrencyId, "
                       "szGiroStatusId, szAccountId)) FROM CRV_AR_ReceivablePayment"),
            SelectText("SELECT GROUP_CONCAT(CONCAT_WS('|', DATE(c.dtmDate), c.szCurrencyId, c.decExchangeRate, "
                       "i.szAccountId, i.decAmount) ORDER BY i.szAccountId) FROM CRV_CASH_CashIn c JOIN "
                       "CRV_CASH_CashInItem i ON i.intTransactionId = c.intTransactionId"),
            SelectText("SELECT GROUP_CONCAT(CONCAT_WS(' ', dtmDate, szTranscTypeId, szAccountId, decDebit, decCredit) "
                       "ORDER BY dtmDate, szTranscTypeId, szAccountId, decDebit, decCredit SEPARATOR ', ') FROM "
                       "CRV_GL_JournalItem")}
            .join('\n');
    };
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-1");
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserARPayment;
    // Enters one payment through the dialog and expects only the success message. The viewer is
    // searched again and SI-1 selected, so the payment list shows its payments.
    const auto enter = [&](const char* amount, const QDate& date) {
        WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
            d.edAmount->SetValue(TAmount::Parse(QString::fromLatin1(amount)));
            d.datePaymentDate->SetDate(date);
            d.bAdd->click();
            d.close();
        });
        payments->bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
        boxes.clear();
        // The viewer searched again shows the payments of its receivable.
        auto* viewer = page->FrameDataBrowserReceivableViewer;
        QTest::keyClick(viewer->edKeyword, Qt::Key_Return);
        EXPECT_TRUE(viewer->dbgBrowser->Locate("szInvoiceId", "SI-1"));
    };
    enter("500", QDate(2026, 3, 10));
    ASSERT_EQ(payments->dbgBrowser->RowCount(), 1);
    EXPECT_TRUE(payments->bEdit->isEnabled());

    boxes.clear();
    WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("500"));
        EXPECT_EQ(d.datePaymentDate->Date(), QDate(2026, 3, 10));
        // More than is still open, but no more than the payment and what is open together.
        d.edAmount->SetValue(TAmount::Parse("1000"));
        d.datePaymentDate->SetDate(QDate(2026, 3, 12));
        d.bSave->click();
    });
    // After the first 500, 700 is open. 1,000 exceeds that but not 700 + 500 = 1,200, so the guard
    // lets it pass and the balance becomes 1,200 − 1,000 = 200.
    payments->bEdit->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(TAmount::Parse(page->FrameDataBrowserReceivableViewer->Value("decBalance")), TAmount::Parse("200"));
    const QString edited = state();
    // The payment now stands as 1,000 USD on 2026-03-12, no giro amount, cleared on 1112.
    EXPECT_TRUE(edited.contains("2026-03-12|1000.0000|0.0000|USD|CLEARED|1112")) << edited.toStdString();

    // The same payment entered so from the start.
    ASSERT_EQ(payments->dbgBrowser->RowCount(), 1);
    // The payment is deleted and entered again as 1,000 on 2026-03-12. state() then compares
    // receivable, payments, cash-ins and journals with the edited ones, so anything the deletion
    // or the edit left behind shows as a difference.
    payments->bDelete->click();
    EXPECT_EQ(Payments(), 0);
    boxes.clear();
    enter("1000", QDate(2026, 3, 12));
    EXPECT_EQ(state(), edited);
}
}  // namespace
