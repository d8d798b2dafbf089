/*
 * Drives the general ledger list screen and the reclosing dialog through real widgets against a
 * database seeded in SetUp, checking year-end closing, its refusals, the reclosing year check and
 * the printed list. SetUp clears the ledger and opening-balance tables and seeds WP1's charts. It
 * logs on an administrator clerk, sets fiscal year 2025 with 2310 and 2320 as the current and last
 * year profit accounts, and posts one balanced March entry. It then installs a dialog hook that
 * records every message in boxes and answers confirmations with answer, so tests read what would
 * have been shown instead of blocking on modal boxes. TearDown removes the hook before the base
 * teardown runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/IniFile.h"
#include "ledger/Dialog_EditGeneralLedgerReclosing.h"
#include "ledger/Frame_DataBrowserGeneralLedger.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/report/ReportPreview.h"

using EntityRoundTrip::WhenDialogOpens;
using TReclosing = TDialogEditGeneralLedgerReclosing;

// The ledger list of WP1 with the closing buttons: 2025 holds 1407 D 100 / 2310 C 100 in March.
class GeneralLedgerClosingScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GL_Ledger");
        Exec("UPDATE CRV_GL_LedgerDataInitialization SET isLocked = 0");
        Exec("DELETE FROM CRV_GL_LedgerDataInitialization");
        // INSERT IGNORE keeps the setup repeatable when the workplace and chart rows are already
        // there from an earlier test.
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
        // Two parents, 14 and 23, each with leaf accounts; 2310 and 2320 are the leaves that the
        // profit settings below point at.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('14', 'Receivables', 1, 2, '1', 1, 1, 0, '1'), ('1407', 'Customers', 2, 0, '14', 1, 0, 0, '14,1'), "
            "('23', 'Equity', 1, 2, '2', 1, 1, 0, '2'), ('2310', 'Current profit', 2, 0, '23', 1, 0, 0, '23,2'), "
            "('2320', 'Last year profit', 2, 0, '23', 1, 0, 0, '23,2')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('WP1', '15', 'Shop', 'WP1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('WP1', '15', 'Ann', 'WP1', '1', 1)");
        // The user is deleted first so AddUser never meets a clerk left over from an earlier run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        // The in-memory user gets the ADMINISTRATOR group directly, matching the group that
        // ClosingUserGroupsKey names below.
        dm->CurrentUser->Groups.push_back(std::make_unique<TEntryUserGroup>());
        dm->CurrentUser->Groups.back()->szGroupId = "ADMINISTRATOR";
        SetConfig("TLedger", TLedgerConstants::FinancialYearKey(), "2025");
        SetConfig("TLedger", TLedgerConstants::ClosingUserGroupsKey(), "ADMINISTRATOR");
        SetConfig("TCommon", TLedgerConstants::CurrentProfitAccountKey(), "2310");
        SetConfig("TCommon", TLedgerConstants::LastYearProfitAccountKey(), "2320");
        // The pair balances: 1407 debit 100 against 2310 credit 100, so closing 2025 has a current
        // profit of 100 to carry over.
        Post(2025, 3, "1407", "100", "0");
        Post(2025, 3, "2310", "0", "100");
        // The default answer is mrYes, so a closing question is accepted unless a test changes
        // answer or installs its own hook.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void SetConfig(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>("TConfiguration")->UpdateConfig(owner, "WP1", key, value);
    }
    QString FiscalYear()
    {
        return dm->Factory->Get<IConfiguration>("TConfiguration")
            ->GetConfig("TLedger", "WP1", TLedgerConstants::FinancialYearKey());
    }
    ILedger* Ledger() { return dm->Factory->Get<ILedger>("TLedger"); }
    // Both object and subject are set to 15, which SetUp seeds as Shop and Ann for each workplace
    // used; amounts come in as text through TAmount::Parse.
    void Post(int year, int month, const QString& account, const QString& debit, const QString& credit,
              const QString& workplace = "WP1")
    {
        TEntryLedger e;
        e.szWorkplaceId = workplace;
        e.intYear = year;
        e.intMonth = static_cast<qint16>(month);
        e.szAccountId = account;
        e.szObjectId = e.szSubjectId = "15";
        e.decDebit = TAmount::Parse(debit);
        e.decCredit = TAmount::Parse(credit);
        Ledger()->AddEntry(e, true);
    }
    // Reads the shipped English language file from the source tree, so expected messages follow
    // that file rather than copies of its wording.
    static QString Text(const QString& section, const QString& key)
    {
        return TIniFile(QStringLiteral(CRV_SOURCE_DIR "/languages/English.lang")).ReadSection(section).Value(key);
    }
    // Returns a year's month-0 rows of WP1 as "account debit/credit", comma-joined in account
    // order; an empty text stands for no such rows.
    QString Month0(int year)
    {
        return SelectText(QString("SELECT GROUP_CONCAT(szAccountId, ' ', decDebit, '/', decCredit ORDER BY 1) FROM "
                                  "CRV_GL_Ledger WHERE szWorkplaceId = 'WP1' AND intYear = %1 AND intMonth = 0")
                              .arg(year));
    }
    // Every message the hook sees, in the order it was shown.
    QStringList boxes;
    int answer = TModalResult::mrYes;
};

// Closing moves the current profit into last year profit: month 0 of 2026 opens with 1407 debit
// 100 and 2320 credit 100, while 2310's credit of 100 does not appear.
TEST_F(GeneralLedgerClosingScreens, ClosingButtonClosesTheCurrentYearAfterTheQuestion)
{
    TFrameDataBrowserGeneralLedger frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Return in the keyword box loads the list; the two rows are March's 1407 and 2310.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.qryBrowser->RecordCount(), 2);
    QTest::mouseClick(frame.bClosingPeriod, Qt::LeftButton);
    const QString section = "FrameDataBrowserGeneralLedger";
    // The confirmation comes first with %s filled by the year being closed, then the completion
    // notice, and nothing else.
    EXPECT_EQ(boxes, (QStringList{QString(Text(section, "Confirmation__ClosingPeriod")).replace("%s", "2025"),
                                  Text(section, "Information__ClosingCompleted")}));
    EXPECT_EQ(FiscalYear(), "2026");
    EXPECT_EQ(Month0(2026), "1407 100.0000/0.0000,2320 0.0000/100.0000");
    ASSERT_EQ(frame.qryBrowser->RecordCount(), 2);  // the list shows the new year's month 0
    EXPECT_EQ(frame.Value("intYear"), "2026");
}

// Each refusal must leave the fiscal year at 2025 and write no opening rows for 2026.
TEST_F(GeneralLedgerClosingScreens, RefusalsAndNoAnswersChangeNothing)
{
    TFrameDataBrowserGeneralLedger frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QString section = "FrameDataBrowserGeneralLedger";
    // An unlocked opening of 2024: refused before any question.
    TEntryDataInitialization opening;
    opening.szWorkplaceId = "WP1";
    opening.intYear = 2024;
    opening.szAccountId = "1407";
    opening.szObjectId = opening.szSubjectId = "15";
    // The entry leaves isLocked unset, so the closing button stops with a single message and no
    // question is asked.
    Ledger()->AddEntryDataInitialization(opening);
    QTest::mouseClick(frame.bClosingPeriod, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"Opening balances of 2024 are not locked. Lock the opening balances of 2024 to "
                                 "2024 first."});
    // Removes the 2024 opening so the next click gets past that check.
    Ledger()->DeleteAllEntriesDataInitialization("WP1");
    // An unposted 2025 journal: the question, answered No.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec(
        "INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, "
        "intSequence) VALUES ('WP1', '2025-05-02', 'WP1', '15', 'GJ', 1)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    boxes.clear();
    int questions = 0;
    // Only the first confirmation gets Yes; every later box gets No, so the closing question is
    // accepted and the unposted-journal message is the second and last box.
    TDialogs::SetAnswerHook([&](TDialogKind kind, const QString& message) {
        boxes << message;
        return kind == TDialogKind::Confirmation && questions++ == 0 ? TModalResult::mrYes : TModalResult::mrNo;
    });
    QTest::mouseClick(frame.bClosingPeriod, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], QString(Text(section, "Exception__UnpostedEntryJournalFound")).replace("%d", "2025"));
    EXPECT_EQ(FiscalYear(), "2025");
    EXPECT_EQ(Month0(2026), "");
    // The journal is removed so it does not carry into other tests.
    Exec("DELETE FROM CRV_GL_Journal");
}

// With 2026 current, only earlier years are accepted: 2026 gets the range error naming 2025 as the
// latest allowed year, 20x5 the not-a-year error, and 2025 no message and mrYes.
TEST_F(GeneralLedgerClosingScreens, ReclosingDialogAsksForAYearBeforeTheCurrentOne)
{
    SetConfig("TLedger", TLedgerConstants::FinancialYearKey(), "2026");
    struct Case
    {
        const char* typed;
        QString box;
    };
    const QString section = "DialogEditGeneralLedgerReclosing";
    const Case cases[] = {
        {"2026", QString(Text(section, "MessageError__InvalidFiscalYearRange")).replace("%s", "2025")},
        {"20x5", Text(section, "MessageError__InvalidFiscalYear")},
        {"2025", QString()},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // A fresh dialog per case, so boxes and the result of one case cannot leak into the next.
        TReclosing d(QString(), "Reclose", 0);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClicks(d.edRequestedFiscalYear, c.typed);
        d.bAdd->click();
        EXPECT_EQ(boxes.join("|"), c.box) << c.typed;
        EXPECT_EQ(d.result() == TModalResult::mrYes, c.box.isEmpty()) << c.typed;
        EXPECT_EQ(d.edRequestedFiscalYear->text(), c.typed);  // kept for the list to read
    }
}

// Both %S and %s in the text are filled with the latest allowed year: with 2025 current, typing
// 2025 gives "Up to 2024 (2024)".
TEST_F(GeneralLedgerClosingScreens, RangeMessageNamesTheYearInAnyCase)
{
    WriteLanguage("[DialogEditGeneralLedgerReclosing]\nMessageError__InvalidFiscalYearRange=Up to %S (%s)\n");
    LogOn("clerk", "WP1");
    TReclosing d(QString(), "Reclose", 0);
    d.show();
    QTest::keyClicks(d.edRequestedFiscalYear, "2025");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"Up to 2024 (2024)"});
}

// 2019 is before 2026, so it passes the dialog's range check, but holds no ledger rows, so the
// list refuses it with a message naming 2019.
TEST_F(GeneralLedgerClosingScreens, ReclosingFromAYearWithoutRowsIsRefusedNamingIt)
{
    SetConfig("TLedger", TLedgerConstants::FinancialYearKey(), "2026");
    TFrameDataBrowserGeneralLedger frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The queued action fills in the dialog once the reclosing button opens it.
    WhenDialogOpens<TReclosing>([](TReclosing& d) {
        QTest::keyClicks(d.edRequestedFiscalYear, "2019");
        d.bAdd->click();
    });
    QTest::mouseClick(frame.bReclosingPeriod, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{QString(Text("FrameDataBrowserGeneralLedger", "Exception__NoFiscalYearEntriesFound"))
                                     .replace("%s", "2019")});
    EXPECT_EQ(FiscalYear(), "2026");
}

// Only the list's rows may reach the printout: WP1's 2024 row and WP2's row must stay out, while
// March and May of WP1 2025 are grouped by month.
TEST_F(GeneralLedgerClosingScreens, PrintoutHoldsTheRowsTheListShowsByMonthWithSums)
{
    // Beside the list's WP1 2025 rows: a later month of WP1, WP1's previous year and another workplace.
    Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP2', 'Branch')");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, szParentId, "
        "intLevel) VALUES ('WP2', '15', 'Kiosk', 'WP2', '1', 1)");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
        "szParentId, intLevel) VALUES ('WP2', '15', 'Bob', 'WP2', '1', 1)");
    Post(2025, 5, "1407", "1250.75", "0");
    Post(2024, 3, "1407", "999.99", "0");
    Post(2025, 3, "1407", "777.77", "0", "WP2");

    TFrameDataBrowserGeneralLedger frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // Three rows: 1407 and 2310 in March, 1407 in May.
    ASSERT_EQ(frame.qryBrowser->RecordCount(), 3);
    ASSERT_TRUE(frame.tbPrintPreview->isVisible());
    ASSERT_TRUE(frame.tbPrintPreview->isEnabled());

    QTemporaryDir dir;
    const QString file = dir.filePath("ledger.pdf");
    // The zero-delay timer fires inside the preview's modal loop, exports it to PDF and rejects
    // it, so the click below returns.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->ExportToPdf(file));
        preview->reject();
    });
    QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    const QString text = PdfText(file);

    for (const char* absent : {"999.99", "777.77", "2024/", "Kiosk", "Bob"})
        EXPECT_FALSE(text.contains(absent)) << absent << "\n" << text.toStdString();
    // March before May, each with its sums, then the totals of both months.
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    QStringList shown;
    for (const QString& line : lines) {
        // NFKC: the PDF's "fi" ligatures read as two letters again.
        const QString simple = line.normalized(QString::NormalizationForm_KC).simplified();
        // Keeps month headers and lines carrying the amounts of interest; lines such as titles and
        // dates fall out.
        if (simple.startsWith("2025/") || simple.contains("100.00") || simple.contains("1,250.75") ||
            simple.contains("1,350.75"))
            shown << simple;
    }
    // March sums 100.00/100.00 and May 1,250.75/0.00; the grand total is 100 + 1,250.75 = 1,350.75
    // debit against 100.00 credit.
    EXPECT_EQ(shown,
              (QStringList{"2025/3", "1407 ~ Customers 15 ~ Shop 15 ~ Ann 100.00 0.00",
                           "2310 ~ Current profit 15 ~ Shop 15 ~ Ann 0.00 100.00", "100.00 100.00", "2025/5",
                           "1407 ~ Customers 15 ~ Shop 15 ~ Ann 1,250.75 0.00", "1,250.75 0.00", "1,350.75 100.00"}))
        << text.toStdString();
}
