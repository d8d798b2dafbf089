/*
 * Drives the payable aging report frame as clerk of W1 and checks that the grid footer, the
 * printed PDF and the page size agree with the data and the configured settings. SetUp registers
 * the real payable manager and seeds suppliers and open payables dated a number of days before
 * today. It writes W1's configuration through Config, logs on, and sends every dialog message into
 * boxes with an OK answer. PreviewToPdf clicks print preview, and a zero timer, fired inside the
 * modal preview, exports it to a PDF and closes it.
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
#include "purchasing/Frame_ReportPayableAging.h"
#include "purchasing/ManagerPayable.h"
#include "reference/InterfaceCurrency.h"
#include "tests/purchasing/PurchaseOrderFixture.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/report/ReportPreview.h"

// The payable aging page as clerk of W1 (base currency IDR) uses it: K-07 and K-08 owe in IDR,
// W2's payables are another workplace's.
class PayableAgingScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        // Other tests of this program stand a double in for the payables: the real one again.
        TManagerRegistry::Register(TPayableConstants::ManagerClassName(),
                                   [] { return std::unique_ptr<IManager>(std::make_unique<TPayable>()); });
        Exec("DELETE FROM CRV_AP_PayablePayment");
        Exec("DELETE FROM CRV_AP_Payable");
        PurchaseOrderFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
        Exec(
            "INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szCurrencyId) VALUES "
            "('W1', 'K-07', 'Kencana', 'IDR'), ('W1', 'K-08', 'Kosong', 'IDR'), ('W2', 'K-09', 'Elsewhere', 'IDR')");
        // The clerk is deleted before AddUser so that a rerun on the same database does not add it
        // twice.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyDecimalPlacesForGridKey(), "2");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ReportPayableAgingTitleKey(),
               "Hutang per umur");
        LogOn("clerk", "W1");
        // Every message is recorded and answered with mrOk, so no modal box waits for a user;
        // TearDown removes the hook.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
        struct Open
        {
            const char* workplace;
            const char* supplier;
            int days;
            const char* amount;
        };
        // K-07's ages of -3, 0, 30, 31, 90, 91 and 121 days sit on both sides of the bucket edges.
        // Amount, balance and initial balance are equal, so each payable is wholly open. K-09
        // belongs to W2 and must not appear for the clerk of W1.
        for (const Open& o :
             {Open{"W1", "K-07", -3, "1000"}, Open{"W1", "K-07", 0, "50"}, Open{"W1", "K-07", 30, "200"},
              Open{"W1", "K-07", 31, "300"}, Open{"W1", "K-07", 90, "70"}, Open{"W1", "K-07", 91, "40"},
              Open{"W1", "K-07", 121, "5"}, Open{"W1", "K-08", 45, "12.5"}, Open{"W2", "K-09", 10, "777"}})
            Exec(TSql::Fill(
                "INSERT INTO CRV_AP_Payable (szWorkplaceId, szSupplierId, szCurrencyId, decAmount, decBalance, "
                "decBalanceInitial, dtmInvoiceDate, dtmPaidDateFiscal) VALUES (%s, %s, 'IDR', %s, %s, %s, "
                "DATE_SUB(CURDATE(), INTERVAL %s DAY), CURDATE())",
                {TSql::Text(o.workplace), TSql::Text(o.supplier), TSql::Text(o.amount), TSql::Text(o.amount),
                 TSql::Text(o.amount), TSql::Int(o.days)}));
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Settings are written for W1 only, the workplace the clerk logs on to.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Clicks the print preview and saves what it shows as a PDF; false when no preview opened.
    bool PreviewToPdf(TFrameReportPayableAging& frame, const QString& file)
    {
        bool shown = false;
        // Owned here: a preview that never opens leaves no timer behind pointing at this frame.
        QTimer timer;
        timer.setSingleShot(true);
        // The timeout runs inside the modal loop that the click starts. If the active modal widget
        // is not a TReportPreview, nothing is exported and shown stays false.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            shown = true;
            EXPECT_TRUE(preview->ExportToPdf(file));
            preview->reject();
        });
        timer.start(0);
        // The click returns only after the modal preview has closed, so shown is final by then.
        QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
        return shown;
    }

    QStringList boxes;
    // Holds the exported PDFs and is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(PayableAgingScreens, TheGridFooterAndThePrintedSummaryShowTheSameSums)
{
    TFrameReportPayableAging frame;
    frame.show();
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 2) << boxes.join('\n').toStdString();
    const QStringList columns = {"decCurrent", "dec30days",      "dec60days", "dec90days",
                                 "dec120days", "decOver120days", "decBalance"};
    QStringList footer;
    for (const QString& column : columns)
        footer << frame.dbgBrowser->SummaryText(column);
    // The footer sums are traced from the seeded rows. Current is 1000 (-3 days) + 50 (0 days) =
    // 1,050.00; the 30-day bucket is 200 (30 days). The 60-day bucket is 300 (31 days) + 12.5
    // (K-08, 45 days) = 312.50. Then come 70 (90 days), 40 (91 days) and 5 (121 days), for a total
    // of 1,677.50.
    const QStringList expected = {"1,050.00", "200.00", "312.50", "70.00", "40.00", "5.00", "1,677.50"};
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_TRUE(footer[i].contains(expected[i])) << footer[i].toStdString();

    // The preview counts the pages first, then draws them, then the PDF draws them again: the
    // summary line sums every row once.
    const QString pdf = dir.filePath("aging.pdf");
    ASSERT_TRUE(PreviewToPdf(frame, pdf));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Hutang per umur"));
    EXPECT_TRUE(text.contains("Kencana"));
    EXPECT_FALSE(text.contains("Elsewhere"));
    // The summary values joined by whitespace must match exactly once. 3,355.00 is twice 1,677.50,
    // the total a summary that added the rows again on a later drawing pass would print.
    const QString summary = expected.join(QStringLiteral("\\s+"));
    EXPECT_EQ(text.count(QRegularExpression(summary)), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("3,355.00"));

    // A search for one supplier prints that supplier alone.
    frame.edKeyword->setText("kosong");
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    ASSERT_TRUE(PreviewToPdf(frame, pdf));
    const QString one = PdfText(pdf);
    EXPECT_FALSE(one.contains("Kencana"));
    // With a single supplier, its row and the summary line show the same values, so the pattern
    // matches twice.
    EXPECT_EQ(one.count(QRegularExpression("0.00\\s+0.00\\s+12.50\\s+0.00\\s+0.00\\s+0.00\\s+12.50")), 2)
        << one.toStdString();
}

TEST_F(PayableAgingScreens, ADecimalsSettingThatIsNoNumberStopsThePrintout)
{
    // A decimals setting of "two" is no number. No preview opens, and the one message names the
    // setting.
    Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyDecimalPlacesForGridKey(), "two");
    TFrameReportPayableAging frame;
    frame.show();
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 2);
    EXPECT_FALSE(PreviewToPdf(frame, dir.filePath("none.pdf")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("Common - currency decimal places for grid")) << boxes[0].toStdString();
}

TEST_F(PayableAgingScreens, TheReportIsA3LandscapeOrContinuousPaperBySetting)
{
    struct Case
    {
        const char* continuous;
        double widthMm, heightMm;
    };
    // A setting that is no Boolean reads as false.
    for (const Case& c : {Case{"False", 420, 297}, Case{"maybe", 420, 297}, Case{"True", 241.3, 279.4}}) {
        SCOPED_TRACE(c.continuous);
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::ReportPayableAgingContinuousPaperPrintingKey(),
               c.continuous);
        TFrameReportPayableAging frame;
        frame.show();
        QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
        const QString pdf = dir.filePath("paper.pdf");
        ASSERT_TRUE(PreviewToPdf(frame, pdf)) << boxes.join('\n').toStdString();
        const QString info = RunTool("pdfinfo", {pdf});
        const auto size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        // Millimetres convert to points as mm / 25.4 * 72. A3 landscape, 420 × 297 mm, gives about
        // 1190.55 × 841.89 pt; continuous paper, 241.3 × 279.4 mm (9.5 × 11 in), gives 684 × 792
        // pt. The tolerance is 1 pt.
        EXPECT_NEAR(size.captured(1).toDouble(), c.widthMm / 25.4 * 72, 1.0);
        EXPECT_NEAR(size.captured(2).toDouble(), c.heightMm / 25.4 * 72, 1.0);
        EXPECT_TRUE(PdfText(pdf).contains("1,677.50"));
    }
}
