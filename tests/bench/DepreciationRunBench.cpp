// Times one depreciation run after a pause of [days] days (default 365) over [count] acquisitions
// depreciated daily (default 200): count x days periods, each with its two-line journal, through
// IFixedAssetAcquisition::Depreciate, against the mariadb client replaying the statements that run
// sent, from the same rows and counters and on the same server day. Prints the peak memory of this
// process. Not a test.
//   D=$(mktemp -d); scripts/db start $D/db; eval "$(scripts/db env $D/db)"
//   build/bin/bench_DepreciationRunBench [count] [days]; scripts/db stop $D/db
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "ledger/JournalReference.h"
#include "tests/bench/BenchRegistry.h"
#include "tests/bench/ReplayTools.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/fixedassets/AcquisitionFixture.h"

namespace {
// The commercial book of W1 is booked: straight line (method 1) over five years, journals under
// object 15 and type FA onto 3330 against 1710.
class TDepreciationRunBench : public CashOut
{
public:
    void TestBody() override {}

    void Run(int count, int days)
    {
        SetUp();
        const QDate runDay(2025, 6, 30);
        const QDate lastRun = runDay.addDays(-days);
        Prepare(count, lastRun.addDays(-1));
        TManagerProgress::Connect([](int, const QString&) {}, [](int) {});
        acquisitions = factory->Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
        RunOn(lastRun);  // the last run before the pause; it also loads the managers and their settings

        auto admin = NewAdminConnection();
        TBenchSnapshot snapshot(*admin);
        BenchStep("saving the data");
        snapshot.Save();
        BenchStep("capturing");
        const QString day = DaySql(runDay);
        const qint64 self = SelectCount("SELECT CONNECTION_ID()");
        const QStringList statements = CaptureStatements(*admin, self, [&] { RunOn(runDay); });
        std::printf("one run: %lld statements\n", static_cast<long long>(statements.size()));

        BenchStep("restoring, then our run");
        connection->Commit();  // its reads hold the tables the restore alters
        snapshot.Restore();
        const qint64 ours = Timed([&] { RunOn(runDay); });
        const long peak = PeakMemoryKb();
        const QString booked = Booked();

        BenchStep("restoring, then the client's run");
        connection->Commit();  // its reads hold the tables the restore alters
        snapshot.Restore();
        const qint64 client = ReplayStatements(statements, SelectText("SELECT @@SESSION.sql_mode"), {day});
        std::printf("%d acquisitions after %d days: Depreciate %lld ms, mariadb client %lld ms, ratio %.2f\n", count,
                    days, static_cast<long long>(ours), static_cast<long long>(client), Ratio(ours, client));
        std::printf("periods, journals: ours %s, client %s (each with the run before the pause)\n", qPrintable(booked),
                    qPrintable(Booked()));
        std::printf("peak memory of this process: %ld kB\n", peak);
        snapshot.Drop();
        TManagerProgress::Connect({}, {});
        TearDown();
    }

private:
    static QString DaySql(const QDate& day)
    {
        return TSql::Fill("SET timestamp = UNIX_TIMESTAMP(%s)", {TSql::Text(day.toString(Qt::ISODate) + " 10:00:00")});
    }
    void RunOn(const QDate& day)
    {
        connection->ExecSQL(DaySql(day));
        acquisitions->Depreciate("W1", "clerk");
    }
    QString Booked()
    {
        return SelectText(
            "SELECT CONCAT((SELECT COUNT(*) FROM CRV_FA_AssetDepreciation), ', ', (SELECT COUNT(*) FROM "
            "CRV_GL_Journal))");
    }

    void Prepare(int count, const QDate& start)
    {
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        Exec("DELETE FROM CRV_GL_JournalItem");
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_FA_DepreciationRun");
        Exec("INSERT INTO CRV_FA_DepreciationRun (RunId, LastRunDate) VALUES (1, NULL)");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('FA', 'Fixed-asset depreciation')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('3330', 'Depreciation', 1, '6', '6'), ('3340', 'Amortization cost', 1, '6', '6'), "
            "('1710', 'Accumulated depreciation', 1, '1', '1'), ('1720', 'Accumulated amortization', 1, '1', '1')");
        using C = TFixedAssetAcquisitionConst;
        const QString owner = C::ManagerClassName();
        Config(owner, C::UseFiscalDepreciationKey(), "False");
        Config(owner, C::StraightLineQualifierKey(), "1");
        Config(owner, C::DecliningBalanceQualifierKey(), "2");
        Config(owner, C::DepreciationObjectIdKey(), "15");
        Config(owner, C::DepreciationTransactionTypeIdKey(), "FA");
        Config(owner, C::TangibleDepreciationCostAccountIdKey(), "3330");
        Config(owner, C::IntangibleDepreciationCostAccountIdKey(), "3340");
        Config(owner, C::AccumulatedDepreciationAccountIdKey(), "1710");
        Config(owner, C::AmortizationAccountIdKey(), "1720");
        Config(owner, C::DepreciationAnnotationKey(), "Dep @AssetNo");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        const QString lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        QStringList rows;
        for (int i = 1; i <= count; ++i)
            rows << TSql::Fill(
                "(%s, %s, %s, %s, 'USD', 15900, 5000, 60, 620, 1, 'W1', 'D1', 'V1', 0, 1, 5000)",
                {TSql::Date(start), TSql::Date(start), TSql::Text(lathe), TSql::Text(QStringLiteral("DB-%1").arg(i))});
        Exec(
            "INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, CurrencyId, "
            "ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, WorkplaceId, DepartmentId, "
            "DivisionId, IsFiscal, IsTangiable, BookValue) VALUES " +
            rows.join(", "));
    }

    IFixedAssetAcquisition* acquisitions = nullptr;
};

int DepreciationRunBenchMain(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const int days = argc > 2 ? std::atoi(argv[2]) : 365;
    TDepreciationRunBench bench;
    bench.Run(count, days);
    TTestDatabase::Instance().Drop();
    return 0;
}

const TBenchRegistrar kDepreciationRunBenchEntry("DepreciationRunBench", DepreciationRunBenchMain);
}  // namespace
