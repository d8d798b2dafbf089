/*
 * Tests the fixed-asset acquisition manager on the cash-out fixture's W1 and W2. Adding a
 * commercial-book acquisition numbers the asset and pays its cost through a cleared cash-out drawn
 * from the cash layers, with the journal booked at the layer rate. An update rewrites that same
 * payment until a depreciation run has happened anywhere; after that only notes change. A delete
 * removes the journals, depreciation periods and cash-out and gives the layers back, while a
 * fiscal-book acquisition gets a number and a row but no cash. Refusals are checked by comparing
 * State before and after, so a refused call must leave rows, cash and journals as they were.
 */
#include <gtest/gtest.h>

#include "documents/DocumentServices.h"
#include "fixedassets/ManagerFixedAssetAcquisition.h"
#include "framework/Errors.h"
#include "framework/Transaction.h"
#include "tests/cash/CashOutFixture.h"
#include "tests/fixedassets/AcquisitionFixture.h"
#include "tests/support/Raised.h"

namespace {
// Short texts replace the manager's messages so RaisedMessage can be compared exactly. The %s in
// kPosted is filled with the asset number.
const QString kPosted = "journal posted: %s";
const QString kMissing = "no such acquisition";
const QString kNoCashOut = "cash-out not found";

// The cash-out fixture's W1 (base IDR, financial year 2025, cash-out journals of type CO under
// object 15) with the acquisition data; the acquisition messages are short words.
class Acquisitions : public CashOut
{
protected:
    void SetUp() override
    {
        // CashOut's SetUp comes first: it provides the connection, factory, Config, Layers and
        // Snapshot used below.
        CashOut::SetUp();
        AcquisitionData::Setup([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('FA', 'Fixed-asset depreciation')");
        // Each section gets only the keys the tests check. Sections other than acquisition and
        // cash-out fall back to the journal texts.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == TFixedAssetAcquisitionConst::ManagerClassName()) {
                texts.Add(TFixedAssetAcquisitionConst::JournalPostedKey(), kPosted);
                texts.Add(TFixedAssetAcquisitionConst::EntryDoesNotExistKey(), kMissing);
                texts.Add(TFixedAssetAcquisitionConst::CashOutNotFoundKey(), kNoCashOut);
            } else if (section == TCashOutConstants::ManagerClassName()) {
                texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
                texts.Add(TCashOutConstants::JournalEntryNotFoundKey(), CashOutTexts::kPosted);
                texts.Add(TCashOut::NegativeAmountKey(), CashOutTexts::kNegative);
            } else {
                return TJournalDatabaseTest::JournalTexts(section);
            }
            return texts;
        });
        journals = factory->Get<IJournal>(TJournalConstants::ManagerClassName());
        cashOut = factory->Get<ICashOut>(TCashOutConstants::ManagerClassName());
        acquisitions = factory->Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
        // Object 15 is the default object, assets are numbered from the ASSET key, and fiscal
        // depreciation is off.
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheObjectKey(), "15");
        Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::FlexibleKeyIdKey(),
               "ASSET");
        Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::UseFiscalDepreciationKey(),
               "False");
        Config(TFixedAssetAcquisitionConst::ManagerClassName(), TFixedAssetAcquisitionConst::AcquisitionAnnotationKey(),
               "Acquisition of fixed asset");
        lathe = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Lathe");
        truck = AcquisitionData::AssetId([this](const QString& sql) { return SelectText(sql); }, "Truck");
        // One cash layer of 10000 at rate 15900. An acquisition of 4800 leaves 15900:5200 and
        // books 4800 × 15900 = 76,320,000.
        Layers("15900:10000");
    }

    TEntryFixedAssetAcquisition Lathe(const char* cost = "4800") const
    {
        // Starts from the acquisition data's lathe entry and replaces only the cost. The entry
        // reads back with salvage 300 and reference INV-77.
        TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(lathe);
        e.AcquisitionCost = M(cost);
        return e;
    }
    // A fiscal-book acquisition of the truck in W2, without accounts.
    TEntryFixedAssetAcquisition Truck() const
    {
        // Built from the lathe entry with only the truck's asset id swapped in, so every other
        // figure equals the lathe's.
        TEntryFixedAssetAcquisition e = AcquisitionData::Lathe(truck);
        e.WorkplaceId = "W2";
        e.IsFiscal = true;
        e.FixedAssetAccountId.clear();
        e.FixedAssetOpponentAccountId.clear();
        return e;
    }
    QString Column(const QString& id, const char* column)
    {
        // COALESCE turns NULL into "". The id is bound as an integer, so an id that is not a
        // number is sent as 0.
        return SelectText(TSql::Fill(QStringLiteral("SELECT COALESCE(%1, '') FROM CRV_FA_AssetAcquisition WHERE "
                                                    "AcquisitionId = %s")
                                         .arg(QLatin1String(column)),
                                     {TSql::Int(id.toLongLong())}));
    }
    qint64 Count(const char* table) { return SelectCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }
    // Everything an acquisition and its payment write.
    QString State()
    {
        // Joins the cash snapshot with each acquisition's id, number, cost, rate, notes and
        // cash-out reference, plus the number of depreciation rows and of journals.
        return Snapshot() + "|" +
               SelectText(
                   "SELECT CONCAT_WS('|', (SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(',', AcquisitionId, AssetNo, "
                   "AcquisitionCost, ExchangeRate, Notes, CashOutReferenceId) ORDER BY AcquisitionId), '') FROM "
                   "CRV_FA_AssetAcquisition), (SELECT COUNT(*) FROM CRV_FA_AssetDepreciation), "
                   "(SELECT COUNT(*) FROM CRV_GL_Journal))");
    }
    // A journal of the workplace (type GJ, object 15) standing for a depreciation period, and the
    // period row that names it.
    QString AddPeriod(const QString& acquisitionId, int day, const QString& wp = "W1")
    {
        // The journal debits 1407 and credits 3110 by 10, with type GJ, on 2025-04-01. The period
        // row carries its reference, a DayCount of day, and figures that follow a 4800 lathe: 4800
        // − 10 = 4790.
        TEntryJournal j = Journal(QDate(2025, 4, 1), "GJ", {{"1407", M("10"), M("0")}, {"3110", M("0"), M("10")}}, wp);
        journals->AddEntry(j, "clerk");
        Exec(
            TSql::Fill("INSERT INTO CRV_FA_AssetDepreciation (AcquisitionId, DepreciationDate, DayCount, "
                       "DepreciationCost, AccumulatedDepreciationCost, BookValue, JournalReferenceId) VALUES "
                       "(%s, '2025-04-01', %s, 10, 10, 4790, %s)",
                       {TSql::Int(acquisitionId.toLongLong()), TSql::Int(day), TSql::Text(j.Reference())}));
        return j.Reference();
    }

    IFixedAssetAcquisition* acquisitions = nullptr;
    QString lathe, truck;
};
}  // namespace

