/*
 * Tests the depreciation run of the fixed-asset acquisition manager against the database. The
 * fixture seeds the depreciation methods, the transaction type, the chart accounts and the
 * per-workplace settings. It also replaces the manager's section texts with fixed strings so
 * raised messages can be compared, and records progress callbacks in `shown`. RunOn sets the
 * session's server timestamp before calling Depreciate, so each run's "today" is chosen by the
 * test. The readers Acq, Period, Periods, Journals and State return CONCAT_WS-joined text, so
 * expected values are written as comma- or pipe-separated strings. The tests cover straight-line,
 * declining-balance and fiscal periods, journals, expiry, repeat runs, rollback, concurrent runs
 * and the report dataset.
 */
#include <gtest/gtest.h>

#include <future>

#include "fixedassets/ManagerFixedAssetAcquisition.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "ledger/JournalReference.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/Raised.h"

namespace {
// These texts replace the manager's messages, so RaisedMessage results can be compared with these
// constants.
const QString kUptodate = "already up to date";
const QString kNoAsset = "no acquisition";
// The %s is filled with the missing setting's key, giving "setting missing: " followed by the key.
const QString kSettingMissing = "setting missing: %s";

// The manager's section gets the four texts the run raises or reports; every other section falls
// back to the journal tests' texts.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TFixedAssetAcquisitionConst::ManagerClassName()) {
        texts.Add(TFixedAssetAcquisitionConst::DepreciationAlreadyUptodateKey(), kUptodate);
        texts.Add(TFixedAssetAcquisitionConst::NoAssetDefinedKey(), kNoAsset);
        texts.Add(TFixedAssetAcquisitionConst::DepreciationSettingMissingKey(), kSettingMissing);
        // Progress entries then read as a percent followed by this label with the asset name
        // filled in, for example "100 depreciating Lathe".
        texts.Add(TFixedAssetAcquisitionConst::ProgressLabelKey(), "depreciating %s");
        return texts;
    }
    return TJournalDatabaseTest::JournalTexts(section);
}

