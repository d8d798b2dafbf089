/*
 * Drives the receivable aging and overdue report frames against receivables written straight into
 * CRV_AR_Receivable. Each test then checks the grid rows, the grid footers and the text of the PDF
 * printed from the frame's preview. SetUp registers the receivable manager, resets the selling
 * tables, logs the clerk on at W1 and routes every message box into boxes, so a test can assert
 * that none came up. AddOpen dates each receivable a number of days before today, AddK1Table
 * spreads K1's amounts over every aging bucket, and PreviewToPdf exports whatever preview a print
 * button opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"
#include "selling/Frame_ReportReceivableAging.h"
#include "selling/Frame_ReportReceivableOverdue.h"
#include "selling/ManagerReceivable.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/report/ReportPreview.h"

// The receivable aging and overdue pages as clerk of W1 (base currency IDR) uses them. Every
// receivable is in IDR; its due date is its invoice date (no payment term).
class ReceivableAgingScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        // Lookups under the receivable manager's class name now build a TReceivable through the
        // factory.
        TManagerRegistry::Register(TReceivableConstants::ManagerClassName(),
                                   [] { return std::unique_ptr<IManager>(std::make_unique<TReceivable>()); });
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
        Exec(
            "INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName) VALUES ('W1', 'K1', "
            "'Karya'), ('W1', 'K2', 'Kosong'), ('W1', 'K3', 'Kirana'), ('W2', 'K9', 'Elsewhere')");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        // Grid amounts show two decimals, which is why the expected texts below read 400.00 and
        // not 400.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyDecimalPlacesForGridKey(), "2");
        LogOn("clerk", "W1");
        // Every dialog is answered OK without showing, and its text is kept in boxes, so an empty
        // boxes after an action means no message came up.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Clears the hook from SetUp so the lambda, which captures this fixture's boxes, does not
        // outlive it.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // A receivable due `days` ago: its base part open with `balance`, its VAT part open with `vat`
    // (paid when 0); a base part of 0 is paid.
    void AddOpen(const char* workplace, const char* customer, int days, const char* balance, const char* vat = "0")
    {
        // The amount is base plus VAT, and every initial and fiscal column repeats the same two
        // parts; fiscal base equals fiscal because all is in the base currency. A part of 0 gets
        // today as its paid date. Example: balance 300 and vat 0 give decAmount 300, decBalance
        // 300, fiscal 0, no dtmPaidDate and dtmPaidDateFiscal today. Invoice ids run INV-K1-1,
        // INV-K1-2 and so on.
        const TAmount b = TAmount::Parse(QString::fromLatin1(balance));
        const TAmount v = TAmount::Parse(QString::fromLatin1(vat));
        Exec(TSql::Fill(
            "INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, szCustomerId, szCurrencyId, decAmount, "
            "decBalance, decBalanceInitial, decBalanceFiscal, decBalanceFiscalBase, decBalanceFiscalInitial, "
            "decBalanceFiscalBaseInitial, dtmInvoiceDate, dtmPaidDate, dtmPaidDateFiscal) VALUES (%s, %s, %s, "
            "'IDR', %s, %s, %s, %s, %s, %s, %s, DATE_SUB(CURDATE(), INTERVAL %s DAY), IF(%s = 0, CURDATE(), NULL), "
            "IF(%s = 0, CURDATE(), NULL))",
            {TSql::Text(workplace), TSql::Text(QStringLiteral("INV-%1-%2").arg(customer).arg(++fInvoice)),
             TSql::Text(customer), TSql::Amount(b + v), TSql::Amount(b), TSql::Amount(b), TSql::Amount(v),
             TSql::Amount(v), TSql::Amount(v), TSql::Amount(v), TSql::Int(days), TSql::Amount(b), TSql::Amount(v)}));
    }
    // Clicks the print preview and saves what it shows as a PDF; false when no preview opened.
    bool PreviewToPdf(QToolButton* button, const QString& file)
    {
        bool shown = false;
        // Owned here: a preview that never opens leaves no timer behind pointing at this frame.
        QTimer timer;
        // Started before the click, the zero-time single-shot fires from the event loop the modal
        // preview runs while the click is still in progress.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
            // When the click opened no preview, the callback does nothing and shown stays false.
            if (!preview)
                return;
            shown = true;
            EXPECT_TRUE(preview->ExportToPdf(file));
            // Rejecting the preview ends its modal loop, so the mouse click above can return.
            preview->reject();
        });
        timer.start(0);
        QTest::mouseClick(button, Qt::LeftButton);
        return shown;
    }
    void AddK1Table()
    {
        struct Open
        {
            int days;
            const char* amount;
        };
        // Days −3 is not yet due (current, 400); 1 and 30 fall in the 30-day bucket (100 + 50 =
        // 150); 31 in 60 days (75); 90 in 90 days (20); 91 in 120 days (10); 121 in over 120 (5).
        // Together that is 660.
        for (const Open& o : {Open{-3, "400"}, Open{1, "100"}, Open{30, "50"}, Open{31, "75"}, Open{90, "20"},
                              Open{91, "10"}, Open{121, "5"}})
            AddOpen("W1", "K1", o.days, o.amount);
        AddOpen("W1", "K2", 40, "0.0001");  // made 0 below: open, nothing owed
        // Zeroing decBalance after the insert leaves dtmPaidDate NULL, because AddOpen only sets
        // it when the base part it is given is 0.
        Exec("UPDATE CRV_AR_Receivable SET decBalance = 0 WHERE szCustomerId = 'K2'");
        // A customer of another workplace, which W1's reports must leave out.
        AddOpen("W2", "K9", 10, "999");
    }

    QStringList boxes;
    QTemporaryDir dir;
    // Counter behind the INV-<customer>-<n> ids, so repeated AddOpen calls for one customer stay
    // distinct.
    int fInvoice = 0;
};

TEST_F(ReceivableAgingScreens, AgingOfOneCustomerFillsItsBucketsAndPrintsTheFooterSums)
{
    AddK1Table();
    TFrameReportReceivableAging frame;
    frame.show();
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    // Only K1: K2 owes nothing and K9 belongs to W2. The boxes text is printed to explain a
    // failure.
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1) << boxes.join('\n').toStdString();
    TQuery& rows = frame.tbmBrowser;
    rows.First();
    EXPECT_EQ(rows.FieldByName("szCustomerId").AsString(), "K1");
    EXPECT_EQ(rows.FieldByName("Workplace").AsString().left(5), "W1 ~ ");
    const QStringList columns = {"decCurrent", "dec30days",      "dec60days", "dec90days",
                                 "dec120days", "decOver120days", "decBalance"};
    // The seven bucket totals traced in AddK1Table, ending with the 660 balance.
    const QStringList expected = {"400.00", "150.00", "75.00", "20.00", "10.00", "5.00", "660.00"};
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(rows.FieldByName(columns[i]).AsAmount().ToFixed(2), expected[i]) << columns[i].toStdString();
        // With K1 the only row, each column's footer shows the same amount as its row.
        EXPECT_TRUE(frame.dbgBrowser->SummaryText(columns[i]).contains(expected[i]));
    }

    const QString pdf = dir.filePath("aging.pdf");
    ASSERT_TRUE(PreviewToPdf(frame.tbPrintPreview, pdf));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    const QString text = PdfText(pdf);
    // One detail line and the summary line carry the same seven amounts, no more.
    EXPECT_EQ(text.count(QRegularExpression(expected.join(QStringLiteral("\\s+")))), 2) << text.toStdString();
    // 1,320.00 is 660.00 doubled and must not appear anywhere in the printout.
    EXPECT_FALSE(text.contains("1,320.00"));
    EXPECT_FALSE(text.contains("Kosong"));
    EXPECT_FALSE(text.contains("Elsewhere"));
}

TEST_F(ReceivableAgingScreens, OverdueListsWhatIsPastDueAndSumsItPerCustomer)
{
    AddK1Table();
    // K2's zero-balance row is dropped, so only K1 and K3 can show.
    Exec("DELETE FROM CRV_AR_Receivable WHERE szCustomerId = 'K2'");
    AddOpen("W1", "K3", 1, "300");      // due yesterday
    AddOpen("W1", "K3", 0, "800");      // due today: not yet overdue
    AddOpen("W1", "K3", 5, "0", "10");  // base part paid, VAT open
    AddOpen("W1", "K3", 6, "0", "0");   // paid off
    AddOpen("W1", "K3", -2, "900");     // not due
    TFrameReportReceivableOverdue frame;
    frame.show();
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // K1: six of its seven are past due; K3: yesterday's and the one with its VAT open.
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 8);
    // Each K3 row becomes base balance/VAT base balance; sorting makes the query order irrelevant.
    QStringList k3;
    TQuery& rows = *frame.qryBrowser;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName("szCustomerId").AsString() == "K3")
            k3 << rows.FieldByName("decBaseBalance").AsAmount().ToString() + "/" +
                      rows.FieldByName("decBalanceFiscalBase").AsAmount().ToString();
    k3.sort();
    EXPECT_EQ(k3, QStringList({"0/10", "300/0"}));
    EXPECT_TRUE(frame.dbgBrowser->SummaryText("decBaseBalance").contains("560.00"));  // 260 + 300

    const QString pdf = dir.filePath("overdue.pdf");
    ASSERT_TRUE(PreviewToPdf(frame.tbPrintPreview, pdf));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    const QString text = PdfText(pdf);
    // Each customer is one group; K3's footer: two rows, base amounts 300 + 10, base balance 300.
    EXPECT_EQ(text.count("K1 ~ Karya"), 1) << text.toStdString();
    EXPECT_EQ(text.count("K3 ~ Kirana"), 1);
    // K1's footer below: six rows whose amounts and balances are both 100 + 50 + 75 + 20 + 10 + 5
    // = 260.
    EXPECT_EQ(text.count(QRegularExpression("Rows :\\s+2\\s+310.00\\s+300.00")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QRegularExpression("Rows :\\s+6\\s+260.00\\s+260.00")), 1);
    // Grand footer: 8 rows, base amounts 260 + 310 = 570, balances 260 + 300 = 560.
    EXPECT_EQ(text.count(QRegularExpression("Rows in all :\\s+8\\s+570.00\\s+560.00")), 1);
    // The 800 due today is left out of the printout as well as the grid.
    EXPECT_FALSE(text.contains("800.00"));
}
