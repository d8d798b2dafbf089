/*
 * Exercises the general ledger report screen and its per-account transaction printout over W1's
 * 2025 ledger. SetUp writes the ledger rows directly, adds matching posted journals through
 * AddPostedLine, and gives the clerk's LEDGERS group the search and print rights and the right to
 * choose a workplace. It then sets 2025 as the fiscal year, writes the texts in kTexts and logs
 * on. A dialog hook collects every message and answers OK. Tests pick a month or workplace with
 * Choose, search, and read the grid through Rows and GroupLabel, or export the preview or the
 * report itself to PDF and search its text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "ledger/Frame_ReportGeneralLedger.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/Report_GeneralLedgerTransactions.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/report/ReportPreview.h"

namespace {
// The few language texts the screen, report and preview read; each %s is filled in by the code
// that shows the caption.
const QByteArray kTexts =
    "[FrameReportGeneralLedger]\nlblTitle=General ledger\nReport__LedgerTransactionTitle=General ledger\n"
    "Caption__AllWorkplaces=All workplaces\n"
    "[ReportLedgerTransactions]\nCaption__DateRange=January %s - December %s\nCaption__PrintDate=Printed: %s\n"
    "Caption__BaseCurrencyId=Currency: %s\nCaption__Month=%s %s\n"
    "[TLedger]\nCaption__BeginningBalance=Beginning balance\n"
    "[TReportPreview]\nCaption=Print Preview\n";
}  // namespace

// The screen over W1's 2025 ledger: 1407 opens with 5,000, takes 1,240.60 on 2025-04-17 and gives
// 310 on 2025-09-03 (both posted); W_1 and WX1 hold 11 and 22 on 1407 in May.
class GeneralLedgerReportTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // W_1 contains an underscore, which a SQL LIKE pattern reads as any one character, so a
        // pattern match on W_1 would also catch WX1.
        AddWorkplaces({"W1", "W_1", "WX1"});
        // Clears rows from earlier tests so the totals below add up to exactly the seeded amounts.
        for (const char* sql : {"DELETE FROM CRV_GL_Ledger", "DELETE FROM CRV_GL_Journal",
                                "DELETE FROM CRV_SYS_User WHERE szUserId = 'ledgerclerk'",
                                "DELETE FROM CRV_SYS_Group WHERE szGroupId = 'LEDGERS'",
                                "DELETE FROM CRV_SYS_AccessRight WHERE szFormId = 'FrameReportGeneralLedger'"})
            Exec(QString::fromLatin1(sql));
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1407', 'Receivables', 1, '1', '1'), ('1210', 'Cash', 1, '1', '1')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal')");
        for (const char* wp : {"W1", "W_1", "WX1"}) {
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Head office', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '11', 'General', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
        }
        // W1: 1407 opens at 5,000 in month 0, gets 1,240.60 in April against 1210, and gives 310
        // in September back to 1210.
        Exec(
            "INSERT INTO CRV_GL_Ledger VALUES ('W1', 2025, 0, '1407', 'W1', '15', 'W1', '11', 5000, 0), "
            "('W1', 2025, 4, '1407', 'W1', '15', 'W1', '11', 1240.60, 0), "
            "('W1', 2025, 4, '1210', 'W1', '15', 'W1', '11', 0, 1240.60), "
            "('W1', 2025, 9, '1407', 'W1', '15', 'W1', '11', 0, 310), "
            "('W1', 2025, 9, '1210', 'W1', '15', 'W1', '11', 310, 0), "
            "('W_1', 2025, 5, '1407', 'W_1', '15', 'W_1', '11', 11, 0), "
            "('WX1', 2025, 5, '1407', 'WX1', '15', 'WX1', '11', 22, 0)");
        // September's journal is entered before April's so the printout's date order cannot come
        // from insertion order.
        AddPostedLine("2025-09-03", 1, "1407", "0", "310", "Paid back");
        AddPostedLine("2025-04-17", 1, "1407", "1240.60", "0", "Invoice 17");

        Exec("INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('LEDGERS', '')");
        // Each of the three buttons gets its access right and the LEDGERS grant for it.
        for (const char* right : {"bSearchDefault", "bSearchAdvance", "bPrintSelectedEntry"}) {
            Exec(TSql::Fill("INSERT INTO CRV_SYS_AccessRight VALUES ('FrameReportGeneralLedger', %s, %s)",
                            {TSql::Text(right), TSql::Text(right)}));
            Exec(TSql::Fill("INSERT INTO CRV_SYS_GroupAccessRight VALUES ('LEDGERS', 'FrameReportGeneralLedger', %s)",
                            {TSql::Text(right)}));
        }
        TUserSetup::AddUser(*dm->Factory, "ledgerclerk", "secret", {"LEDGERS"}, "W1");
        auto* configuration = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        configuration->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                                    "2025");
        configuration->UpdateConfig(
            TCommonConstants::ConfigurationOwner(), "W1",
            TCommonConstants::ReportLedgerTransactionUserGroupsWhoAreAllowedToSelectTheWorkplaceKey(), "LEDGERS");
        WriteLanguage(kTexts);
        LogOn("ledgerclerk", "W1");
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

    // A posted journal of W1 with the line on the account and its counter line on 1210.
    void AddPostedLine(const char* day, int sequence, const char* account, const char* debit, const char* credit,
                       const char* note)
    {
        // The journal is stored as posted by 'clerk', and its second item on 1210 swaps debit and
        // credit; for example, 1407 debit 1,240.60 gives 1210 credit 1,240.60, so each journal
        // balances.
        Exec(
            TSql::Fill("INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, "
                       "szTranscTypeId, intSequence, isPosted, szUserId) VALUES ('W1', %s, 'W1', '15', 'GJ', %d, 1, "
                       "'clerk')",
                       {TSql::Text(day), TSql::Int(sequence)}));
        Exec(
            TSql::Fill("INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, "
                       "szTranscTypeId, intSequence, intItemSequence, szAccountId, szSubjectWpId, szSubjectId, "
                       "szAnnotation, decDebit, decCredit) VALUES ('W1', %s, 'W1', '15', 'GJ', %d, 1, %s, 'W1', '11', "
                       "%s, %s, %s), ('W1', %s, 'W1', '15', 'GJ', %d, 2, '1210', 'W1', '11', %s, %s, %s)",
                       {TSql::Text(day), TSql::Int(sequence), TSql::Text(account), TSql::Text(note), TSql::Text(debit),
                        TSql::Text(credit), TSql::Text(day), TSql::Int(sequence), TSql::Text(note), TSql::Text(credit),
                        TSql::Text(debit)}));
    }

    // Matches on key + " ~ " so that key "4" cannot pick an item starting "40"; an empty key
    // selects the blank item, and an unmatched key fails the test.
    static void Choose(TPickEdit* edit, const QString& key)
    {
        for (int i = 0; i < edit->count(); ++i)
            if (key.isEmpty() ? edit->itemText(i).isEmpty() : edit->itemText(i).startsWith(key + " ~ ")) {
                edit->setCurrentIndex(i);
                return;
            }
        FAIL() << "no item " << key.toStdString();
    }

    // "account balance" per grid row, and the Workplace group label of the first row.
    static QStringList Rows(TFrameReportGeneralLedger& frame)
    {
        QStringList rows;
        TQuery& q = *frame.qryBrowser;
        for (q.First(); !q.Eof(); q.Next())
            rows << q.FieldByName("szAccountId").AsString() + " " + q.FieldByName("decBalance").AsAmount().ToFixed(2);
        return rows;
    }
    // Computes the calculated Workplace column for row 0 through the grid model; no value gives an
    // empty text.
    static QString GroupLabel(TFrameReportGeneralLedger& frame)
    {
        const auto& calculated = frame.dbgBrowser->Model()->CalculatedColumns();
        const TQuery& q = *frame.qryBrowser;
        return TQueryModel::CellValue(q, calculated, TQueryModel::MakeColumn(&q, calculated, "Workplace"), 0)
            .value_or(QString());
    }

    QStringList boxes;
    QTemporaryDir dir;
};

// Up to April: 1407 = 5,000 + 1,240.60 = 6,240.60 and 1210 = -1,240.60, with September left out;
// the print button is enabled only while the search has rows.
TEST_F(GeneralLedgerReportTest, TotalsFollowTheChosenMonthAndWorkplace)
{
    TFrameReportGeneralLedger frame;
    frame.show();
    EXPECT_FALSE(frame.bPrintSelectedEntry->isEnabled());
    Choose(frame.edMonthTo, "4");
    frame.bSearchAdvance->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(Rows(frame), QStringList({"1210 -1240.60", "1407 6240.60"}));
    EXPECT_TRUE(frame.bPrintSelectedEntry->isEnabled());
    EXPECT_EQ(GroupLabel(frame), "W1 ~ W1");
    // A new search returns to the account the user was on.
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1407"));
    frame.dbgBrowser->Locate("szAccountId", "1210");
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1407"));
    frame.bSearchAdvance->click();
    EXPECT_EQ(frame.Value("szAccountId"), "1407");

    Choose(frame.edMonthTo, "");
    // Only W_1's 11 counts: WX1's 22 must not match, even though the month limit is cleared.
    Choose(frame.edWorkplace, "W_1");
    frame.bSearchAdvance->click();
    EXPECT_EQ(Rows(frame), QStringList({"1407 11.00"}));
    EXPECT_EQ(GroupLabel(frame), "W_1 ~ W_1");

    Choose(frame.edWorkplace, "");
    frame.bSearchAdvance->click();
    // All workplaces, whole year: 1210 = -1,240.60 + 310 = -930.60, and 1407 = 5,000 + 1,240.60 -
    // 310 + 11 + 22 = 5,963.60; the grid sum of both is 5,033.00.
    EXPECT_EQ(Rows(frame), QStringList({"1210 -930.60", "1407 5963.60"}));
    EXPECT_EQ(GroupLabel(frame), "All workplaces");
    EXPECT_EQ(frame.dbgBrowser->SummaryText("decBalance").remove(','), "5033.00");

    frame.edKeywordAdvance->setText("no such account");
    frame.bSearchAdvance->click();
    EXPECT_FALSE(frame.bPrintSelectedEntry->isEnabled());
}

// Up to September, April's 1,240.60 is folded into the beginning balance of 6,240.60, and the
// single September line of 310 credit brings it to 5,930.60.
TEST_F(GeneralLedgerReportTest, PrintoutOfTheSelectedAccountHoldsItsBeginningAndItsLines)
{
    TFrameReportGeneralLedger frame;
    frame.show();
    Choose(frame.edMonthTo, "9");
    frame.bSearchAdvance->click();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1407"));

    const QString file = dir.filePath("ledger.pdf");
    // Fires inside the preview's modal loop, exports it and rejects it so the click returns.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->ExportToPdf(file));
        preview->reject();
    });
    QTest::mouseClick(frame.bPrintSelectedEntry, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains("General Ledger with transactions")) << text.toStdString();
    EXPECT_TRUE(text.contains("September 2025")) << text.toStdString();
    EXPECT_TRUE(text.contains("Receivables"));
    EXPECT_TRUE(text.contains("Beginning balance"));
    EXPECT_TRUE(text.contains("6,240.60"));
    EXPECT_TRUE(text.contains("2025-09-03.GJ.15.1"));
    EXPECT_TRUE(text.contains("Paid back"));
    EXPECT_TRUE(text.contains("5,930.60"));
    EXPECT_FALSE(text.contains("Invoice 17"));  // April is in the beginning balance
    EXPECT_LT(text.indexOf("Beginning balance"), text.indexOf("Paid back"));
}

// Builds the report directly with month 0, so it covers the whole of 2025 and lists the beginning
// row plus the April and September lines.
TEST_F(GeneralLedgerReportTest, PrintoutShadesEveryEvenLineAndPrintsTheWholeYearWithoutAMonth)
{
    TReportLedgerTransactions report("W1", 0, QString(), "1407");
    report.Create("General ledger", {}, QString(), QString());
    EXPECT_EQ(report.lblDateRange->caption, "January 2025 - December 2025");
    ASSERT_EQ(report.tbmSheet.RecordCount(), 3);  // beginning, April, September
    QString unused;
    for (int recNo : {1, 2, 3}) {
        report.tbmSheet.MoveTo(recNo);
        // OnPrint is run by hand after each MoveTo; even record numbers get the grey fill
        // 243,243,243 and odd ones white.
        report.lblRowColor->OnPrint(*report.lblRowColor, unused);
        EXPECT_EQ(report.shpRow->fillColor, recNo % 2 == 0 ? QColor(243, 243, 243) : QColor(Qt::white)) << recNo;
    }

    const QString file = dir.filePath("year.pdf");
    report.ExportToPdf(file);
    const QString text = PdfText(file);
    // Invoice 17 (April) prints before Paid back (September), although September's journal was
    // entered first.
    EXPECT_LT(text.indexOf("Invoice 17"), text.indexOf("Paid back"));  // in date order, not as entered
    EXPECT_TRUE(text.contains("6,240.60"));
    EXPECT_TRUE(text.contains("5,930.60"));
}