// The acquisition data in W1 and W2, the commercial book booked, straight line = 1 and declining
// balance = 2; depreciation journals under object 15 and type FA onto 3330/3340 against 1710/1720,
// annotated "Dep @AssetNo". Acquisitions are written straight into their table: the run reads
// nothing of their payment.
class DepreciationRun : public CashOut
{
protected:
    void SetUp() override
    {
        CashOut::SetUp();
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        // One run row with no last date, so each test starts as if no run had ever happened.
        // Concurrent runs wait on this table.
        Exec("DELETE FROM CRV_FA_DepreciationRun");
        Exec("INSERT INTO CRV_FA_DepreciationRun (RunId, LastRunDate) VALUES (1, NULL)");
        // Method 3 is not configured as either qualifier; the test expects an acquisition using it
        // to get no periods.
        Exec("INSERT IGNORE INTO CRV_FA_DepreciationMethod (MethodId, MethodName) VALUES (3, 'Units')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('FA', 'Fixed-asset depreciation')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('3330', 'Depreciation', 1, '6', '6'), ('3340', 'Amortization cost', 1, '6', '6'), "
            "('1710', 'Accumulated depreciation', 1, '1', '1'), ('1720', 'Accumulated amortization', 1, '1', '1')");
        UseSectionTexts(Texts);
        acquisitions = factory->Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
        const QString owner = TFixedAssetAcquisitionConst::ManagerClassName();
        // W1 and W2 get identical settings; a later Config call without a workplace changes W1
        // only.
        for (const char* wp : {"W1", "W2"}) {
            Config(owner, TFixedAssetAcquisitionConst::UseFiscalDepreciationKey(), "False", wp);
            Config(owner, TFixedAssetAcquisitionConst::StraightLineQualifierKey(), "1", wp);
            Config(owner, TFixedAssetAcquisitionConst::DecliningBalanceQualifierKey(), "2", wp);
            Config(owner, TFixedAssetAcquisitionConst::DepreciationObjectIdKey(), "15", wp);
            Config(owner, TFixedAssetAcquisitionConst::DepreciationTransactionTypeIdKey(), "FA", wp);
            Config(owner, TFixedAssetAcquisitionConst::TangibleDepreciationCostAccountIdKey(), "3330", wp);
            Config(owner, TFixedAssetAcquisitionConst::IntangibleDepreciationCostAccountIdKey(), "3340", wp);
            Config(owner, TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey(), "1710", wp);
            Config(owner, TFixedAssetAcquisitionConst::AmortizationAccountIdKey(), "1720", wp);
            Config(owner, TFixedAssetAcquisitionConst::DepreciationAnnotationKey(), "Dep @AssetNo", wp);
            // The default subject 11 shows up as szSubjectId on every journal item.
            Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11", wp);
        }
        lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        truck = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Truck");
        // Every progress report is recorded as "percent text". The second callback is ignored.
        TManagerProgress::Connect(
            [this](int percent, const QString& text) { shown << QString::number(percent) + " " + text; }, [](int) {});
    }
    void TearDown() override
    {
        // Progress is disconnected before the base teardown, so no later report reaches this
        // fixture's `shown`.
        TManagerProgress::Connect({}, {});
        CashOut::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value, const QString& wp = "W1")
    {
        factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())->UpdateConfig(owner, wp, key, value);
    }

    // By default this is a W1 straight-line acquisition in the commercial book. A method of 2
    // makes it declining balance. Setting tangible to false books it on 3340/1720 instead of
    // 3330/1710.
    struct TAcq
    {
        const char* assetNo;
        const char* cost;
        const char* salvage;
        int months;
        QDate start;
        int method = 1;
        bool fiscal = false;
        bool tangible = true;
        const char* wp = "W1";
    };
    // Adds the acquisition (15,900 to the dollar) and returns its id.
    QString Add(const TAcq& a)
    {
        // The start date is used for both acquisition and start of use, BookValue starts at the
        // full cost, and accumulated depreciation is left at the table's default.
        Exec(
            TSql::Fill("INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, AssetId, AssetNo, "
                       "CurrencyId, ExchangeRate, AcquisitionCost, UsefulLife, SalvageValue, DepreciationMethodId, "
                       "WorkplaceId, DepartmentId, DivisionId, IsFiscal, IsTangiable, BookValue) VALUES (%s, %s, %s, "
                       "%s, 'USD', 15900, %s, %d, %s, %d, %s, 'D1', 'V1', %s, %s, %s)",
                       {TSql::Date(a.start), TSql::Date(a.start),
                        TSql::Text(QString::fromLatin1(a.wp) == "W1" ? lathe : truck), TSql::Text(a.assetNo),
                        TSql::Amount(M(a.cost)), TSql::Int(a.months), TSql::Amount(M(a.salvage)), TSql::Int(a.method),
                        TSql::Text(a.wp), TSql::Bool(a.fiscal), TSql::Bool(a.tangible), TSql::Amount(M(a.cost))}));
        // The highest id is taken as the row just inserted; the tests insert one row at a time on
        // one connection.
        return SelectText("SELECT MAX(AcquisitionId) FROM CRV_FA_AssetAcquisition");
    }
    // Runs the depreciation of the workplace with the server's day set to `day`.
    void RunOn(const QDate& day, const QString& wp = "W1")
    {
        // The session timestamp makes the server's current date `day`. It affects only this
        // connection, which is why the concurrent test sets it on each connection.
        connection->ExecSQL(
            TSql::Fill("SET timestamp = UNIX_TIMESTAMP(%s)", {TSql::Text(day.toString(Qt::ISODate) + " 10:00:00")}));
        acquisitions->Depreciate(wp, "clerk");
    }
    // The column list is spliced in with arg before Fill binds the id, so `columns` is raw SQL.
    QString Acq(const QString& id, const char* columns)
    {
        return SelectText(
            TSql::Fill(QStringLiteral("SELECT CONCAT_WS(',', %1) FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s")
                           .arg(QLatin1String(columns)),
                       {TSql::Int(id.toLongLong())}));
    }
    // DayCount is the period's 1-based index within its acquisition.
    QString Period(const QString& id, int day, const char* columns)
    {
        return SelectText(TSql::Fill(QStringLiteral("SELECT CONCAT_WS(',', %1) FROM CRV_FA_AssetDepreciation WHERE "
                                                    "AcquisitionId = %s AND DayCount = %d")
                                         .arg(QLatin1String(columns)),
                                     {TSql::Int(id.toLongLong()), TSql::Int(day)}));
    }
    qint64 Periods(const QString& id)
    {
        return SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s",
                                      {TSql::Int(id.toLongLong())}));
    }
    qint64 Journals() { return SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"); }
    // Everything a run writes.
    QString State()
    {
        return SelectText(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CRV_FA_AssetDepreciation), (SELECT COUNT(*) FROM "
            "CRV_GL_Journal), (SELECT COUNT(*) FROM CRV_GL_JournalItem), (SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', "
            "AcquisitionId, COALESCE(LastDepreciationDate, '-'), AccumulatedDepreciationCost, BookValue, "
            "DepreciationCost, IsExpired) ORDER BY AcquisitionId), '') FROM CRV_FA_AssetAcquisition), (SELECT "
            "COALESCE(LastRunDate, '-') FROM CRV_FA_DepreciationRun))");
    }

    IFixedAssetAcquisition* acquisitions = nullptr;
    QString lathe, truck;
    QStringList shown;
};