TEST_F(Acquisitions, BookedAcquisitionIsPaidByAClearedCashOutNumberedByCash)
{
    // Cash-out numbers come from the counter, so the first payment is CO-1.
    NumberFromCounter();
    TEntryFixedAssetAcquisition e = Lathe();
    acquisitions->AddEntry(e);

    EXPECT_EQ(e.AssetNo, "FA-2503-00001");
    ASSERT_FALSE(e.AcquisitionId.isEmpty());
    ASSERT_FALSE(e.CashOutReferenceId.isEmpty());
    EXPECT_EQ(Column(e.AcquisitionId, "CashOutReferenceId"), e.CashOutReferenceId);
    // Book value starts equal to the cost.
    EXPECT_EQ(Column(e.AcquisitionId, "BookValue"), "4800.0000");

    const auto paid = cashOut->GetEntry(e.CashOutReferenceId.toLongLong());
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->szCashOutId, "CO-1");
    EXPECT_EQ(paid->szCashTypeId, "FixedAssetAcquisition");
    EXPECT_EQ(paid->szGiroStatusId, "CLEARED");
    EXPECT_EQ(paid->szPayeeId, "System");
    // The lathe is paid from cash account 1112 to asset account 1510, in a single line for the
    // whole cost.
    EXPECT_EQ(paid->szAccountId, "1112");
    EXPECT_EQ(paid->szAnnotation, "Acquisition of fixed asset");
    EXPECT_EQ(paid->decAmount, M("4800"));
    ASSERT_EQ(paid->Items.size(), 1u);
    EXPECT_EQ(paid->Items[0]->szAccountId, "1510");
    EXPECT_EQ(paid->Items[0]->decAmount, M("4800"));
    // The layer drops by the 4800 paid, from 10000 to 5200. The journal holds 4800 × 15900 =
    // 76,320,000 on each side.
    EXPECT_EQ(Stored(), QStringList({"15900:5200"}));
    EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 76320000", "2 1510 76320000 0"}));

    const auto read = acquisitions->GetEntry(e.AcquisitionId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AssetNo, "FA-2503-00001");
    EXPECT_EQ(read->AssetName, "Lathe");
    EXPECT_EQ(read->DepartmentName, "Production");
    EXPECT_EQ(read->DivisionName, "Machining");
    EXPECT_EQ(read->FixedAssetAccountName, "Equipment");
    EXPECT_EQ(read->SalvageValue, M("300"));
    EXPECT_EQ(read->ExchangeRate, 15900.0);
    EXPECT_FALSE(read->DisposedDate.isValid());
    EXPECT_TRUE(read->CashOutReferenceId.isEmpty());  // no column: only the add sets it
}

