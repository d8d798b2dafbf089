/*
 * Cross-checks every figure of the four ledger reports against the per-account balance, read
 * through ILedger::GetBalance or the Ledger_GetBalance SQL function. The checks cover many scopes
 * of workplace, object, subject, month and beginning flag. SetUp writes generated rows straight
 * into the ledger table, spread over workplaces, years, months, objects and subjects, and stores
 * the report settings. Scopes lists the combinations each test loops over, and Name labels
 * failures with them. A third test counts the statements each report sends before and after the
 * chart grows by 1,200 accounts, then rechecks the new accounts against GetBalance.
 */
#include <gtest/gtest.h>

#include "framework/StatementCount.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/TestDatabase.h"

// The reports compute their balances as one set over the ledger; each figure must still be the one
// the balance function gives for that account alone. Ledger rows spread over two workplaces, two
// years, the opening month and the months of the year, nested objects and subjects, and accounts
// of classes 1 to 4 and 9, so that every filter and sign rule has rows on both sides.
class LedgerSetBalancesTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        // Only the rows generated below are in the ledger; chart rows go in with INSERT IGNORE and
        // keep any already there.
        Exec("DELETE FROM CRV_GL_Ledger");
        // Classes 4 and 9 are roots at level 0 with no parent, placed ahead of the accounts that
        // hang under them.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES ('4', 'Memo class', 0, 1, NULL, 1, 1, 0, "
            "''), ('9', 'Off books class', 0, 1, NULL, 1, 1, 0, '')");
        // 1109 is inactive yet receives ledger rows below like every other leaf; the two-column
        // layouts list no row for it.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('11', 'Current assets', 1, 2, '1', 1, 1, 0, '1'), ('1101', 'Cash', 2, 0, '11', 1, 0, 0, '11,1'), "
            "('1102', 'Bank', 2, 0, '11', 1, 0, 0, '11,1'), ('1109', 'Old till', 2, 0, '11', 0, 0, 0, '11,1'), "
            "('12', 'Fixed assets', 1, 2, '1', 1, 1, 0, '1'), ('1201', 'Buildings', 2, 0, '12', 1, 0, 0, '12,1'), "
            "('21', 'Payables', 1, 2, '2', 1, 1, 0, '2'), ('2101', 'Suppliers', 2, 0, '21', 1, 0, 0, '21,2'), "
            "('22', 'Equity', 1, 2, '2', 1, 1, 0, '2'), ('2201', 'Capital', 2, 0, '22', 1, 0, 0, '22,2'), "
            "('31', 'Operations', 1, 1, '3', 1, 1, 0, '3'), ('311', 'Sales', 2, 1, '31', 1, 1, 0, '31,3'), "
            "('3111', 'Shop sales', 3, 0, '311', 1, 0, 0, '311,31,3'), ('3112', 'Web sales', 3, 0, '311', 1, 0, 0, "
            "'311,31,3'), ('312', 'Cost', 2, 1, '31', 1, 1, 0, '31,3'), ('3121', 'Goods', 3, 0, '312', 1, 0, 0, "
            "'312,31,3'), ('313', 'Expenses', 2, 1, '31', 1, 1, 0, '31,3'), ('3131', 'Rent', 3, 0, '313', 1, 0, 0, "
            "'313,31,3'), ('41', 'Memo', 1, 2, '4', 1, 1, 0, '4'), ('4101', 'Memo in', 2, 0, '41', 1, 0, 0, "
            "'41,4'), ('91', 'Off books', 1, 2, '9', 1, 1, 0, '9'), ('9101', 'Held', 2, 0, '91', 1, 0, 0, '91,9')");
        // Both workplaces get objects and subjects 15, its child 151, and 16. A prefix of 15
        // therefore covers 151, while 16 stays apart.
        for (const char* wp : {"W1", "W2"}) {
            for (const char* table : {"Object", "Subject"}) {
                Exec(TSql::Fill(
                    QString("INSERT IGNORE INTO CRV_GL_ChartOf%1 (sz%1WpId, sz%1Id, sz%1Name, szParentWpId, "
                            "szParentId, intLevel) VALUES (%s, '15', 'A', %s, '1', 1), (%s, '151', "
                            "'A1', %s, '15', 2), (%s, '16', 'B', %s, '1', 1)")
                        .arg(table),
                    {TSql::Text(wp), TSql::Text(wp), TSql::Text(wp), TSql::Text(wp), TSql::Text(wp), TSql::Text(wp)}));
            }
        }
        // Every leaf account gets rows in several months (the opening included), objects and
        // subjects; the amounts differ per row so that a row counted twice or missed shows.
        const QStringList leaves = {"1101", "1102", "1109", "1201", "2101", "2201",
                                    "3111", "3112", "3121", "3131", "4101", "9101"};
        const QStringList objects = {"15", "151", "16"};
        const QStringList subjects = {"15", "151", "16"};
        // n numbers the rows from 1 to 180 (12 leaves × 5 months × 3). Every 7th row goes to W2
        // for workplace, object and subject alike, and every 11th to 2024. For example, n = 7
        // books 91.25 debit and 49.5 credit in W2, and n = 11 books 46.25 and 77.5 in 2024.
        int n = 0;
        for (const QString& account : leaves)
            for (int month : {0, 1, 3, 7, 12})
                for (int i = 0; i < 3; ++i) {
                    ++n;
                    const bool other = n % 7 == 0;
                    // The subject index turns with the month, (i + month) % 3, so an object meets
                    // different subjects across months. For example, month 3 with i = 0 uses
                    // subject 15, since 3 % 3 = 0.
                    Exec(TSql::Fill(
                        "INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, "
                        "szObjectId, szSubjectWpId, szSubjectId, decDebit, decCredit) VALUES (%s, %d, %d, %s, %s, "
                        "%s, %s, %s, %s, %s)",
                        {TSql::Text(other ? "W2" : "W1"), TSql::Int(n % 11 == 0 ? 2024 : 2025), TSql::Int(month),
                         TSql::Text(account), TSql::Text(other ? "W2" : "W1"), TSql::Text(objects[i]),
                         TSql::Text(other ? "W2" : "W1"), TSql::Text(subjects[(i + month) % 3]),
                         TSql::Amount(TAmount::Parse(QString::number(n * 13 % 97) + ".25")),
                         TSql::Amount(TAmount::Parse(QString::number(n * 7 % 89) + ".5"))}));
                }

        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
        // The year is stored for both workplaces because the scopes run the reports for W2 and for
        // all workplaces as well as W1.
        for (const char* wp : {"W1", "W2"})
            Setting(wp, "TLedger", TLedgerConstants::FinancialYearKey(), "2025");
        // The section heads here include 41, 9 and 22, so the tree income statement draws on
        // classes 2, 3, 4 and 9.
        Setting("W1", "TCommon", TLedgerReportConstants::RevenueAccountKey(), "311");
        Setting("W1", "TCommon", TLedgerReportConstants::CostAccountKey(), "312");
        Setting("W1", "TCommon", TLedgerReportConstants::ExpenseAccountKey(), "313");
        Setting("W1", "TCommon", TLedgerReportConstants::OtherRevenueAccountKey(), "41");
        Setting("W1", "TCommon", TLedgerReportConstants::OtherExpenseAccountKey(), "9");
        Setting("W1", "TCommon", TLedgerReportConstants::TaxAccountKey(), "22");
        // The balance sheet components are stored for W1 only; the statement components below go
        // to both workplaces.
        Setting("W1", "TCommon", TLedgerReportConstants::AssetComponentsKey(), "11*, 11, 12, 4");
        Setting("W1", "TCommon", TLedgerReportConstants::LiabilityComponentsKey(), "21, 22, 3, 9");
        // Bracketed captions name the section summaries. A leading minus turns the sign of that
        // section's leaf rows, and @Gross and @Net are running subtotals.
        const QString components = "3*,311[Sales],-312[Cost],@Gross,-313[Expenses],41[Memo],-9[Held],@Net";
        for (const char* wp : {"W1", "W2"})
            Setting(wp, "TCommon", TLedgerReportConstants::StatementComponentsKey(), components);
    }

    // The helper takes the workplace first, but the procedure receives the owner before the
    // workplace.
    void Setting(const QString& wp, const QString& owner, const QString& key, const QString& value)
    {
        Exec(TSql::Fill("CALL Configuration_UpdateConfig(%s, %s, %s, %s)",
                        {TSql::Text(owner), TSql::Text(wp), TSql::Text(key), TSql::Text(value)}));
    }

    // An empty workplace, object or subject is passed to the reports as it is, and SectionBalance
    // turns it into the wildcard %.
    struct TScope
    {
        QString workplace, object, subject;
        int month;
        bool beginning;
    };
    // 3 workplaces × 3 objects × 2 subjects × 3 months × 2 flags = 108 scopes; object 15 takes in
    // 151 through its prefix.
    static std::vector<TScope> Scopes()
    {
        std::vector<TScope> scopes;
        for (const char* wp : {"", "W1", "W2"})
            for (const char* object : {"", "15", "151"})
                for (const char* subject : {"", "16"})
                    for (int month : {0, 3, 12})
                        for (bool beginning : {true, false})
                            scopes.push_back({wp, object, subject, month, beginning});
        return scopes;
    }
    // Labels a scope for SCOPED_TRACE, so a failing figure names the filters that produced it.
    static QString Name(const TScope& s)
    {
        return QString("workplace '%1' object '%2' subject '%3' month %4 beginning %5")
            .arg(s.workplace, s.object, s.subject)
            .arg(s.month)
            .arg(s.beginning);
    }

    // The balance function itself, as the section rows of the two-column layouts ask it: the id
    // alone, not as a prefix, and every class but assets read credit-positive.
    TAmount SectionBalance(const TScope& s, const QString& accountId)
    {
        // Object and subject become prefix patterns and an empty workplace matches all; month and
        // flag pass through, and the year is fixed at 2025.
        const QString raw = SelectText(TSql::Fill(
            "SELECT Ledger_GetBalance(%s, %s, %s, 2025, %d, %s, %s)",
            {TSql::Text(s.workplace.isEmpty() ? "%" : s.workplace), TSql::Text(s.object + "%"),
             TSql::Text(s.subject + "%"), TSql::Int(s.month), TSql::Text(accountId), TSql::Bool(s.beginning)}));
        const TAmount balance = TAmount::Parse(raw);
        // For example, a raw -12.5 on 2101 comes back as 12.5, while the same value on 1101 is
        // kept.
        return accountId.startsWith('1') ? balance : -balance;
    }

    TAmount Balance(const TScope& s, const QString& accountId, bool beginning)
    {
        // The manager's own per-account balance with the scope strings unchanged; the tests treat
        // it as the reference for every tree row and summary.
        return ledger->GetBalance(s.workplace, s.object, s.subject, 2025, s.month, accountId, beginning);
    }

    ILedger* ledger = nullptr;
};