// Straight line: (5,000 − 620) / 366 days = 11.9672 a day. The 366 days run from 2024-02-01 to
// 2025-02-01.
TEST_F(DepreciationRun, StraightLineCommercialBooksDaysWithJournalsAndTheRemainderAtTheEnd)
{
    const QString id = Add({"FA-1", "5000", "620", 12, QDate(2024, 2, 1)});
    // Ten days to book; every period of this run is dated on the run day.
    RunOn(QDate(2024, 2, 11));
    EXPECT_EQ(Periods(id), 10);
    EXPECT_EQ(Period(id, 1, "DepreciationDate, DepreciationCost, AccumulatedDepreciationCost, BookValue"),
              "2024-02-11,11.9672,11.9672,4988.0328");
    EXPECT_EQ(Period(id, 10, "AccumulatedDepreciationCost, BookValue, JournalReferenceId"),
              "119.6720,4880.3280,2024-02-11.FA.15.10");
    EXPECT_EQ(Period(id, 1, "JournalReferenceId"), "2024-02-11.FA.15.1");
    EXPECT_EQ(Acq(id, "LastDepreciationDate, AccumulatedDepreciationCost, BookValue, DepreciationCost, IsExpired"),
              "2024-02-11,119.6720,4880.3280,119.6720,0");
    // Ten journals of two lines: 3330 debit and 1710 credit, 11.9672 at 15,900.
    EXPECT_EQ(Journals(), 10);
    // 11.9672 USD × 15,900 = 190,278.48 on each journal's debit and credit line.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT_WS(',', intItemSequence, szAccountId, decDebit, decCredit, "
                         "szSubjectId, szAnnotation) ORDER BY intItemSequence) FROM CRV_GL_JournalItem WHERE "
                         "intSequence = 1"),
              "1,3330,190278.4800,0.0000,11,Dep FA-1,2,1710,0.0000,190278.4800,11,Dep FA-1");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE dtmDate = '2024-02-11' AND szObjectId = '15' "
                          "AND szTranscTypeId = 'FA' AND isPosted = 0"),
              10);
    // One report at 0 with no text, then one at 100 naming the asset.
    EXPECT_EQ(shown, QStringList({"0 ", "100 depreciating Lathe"}));

    RunOn(QDate(2025, 3, 15));
    // Capped at 366 periods even though the run day is later.
    EXPECT_EQ(Periods(id), 366);
    EXPECT_EQ(Period(id, 365, "DepreciationCost, AccumulatedDepreciationCost"), "11.9672,4368.0280");
    // The last period takes the remainder, 4,380 − 365 × 11.9672 = 11.9720, leaving the book value
    // at the salvage value.
    EXPECT_EQ(Period(id, 366, "DepreciationDate, DepreciationCost, AccumulatedDepreciationCost, BookValue"),
              "2025-03-15,11.9720,4380.0000,620.0000");
    // The acquisition's DepreciationCost holds this run's total, 4,380 − 119.672 = 4,260.328, not
    // the running total.
    EXPECT_EQ(Acq(id, "LastDepreciationDate, AccumulatedDepreciationCost, BookValue, DepreciationCost, IsExpired"),
              "2025-03-15,4380.0000,620.0000,4260.3280,1");
    EXPECT_EQ(Journals(), 366);

    // Expired: passed over, its date kept.
    RunOn(QDate(2025, 4, 1));
    EXPECT_EQ(Periods(id), 366);
    EXPECT_EQ(Acq(id, "LastDepreciationDate"), "2025-03-15");
}

