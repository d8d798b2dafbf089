/*
 * Opens the sales report screens as a W1 clerk and checks what the user sees. It covers captions
 * built from the years and the report unit, figures after a search, messages for bad settings, and
 * main-form buttons with their access rights. SetUp writes the shipped language, resets the
 * fixture, adds the quantity sales, and recreates and logs on clerk1. It then installs a dialog
 * hook that records each message into boxes and answers Yes. TearDown removes the hook before the
 * base tear-down, and the helpers read the grid's model and query rather than painted cells.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "admin/UserSetup.h"
#include "selling/Frame_ReportSalesReportByCustomer.h"
#include "selling/Frame_ReportSalesReportByCustomerDetail.h"
#include "selling/Frame_ReportSalesReportBySupplier.h"
#include "selling/Frame_WrapperSalesReports.h"
#include "tests/selling/SalesReportFixture.h"
#include "tests/support/TestValues.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

using namespace SalesReportFixture;

namespace {
// The sales reports of a clerk of W1 with the shipped texts; every message box is recorded.
class SalesReportScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Reset(exec);
        AddQuantitySales(exec);
        // Deleting the user first lets AddUser create clerk1 again when an earlier run left it
        // behind.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk1'");
        TUserSetup::AddUser(*dm->Factory, "clerk1", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk1", "W1");
        // Answering Yes keeps any question from blocking a test. The tests then assert that boxes
        // is empty or holds one expected text.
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
    // Reads a shipped text through dm, so the expected captions follow the language written in
    // SetUp.
    QString Text(const QString& section, const QString& key) { return dm->SectionTexts(section).Value(key); }
    static QString Caption(TDataGrid* grid, const QString& field) { return grid->Model()->FieldCaption(field); }
    // The field's value in the row whose key field holds the key, as a number.
    static double Value(TDataGrid* grid, const QString& keyField, const QString& key, const QString& field)
    {
        // A null query or no matching key gives -999, so a missing row fails against every
        // expected figure here. An empty cell reads as "" and converts to 0.
        TQuery* q = grid->DataSet();
        for (int row = 0; q && row < q->RowCount(); ++row)
            if (q->Cell(row, q->FieldIndex(keyField)).value_or(QString()) == key)
                return q->Cell(row, q->FieldIndex(field)).value_or(QString()).toDouble();
        return -999;
    }
    // Routes the fixture's SQL through this test's Exec.
    TExec exec = [this](const QString& sql) { Exec(sql); };
    QStringList boxes;
};

TEST_F(SalesReportScreens, TheDetailReportShowsTheYearsWithTheUnitAndSumsThem)
{
    TFrameWrapperSalesReports wrapper;
    wrapper.resize(1200, 700);
    wrapper.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wrapper));
    // Tab 2 is the by-customer-detail page, and its label comes from the shipped texts.
    EXPECT_EQ(wrapper.pageControl->tabText(2), Text("FrameWrapperSalesReports", "tsGroupedByCustomerDetail"));
    wrapper.pageControl->setCurrentWidget(wrapper.tsGroupedByCustomerDetail);
    TFrameReportSalesReportByCustomerDetail& frame = *wrapper.FrameReportSalesReportByCustomerDetail;

    // With year 2026 and unit PCS, _fy2, _fy1 and _fy0 read 2024, 2025 and 2026, and decQty_3
    // reads March.
    for (const auto& [field, caption] : std::vector<std::pair<QString, QString>>{{"decQty_fy2", "2024 (PCS)"},
                                                                                 {"decQty_fy1", "2025 (PCS)"},
                                                                                 {"decQty_fy0", "2026 (PCS)"},
                                                                                 {"decQty_3", "March (PCS)"}})
        EXPECT_EQ(Caption(frame.dbgBrowser, field), caption);
    EXPECT_EQ(frame.dbgBrowser->BandCaption(0),
              Text("FrameReportSalesReportByCustomerDetail", "Caption__BandProductInfo"));

    // "Primer" keeps only P1: 60 PCS in 2024 and SI-2603's 10 PCS in 2026, all of them in March.
    QTest::keyClicks(frame.edKeyword, "Primer");
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    EXPECT_EQ(Value(frame.dbgBrowser, "szProductId", "P1", "decQty_fy2"), 60);
    EXPECT_EQ(Value(frame.dbgBrowser, "szProductId", "P1", "decQty_fy0"), 10);
    EXPECT_EQ(Value(frame.dbgBrowser, "szProductId", "P1", "decQty_3"), 10);

    // An empty keyword brings back C1's three products, and the 2026 total is 10 + 24 = 34 PCS.
    frame.edKeyword->clear();
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 3);
    EXPECT_TRUE(frame.dbgBrowser->Model()->SummaryTextOfField("decQty_fy0").contains("34"))
        << frame.dbgBrowser->Model()->SummaryTextOfField("decQty_fy0").toStdString();
    EXPECT_TRUE(frame.tbSaveTo->isEnabled()) << "the rows can be exported";
}

TEST_F(SalesReportScreens, ByCustomerRefusesABadRateWithItsMessageAndAnEmptyGrid)
{
    // "abc" is no number. The captions are checked before any search and already name USD for the
    // foreign amounts and IDR for the base amounts.
    SetConfig(exec, "TCommon", "Report - sales report - reference rate for foreign currency", "abc");
    TFrameWrapperSalesReports wrapper;
    TFrameReportSalesReportByCustomer& frame = *wrapper.FrameReportSalesReportByCustomer;
    EXPECT_EQ(Caption(frame.dbgBrowser, "decForeignAmount_fy1"), "Amount 2025 (USD)");
    EXPECT_EQ(Caption(frame.dbgBrowser, "decAmount_fy2"), "Amount 2024 (IDR)");
    // In this report the current year's quantity caption reads Year, not the number.
    EXPECT_EQ(Caption(frame.dbgBrowser, "decQty_fy0"), "Qty Year (PCS)");
    EXPECT_EQ(Caption(frame.dbgBrowser, "decGrossMargin_5"), "Gross Margin May (IDR)");

    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    // The refused search shows exactly one message, the invalid-rate text, and leaves the grid
    // empty.
    EXPECT_EQ(boxes, QStringList({Text("TSalesInvoice", "Exception__InvalidForeignCurrencyRate")}));
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);

    boxes.clear();
    // The same frame searches again after the fix and now succeeds, so the rate is read at search
    // time, not when the frame is built. C1 and C2 give two rows.
    SetConfig(exec, "TCommon", "Report - sales report - reference rate for foreign currency", "12500");
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 2);
    EXPECT_EQ(Value(frame.dbgBrowser, "szCustomerId", "C1", "decQty_fy2"), 60);
}

TEST_F(SalesReportScreens, ABadYearStopsTheSupplierReport)
{
    // The message has to contain the bad text itself, so the user sees what to correct.
    SetConfig(exec, "TLedger", "Ledger - financial year", "2026 OR 1");
    TFrameWrapperSalesReports wrapper;
    TFrameReportSalesReportBySupplier& frame = *wrapper.FrameReportSalesReportBySupplier;
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("2026 OR 1")) << boxes[0].toStdString();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);

    boxes.clear();
    SetConfig(exec, "TLedger", "Ledger - financial year", "2026");
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 1);
    // With 2026 restored, only S1's product P1 sold that year, giving one row of 10 PCS.
    EXPECT_EQ(Value(frame.dbgBrowser, "szProductId", "P1", "decQty_fy0"), 10);
}

TEST_F(SalesReportScreens, TheButtonsOpenTheirFramesAndTheRightsAreSeeded)
{
    for (const char* button : {"bSalesReports", "bCustomerTestingResult"}) {
        SCOPED_TRACE(button);
        int found = 0;
        // Each button has to appear exactly once, its target class has to be registered, and the
        // frame it builds needs a non-empty lblTitle.
        for (const auto& row : TFormMain::Buttons()) {
            if (QLatin1String(row.button) != QLatin1String(button))
                continue;
            ++found;
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
            ASSERT_TRUE(create);
            // The frame is owned here and deleted at the end of each loop turn.
            std::unique_ptr<QWidget> frame(create());
            const auto* title = frame->findChild<QLabel*>("lblTitle");
            ASSERT_NE(title, nullptr);
            EXPECT_FALSE(title->text().isEmpty());
        }
        EXPECT_EQ(found, 1);
    }
    // Each report's search button needs at least one seeded access-right row.
    for (const char* form : {"FrameReportSalesReportByCustomer", "FrameReportSalesReportBySupplier",
                             "FrameReportSalesReportByCustomerDetail", "FrameDataBrowserCustomerTestingResult"})
        EXPECT_GT(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szFormId = %s AND "
                                         "szAccessRightId = 'bSearchDefault'",
                                         {TSql::Text(form)})),
                  0)
            << form;
}
}  // namespace
