/*
 * Checks the cash flow statement in three forms: as a report sheet, as the rows of its page and as
 * a printed PDF. The statement takes ledger sums per account, groups them by each account's cash
 * flow type and lays them out by a text template read from configuration. SetUp seeds workplaces
 * CF1 and CF2, five accounts with four mapped to OPR or FIN, a 2025 ledger and the template, logs
 * on a user in CF1 and routes every dialog into boxes. Report flattens the manager's sheet with
 * Lines, so a test compares the whole layout as a list. Preview clicks print preview and reads the
 * exported PDF back as text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "admin/UserSetup.h"
#include "cash/Frame_ReportCashFlowStatement.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "framework/Errors.h"
#include "tests/support/PdfTools.h"
#include "tests/support/Raised.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"
#include "ui/report/ReportPreview.h"

namespace {
// Items are split on commas and new lines. The tests below show what each form does.
// '*TYPE[caption]' opens a section for a cash flow type. A plain item lists that type's accounts
// with positive or zero sums, and a trailing '-' lists the negative ones. '@' prints the subtotal
// since the last subtotal. '#' here prints 8270, which is 5270 + 3000 from both sections. '&'
// prints the beginning balance and '~' the ending one.
const char* kTemplate =
    "*OPR[Operating activities], Receipts, Payments-, @Net cash from operating activities,\n"
    "*FIN[Financing activities], Financing received, @Net cash from financing activities, Net change #,\n"
    "&Cash at beginning of period, ~Cash at end of period";

// The sheet's lines as "kind|text|amount" (no amount: empty).
QStringList Lines(TMemTable& sheet)
{
    QStringList lines;
    for (sheet.First(); !sheet.Eof(); sheet.Next()) {
        QString kind = QStringLiteral("blank");
        // Flags are checked in this order and the last one set wins. A row with none of them, such
        // as a spacer row with a single blank annotation, stays 'blank'.
        for (const char* flag : {"isParent", "isParentSection", "isDetail", "isSummary"})
            if (sheet.FieldByName(flag).AsBoolean())
                kind = QString::fromLatin1(flag);
        const TField amount = sheet.FieldByName("decAmount");
        // A null amount becomes empty text, which keeps headers ('Receipts|') apart from a real
        // zero ('Clearing|0.00').
        lines << kind + "|" + sheet.FieldByName("szAnnotation").AsString() + "|" +
                     (amount.IsNull() ? QString() : amount.AsAmount().ToFixed(2));
    }
    return lines;
}
}  // namespace

// Workplace CF1 in 2025: OPR maps 1111 Cash, 1112 Petty cash and 1114 Clearing, FIN maps 1113
// Bank; the ledger opens the year with 40,000 on 1111 and moves 1111 +250 in February.
class CashFlowStatement : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"CF1", "CF2"});
        // Ledger rows from earlier tests are removed, so the sums below come only from this setup.
        Exec("DELETE FROM CRV_GL_Ledger");
        Exec("INSERT IGNORE INTO CRV_GEN_CashFlowType (szCashFlowTypeId) VALUES ('OPR'), ('FIN')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('11', 'Cash and bank', 1, 2, '1', 1, 1, 0, '1'), ('1111', 'Cash', 2, 0, '11', 1, 0, 0, '11,1'), "
            "('1112', 'Petty cash', 2, 0, '11', 1, 0, 0, '11,1'), ('1113', 'Bank', 2, 0, '11', 1, 0, 0, '11,1'), "
            "('1114', 'Clearing', 2, 0, '11', 1, 0, 0, '11,1')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_CoaCashFlowType (szAccountId, szCashFlowTypeId) VALUES ('1111', 'OPR'), "
            "('1112', 'OPR'), ('1114', 'OPR'), ('1113', 'FIN')");
        // Both workplaces get object and subject '15', which every Ledger row refers to, plus
        // financial year 2025 and '11' as the cash and bank parent account.
        for (const char* wp : {"CF1", "CF2"}) {
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Ann', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(TSql::Fill("CALL Configuration_UpdateConfig('TLedger', %s, 'Ledger - financial year', '2025')",
                            {TSql::Text(wp)}));
            Exec(TSql::Fill(
                "CALL Configuration_UpdateConfig('TCommon', %s, 'Common - cash and bank parent account id', '11')",
                {TSql::Text(wp)}));
        }
        // Month 0 holds the opening balance. Over the whole year: Cash 250 + 7000 = 7250, Clearing
        // 100 − 100 = 0, Petty cash −1980 and Bank 3000. CF2 adds only 5 to Cash in April.
        Ledger("CF1", 0, "1111", "40000", "0");
        Ledger("CF1", 2, "1111", "250", "0");
        Ledger("CF1", 4, "1111", "7000", "0");
        Ledger("CF1", 4, "1112", "0", "1980");
        Ledger("CF1", 4, "1113", "3000", "0");
        Ledger("CF1", 5, "1114", "100", "100");
        Ledger("CF2", 4, "1111", "5", "0");
        // The template is written for CF1 only, the workplace the user logs on to.
        SetTemplate(kTemplate);
        // The user is deleted first, so AddUser does not meet a row left by an earlier run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'cfo'");
        TUserSetup::AddUser(*dm->Factory, "cfo", "secret", {"ADMINISTRATOR"}, "CF1");
        LogOn("cfo", "CF1");
        // Every dialog is answered with OK and its text is kept, so no modal box stops the test
        // and checks can read boxes.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Object and subject workplace are the same as the row's workplace. Amounts are parsed from
    // text before TSql::Amount writes them.
    void Ledger(const char* workplace, int month, const char* account, const char* debit, const char* credit)
    {
        Exec(TSql::Fill(
            "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, "
            "szObjectId, szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES (%s, 2025, %d, %s, %s, "
            "'15', %s, '15', %s, %s)",
            {TSql::Text(workplace), TSql::Int(month), TSql::Text(account), TSql::Text(workplace), TSql::Text(workplace),
             TSql::Amount(TAmount::Parse(debit)), TSql::Amount(TAmount::Parse(credit))}));
    }
    // Writes the template setting for CF1 only; each call replaces the whole template.
    void SetTemplate(const QString& text)
    {
        Exec(
            TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'CF1', "
                       "'Report - cash flow statement - report components', %s)",
                       {TSql::Text(text)}));
    }
    // Fetched from dm->Factory on each call instead of kept in a field.
    ICashFlowLayer* Flows() { return dm->Factory->Get<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName()); }
    QStringList Report(const QString& workplace, int month)
    {
        TMemTable sheet;
        Flows()->PrepareDataReportCashFlowStatement(sheet, workplace, month);
        return Lines(sheet);
    }
    // The click opens the preview modally and does not return until it closes. The zero-delay
    // timer therefore runs inside that modal loop, exports the PDF and rejects the dialog; after
    // that the file is read back as text.
    QString Preview(TFrameReportCashFlowStatement& frame)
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

TEST_F(CashFlowStatement, TemplateLaysOutTheYearWithSubtotalsAndBalances)
{
    // Month 0 is the whole year. Receipts 7250 + 0 and Payments −1980 give 5270, and Financing
    // gives 3000. The net change is 8270 and the end is 40000 + 8270 = 48270. Clearing's zero sum
    // is listed under Receipts, not under the '-' item.
    EXPECT_EQ(Report("CF1", 0), (QStringList{
                                    "isParent|Operating activities|",
                                    "blank| |",
                                    "isParentSection|Receipts|",
                                    "isDetail|Cash|7250.00",
                                    "isDetail|Clearing|0.00",
                                    "isParentSection|Payments|",
                                    "isDetail|Petty cash|-1980.00",
                                    "isSummary|Net cash from operating activities|5270.00",
                                    "blank| |",
                                    "isParent|Financing activities|",
                                    "blank| |",
                                    "isParentSection|Financing received|",
                                    "isDetail|Bank|3000.00",
                                    "isSummary|Net cash from financing activities|3000.00",
                                    "blank| |",
                                    "isSummary|Net change |8270.00",
                                    "blank| |",
                                    "isSummary|Cash at beginning of period|40000.00",
                                    "blank| |",
                                    "isSummary|Cash at end of period|48270.00",
                                }));
    // A well-formed template raises no message.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(CashFlowStatement, MonthAddsTheEarlierMonthsToTheBeginningAndListsItsOwn)
{
    // This template names only OPR, so Bank's 3000 in April is in no line and not in End.
    SetTemplate("*OPR[Ops], In, Out-, &Start, ~End");
    struct Case
    {
        const char* name;
        const char* workplace;
        int month;
        QStringList lines;
    };
    // April: the beginning is 40000 + February's 250 = 40250, and the end is 40250 + 7000 − 1980 =
    // 45270. January has no ledger rows, so Start and End are both the opening 40000. An empty
    // workplace adds CF2's 5 to Cash, giving 7005 and an end of 45275.
    const Case cases[] = {
        {"April: February's 250 moves into the beginning",
         "CF1",
         4,
         {"isParent|Ops|", "blank| |", "isParentSection|In|", "isDetail|Cash|7000.00", "isParentSection|Out|",
          "isDetail|Petty cash|-1980.00", "isSummary|Start|40250.00", "blank| |", "isSummary|End|45270.00"}},
        {"January: the opening balance alone, no movement",
         "CF1",
         1,
         {"isParent|Ops|", "blank| |", "isParentSection|In|", "isParentSection|Out|", "isSummary|Start|40000.00",
          "blank| |", "isSummary|End|40000.00"}},
        {"every workplace: CF2's April counts too",
         "",
         4,
         {"isParent|Ops|", "blank| |", "isParentSection|In|", "isDetail|Cash|7005.00", "isParentSection|Out|",
          "isDetail|Petty cash|-1980.00", "isSummary|Start|40250.00", "blank| |", "isSummary|End|45275.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Report(c.workplace, c.month), c.lines);
    }
}

TEST_F(CashFlowStatement, MarkersAnywhereAndTheSignFilter)
{
    struct Case
    {
        const char* name;
        const char* items;
        QStringList lines;
    };
    // Each case replaces the whole template and reads CF1's year report. 'Pay-ments' keeps only
    // 'Pay' as its text. 'Receipts' before any header gets no detail line. After '@One' nothing
    // moves, so '@Two' is 0. '~End' without '&' is 0 + 3000.
    const Case cases[] = {
        {"two markers before a header: the first of the list decides", "*@OPR[Ops]", {"isParent|Ops|", "blank| |"}},
        {"a dash anywhere lists the negative sums under the text before it",
         "*OPR[Ops], Pay-ments",
         {"isParent|Ops|", "blank| |", "isParentSection|Pay|", "isDetail|Petty cash|-1980.00"}},
        {"an account item before any header asks the empty type", "Receipts", {"isParentSection|Receipts|"}},
        {"two subtotals in a row: the second is 0",
         "*FIN[Fin], Got, @One, @Two",
         {"isParent|Fin|", "blank| |", "isParentSection|Got|", "isDetail|Bank|3000.00", "isSummary|One|3000.00",
          "blank| |", "isSummary|Two|0.00", "blank| |"}},
        {"an ending without a beginning is the net change",
         "*FIN[Fin], Got, ~End",
         {"isParent|Fin|", "blank| |", "isParentSection|Got|", "isDetail|Bank|3000.00", "isSummary|End|3000.00"}},
        {"a template of empty items prints nothing", " ,  ,\n, ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetTemplate(QString::fromLatin1(c.items));
        EXPECT_EQ(Report("CF1", 0), c.lines);
    }
}

TEST_F(CashFlowStatement, MalformedItemOrSettingIsNamedInTheMessage)
{
    struct Case
    {
        const char* name;
        const char* items;
        const char* named;
    };
    const Case cases[] = {
        {"header without caption", "*OPR[Ops], *[Cash]", "*[Cash]"},
        {"header without brackets", "*OPR", "*OPR"},
        {"an item that is only a dash", "*OPR[Ops], -", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetTemplate(QString::fromLatin1(c.items));
        const QString message = RaisedMessage([&] { Report("CF1", 0); });
        // Each malformed item must appear in the message between double quotes.
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.named))))
            << message.toStdString();
    }
    // The template is put back first, so the next failure can only come from the year setting
    // '20x5'. Both prepare methods must name that setting in their message.
    SetTemplate(kTemplate);
    Exec("CALL Configuration_UpdateConfig('TLedger', 'CF1', 'Ledger - financial year', '20x5')");
    for (bool list : {false, true}) {
        TMemTable sheet;
        const QString message = RaisedMessage([&] {
            if (list)
                Flows()->PrepareDataBrowserCashFlowStatement(sheet, "CF1", 0);
            else
                Flows()->PrepareDataReportCashFlowStatement(sheet, "CF1", 0);
        });
        EXPECT_TRUE(message.contains("Ledger - financial year")) << message.toStdString();
    }
}

TEST_F(CashFlowStatement, PageListsSumsByTypeAndDirectionAndPrintsTheTemplate)
{
    // The frame is registered under its class name.
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameReportCashFlowStatement"));
    TFrameReportCashFlowStatement frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The frame starts on the workplace the user logged on to.
    EXPECT_EQ(frame.WorkplaceId(), "CF1");
    frame.bSearchDefault->click();
    QStringList rows;
    TMemTable& t = frame.tbmBrowser;
    for (t.First(); !t.Eof(); t.Next())
        rows << t.FieldByName("szCashFlowTypeId").AsString() + "|" + t.FieldByName("szFlowDirectionId").AsString() +
                    "|" + t.FieldByName("szAccountId").AsString() + "|" +
                    t.FieldByName("decBalance").AsAmount().ToFixed(2);
    // One row per type, direction and account, after a beginning balance row with empty type,
    // direction and account. Clearing's 0.00 shows as Outgoing here, although the statement lists
    // it under Receipts.
    EXPECT_EQ(rows, (QStringList{"Beginning balance|||40000.00", "OPR|Incoming|1111|7250.00",
                                 "OPR|Outgoing|1112|-1980.00", "FIN|Incoming|1113|3000.00", "OPR|Outgoing|1114|0.00"}));

    const QString text = Preview(frame);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const QStringList order = {"Operating activities",
                               "Receipts",
                               "Cash",
                               "7,250.00",
                               "Payments",
                               "Petty cash",
                               "-1,980.00",
                               "Net cash from operating activities",
                               "5,270.00",
                               "Financing activities",
                               "Financing received",
                               "3,000.00",
                               "Net change",
                               "8,270.00",
                               "Cash at beginning of period",
                               "40,000.00",
                               "Cash at end of period",
                               "48,270.00"};
    // Each piece is searched from just after the previous match, so the PDF text must show them in
    // this order. The printed amounts carry thousands separators, unlike the sheet's ToFixed text.
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0) << piece.toStdString() << " in order in\n" << text.toStdString();
        at = found + piece.size();
    }
    // Month 0 prints as the whole calendar year.
    EXPECT_TRUE(text.contains("Period 1 January - 31 December 2025")) << text.toStdString();

    // With a malformed template, the print button shows one message naming the bad item. No
    // Preview timer is queued for this click.
    SetTemplate("*OPR[Ops], *[Cash]");
    QTest::mouseClick(frame.tbPrintPreview, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("\"*[Cash]\"")) << boxes.first().toStdString();
}