TEST_F(Acquisitions, TheOtherBookGetsNumberAndRowButNoCashOutAndItsDeleteTouchesNoCash)
{
    TEntryFixedAssetAcquisition e = Lathe();
    e.IsFiscal = true;
    e.FixedAssetAccountId.clear();
    e.FixedAssetOpponentAccountId.clear();
    // Snapshot covers the cash tables, so an unchanged snapshot means no cash-out, layer change or
    // cash journal was written.
    const QString before = Snapshot();
    acquisitions->AddEntry(e);

    EXPECT_EQ(e.AssetNo, "FA-2503-00001");
    EXPECT_TRUE(e.CashOutReferenceId.isEmpty());
    EXPECT_EQ(Column(e.AcquisitionId, "CashOutReferenceId"), "");
    EXPECT_EQ(Snapshot(), before);

    // Another workplace's delete leaves it; its own delete asks cash for transaction 0.
    acquisitions->DeleteEntry("W2", e.AcquisitionId);
    EXPECT_EQ(Count("CRV_FA_AssetAcquisition"), 1);
    acquisitions->DeleteEntry("W1", e.AcquisitionId);
    EXPECT_EQ(Count("CRV_FA_AssetAcquisition"), 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Acquisitions, AFailedCashOutLeavesNothingAndGivesTheNumberBack)
{
    NumberFromCounter();
    TEntryFixedAssetAcquisition first = Lathe();
    acquisitions->AddEntry(first);
    // State after a first successful add, to show that the refused add leaves nothing behind.
    const QString before = State();

    // 12000 exceeds the 5200 left in the layer after the first 4800. The cash-out fails and the
    // whole add is undone.
    TEntryFixedAssetAcquisition tooDear = Lathe("12000");
    EXPECT_EQ(RaisedMessage([&] { acquisitions->AddEntry(tooDear); }), CashOutTexts::kInsufficient);
    EXPECT_EQ(State(), before);

    TEntryFixedAssetAcquisition next = Lathe("1000");
    acquisitions->AddEntry(next);
    // The refused add used up no number: the next add gets FA-2503-00002 and CO-2.
    EXPECT_EQ(next.AssetNo, "FA-2503-00002");
    EXPECT_EQ(cashOut->GetEntry(next.CashOutReferenceId.toLongLong())->szCashOutId, "CO-2");
}

TEST_F(Acquisitions, UpdateBeforeAnyRunRewritesTheStoredCashOutAndItsJournal)
{
    NumberFromCounter();
    TEntryFixedAssetAcquisition e = Lathe();
    acquisitions->AddEntry(e);
    // The payment's journal reference, used to show that the update rewrites that journal instead
    // of adding one.
    const QString reference = cashOut->GetEntry(e.CashOutReferenceId.toLongLong())->szJournalReferenceId;
    ASSERT_FALSE(reference.isEmpty());

    TEntryFixedAssetAcquisition changed = e;
    changed.AcquisitionCost = M("5150");
    changed.Notes = "Hall 3";
    // No depreciation has run yet, so the cost change reaches the payment and its journal.
    acquisitions->UpdateEntry(changed);

    // Still a single cash-out, the same CO-1, under the same journal reference.
    EXPECT_EQ(Count("CRV_CASH_CashOut"), 1);
    const auto paid = cashOut->GetEntry(e.CashOutReferenceId.toLongLong());
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->szCashOutId, "CO-1");
    EXPECT_EQ(paid->decAmount, M("5150"));
    EXPECT_EQ(paid->szJournalReferenceId, reference);
    // Paying 5150 leaves 10000 − 5150 = 4850, and the journal becomes 5150 × 15900 = 81,885,000.
    EXPECT_EQ(Stored(), QStringList({"15900:4850"}));
    EXPECT_EQ(JournalLines(), QStringList({"1 1112 0 81885000", "2 1510 81885000 0"}));
    EXPECT_EQ(Column(e.AcquisitionId, "AcquisitionCost"), "5150.0000");
    EXPECT_EQ(Column(e.AcquisitionId, "BookValue"), "5150.0000");
    EXPECT_EQ(Column(e.AcquisitionId, "AssetNo"), "FA-2503-00001");

    // A cost the account cannot pay changes nothing.
    const QString before = State();
    // 20000 exceeds the whole 10000 layer even with the 5150 given back, so the update is refused
    // and State stays.
    changed.AcquisitionCost = M("20000");
    EXPECT_EQ(RaisedMessage([&] { acquisitions->UpdateEntry(changed); }), CashOutTexts::kInsufficient);
    EXPECT_EQ(State(), before);
}

