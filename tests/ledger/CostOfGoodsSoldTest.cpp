/*
 * Checks the cost-of-goods-sold statement the ledger manager builds from a fixed set of ledger
 * rows. It then checks the report frame and its printout as a logged-on user of workplace C1 sees
 * them. Both fixtures share LoadLedger and kSettings: the settings name the purchase and
 * sales-return accounts and the five captions, and the ledger rows produce every expected amount.
 * Rows turns a result table into caption=amount strings, and Statement builds the matching
 * five-line expectation. The screen tests drive the frame's widgets, capture the print preview as
 * a PDF and search its text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/UserSetup.h"
#include "framework/Sql.h"
#include "ledger/Frame_ReportCostOfGoodsSold.h"
#include "ledger/InterfaceCostOfGoodsSold.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/report/ReportPreview.h"

namespace {
// The stock is bought on 1510 and the sales returns come back on 3190, in workplace C1 for 2025.
// Rows of another year and another workplace must not count.
void LoadLedger(const std::function<void(const QString&)>& exec)
{
    exec("DELETE FROM CRV_GL_Ledger");
    // INSERT IGNORE lets reruns pass over rows already present. 1510 and 3190 are the detail
    // accounts the settings point at.
    exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
        "isActive, isParent, isDefault, szHierarchy) VALUES ('15', 'Stock', 1, 2, '1', 1, 1, 0, '1'), "
        "('1510', 'Purchases', 2, 0, '15', 1, 0, 0, '15,1'), ('31', 'Sales', 1, 2, '3', 1, 1, 0, '3'), "
        "('3190', 'Sales returns', 2, 0, '31', 1, 0, 0, '31,3')");
    // Object and subject 15 exist in both workplaces, so the C2 ledger row refers to the same ids
    // as the C1 rows.
    for (const char* wp : {"C1", "C2"}) {
        exec(
            TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                       "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                       {TSql::Text(wp), TSql::Text(wp)}));
        exec(
            TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                       "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Ann', %s, '1', 1)",
                       {TSql::Text(wp), TSql::Text(wp)}));
    }
    // Month 0 holds the opening 800. For C1 in 2025, 1510 nets to 800 + 250 - 120 + 90 - 40 = 980.
    // Its debits after month 0 total 340, and the returns on 3190 total 20. The 2024 row and the
    // C2 row exist to be left out or added in.
    exec(
        "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, szObjectId, "
        "szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES "
        "('C1', 2025, 0, '1510', 'C1', '15', 'C1', '15', 800, 0), "
        "('C1', 2025, 1, '1510', 'C1', '15', 'C1', '15', 250, 120), "
        "('C1', 2025, 2, '1510', 'C1', '15', 'C1', '15', 90, 0), "
        "('C1', 2025, 3, '1510', 'C1', '15', 'C1', '15', 0, 40), "
        "('C1', 2025, 2, '3190', 'C1', '15', 'C1', '15', 15, 0), "
        "('C1', 2025, 3, '3190', 'C1', '15', 'C1', '15', 5, 0), "
        "('C1', 2024, 1, '1510', 'C1', '15', 'C1', '15', 5555, 0), "
        "('C2', 2025, 1, '1510', 'C2', '15', 'C2', '15', 1000, 0)");
}

// Stored for workplace C1 under TCommon by both fixtures. The captions here are the row names Rows
// reads and Statement expects.
const QList<std::pair<QString, QString>> kSettings = {
    {TCostOfGoodsSoldConstants::PurchasingAccountKey(), "1510"},
    {TCostOfGoodsSoldConstants::SellingReturnAccountKey(), "3190"},
    {TCostOfGoodsSoldConstants::BeginningCaptionKey(), "Beginning"},
    {TCostOfGoodsSoldConstants::MovementCaptionKey(), "Purchases"},
    {TCostOfGoodsSoldConstants::GoodsAvailableCaptionKey(), "Available"},
    {TCostOfGoodsSoldConstants::EndingCaptionKey(), "Ending"},
    {TCostOfGoodsSoldConstants::CostOfGoodsSoldCaptionKey(), "Sold"}};

// Each row as "caption=amount", result rows marked with "!".
QStringList Rows(TMemTable& t)
{
    QStringList rows;
    for (t.First(); !t.Eof(); t.Next())
        rows << t.FieldByName("szCaption").AsString() + "=" + t.FieldByName("decBalance").AsAmount().ToString() +
                    (t.FieldByName("isSummary").AsBoolean() ? "!" : "");
    return rows;
}

// Amounts pass through TAmount so their text matches what Rows prints. Rows 3 and 5 carry the
// result mark.
QStringList Statement(const char* bb, const char* mv, const char* ga, const char* eb, const char* cogs)
{
    const auto a = [](const char* amount) { return TAmount::Parse(amount).ToString(); };
    return {"Beginning=" + a(bb), "Purchases=" + a(mv), "Available=" + a(ga) + "!", "Ending=" + a(eb),
            "Sold=" + a(cogs) + "!"};
}
}  // namespace

class CostOfGoodsSoldTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"C1", "C2"});
        LoadLedger([this](const QString& sql) { Exec(sql); });
        for (const auto& [key, value] : kSettings)
            Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'C1', %s, %s)",
                            {TSql::Text(key), TSql::Text(value)}));
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "C1";
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
    }

    ILedger* ledger = nullptr;
};

TEST_F(CostOfGoodsSoldTest, FiveRowsFromTheStockLeftBeforeThePeriodAndTheDebitsInIt)
{
    struct Case
    {
        const char* name;
        const char* workplace;
        int lower, upper;
        QStringList rows;
    };
    // Whole year: beginning is month 0 (800), purchases are the debits of months 1 to 12 (340),
    // available is 1140, ending is 980, and sold = 1140 - 980 - 20 returns = 140. March: beginning
    // is the balance through February, 800 + 250 - 120 + 90 = 1020; March has no debit, and sold =
    // 1020 - 980 - 5 March returns = 35.
    const Case cases[] = {
        {"the whole year, as printed without a month", "C1", 0, 12, Statement("800", "340", "1140", "980", "140")},
        // The goods that went out in January are no longer in the beginning stock of March.
        {"March alone, as the screen shows it", "C1", 2, 3, Statement("1020", "0", "1020", "980", "35")},
        {"January to March, as printed for March", "C1", 0, 3, Statement("800", "340", "1140", "980", "140")},
        {"every workplace", "", 0, 12, Statement("800", "1340", "2140", "1980", "140")},
        {"a workplace that is not there", "x' OR '1'='1", 0, 12, Statement("0", "0", "0", "0", "0")},
    };
    TMemTable table;
    // For every workplace, C2's 1000 raises purchases and ending alike, so sold stays 140. The
    // quoted workplace matches nothing and gives zeros.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ledger->PrepareDataReportCostOfGoodsSold(table, c.workplace, 2025, c.lower, c.upper);
        EXPECT_EQ(Rows(table), c.rows);
    }
    // Left on the first row.
    ledger->PrepareDataReportCostOfGoodsSold(table, "C1", 2025, 0, 12);
    // The table is left on its first record, RecNo counting from 1.
    EXPECT_EQ(table.RecNo(), 1);
}

TEST_F(CostOfGoodsSoldTest, WithoutLedgerRowsTheStatementStillHasFiveRowsOfZero)
{
    Exec("DELETE FROM CRV_GL_Ledger");
    TMemTable table;
    ledger->PrepareDataReportCostOfGoodsSold(table, "C1", 2025, 0, 12);
    // Five zero rows: sold = 0 - 0 - 0.
    EXPECT_EQ(Rows(table), Statement("0", "0", "0", "0", "0"));
}

// The screen and its printout for workplace C1, as the user "cogs" of C1 sees them.
class CostOfGoodsSoldScreenTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        AddWorkplaces({"C1", "C2"});
        LoadLedger([this](const QString& sql) { Exec(sql); });
        // Deleting the user lets AddUser recreate it on every run. The COGS group receives exactly
        // the access rights recorded for the cost-of-goods-sold frame.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'cogs'");
        Exec("INSERT IGNORE INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('COGS', '')");
        Exec(
            "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT 'COGS', "
            "szFormId, szAccessRightId FROM CRV_SYS_AccessRight WHERE szFormId = 'FrameReportCostOfGoodsSold'");
        // The ledger financial year is set to 2025, the year of the loaded rows, and the printed
        // periods below name that year.
        Exec("CALL Configuration_UpdateConfig('TLedger', 'C1', 'Ledger - financial year', '2025')");
        for (const auto& [key, value] : kSettings)
            Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'C1', %s, %s)",
                            {TSql::Text(key), TSql::Text(value)}));
        TUserSetup::AddUser(*dm->Factory, "cogs", "secret", {"COGS"}, "C1");
        WriteShippedLanguage();
        LogOn("cogs", "C1");
        // Each message box is recorded and answered Ok instead of waiting for input, so tests can
        // assert that none appeared. TearDown removes the hook.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    // The zero-delay timer fires only once the preview's modal loop runs. So the click opens the
    // preview, the timer exports and rejects it, and the click returns only after that. Only then
    // is the PDF read.
    QString Preview(TFrameReportCostOfGoodsSold& frame)
    {
        const QString file = dir.filePath("cogs.pdf");
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(preview->ExportToPdf(file));
            preview->reject();
        });
        QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
        return PdfText(file);
    }

    QStringList boxes;
    QTemporaryDir dir;
};

TEST_F(CostOfGoodsSoldScreenTest, TheScreenShowsTheMonthAloneAndThePrintoutTheYearUpToIt)
{
    TFrameReportCostOfGoodsSold frame;
    frame.show();
    // Index 3 is March. The search turns it into months 2 to 3, March alone.
    frame.edMonthTo->setCurrentIndex(3);
    frame.bSearchAdvance->click();
    EXPECT_EQ(frame.LowerMonth, 2);
    EXPECT_EQ(frame.UpperMonth, 3);
    EXPECT_EQ(Rows(frame.tbmBrowser), Statement("1020", "0", "1020", "980", "35"));

    // The printout covers months 0 to 3, the year up to the chosen month. It therefore shows the
    // January-based amounts and never the screen's 1,020.00.
    const QString text = Preview(frame);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(text.contains("Period March - 31 March 2025")) << text.toStdString();
    EXPECT_TRUE(text.contains("Printed " + QDate::currentDate().toString("yyyy-MM-dd")));
    EXPECT_TRUE(text.contains("Currency:"));
    for (const char* line : {"Beginning", "Purchases", "Available", "Ending", "Sold"})
        EXPECT_TRUE(text.contains(line)) << line;
    // From January: the beginning is the opening stock and the goods bought since are the movement.
    for (const char* amount : {"800.00", "340.00", "1,140.00", "980.00", "140.00"})
        EXPECT_TRUE(text.contains(amount)) << amount << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("1,020.00"));
}

TEST_F(CostOfGoodsSoldScreenTest, WithoutAMonthBothShowTheWholeYear)
{
    TFrameReportCostOfGoodsSold frame;
    frame.show();
    // With no month chosen, the period is 0 to 12, and screen and printout agree.
    frame.bSearchAdvance->click();
    EXPECT_EQ(frame.LowerMonth, 0);
    EXPECT_EQ(frame.UpperMonth, 12);
    EXPECT_EQ(Rows(frame.tbmBrowser), Statement("800", "340", "1140", "980", "140"));
    const QString text = Preview(frame);
    EXPECT_TRUE(text.contains("Period January - 31 December 2025")) << text.toStdString();
    EXPECT_TRUE(text.contains("1,140.00"));
}

TEST_F(CostOfGoodsSoldScreenTest, ResultRowsPrintBoldOverALineAndOddRowsOnGreyWhenColoursAreOn)
{
    for (const bool colours : {false, true}) {
        SCOPED_TRACE(colours ? "row colours" : "no row colours");
        Exec(
            TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'C1', %s, %s)",
                       {TSql::Text(TCostOfGoodsSoldConstants::RowColorKey()), TSql::Text(colours ? "True" : "False")}));
        TFrameReportCostOfGoodsSold frame;
        frame.show();
        frame.bSearchAdvance->click();
        // The report is built straight from the frame so its per-record hook can be called record
        // by record without rendering.
        TReportCostOfGoodsSold report(&frame);
        report.Create("Cost of goods sold", {}, QString(), QString());
        TMemTable& sheet = report.tbmSheet;
        ASSERT_EQ(sheet.RecordCount(), 5);
        for (int recNo = 1; recNo <= 5; ++recNo) {
            SCOPED_TRACE(recNo);
            sheet.MoveTo(recNo);
            report.DetailBeforePrint();
            // Rows 3 and 5 are Available and Sold, the two marked as results.
            const bool summary = recNo == 3 || recNo == 5;
            EXPECT_EQ(report.textCaption->font.bold(), summary);
            EXPECT_EQ(report.textBalance->font.bold(), summary);
            EXPECT_EQ(report.qrshapeHorizontalLine->color.alpha() != 0, summary);
            const QColor fill = report.shpRow->fillColor;
            // With colours on, odd records are light grey and even ones white. With colours off,
            // the fill stays an invalid colour.
            if (colours)
                EXPECT_EQ(fill, recNo % 2 == 1 ? QColor(243, 243, 243) : QColor(Qt::white));
            else
                EXPECT_FALSE(fill.isValid());
        }
    }
}

TEST_F(CostOfGoodsSoldScreenTest, ContinuousPaperSettingPrintsOnFanFoldPaper)
{
    struct Case
    {
        const char* setting;
        const char* pageSize;  // pdfinfo, points
    };
    // 684 x 792 points is 9.5 by 11 inches, fan-fold paper. 595 x 841 or 842 points is A4,
    // allowing for rounding in pdfinfo's output.
    const Case cases[] = {{"True", "684(\\.0+)? x 792(\\.0+)?"}, {"False", "595(\\.\\d+)? x 84[12](\\.\\d+)?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'C1', %s, %s)",
                        {TSql::Text(TCostOfGoodsSoldConstants::ContinuousPaperKey()), TSql::Text(c.setting)}));
        TFrameReportCostOfGoodsSold frame;
        frame.show();
        frame.bSearchAdvance->click();
        TReportCostOfGoodsSold report(&frame);
        report.Create("Cost of goods sold", {}, QString(), QString());
        const QString file = dir.filePath(QStringLiteral("cogs-%1.pdf").arg(c.setting));
        report.ExportToPdf(file);
        // pdfinfo's "Page size" line for the exported file is matched against the case's pattern.
        const QString info = RunTool("pdfinfo", {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1 pts").arg(c.pageSize))))
            << info.toStdString();
        // Both paper sizes still carry the whole-year amounts.
        EXPECT_TRUE(PdfText(file).contains("1,140.00"));
    }
}
