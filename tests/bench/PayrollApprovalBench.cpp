// Times the approval of [count] payrolls (default 1,000) of [lines] lines each (default 40), each
// through one cleared cash-out with its layers and journal, through IPayroll::Approve, against the
// mariadb client replaying the statements those approvals sent, from the same rows and counters.
// Prints the peak memory of this process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_PayrollApprovalBench [count] [lines]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "payroll/InterfacePayroll.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/cash/CashOutFixture.h"

namespace {
// W1 (base IDR) pays from 1110 to 6200; every payroll has [lines] lines of 40 employees: basic
// pay, transport, an income-tax reduction and a bonus in USD.
class TPayrollApprovalBench : public CashOut
{
public:
    void TestBody() override {}

    // The steps must keep this order: prepare, warm up, snapshot, capture, restore before each
    // timed run. Capturing really approves the payrolls, so both timed runs start from the same
    // restored state.
    void Run(int count, int lines)
    {
        SetUp();
        Prepare(count, lines);
        payrolls = factory->Get<IPayroll>(TPayrollConstants::ManagerClassName());
        // The warm-up approves PB-00000, which Prepare creates in addition to the count timed
        // payrolls. The snapshot is therefore taken after one approval.
        payrolls->Approve("W1", Id(0));  // loads the managers and their settings

        // The snapshot and the capture go through a second connection, apart from the one the
        // approvals use.
        auto admin = NewAdminConnection();
        TBenchSnapshot snapshot(*admin);
        BenchStep("saving the data");
        snapshot.Save();
        BenchStep("capturing");
        const auto approveAll = [&] {
            for (int i = 1; i <= count; ++i)
                payrolls->Approve("W1", Id(i));
        };
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        // The approvals of PB-00001 to PB-count run here for real while their statements are
        // recorded.
        const QStringList statements = CaptureStatements(*admin, self, approveAll);
        std::printf("%d approvals: %lld statements\n", count, static_cast<long long>(statements.size()));

        BenchStep("restoring, then our run");
        connection->Commit();  // its reads hold the tables the restore alters
        snapshot.Restore();
        const qint64 ours = Timed(approveAll);
        // The peak is read right after the timed run, before the client replay.
        const long peak = PeakMemoryKb();
        // Cash-outs are counted before the next restore discards our run's rows.
        const qint64 paid = CashOuts();

        BenchStep("restoring, then the client's run");
        connection->Commit();  // its reads hold the tables the restore alters
        snapshot.Restore();
        // The session's sql_mode is handed to the replay so the client parses and checks the
        // statements the same way.
        const qint64 client = ReplayStatements(statements, SelectText("SELECT @@SESSION.sql_mode"));
        std::printf("%d payrolls of %d lines approved: IPayroll %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    lines, static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("cash-outs: ours %lld, client %lld (each with the warm-up's one)\n", static_cast<long long>(paid),
                    static_cast<long long>(CashOuts()));
        std::printf("peak memory of this process: %ld kB\n", peak);
        snapshot.Drop();
        TearDown();
    }

private:
    // Ids are zero-padded to five digits. For example, Id(7) is "PB-00007" and Id(0) is
    // "PB-00000".
    static QString Id(int i) { return QStringLiteral("PB-%1").arg(i, 5, 10, QLatin1Char('0')); }
    qint64 CashOuts() { return SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashOut"); }

    // Child tables are emptied before their parents: items before payrolls, and components before
    // their group.
    void Prepare(int count, int lines)
    {
        for (const char* table :
             {"CRV_PROL_PayrollItem", "CRV_PROL_Payroll", "CRV_PROL_SalaryComponent", "CRV_PROL_SalaryComponentGroup"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec("INSERT INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief) VALUES ('ALW', 'Allowances')");
        Exec(
            "INSERT INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId, "
            "szCategoryItemId_4) VALUES ('BASIC', 'Basic', 'ALW', ''), ('TRANS', 'Transport', 'ALW', ''), ('PPH', "
            "'Income tax', 'ALW', 'CUT'), ('BONUS', 'Bonus', 'ALW', '')");
        // This builds one VALUES list of employees B-1 to B-40, with a comma before every entry
        // but the first.
        QString employees;
        for (int e = 1; e <= 40; ++e)
            employees += QStringLiteral("%1('B-%2', 'Employee %2')").arg(e > 1 ? ", " : "").arg(e);
        Exec("INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES " + employees);
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2026-05-01', 16200, 16050)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1110', 'Cash IDR', 1, '1', '1'), ('6200', 'Salaries', 1, '6', '6')");
        Exec("REPLACE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1110', 'IDR')");
        // The counters of W1 are cleared and the CASHOUT key is redefined with prefix CO- and a
        // six-digit zero-padded counter.
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'CASHOUT'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'CASHOUT', 'CO-@counter', 'CO-', 6, 0, 1)");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(TCashOutConstants::ManagerClassName(), TCashOutConstants::FlexibleKeyIdKey(), "CASHOUT");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::CashAccountIdForPayrollKey(), "1110");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::AccountIdForPayrollKey(), "6200");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::AnnotationForPayrollKey(), "Payroll");
        Config(TPayrollConstants::ManagerClassName(), TPayrollConstants::ReductionQualifierKey(), "CUT");
        // Any earlier cash balance is replaced by a single balance of 900,000,000,000,000 on 1110
        // at rate 1.
        Exec("DELETE FROM CRV_CASH_CashBalance");
        Exec(
            "INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
            "('W1', '1110', 1, 900000000000000)");

        // The payrolls and their lines, written straight into their tables in blocks.
        const char* components[] = {"BASIC", "TRANS", "PPH", "BONUS"};
        // Payrolls are written in blocks of 100 from index 0 to count inclusive. For count 1,000
        // that gives ten full blocks and a last block holding only PB-01000, 1,001 payrolls in
        // all.
        for (int first = 0; first <= count; first += 100) {
            QString heads, items;
            for (int i = first; i <= std::min(count, first + 99); ++i) {
                heads +=
                    QStringLiteral("%1('W1', '%2', '2026-05-28', 'Bench', 0)").arg(heads.isEmpty() ? "" : ", ", Id(i));
                // Line l uses component l % 4 and employee l % 40 + 1, so 40 lines give each
                // employee one line and each component ten. Every fourth line is a BONUS of 25.5
                // USD at 16,125; the rest are 1,250,000 IDR at rate 1.
                for (int l = 0; l < lines; ++l) {
                    const char* component = components[l % 4];
                    const bool usd = l % 4 == 3;
                    items += QStringLiteral("%1('W1', '%2', 'B-%3', '%4', %5, '%6', %7)")
                                 .arg(items.isEmpty() ? "" : ", ", Id(i), QString::number(l % 40 + 1),
                                      QLatin1String(component), usd ? "25.5" : "1250000", usd ? "USD" : "IDR",
                                      usd ? "16125" : "1");
                }
            }
            // One INSERT per block for the payrolls and one for their lines keeps the setup to two
            // statements per 100 payrolls.
            Exec(
                "INSERT INTO CRV_PROL_Payroll (szWorkplaceId, szPayrollId, dtmDate, szNote, intCashOutReferenceId) "
                "VALUES " +
                heads);
            Exec(
                "INSERT INTO CRV_PROL_PayrollItem (szWorkplaceId, szPayrollId, szEmployeeId, szSalaryComponentId, "
                "decAmount, szCurrencyId, decExchangeRate) VALUES " +
                items);
        }
    }

    // Set in Run before the warm-up; every approval goes through it.
    IPayroll* payrolls = nullptr;
};

int PayrollApprovalBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The second argument sets lines per payroll. Values other than 40 change how employees and
    // components are spread.
    const int lines = argc > 2 ? std::atoi(argv[2]) : 40;
    TPayrollApprovalBench bench;
    bench.Run(count, lines);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kPayrollApprovalBenchEntry("PayrollApprovalBench", PayrollApprovalBenchMain);
}  // namespace