TEST_F(LedgerSetBalancesTest, TreeReportsShowTheBalanceFunctionsFigureForEveryAccount)
{
    // Counts non-zero figures across all scopes, so the test fails if the data or filters leave
    // every balance at zero.
    int nonZero = 0;
    for (const TScope& s : Scopes()) {
        SCOPED_TRACE(Name(s).toStdString());
        TMemTable sheet;
        // The tree balance sheet takes no beginning flag, so it is checked only on the scopes
        // where beginning is true, against GetBalance with true.
        if (s.beginning) {
            // No keyword and depth 0; each of the ten rows must match GetBalance for its own id.
            ledger->PrepareDataReportBalanceSheet(sheet, s.workplace, s.object, s.subject, "", s.month, 0);
            ASSERT_EQ(sheet.RecordCount(), 10);
            for (sheet.First(); !sheet.Eof(); sheet.Next()) {
                const QString id = sheet.FieldByName("szAccountId").AsString();
                EXPECT_EQ(sheet.FieldByName("decBalance").AsAmount(), Balance(s, id, true)) << id.toStdString();
                nonZero += sheet.FieldByName("decBalance").AsAmount() != TAmount() ? 1 : 0;
            }
        }

        TMemTable statement;
        // Depth 0 with no keyword; unlike the balance sheet, the statement honours the scope's
        // beginning flag.
        ledger->PrepareDataReportIncomeStatement(statement, s.workplace, s.object, s.subject, "", s.month, s.beginning,
                                                 0);
        TAmount sections[6];
        QStringList subtotals;
        int accounts = 0;
        for (statement.First(); !statement.Eof(); statement.Next()) {
            const QString id = statement.FieldByName("szAccountId").AsString();
            const TAmount shown = statement.FieldByName("decBalance").AsAmount();
            // Subtotal rows have no id; their amounts are collected and checked together after the
            // loop.
            if (id.isEmpty()) {
                subtotals << shown.ToString();
                continue;
            }
            EXPECT_EQ(shown, Balance(s, id, s.beginning)) << id.toStdString();
            ++accounts;
        }
        // Thirteen account rows are expected at depth 0, whatever the scope.
        EXPECT_EQ(accounts, 13);
        const char* heads[] = {"311", "312", "313", "41", "9", "22"};
        for (int i = 0; i < 6; ++i)
            sections[i] = Balance(s, heads[i], s.beginning);
        // Rebuilds the four subtotals from the six section heads in settings order: gross = 311 +
        // 312, operating adds 313, before tax adds 41 and 9, and after tax adds 22.
        const TAmount gross = sections[0] + sections[1];
        const TAmount operating = gross + sections[2];
        const TAmount beforeTax = operating + sections[3] + sections[4];
        EXPECT_EQ(subtotals, QStringList({gross.ToString(), operating.ToString(), beforeTax.ToString(),
                                          (beforeTax + sections[5]).ToString()}));
    }
    EXPECT_GT(nonZero, 100);
}

