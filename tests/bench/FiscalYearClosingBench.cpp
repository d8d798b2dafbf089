// Times the fiscal-year closing of one workplace over a ledger of [rows] rows (default 10^6), with
// the progress window, against the mariadb client running the same statements in one
// transaction on the same data; both must leave the same opening balances. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_FiscalYearClosingBench [rows]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/JournalReference.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/BenchTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Form_Progress.h"
#include "ui/Helper.h"

namespace {
// The statements the ledger manager sends for a closing of 2025 (the manager's texts).
constexpr const char* kGuardClosing = "CALL Ledger_GuardClosing(%s)";
// The script calls this twice: right after the guard, and again just before COMMIT.
constexpr const char* kCloseUnclosed = "CALL Ledger_CloseAllUnclosedDataInitializationEntries(%s)";
// Bound below to '3%', 2320 and 2310, so class-3 accounts and both profit accounts are left out.
// The sums are per object, account and subject of the year, and the year is written one higher.
constexpr const char* kCarryForwardRows =
    "SELECT szWorkplaceId, (intYear + 1) AS intYear, (intMonth = 0) AS intMonth, szObjectWpId, szObjectId, "
    "szAccountId, szSubjectWpId, szSubjectId, SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit FROM "
    "CRV_GL_Ledger WHERE (szAccountId NOT LIKE %s) AND (szAccountId <> %s AND szAccountId <> %s) AND szWorkplaceId "
    "LIKE %s AND intYear = %d GROUP BY szObjectId, szAccountId, szSubjectId";
// Both profit accounts are summed per object, account and subject; the script then adds every
// resulting row onto 2320.
constexpr const char* kProfitRows =
    "SELECT szWorkplaceId, intYear, szObjectWpId, szObjectId, szAccountId, szSubjectWpId, szSubjectId, "
    "SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit FROM CRV_GL_Ledger WHERE 1 AND szWorkplaceId LIKE %s AND "
    "intYear = %d AND (szAccountId = %s OR szAccountId = %s)GROUP BY szObjectId, szAccountId, szSubjectId";
// Bound below to year 2026, account 2320 and the workplace, and run before the profit rows are
// added.
constexpr const char* kClear = "CALL Ledger_ClearEntryByAccountId(%d, %s, %s)";
// The nine values are workplace, year, month, account, object, subject, debit, credit and the add
// flag, in the order AddStatement fills them.
constexpr const char* kAddLedger = "CALL Ledger_AddLedger(%s, %d, %d, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateConfig = "CALL Configuration_UpdateConfig(%s, %s, %s, %s)";

// One carried row as the closing writes it: month 0, the net on one side.
QString AddStatement(TQuery& row, const QString& account, bool add)
{
    // Only the net of each summed row is carried, on one side.
    const TAmount net = row.FieldByName("decDebit").AsAmount() - row.FieldByName("decCredit").AsAmount();
    // A default TAmount is used here as zero. Debit 100 and credit 30 give debit 70 and credit 0;
    // debit 30 and credit 100 give a net of -70, written as credit 70.
    const bool debit = net >= TAmount();
    // Year and month are fixed at 2026 and 0. The account comes from the caller, so profit rows
    // can be moved onto 2320 while carried rows keep their own.
    return TSql::Fill(kAddLedger,
                      {TSql::Text(row.FieldByName("szWorkplaceId").AsString()), TSql::Int(2026), TSql::Int(0),
                       TSql::Text(account), TSql::Text(row.FieldByName("szObjectId").AsString()),
                       TSql::Text(row.FieldByName("szSubjectId").AsString()), TSql::Amount(debit ? net : TAmount()),
                       TSql::Amount(debit ? TAmount() : TAmount() - net), TSql::Bool(add)}) +
           ";\n";
}

// The client's script runs first, and the figures of year 2026 are kept. Those rows are then
// deleted and the financial year is reset, so the manager's timed closing starts from the same
// ledger and its figures can be compared.
class TFiscalYearClosingBench : public TWindowTest
{
public:
    void TestBody() override {}
    void Run(int rows)
    {
        SetUp();
        AddWorkplaces({"W1"});
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) SELECT 'W1', CONCAT('S', seq), CONCAT('Subject ', seq), 'W1', '1', 1 "
            "FROM seq_1_to_100");
        // A third each of classes 1, 2 and 3, with the two profit accounts among them.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "SELECT CONCAT(1 + seq % 3, LPAD(seq, 4, '0')), CONCAT('Account ', seq), 1, '1', '1' FROM seq_0_to_997 "
            "UNION ALL SELECT '2310', 'Current profit', 1, '2', '2' UNION ALL SELECT '2320', 'Last year profit', 1, "
            "'2', '2'");
        // 1,000 accounts x 13 months x subjects, cut to the rows asked for.
        // In slices of ten subjects: one statement over the whole ledger would outlast the
        // connection's timeout.
        for (int first = 1; first <= 100; first += 10) {
            // The table is counted before each slice, so the slice's LIMIT asks only for the rows
            // still missing. Each slice gives at most 1,000 x 13 x 10 = 130,000 rows, so 10^6 rows
            // take seven full slices and 90,000 rows in the eighth. The ledger holds at most 1.3
            // million rows.
            const qint64 stored = SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger");
            if (stored >= rows)
                break;
            // The debit is 1000.25 times the month and the credit 10.5 times the subject number;
            // month 0 rows have no debit.
            Exec(TSql::Fill(
                "INSERT INTO CRV_GL_Ledger SELECT 'W1', 2025, m.seq, a.szAccountId, 'W1', '15', 'W1', "
                "CONCAT('S', s.seq), 1000.25 * m.seq, 10.5 * s.seq FROM CRV_GL_ChartOfAccount a "
                "JOIN seq_0_to_12 m JOIN seq_1_to_100 s WHERE a.intLevel = 1 AND s.seq BETWEEN %d AND %d LIMIT %d",
                {TSql::Int(first), TSql::Int(first + 9), TSql::Int(rows - stored)}));
        }
        // Fresh statistics after the bulk load, so both runs plan their queries from the same
        // figures.
        Exec("ANALYZE TABLE CRV_GL_Ledger");
        std::printf("ledger rows: %lld\n", SelectCount("SELECT COUNT(*) FROM CRV_GL_Ledger"));

        // The manager is fetched each time: logging on frees the managers.
        const auto set = [this](const QString& owner, const QString& key, const QString& value) {
            dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
                ->UpdateConfig(owner, "W1", key, value);
        };
        set(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");
        set(TLedgerConstants::ManagerClassName(), TLedgerConstants::ClosingUserGroupsKey(), "ADMINISTRATOR");
        set(TCommonConstants::ConfigurationOwner(), TLedgerConstants::CurrentProfitAccountKey(), "2310");
        set(TCommonConstants::ConfigurationOwner(), TLedgerConstants::LastYearProfitAccountKey(), "2320");
        LogOn("bench", "W1");
        // The ledger is fetched after LogOn, so it is a manager created after the settings above
        // were stored.
        auto* ledger = dm->Factory->Get<ILedger>(TLedgerConstants::ManagerClassName());

        // The client's script: the statements of the closing in the manager's order, in one transaction.
        const TSqlValue wp = TSql::Text("W1");
        // Built once: the same text goes into the script and is opened here, so the script's
        // AddLedger rows are exactly the rows this query returns.
        const QString carrySql = TSql::Fill(
            kCarryForwardRows, {TSql::Text("3%"), TSql::Text("2320"), TSql::Text("2310"), wp, TSql::Int(2025)});
        const QString profitSql =
            TSql::Fill(kProfitRows, {wp, TSql::Int(2025), TSql::Text("2320"), TSql::Text("2310")});
        // The SELECTs stay in the script, so the client also pays for reading what the manager
        // reads.
        QString script = "START TRANSACTION;\n" + TSql::Fill(kGuardClosing, {wp}) + ";\n" +
                         TSql::Fill(kCloseUnclosed, {wp}) + ";\n" + carrySql + ";\n";
        const auto carried = connection->Open(carrySql);  // also warms the server's cache for both sides
        // Each carried row keeps its own account and is added with the add flag off.
        for (carried->First(); !carried->Eof(); carried->Next())
            script += AddStatement(*carried, carried->FieldByName("szAccountId").AsString(), false);
        script += profitSql + ";\n" + TSql::Fill(kClear, {TSql::Int(2026), TSql::Text("2320"), wp}) + ";\n";
        const auto profit = connection->Open(profitSql);
        // Rows of 2310 and of 2320 are both added onto 2320, this time with the add flag on.
        for (profit->First(); !profit->Eof(); profit->Next())
            script += AddStatement(*profit, "2320", true);
        // The year is moved to 2026 before the second close of unclosed entries, and then the
        // transaction commits.
        script += TSql::Fill(kUpdateConfig, {TSql::Text(TLedgerConstants::ManagerClassName()), wp,
                                             TSql::Text(TLedgerConstants::FinancialYearKey()), TSql::Text("2026")}) +
                  ";\n" + TSql::Fill(kCloseUnclosed, {wp}) + ";\nCOMMIT;\n";
        // Ends the transaction the two reads opened on this connection before the client writes to
        // the same table.
        connection->Rollback();

        // The client runs first, on a ledger that has no 2026 rows yet.
        const qint64 client = ClientRun(TTestDatabase::Instance().Params(), script);
        // A fingerprint of year 2026: row count, both sums and the sum of each row's CRC32. It
        // does not depend on row order, so equal rows give equal text.
        const QString figures =
            "SELECT COUNT(*), SUM(decDebit), SUM(decCredit), SUM(CRC32(CONCAT_WS(',', "
            "szAccountId, szSubjectId, decDebit, decCredit))) FROM CRV_GL_Ledger WHERE intYear = "
            "2026";
        const QString byClient = SelectText(figures);
        // The client's opening balances and its year change are undone, so the manager closes the
        // same data.
        Exec("DELETE FROM CRV_GL_Ledger WHERE intYear = 2026");
        set(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025");

        // The one group matches the ClosingUserGroupsKey value stored above.
        TEntryList<TEntryUserGroup> groups;
        groups.push_back(std::make_unique<TEntryUserGroup>());
        groups.back()->szGroupId = "ADMINISTRATOR";
        TManagerProgress::Connect([](int percent, const QString& text) { THelper::ShowProgress(percent, text); },
                                  nullptr);
        qint64 ours = 0;
        {
            // The progress window lives only for the timed call and is destroyed right after it.
            TFormProgress progress;
            progress.show();
            ours = Timed([&] { ledger->ClosingFiscalYear("W1", 2025, 2026, groups); });
        }
        // The callbacks are cleared once the window is gone, so no later report reaches it.
        TManagerProgress::Connect(nullptr, nullptr);
        const QString byUs = SelectText(figures);
        // The carried and profit counts are those of the client script's two queries.
        std::printf(
            "closing: %lld carried and %lld profit rows, ours %lld ms, mariadb client %lld ms, ratio %.2f, "
            "same result: %s\n",
            static_cast<long long>(carried->RecordCount()), static_cast<long long>(profit->RecordCount()),
            static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client),
            byUs == byClient ? "yes" : qPrintable("NO: " + byUs + " / " + byClient));
        TearDown();
    }
};

int FiscalYearClosingBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    TFiscalYearClosingBench bench;
    bench.Run(rows);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kFiscalYearClosingBenchEntry("FiscalYearClosingBench", FiscalYearClosingBenchMain);
}  // namespace
