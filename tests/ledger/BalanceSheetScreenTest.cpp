/*
 * Drives the balance sheet frame of one workplace through search, print preview and its filter
 * controls, and reads the printout back as PDF text or spans. SetUp seeds a two-level chart, a few
 * postings, a user with the frame's rights and a small language file whose period formats shape
 * the printed heading. Each preview is taken by queuing a timer before the click, so the modal
 * preview exports itself to PDF and closes while the click is still running. Dialog messages are
 * collected in boxes, and every test expects none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/UserSetup.h"
#include "framework/Sql.h"
#include "ledger/Frame_ReportBalanceSheet.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/report/ReportPreview.h"

namespace {
// The two lblPeriod formats differ: the one-column report takes month names and the year, while
// the adjoining one also takes day numbers, as the preview tests show.
const QByteArray kTexts =
    "[FrameReportBalanceSheet]\nlblTitle=Balance sheet\n[ReportBalanceSheet]\nlblPeriod=Period %s - %s %s\n"
    "[ReportBalanceSheetAdjoining]\nlblPeriod=Period %s %s - %s %s %s\n[TReportPreview]\nCaption=Print Preview\n";
}  // namespace

// The balance sheet screen of workplace BS1 for 2025, with a two-level chart under classes 1 and 2.
class BalanceSheetScreenTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        AddWorkplaces({"BS1"});
        // Only the ledger is cleared. Chart rows use INSERT IGNORE, so accounts another test
        // added, such as 1102, may still be present.
        Exec("DELETE FROM CRV_GL_Ledger");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'sheet'");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('11', 'Current assets', 1, 2, '1', 1, 1, 0, '1'), ('1101', 'Cash', 2, 0, '11', 1, 0, 0, '11,1'), "
            "('21', 'Payables', 1, 2, '2', 1, 1, 0, '2'), ('2101', 'Suppliers', 2, 0, '21', 1, 0, 0, '21,2')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('BS1', '15', 'Shop', 'BS1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('BS1', '15', 'Ann', 'BS1', '1', 1)");
        Exec("INSERT IGNORE INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('SHEETS', '')");
        Exec(
            "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT 'SHEETS', "
            "szFormId, szAccessRightId FROM CRV_SYS_AccessRight WHERE szFormId = 'FrameReportBalanceSheet'");
        Exec("CALL Configuration_UpdateConfig('TLedger', 'BS1', 'Ledger - financial year', '2025')");
        // Cash holds 1234.5 at month 0 and 100 in March, and the supplier holds 777.25 in
        // February. A month limit of February therefore leaves out the 100.
        Exec(
            "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, szObjectId, "
            "szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES "
            "('BS1', 2025, 0, '1101', 'BS1', '15', 'BS1', '15', 1234.5, 0), "
            "('BS1', 2025, 3, '1101', 'BS1', '15', 'BS1', '15', 100, 0), "
            "('BS1', 2025, 2, '2101', 'BS1', '15', 'BS1', '15', 0, 777.25)");
        TUserSetup::AddUser(*dm->Factory, "sheet", "secret", {"SHEETS"}, "BS1");
        WriteLanguage(kTexts);
        LogOn("sheet", "BS1");
        // Each message is recorded and answered OK, so tests can expect boxes to stay empty.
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

    static QStringList Rows(TFrameReportBalanceSheet& frame)
    {
        QStringList rows;
        TMemTable& t = frame.tbmBrowser;
        for (t.First(); !t.Eof(); t.Next())
            rows << t.FieldByName("szAccountId").AsString() + "=" + t.FieldByName("decBalance").AsAmount().ToString();
        return rows;
    }

    QString Preview(TFrameReportBalanceSheet& frame) { return PdfText(PreviewFile(frame)); }
    QString PreviewFile(TFrameReportBalanceSheet& frame)
    {
        const QString file = dir.filePath("sheet.pdf");
        // The timer fires inside the modal loop that the click starts. It finds the preview as the
        // active modal widget, exports the PDF and rejects the preview, which ends the loop and
        // lets mouseClick return. Without the timer the click would block.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(preview->ExportToPdf(file));
            preview->reject();
        });
        QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
        return file;
    }

    QStringList boxes;
    QTemporaryDir dir;
};

TEST_F(BalanceSheetScreenTest, SearchListsTheAccountsDownToTheDepth)
{
    TFrameReportBalanceSheet frame;
    frame.show();
    // Depth starts at 1, so only level-1 accounts are listed, with Cash's 1234.5 and 100 summed
    // into 11.
    EXPECT_EQ(frame.edDepth->value(), 1);
    frame.bSearchDefault->click();
    EXPECT_EQ(Rows(frame),
              QStringList({"11=" + TAmount::Parse("1334.5").ToString(), "21=" + TAmount::Parse("777.25").ToString()}));

    // Month 2: the balances run from the opening to February.
    frame.edDepth->setValue(2);
    // Index 2 of the month list is February; item 0 is the empty entry, as the filters test shows.
    frame.edMonthTo->setCurrentIndex(2);
    frame.pnlSearchAdvance->show();
    frame.bSearchAdvance->click();
    EXPECT_EQ(
        Rows(frame),
        QStringList({"11=" + TAmount::Parse("1234.5").ToString(), "1101=" + TAmount::Parse("1234.5").ToString(),
                     "21=" + TAmount::Parse("777.25").ToString(), "2101=" + TAmount::Parse("777.25").ToString()}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(BalanceSheetScreenTest, PreviewPrintsThePeriodAndTheRowsOfTheScreen)
{
    TFrameReportBalanceSheet frame;
    frame.show();
    frame.bSearchDefault->click();
    const QString text = Preview(frame);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // At depth 1 the level-2 Cash is left out of the printout; the total prints with a thousands
    // separator.
    EXPECT_TRUE(text.contains("Period January - December 2025")) << text.toStdString();
    EXPECT_TRUE(text.contains("Current assets")) << text.toStdString();
    EXPECT_TRUE(text.contains("Payables"));
    EXPECT_FALSE(text.contains("Cash"));
    EXPECT_TRUE(text.contains("1,334.50")) << text.toStdString();
}

TEST_F(BalanceSheetScreenTest, AdjoiningPreviewPrintsAssetsBesideLiabilities)
{
    // Turns on the adjoining layout with asset components 1* and 11 and liability component 21;
    // the heading then uses the adjoining period format with day numbers.
    Exec("CALL Configuration_UpdateConfig('TCommon', 'BS1', 'Common - use adjoining balance sheet', 'True')");
    Exec(
        "CALL Configuration_UpdateConfig('TCommon', 'BS1', 'Report - adjoining balance sheet - account id for asset "
        "components', '1*, 11')");
    Exec(
        "CALL Configuration_UpdateConfig('TCommon', 'BS1', 'Report - adjoining balance sheet - account id for "
        "liability components', '21')");
    TFrameReportBalanceSheet frame;
    frame.show();
    frame.bSearchDefault->click();
    const QString text = Preview(frame);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(text.contains("Period 1 January - 31 December 2025")) << text.toStdString();
    // Both columns start on the same line: the first asset section beside the first liability account.
    bool sideBySide = false;
    // Passes when any single text line holds both the first asset section and the first liability
    // account.
    for (const QString& line : text.split('\n'))
        sideBySide = sideBySide || (line.contains("Current assets") && line.contains("Suppliers"));
    EXPECT_TRUE(sideBySide) << text.toStdString();
    EXPECT_TRUE(text.contains("1,334.50"));
    EXPECT_TRUE(text.contains("777.25"));
}

TEST_F(BalanceSheetScreenTest, ParentsPrintBoldAboveTheDepthAndRegularAtIt)
{
    // The one-column printout, whatever an earlier test set.
    Exec("CALL Configuration_UpdateConfig('TCommon', 'BS1', 'Common - use adjoining balance sheet', 'False')");
    // A third level under 11: 1102 Banks is a parent at level 2 with one account of its own.
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
        "isActive, isParent, isDefault, szHierarchy) VALUES ('1102', 'Banks', 2, 2, '11', 1, 1, 0, '11,1'), "
        "('110201', 'Main bank', 3, 0, '1102', 1, 0, 0, '1102,11,1')");
    // The 50 posted to 110201 gives Banks a balance at depth 2 and below it.
    Exec(
        "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, szObjectId, "
        "szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES ('BS1', 2025, 4, '110201', 'BS1', '15', 'BS1', "
        "'15', 50, 0)");
    struct Case
    {
        int depth;
        const char* account;
        bool bold;
    };
    // A parent prints bold only when its level lies above the chosen depth, and regular at the
    // depth. Current assets is regular at depth 1 and bold at 2; Banks is regular at 2 and bold at
    // 3. Detail accounts stay regular.
    const Case cases[] = {
        {1, "Current assets", false}, {2, "Current assets", true}, {2, "Banks", false},
        {2, "Cash", false},           {3, "Banks", true},          {3, "Main bank", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << ", " << c.account);
        // A new frame for each case takes the depth before it searches and previews.
        TFrameReportBalanceSheet frame;
        frame.show();
        frame.edDepth->setValue(c.depth);
        frame.bSearchDefault->click();
        const QString file = PreviewFile(frame);
        ASSERT_EQ(PdfPages(file), 1);
        QStringList spans;
        for (const TPdfSpan& span : PdfSpans(file, 1))
            spans << (span.bold ? "*" : "") + span.text;
        EXPECT_EQ(PdfIsBold(file, 1, c.account), std::optional<bool>(c.bold)) << spans.join(" | ").toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Empty signatories printed lone commas (", " after an empty position or city).
TEST_F(BalanceSheetScreenTest, SignatureLinesPrintOnlyWhatTheSettingsHold)
{
    struct Case
    {
        const char* name;
        const char* city;
        const char* position;
        const char* signatory;
        QStringList printed;
    };
    // The city and the undersigned position and name change per case. The known text, position and
    // name stay empty, so only the undersigned block can print.
    const Case cases[] = {
        {"nothing filled", "", "", "", {}},
        {"names without positions", "", "", "Budi Santoso", {"Budi Santoso"}},
        {"everything filled", "Jakarta", "Director", "Budi Santoso", {"Jakarta,", "Director,", "Budi Santoso"}},
    };
    // Matches a comma not followed by a digit, so thousands separators such as 1,334.50 are
    // ignored.
    const QRegularExpression straySeparator(QStringLiteral(",(?!\\d)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The city is a workplace column, not a setting, so it is updated directly.
        Exec(TSql::Fill("UPDATE CRV_GEN_Workplace SET szCity = %s WHERE szWorkplaceId = 'BS1'", {TSql::Text(c.city)}));
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Report - balance sheet - undersigned position", c.position},
                 {"Report - balance sheet - undersigned name", c.signatory},
                 {"Report - balance sheet - known text", ""},
                 {"Report - balance sheet - known position", ""},
                 {"Report - balance sheet - known name", ""}})
            Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'BS1', %s, %s)",
                            {TSql::Text(key), TSql::Text(value)}));
        TFrameReportBalanceSheet frame;
        frame.show();
        frame.bSearchDefault->click();
        const QString text = Preview(frame);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        for (const QString& expected : c.printed)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n" << text.toStdString();
        // Amounts keep their thousands separators; a comma before nothing is a stray one.
        QString withoutWanted = text;
        // The wanted strings are removed first, together with their own trailing commas, so only
        // leftover separators remain to match.
        for (const QString& expected : c.printed)
            withoutWanted.remove(expected);
        EXPECT_FALSE(straySeparator.match(withoutWanted).hasMatch()) << text.toStdString();
    }
}

TEST_F(BalanceSheetScreenTest, FiltersOfferTheMonthsAndTheLevelsOfTheChartAsItIsNow)
{
    // Deletes children before parents by level; after the delete the deepest level in the chart is
    // 2, whatever earlier tests added.
    Exec("DELETE FROM CRV_GL_ChartOfAccount WHERE szAccountId IN ('110201', '1102') ORDER BY intLevel DESC");
    {
        // The depth range is read when the frame is built; this frame is destroyed before the
        // third level is added.
        TFrameReportBalanceSheet frame;
        EXPECT_EQ(frame.edDepth->maximum(), 2);
    }
    // A third level added since the last opening is offered at the next.
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
        "isActive, isParent, isDefault, szHierarchy) VALUES ('1102', 'Banks', 2, 2, '11', 1, 1, 0, '11,1'), "
        "('110201', 'Main bank', 3, 0, '1102', 1, 0, 0, '1102,11,1')");
    TFrameReportBalanceSheet frame;
    frame.show();
    EXPECT_EQ(frame.edDepth->minimum(), 1);
    EXPECT_EQ(frame.edDepth->maximum(), 3);
    EXPECT_EQ(frame.edDepth->value(), 1);
    // There are thirteen entries: an empty first one, then the twelve months, each shown as
    // PickText of number and name.
    ASSERT_EQ(frame.edMonthTo->count(), 13);
    EXPECT_EQ(frame.edMonthTo->itemText(0), QString());
    EXPECT_EQ(frame.edMonthTo->itemText(3), THelper::PickText("3", "March"));
    EXPECT_EQ(frame.edMonthTo->itemText(12), THelper::PickText("12", "December"));
    EXPECT_EQ(frame.edMonthFrom->count(), 13);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}