TEST_F(Acquisitions, AfterTheFirstRunAnywhereOnlyNotesChangeInEveryWorkplace)
{
    TEntryFixedAssetAcquisition w1 = Lathe();
    acquisitions->AddEntry(w1);
    TEntryFixedAssetAcquisition w2 = Truck();
    acquisitions->AddEntry(w2);
    // Only W2's acquisition gets a last depreciation date, yet the rule below holds for W1's too.
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET LastDepreciationDate = '2025-04-30' WHERE AcquisitionId = %s",
                    {TSql::Int(w2.AcquisitionId.toLongLong())}));
    // The date returned is the one set on W2's row.
    EXPECT_EQ(acquisitions->GetDepreciationDateLast(), QDate(2025, 4, 30));
    const QString cash = Snapshot();

    // Cost and reference number are changed as well, but only notes are stored. The cost stays
    // 4800 and the reference stays INV-77.
    for (TEntryFixedAssetAcquisition e : {w1, w2}) {
        SCOPED_TRACE(e.WorkplaceId.toStdString());
        e.AcquisitionCost = M("999");
        e.ReferenceNo = "changed";
        e.Notes = "only this";
        acquisitions->UpdateEntry(e);
        EXPECT_EQ(Column(e.AcquisitionId, "Notes"), "only this");
        EXPECT_EQ(Column(e.AcquisitionId, "AcquisitionCost"), "4800.0000");
        EXPECT_EQ(Column(e.AcquisitionId, "ReferenceNo"), "INV-77");
    }
    // None of these updates touches cash.
    EXPECT_EQ(Snapshot(), cash);
}

TEST_F(Acquisitions, AnUnknownAcquisitionIsNotUpdated)
{
    TEntryFixedAssetAcquisition e = Lathe();
    // No acquisition has id 424242.
    e.AcquisitionId = "424242";
    const QString before = State();
    EXPECT_EQ(RaisedMessage([&] { acquisitions->UpdateEntry(e); }), kMissing);
    // An id that is not a number is refused with the same message, and no table changes.
    e.AcquisitionId = "7; DROP TABLE CRV_FA_Asset";
    EXPECT_EQ(RaisedMessage([&] { acquisitions->UpdateEntry(e); }), kMissing);
    EXPECT_EQ(State(), before);
}