TEST_F(DepreciationRun, FiscalStraightLineCountsCalendarMonths)
{
    // Changes only W1's setting, which is where the acquisition lives.
    Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::UseFiscalDepreciationKey(),
           "True");
    const QString id = Add({"FA-2", "1000", "0", 7, QDate(2024, 5, 31), 1, true});
    // Pairs of run day and the period count expected after it. Runs that add no period still move
    // LastDepreciationDate.
    const std::pair<QDate, qint64> runs[] = {
        {QDate(2024, 6, 1), 1}, {QDate(2024, 6, 30), 1}, {QDate(2024, 9, 2), 4}, {QDate(2025, 1, 10), 7}};
    for (const auto& [day, periods] : runs) {
        RunOn(day);
        EXPECT_EQ(Periods(id), periods) << day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(Acq(id, "LastDepreciationDate"), day.toString(Qt::ISODate));
    }
    // 1,000 / 7 months = 142.8571; the seventh month takes the remainder, 1,000 − 6 × 142.8571 =
    // 142.8574.
    EXPECT_EQ(Period(id, 1, "DepreciationCost"), "142.8571");
    EXPECT_EQ(Period(id, 7, "DepreciationCost, AccumulatedDepreciationCost, BookValue"), "142.8574,1000.0000,0.0000");
    EXPECT_EQ(
        SelectText(TSql::Fill("SELECT SUM(DepreciationCost) FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s",
                              {TSql::Int(id.toLongLong())})),
        "1000.0000");
    // The last run booked months 5 to 7: 2 × 142.8571 + 142.8574 = 428.5716.
    EXPECT_EQ(Acq(id, "IsExpired, DepreciationCost"), "1,428.5716");
    EXPECT_EQ(Journals(), 7);
}

TEST_F(DepreciationRun, DecliningBalanceContinuesFromTheStoredAccumulationAndEndsAtTheSalvageValue)
{
    const QString id = Add({"FA-3", "2000", "250", 12, QDate(2025, 1, 1), 2});
    const QString zero = Add({"FA-4", "2000", "0", 12, QDate(2025, 1, 1), 2});
    // Three daily periods, each smaller than the one before because it applies to the falling book
    // value: 2,000 − 11.3618 = 1,988.6382 before day 2.
    RunOn(QDate(2025, 1, 4));
    EXPECT_EQ(Period(id, 1, "DepreciationCost"), "11.3618");
    EXPECT_EQ(Period(id, 2, "DepreciationCost"), "11.2973");
    EXPECT_EQ(Period(id, 3, "DepreciationCost, AccumulatedDepreciationCost, BookValue"), "11.2331,33.8922,1966.1078");
    // The next run's first day depreciates the rate times cost less the stored accumulation.
    RunOn(QDate(2025, 1, 5));
    EXPECT_EQ(Period(id, 4, "DepreciationCost"), "11.1693");
    RunOn(QDate(2026, 2, 1));
    EXPECT_EQ(Periods(id), 365);
    // The final period is cut to 1.4282 so the accumulation stops at cost less salvage, 1,750.
    EXPECT_EQ(Period(id, 365, "DepreciationCost, AccumulatedDepreciationCost, BookValue"), "1.4282,1750.0000,250.0000");
    EXPECT_EQ(Acq(id, "AccumulatedDepreciationCost, BookValue, IsExpired"), "1750.0000,250.0000,1");
    // With zero salvage the book value ends at 0.
    EXPECT_EQ(Acq(zero, "AccumulatedDepreciationCost, BookValue, IsExpired"), "2000.0000,0.0000,1");
}

