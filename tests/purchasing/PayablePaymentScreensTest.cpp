/*
 * Drives the payable payment page of the main window through its widgets, against a database
 * holding one USD payable of a fresh order. Each test opens the page with OpenPage, which also
 * searches the open-payables list for that order. A dialog is handled by a hook set with
 * WhenDialogOpens before the button that opens it is clicked, and the shown messages are compared
 * through the fixture's boxes. Results are read back from the stored payments, payable balances,
 * cash documents and journals as strings. PaymentState gathers all of these without generated ids,
 * so an edited payment can be compared with one entered directly. Pay writes payments through the
 * payable manager, without the dialog, to prepare the lists.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "purchasing/Dialog_EditAPPayment.h"
#include "purchasing/Dialog_EditPayOff.h"
#include "purchasing/Dialog_EditPayablePaymentHistory.h"
#include "purchasing/Frame_DataBrowserAPPayment.h"
#include "purchasing/Frame_WrapperAPPayment.h"
#include "purchasing/ManagerPayable.h"
#include "tests/purchasing/PayableScreensFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Form_Main.h"
#include "ui/PickEdit.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
// The payment page over one payable of order PO: 2,400.00 of goods and 240.00 of VAT open (USD,
// taxation rate 15,700); the amount guard is on.
class PayablePaymentScreens : public PayableScreensTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first. Then one order and a payable for it are added; their ids are
        // used by the queries, by Pay and by SearchViewer.
        PayableScreensTest::SetUp();
        po = AddOrder();
        payableId = AddPayable(po);
    }
    // Texts of the payment dialog's section, which the tests compare with the messages the dialog
    // shows.
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditAPPayment").Value(key); }

    // The payment page of the main window, its viewer on the payable.
    TFrameWrapperAPPayment* OpenPage(TFormMain& main)
    {
        // The click opens the payment page, and the wrapper is looked for inside tab 0. Null is
        // returned when it is missing, so the caller's ASSERT stops the test instead of
        // dereferencing it.
        QTest::mouseClick(main.bAPPayment, Qt::LeftButton);
        auto* page = main.PageControl->widget(0)->findChild<TFrameWrapperAPPayment*>();
        if (!page)
            return nullptr;
        SearchViewer(*page);
        return page;
    }
    void SearchViewer(TFrameWrapperAPPayment& page)
    {
        auto* viewer = page.FrameDataBrowserPayableViewer;
        // Searching from 2020-01-01 puts the 2026 payable in range. Return in the keyword field
        // runs the search, and the order must then be found in the list.
        viewer->dateFrom->SetDate(QDate(2020, 1, 1));
        QTest::keyClick(viewer->edKeyword, Qt::Key_Return);
        EXPECT_TRUE(viewer->dbgBrowser->Locate("szPOId", po));
    }
    // Opens the payment dialog from the list, lets drive act on it, and closes it.
    void WithPaymentDialog(TFrameWrapperAPPayment& page, const std::function<void(TDialogEditAPPayment&)>& drive)
    {
        // The hook is registered before bAdd is clicked, because the dialog opens from that click.
        // drive acts on the dialog, which is then closed.
        WhenDialogOpens<TDialogEditAPPayment>([&](TDialogEditAPPayment& d) {
            drive(d);
            d.close();
        });
        page.FrameDataBrowserAPPayment->bAdd->click();
    }
    QString Payments()
    {
        // One '|'-joined row per payment in id order, separated by ' / '. GROUP_CONCAT over no
        // rows gives NULL, and IFNULL turns that into "".
        return SelectText(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', decAmount, decGiroAmount, szCurrencyId, isFiscalPayment, "
            "szGiroStatusId) ORDER BY intPaymentId SEPARATOR ' / '), '') FROM CRV_AP_PayablePayment");
    }
    void Pay(const char* amount, bool fiscal = false)
    {
        // A cleared USD payment dated 2026-03-10 from account 1112, sent straight to the payable
        // manager. fiscal marks it as a payment of the VAT part.
        TEntryPayablePayment p;
        p.intPayableId = payableId;
        p.dtmPaymentDate = QDateTime(QDate(2026, 3, 10), QTime());
        p.decAmount = TAmount::Parse(QString::fromLatin1(amount));
        p.szCurrencyId = "USD";
        p.isFiscalPayment = fiscal;
        p.szWorkplaceId = "W1";
        p.szGiroStatusId = "CLEARED";
        p.szAccountId = "1112";
        p.szAccountIdDiscount = "1112";
        Payables()->AddEntryPayment(p);
    }

    // The payable, its payments, their cash documents and every journal, without the ids a new entry
    // draws: what an edit must leave as if the payment had been entered so.
    QString PaymentState()
    {
        // Four parts joined by newlines: the payable's balances and paid dates, the payments, the
        // cash-out items, and every journal line. Each part is ordered by dates and values rather
        // than ids, so rows that got new ids still compare equal.
        return QStringList{
            SelectText("SELECT CONCAT_WS('|', decBalance, decBalanceFiscal, COALESCE(dtmPaidDate, '-'), "
                       "COALESCE(dtmPaidDateFiscal, '-')) FROM CRV_AP_Payable"),
            SelectText("SELECT GROUP_CONCAT(CONCAT_WS('|', dtmPaymentDate, decAmount, decGiroAmount, szCurrencyId, "
                       "isFiscalPayment, szGiroStatusId, szAccountId) ORDER BY dtmPaymentDate) FROM "
                       "CRV_AP_PayablePayment"),
            SelectText("SELECT GROUP_CONCAT(CONCAT_WS('|', DATE(c.dtmDate), c.szCurrencyId, c.decExchangeRate, "
                       "c.szGiroStatusId, i.szAccountId, i.decAmount) ORDER BY c.dtmDate, i.szAccountId) FROM "
                       "CRV_CASH_CashOut c JOIN CRV_CASH_CashOutItem i ON i.intTransactionId = c.intTransactionId"),
            SelectText("SELECT GROUP_CONCAT(CONCAT_WS(' ', dtmDate, szTranscTypeId, szAccountId, decDebit, decCredit) "
                       "ORDER BY dtmDate, szTranscTypeId, szAccountId, decDebit, decCredit SEPARATOR ', ') FROM "
                       "CRV_GL_JournalItem")}
            .join('\n');
    }

    QString po;
    qint64 payableId = 0;
};

TEST_F(PayablePaymentScreens, CashIsSettledAndTheGuardKeepsToWhatIsOpen)
{
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserAPPayment;
    // Before any payment the list is empty, so edit is off while add and pay-off are offered.
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 0);
    EXPECT_TRUE(payments->bAdd->isEnabled());
    EXPECT_FALSE(payments->bEdit->isEnabled());
    EXPECT_TRUE(payments->bPayOff->isEnabled());

    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        EXPECT_EQ(d.edPOId->text(), po);
        EXPECT_EQ(d.edCurrencyId->Text(), "USD");
        // The proposed amount is the open goods balance, 2,400.00, not the 2,640.00 invoice,
        // because the 240.00 of VAT is open on its own.
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2400"));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        EXPECT_EQ(d.edAccountName->text(), "Bank USD");
        EXPECT_EQ(d.edAnnotation->text(), "Pay " + po + " one");
        d.edAmount->SetValue(TAmount::Parse("1000"));
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
    });
    // One cleared USD payment of 1,000.00 is stored, with one cash-out document for it.
    EXPECT_EQ(Payments(), "1000.0000|0.0000|USD|0|CLEARED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);

    SearchViewer(*page);
    // 2,400.00 − 1,000.00 leaves 1,400.00 open, read from the viewer row after a fresh search.
    EXPECT_EQ(TAmount::Parse(page->FrameDataBrowserPayableViewer->Value("decBalance")), TAmount::Parse("1400"));
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 1);

    boxes.clear();
    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1400"));
        // One cent more than is open. The dialog refuses it with the overpayment text, showing the
        // limit as "$ 1,400.00", and puts 1,400.00 back into the amount.
        d.edAmount->SetValue(TAmount::Parse("1400.01"));
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], Text("MessageError__Overpayment").replace("%s", "$ 1,400.00"));
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1400"));
    });
    // The refused payment left no row behind.
    EXPECT_EQ(Payments(), "1000.0000|0.0000|USD|0|CLEARED");
}

TEST_F(PayablePaymentScreens, GiroWaitsPendingAndMustNotBeDueInThePast)
{
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        // Giro mode enables the giro fields. The bank and giro id are picked by the start of their
        // item text.
        d.checkGiroPayment->click();
        EXPECT_TRUE(d.edGiroNumber->isEnabled());
        Type(d.edGiroNumber, "G-77");
        d.edBank->SetText(d.edBank->itemText(d.edBank->findText("BCA", Qt::MatchStartsWith)));
        d.edGiroId->SetText(d.edGiroId->itemText(d.edGiroId->findText("123-USD", Qt::MatchStartsWith)));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        d.edAmount->SetValue(TAmount::Parse("500"));
        // A due date of yesterday is refused and today is accepted, so the current date itself is
        // still allowed.
        d.dateDueDate->SetDate(QDate::currentDate().addDays(-1));
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("MessageError__DueDateWasPast")});
        boxes.clear();
        d.dateDueDate->SetDate(QDate::currentDate());
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
    });
    // Stored with cash amount 0, giro amount 500.00 and status pending.
    EXPECT_EQ(Payments(), "0.0000|500.0000|USD|0|PENDING");
    // Nothing moves until the giro is cleared.
    EXPECT_EQ(
        SelectText(TSql::Fill("SELECT decBalance FROM CRV_AP_Payable WHERE intPayableId = %s", {TSql::Int(payableId)})),
        "2400.0000");
}

TEST_F(PayablePaymentScreens, FiscalPaymentIsProposedInTheBaseCurrency)
{
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        EXPECT_TRUE(d.checkFiscalPayment->isEnabled());
        // Fiscal mode switches to IDR and proposes the open VAT in the base currency: 240.00 ×
        // 15,700 = 3,768,000, paid from IDR account 1111.
        d.checkFiscalPayment->click();
        EXPECT_EQ(d.edCurrencyId->Text(), "IDR");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("3768000"));
        EXPECT_EQ(d.edAccountId->text(), "1111");
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
    });
    EXPECT_EQ(Payments(), "3768000.0000|0.0000|IDR|1|CLEARED");
    // The goods balance stays 2,400.00, while the fiscal paid date is now set (ISNULL gives 0).
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', decBalance, ISNULL(dtmPaidDateFiscal)) FROM CRV_AP_Payable "
                                    "WHERE intPayableId = %s",
                                    {TSql::Int(payableId)})),
              "2400.0000|0");
}

TEST_F(PayablePaymentScreens, PayOffMovesThePayableToThePaidOffListAndCancelBringsItBack)
{
    // 1,000.00 of goods and all 240.00 of VAT are paid, so the payable has two payments and its
    // fiscal paid date is 2026-03-10.
    Pay("1000");
    Pay("240", true);
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserAPPayment;
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 2);

    // Cancelled in the date dialog: nothing happens.
    WhenDialogOpens<TDialogEditPayOff>([&](TDialogEditPayOff& d) { d.bCancel->click(); });
    payments->bPayOff->click();
    // Still one payable without a paid date.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable WHERE dtmPaidDate IS NULL"), 1);

    // The pay-off is dated 2026-03-20. The fiscal paid date keeps the 2026-03-10 set by the VAT
    // payment.
    WhenDialogOpens<TDialogEditPayOff>([&](TDialogEditPayOff& d) {
        d.datePayOffDate->SetDate(QDate(2026, 3, 20));
        d.bSave->click();
    });
    payments->bPayOff->click();
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', dtmPaidDate, dtmPaidDateFiscal) FROM CRV_AP_Payable WHERE "
                                    "intPayableId = %s",
                                    {TSql::Int(payableId)})),
              "2026-03-20|2026-03-10");
    // Once paid off, the payable leaves the open-payables list.
    EXPECT_FALSE(page->FrameDataBrowserPayableViewer->dbgBrowser->Locate("szPOId", po));

    page->pageControl->setCurrentWidget(page->tsPaidOff);
    auto* paidOff = page->FrameDataBrowserPayablePaidOff;
    // The paid-off list is searched the same way, from 2020-01-01.
    paidOff->dateFrom->SetDate(QDate(2020, 1, 1));
    QTest::keyClick(paidOff->edKeyword, Qt::Key_Return);
    ASSERT_TRUE(paidOff->dbgBrowser->Locate("szPOId", po));

    // The history shows every payment of the payable.
    const int stored = static_cast<int>(SelectCount(
        TSql::Fill("SELECT COUNT(*) FROM CRV_AP_PayablePayment WHERE intPayableId = %s", {TSql::Int(payableId)})));
    // Stays -1 unless the history dialog opens, so a dialog that never appeared fails the
    // comparison below.
    int shown = -1;
    WhenDialogOpens<TDialogEditPayablePaymentHistory>([&](TDialogEditPayablePaymentHistory& d) {
        shown = d.FrameDataBrowserAPPayment->dbgBrowser->RowCount();
        d.bCancel->click();
    });
    paidOff->bEdit->click();
    // The history is compared with the stored count rather than a fixed two.
    EXPECT_GE(stored, 2);
    EXPECT_EQ(shown, stored);

    // Delete cancels the newest payment after the question: the payable is open again.
    confirmAnswer = TModalResult::mrNo;
    // Answering no to the question leaves the payable paid off, so none is open.
    paidOff->bDelete->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable WHERE dtmPaidDate IS NULL"), 0);
    confirmAnswer = TModalResult::mrYes;
    // Answering yes reopens it. It leaves the paid-off list, and SearchViewer then expects it back
    // in the open list.
    paidOff->bDelete->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable WHERE dtmPaidDate IS NULL"), 1);
    EXPECT_FALSE(paidOff->dbgBrowser->Locate("szPOId", po));
    SearchViewer(*page);
}

TEST_F(PayablePaymentScreens, AccountLookupsOfferTheAccountsUnderTheCashAndBankParent)
{
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        // Both the payment account and the discount cash account lookups are checked. Leaf 1111
        // must be offered, while 2101 and the parent account 1 must not.
        for (TButtonEdit* edit : {d.edAccountId, d.edDiscountCashAccountId}) {
            SCOPED_TRACE(edit->objectName().toStdString());
            const QStringList offered = LookupOffers([&] { edit->ClickButton(); });
            EXPECT_TRUE(offered.contains("1111")) << offered.join(',').toStdString();
            EXPECT_FALSE(offered.contains("2101")) << offered.join(',').toStdString();
            EXPECT_FALSE(offered.contains("1")) << offered.join(',').toStdString();
        }
    });
}

TEST_F(PayablePaymentScreens, DeletingAPaymentReopensWhatItPaid)
{
    Pay("1000");
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserAPPayment;
    ASSERT_EQ(payments->dbgBrowser->RowCount(), 1);
    // Deleting the only payment brings the balance back to 2,400.00 and empties the list.
    payments->bDelete->click();
    EXPECT_EQ(Payments(), "");
    EXPECT_EQ(TAmount::Parse(page->FrameDataBrowserPayableViewer->Value("decBalance")), TAmount::Parse("2400"));
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 0);
}
TEST_F(PayablePaymentScreens, AnEditedPaymentStandsAsIfItHadBeenEnteredSo)
{
    Pay("1000");
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserAPPayment;
    ASSERT_EQ(payments->dbgBrowser->RowCount(), 1);
    // With one payment listed, edit is enabled.
    EXPECT_TRUE(payments->bEdit->isEnabled());

    WhenDialogOpens<TDialogEditAPPayment>([&](TDialogEditAPPayment& d) {
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1000"));
        EXPECT_EQ(d.datePaymentDate->Date(), QDate(2026, 3, 10));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        // More than is still open, but no more than the payment and what is open together.
        d.edAmount->SetValue(TAmount::Parse("1500"));
        d.datePaymentDate->SetDate(QDate(2026, 3, 12));
        d.bSave->click();
    });
    payments->bEdit->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // 2,400.00 − 1,500.00 = 900.00: the edit replaced the 1,000.00 rather than adding to it.
    EXPECT_EQ(TAmount::Parse(page->FrameDataBrowserPayableViewer->Value("decBalance")), TAmount::Parse("900"));
    ASSERT_EQ(payments->dbgBrowser->RowCount(), 1);
    EXPECT_EQ(TAmount::Parse(payments->Value("decAmount")), TAmount::Parse("1500"));
    // Captured before the payment is deleted and entered again below.
    const QString edited = PaymentState();
    EXPECT_TRUE(edited.contains("2026-03-12|1500.0000|0.0000|USD|0|CLEARED|1112")) << edited.toStdString();

    // The same payment entered so from the start.
    const qint64 paymentId = SelectText("SELECT intPaymentId FROM CRV_AP_PayablePayment").toLongLong();
    // Deleting first puts the payable back where it was before any payment, so the re-entered
    // 1,500.00 starts from the same open 2,400.00 as the edit did.
    Payables()->DeleteEntryPayment("W1", paymentId, payableId);
    TEntryPayablePayment p;
    p.intPayableId = payableId;
    p.dtmPaymentDate = QDateTime(QDate(2026, 3, 12), QTime());
    p.decAmount = TAmount::Parse("1500");
    p.szCurrencyId = "USD";
    p.szWorkplaceId = "W1";
    p.szGiroStatusId = "CLEARED";
    p.szAccountId = "1112";
    p.szAccountIdDiscount = "1112";
    Payables()->AddEntryPayment(p);
    const QString entered = PaymentState();
    // Equal state means the edit left the payment, cash document and journals exactly as a fresh
    // entry of 1,500.00 on 2026-03-12 makes them.
    EXPECT_EQ(edited, entered);
}
// A payment of the financial year (2026) dated into the year before through its dialog: the save
// is refused with the payable manager's text, and the payment, its cash document and journal stay.
TEST_F(PayablePaymentScreens, AnEditedPaymentIsNotMovedBeforeTheFinancialYear)
{
    Pay("1000");
    // Snapshot taken before the refused edit and compared at the end.
    const QString before = PaymentState();
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserAPPayment;
    ASSERT_EQ(payments->dbgBrowser->RowCount(), 1);
    WhenDialogOpens<TDialogEditAPPayment>([&](TDialogEditAPPayment& d) {
        // One day before financial year 2026 begins.
        d.datePaymentDate->SetDate(QDate(2025, 12, 31));
        d.bSave->click();
        d.close();
    });
    payments->bEdit->click();
    // The message fills %s with the first day of the financial year, 2026-01-01.
    EXPECT_EQ(boxes, QStringList{dm->SectionTexts(TPayableConstants::ManagerClassName())
                                     .Value(TPayable::DateAcrossFinancialYearKey())
                                     .replace("%s", "2026-01-01")});
    // An empty text on both sides would let the comparison above pass, so emptiness is ruled out
    // here.
    EXPECT_FALSE(boxes.value(0).isEmpty());
    EXPECT_EQ(PaymentState(), before);
}

// A dollar payable paid from a setting that names the rupiah cash account: the dialog shows the
// dollar amount as dollars and proposes the dollar account; the setting's account stays the choice
// whenever it is kept in the payment's currency.
TEST_F(PayablePaymentScreens, TheDialogShowsThePaymentCurrencyAndProposesAnAccountOfIt)
{
    // setting is the configured payment cash account and fiscal whether VAT mode is switched on.
    // currency and account are what the dialog must show in that case.
    struct Case
    {
        const char* name;
        const char* setting;
        bool fiscal;
        const char* currency;
        const char* account;
    };
    const Case cases[] = {
        {"the setting's account is in dollars", "1112", false, "USD", "1112"},
        {"the setting's account is in rupiah", "1111", false, "USD", "1112"},
        {"the VAT part is paid in rupiah from its own setting", "1112", true, "IDR", "1111"},
    };
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    // Each case rewrites the cash-account setting and reuses the same open page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config(TPayableConstants::ManagerClassName(), TPayableConstants::PaymentCashAccountKey(), c.setting);
        // The currency's symbol from the currency table; the amount's display format must begin
        // with it and a space.
        const QString symbol = SelectText(
            TSql::Fill("SELECT szSymbol FROM CRV_GEN_Currency WHERE szCurrencyId = %s", {TSql::Text(c.currency)}));
        WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
            if (c.fiscal)
                d.checkFiscalPayment->click();
            EXPECT_EQ(d.edCurrencyId->Text(), c.currency);
            EXPECT_EQ(d.edAccountId->text(), c.account);
            // An empty symbol would make startsWith pass for any format, so that case fails here
            // instead.
            ASSERT_FALSE(symbol.isEmpty());
            EXPECT_TRUE(d.edAmount->DisplayFormat().startsWith(symbol + " "))
                << d.edAmount->DisplayFormat().toStdString();
            boxes.clear();
            // Each case pays only 1, so the payable stays open for the next case.
            d.edAmount->SetValue(TAmount::Parse("1"));
            d.bAdd->click();
            EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
        });
    }
    // Three payments in case order: two of USD 1.00, then the fiscal one of IDR 1.00.
    EXPECT_EQ(Payments(), "1.0000|0.0000|USD|0|CLEARED / 1.0000|0.0000|USD|0|CLEARED / 1.0000|0.0000|IDR|1|CLEARED");
}
}  // namespace