TEST_F(Acquisitions, TheRateIsStoredToFourDecimalsInRowAndCashOut)
{
    struct Case
    {
        double rate;
        const char* stored;
    };
    // Rates are stored to four decimals: 1.0837496 → 1.0837, 17250.33337 → 17250.3334,
    // 13800.123456 → 13800.1235. The same value appears in the row, in the cash-out's
    // decExchangeRate and on the entry itself.
    const Case cases[] = {
        {1.0837496, "1.0837000000"}, {17250.33337, "17250.3334000000"}, {13800.123456, "13800.1235000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The layer is refilled for each case so every payment of 10 can be made. Salvage is set
        // to 0 because the lathe's 300 would exceed the cost of 10, which is refused.
        Layers("15900:100000");
        TEntryFixedAssetAcquisition e = Lathe("10");
        e.SalvageValue = M("0");
        e.ExchangeRate = c.rate;
        acquisitions->AddEntry(e);
        EXPECT_EQ(Column(e.AcquisitionId, "ExchangeRate"), c.stored);
        EXPECT_EQ(SelectText(TSql::Fill("SELECT decExchangeRate FROM CRV_CASH_CashOut WHERE intTransactionId = %s",
                                        {TSql::Int(e.CashOutReferenceId.toLongLong())})),
                  c.stored);
        EXPECT_EQ(QString::number(e.ExchangeRate, 'f', 10), QString::fromLatin1(c.stored));
    }
}

TEST_F(Acquisitions, DisposalValuesAreInTheBaseCurrencyRoundedHalfToEven)
{
    TEntryFixedAssetAcquisition e = Lathe();
    acquisitions->AddEntry(e);
    // Four-decimal figures are written straight into the row, bypassing the manager.
    Exec(
        TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET AccumulatedDepreciationCost = 1234.5678, BookValue = 3565.4322 "
                   "WHERE AcquisitionId = %s",
                   {TSql::Int(e.AcquisitionId.toLongLong())}));
    // The helper converts at the row's rate of 15900: 4800 → 76,320,000, 1234.5678 →
    // 19,629,628.02, and 3565.4322 → 56,690,371.98.
    const auto helper = acquisitions->GetEntryHelperDisposal(e.AcquisitionId);
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->AcquisitionCost.ToString(), "76320000");
    EXPECT_EQ(helper->AccumulatedDepreciationCost, M("19629628.02"));
    EXPECT_EQ(helper->BookValue, M("56690371.98"));
    EXPECT_EQ(helper->FixedAssetAccountId, "1510");
    EXPECT_TRUE(helper->IsTangiable);

    // A tie goes to the even neighbour: 5.03125 becomes 5.0312, 5.04375 becomes 5.0438.
    Exec(
        TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET ExchangeRate = 0.5, AcquisitionCost = 10.0625, BookValue = "
                   "10.0875 WHERE AcquisitionId = %s",
                   {TSql::Int(e.AcquisitionId.toLongLong())}));
    const auto tie = acquisitions->GetEntryHelperDisposal(e.AcquisitionId);
    EXPECT_EQ(tie->AcquisitionCost, M("5.0312"));
    EXPECT_EQ(tie->BookValue, M("5.0438"));
    // No acquisition has id 0, so no helper comes back.
    EXPECT_FALSE(acquisitions->GetEntryHelperDisposal("0"));
}