TEST_F(DepreciationRun, BooksAccountsAnnotationAndDatesPerKindOfAcquisition)
{
    // Both spellings of the placeholder are replaced, so the placeholder is matched regardless of
    // case.
    Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::DepreciationAnnotationKey(),
           "Dep @assetno (@ASSETNO)");
    // 365 USD over the 365 days of 2025 is 1 USD a day, so each journal line is 15,900.
    const QString intangible = Add({"FA-5", "365", "0", 12, QDate(2025, 1, 1), 1, false, false});
    const QString fiscal = Add({"FA-6", "1200", "0", 12, QDate(2024, 12, 1), 1, true});
    const QString unknown = Add({"FA-7", "1200", "0", 12, QDate(2025, 1, 1), 3});
    const QString later = Add({"FA-8", "1200", "0", 12, QDate(2025, 3, 1)});
    const QString disposed = Add({"FA-9", "1200", "0", 12, QDate(2025, 1, 1)});
    // Disposed after its last depreciation date, so the run leaves it and its date untouched.
    Exec(
        "UPDATE CRV_FA_AssetAcquisition SET DisposedDate = '2025-01-15', LastDepreciationDate = '2025-01-01' "
        "WHERE AssetNo = 'FA-9'");
    RunOn(QDate(2025, 2, 1));

    // Expected period counts and last dates. Every acquisition except the disposed one gets the
    // run day, even if it gets no period.
    struct
    {
        QString id;
        qint64 periods;
        const char* lastDate;
    } cases[] = {{intangible, 31, "2025-02-01"},
                 {fiscal, 2, "2025-02-01"},
                 {unknown, 0, "2025-02-01"},
                 {later, 0, "2025-02-01"},
                 {disposed, 0, "2025-01-01"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Periods(c.id), c.periods) << c.id.toStdString();
        EXPECT_EQ(Acq(c.id, "LastDepreciationDate"), c.lastDate) << c.id.toStdString();
    }
    // Only the intangible acquisition is of the booked book: amortization accounts, both places filled.
    EXPECT_EQ(Journals(), 31);
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(',', szAccountId, decDebit, decCredit, szAnnotation) "
                         "ORDER BY intItemSequence) FROM CRV_GL_JournalItem"),
              "3340,15900.0000,0.0000,Dep FA-5 (FA-5),1720,0.0000,15900.0000,Dep FA-5 (FA-5)");
    // A fiscal period is stored without a journal reference.
    EXPECT_EQ(Period(fiscal, 2, "DepreciationCost, JournalReferenceId"), "100.0000,");

    // The start of use after the run's day: the later run starts at the start of use.
    RunOn(QDate(2025, 3, 3));
    // The start of use is 2025-03-01, so the run on the 3rd books two days.
    EXPECT_EQ(Periods(later), 2);
}

// A long pause over several acquisitions: the journals are numbered in the order of the
// acquisitions and their days, each period names its own journal, whichever batch it was stored in.
TEST_F(DepreciationRun, APauseOverManyAcquisitionsNumbersEveryJournalInTheOrderOfItsPeriod)
{
    const QDate start(2023, 1, 1);
    const QString straight = Add({"FA-1", "5000", "620", 60, start});
    const QString declining = Add({"FA-2", "2000", "250", 60, start, 2});
    const QString fiscal = Add({"FA-3", "1200", "0", 60, start, 1, true});
    const QString intangible = Add({"FA-4", "365", "0", 60, start, 1, false, false});
    const int days = 700;
    // 700 days, far short of the 60-month life, so no acquisition expires.
    RunOn(start.addDays(days));

    for (const QString& id : {straight, declining, intangible})
        EXPECT_EQ(Periods(id), days) << id.toStdString();
    // The fiscal acquisition counts calendar months and books no journals.
    EXPECT_EQ(Periods(fiscal), 23);
    EXPECT_EQ(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s AND "
                                     "JournalReferenceId <> ''",
                                     {TSql::Int(fiscal.toLongLong())})),
              0);
    // Only the three commercial acquisitions book journals, one per day.
    const qint64 booked = 3 * days;
    EXPECT_EQ(Journals(), booked);
    QStringList numbers;
    for (qint64 n = 1; n <= booked; ++n)
        numbers << QString::number(n);
    const QString inOrder = numbers.join(',');
    // Journal sequences must run 1…2,100 when the periods are ordered by acquisition then day,
    // with no gaps or repeats.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(SUBSTRING_INDEX(JournalReferenceId, '.', -1) ORDER BY AcquisitionId, "
                         "DayCount) FROM CRV_FA_AssetDepreciation WHERE JournalReferenceId <> ''"),
              inOrder);
    // Every history entry must be an ADD by the clerk; any other entry adds " ?" and breaks the
    // match.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(intSequence, IF(szUserId = 'clerk' AND szJournalActionId = "
                         "'ADD', '', ' ?')) ORDER BY intRecordNumber) FROM CRV_GL_JournalHistory"),
              inOrder);
    // The counter ends at the last sequence handed out.
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(intLastSequence) FROM CRV_GL_JournalCounter"), QString::number(booked));
    // Each period's journal books its cost at the rate, on its accounts, annotated with its asset.
    EXPECT_EQ(
        SelectCount("SELECT COUNT(*) FROM CRV_FA_AssetDepreciation d JOIN CRV_FA_AssetAcquisition a ON a.AcquisitionId "
                    "= d.AcquisitionId JOIN CRV_GL_JournalItem dr ON d.JournalReferenceId = CONCAT_WS('.', dr.dtmDate, "
                    "dr.szTranscTypeId, dr.szObjectId, dr.intSequence) AND dr.intItemSequence = 1 JOIN "
                    "CRV_GL_JournalItem cr ON cr.szWorkplaceId = dr.szWorkplaceId AND cr.dtmDate = dr.dtmDate AND "
                    "cr.szObjectId = dr.szObjectId AND cr.szTranscTypeId = dr.szTranscTypeId AND cr.intSequence = "
                    "dr.intSequence AND cr.intItemSequence = 2 WHERE dr.decDebit = d.DepreciationCost * a.ExchangeRate "
                    "AND dr.decCredit = 0 AND cr.decCredit = dr.decDebit AND cr.decDebit = 0 AND dr.szAccountId = "
                    "IF(a.IsTangiable, '3330', '3340') AND cr.szAccountId = IF(a.IsTangiable, '1710', '1720') AND "
                    "dr.szAnnotation = CONCAT('Dep ', a.AssetNo) AND cr.szAnnotation = dr.szAnnotation"),
        booked);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem"), 2 * booked);
    // The acquisition's totals must agree with its periods: the latest date, the highest
    // accumulation and the sum of costs, since this was its only run.
    EXPECT_EQ(Acq(straight, "LastDepreciationDate, AccumulatedDepreciationCost, DepreciationCost"),
              SelectText(TSql::Fill("SELECT CONCAT_WS(',', MAX(DepreciationDate), MAX(AccumulatedDepreciationCost), "
                                    "SUM(DepreciationCost)) FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s",
                                    {TSql::Int(straight.toLongLong())})));
    // Five progress entries in total, with the last at 100.
    EXPECT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.last(), "100 depreciating Lathe");
}

