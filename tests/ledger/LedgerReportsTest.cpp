/*
 * Checks four report builders of ILedger against a small fixed ledger of workplace W1: the tree
 * balance sheet, the two-column balance sheet, the tree income statement and the flat income
 * statement. SetUp builds the chart, the object and subject '15' of both workplaces and the report
 * settings. It then posts entries through AddEntry, so the reports read what the ledger itself
 * wrote. Each test runs one builder into a TMemTable and turns its rows into strings with TreeRow
 * or SideRow before comparing them. Amounts in the expected lists go through A, so both sides
 * share one format.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/Raised.h"
#include "tests/support/TestDatabase.h"

namespace {
// Sends an amount literal through TAmount parsing and formatting, so an expected figure such as
// "1500" reads exactly like a balance the report formats with ToString.
QString A(const char* amount)
{
    return TAmount::Parse(amount).ToString();
}
}  // namespace

// The balance sheet and income statement of workplace W1, fiscal year 2025. Balances run from the
// opening to the month asked for; rows of month 7 and of workplace W2 must never count.
class LedgerReportsTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first; it supplies the database and the factory that the steps below
        // use.
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        // Empties the ledger so each test sees only the rows posted at the end of SetUp; the chart
        // inserts use INSERT IGNORE and leave rows already present untouched.
        Exec("DELETE FROM CRV_GL_Ledger");
        // Each account lists its ancestor ids in szHierarchy. 1209 goes in inactive and never gets
        // a posting, and each income section 311 to 316 holds exactly one leaf.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('11', 'Current assets', 1, 2, '1', 1, 1, 0, '1'), ('1101', 'Cash', 2, 0, '11', 1, 0, 0, '11,1'), "
            "('1102', 'Bank', 2, 0, '11', 1, 0, 0, '11,1'), ('12', 'Fixed assets', 1, 2, '1', 1, 1, 0, '1'), "
            "('1201', 'Buildings', 2, 0, '12', 1, 0, 0, '12,1'), ('1209', 'Old buildings', 2, 0, '12', 0, 0, 0, "
            "'12,1'), ('21', 'Payables', 1, 2, '2', 1, 1, 0, '2'), "
            "('2101', 'Suppliers', 2, 0, '21', 1, 0, 0, '21,2'), ('22', 'Equity', 1, 2, '2', 1, 1, 0, '2'), "
            "('2201', 'Capital', 2, 0, '22', 1, 0, 0, '22,2'), ('31', 'Operations', 1, 1, '3', 1, 1, 0, '3'), "
            "('311', 'Sales', 2, 1, '31', 1, 1, 0, '31,3'), ('3111', 'Shop sales', 3, 0, '311', 1, 0, 0, "
            "'311,31,3'), ('312', 'Cost', 2, 1, '31', 1, 1, 0, '31,3'), ('3121', 'Goods', 3, 0, '312', 1, 0, 0, "
            "'312,31,3'), ('313', 'Expenses', 2, 1, '31', 1, 1, 0, '31,3'), ('3131', 'Rent', 3, 0, '313', 1, 0, 0, "
            "'313,31,3'), ('314', 'Other revenue', 2, 1, '31', 1, 1, 0, '31,3'), ('3141', 'Interest', 3, 0, '314', "
            "1, 0, 0, '314,31,3'), ('315', 'Other expense', 2, 1, '31', 1, 1, 0, '31,3'), ('3151', 'Fees', 3, 0, "
            "'315', 1, 0, 0, '315,31,3'), ('316', 'Tax', 2, 1, '31', 1, 1, 0, '31,3'), ('3161', 'Income tax', 3, "
            "0, '316', 1, 0, 0, '316,31,3')");
        // Post books every entry against object and subject '15', so both charts need that id in
        // each workplace the entries use.
        for (const char* wp : {"W1", "W2"}) {
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Shop', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Ann', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
        }
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());

        // All settings are stored for W1. The six account keys name the section heads of the tree
        // income statement, and the four text keys give the captions of its subtotal rows.
        Setting("TLedger", TLedgerConstants::FinancialYearKey(), "2025");
        Setting("TCommon", TLedgerReportConstants::RevenueAccountKey(), "311");
        Setting("TCommon", TLedgerReportConstants::CostAccountKey(), "312");
        Setting("TCommon", TLedgerReportConstants::ExpenseAccountKey(), "313");
        Setting("TCommon", TLedgerReportConstants::OtherRevenueAccountKey(), "314");
        Setting("TCommon", TLedgerReportConstants::OtherExpenseAccountKey(), "315");
        Setting("TCommon", TLedgerReportConstants::TaxAccountKey(), "316");
        Setting("TCommon", TLedgerReportConstants::GrossProfitTextKey(), "Gross");
        Setting("TCommon", TLedgerReportConstants::OperationIncomeTextKey(), "Operating");
        Setting("TCommon", TLedgerReportConstants::IncomeBeforeTaxTextKey(), "Before tax");
        Setting("TCommon", TLedgerReportConstants::IncomeAfterTaxTextKey(), "After tax");
        Setting("TCommon", TLedgerReportConstants::AssetsTotalCaptionKey(), "Total assets");
        Setting("TCommon", TLedgerReportConstants::LiabilitiesTotalCaptionKey(), "Total liabilities");
        Setting("TCommon", TLedgerReportConstants::ProfitLossCaptionKey(), "Profit");

        // Up to month 6 the sections sum to 2,400 revenue (1,000 + 1,400 credit), 1,350.50 cost,
        // 410 rent, 95.25 interest, 30 fees and 176 tax. Class 1 sums to 3,500, against 700 +
        // 2,800 on class 2.
        Post(2025, 0, "1101", "1000", "0");
        Post(2025, 2, "1102", "500", "0");
        Post(2025, 1, "1201", "2000", "0");
        Post(2025, 3, "2101", "0", "700");
        Post(2025, 0, "2201", "0", "2800");
        Post(2025, 2, "3111", "0", "1000");
        Post(2025, 6, "3111", "0", "1400");
        Post(2025, 3, "3121", "1350.50", "0");
        Post(2025, 6, "3131", "410", "0");
        Post(2025, 1, "3141", "0", "95.25");
        Post(2025, 5, "3151", "30", "0");
        Post(2025, 6, "3161", "176", "0");
        // These three rows, one posted in month 7 and two in W2, are left out of every expected
        // figure below: the 999 and both 5,000 postings alike.
        Post(2025, 7, "3111", "0", "999");
        Post(2025, 6, "3111", "0", "5000", "W2");
        Post(2025, 6, "1101", "5000", "0", "W2");
    }

    void Setting(const QString& owner, const QString& key, const QString& value)
    {
        // Writes the value for W1 through the stored procedure; owner is the settings group,
        // TLedger or TCommon.
        Exec(TSql::Fill("CALL Configuration_UpdateConfig(%s, 'W1', %s, %s)",
                        {TSql::Text(owner), TSql::Text(key), TSql::Text(value)}));
    }

    void Post(int year, int month, const QString& account, const char* debit, const char* credit,
              const QString& wp = "W1")
    {
        // Builds one entry for W1 unless wp is given, always with object and subject '15', and
        // hands it to AddEntry with true as its second argument.
        TEntryLedger e;
        e.szWorkplaceId = wp;
        e.intYear = year;
        e.intMonth = static_cast<qint16>(month);
        e.szAccountId = account;
        e.szObjectId = "15";
        e.szSubjectId = "15";
        e.decDebit = TAmount::Parse(debit);
        e.decCredit = TAmount::Parse(credit);
        ledger->AddEntry(e, true);
    }

    // One row of a tree sheet as "id|name|level|balance|P".
    static QString TreeRow(TMemTable& t)
    {
        // The parent flag becomes a trailing P; a leaf leaves the last part empty, as in
        // "1101|Cash|2|<amount>|".
        return QString("%1|%2|%3|%4|%5")
            .arg(t.FieldByName("szAccountId").AsString(), t.FieldByName("szAccountName").AsString())
            .arg(t.FieldByName("intLevel").AsInteger())
            .arg(t.FieldByName("decBalance").AsAmount().ToString(), t.FieldByName("isParent").AsBoolean() ? "P" : "");
    }
    // Collects every row of t in order and leaves the cursor past the last row.
    static QStringList TreeRows(TMemTable& t)
    {
        QStringList rows;
        // Starts from First, so the table's current position before the call does not matter.
        for (t.First(); !t.Eof(); t.Next())
            rows << TreeRow(t);
        return rows;
    }
    // One side of a two-column row as "id|name|balance|flags"; "" for a spacer.
    static QString SideRow(TMemTable& t, const QString& side)
    {
        // Column names are built from the side; for example, side "Left" reads szLeftAccountName
        // and decLeftBalance.
        TField name = t.FieldByName("sz" + side + "AccountName");
        TField balance = t.FieldByName("dec" + side + "Balance");
        // A row with neither a name nor a balance is a spacer and yields an empty string, which is
        // what the blank entries of the expected lists match.
        if (name.IsNull() && balance.IsNull())
            return QString();
        // Flags keep the order S, P, T, so a grand total row that sets all three reads "SPT".
        QString flags;
        if (t.FieldByName("is" + side + "Summary").AsBoolean())
            flags += "S";
        if (t.FieldByName("is" + side + "Parent").AsBoolean())
            flags += "P";
        if (t.FieldByName("is" + side + "TotalSummary").AsBoolean())
            flags += "T";
        // The id is trimmed because a blank id holds a single space. A null balance prints empty,
        // as it does on section header rows.
        return QString("%1|%2|%3|%4")
            .arg(t.FieldByName("sz" + side + "AccountId").AsString().trimmed(), name.AsString(),
                 balance.IsNull() ? QString() : balance.AsAmount().ToString(), flags);
    }
    // Same walk as TreeRows, but over one column of a two-column sheet.
    static QStringList SideRows(TMemTable& t, const QString& side)
    {
        QStringList rows;
        for (t.First(); !t.Eof(); t.Next())
            rows << SideRow(t, side);
        return rows;
    }

    // Obtained from the factory in SetUp; the helpers and tests all call the reports through it.
    ILedger* ledger = nullptr;
};

TEST_F(LedgerReportsTest, TreeBalanceSheetListsAccountsDownToTheDepthWithSubtreeBalances)
{
    TMemTable sheet;
    // Depth 1 keeps the level-1 accounts of classes 1 and 2, each with its subtree balance. For
    // example, 11 = Cash 1,000 + Bank 500 = 1,500, and 21 takes in the month 3 credit of 700.
    ledger->PrepareDataReportBalanceSheet(sheet, "W1", "", "", "", 0, 1);
    EXPECT_EQ(TreeRows(sheet),
              QStringList({"11|Current assets|1|" + A("1500") + "|P", "12|Fixed assets|1|" + A("2000") + "|P",
                           "21|Payables|1|" + A("700") + "|P", "22|Equity|1|" + A("2800") + "|P"}));

    // Deeper, with a keyword and a month: the keyword filters rows, the month bounds the balances;
    // the whole table is replaced.
    ledger->PrepareDataReportBalanceSheet(sheet, "W1", "", "", "a", 2, 2);
    // With month 2, the month 3 credit to Suppliers drops out, so Payables shows 0, while 11 still
    // counts Bank's month 2 row. Only names containing "a" pass, yet a shown parent keeps its full
    // subtree: 12 shows 2,000 though Buildings is filtered out, and 22 is gone while Capital
    // stays.
    EXPECT_EQ(TreeRows(sheet), QStringList({"11|Current assets|1|" + A("1500") + "|P", "1101|Cash|2|" + A("1000") + "|",
                                            "1102|Bank|2|" + A("500") + "|", "12|Fixed assets|1|" + A("2000") + "|P",
                                            "21|Payables|1|" + A("0") + "|P", "2201|Capital|2|" + A("2800") + "|"}));

    // A keyword with a quote stays a value.
    ledger->PrepareDataReportBalanceSheet(sheet, "W1", "", "", "x' OR '1'='1", 0, 2);
    // Taken as literal text, the keyword matches no account name, so the table comes back empty
    // instead of listing the whole chart.
    EXPECT_TRUE(TreeRows(sheet).isEmpty());
}

TEST_F(LedgerReportsTest, TreeBalanceSheetRefusesAFiscalYearThatIsNoNumber)
{
    // Replaces the W1 fiscal year stored in SetUp with text that parses to no number.
    Setting("TLedger", TLedgerConstants::FinancialYearKey(), "twenty");
    TMemTable sheet;
    // The builder must throw EAppError instead of producing a sheet.
    EXPECT_THROW(ledger->PrepareDataReportBalanceSheet(sheet, "W1", "", "", "", 0, 1), EAppError);
}

TEST_F(LedgerReportsTest, AdjoiningBalanceSheetFillsBothColumnsFromRowTwo)
{
    // The starred first item gives the class header row "1|Assets" at the top of the left column,
    // and the items after it are its sections. 23 to 25 have no accounts in this chart.
    Setting("TCommon", TLedgerReportConstants::AssetComponentsKey(), "1*, 11, 12");
    Setting("TCommon", TLedgerReportConstants::LiabilityComponentsKey(), "21, 22, 23, 24, 25");
    TMemTable sheet;
    // Month 12 bounds the balances; every W1 posting on classes 1 and 2 falls within it.
    ledger->PrepareDataReportBalanceSheetAdjoining(sheet, "W1", "", "", 12);

    // Row one is blank on both sides. Each section is its header, its active leaves, a summary row
    // and a spacer, and the inactive 1209 is not listed. The left column ends after 12 rows and is
    // padded with four spacers to the right column's length.
    const QStringList left = {"",
                              "1|Assets||P",
                              "11|Current assets||P",
                              "1101|Cash|" + A("1000") + "|",
                              "1102|Bank|" + A("500") + "|",
                              "||" + A("1500") + "|S",
                              "",
                              "12|Fixed assets||P",
                              "1201|Buildings|" + A("2000") + "|",
                              "||" + A("2000") + "|S",
                              "",
                              "|Total assets|" + A("3500") + "|SPT",
                              "",
                              "",
                              "",
                              ""};
    // Sections 23, 24 and 25 have no accounts, so each is only a zero summary followed by a
    // spacer. The total 3,500 is Payables 700 + Equity 2,800, equal to total assets.
    const QStringList right = {"",
                               "21|Payables||P",
                               "2101|Suppliers|" + A("700") + "|",
                               "||" + A("700") + "|S",
                               "",
                               "22|Equity||P",
                               "2201|Capital|" + A("2800") + "|",
                               "||" + A("2800") + "|S",
                               "",
                               "||" + A("0") + "|S",
                               "",
                               "||" + A("0") + "|S",
                               "",
                               "||" + A("0") + "|S",
                               "",
                               "|Total liabilities|" + A("3500") + "|SPT"};
    EXPECT_EQ(SideRows(sheet, "Left"), left);
    EXPECT_EQ(SideRows(sheet, "Right"), right);
    // The rows the right column appended carry a blank id on the left.
    sheet.MoveTo(16);
    // The blank id is a single space, not an empty string, which is why SideRow trims ids.
    EXPECT_EQ(sheet.FieldByName("szLeftAccountId").AsString(), " ");
}

// The section balances 2,400, -1,350.50, -410, 95.25, -30, -176 (months 0..6) or, for month 6
// alone, 1,400, 0, -410, 0, 0, -176; the subtotals never depend on the rows shown.
TEST_F(LedgerReportsTest, TreeIncomeStatementHasSixSectionsAndFourSubtotals)
{
    // Each case gives the depth, keyword and beginning flag passed to the builder, the ids
    // expected in row order with "" for a subtotal row, and the four subtotal amounts.
    struct Case
    {
        int depth;
        QString keyword;
        bool beginning;
        QStringList ids;
        QStringList subtotals;
    };
    // Gross = 2,400 - 1,350.50 = 1,049.50. Operating subtracts rent 410, giving 639.50. Before tax
    // adds 95.25 and subtracts 30, giving 704.75. After tax subtracts 176, giving 528.75.
    const QStringList cumulative = {A("1049.50"), A("639.50"), A("704.75"), A("528.75")};
    // For month 6 alone, gross is 1,400 and minus rent is 990. The figure is unchanged before tax,
    // since interest and fees fall in other months, and minus 176 tax it is 814.
    const QStringList monthAlone = {A("1400"), A("990"), A("990"), A("814")};
    // Subtotals follow cost, expenses, other expense and tax. Depth 2 keeps only the section
    // heads, depth 1 only the four subtotal rows, and the keyword Shop only 3111, yet the
    // subtotals stay the same in each case.
    const std::vector<Case> cases = {
        {3,
         "",
         true,
         {"311", "3111", "312", "3121", "", "313", "3131", "", "314", "3141", "315", "3151", "", "316", "3161", ""},
         cumulative},
        {2, "", true, {"311", "312", "", "313", "", "314", "315", "", "316", ""}, cumulative},
        {1, "", true, {"", "", "", ""}, cumulative},
        {3, "Shop", true, {"3111", "", "", "", ""}, cumulative},
        {3,
         "",
         false,
         {"311", "3111", "312", "3121", "", "313", "3131", "", "314", "3141", "315", "3151", "", "316", "3161", ""},
         monthAlone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("depth %1 keyword '%2' beginning %3").arg(c.depth).arg(c.keyword).arg(c.beginning).toStdString());
        TMemTable sheet;
        // Month 6 with beginning true takes in months 0 to 6; with beginning false it takes month
        // 6 alone, as the monthAlone figures show.
        ledger->PrepareDataReportIncomeStatement(sheet, "W1", "", "", c.keyword, 6, c.beginning, c.depth);
        QStringList ids;
        QStringList subtotals;
        QStringList captions;
        for (sheet.First(); !sheet.Eof(); sheet.Next()) {
            const QString id = sheet.FieldByName("szAccountId").AsString();
            ids << id;
            // An empty id marks a subtotal row, which must sit at level 2 and carry its caption
            // from the text settings.
            if (id.isEmpty()) {
                subtotals << sheet.FieldByName("decBalance").AsAmount().ToString();
                captions << sheet.FieldByName("szAccountName").AsString();
                EXPECT_EQ(sheet.FieldByName("intLevel").AsInteger(), 2);
            }
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(subtotals, c.subtotals);
        EXPECT_EQ(captions, QStringList({"Gross", "Operating", "Before tax", "After tax"}));
    }

    TMemTable sheet;
    ledger->PrepareDataReportIncomeStatement(sheet, "W1", "", "", "", 6, true, 3);
    // Locate moves the cursor onto the leaf for TreeRow. A debit on a cost leaf shows negative,
    // -1,350.50, at level 3.
    sheet.Locate("szAccountId", "3121");
    EXPECT_EQ(TreeRow(sheet), "3121|Goods|3|" + A("-1350.50") + "|");
}

TEST_F(LedgerReportsTest, FlatIncomeStatementFollowsTheComponentLines)
{
    // "3*" gives the header row, and each id with a bracketed caption is a section whose summary
    // carries that caption. A name ending in @ is a running subtotal of the summaries before it.
    Setting("TCommon", TLedgerReportConstants::StatementComponentsKey(),
            "3*,311[Revenue],-312[Cost of revenue],Gross margin@,-313[Expenses],Operating result@");
    TMemTable sheet;
    ledger->PrepareDataReportIncomeStatementNonTree(sheet, "W1", "", "", 6, true);
    // Under a minus-prefixed id, leaf rows show the sign turned while the summary keeps the
    // credit-positive balance: Goods reads 1,350.50 against Cost of revenue -1,350.50. The closing
    // Profit, 528.75, takes in 314, 315 and 316 although the lines leave them out.
    EXPECT_EQ(SideRows(sheet, "Left"),
              QStringList({"", "3|Income statement||P", "311|Sales||P", "3111|Shop sales|" + A("2400") + "|",
                           "|Revenue|" + A("2400") + "|S", "", "312|Cost||P", "3121|Goods|" + A("1350.50") + "|",
                           "|Cost of revenue|" + A("-1350.50") + "|S", "", "|Gross margin|" + A("1049.50") + "|S", "",
                           "313|Expenses||P", "3131|Rent|" + A("410") + "|", "|Expenses|" + A("-410") + "|S", "",
                           "|Operating result|" + A("639.50") + "|S", "", "|Profit|" + A("528.75") + "|SPT"}));
}

TEST_F(LedgerReportsTest, FlatIncomeStatementNamesALineWithoutCaption)
{
    // 311 has no caption in brackets, which the builder rejects.
    Setting("TCommon", TLedgerReportConstants::StatementComponentsKey(), "3*,311,312[Cost]");
    TMemTable sheet;
    // RaisedMessage runs the call and returns the message of the error it raises; that message
    // must quote the offending line.
    const QString message =
        RaisedMessage([&] { ledger->PrepareDataReportIncomeStatementNonTree(sheet, "W1", "", "", 6, true); });
    EXPECT_TRUE(message.contains("\"311\"")) << message.toStdString();
    // The rows written before the line stay.
    EXPECT_EQ(SideRows(sheet, "Left"), QStringList({"", "3|Income statement||P"}));
}