TEST_F(Acquisitions, APostedJournalRefusesTheDeleteWithTheAssetNumber)
{
    struct Case
    {
        const char* name;
        bool periodPosted;
    };
    // A posted journal blocks the delete in both cases, whether it is the depreciation period's or
    // the payment's.
    for (const Case c : {Case{"period journal", true}, Case{"cash-out journal", false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with no acquisitions and a full layer.
        Exec("DELETE FROM CRV_FA_AssetDepreciation");
        Exec("DELETE FROM CRV_FA_AssetAcquisition");
        Layers("15900:10000");
        TEntryFixedAssetAcquisition e = Lathe();
        acquisitions->AddEntry(e);
        const QString period = AddPeriod(e.AcquisitionId, 1);
        TJournalKey key;
        if (c.periodPosted)
            ASSERT_TRUE(Documents::SplitReference("W1", period, key));
        else
            ASSERT_TRUE(Documents::SplitReference(
                "W1", cashOut->GetEntry(e.CashOutReferenceId.toLongLong())->szJournalReferenceId, key));
        ASSERT_TRUE(journals->IsEntryExist(key));
        journals->SetPosted(key);
        const QString before = State();
        // The message carries the asset number in place of %s, and State shows nothing was
        // removed.
        EXPECT_EQ(RaisedMessage([&] { acquisitions->DeleteEntry("W1", e.AcquisitionId); }),
                  QString(kPosted).replace("%s", e.AssetNo));
        EXPECT_EQ(State(), before);
        // The journal is unposted again before the next case.
        journals->SetUnposted(key);
    }
}

TEST_F(Acquisitions, DeleteTakesJournalsPeriodsAndCashOutAndGivesTheLayersBack)
{
    TEntryFixedAssetAcquisition e = Lathe();
    acquisitions->AddEntry(e);
    TEntryFixedAssetAcquisition other = Truck();
    acquisitions->AddEntry(other);
    // Two periods with journals, plus a third period row below that names no journal.
    AddPeriod(e.AcquisitionId, 1);
    AddPeriod(e.AcquisitionId, 2);
    Exec(
        TSql::Fill("INSERT INTO CRV_FA_AssetDepreciation (AcquisitionId, DepreciationDate, DayCount) VALUES (%s, "
                   "'2025-04-02', 3)",
                   {TSql::Int(e.AcquisitionId.toLongLong())}));
    // W2's journal under the same date, type, object and number as W1's first period.
    TEntryJournal w2Journal =
        Journal(QDate(2025, 4, 1), "GJ", {{"1407", M("5"), M("0")}, {"3110", M("0"), M("5")}}, "W2");
    journals->AddEntry(w2Journal, "clerk");
    ASSERT_EQ(w2Journal.intSequence, 1);
    // W1 has three journals: the payment's and the two periods'.
    ASSERT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szWorkplaceId = 'W1'"), 3);
    EXPECT_EQ(Stored(), QStringList({"15900:5200"}));

    // W2's acquisition asked for from W1 stays.
    const QString before = State();
    acquisitions->DeleteEntry("W1", other.AcquisitionId);
    EXPECT_EQ(State(), before);

    // Every W1 journal, every period row, and the cash-out with its detail lines go, while W2's
    // journal stays.
    acquisitions->DeleteEntry("W1", e.AcquisitionId);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szWorkplaceId = 'W1'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szWorkplaceId = 'W2'"), 1);
    EXPECT_EQ(Count("CRV_FA_AssetDepreciation"), 0);
    EXPECT_EQ(Count("CRV_CASH_CashOut"), 0);
    EXPECT_EQ(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_CASH_CashOutTransactionDetail WHERE "
                                     "intTransactionId = %s",
                                     {TSql::Int(e.CashOutReferenceId.toLongLong())})),
              0);
    // The layer gets the 4800 back: 5200 + 4800 = 10000.
    EXPECT_EQ(Stored(), QStringList({"15900:10000"}));
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(WorkplaceId) FROM CRV_FA_AssetAcquisition"), "W2");
}

TEST_F(Acquisitions, DisposedDateIsSetAndClearedInTheCallersTransaction)
{
    TEntryFixedAssetAcquisition e = Truck();
    acquisitions->AddEntry(e);
    // The _woc call needs a transaction opened by the caller. Without one it raises EAppError.
    EXPECT_THROW(acquisitions->UpdateDisposedDate_woc(e.AcquisitionId, QDate(2025, 6, 1)), EAppError);
    {
        TTransaction scope(*connection);
        acquisitions->UpdateDisposedDate_woc(e.AcquisitionId, QDate(2025, 6, 1));
        // The date holds once the caller commits.
        scope.Commit();
    }
    EXPECT_EQ(acquisitions->GetEntry(e.AcquisitionId)->DisposedDate, QDate(2025, 6, 1));
    const auto list = acquisitions->GetEntryList("W2");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 1u);  // disposed ones included
    // A workplace with no acquisitions gives no list at all.
    EXPECT_FALSE(acquisitions->GetEntryList("W9"));
    {
        TTransaction scope(*connection);
        // An invalid QDate clears the column, which Column reads back as "" through COALESCE.
        acquisitions->UpdateDisposedDate_woc(e.AcquisitionId, QDate());
        scope.Commit();
    }
    EXPECT_EQ(Column(e.AcquisitionId, "DisposedDate"), "");
}

