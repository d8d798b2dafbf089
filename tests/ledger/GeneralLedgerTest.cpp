/*
 * Checks the ledger manager's data preparation without screens: the per-account transaction sheet
 * with its beginning balance, the per-account totals up to a month, the prefix list that inverts
 * accounts (matched by the client and the database alike), exact workplace matching, and the
 * message for a fiscal year that is not a number. SetUp builds on the journal fixture: it seeds
 * charts for W_1 and WX1 and extra accounts, sets 2025 and an empty inversion list, opens 1407
 * with a debit of 5,000, and posts two balanced journals. Sheet and Totals flatten the manager's
 * tables into strings for comparison.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/ManagerLedger.h"
#include "tests/ledger/JournalFixture.h"
#include "tests/support/Raised.h"

namespace {
const QString kInversionKey = TCommonConstants::ReportLedgerTransactionParentsOfAccountsImposedInversionKey();

// Adds to the fixture's texts, for the ledger manager's section only, the beginning-row caption
// and the not-a-year message that the tests compare against.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts = TJournalDatabaseTest::JournalTexts(section);
    if (section == TLedgerConstants::ManagerClassName()) {
        texts.Add(TLedgerConstants::BeginningBalanceCaptionKey(), "Beginning");
        texts.Add(TLedgerConstants::FinancialYearIsNotANumberKey(), "not a year: %s");
    }
    return texts;
}
}  // namespace

// The general ledger of W1 in 2025: account 1407 opens with a debit of 5,000; a credit of 310 on
// 2025-09-03 is entered and posted before a debit of 1,240.60 on 2025-04-17.
class GeneralLedger : public TJournalDatabaseTest
{
protected:
    void SetUp() override
    {
        TJournalDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_GL_Ledger");
        AddWorkplaces({"W_1", "WX1"});
        for (const char* wp : {"W_1", "WX1"}) {
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '15', 'Head office', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
            Exec(
                TSql::Fill("INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, "
                           "szParentWpId, szParentId, intLevel) VALUES (%s, '11', 'General', %s, '1', 1)",
                           {TSql::Text(wp), TSql::Text(wp)}));
        }
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('1210', 'Cash', 1, '1', '1'), ('2110', 'Suppliers', 1, '2', '2'), "
            "('1499', 'Unused', 1, '1', '1')");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Texts now serves every section the managers read.
        UseSectionTexts(Texts);
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        ledger = factory->Get<ILedger>(TLedgerConstants::ManagerClassName());
        configuration = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        configuration->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                                    "2025");
        // An empty list means no account is inverted unless a test sets one.
        SetInversion("");

        TEntryLedger opening;
        opening.szWorkplaceId = "W1";
        opening.intYear = 2025;
        opening.intMonth = 0;
        opening.szAccountId = "1407";
        opening.szObjectId = "15";
        opening.szSubjectId = "11";
        opening.decDebit = A("5000");
        ledger->AddEntry(opening, true);
        // September is posted before April, so any date order in the results comes from the
        // manager.
        Post(QDate(2025, 9, 3), {{"1407", A("0"), A("310")}, {"1210", A("310"), A("0")}});
        Post(QDate(2025, 4, 17), {{"1407", A("1240.60"), A("0")}, {"1210", A("0"), A("1240.60")}});
    }

    void SetInversion(const QString& list)
    {
        configuration->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1", kInversionKey, list);
    }

    // Each call adds the journal as 'clerk' and posts it at once, so its lines reach the ledger.
    void Post(const QDate& day, const std::vector<std::tuple<QString, TAmount, TAmount>>& lines,
              const QString& wp = "W1")
    {
        auto journal = Journal(day, "GJ", lines, wp);
        journals->AddEntry(journal, "clerk");
        journals->PostingEntry(journal.JournalKey(), true, "clerk");
    }

    // "date|brief|debit|credit|balance" per sheet row of the account's printout.
    QStringList Sheet(const QString& wp, const QString& account, int month)
    {
        TMemTable sheet;
        DefineLedgerTransactionsTable(sheet);
        ledger->PrepareDataReportBeginningBalance(sheet, wp, account, 2025, month);
        ledger->PrepareDataReportLedgerTransactions(sheet, wp, month, account);
        QStringList rows;
        for (sheet.First(); !sheet.Eof(); sheet.Next())
            rows << QStringList{sheet.FieldByName("dtmDate").AsDate().toString(Qt::ISODate),
                                sheet.FieldByName("szBrief").AsString(),
                                sheet.FieldByName("decDebit").AsAmount().ToFixed(4),
                                sheet.FieldByName("decCredit").AsAmount().ToFixed(4),
                                sheet.FieldByName("decBalance").AsAmount().ToFixed(4)}
                        .join('|');
        return rows;
    }

    // "account debit/credit/balance" per row of the totals.
    QStringList Totals(const QString& wp, int month, const QString& keyword = QString())
    {
        TQuery totals;
        ledger->PrepareDataBrowserGeneralLedger(
            totals, TBrowseFilter().SetKeyword(keyword).SetWorkplace(wp).SetYear(2025), month);
        QStringList rows;
        for (totals.First(); !totals.Eof(); totals.Next())
            rows << QStringLiteral("%1 %2/%3/%4")
                        .arg(totals.FieldByName("szAccountId").AsString(),
                             totals.FieldByName("decDebit").AsAmount().ToFixed(4),
                             totals.FieldByName("decCredit").AsAmount().ToFixed(4),
                             totals.FieldByName("decBalance").AsAmount().ToFixed(4));
        return rows;
    }

    ILedger* ledger = nullptr;
    IConfiguration* configuration = nullptr;
};

TEST_F(GeneralLedger, RunningBalanceStartsFromTheMonthsBeforeAndFollowsTheDays)
{
    // For September the beginning row is 5,000 + 1,240.60 = 6,240.60, and the 310 credit brings it
    // to 5,930.60; for month 0 the sheet starts at 5,000 and runs through both days.
    EXPECT_EQ(Sheet("W1", "1407", 9),
              QStringList({"|Beginning|6240.6000|0.0000|6240.6000", "2025-09-03|Line 1|0.0000|310.0000|5930.6000"}));
    EXPECT_EQ(Sheet("W1", "1407", 0),
              QStringList({"|Beginning|5000.0000|0.0000|5000.0000", "2025-04-17|Line 1|1240.6000|0.0000|6240.6000",
                           "2025-09-03|Line 1|0.0000|310.0000|5930.6000"}));
    EXPECT_EQ(Sheet("", "1407", 9).last(), "2025-09-03|Line 1|0.0000|310.0000|5930.6000");  // every workplace
    // A workplace with no rows still gets a zero beginning row.
    EXPECT_EQ(Sheet("W2", "1407", 0), QStringList({"|Beginning|0.0000|0.0000|0.0000"}));
}

TEST_F(GeneralLedger, TotalsCountTheOpeningAndTheMonthsUpToTheChosenOne)
{
    // Month 4 includes April's line, month 3 only the opening, and month 0 the whole year; the
    // keyword "Cash" matches 1210 by its name.
    EXPECT_EQ(Totals("W1", 4), QStringList({"1210 0.0000/1240.6000/-1240.6000", "1407 6240.6000/0.0000/6240.6000"}));
    EXPECT_EQ(Totals("W1", 3), QStringList({"1407 5000.0000/0.0000/5000.0000"}));
    EXPECT_EQ(Totals("W1", 0), QStringList({"1210 310.0000/1240.6000/-930.6000", "1407 6240.6000/310.0000/5930.6000"}));
    EXPECT_EQ(Totals("W1", 0, "Cash"), QStringList({"1210 310.0000/1240.6000/-930.6000"}));
}

// 1499 has no ledger rows, yet it gets a beginning row that carries its name and zero amounts.
TEST_F(GeneralLedger, AnAccountWithoutLedgerRowsGetsItsOwnBeginningRow)
{
    TMemTable sheet;
    DefineLedgerTransactionsTable(sheet);
    ledger->PrepareDataReportBeginningBalance(sheet, "W1", "1499", 2025, 5);
    ASSERT_EQ(sheet.RecordCount(), 1);
    sheet.First();
    EXPECT_EQ(sheet.FieldByName("szAccountId").AsString(), "1499");
    EXPECT_EQ(sheet.FieldByName("szAccountName").AsString(), "Unused");
    EXPECT_EQ(sheet.FieldByName("szBrief").AsString(), "Beginning");
    for (const char* field : {"decDebit", "decCredit", "decBalance"})
        EXPECT_EQ(sheet.FieldByName(field).AsAmount(), TAmount()) << field;
}

TEST_F(GeneralLedger, ClientAndDatabaseReadTheInversionListAlike)
{
    struct Case
    {
        QString list;
        QString account;
        bool inverted;
    };
    // Leading spaces before an entry are ignored, while trailing ones stop a match ("21 " matches
    // neither 21 nor 2110); empty entries are skipped; and an entry longer than the account, such
    // as 1407 against 140, never matches.
    const std::vector<Case> cases = {
        {" 21, 3", "2110", true}, {" 21, 3", "1407", false}, {" 21, 3", "3110", true}, {" 21, 3", "21", true},
        {"", "2110", false},      {"2,,3", "2110", true},    {"2,,3", "1407", false},  {"2,,3", "3", true},
        {"21 ", "21", false},     {"21 ", "2110", false},    {" ,", "2110", false},    {"1407", "140", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TLedger::IsAccountInPrefixList(c.account, c.list), c.inverted)
            << c.list.toStdString() << " " << c.account.toStdString();
        EXPECT_EQ(
            SelectText(TSql::Fill("SELECT Utils_IsSubString(%s, %s)", {TSql::Text(c.list), TSql::Text(c.account)})),
            c.inverted ? "1" : "0")
            << c.list.toStdString() << " " << c.account.toStdString();
    }
}

// With 21 in the list, 2110's credit of 300 gives a balance of +300 instead of -300, while 1407
// keeps debit minus credit.
TEST_F(GeneralLedger, AnInvertedAccountReadsItsCreditsAsIncreasesOnScreenAndPrintout)
{
    SetInversion("21,3");
    Post(QDate(2025, 2, 12), {{"2110", A("0"), A("300")}, {"1210", A("300"), A("0")}});
    EXPECT_EQ(Sheet("W1", "2110", 0),
              QStringList({"|Beginning|0.0000|0.0000|0.0000", "2025-02-12|Line 1|0.0000|300.0000|300.0000"}));
    EXPECT_TRUE(Totals("W1", 0).contains("2110 0.0000/300.0000/300.0000"));
    EXPECT_TRUE(Totals("W1", 0).contains("1407 6240.6000/310.0000/5930.6000"));
}

TEST_F(GeneralLedger, ChosenWorkplaceIsMatchedExactly)
{
    Post(QDate(2025, 5, 2), {{"1407", A("11"), A("0")}, {"1210", A("0"), A("11")}}, "W_1");
    Post(QDate(2025, 5, 2), {{"1407", A("22"), A("0")}, {"1210", A("0"), A("22")}}, "WX1");
    // W_1 shows only its own 11, not WX1's 22; across all workplaces 1407's debit is 5,000 +
    // 1,240.60 + 11 + 22 = 6,273.60, giving a balance of 6,273.60 - 310 = 5,963.60.
    EXPECT_EQ(Totals("W_1", 0), QStringList({"1210 0.0000/11.0000/-11.0000", "1407 11.0000/0.0000/11.0000"}));
    EXPECT_EQ(Sheet("W_1", "1407", 5),
              QStringList({"|Beginning|0.0000|0.0000|0.0000", "2025-05-02|Line 1|11.0000|0.0000|11.0000"}));
    EXPECT_EQ(Totals("", 0).last(), "1407 6273.6000/310.0000/5963.6000");
}

// A stray quote in the stored year is refused with the not-a-year message showing the stored
// value.
TEST_F(GeneralLedger, AFinancialYearThatIsNoNumberIsRefusedClearly)
{
    configuration->UpdateConfig(TLedgerConstants::ManagerClassName(), "W1", TLedgerConstants::FinancialYearKey(),
                                "2025'");
    TMemTable sheet;
    DefineLedgerTransactionsTable(sheet);
    EXPECT_EQ(RaisedMessage([&] { ledger->PrepareDataReportLedgerTransactions(sheet, "W1", 0, "1407"); }),
              "not a year: 2025'");
}
