/*
 * Builds the setting the payable screen tests run in, and the helpers they drive it with. SetUp
 * empties the payable, cash, rate and journal tables, puts the real payable manager back, seeds
 * accounts, one USD rate, cash balances and the W1 configuration, logs the clerk on and sends
 * every message box into boxes. AddOrder and AddPayable store records straight through the
 * managers, so a test can start from saved data without going through the dialog. Type, Leave and
 * LookupOffers work widgets through focus and keys, and process events after each step so the
 * screens' handlers have run before the test reads anything.
 */
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/ManagerPayable.h"
#include "reference/InterfaceCurrency.h"
#include "tests/purchasing/PurchaseOrderFixture.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"

// The payable screens as the clerk of W1 works them: base currency IDR, financial year 2026; S1
// "Supplier one" bills in USD (middle rate 16,000, taxation rate 15,700 from 2026-01-01) on
// 2101 against purchases 5101; input VAT 1410. Money goes out of 1112 (USD) or 1111 (IDR, also the
// fiscal cash account), both under the cash-and-bank parent "1".
class PayableScreensTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first; everything below goes through its members, such as dm and
        // Exec.
        TWindowTest::SetUp();
        // Other tests of this program stand a double in for the payables: the real one again.
        TManagerRegistry::Register(TPayableConstants::ManagerClassName(),
                                   [] { return std::unique_ptr<IManager>(std::make_unique<TPayable>()); });
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        // Emptied so that counts and journals in a test see only its own rows; the order tables
        // are not in this list.
        for (const char* table : {"CRV_AP_PayablePayment", "CRV_AP_Payable", "CRV_CASH_CashIn", "CRV_CASH_CashOut",
                                  "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer", "CRV_GEN_ExchangeRate",
                                  "CRV_GL_Journal", "CRV_GL_JournalHistory", "CRV_GL_JournalCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        PurchaseOrderFixture::Reset([this](const QString& sql) { Exec(sql); });
        // INSERT IGNORE leaves an existing row in place, so this seeding can run before every test
        // without clashing on keys.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Cash and bank', 0, NULL, '', 1), ('6', 'Expenses', 0, NULL, '', "
            "1), ('7', 'Other', 0, NULL, '', 1)");
        // Each of these leaf accounts hangs under one of the parents 1, 6 or 7 inserted just
        // above.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1111', 'Cash IDR', 1, '1', '1'), ('1410', 'Input VAT', 1, '1', '1'), ('6900', "
            "'Less payment', 1, '6', '6'), ('7900', 'Overpayment', 1, '7', '7'), ('7110', 'Currency gain/loss', 1, "
            "'7', '7')");
        Exec("INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1111', 'IDR')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('AP', 'Payable'), ('APL', 'Pay-off'), ('CO', 'Cash "
            "out'), ('CI', 'Cash in')");
        // Every supplier row of W1 gets these accounts and annotation templates, not only S1.
        Exec(
            "UPDATE CRV_AP_Supplier SET szNickname = 'one', szAccountId = '2101', szOpponentAccountId = '5101', "
            "szDiscountAccountId = '4901', szObjectId = '15', szJournalAnnotation = 'Buy @PartyName', "
            "szDiscountAnnotation = 'Discount @PoId' WHERE szWorkplaceId = 'W1'");
        // This is the only rate row. A day before its date finds no rate, and the refusal test
        // depends on that.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate, decTaxationRate) VALUES ('W1', 'USD', 'IDR', '2026-01-01', 16100, 15900, "
            "15700)");
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15800, 100000), ('W1', '1111', 1, 1000000000)");
        // The clerk is deleted first so that AddUser creates it afresh on every run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        // own and common are the owners the keys below are filed under; Config stores every value
        // for W1.
        const QString own = TPayableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        Config(own, TPayableConstants::TransactionTypeIdKey(), "AP");
        Config(own, TPayableConstants::LessPaymentTransactionTypeIdKey(), "APL");
        Config(own, TPayableConstants::InputVatAccountKey(), "1410");
        Config(own, TPayableConstants::LessPaymentAccountKey(), "6900");
        Config(own, TPayableConstants::OverpaymentAccountKey(), "7900");
        Config(own, TPayableConstants::ViewOlderEntriesKey(), "True");
        Config(own, TPayableConstants::PaymentCashAccountKey(), "1112");
        Config(own, TPayableConstants::PaymentAmountGuardKey(), "True");
        Config(own, TPayableConstants::DefaultPaymentAnnotationKey(), "Pay @PoId @PartyNickname");
        Config(common, TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        Config(common, TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        Config(common, TCommonConstants::CashAccountIdForFiscalPaymentKey(), "1111");
        Config(common, TCommonConstants::CashAndBankParentAccountIdKey(), "1");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2026");
        Config(TCashInConstants::ManagerClassName(), TCashInConstants::TransactionTypeIdKey(), "CI");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO");
        LogOn("clerk", "W1");
        // Every message the screens show is added to boxes, in order, instead of waiting for a
        // person. Confirmations get confirmAnswer and every other kind gets mrOk.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? confirmAnswer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture is destroyed; otherwise a
        // later message would be written into a dead boxes.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Payables and Orders ask the factory again on every call rather than keeping a pointer.
    IPayable* Payables() { return dm->Factory->Get<IPayable>(TPayableConstants::ManagerClassName()); }
    IPurchaseOrder* Orders() { return dm->Factory->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName()); }

    // An order of W1 from S1 in USD at 16,200: goods of 2,500.00 less a discount of 100.00, tax base
    // 2,400.00 at 10 % VAT, so 2,640.00 in all.
    QString AddOrder(const QDate& date = QDate(2026, 3, 2))
    {
        // The discount and the tax base are set on the order directly; nothing here derives them
        // from the line.
        TEntryPurchaseOrder o = PurchaseOrderFixture::Order(date);
        o.decTaxRate = 0.1;
        o.decDiscount = TAmount::Parse("100");
        o.decTaxBase = TAmount::Parse("2400");
        o.szPaymentTermId = "NET30";
        o.Items.push_back(PurchaseOrderFixture::Line("P2", 1, "2500", false));
        Orders()->AddEntry(o);
        return o.szPOId;
    }
    // The payable of such an order as the dialog stores it: rate 15,800, taxation rate 15,700.
    qint64 AddPayable(const QString& poId, const char* invoiceId = "INV-7")
    {
        // The same figures as AddOrder's order, with the invoice date fixed to AddOrder's default
        // day even when the order has another date.
        TEntryPayable r;
        r.szWorkplaceId = "W1";
        r.szPOId = poId;
        r.szInvoiceId = QString::fromLatin1(invoiceId);
        r.szSupplierId = "S1";
        r.szPaymentTermId = "NET30";
        r.decAmount = TAmount::Parse("2640");
        r.decDiscountAmount = TAmount::Parse("100");
        r.decTaxBaseAmount = TAmount::Parse("2400");
        r.szCurrencyId = "USD";
        r.decExchangeRate = 15800;
        r.decTaxationExchangeRate = 15700;
        r.isTaxable = true;
        r.dtmInvoiceDate = QDateTime(QDate(2026, 3, 2), QTime());
        Payables()->AddEntry(r, "clerk", true);
        return r.intPayableId;
    }
    int Count(const char* sql) { return SelectCount(QString::fromLatin1(sql)); }

    // The field gets focus and that event is handled before selectAll, so the typed text replaces
    // what the field held. An empty text is sent as Delete, because typing an empty string presses
    // no key and would leave the old value.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
    }
    // Focusing w first means that moving to next always gives w a focus-out. TakeOver relies on
    // that focus-out to make the dialog act on a finished entry.
    static void Leave(QWidget* w, QWidget* next)
    {
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }

    // Presses a lookup button, searches everything and gives the first column of the rows offered.
    static QStringList LookupOffers(const std::function<void()>& press)
    {
        QStringList ids;
        bool done = false;
        // The lookup is expected to be modal and to run its own event loop, so the work is done by
        // a timer polling every 10 ms inside that loop, not after press returns.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Ticks that come before the lookup is the active modal widget just wait for the next
            // one.
            auto* lookup = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
            if (!lookup)
                return;
            // The timer stops at once, so the rows are read only once.
            poll.stop();
            QLineEdit* edit = lookup->FrameDataRetriever->edKeyword;
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            TQueryModel* model = lookup->FrameDataRetriever->dsRetriever;
            for (int r = 0; r < model->rowCount(); ++r)
                ids << model->DisplayText(model->RowOf(model->index(r, 0)), 0);
            lookup->done(TModalResult::mrCancel);
            done = true;
        });
        poll.start();
        press();
        // If press has already returned, events are processed here until the timer has done its
        // work. After 5 seconds it gives up and returns what it has, which is empty if no lookup
        // appeared.
        for (QDeadlineTimer deadline(5000); !done && !deadline.hasExpired();)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return ids;
    }

    QStringList boxes;
    // The answer the hook gives to confirmations; a test may change it before an action.
    int confirmAnswer = TModalResult::mrYes;
};
