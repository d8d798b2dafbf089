/*
 * Drives the income statement frame through its widgets against a seeded ledger and checks both
 * its browser rows and the PDF of its print preview. SetUp builds a three-level chart, three
 * ledger rows of 2025, the section settings and a user whose group holds only this frame's rights,
 * then logs that user on. Every message box goes through a hook that records its text, so each
 * test can assert that no box was shown. Preview and the second test open the modal preview by a
 * click and let a zero timer export and close it, since the click only returns once the preview is
 * gone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/UserSetup.h"
#include "framework/Sql.h"
#include "ledger/Frame_ReportIncomeStatement.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/report/ReportPreview.h"

namespace {
// Language texts written for the logged-on user; the report period lines take their %s
// placeholders from here, which is what the "Period ..." expectations below match.
const QByteArray kTexts =
    "[FrameReportIncomeStatement]\nlblTitle=Income statement\n[ReportIncomeStatement]\nlblPeriod=Period %s - %s "
    "%s\n[ReportIncomeStatementNonTree]\nlblPeriod=Period %s %s - %s %s %s\nlblPrintDate=Printed %s\n"
    "[TReportPreview]\nCaption=Print Preview\n";
}  // namespace

// The income statement of workplace IS1 for 2025: sales 3111 and cost 3121 under the sections
// 311 and 312 of the class 3 tree; the other four sections have no rows.
class IncomeStatementScreenTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        AddWorkplaces({"IS1"});
        // Emptied so that the three rows inserted below are the whole ledger and the sums are
        // exact.
        Exec("DELETE FROM CRV_GL_Ledger");
        // Removed first so that AddUser below creates the user afresh on each run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'statement'");
        // INSERT IGNORE keeps rows already in the shared database; 31 sits under 3, the sections
        // 311 and 312 under 31, and the accounts under those sections, as the hierarchy column
        // lists.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('31', 'Operations', 1, 1, '3', 1, 1, 0, '3'), ('311', 'Sales', 2, 1, '31', 1, 1, 0, '31,3'), "
            "('3111', 'Shop sales', 3, 0, '311', 1, 0, 0, '311,31,3'), ('312', 'Cost', 2, 1, '31', 1, 1, 0, "
            "'31,3'), ('3121', 'Goods', 3, 0, '312', 1, 0, 0, '312,31,3'), ('3122', 'Freight', 3, 0, '312', 1, 0, 0, "
            "'312,31,3')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('IS1', '15', 'Shop', 'IS1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('IS1', '15', 'Ann', 'IS1', '1', 1)");
        Exec("INSERT IGNORE INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('STATEMENTS', '')");
        // The group gets exactly the rights the access-right table defines for the income
        // statement frame, so the test also shows that these are enough to search and print.
        Exec(
            "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT "
            "'STATEMENTS', szFormId, szAccessRightId FROM CRV_SYS_AccessRight WHERE szFormId = "
            "'FrameReportIncomeStatement'");
        // The financial year sets the year of the report period, 2025, which is the year of the
        // ledger rows.
        Exec("CALL Configuration_UpdateConfig('TLedger', 'IS1', 'Ledger - financial year', '2025')");
        const QList<std::pair<const char*, const char*>> settings = {
            {"Report - income statement - account id for revenue", "311"},
            {"Report - income statement - account id for cost", "312"},
            {"Report - income statement - account id for expense", "313"},
            {"Report - income statement - account id for the others revenue", "314"},
            {"Report - income statement - account id for the others expense", "315"},
            {"Report - income statement - account id for tax", "316"},
            {"Report - income statement - gross profit text", "Gross profit"},
            {"Report - income statement - Net income after tax text", "Net income"}};
        // Only 311 and 312 have accounts; 313 to 316 name sections with no rows. The two texts
        // label the gross profit row and the final subtotal row.
        for (const auto& [key, value] : settings)
            Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'IS1', %s, %s)",
                            {TSql::Text(key), TSql::Text(value)}));
        // Sales of 1000 in February and 1400 in June credit 3111; 1350.5 in March debits 3121;
        // 3122 gets no row.
        Exec(
            "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, szObjectId, "
            "szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES "
            "('IS1', 2025, 2, '3111', 'IS1', '15', 'IS1', '15', 0, 1000), "
            "('IS1', 2025, 6, '3111', 'IS1', '15', 'IS1', '15', 0, 1400), "
            "('IS1', 2025, 3, '3121', 'IS1', '15', 'IS1', '15', 1350.5, 0)");
        TUserSetup::AddUser(*dm->Factory, "statement", "secret", {"STATEMENTS"}, "IS1");
        WriteLanguage(kTexts);
        LogOn("statement", "IS1");
        // A box would otherwise wait for a user, so each is recorded and answered Ok.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Cleared so that the hook does not outlive the boxes list of this fixture.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    // Lists the browser as "id=balance", using the name for subtotal rows that have no account id;
    // the amount goes through TAmount::ToString, so expectations built with the same formatter
    // match its locale.
    static QStringList Rows(TFrameReportIncomeStatement& frame)
    {
        QStringList rows;
        TMemTable& t = frame.tbmBrowser;
        for (t.First(); !t.Eof(); t.Next())
            rows << (t.FieldByName("szAccountId").AsString().isEmpty() ? t.FieldByName("szAccountName").AsString()
                                                                       : t.FieldByName("szAccountId").AsString()) +
                        "=" + t.FieldByName("decBalance").AsAmount().ToString();
        return rows;
    }

    // The zero timer fires inside the modal loop of the preview that the click opens, finds it as
    // the active modal widget, exports it and rejects it, so the click returns and the PDF's text
    // can be read.
    QString Preview(TFrameReportIncomeStatement& frame)
    {
        const QString file = dir.filePath("statement.pdf");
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

TEST_F(IncomeStatementScreenTest, SearchShowsTheSectionsAndSubtotalsFromTheBeginningOrForTheMonth)
{
    TFrameReportIncomeStatement frame;
    frame.show();
    // From the beginning is the default, so the first search sums January up to the chosen month.
    EXPECT_TRUE(frame.checkConsiderBeginning->isChecked());
    EXPECT_EQ(frame.edDepth->minimum(), 1);
    EXPECT_EQ(frame.edDepth->maximum(), 3);
    frame.edDepth->setValue(3);
    // With this index the unchecked search below keeps only the June row, so it selects June.
    frame.edMonthTo->setCurrentIndex(6);
    frame.bSearchDefault->click();
    // Formats an expected amount the same way the rows are formatted.
    const auto a = [](const char* amount) { return TAmount::Parse(amount).ToString(); };
    // From the beginning, 311 is 1000 + 1400 = 2400 of credit and 312 is 1350.5 of debit shown as
    // -1350.5; the gross profit 2400 - 1350.5 = 1049.5 carries through the three subtotals because
    // no other section has rows.
    EXPECT_EQ(Rows(frame),
              QStringList({"311=" + a("2400"), "3111=" + a("2400"), "312=" + a("-1350.5"), "3121=" + a("-1350.5"),
                           "3122=" + a("0"), "Gross profit=" + a("1049.5"), "Operating Income=" + a("1049.5"),
                           "Net Income Before Tax=" + a("1049.5"), "Net income=" + a("1049.5")}));

    // Without the beginning only June counts: 1400 of sales and no cost, so every subtotal is
    // 1400.
    frame.checkConsiderBeginning->setChecked(false);
    frame.bSearchDefault->click();
    EXPECT_EQ(Rows(frame), QStringList({"311=" + a("1400"), "3111=" + a("1400"), "312=" + a("0"), "3121=" + a("0"),
                                        "3122=" + a("0"), "Gross profit=" + a("1400"), "Operating Income=" + a("1400"),
                                        "Net Income Before Tax=" + a("1400"), "Net income=" + a("1400")}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(IncomeStatementScreenTest, PreviewPrintsTheStatementDownToTheDepthOfTheScreen)
{
    TFrameReportIncomeStatement frame;
    frame.show();
    // Searched at depth 3, so the browser holds the accounts as well; they still stay out of the
    // printout below.
    frame.edDepth->setValue(3);
    frame.bSearchDefault->click();
    // The printout lists down to the depth of the screen; at depth 2 only the sections.
    frame.edDepth->setValue(2);
    const QString file = dir.filePath("statement.pdf");
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->ExportToPdf(file));
        preview->reject();
    });
    QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
    const QString text = PdfText(file);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // With no month chosen the period runs to December, and the full year's sales of 2400 appear.
    EXPECT_TRUE(text.contains("Period January - December 2025")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sales")) << text.toStdString();
    EXPECT_FALSE(text.contains("Shop sales"));
    EXPECT_TRUE(text.contains("Net income"));
    EXPECT_TRUE(text.contains("2,400.00"));
}

TEST_F(IncomeStatementScreenTest, FlatPrintoutLeavesOutZeroAccountsUnlessShowZero)
{
    // Switches the workplace to the flat printout whose components are set next; the test only
    // checks the labels and sums that printout shows.
    Exec("CALL Configuration_UpdateConfig('TCommon', 'IS1', 'Common - use non tree income statement', 'True')");
    Exec(
        "CALL Configuration_UpdateConfig('TCommon', 'IS1', 'Report - non tree income statement - report components', "
        "'3*,311[Revenue],-312[Cost of revenue],Gross margin@')");
    // Each pass writes the setting before the frame is built, so the new frame reads it.
    for (const bool showZero : {false, true}) {
        SCOPED_TRACE(showZero ? "show zero" : "no zero rows");
        Exec(
            TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'IS1', "
                       "'Report - non tree income statement - show zero balance', %s)",
                       {TSql::Text(showZero ? "True" : "False")}));
        TFrameReportIncomeStatement frame;
        frame.show();
        frame.edMonthTo->setCurrentIndex(6);
        frame.bSearchDefault->click();
        const QString text = Preview(frame);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_TRUE(text.contains("Period 1 January - 30 June 2025")) << text.toStdString();
        EXPECT_TRUE(text.contains("Revenue"));
        EXPECT_TRUE(text.contains("Goods"));
        EXPECT_TRUE(text.contains("1,350.50"));
        EXPECT_TRUE(text.contains("Cost of revenue"));
        EXPECT_TRUE(text.contains("1,049.50"));
        // Freight has no ledger row, so its zero balance is printed only when show zero is on.
        EXPECT_EQ(text.contains("Freight"), showZero) << text.toStdString();
    }
}
