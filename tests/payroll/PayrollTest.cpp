/*
 * Checks the payroll manager against a real database through the cash-out fixture. A payroll is
 * numbered on add and collects salary lines in several currencies. Its approval pays the signed
 * total through one cleared cash-out, and undoing the approval removes that cash-out again. The
 * Payrolls fixture seeds employees, salary components, one USD rate, accounts, numbering keys and
 * settings, then fetches the journal, cash-out and payroll managers from the factory. Helpers
 * build payrolls and lines, read the detail list and the cash-out reference, and capture State()
 * so refused calls can be compared before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>

#include "framework/FactoryObject.h"
#include "payroll/InterfacePayroll.h"
#include "payroll/ManagerPayroll.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/support/Raised.h"

namespace {
// The managers raise their messages under these texts, so a refusal can be compared with a plain
// constant; PayrollTexts registers each one under its message key.
const QString kUnmatch = "unmatched currency";
const QString kAlready = "already approved";
const QString kIsApproved = "is approved";
const QString kBelowZero = "below zero";
const QString kNoRate = "no rate";

// Answers the texts for one manager section: the payroll and cash-out sections get the short
// constants under their keys, and any other section falls through to the journal test's texts so
// journal messages stay as they were.
TNameValueList PayrollTexts(const QString& section)
{
    TNameValueList texts;
    if (section == TPayrollConstants::ManagerClassName()) {
        texts.Add(TPayrollConstants::UnmatchCashAccountCurrencyIdKey(), kUnmatch);
        texts.Add(TPayrollConstants::PayrollAlreadyApprovedKey(), kAlready);
        texts.Add(TPayrollConstants::PayrollIsApprovedKey(), kIsApproved);
        texts.Add(TPayrollConstants::PayrollTotalBelowZeroKey(), kBelowZero);
        texts.Add(TPayrollConstants::ExchangeRateMustBeDefinedKey(), kNoRate);
    } else if (section == TCashOutConstants::ManagerClassName()) {
        texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
        texts.Add(TCashOutConstants::JournalEntryNotFoundKey(), CashOutTexts::kPosted);
        texts.Add(TCashOut::NegativeAmountKey(), CashOutTexts::kNegative);
    } else {
        return TJournalDatabaseTest::JournalTexts(section);
    }
    return texts;
}

// W1 (base IDR) pays its payrolls from the cash account 1110 (IDR, 20,000,000.00 in one layer) to
// the salary expense 6200; PPH carries W1's reduction qualifier "CUT" in its fourth slot, RDX the
// default qualifier "RED" in its first. USD is at 16,125 (the middle of 16,200 and 16,050) from May.
class Payrolls : public CashOut
{
protected:
    // Builds on the cash-out setup, then empties the payroll, salary and employee tables, naming
    // each table's dependent table before it (lines before payrolls, items before templates), so
    // every test starts from the same rows.
    void SetUp() override
    {
        CashOut::SetUp();
        for (const char* table :
             {"CRV_PROL_PayrollItem", "CRV_PROL_Payroll", "CRV_PROL_PayrollTemplateItem", "CRV_PROL_PayrollTemplate",
              "CRV_EMPL_EmployeeSalaryTemplate", "CRV_PROL_SalaryTemplateItem", "CRV_PAY_SalaryTemplate",
              "CRV_PROL_SalaryComponent", "CRV_PROL_SalaryComponentGroup", "CRV_EMPL_EmployeeMap", "CRV_EMPL_Employee"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Ann (E-014) and Bo (E-022) are the only employees; the name Bo is read back later
        // through GetEntryItem and GetEmployeeSalaries.
        Exec("INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E-014', 'Ann'), ('E-022', 'Bo')");
        Exec("INSERT INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief) VALUES ('ALW', 'Allowances')");
        // Five components in one group: only PPH fills slot 4 and only RDX fills slot 1, which is
        // how the two qualifier settings decide which line is shown negative.
        Exec(
            "INSERT INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId, "
            "szCategoryItemId_1, "
            "szCategoryItemId_4) VALUES ('BASIC', 'Basic', 'ALW', '', ''), ('TRANS', 'Transport', 'ALW', '', ''), "
            "('PPH', 'Income tax', 'ALW', '', 'CUT'), ('BONUS', 'Bonus', 'ALW', '', ''), ('RDX', 'Other', 'ALW', "
            "'RED', "
            "'')");
        // EUR exists as a currency but gets no exchange rate, so lines and template lines in EUR
        // are refused for want of a rate.
        Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('EUR', 'Euro')");
        // The only rate, dated before the 28 May payroll date; a template load converts its USD
        // bonus line with it, while EUR has none to find.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2026-05-01', 16200, 16050)");
        // INSERT IGNORE leaves an existing row of either account as it is instead of failing on
        // the duplicate key.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1110', 'Cash IDR', 1, '1', '1'), ('6200', 'Salaries', 1, '6', '6')");
        // REPLACE ties 1110 to IDR and 1112 to USD; pointing the payroll cash account at 1112 is
        // what makes an approval refuse for unmatched currency.
        Exec("REPLACE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1110', 'IDR'), ('1112', 'USD')");
        // Clearing the counters and redefining both keys restarts numbering, so the first cash-out
        // is CO-0001 and the first payroll PAY-0001 (four digits, leading zeros).
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec(
            "DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId IN ('CASHOUT', 'PAYROLL')");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0, 1), ('W1', 'PAYROLL', 'PAY-@counter', "
            "'PAY-', 4, 0, 1)");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::FlexibleKeyIdKey(), "CASHOUT");
        // The payroll manager reads its numbering key, the cash account it pays from, the expense
        // account of the cash-out line, that line's annotation and the reduction qualifier from
        // these settings.
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::FlexibleKeyIdForPayrollKey(), "PAYROLL");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::CashAccountIdForPayrollKey(), "1110");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::AccountIdForPayrollKey(), "6200");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::AnnotationForPayrollKey(), "Payroll May");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::ReductionQualifierKey(), "CUT");
        // Enough for the May total of 11,925,000.00, leaving 8,075,000.00 after approval.
        Cash("20000000.0000");
        UseSectionTexts(PayrollTexts);
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
        payrolls = factory->Get<IPayroll>(TPayrollConstants::ManagerClassName());
    }

    // Replaces every cash balance by one layer for account 1110 at rate 1; the text is spliced
    // into the SQL as a number, so callers pass digits such as "10000000".
    void Cash(const char* balance)
    {
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Exec(QStringLiteral("INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, "
                            "decBalance) VALUES ('W1', '1110', 1, %1)")
                 .arg(QLatin1String(balance)));
    }
    // Adds an open W1 payroll dated 28 May 2026; AddEntry replaces the "<new>" placeholder in p
    // with the drawn number, which is why the id is read from p after the call.
    QString AddPayroll(const QString& note = "May")
    {
        TEntryPayroll p;
        p.szWorkplaceId = "W1";
        p.szPayrollId = "<new>";
        p.dtmDate = QDateTime(QDate(2026, 5, 28), QTime(0, 0));
        p.szNote = note;
        payrolls->AddEntry(p);
        return p.szPayrollId;
    }
    // Builds one salary line; the rate defaults to 1 for base-currency lines, while a foreign line
    // passes its own.
    static TEntryPayrollItem Line(const QString& payrollId, const QString& employee, const QString& component,
                                  const char* amount, const QString& currency = "IDR", double rate = 1)
    {
        TEntryPayrollItem i;
        i.szWorkplaceId = "W1";
        i.szPayrollId = payrollId;
        i.szEmployeeId = employee;
        i.szSalaryComponentId = component;
        i.decAmount = M(amount);
        i.szCurrencyId = currency;
        i.decExchangeRate = rate;
        return i;
    }
    // The W1 payroll of 28 May 2026 with its four lines.
    QString MayPayroll()
    {
        const QString id = AddPayroll();
        // Signed, the lines sum to 7,250,000 + 450,000 - 612,500 + 300 × 16,125 = 11,925,000 IDR,
        // the amount an approval pays.
        for (const auto& l : {Line(id, "E-014", "BASIC", "7250000"), Line(id, "E-014", "TRANS", "450000"),
                              Line(id, "E-014", "PPH", "612500"), Line(id, "E-022", "BONUS", "300", "USD", 16125)})
            payrolls->AddEntryItem(l);
        return id;
    }
    // The line list of a payroll as "employee component signed base", in line order.
    QStringList Shown(const QString& payrollId, const QString& keyword = QString())
    {
        TQuery q;
        // The keyword and workplace W1 go through the browse filter; the default empty keyword
        // lists every line, as the four-line expectation shows.
        payrolls->PrepareDataBrowserPayrollDetail(q, TBrowseFilter().SetKeyword(keyword).SetWorkplace("W1"), payrollId);
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(q.FieldByName("szEmployeeId").AsString(), q.FieldByName("szSalaryComponentId").AsString(),
                             q.FieldByName("decAmount_v").AsAmount().ToString(),
                             q.FieldByName("decAmountBase").AsAmount().ToString());
        // The list groups by employee: the order of the query's rows is the grid's business.
        rows.sort();
        return rows;
    }
    qint64 Reference(const QString& payrollId)
    {
        // Reads the payroll's cash-out reference as the single number the query yields; an open or
        // undone payroll reads 0.
        return SelectCount(
            TSql::Fill("SELECT intCashOutReferenceId FROM CRV_PROL_Payroll WHERE szWorkplaceId = 'W1' "
                       "AND szPayrollId = %s",
                       {TSql::Text(payrollId)}));
    }
    // Everything a payroll, its approval and its numbering write.
    QString State()
    {
        // Appends to the fixture snapshot the payroll headers and lines in intOrderId order, the
        // W1 numbering counters and the journal count, so a refused call that drew a number or
        // posted a journal changes the result.
        return Snapshot() + "|" +
               SelectText(
                   "SELECT CONCAT_WS('|', (SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', szPayrollId, dtmDate, szNote, "
                   "intCashOutReferenceId) ORDER BY intOrderId), '') FROM CRV_PROL_Payroll), (SELECT "
                   "COALESCE(GROUP_CONCAT(CONCAT_WS(',', intOrderId, szEmployeeId, szSalaryComponentId, decAmount, "
                   "szCurrencyId, decExchangeRate) ORDER BY intOrderId), '') FROM CRV_PROL_PayrollItem), (SELECT "
                   "COALESCE(GROUP_CONCAT(CONCAT_WS(',', szFlexibleKeyId, intCounter)), '') FROM "
                   "CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'), (SELECT COUNT(*) FROM CRV_GL_Journal))");
    }
    QString FirstLineId(const QString& payrollId)
    {
        // The lowest intOrderId of the payroll as text, the key of its first added line, used
        // wherever a line's Key is needed.
        return SelectText(TSql::Fill("SELECT MIN(intOrderId) FROM CRV_PROL_PayrollItem WHERE szPayrollId = %s",
                                     {TSql::Text(payrollId)}));
    }

    // The payroll manager fetched in SetUp; the threaded test builds its own instead.
    IPayroll* payrolls = nullptr;
};

// Numbers come from the PAYROLL key in the order payrolls are added; an unknown number or another
// workplace's id finds nothing.
TEST_F(Payrolls, AddNumbersThePayrollAndReplacesThePlaceholderInTheCallersRecord)
{
    TEntryPayroll p;
    p.szWorkplaceId = "W1";
    p.szPayrollId = "<new>";
    p.dtmDate = QDateTime(QDate(2026, 5, 28), QTime(0, 0));
    p.szNote = "May";
    payrolls->AddEntry(p);
    EXPECT_EQ(p.szPayrollId, "PAY-0001");
    EXPECT_EQ(AddPayroll("June"), "PAY-0002");
    const auto read = payrolls->GetEntry("W1", "PAY-0001");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dtmDate.date(), QDate(2026, 5, 28));
    EXPECT_EQ(read->szNote, "May");
    EXPECT_FALSE(read->IsApproved());
    EXPECT_FALSE(payrolls->GetEntry("W1", "PAY-0009"));
    EXPECT_FALSE(payrolls->GetEntry("W2", "PAY-0001"));
}

TEST_F(Payrolls, TheLineListSignsReductionsAndItsSumIsWhatIsPaid)
{
    const QString id = MayPayroll();
    // PPH carries W1's qualifier CUT, so it is the only line shown negative; the USD bonus shows
    // 300 as entered and 4,837,500 in IDR.
    EXPECT_EQ(Shown(id), (QStringList{"E-014 BASIC 7250000 7250000", "E-014 PPH -612500 -612500",
                                      "E-014 TRANS 450000 450000", "E-022 BONUS 300 4837500"}));
    // The database function takes the qualifier as its argument and returns the same signed sum,
    // 11,925,000.0000.
    EXPECT_EQ(SelectText(TSql::Fill("SELECT Payroll_CalculateTotalSalary('W1', %s, 'CUT')", {TSql::Text(id)})),
              "11925000.0000");
    // The default qualifier names RDX, not PPH: the sign follows the workplace's setting.
    payrolls->AddEntryItem(Line(id, "E-022", "RDX", "5"));
    EXPECT_TRUE(Shown(id).contains("E-022 RDX 5 5"));
    // The qualifier is a value, never text the keyword could reach.
    EXPECT_EQ(Shown(id, "@qualifier"), QStringList());
    // The keyword "bonus" keeps only the BONUS line.
    EXPECT_EQ(Shown(id, "bonus"), QStringList{"E-022 BONUS 300 4837500"});
}

TEST_F(Payrolls, ApprovalPaysTheTotalThroughOneClearedCashOutAndUndoTakesItBack)
{
    const QString id = MayPayroll();
    // The approval is checked below through its cash-out, the single line to 6200, the balance,
    // the journal and the reference written back to the payroll.
    payrolls->Approve("W1", id);
    const qint64 reference = Reference(id);
    ASSERT_GT(reference, 0);
    const auto paid = cashOut->GetEntry(reference);
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->szCashOutId, "CO-0001");  // the cash-out's own number, not PRP and the order id
    EXPECT_EQ(paid->szCashTypeId, "Payroll");
    EXPECT_EQ(paid->szGiroStatusId, "CLEARED");
    EXPECT_EQ(paid->szAccountId, "1110");
    EXPECT_EQ(paid->szCurrencyId, "IDR");
    EXPECT_EQ(paid->decAmount, M("11925000.0000"));
    EXPECT_EQ(paid->dtmDate.date(), QDate(2026, 5, 28));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOutItem"), 1);
    EXPECT_EQ(SelectText("SELECT CONCAT(szAccountId, ' ', decAmount, ' ', szAnnotation) FROM CRV_CASH_CashOutItem"),
              "6200 11925000.0000 Payroll May");
    // 20,000,000 - 11,925,000 leaves 8,075,000 in the single cash layer.
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '1110'"), "8075000.0000");
    EXPECT_FALSE(paid->szJournalReferenceId.isEmpty());
    EXPECT_GT(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
    EXPECT_TRUE(payrolls->GetEntry("W1", id)->IsApproved());

    // A second approval is refused and writes no second cash-out.
    EXPECT_EQ(RaisedMessage([&] { payrolls->Approve("W1", id); }), kAlready);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);

    // Undo clears the reference, deletes the cash-out and its journal lines and restores the
    // 20,000,000 balance of 1110.
    payrolls->UndoApprovement("W1", id);
    EXPECT_EQ(Reference(id), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 0);
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '1110'"), "20000000.0000");

    // Undoing an open payroll changes nothing; the cash-out number stays drawn.
    const QString open = State();
    payrolls->UndoApprovement("W1", id);
    EXPECT_EQ(State(), open);
}

TEST_F(Payrolls, APayrollWithoutLinesIsApprovedAtZero)
{
    const QString id = AddPayroll();
    // With no lines the total is zero, which is not below zero, so approval still writes a
    // cash-out whose amount equals a default TAmount.
    payrolls->Approve("W1", id);
    const auto paid = cashOut->GetEntry(Reference(id));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->decAmount, TAmount());
}

TEST_F(Payrolls, ARefusedApprovalLeavesEverythingAsItWas)
{
    // Each case names what it changes, the change made to a fresh May payroll, and the text the
    // refusal must raise.
    struct Case
    {
        const char* name;
        std::function<void(const QString& payrollId)> prepare;
        QString message;
    };
    const std::vector<Case> cases = {
        {"cash account in USD",
         [this](const QString&) {
             // Points the cash account at 1112, stored as USD, while W1's base is IDR.
             Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::CashAccountIdForPayrollKey(), "1112");
         },
         kUnmatch},
        {"10,000,000.00 in the account", [this](const QString&) { Cash("10000000"); }, CashOutTexts::kInsufficient},
        {"a total of -1.00",
         [this](const QString& id) {
             // Leaves the payroll with PPH 1 alone, which signs to -1 and so falls below zero.
             Exec("DELETE FROM CRV_PROL_PayrollItem");
             payrolls->AddEntryItem(Line(id, "E-014", "PPH", "1"));
         },
         kBelowZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no payrolls, full cash and the IDR cash account, since an earlier
        // case may have changed any of them; counters are not reset, so ids keep growing across
        // cases.
        Exec("DELETE FROM CRV_PROL_PayrollItem");
        Exec("DELETE FROM CRV_PROL_Payroll");
        Cash("20000000.0000");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::CashAccountIdForPayrollKey(), "1110");
        const QString id = MayPayroll();
        c.prepare(id);
        // Taken after prepare, so only what Approve itself writes, a drawn cash-out number
        // included, could differ.
        const QString before = State();
        EXPECT_EQ(RaisedMessage([&] { payrolls->Approve("W1", id); }), c.message);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(Payrolls, AnApprovedPayrollRefusesEveryChange)
{
    const QString id = MayPayroll();
    payrolls->Approve("W1", id);
    const QString line = FirstLineId(id);
    // Taken after approval; every write below must raise kIsApproved and leave cash-out, journal,
    // lines and counters as they are.
    const QString before = State();
    TEntryPayroll edited;
    edited.szWorkplaceId = "W1";
    edited.szPayrollId = id;
    edited.dtmDate = QDateTime(QDate(2026, 5, 29), QTime(0, 0));
    edited.szNote = "changed";
    TEntryPayrollItem changedLine = Line(id, "E-014", "BASIC", "1");
    // Aims the line edit at the existing first line through its key.
    changedLine.Key = line;
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"edit", [&] { payrolls->UpdateEntry(edited); }},
        {"delete from a stale list", [&] { payrolls->DeleteEntry("W1", id); }},
        {"add line", [&] { payrolls->AddEntryItem(Line(id, "E-014", "BASIC", "1")); }},
        {"edit line", [&] { payrolls->UpdateEntryItem(changedLine); }},
        {"delete line", [&] { payrolls->DeleteEntryItem(line); }},
        {"load template", [&] { payrolls->LoadPayrollTemplate("W1", "OFFICE", id); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RaisedMessage(write), kIsApproved);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(Payrolls, TwoClientsApprovingAtOncePayOnce)
{
    const QString id = MayPayroll();
    // Each client opens its own connection and its own factory with a W1 user, so the two
    // approvals run as separate sessions against the same payroll.
    auto client = [&](QString* failure) {
        auto own = TTestDatabase::Instance().NewConnection();
        TEntryUser user;
        user.szUserId = "clerk";
        user.szWorkplaceId = "W1";
        TManagerEnvironment environment;
        environment.connection = own.get();
        environment.currentUser = [&user] { return &user; };
        environment.sectionTexts = PayrollTexts;
        TFactoryObject clientFactory(std::move(environment));
        *failure = RaisedMessage(
            [&] { clientFactory.Get<IPayroll>(TPayrollConstants::ManagerClassName())->Approve("W1", id); });
    };
    QString first, second;
    std::thread a(client, &first), b(client, &second);
    a.join();
    b.join();
    // One approval succeeds with an empty message and the other is refused, so the joined messages
    // equal kAlready alone; the single cash-out leaves 8,075,000.
    EXPECT_EQ(first + second, kAlready);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"), 1);
    EXPECT_EQ(SelectText("SELECT decBalance FROM CRV_CASH_CashBalance WHERE szAccountId = '1110'"), "8075000.0000");
}

TEST_F(Payrolls, LinesAreEditedAndAForeignLineNeedsARate)
{
    const QString id = MayPayroll();
    // Moves the first line (Ann's BASIC) to Bo, TRANS, -20 USD at 16,000; a negative line amount
    // is accepted.
    TEntryPayrollItem line = Line(id, "E-022", "TRANS", "-20", "USD", 16000);
    line.Key = FirstLineId(id);
    payrolls->UpdateEntryItem(line);
    const auto read = payrolls->GetEntryItem(line.Key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->szEmployeeName, "Bo");
    EXPECT_EQ(read->decAmount, M("-20"));
    EXPECT_EQ(read->decExchangeRate, 16000);
    EXPECT_EQ(read->szPayrollId, id);  // the line's payroll is not sent
    const QString before = State();
    // 1e-12 would be stored as 0; a base-currency line needs no rate, but none below 0 either.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* currency;
        double rate;
    } cases[] = {{"EUR", 0.0}, {"EUR", -1.0}, {"EUR", 1e-12}, {"EUR", -0.0}, {"EUR", nan}, {"IDR", -1.0}, {"IDR", nan}};
    // Each case must be refused both when adding a new line and when rewriting the existing one,
    // and neither attempt may change the stored state.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.rate));
        EXPECT_EQ(RaisedMessage([&] { payrolls->AddEntryItem(Line(id, "E-022", "BONUS", "5", c.currency, c.rate)); }),
                  kNoRate);
        line.szCurrencyId = c.currency;
        line.decExchangeRate = c.rate;
        EXPECT_EQ(RaisedMessage([&] { payrolls->UpdateEntryItem(line); }), kNoRate);
    }
    EXPECT_EQ(State(), before);
    payrolls->DeleteEntryItem(line.Key);
    EXPECT_FALSE(payrolls->GetEntryItem(line.Key));
    // Deleting the payroll removes its three remaining lines with it.
    payrolls->DeleteEntry("W1", id);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_PROL_PayrollItem"), 0);
}

TEST_F(Payrolls, LoadingATemplateReplacesTheLinesByTheEmployeesSalaryTemplates)
{
    // Salary template 1 gives Ann BASIC, TRANS and a 300 USD bonus; Bo is given no salary
    // template.
    Exec("INSERT INTO CRV_PAY_SalaryTemplate (intTemplateId, szWorkplaceId, szTemplateName) VALUES (1, 'W1', 'Staff')");
    Exec(
        "INSERT INTO CRV_PROL_SalaryTemplateItem (intTemplateId, intLineNumber, szSalaryComponentId, decAmount, "
        "szCurrencyId) VALUES (1, 1, 'BASIC', 7250000, 'IDR'), (1, 2, 'TRANS', 450000, 'IDR'), (1, 3, 'BONUS', 300, "
        "'USD')");
    Exec("INSERT INTO CRV_EMPL_EmployeeSalaryTemplate (szEmployeeId, intTemplateId) VALUES ('E-014', 1)");
    // Payroll template OFFICE lists both employees.
    Exec("INSERT INTO CRV_PROL_PayrollTemplate (szWorkplaceId, szPayrollTemplateId) VALUES ('W1', 'OFFICE')");
    Exec(
        "INSERT INTO CRV_PROL_PayrollTemplateItem (szWorkplaceId, szPayrollTemplateId, szEmployeeId, intLineNumber) "
        "VALUES ('W1', 'OFFICE', 'E-014', 1), ('W1', 'OFFICE', 'E-022', 2)");
    const QString id = MayPayroll();
    // The load replaces the four May lines: Ann gets her three template lines and Bo none, the USD
    // bonus converted at 16,125.
    payrolls->LoadPayrollTemplate("W1", "OFFICE", id);
    EXPECT_EQ(Shown(id),
              (QStringList{"E-014 BASIC 7250000 7250000", "E-014 BONUS 300 4837500", "E-014 TRANS 450000 450000"}));

    // A template line in a currency without a rate up to the payroll date stops the load.
    Exec(
        "INSERT INTO CRV_PROL_SalaryTemplateItem (intTemplateId, intLineNumber, szSalaryComponentId, decAmount, "
        "szCurrencyId) VALUES (1, 4, 'BONUS', 10, 'EUR')");
    const QString before = State();
    EXPECT_EQ(RaisedMessage([&] { payrolls->LoadPayrollTemplate("W1", "OFFICE", id); }), kNoRate);
    EXPECT_EQ(State(), before);

    // Both employees of OFFICE are returned, Bo second, while an unknown template yields nothing.
    const auto employees = payrolls->GetEmployeeSalaries("W1", "OFFICE", QDate(2026, 5, 28), "IDR");
    ASSERT_TRUE(employees);
    ASSERT_EQ(employees->size(), 2u);
    EXPECT_EQ((*employees)[1]->szEmployeeName, "Bo");
    EXPECT_FALSE(payrolls->GetEmployeeSalaries("W1", "NONE", QDate(2026, 5, 28), "IDR"));
}

TEST_F(Payrolls, ThePayrollListShowsTheWorkplacesPayrollsNewestFirst)
{
    AddPayroll("May");
    AddPayroll("June");
    TQuery q;
    // Both numbers contain "PAY", so the keyword keeps both, and the later payroll comes first.
    payrolls->PrepareDataBrowser(q, TBrowseFilter().SetKeyword("pay").SetWorkplace("W1"));
    QStringList ids;
    for (q.First(); !q.Eof(); q.Next())
        ids << q.FieldByName("szPayrollId").AsString();
    EXPECT_EQ(ids, (QStringList{"PAY-0002", "PAY-0001"}));
    // Another workplace sees none of W1's payrolls.
    payrolls->PrepareDataBrowser(q, TBrowseFilter().SetWorkplace("W2"));
    EXPECT_TRUE(q.IsEmpty());
}
}  // namespace