TEST_F(DepreciationRun, ASecondRunTheSameDayFromAnyWorkplaceWritesNothing)
{
    Add({"FA-1", "5000", "620", 12, QDate(2024, 2, 1)});
    Add({"FA-2", "5000", "620", 12, QDate(2024, 2, 1), 1, false, true, "W2"});
    // W3 has no acquisitions, so its run raises the no-acquisition message.
    EXPECT_EQ(RaisedMessage([&] { RunOn(QDate(2024, 2, 11), "W3"); }), kNoAsset);
    RunOn(QDate(2024, 2, 11));
    const QString before = State();
    shown.clear();
    // The run row is shared, so once W1 has run on this day, a run from W2 that day, or on an
    // earlier day, raises the up-to-date message.
    EXPECT_EQ(RaisedMessage([&] { RunOn(QDate(2024, 2, 11), "W2"); }), kUptodate);
    EXPECT_EQ(RaisedMessage([&] { RunOn(QDate(2024, 2, 10), "W1"); }), kUptodate);
    // Neither refused run writes anything or reports progress.
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DepreciationRun, AMissingJournalSettingOrAFailureLeavesEverythingAsItWas)
{
    const QString first = Add({"FA-1", "5000", "620", 12, QDate(2024, 2, 1)});
    Add({"FA-2", "5000", "620", 12, QDate(2024, 2, 1)});
    const QString before = State();
    // Missing: neither the workplace nor the catalogue gives a value.
    const QString defaultValue = SelectText(
        "SELECT szDefaultValue FROM CRV_SYS_Configuration WHERE szObjectId = 'TFixedAssetAcquisition' AND szConfigId = "
        "'Depreciation - account id - accumulated depreciation'");
    const auto setDefault = [&](const QString& value) {
        Exec(
            TSql::Fill("UPDATE CRV_SYS_Configuration SET szDefaultValue = %s WHERE szObjectId = "
                       "'TFixedAssetAcquisition' AND szConfigId = 'Depreciation - account id - accumulated "
                       "depreciation'",
                       {TSql::Text(value)}));
    };
    // With both the default and W1's value cleared, the setting has no value anywhere.
    setDefault("");
    Config(TFixedAssetAcquisitionConst::ManagerClassName(),
           TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey(), "");
    // The setting is checked before anything is written, so State is unchanged and no progress is
    // reported.
    EXPECT_EQ(RaisedMessage([&] { RunOn(QDate(2024, 2, 11)); }),
              "setting missing: " + TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey());
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(shown.isEmpty());
    setDefault(defaultValue);

    // An account the chart lacks fails in the journal, after the first acquisition was booked.
    Config(TFixedAssetAcquisitionConst::ManagerClassName(),
           TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey(), "1710");
    // The second acquisition becomes intangible and books onto the amortization account 9999,
    // which the chart lacks. The first acquisition books successfully before that failure.
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET IsTangiable = 0 WHERE AcquisitionId <> %s",
                    {TSql::Int(first.toLongLong())}));
    Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::AmortizationAccountIdKey(),
           "9999");
    const QString changed = State();
    EXPECT_ANY_THROW(RunOn(QDate(2024, 2, 11)));
    // The first acquisition's bookings are undone as well, leaving State as it was before the run.
    EXPECT_EQ(State(), changed);
}

