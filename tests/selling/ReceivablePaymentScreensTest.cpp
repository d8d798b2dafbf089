#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "selling/Dialog_EditARPayment.h"
#include "selling/Frame_DataBrowserARPayment.h"
#include "selling/Frame_WrapperARPayment.h"
#include "selling/InterfaceReceivable.h"
#include "tests/purchasing/SupplierReferences.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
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
        Exec("DELETE FROM CRV_AR_ReceivablePayment");
        Exec("DELETE FROM CRV_AR_Receivable");
        Exec("DELETE FROM CRV_AR_Customer");
        Exec(
            "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
            "szObjectId, szAccountId, szOpponentAccountId, isActive) VALUES ('W1', 'C1', 'Cahaya', 'cahaya', 'USD', "
            "'15', '2101', '5101', 1)");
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
        Config(own, TReceivableConstants::PaymentAmountGuardKey(), "True");
        Config(own, TReceivableConstants::DefaultPaymentAnnotationKey(), "Payment @InvoiceId @PartyName");
        LogOn("clerk", "W1");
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
    QString Text(const QString& key) { return dm->SectionTexts("DialogEditARPayment").Value(key); }

    // The payment page of the main window, its viewer on the invoice.
    TFrameWrapperARPayment* OpenPage(TFormMain& main, const QString& invoiceId)
    {
        QTest::mouseClick(main.bARPayment, Qt::LeftButton);
        auto* page = main.PageControl->widget(0)->findChild<TFrameWrapperARPayment*>();
        if (!page)
            return nullptr;
        auto* viewer = page->FrameDataBrowserReceivableViewer;
        viewer->dateFrom->SetDate(QDate(2020, 1, 1));
        QTest::keyClick(viewer->edKeyword, Qt::Key_Return);
        EXPECT_TRUE(viewer->dbgBrowser->Locate("szInvoiceId", invoiceId));
        return page;
    }
    int Payments() { return SelectCount("SELECT COUNT(*) FROM CRV_AR_ReceivablePayment"); }

    QStringList boxes;
};

TEST_F(ReceivablePaymentScreens, GuardRefusesMoreThanIsDueAndResetsTheAmount)
{
    TFormMain main;
    TFrameWrapperARPayment* page = OpenPage(main, "SI-1");
    ASSERT_TRUE(page);
    auto* payments = page->FrameDataBrowserARPayment;
    EXPECT_TRUE(payments->bAdd->isEnabled());
    EXPECT_FALSE(payments->bEdit->isEnabled());
    WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
        EXPECT_EQ(d.edInvoiceId->text(), "SI-1");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1200"));
        EXPECT_EQ(d.edAccountId->text(), "1112");
        EXPECT_EQ(d.edAnnotation->text(), "Payment SI-1 Cahaya");
        d.edAmount->SetValue(TAmount::Parse("1200.0001"));
        EXPECT_EQ(d.edAmount->Value().ToString().toStdString(), "1200.0001");
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].toStdString(), Text("MessageError__Overpayment").replace("%s", "$ 1,200.00").toStdString());
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("1200"));

        // The VAT part paid in the base currency: 132.00 at 15,350.
        d.checkFiscalPayment->click();
        EXPECT_EQ(d.edCurrencyId->Text(), "IDR");
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("2026200"));
        d.close();
    });
    payments->bAdd->click();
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
    const Case cases[] = {
        {"SI-2", "300", "MsgErr__ReturnPaymentAmountMustBeNegative"},
        {"SI-2", "-300.0001", "MessageError__Overpayment"},
        {"SI-1", "-5", "MsgErr__NegativePaymentAmountOnlyAllowedForReturn"},
        {"SI-1", "0", "MsgErr__PaymentAmountNeverDefined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.invoice) + " " + c.amount);
        boxes.clear();
        TFormMain main;
        TFrameWrapperARPayment* page = OpenPage(main, QString::fromLatin1(c.invoice));
        ASSERT_TRUE(page);
        WhenDialogOpens<TDialogEditARPayment>([&](TDialogEditARPayment& d) {
            if (QLatin1String(c.invoice) == QLatin1String("SI-2"))
                EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("-300"));
            d.edAmount->SetValue(TAmount::Parse(QString::fromLatin1(c.amount)));
            d.bAdd->click();
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].startsWith(Text(c.key).section('%', 0, 0))) << boxes[0].toStdString();
            d.close();
        });
        page->FrameDataBrowserARPayment->bAdd->click();
    }
    EXPECT_EQ(Payments(), 0);
}
}  // namespace