TEST_F(Acquisitions, TheStoredFiguresMustMakeSense)
{
    struct Case
    {
        const char* name;
        std::function<void(TEntryFixedAssetAcquisition&)> change;
    };
    // Each case breaks one rule: the truck's asset belongs to W2, the cost is below zero, the rate
    // is zero, salvage 5000 exceeds the cost 4800, or division V9 is not of the department.
    const Case cases[] = {
        {"another workplace's asset", [&](TEntryFixedAssetAcquisition& e) { e.AssetId = truck; }},
        {"cost below zero", [](TEntryFixedAssetAcquisition& e) { e.AcquisitionCost = M("-5"); }},
        {"rate zero", [](TEntryFixedAssetAcquisition& e) { e.ExchangeRate = 0; }},
        {"salvage above cost", [](TEntryFixedAssetAcquisition& e) { e.SalvageValue = M("5000"); }},
        {"division of no department", [](TEntryFixedAssetAcquisition& e) { e.DivisionId = "V9"; }},
    };
    const QString before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryFixedAssetAcquisition e = Lathe();
        c.change(e);
        // The database refuses each with EDatabaseError, and State is unchanged after each case.
        EXPECT_THROW(acquisitions->AddEntry(e), EDatabaseError);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(Acquisitions, TheListShowsOneBookOfTheWorkplaceAndNoDisposedAcquisition)
{
    TEntryFixedAssetAcquisition booked = Lathe();
    acquisitions->AddEntry(booked);
    TEntryFixedAssetAcquisition fiscal = Lathe();
    fiscal.IsFiscal = true;
    acquisitions->AddEntry(fiscal);
    TEntryFixedAssetAcquisition disposed = Lathe();
    disposed.IsFiscal = true;
    acquisitions->AddEntry(disposed);
    // Marked disposed directly in its row, so the list leaves it out.
    Exec(TSql::Fill("UPDATE CRV_FA_AssetAcquisition SET DisposedDate = '2025-05-01' WHERE AcquisitionId = %s",
                    {TSql::Int(disposed.AcquisitionId.toLongLong())}));
    TEntryFixedAssetAcquisition w2 = Truck();
    acquisitions->AddEntry(w2);

    // Lists W1's acquisitions of one book ("1" fiscal, "0" commercial) over a wide date range,
    // filtered by keyword.
    auto rows = [&](const char* book, const QString& keyword) {
        TQuery dataset;
        acquisitions->PrepareDataBrowser(dataset, TBrowseFilter()
                                                      .SetWorkplace("W1")
                                                      .SetDateRange(QDate(1900, 1, 1), QDate(2025, 12, 31))
                                                      .SetKind(QString::fromLatin1(book))
                                                      .SetKeyword(keyword));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("AcquisitionId").AsString();
        return ids;
    };
    EXPECT_EQ(rows("1", ""), QStringList({fiscal.AcquisitionId}));
    EXPECT_EQ(rows("0", ""), QStringList({booked.AcquisitionId}));
    // The keyword matches the asset name. "Lathe" finds the booked row, and "Truck" finds none
    // because the truck is W2's.
    EXPECT_EQ(rows("0", "Lathe"), QStringList({booked.AcquisitionId}));
    EXPECT_EQ(rows("0", "Truck"), QStringList());
}

TEST_F(Acquisitions, APaymentTheUsersWorkplaceCannotReachIsNotRewritten)
{
    TEntryFixedAssetAcquisition e = Lathe();
    acquisitions->AddEntry(e);
    const QString before = State();

    // The cash manager looks the payment's number up in the user's workplace, here W2.
    currentUser->szWorkplaceId = "W2";
    UseSectionTexts([](const QString& section) {
        TNameValueList texts;
        if (section == TFixedAssetAcquisitionConst::ManagerClassName())
            texts.Add(TFixedAssetAcquisitionConst::CashOutNotFoundKey(), kNoCashOut);
        else if (section == TCashOutConstants::ManagerClassName())
            texts.Add(TCashOutConstants::InsufficientCashBalanceKey(), CashOutTexts::kInsufficient);
        return texts;
    });
    // The manager is taken again after the user and texts have changed.
    auto* other = factory->Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
    TEntryFixedAssetAcquisition changed = e;
    changed.AcquisitionCost = M("1000");
    // The payment cannot be found from W2, so the update is refused with kNoCashOut and State
    // stays.
    EXPECT_EQ(RaisedMessage([&] { other->UpdateEntry(changed); }), kNoCashOut);
    EXPECT_EQ(State(), before);
}