TEST_F(DepreciationRun, TwoRunsAtOnceBookOnce)
{
    const QString id = Add({"FA-1", "5000", "620", 12, QDate(2024, 2, 1)});
    // The other workplace's client on its own connection, its run already in the same day.
    auto other = TTestDatabase::Instance().NewConnection();
    other->ExecSQL("SET timestamp = UNIX_TIMESTAMP('2024-02-11 09:00:00')");
    const qint64 otherId = other->Open("SELECT CONNECTION_ID()")->Fields(0).AsInteger();
    TManagerEnvironment environment;
    environment.connection = other.get();
    environment.sectionTexts = Texts;
    TFactoryObject otherFactory(std::move(environment));
    auto* otherRun = otherFactory.Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());

    connection->ExecSQL("SET timestamp = UNIX_TIMESTAMP('2024-02-11 10:00:00')");
    {
        TTransaction scope(*connection);
        // The run books inside the open transaction, so it still holds its lock on the run row.
        acquisitions->Depreciate("W1", "clerk");  // inside the scope: booked, not yet committed
        auto waiting =
            std::async(std::launch::async, [&] { return RaisedMessage([&] { otherRun->Depreciate("W2", "other"); }); });
        auto observer = TTestDatabase::Instance().NewConnection();
        // The observer confirms the other connection is waiting on CRV_FA_DepreciationRun before
        // the commit releases it.
        EXPECT_TRUE(LockWait::ComesToWait(*observer, otherId, "CRV_FA_DepreciationRun", waiting));
        scope.Commit();
        // After the commit, the waiting run sees today's run and raises the up-to-date message
        // instead of booking again.
        EXPECT_EQ(waiting.get(), kUptodate);
    }
    EXPECT_EQ(Periods(id), 10);
}
TEST_F(DepreciationRun, TheReportHoldsTheWorkplacesAcquisitionsOfBothBooksButNoDisposedOne)
{
    // The run below is on 2024-02-11, before the start of use of FA-2 and FA-3, so only FA-1 has
    // accumulated depreciation.
    const QString commercial = Add({"FA-1", "5000", "620", 12, QDate(2024, 2, 1)});
    const QString fiscal = Add({"FA-2", "1000", "0", 7, QDate(2024, 5, 31), 1, true});
    const QString disposed = Add({"FA-3", "1000", "0", 7, QDate(2024, 5, 31)});
    Add({"FA-4", "1000", "0", 7, QDate(2024, 5, 31), 1, false, true, "W2"});
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = '2024-06-01' WHERE AcquisitionId = %s",
                    {TSql::Int(disposed.toLongLong())}));
    RunOn(QDate(2024, 2, 11));
    auto rows = [&](const QString& keyword) {
        TQuery dataset;
        // The dataset is filtered by workplace and keyword; the rows are sorted so the check does
        // not depend on their order.
        acquisitions->PrepareDataBrowserDepreciation(dataset, TBrowseFilter().SetWorkplace("W1").SetKeyword(keyword));
        QStringList found;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            found << dataset.FieldByName("AssetNo").AsString() + "," +
                         dataset.FieldByName("AccumulatedDepreciationCost").AsString() + "," +
                         dataset.FieldByName("CategoryName").AsString();
        found.sort();
        return found;
    };
    // The fiscal FA-2 appears alongside the commercial FA-1. The disposed FA-3 and W2's FA-4 are
    // absent.
    EXPECT_EQ(rows(""), QStringList({"FA-1,119.6720,Machines", "FA-2,0.0000,Machines"}));
    // The keyword "FA-2" leaves only that row.
    EXPECT_EQ(rows("FA-2"), QStringList({"FA-2,0.0000,Machines"}));
}
}  // namespace