TEST_F(LedgerSetBalancesTest, TwoColumnReportsShowTheBalanceFunctionsFigureForEveryRow)
{
    for (const TScope& s : Scopes()) {
        SCOPED_TRACE(Name(s).toStdString());
        TMemTable sheet;
        if (s.beginning) {
            // Like the tree sheet, this layout takes no beginning flag, so it is compared against
            // beginning balances.
            ledger->PrepareDataReportBalanceSheetAdjoining(sheet, s.workplace, s.object, s.subject, s.month);
            for (const char* side : {"Left", "Right"}) {
                // section holds the id of the last parent row on this side; the next summary row
                // must equal that account's balance.
                QString section;
                QStringList seen;
                for (sheet.First(); !sheet.Eof(); sheet.Next()) {
                    const QString id = sheet.FieldByName(QString("sz%1AccountId").arg(side)).AsString().trimmed();
                    const TAmount shown = sheet.FieldByName(QString("dec%1Balance").arg(side)).AsAmount();
                    // The checks run from most to least specific, since a total row also carries
                    // the summary and parent flags.
                    if (sheet.FieldByName(QString("is%1TotalSummary").arg(side)).AsBoolean()) {
                        EXPECT_EQ(shown, Balance(s, side == QString("Left") ? "1" : "2", true));
                        seen << "total";
                    } else if (sheet.FieldByName(QString("is%1Summary").arg(side)).AsBoolean()) {
                        EXPECT_EQ(shown, Balance(s, section, true)) << section.toStdString();
                        seen << "summary " + section;
                    } else if (sheet.FieldByName(QString("is%1Parent").arg(side)).AsBoolean()) {
                        section = id;
                    } else if (!id.isEmpty()) {
                        // A plain row with an id is a leaf, checked against the balance function
                        // for that id alone, signed by its class.
                        EXPECT_EQ(shown, SectionBalance(s, id)) << id.toStdString();
                        seen << id;
                    }
                }
                // 1109 is absent on the left although it has ledger rows.
                if (side == QString("Left"))
                    EXPECT_EQ(seen, QStringList({"1101", "1102", "summary 11", "1201", "summary 12", "4101",
                                                 "summary 4", "total"}));
                else  // the class row 3 of the chart has no children flagged: an active leaf of its section
                    EXPECT_EQ(seen, QStringList({"2101", "summary 21", "2201", "summary 22", "3", "3111", "3112",
                                                 "3121", "3131", "summary 3", "9101", "summary 9", "total"}));
            }
        }

        // The flat layout reads its year and lines for the workplace asked for.
        if (s.workplace.isEmpty())
            continue;
        TMemTable flat;
        ledger->PrepareDataReportIncomeStatementNonTree(flat, s.workplace, s.object, s.subject, s.month, s.beginning);
        QString section;
        // running sums the section summaries in order and is never reset, so Gross is Sales + Cost
        // and Net equals all five section summaries from Sales to Held.
        TAmount running;
        QStringList seen;
        for (flat.First(); !flat.Eof(); flat.Next()) {
            const QString id = flat.FieldByName("szLeftAccountId").AsString().trimmed();
            const QString name = flat.FieldByName("szLeftAccountName").AsString();
            const TAmount shown = flat.FieldByName("decLeftBalance").AsAmount();
            if (flat.FieldByName("isLeftTotalSummary").AsBoolean()) {
                // The closing total is the class 3 balance, whichever sections the component lines
                // list.
                EXPECT_EQ(shown, Balance(s, "3", s.beginning));
                seen << "total";
            } else if (flat.FieldByName("isLeftSummary").AsBoolean()) {
                if (name == "Gross" || name == "Net") {
                    EXPECT_EQ(shown, running) << name.toStdString();
                } else {
                    const TAmount expected = Balance(s, section, s.beginning);
                    EXPECT_EQ(shown, expected) << section.toStdString();
                    running += expected;
                }
                seen << name;
            } else if (flat.FieldByName("isLeftParent").AsBoolean()) {
                section = id;
            } else if (!id.isEmpty()) {
                // Leaves of the minus-prefixed sections 312, 313 and 9 show the credit-positive
                // figure with its sign turned.
                const bool negated = section == "312" || section == "313" || section == "9";
                EXPECT_EQ(shown, negated ? -SectionBalance(s, id) : SectionBalance(s, id)) << id.toStdString();
                seen << id;
            }
        }
        EXPECT_EQ(seen, QStringList({"3111", "3112", "Sales", "3121", "Cost", "Gross", "3131", "Expenses", "4101",
                                     "Memo", "9101", "Held", "Net", "total"}));
    }
}

