/*
 * Builds the analysis income statement from a small ledger and checks it, first as data and then
 * on screen. The data fixture does the setup for each test. It loads postings for two workplaces,
 * puts the statement components and a divider in the TCommon settings, pins the ledger clock and
 * supplies the two error texts. Each test then calls Prepare to fill a TMemTable through the
 * ledger manager and reads rows by description. The screen fixture logs a user in with the shipped
 * language and collects every dialog message in boxes, so a refusal shows up as text instead of
 * blocking. Both fixtures put the clock back in TearDown, and the screen one also resets the
 * dialog hook.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>

#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "framework/Sql.h"
#include "ledger/Frame_ReportAnalysisIncomeStatement.h"
#include "ledger/InterfaceAnalysisIncomeStatement.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/ManagerLedger.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"

namespace {
using C = TAnalysisIncomeStatementConstants;
// Read left to right into rows, as the first test shows. An item with "*" gives no row and an item
// with "@" is a subtotal. An account with a bracketed description is a data line, and a leading
// "-" shows that line with the opposite sign.
const QString kComponents = "Heading*, Start@, 311[Revenue], -312[Cost], 313[Other], Gross@";

// Workplace A1: revenue under 311, cost under 312 and other results under 313, in 2025 and 2024.
// With today 2025-05-20 the years to date end with May; June of 2025 and August of 2024 lie after.
void LoadLedger(const std::function<void(const QString&)>& exec)
{
    // Every ledger row is cleared first, so each test sees only the postings below. The chart,
    // object and subject rows use INSERT IGNORE and may already be present.
    exec("DELETE FROM CRV_GL_Ledger");
    exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
        "isActive, isParent, isDefault, szHierarchy) VALUES ('31', 'Operations', 1, 1, '3', 1, 1, 0, '3'), "
        "('311', 'Sales', 2, 1, '31', 1, 1, 0, '31,3'), ('3111', 'Shop sales', 3, 0, '311', 1, 0, 0, '311,31,3'), "
        "('312', 'Cost', 2, 1, '31', 1, 1, 0, '31,3'), ('3121', 'Goods', 3, 0, '312', 1, 0, 0, '312,31,3'), "
        "('313', 'Other', 2, 1, '31', 1, 1, 0, '31,3'), ('3131', 'Fees', 3, 0, '313', 1, 0, 0, '313,31,3')");
    // Each posting names object and subject 15 of its own workplace, so both A1 and A2 get the
    // pair.
    for (const char* wp : {"A1", "A2"}) {
        exec(
            TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                       "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                       {TSql::Text(wp), TSql::Text(wp)}));
        exec(
            TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                       "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Ann', %s, '1', 1)",
                       {TSql::Text(wp), TSql::Text(wp)}));
    }
    // Amounts come out as credit minus debit: revenue credits are positive and cost debits
    // negative before any sign flip. The A2 row checks that only the workplace passed to Prepare
    // is summed.
    exec(
        "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, szObjectId, "
        "szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES "
        "('A1', 2025, 1, '3111', 'A1', '15', 'A1', '15', 0, 4567890.12), "
        "('A1', 2025, 5, '3111', 'A1', '15', 'A1', '15', 0, 300), "
        "('A1', 2025, 6, '3111', 'A1', '15', 'A1', '15', 0, 999), "
        "('A1', 2025, 2, '3121', 'A1', '15', 'A1', '15', 20, 0), "
        "('A1', 2025, 5, '3121', 'A1', '15', 'A1', '15', 100, 0), "
        "('A1', 2025, 2, '3131', 'A1', '15', 'A1', '15', 0, 10), "
        "('A1', 2025, 5, '3131', 'A1', '15', 'A1', '15', 400, 0), "
        "('A1', 2024, 3, '3111', 'A1', '15', 'A1', '15', 0, 1000), "
        "('A1', 2024, 8, '3111', 'A1', '15', 'A1', '15', 0, 500), "
        "('A1', 2024, 4, '3121', 'A1', '15', 'A1', '15', 50, 0), "
        "('A2', 2025, 1, '3111', 'A2', '15', 'A2', '15', 0, 7)");
}

// The amount of a field as plain text ("" when NULL) and the ratio ("" when NULL).
QString Amount(TMemTable& t, const QString& field)
{
    const TField f = t.FieldByName(field);
    // Formats through TAmount, so the tests can compare against TAmount::Parse(...).ToString() of
    // the expected text.
    return f.IsNull() ? QString() : f.AsAmount().ToString();
}
std::optional<double> Ratio(TMemTable& t, const QString& field)
{
    const TField f = t.FieldByName(field);
    // Gives nullopt for a NULL ratio, so a test can tell an empty ratio from 0.
    return f.IsNull() ? std::nullopt : std::optional<double>(f.AsFloat());
}
bool Goto(TMemTable& t, const QString& description)
{
    // On success the table cursor stays on the matching row, and the FieldByName calls that follow
    // read that row; on false the cursor is at Eof.
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldByName("szDescription").AsString() == description)
            return true;
    return false;
}
QString Month(int month)
{
    // Month m sits in amount column m + 1 because column 0 holds the previous year and column 1
    // the current twelve months, so January is column 2.
    return C::AmountField(month + 1);
}
QString MonthRatio(int month)
{
    return C::RatioField(month + 1);
}
}  // namespace

class AnalysisIncomeStatementTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the database is ready before any rows are added.
        TDatabaseTest::SetUp();
        AddWorkplaces({"A1", "A2"});
        LoadLedger([this](const QString& sql) { Exec(sql); });
        // Settings are written before the ledger is fetched; a divider of 1 leaves amounts as
        // posted.
        Setting(TLedgerReportConstants::StatementComponentsKey(), kComponents);
        Setting(C::DividerKey(), "1");
        // The pinned clock decides which months count as year to date; TearDown sets it back to
        // nullptr so later tests use the real clock.
        TLedger::SetClock([] { return QDate(2025, 5, 20); });
        TNameValueList texts;
        texts.Add(C::DividerIsZeroKey(), "Divider %s is 0");
        texts.Add(C::LineWithoutDescriptionKey(), "Line %s has no description");
        // Only the TLedger section gets texts; the %s in each is filled with the divider key or
        // the line, as the refusal tests check.
        UseSectionTexts([texts](const QString& section) { return section == "TLedger" ? texts : TNameValueList(); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "analyst";
        currentUser->szWorkplaceId = "A1";
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
    }
    void TearDown() override
    {
        TLedger::SetClock(nullptr);
        TDatabaseTest::TearDown();
    }

    void Setting(const QString& key, const QString& value)
    {
        // Writes the value to the TCommon section of workplace A1, the workplace Prepare reports
        // on.
        Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'A1', %s, %s)",
                        {TSql::Text(key), TSql::Text(value)}));
    }
    // Each Prepare reads the settings again, so a test can change a setting and prepare again into
    // the same table.
    void Prepare() { ledger->PrepareDataReportAnalysisIncomeStatement(table, "A1", "", "", "", 2025, 0, ""); }

    ILedger* ledger = nullptr;
    TMemTable table;
};

TEST_F(AnalysisIncomeStatementTest, DataLinesShowSignedAmountsAndSubtotalsTheUnsignedRunningTotals)
{
    Prepare();
    QStringList descriptions;
    for (table.First(); !table.Eof(); table.Next())
        descriptions << table.FieldByName("szDescription").AsString();
    EXPECT_EQ(descriptions, QStringList({"Start", "Revenue", "Cost", "Other", "Gross"}));  // "*" gives no row

    struct Case
    {
        const char* row;
        QString field;
        const char* amount;
    };
    // Each case is found with Goto and compared as text. For example, Gross in column 0 is the
    // revenue 1500 plus the unsigned cost -50, giving 1450. Column 15 is 1000 - 50 = 950.
    const Case cases[] = {
        {"Start", C::AmountField(0), "0"},
        {"Revenue", C::AmountField(0), "1500"},  // the whole previous year
        {"Revenue", Month(1), "4567890.12"},     // the other workplace's 7 stays out
        {"Revenue", Month(6), "999"},
        {"Revenue", C::AmountField(14), "4568190.12"},  // months 0 to 5 of 2025
        {"Revenue", C::AmountField(15), "1000"},        // months 0 to 5 of 2024
        {"Revenue", C::AmountField(1), "4569189.12"},   // the twelve months
        {"Cost", Month(5), "100"},                      // marked "-": shown with the opposite sign
        {"Cost", C::AmountField(0), "50"},
        {"Other", Month(5), "-400"},
        {"Gross", Month(2), "-10"},  // -20 + 10: the unsigned values
        {"Gross", Month(5), "-200"},
        {"Gross", C::AmountField(0), "1450"},
        {"Gross", C::AmountField(15), "950"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.row, c.field).toStdString());
        ASSERT_TRUE(Goto(table, c.row));
        EXPECT_EQ(Amount(table, c.field), TAmount::Parse(c.amount).ToString());
    }

    // For every row, subtotals included, the twelve month columns add up to column 1. Column 16
    // holds 0 with no ratio, and the budget fields stay NULL.
    for (table.First(); !table.Eof(); table.Next()) {
        SCOPED_TRACE(table.FieldByName("szDescription").AsString().toStdString());
        TAmount months;
        for (int m = 1; m <= 12; ++m)
            months += table.FieldByName(Month(m)).AsAmount();
        EXPECT_EQ(table.FieldByName(C::AmountField(1)).AsAmount(), months);
        EXPECT_EQ(Amount(table, C::AmountField(16)), "0");
        EXPECT_FALSE(Ratio(table, C::RatioField(16)));
        for (const char* budget :
             {"decBudgetAmount_fy0", "decBudgetRatio_fy0", "decBudgetYTDAmount_fy0", "decBudgetYTDRatio_fy0"})
            EXPECT_TRUE(table.FieldByName(budget).IsNull()) << budget;
    }
}

TEST_F(AnalysisIncomeStatementTest, RatiosAreToTheFirstDataLineAndEmptyWhereItsValueIs0)
{
    Prepare();
    ASSERT_TRUE(Goto(table, "Start"));  // a subtotal before the first data line: 0 and no ratio
    for (int k = 0; k < C::kColumnCount; ++k)
        EXPECT_FALSE(Ratio(table, C::RatioField(k))) << k;

    // A nonzero Revenue amount is 100 percent of itself; a zero amount gets no ratio, since the
    // base would be 0.
    ASSERT_TRUE(Goto(table, "Revenue"));
    for (int k = 0; k < C::kColumnCount; ++k) {
        SCOPED_TRACE(C::RatioField(k).toStdString());
        if (table.FieldByName(C::AmountField(k)).AsAmount().IsZero())
            EXPECT_FALSE(Ratio(table, C::RatioField(k)));
        else
            EXPECT_EQ(Ratio(table, C::RatioField(k)), 100.0);
    }

    struct Case
    {
        const char* row;
        QString field;
        std::optional<double> ratio;
    };
    // A ratio is the line's sign times 100 times its unsigned amount, divided by the first data
    // line's unsigned amount in the same column. For example, Other in May is 1 * 100 * -400 /
    // 300, about -133.33.
    const Case cases[] = {
        {"Cost", MonthRatio(5), 100.0 * 100 / 300},  // -1 * 100 * -100 / 300
        {"Cost", C::RatioField(0), 100.0 * 50 / 1500},
        {"Cost", MonthRatio(2), std::nullopt},  // the first line has nothing in February
        {"Other", MonthRatio(5), -100.0 * 400 / 300},
        {"Gross", MonthRatio(5), -100.0 * 200 / 300},
        {"Gross", MonthRatio(2), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.row, c.field).toStdString());
        ASSERT_TRUE(Goto(table, c.row));
        const auto ratio = Ratio(table, c.field);
        ASSERT_EQ(ratio.has_value(), c.ratio.has_value());
        if (ratio)
            EXPECT_NEAR(*ratio, *c.ratio, 1e-9);
    }

    // When the first data line itself is marked "-", its own amount and ratio turn negative, while
    // the other lines still divide by its unsigned value.
    Setting(TLedgerReportConstants::StatementComponentsKey(), "-311[Revenue], 313[Other]");
    Prepare();
    ASSERT_TRUE(Goto(table, "Revenue"));
    EXPECT_EQ(Ratio(table, MonthRatio(1)), -100.0);
    EXPECT_EQ(Amount(table, Month(1)), TAmount::Parse("-4567890.12").ToString());
    ASSERT_TRUE(Goto(table, "Other"));  // its base is the unsigned first line
    EXPECT_NEAR(*Ratio(table, MonthRatio(5)), -100.0 * 400 / 300, 1e-9);
}

TEST_F(AnalysisIncomeStatementTest, EveryAmountIsDividedExactlyAndRoundedHalfAwayFromZero)
{
    struct Case
    {
        const char* divider;
        const char* row;
        QString field;
        const char* amount;
    };
    // Division works on the unsigned value and rounds to four decimals before the sign flip. So
    // -20 / 3 = -6.66667 rounds to -6.6667, and Cost shows 6.6667. Gross then adds the rounded
    // -6.6667 and 3.3333 to get -3.3334. A divider that is not a whole number, such as 1.5 or ten,
    // acts as 1.
    const Case cases[] = {
        {"100", "Revenue", Month(1), "45678.9012"}, {"3", "Other", Month(2), "3.3333"},
        {"3", "Cost", Month(2), "6.6667"},    // -20 / 3 rounds away from zero before the sign
        {"3", "Gross", Month(2), "-3.3334"},  // the total of the rounded values
        {"1000", "Revenue", Month(1), "4567.8901"}, {"1.5", "Revenue", Month(1), "4567890.12"},  // not an integer: 1
        {"ten", "Revenue", Month(1), "4567890.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("divider %1: %2 %3").arg(c.divider, c.row, c.field).toStdString());
        // Each case changes the setting and prepares into the same table again.
        Setting(C::DividerKey(), c.divider);
        Prepare();
        ASSERT_TRUE(Goto(table, c.row));
        EXPECT_EQ(Amount(table, c.field), TAmount::Parse(c.amount).ToString());
    }
}

TEST_F(AnalysisIncomeStatementTest, ADividerOf0IsRefusedAndTheTableStaysAsItWas)
{
    Prepare();
    ASSERT_EQ(table.RecordCount(), 5);
    // The zero divider is refused before the table is touched, so the five rows from the earlier
    // Prepare keep their amounts.
    Setting(C::DividerKey(), "0");
    try {
        Prepare();
        ADD_FAILURE() << "a divider of 0 was accepted";
    } catch (const EAppError& e) {
        // The message is the DividerIsZero text with the key put in place of %s.
        EXPECT_EQ(e.Message(), "Divider " + C::DividerKey() + " is 0");
    }
    EXPECT_EQ(table.RecordCount(), 5);
    ASSERT_TRUE(Goto(table, "Revenue"));
    EXPECT_EQ(Amount(table, Month(1)), TAmount::Parse("4567890.12").ToString());
}

TEST_F(AnalysisIncomeStatementTest, ADataLineWithoutDescriptionIsRefusedByNameAfterTheRowsBeforeIt)
{
    // The third item has no bracketed description; the message names it trimmed to 312. Unlike the
    // divider refusal, the Revenue and Total rows already added stay in the table.
    Setting(TLedgerReportConstants::StatementComponentsKey(), "311[Revenue], Total@, 312 ,313[Other]");
    try {
        Prepare();
        ADD_FAILURE() << "a line without description was accepted";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "Line 312 has no description");
    }
    QStringList descriptions;
    for (table.First(); !table.Eof(); table.Next())
        descriptions << table.FieldByName("szDescription").AsString();
    EXPECT_EQ(descriptions, QStringList({"Revenue", "Total"}));
}

// The screen of the user "analyst" of A1, with the shipped language.
class AnalysisIncomeStatementScreenTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        AddWorkplaces({"A1", "A2"});
        LoadLedger([this](const QString& sql) { Exec(sql); });
        // The user is deleted so AddUser starts without a row. The group and its rights use INSERT
        // IGNORE and are kept when present.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'analyst'");
        Exec("INSERT IGNORE INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('ANALYSTS', '')");
        // Gives ANALYSTS every access right defined for the frame's form.
        Exec(
            "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT 'ANALYSTS', "
            "szFormId, szAccessRightId FROM CRV_SYS_AccessRight WHERE szFormId = "
            "'FrameReportAnalysisIncomeStatement'");
        Exec("CALL Configuration_UpdateConfig('TLedger', 'A1', 'Ledger - financial year', '2025')");
        Setting(TLedgerReportConstants::StatementComponentsKey(), kComponents);
        Setting(C::DividerKey(), "1");
        TLedger::SetClock([] { return QDate(2025, 5, 20); });
        TUserSetup::AddUser(*dm->Factory, "analyst", "secret", {"ANALYSTS"}, "A1");
        WriteShippedLanguage();
        LogOn("analyst", "A1");
        // Every dialog is answered OK at once and its text is added to boxes, so an error the
        // frame shows neither blocks the test nor goes unseen.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook and the clock are reset before the base TearDown runs.
        TDialogs::SetAnswerHook(nullptr);
        TLedger::SetClock(nullptr);
        TWindowTest::TearDown();
    }
    void Setting(const QString& key, const QString& value)
    {
        Exec(TSql::Fill("CALL Configuration_UpdateConfig('TCommon', 'A1', %s, %s)",
                        {TSql::Text(key), TSql::Text(value)}));
    }
    static int Row(TFrameReportAnalysisIncomeStatement& frame, const QString& description)
    {
        // Reads cells by row index instead of moving the table cursor; returns -1 when no row has
        // the description.
        TMemTable& t = frame.tbmBrowser;
        const int column = t.FieldIndex("szDescription");
        for (int row = 0; row < t.RowCount(); ++row)
            if (t.Cell(row, column) == description)
                return row;
        return -1;
    }
    static QColor Color(TFrameReportAnalysisIncomeStatement& frame, const QString& description, const QString& field)
    {
        auto* model = frame.dbgBrowser->Model();
        // If several display columns are bound to the field, the last one wins; the value stays -1
        // when none is.
        int column = -1;
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == field)
                column = c;
        const QVariant color = model->data(model->IndexOfRow(Row(frame, description), column), Qt::ForegroundRole);
        // A cell with no foreground role gives an invalid QVariant, returned as a default QColor,
        // so tests compare with QColor() for the normal colour.
        return color.isValid() ? color.value<QColor>() : QColor();
    }

    QStringList boxes;
    QTemporaryDir dir;
};

TEST_F(AnalysisIncomeStatementScreenTest, BandsNameTheYearsAndOnlyTheActualFiguresAreShown)
{
    TFrameReportAnalysisIncomeStatement frame;
    frame.show();
    EXPECT_FALSE(frame.edKeyword->isEnabled());
    EXPECT_FALSE(frame.tbPrintPreview->isVisible());
    auto* grid = frame.dbgBrowser;
    // Band 0 is the previous year, band 4 the months and bands 5 and 7 the two years to date.
    EXPECT_EQ(grid->BandCaption(0), "Year 2024");
    EXPECT_EQ(grid->BandCaption(4), "Months of 2025");
    EXPECT_EQ(grid->BandCaption(5), "2025 to date");
    EXPECT_EQ(grid->BandCaption(7), "2024 to date");

    QStringList shown;
    for (int c = 0; c < grid->Model()->DisplayColumnCount(); ++c)
        shown << grid->Model()->ColumnField(c);
    const auto& bands = grid->Model()->Bands();
    // There are nine bands: the fields of bands 1, 2, 6 and 8 are in the model but not displayed,
    // and the fields of every other band are.
    ASSERT_EQ(bands.size(), 9u);
    for (int band = 0; band < 9; ++band)
        for (const QString& field : bands[band].fields)
            EXPECT_EQ(shown.contains(field), band != 1 && band != 2 && band != 6 && band != 8)
                << band << " " << field.toStdString();
    // The caption carries the base currency id, or nothing when the frame has no base currency.
    const QString currency = frame.BaseCurrency ? frame.BaseCurrency->szCurrencyId : QString();
    EXPECT_EQ(grid->Model()->FieldCaption(C::AmountField(2)), "January (" + currency + ")");
    EXPECT_EQ(grid->Model()->FieldCaption(C::RatioField(2)), "%");
}

TEST_F(AnalysisIncomeStatementScreenTest, NegativeAmountsAndRatiosAreRedAndTheGridExportsWhatItShows)
{
    TFrameReportAnalysisIncomeStatement frame;
    frame.show();
    frame.bSearchDefault->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 5);
    // Only negative values turn red: the May ratio of Other and the May amount of Gross. Positive
    // values and the description cell keep the default colour.
    EXPECT_EQ(Color(frame, "Other", MonthRatio(5)), QColor(Qt::red));
    EXPECT_EQ(Color(frame, "Gross", Month(5)), QColor(Qt::red));
    EXPECT_EQ(Color(frame, "Other", Month(2)), QColor());
    EXPECT_EQ(Color(frame, "Revenue", MonthRatio(1)), QColor());
    EXPECT_EQ(Color(frame, "Revenue", "szDescription"), QColor());

    // Export writes the grid as shown to a file in the temporary dir: formatted amounts with
    // thousands separators, column captions, and none of the hidden budget columns.
    QFile file(frame.dbgBrowser->Export(TExportFormat::Text, dir.filePath("analysis")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Revenue")) << text.toStdString();
    EXPECT_TRUE(text.contains("4,567,890.12"));
    EXPECT_TRUE(text.contains("December ("));
    EXPECT_FALSE(text.contains("Budget"));
}

TEST_F(AnalysisIncomeStatementScreenTest, ADividerOf0ShowsTheErrorAndLeavesTheGridAsItWas)
{
    TFrameReportAnalysisIncomeStatement frame;
    frame.show();
    frame.bSearchDefault->click();
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 5);
    // After a good search the divider becomes 0. The second click shows exactly one message naming
    // the key and leaves the five rows in place.
    Setting(C::DividerKey(), "0");
    frame.bSearchDefault->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(C::DividerKey())) << boxes[0].toStdString();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 5);
    EXPECT_GE(Row(frame, "Revenue"), 0);
}
