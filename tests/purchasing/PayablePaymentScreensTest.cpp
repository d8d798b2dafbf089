#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "purchasing/Dialog_EditAPPayment.h"
#include "purchasing/Dialog_EditPayOff.h"
#include "purchasing/Dialog_EditPayablePaymentHistory.h"
#include "purchasing/Frame_DataBrowserAPPayment.h"
#include "purchasing/Frame_WrapperAPPayment.h"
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
        PayableScreensTest::SetUp();
        po = AddOrder();
        payableId = AddPayable(po);
    }
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditAPPayment").Value(key); }

    // The payment page of the main window, its viewer on the payable.
    TFrameWrapperAPPayment* OpenPage(TFormMain& main)
    {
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
        viewer->dateFrom->SetDate(QDate(2020, 1, 1));
        QTest::keyClick(viewer->edKeyword, Qt::Key_Return);
        EXPECT_TRUE(viewer->dbgBrowser->Locate("szPOId", po));
    }
    // Opens the payment dialog from the list, lets drive act on it, and closes it.
    void WithPaymentDialog(TFrameWrapperAPPayment& page, const std::function<void(TDialogEditAPPayment&)>& drive)
    {
        WhenDialogOpens<TDialogEditAPPayment>([&](TDialogEditAPPayment& d) {
            drive(d);
            d.close();
        });
        page.FrameDataBrowserAPPayment->bAdd->click();
    }
    QString Payments()
    {
        return SelectText(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', decAmount, decGiroAmount, szCurrencyId, isFiscalPayment, "
            "szGiroStatusId) ORDER BY intPaymentId SEPARATOR ' / '), '') FROM CRV_AP_PayablePayment");
    }
    void Pay(const char* amount, bool fiscal = false)
    {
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

    QString po;
    qint64 payableId = 0;
};

TEST_F(PayablePaymentScreens, CashIsSettledAndTheGuardKeepsToWhatIsOpen)
{
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserAPPayment;
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 0);
    EXPECT_TRUE(payments->bAdd->isEnabled());
    EXPECT_FALSE(payments->bEdit->isEnabled());
    EXPECT_TRUE(payments->bPayOff->isEnabled());

    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        EXPECT_EQ(d.edPOId->text(), po);
        EXPECT_EQ(d.edCurrencyId->Text(), "USD");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2400"));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        EXPECT_EQ(d.edAccountName->text(), "Bank USD");
        EXPECT_EQ(d.edAnnotation->text(), "Pay " + po + " one");
        d.edAmount->SetValue(TAmount::Parse("1000"));
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
    });
    EXPECT_EQ(Payments(), "1000.0000|0.0000|USD|0|CLEARED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);

    SearchViewer(*page);
    EXPECT_EQ(TAmount::Parse(page->FrameDataBrowserPayableViewer->Value("decBalance")), TAmount::Parse("1400"));
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 1);

    boxes.clear();
    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1400"));
        d.edAmount->SetValue(TAmount::Parse("1400.01"));
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0], Text("MessageError__Overpayment").replace("%s", "$ 1,400.00"));
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1400"));
    });
    EXPECT_EQ(Payments(), "1000.0000|0.0000|USD|0|CLEARED");
}

TEST_F(PayablePaymentScreens, GiroWaitsPendingAndMustNotBeDueInThePast)
{
    TFormMain main;
    TFrameWrapperAPPayment* page = OpenPage(main);
    ASSERT_TRUE(page);
    WithPaymentDialog(*page, [&](TDialogEditAPPayment& d) {
        d.checkGiroPayment->click();
        EXPECT_TRUE(d.edGiroNumber->isEnabled());
        Type(d.edGiroNumber, "G-77");
        d.edBank->SetText(d.edBank->itemText(d.edBank->findText("BCA", Qt::MatchStartsWith)));
        d.edGiroId->SetText(d.edGiroId->itemText(d.edGiroId->findText("123-USD", Qt::MatchStartsWith)));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        d.edAmount->SetValue(TAmount::Parse("500"));
        d.dateDueDate->SetDate(QDate::currentDate().addDays(-1));
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("MessageError__DueDateWasPast")});
        boxes.clear();
        d.dateDueDate->SetDate(QDate::currentDate());
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
    });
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
        d.checkFiscalPayment->click();
        EXPECT_EQ(d.edCurrencyId->Text(), "IDR");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("3768000"));
        EXPECT_EQ(d.edAccountId->text(), "1111");
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("Info__PaymentProcessSucceeded")});
    });
    EXPECT_EQ(Payments(), "3768000.0000|0.0000|IDR|1|CLEARED");
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', decBalance, ISNULL(dtmPaidDateFiscal)) FROM CRV_AP_Payable "
                                    "WHERE intPayableId = %s",
                                    {TSql::Int(payableId)})),
              "2400.0000|0");
}

TEST_F(PayablePaymentScreens, PayOffMovesThePayableToThePaidOffListAndCancelBringsItBack)
{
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
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable WHERE dtmPaidDate IS NULL"), 1);

    WhenDialogOpens<TDialogEditPayOff>([&](TDialogEditPayOff& d) {
        d.datePayOffDate->SetDate(QDate(2026, 3, 20));
        d.bSave->click();
    });
    payments->bPayOff->click();
    EXPECT_EQ(SelectText(TSql::Fill("SELECT CONCAT_WS('|', dtmPaidDate, dtmPaidDateFiscal) FROM CRV_AP_Payable WHERE "
                                    "intPayableId = %s",
                                    {TSql::Int(payableId)})),
              "2026-03-20|2026-03-10");
    EXPECT_FALSE(page->FrameDataBrowserPayableViewer->dbgBrowser->Locate("szPOId", po));

    page->pageControl->setCurrentWidget(page->tsPaidOff);
    auto* paidOff = page->FrameDataBrowserPayablePaidOff;
    paidOff->dateFrom->SetDate(QDate(2020, 1, 1));
    QTest::keyClick(paidOff->edKeyword, Qt::Key_Return);
    ASSERT_TRUE(paidOff->dbgBrowser->Locate("szPOId", po));

    // The history shows every payment of the payable.
    const int stored = static_cast<int>(SelectCount(
        TSql::Fill("SELECT COUNT(*) FROM CRV_AP_PayablePayment WHERE intPayableId = %s", {TSql::Int(payableId)})));
    int shown = -1;
    WhenDialogOpens<TDialogEditPayablePaymentHistory>([&](TDialogEditPayablePaymentHistory& d) {
        shown = d.FrameDataBrowserAPPayment->dbgBrowser->RowCount();
        d.bCancel->click();
    });
    paidOff->bEdit->click();
    EXPECT_GE(stored, 2);
    EXPECT_EQ(shown, stored);

    // Delete cancels the newest payment after the question: the payable is open again.
    confirmAnswer = TModalResult::mrNo;
    paidOff->bDelete->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CRV_AP_Payable WHERE dtmPaidDate IS NULL"), 0);
    confirmAnswer = TModalResult::mrYes;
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
    payments->bDelete->click();
    EXPECT_EQ(Payments(), "");
    EXPECT_EQ(TAmount::Parse(page->FrameDataBrowserPayableViewer->Value("decBalance")), TAmount::Parse("2400"));
    EXPECT_EQ(payments->dbgBrowser->RowCount(), 0);
}
}  // namespace