// Each report asks the server a fixed number of statements, whatever the size of the chart.
TEST_F(LedgerSetBalancesTest, ReportsSendAFixedNumberOfStatementsAtAnyNumberOfAccounts)
{
    // Returns how many statements the given report sent, taken as the change in StatementsSent
    // around the call.
    auto count = [&](const std::function<void()>& report) {
        const qint64 before = StatementsSent();
        report();
        return StatementsSent() - before;
    };
    auto counts = [&] {
        // Fresh tables on each run, so no run reuses a table filled by an earlier one.
        TMemTable tree, adjoining, statement, flat;
        return std::vector<qint64>{
            count([&] { ledger->PrepareDataReportBalanceSheet(tree, "W1", "", "", "", 0, 0); }),
            count([&] { ledger->PrepareDataReportBalanceSheetAdjoining(adjoining, "W1", "", "", 12); }),
            count([&] { ledger->PrepareDataReportIncomeStatement(statement, "W1", "", "", "", 0, true, 0); }),
            count([&] { ledger->PrepareDataReportIncomeStatementNonTree(flat, "W1", "", "", 12, true); })};
    };
    counts();  // whatever the managers keep from a first run does not count
    const std::vector<qint64> small = counts();
    // The tree balance sheet must get by with at most five statements.
    EXPECT_LE(small[0], 5);

    // 400 more accounts under each of 11, 21 and 311, every one with ledger rows.
    for (const char* parent : {"11", "21", "311"}) {
        // Each parent gets ids 11x1 to 11x400 and so on, one level below it; the sequence table
        // seq_1_to_400 supplies the numbers.
        Exec(
            TSql::Fill("INSERT INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
                       "szParentId, isActive, isParent, isDefault, szHierarchy) SELECT CONCAT(p.szAccountId, 'x', "
                       "seq), CONCAT('Many ', seq), p.intLevel + 1, 0, p.szAccountId, 1, 0, 0, p.szAccountId FROM "
                       "CRV_GL_ChartOfAccount p JOIN seq_1_to_400 WHERE p.szAccountId = %s",
                       {TSql::Text(parent)}));
        // One row per new account, in W1, month 3, object 15, subject 16, with debit 10 and credit
        // 3, matched by an id prefix such as 11x%.
        Exec(
            TSql::Fill("INSERT INTO CRV_GL_Ledger SELECT 'W1', 2025, 3, szAccountId, 'W1', '15', 'W1', '16', 10, 3 "
                       "FROM CRV_GL_ChartOfAccount WHERE szAccountId LIKE %s",
                       {TSql::Text(QString(parent) + "x%")}));
    }
    const std::vector<qint64> large = counts();
    // Equal counts show the number of statements does not grow with 1,200 more accounts.
    EXPECT_EQ(large, small);
    EXPECT_LE(large[0], 5);

    // The set still agrees with the function on the new accounts.
    TMemTable tree;
    // The new accounts are named "Many N", so the rows passing keyword x2 come from ids such as
    // 11x2, 21x25 or 311x200.
    ledger->PrepareDataReportBalanceSheet(tree, "W1", "", "", "x2", 0, 0);
    // Over 100 matches are required, so most of the checks below fall on the new accounts.
    ASSERT_GT(tree.RecordCount(), 100);
    for (tree.First(); !tree.Eof(); tree.Next())
        EXPECT_EQ(tree.FieldByName("decBalance").AsAmount(),
                  ledger->GetBalance("W1", "", "", 2025, 0, tree.FieldByName("szAccountId").AsString(), true));
}
