/*
 * GUI tests of the issued-checks wrapper over its cash-out, payable and receivable check tabs. The
 * fixture empties the cash-out, balance, layer and journal tables and seeds currencies, accounts,
 * an object, a subject, a 100 USD balance on 1112 at 15,020, a clerk and the configuration. It
 * then logs the clerk on and installs a dialog hook that records every message and answers Yes.
 * Each test writes its documents through the managers, shows a wrapper, switches tab, searches,
 * selects a row and clicks Apply. It then checks the message texts, statuses, balances and journal
 * lines that the click left. Snapshot folds the stored state into one string, so a refused Apply
 * can be shown to change nothing.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Frame_DataBrowserCashChecks.h"
#include "cash/Frame_DataBrowserPaymentChecks.h"
#include "cash/Frame_WrapperIssuedChecks.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "purchasing/InterfacePayable.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceReceivable.h"
#include "tests/support/WindowTest.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

namespace {
QDate D(int y, int m, int d)
{
    return QDate(y, m, d);
}
}  // namespace

// W1 pays in USD from 1112 (base currency IDR) to 6105; the clerk is an administrator of W1.
class IssuedChecksScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        for (const char* table : {"CRV_CASH_CashOut", "CRV_CASH_CashBalance", "CRV_CASH_CashFlowLayer",
                                  "CRV_GL_JournalItem", "CRV_GL_Journal", "CRV_GL_JournalCounter"})
            Exec(QStringLiteral("DELETE FROM %1").arg(table));
        AddWorkplaces({"W1"});
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
            "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy, isParent) VALUES ('1', 'Assets', 0, NULL, '', 1), ('6', 'Expenses', 0, NULL, '', 1), "
            "('7', 'Other', 0, NULL, '', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1112', 'Bank USD', 1, '1', '1'), ('6105', 'Office expense', 1, '6', '6'), "
            "('7110', 'Currency gain/loss', 1, '7', '7')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        // A plain INSERT works because the table was just emptied; clearing a 60 USD giro from
        // this 100 leaves the 40 that the first test expects.
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1112', 15020, 100)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        auto* config = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        // IDR is the base currency, 7110 takes currency gains and losses, and cash-outs book under
        // transaction type CO.
        config->UpdateConfig(TCurrencyConstants::ManagerClassName(), "W1", TCurrencyConstants::BaseCurrencyIdKey(),
                             "IDR");
        config->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(), "2025");
        config->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1",
                             TCommonConstants::CurrencyGainLostAccountIdKey(), "7110");
        config->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1",
                             TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        config->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1", TCommonConstants::ValueAddedTaxVATIdKey(),
                             "");
        config->UpdateConfig(TCashOutConstants::ManagerClassName(), "W1", TCashOutConstants::TransactionTypeIdKey(),
                             "CO");
        LogOn("clerk", "W1");
        // Every kind of dialog, question or error, is answered Yes and its text appended to boxes,
        // so a refused action shows up as an extra message rather than a blocked test.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrYes;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ICashOut* CashOut() { return dm->Factory->Get<ICashOut>(TCashOutConstants::ManagerClassName()); }
    // Writes one pending cash-out dated 2025-05-06 through the manager: 60 USD at 15,600 drawn on
    // 1112, with a single item on 6105 for the same 60 so that items and total agree. The type
    // argument sets szCashTypeId. The returned id is the entry's intTransactionId read after
    // AddEntry, which the test passes to GetGiroStatusId.
    qint64 Giro(const QString& id, const QString& giroNumber, const QDate& due, const QString& type = "Out")
    {
        TEntryCashOut e;
        e.szCashTypeId = type;
        e.szCashOutId = id;
        e.szWorkplaceId = "W1";
        e.szObjectId = "15";
        e.dtmDate = QDateTime(D(2025, 5, 6), QTime(0, 0));
        e.szGiroNumber = giroNumber;
        e.dtmDueDate = QDateTime(due, QTime(0, 0));
        e.szPayeeId = "Supplier";
        e.szGiroStatusId = "PENDING";
        e.szAccountId = "1112";
        e.decAmount = TAmount::Parse("60");
        e.szCurrencyId = "USD";
        e.decExchangeRate = 15600;
        auto item = std::make_unique<TEntryCashOutItem>();
        item->szWorkplaceId = "W1";
        item->szAccountId = "6105";
        item->szSubjectId = "11";
        item->decAmount = e.decAmount;
        e.Items.push_back(std::move(item));
        CashOut()->AddEntry(e, false);
        return e.intTransactionId;
    }
    static void SearchRange(TFrameDataBrowser& frame, const QDate& from, const QDate& to)
    {
        // lblSearchDefault is clicked only while pnlSearch is showing. Both dates are then set and
        // bSearchAdvance runs the search, whose rows the tests count through dbgBrowser.
        if (!frame.pnlSearch->isHidden())
            QTest::mouseClick(frame.lblSearchDefault, Qt::LeftButton);
        frame.dateFrom->SetDate(from);
        frame.dateTo->SetDate(to);
        frame.bSearchAdvance->click();
    }
    static void Choose(TPickEdit* edit, const QString& status)
    {
        // The item text is rebuilt with THelper::PickText from the status alone, so it must match
        // the list's text exactly; nothing reports a status that the list lacks.
        edit->setCurrentIndex(edit->findText(THelper::PickText(status, QString())));
    }
    // Reads the shipped language written in SetUp, so assertions follow the wording the user sees
    // instead of hard-coded strings.
    QString Text(const QString& section, const QString& key) { return dm->SectionTexts(section).Value(key); }
    QString Snapshot()
    {
        // Joins three parts with '|': each cash-out's id and status in id order, every balance,
        // and the number of journal items. Equal snapshots before and after an action mean none of
        // them changed.
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT(szCashOutId, szGiroStatusId) ORDER BY szCashOutId) "
            "FROM CRV_CASH_CashOut), (SELECT GROUP_CONCAT(decBalance) FROM CRV_CASH_CashBalance), "
            "(SELECT COUNT(*) FROM CRV_GL_JournalItem))");
    }
    QStringList boxes;
};

TEST_F(IssuedChecksScreens, CashOutTabChangesTheStatusOfTheSelectedGiro)
{
    ASSERT_TRUE(TWindowRegistry::FindFrame("TFrameWrapperIssuedChecks"));  // bIssuedChecks is live
    // CO-1's id is kept so that its status can be read straight from the manager after each click.
    const qint64 july = Giro("CO-1", "GR-7", D(2025, 7, 10));
    Giro("CO-2", "GR-8", D(2025, 8, 20));
    Giro("CO-3", "", D(2025, 7, 12));                        // no giro number
    Giro("CO-4", "GR-9", D(2025, 7, 15), "PayablePayment");  // cleared through its payment
    TFrameWrapperIssuedChecks wrapper;
    wrapper.resize(1000, 700);
    wrapper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wrapper));
    EXPECT_EQ(wrapper.pageControl->currentWidget(), wrapper.tsCashInChecks);
    wrapper.pageControl->setCurrentWidget(wrapper.tsCashOutChecks);
    TFrameDataBrowserCashOutChecks& frame = *wrapper.FrameDataBrowserCashOutChecks;
    // On this tab giros only change status: adding and deleting are hidden, and Apply stays
    // disabled until a search lists a giro.
    EXPECT_TRUE(frame.bAdd->isHidden());
    EXPECT_TRUE(frame.bDelete->isHidden());
    EXPECT_FALSE(frame.bApply->isEnabled());

    SearchRange(frame, D(2026, 1, 1), D(2026, 1, 31));  // nothing due: nothing to choose or apply
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    EXPECT_FALSE(frame.edGiroStatusId->isEnabled());
    EXPECT_FALSE(frame.bApply->isEnabled());

    // Three giros are due in July (CO-1 on the 10th, CO-3 on the 12th, CO-4 on the 15th), yet one
    // row is expected: CO-3 has no giro number and CO-4 is a PayablePayment.
    SearchRange(frame, D(2025, 7, 1), D(2025, 7, 31));
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame.Value("szCashOutId"), "CO-1");
    EXPECT_TRUE(frame.edGiroStatusId->isEnabled());
    ASSERT_TRUE(frame.bApply->isEnabled());

    // no status chosen
    frame.edGiroStatusId->setCurrentIndex(-1);
    frame.bApply->click();
    EXPECT_EQ(boxes, QStringList{Text("FrameDataBrowserCashOutChecks", "MessageError__GiroStatusMustBeSelected")});
    EXPECT_EQ(CashOut()->GetGiroStatusId(july), "PENDING");

    // its own status: no question, nothing changes
    boxes.clear();
    Choose(frame.edGiroStatusId, "PENDING");
    frame.bApply->click();
    EXPECT_TRUE(boxes.isEmpty());

    // cleared after the question: the layer pays and the journal is booked
    Choose(frame.edGiroStatusId, "CLEARED");
    // The hook answers the clearance question Yes, and the balance drops from 100 to 100 − 60 =
    // 40.
    frame.bApply->click();
    EXPECT_EQ(boxes, QStringList{Text("FrameDataBrowserCashOutChecks", "Confirmation__CheckClearance")});
    EXPECT_EQ(CashOut()->GetGiroStatusId(july), "CLEARED");
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance"), "40.0000");
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(frame.Value("szGiroStatusId"), "CLEARED");  // searched again

    // a second click on the same status asks nothing and takes nothing twice
    boxes.clear();
    frame.bApply->click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance"), "40.0000");

    // rejected after its journal was posted: refused, nothing changed
    Exec("UPDATE CRV_GL_Journal SET isPosted = 1");
    const QString before = Snapshot();
    Choose(frame.edGiroStatusId, "REJECTED");
    frame.bApply->click();
    EXPECT_EQ(boxes, QStringList({Text("FrameDataBrowserCashOutChecks", "Confirmation__CheckRejected"),
                                  Text("TCashOut", "Exception__JournalEntryNotFound")}));
    EXPECT_EQ(Snapshot(), before);
}

// The payable tab over the real payables of supplier S1 (owed on 2101, USD at 15,800): a pending
// giro of an invoice and the pending refund of a return, whatever their due dates; a cleared giro
// is listed but cannot be applied again.
TEST_F(IssuedChecksScreens, PayableTabClearsAPendingGiroAndAReturnsRefund)
{
    // The return's refund is written as a cash-in, so cash-in rows are removed too.
    for (const char* table : {"CRV_AP_PayablePayment", "CRV_AP_Payable", "CRV_CASH_CashIn"})
        Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    Exec("DELETE FROM CRV_AP_Supplier WHERE szWorkplaceId = 'W1' AND szSupplierId = 'S1'");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('2101', 'Trade payables', 1, '1', '1'), ('6900', 'Less payment', 1, '6', '6'), ('7900', "
        "'Overpayment', 1, '7', '7')");
    Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in')");
    // The USD rates become 16,100 selling and 15,900 buying, neither equal to the payables'
    // 15,800. The 6,320,000 debit checked later (400 × 15,800) can therefore only come from the
    // payable's own rate.
    Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'W1' AND szFromCurrencyId = 'USD'");
    Exec(
        "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
        "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 16100, 15900)");
    Exec(
        "INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szNickname, szCurrencyId, "
        "szObjectId, szAccountId) VALUES ('W1', 'S1', 'Supplier one', 'one', 'USD', '15', '2101')");
    // The bank layer on 1112 is set to 10,000 at the payables' rate of 15,800.
    Exec("UPDATE CRV_CASH_CashBalance SET decExchangeRate = 15800, decBalance = 10000 WHERE szAccountId = '1112'");
    auto* config = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // Cash-ins book under type CI, inserted above; the refund's journal lines are found by that
    // type at the end.
    config->UpdateConfig(TCashInConstants::ManagerClassName(), "W1", TCashInConstants::TransactionTypeIdKey(), "CI");
    for (const auto& [key, account] : {std::pair{TPayableConstants::LessPaymentAccountKey(), "6900"},
                                       std::pair{TPayableConstants::OverpaymentAccountKey(), "7900"}})
        config->UpdateConfig(TPayableConstants::ManagerClassName(), "W1", key, account);
    auto* payables = dm->Factory->Get<IPayable>(TPayableConstants::ManagerClassName());
    // Writes a beginning-balance payable of S1 dated 2025-06-02 at 15,800, with the tax base equal
    // to the amount. isReturn chooses RET-1 or INV-1, and the id is read back from the entry after
    // AddEntry.
    const auto addPayable = [&](const char* amount, bool isReturn) {
        TEntryPayable r;
        r.szWorkplaceId = "W1";
        r.szSupplierId = "S1";
        r.szInvoiceId = isReturn ? "RET-1" : "INV-1";
        r.decAmount = TAmount::Parse(amount);
        r.decTaxBaseAmount = r.decAmount;
        r.szCurrencyId = "USD";
        r.decExchangeRate = 15800;
        r.decTaxationExchangeRate = 15800;
        r.isReturn = isReturn;
        r.isBeginningBalance = true;
        r.dtmInvoiceDate = QDateTime(D(2025, 6, 2), QTime(0, 0));
        payables->AddEntry(r, "clerk", true);
        return r.intPayableId;
    };
    // Writes a giro payment dated 2025-06-10 against a payable, drawn on 1112 in USD with the
    // given number, status and due date; the payment id is read back after AddEntryPayment.
    const auto pay = [&](qint64 payableId, const char* giro, const QString& number, const QString& status,
                         const QDate& due) {
        TEntryPayablePayment p;
        p.intPayableId = payableId;
        p.dtmPaymentDate = QDateTime(D(2025, 6, 10), QTime(0, 0));
        p.decGiroAmount = TAmount::Parse(giro);
        p.szCurrencyId = "USD";
        p.szGiroNumber = number;
        p.dtmDueDate = QDateTime(due, QTime(0, 0));
        p.szWorkplaceId = "W1";
        p.szGiroStatusId = status;
        p.szAccountId = "1112";
        p.szAnnotation = "giro";
        payables->AddEntryPayment(p);
        return p.intPaymentId;
    };
    // An invoice of 1,000 gets a pending 400 giro and a cleared 100 giro, and a return of 300 gets
    // a pending 300 refund: three giros in all.
    const qint64 invoice = addPayable("1000", false);
    const qint64 giro = pay(invoice, "400", "GR-400", "PENDING", D(2025, 7, 10));
    const qint64 cleared = pay(invoice, "100", "GR-100", "CLEARED", D(2025, 6, 30));
    const qint64 returned = addPayable("300", true);
    const qint64 refund = pay(returned, "300", "GR-300", "PENDING", D(2025, 8, 1));
    // Lists cash-outs, then cash-ins, each as "id status amount" in transaction order, joined by '
    // / '. CONCAT_WS skips a NULL part, so while no cash-in exists there is no ' / ' at all.
    const auto documents = [&] {
        return SelectText(
            "SELECT CONCAT_WS(' / ', (SELECT GROUP_CONCAT(CONCAT(szCashOutId, ' ', szGiroStatusId, ' ', decAmount) "
            "ORDER BY intTransactionId) FROM CRV_CASH_CashOut), (SELECT GROUP_CONCAT(CONCAT(szCashInId, ' ', "
            "szGiroStatusId, ' ', decAmount) ORDER BY intTransactionId) FROM CRV_CASH_CashIn))");
    };
    // Only the cleared 100 payment has a cash-out, named PP followed by its payment id.
    EXPECT_EQ(documents(), QStringLiteral("PP%1 CLEARED 100.0000").arg(cleared));  // pending giros move nothing yet

    TFrameWrapperIssuedChecks wrapper;
    wrapper.resize(1000, 700);
    wrapper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wrapper));
    // the payables are built: their tab is live, with no "not available" hint
    EXPECT_EQ(wrapper.tsPayableChecks->findChild<QLabel*>("lblNotAvailable"), nullptr);
    wrapper.pageControl->setCurrentWidget(wrapper.tsPayableChecks);
    ASSERT_TRUE(wrapper.FrameDataBrowserPayableChecks);
    TFrameDataBrowserPayableChecks& frame = *wrapper.FrameDataBrowserPayableChecks;
    SearchRange(frame, D(2030, 1, 1), D(2030, 1, 31));  // the date range does not limit the list
    // All three giros are listed, including the cleared GR-100, although none is due in 2030.
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 3);

    // Walks the rows, making each one current until the giro number matches; when none does, the
    // last row stays current and false is returned.
    const auto select = [&](const QString& number) {
        for (int row = 0; row < frame.dbgBrowser->RowCount(); ++row) {
            frame.dbgBrowser->SetCurrentRow(row);
            if (frame.Value("szGiroNumber") == number)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(select("GR-100"));
    EXPECT_FALSE(frame.bApply->isEnabled());
    ASSERT_TRUE(select("GR-400"));
    ASSERT_TRUE(frame.bApply->isEnabled());
    frame.bApply->click();
    const QString confirm = Text("FrameDataBrowserPayableChecks", "Confirmation__CheckClearance");
    EXPECT_EQ(boxes, QStringList{confirm});
    // Clearing GR-400 adds cash-out PP followed by its payment id, for 400, after the earlier one.
    EXPECT_EQ(documents(), QStringLiteral("PP%1 CLEARED 100.0000,PP%2 CLEARED 400.0000").arg(cleared).arg(giro));
    EXPECT_EQ(payables->GetEntryPayment(giro)->szGiroStatusId, "CLEARED");
    // The invoice keeps 1,000 − 100 − 400 = 500. The next check joins journal items to the 400
    // cash-out by rebuilding its szJournalReferenceId from date, type, object and sequence joined
    // with dots.
    EXPECT_EQ(
        SelectText(TSql::Fill("SELECT decBalance FROM CRV_AP_Payable WHERE intPayableId = %s", {TSql::Int(invoice)})),
        "500.0000");
    // the payable account is debited at the payable's rate: 400 x 15,800
    EXPECT_EQ(
        SelectText(
            "SELECT GROUP_CONCAT(i.decDebit) FROM CRV_GL_JournalItem i JOIN CRV_CASH_CashOut c ON "
            "c.szJournalReferenceId = CONCAT_WS('.', i.dtmDate, i.szTranscTypeId, i.szObjectId, i.intSequence) WHERE "
            "i.szAccountId = '2101' AND c.decAmount = 400"),
        "6320000.0000");
    // The list was searched again after the click, so the row is selected anew before it is read.
    ASSERT_TRUE(select("GR-400"));
    EXPECT_EQ(frame.Value("szGiroStatusId"), "CLEARED");  // searched again
    EXPECT_FALSE(frame.bApply->isEnabled());

    // the return's refund comes in through its own cash-in, cleared with the giro
    boxes.clear();
    // Its cash-in is named PPR followed by the refund's payment id and appears after the ' / '.
    ASSERT_TRUE(select("GR-300"));
    ASSERT_TRUE(frame.bApply->isEnabled());
    frame.bApply->click();
    EXPECT_EQ(boxes, QStringList{confirm});
    EXPECT_EQ(documents(), QStringLiteral("PP%1 CLEARED 100.0000,PP%2 CLEARED 400.0000 / PPR%3 CLEARED 300.0000")
                               .arg(cleared)
                               .arg(giro)
                               .arg(refund));
    EXPECT_EQ(payables->GetEntryPayment(refund)->szGiroStatusId, "CLEARED");
    // The refund's cash-in books against the payable account 2101 under type CI.
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szTranscTypeId = 'CI' AND szAccountId = "
                          "'2101'"),
              0);
}

// Two lists show one pending giro of a receivable; clearing it from both makes one cash-in.
TEST_F(IssuedChecksScreens, ReceivableTabClearsAPendingGiroOnce)
{
    // Receivable data and cash-ins are removed, so the single cash-in expected later is the only
    // one.
    Exec("DELETE FROM CRV_AR_ReceivablePayment");
    Exec("DELETE FROM CRV_AR_Receivable");
    Exec("DELETE FROM CRV_CASH_CashIn");
    Exec("DELETE FROM CRV_AR_Customer WHERE szWorkplaceId = 'W1' AND szCustomerId = 'C9'");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('1140', 'Receivables', 1, '1', '1')");
    Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in')");
    Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'W1' AND szFromCurrencyId = 'USD'");
    // The rates are 15,500 selling and 15,300 buying. The layer checked at the end sits at 15,400,
    // the receivable's own rate, so neither table rate is used.
    Exec(
        "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
        "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2025-01-01', 15500, 15300)");
    Exec(
        "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId, "
        "szObjectId, szAccountId) VALUES ('W1', 'C9', 'Cahaya', 'cahaya', 'USD', '15', '1140')");
    dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig(TCashInConstants::ManagerClassName(), "W1", TCashInConstants::TransactionTypeIdKey(), "CI");
    auto* receivables = dm->Factory->Get<IReceivable>(TReceivableConstants::ManagerClassName());
    // A beginning-balance receivable of 1,200 USD at 15,400, dated 2025-06-02.
    TEntryReceivable r;
    r.szWorkplaceId = "W1";
    r.szCustomerId = "C9";
    r.decAmount = TAmount::Parse("1200");
    r.szCurrencyId = "USD";
    r.decExchangeRate = 15400;
    r.decTaxationExchangeRate = 15400;
    r.isBeginningBalance = true;
    r.dtmInvoiceDate = QDateTime(D(2025, 6, 2), QTime(0, 0));
    receivables->AddEntry(r, "clerk");
    // A pending 500 giro against it, due 2025-07-10 and drawn on 1112.
    TEntryReceivablePayment p;
    p.intReceivableId = r.intReceivableId;
    p.dtmPaymentDate = QDateTime(D(2025, 6, 10), QTime(0, 0));
    p.decGiroAmount = TAmount::Parse("500");
    p.szCurrencyId = "USD";
    p.szGiroNumber = "GR-500";
    p.dtmDueDate = QDateTime(D(2025, 7, 10), QTime(0, 0));
    p.szWorkplaceId = "W1";
    p.szGiroStatusId = "PENDING";
    p.szAccountId = "1112";
    receivables->AddEntryPayment(p);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashIn"), 0);  // a pending giro moves nothing yet

    // Both windows are opened and searched before either click, so both lists hold the giro as
    // PENDING when Apply is pressed.
    TFrameWrapperIssuedChecks first, second;
    for (TFrameWrapperIssuedChecks* wrapper : {&first, &second}) {
        wrapper->resize(1000, 700);
        wrapper->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wrapper));
        wrapper->pageControl->setCurrentWidget(wrapper->tsReceivableChecks);
        ASSERT_TRUE(wrapper->FrameDataBrowserReceivableChecks);
        SearchRange(*wrapper->FrameDataBrowserReceivableChecks, D(2030, 1, 1), D(2030, 1, 31));
        ASSERT_EQ(wrapper->FrameDataBrowserReceivableChecks->dbgBrowser->RowCount(), 1);
        EXPECT_EQ(wrapper->FrameDataBrowserReceivableChecks->Value("szGiroNumber"), "GR-500");
        EXPECT_TRUE(wrapper->FrameDataBrowserReceivableChecks->bApply->isEnabled());
    }
    first.FrameDataBrowserReceivableChecks->bApply->click();
    second.FrameDataBrowserReceivableChecks->bApply->click();  // its list still shows the giro pending
    const QString confirm = Text("FrameDataBrowserReceivableChecks", "Confirmation__CheckClearance");
    // Each click asks the clearance question once, yet only one cash-in results, named RP followed
    // by the payment id.
    EXPECT_EQ(boxes, QStringList({confirm, confirm}));

    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(szCashInId, ' ', szGiroStatusId, ' ', decAmount)) FROM "
                         "CRV_CASH_CashIn"),
              QStringLiteral("RP%1 CLEARED 500.0000").arg(p.intPaymentId));
    // A single layer of 500 at exactly 15,400.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(decExchangeRate, ':', decBalance)) FROM CRV_CASH_CashBalance "
                         "WHERE szAccountId = '1112' AND decExchangeRate = 15400"),
              "15400.0000000000:500.0000");
    // The receivable keeps 1,200 − 500 = 700.
    EXPECT_EQ(receivables->GetBalance(r.intReceivableId), TAmount::Parse("700"));
    // The first window searched again after its click, so its row reads CLEARED and Apply is off.
    EXPECT_EQ(first.FrameDataBrowserReceivableChecks->Value("szGiroStatusId"), "CLEARED");
    EXPECT_FALSE(first.FrameDataBrowserReceivableChecks->bApply->isEnabled());
}
