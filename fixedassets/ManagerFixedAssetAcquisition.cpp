/*
 * Keeps the asset acquisitions and runs their depreciation. Adding draws an asset number and
 * inserts the row; when the acquisition is in the book the workplace setting names, it also adds a
 * cash-out payment and stores its transaction id on the row. Updating rewrites that payment and
 * deleting removes the payment, the period journals and the row. Depreciate holds the single run
 * row locked, computes straight-line or declining-balance periods for each live acquisition,
 * builds a journal for each booked period and stores journals, periods and the acquisition's new
 * figures in batches. The public writers open their own unit; the _woc variants require the
 * caller's transaction.
 */
#include "fixedassets/ManagerFixedAssetAcquisition.h"

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "fixedassets/FixedAssetIds.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/JournalReference.h"

#include <algorithm>
#include <cmath>

namespace {
// Twenty-one values in the order of WrittenValues; the ninth, %d, is the useful life.
constexpr const char* kAddEntry =
    "CALL FixedAssetAcquisition_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s)";
// The acquisition id first, then the same twenty-one values as the add.
constexpr const char* kUpdateEntry =
    "CALL FixedAssetAcquisition_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s, %s)";
constexpr const char* kUpdateNotes = "CALL FixedAssetAcquisition_UpdateNotes(%s, %s)";
constexpr const char* kDeleteEntry = "CALL FixedAssetAcquisition_DeleteEntry(%s)";
constexpr const char* kUpdateCashOutReference = "CALL FixedAssetAcquisition_UpdateCashOutReferenceId(%s, %s)";
constexpr const char* kUpdateDisposedDate = "CALL FixedAssetAcquisition_UpdateDisposedDate(%s, %s)";
constexpr const char* kLastId = "SELECT FixedAssetAcquisition_GetLastId()";
constexpr const char* kCashOutReference = "SELECT FixedAssetAcquisition_GetCashOutReferenceId(%s)";
constexpr const char* kLastDepreciationDate = "SELECT FixedAssetAcquisition_GetLastDepreciationDate()";
// One row per stored period; a period of the book that is not booked carries no usable journal
// reference.
constexpr const char* kPeriods =
    "SELECT DepreciationId, JournalReferenceId FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s";
// FOR UPDATE holds the row until the transaction ends, so a concurrent update or delete of the
// same acquisition waits.
constexpr const char* kLockRow =
    "SELECT AcquisitionId, WorkplaceId, AssetNo FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s FOR UPDATE";
constexpr const char* kGetEntry = "SELECT * FROM FixedAsset_AssetAcquisition WHERE AcquisitionId = %s";
constexpr const char* kGetEntryList = "SELECT * FROM FixedAsset_AssetAcquisition WHERE WorkplaceId = %s";
// The figures are in the acquisition's currency; GetEntryHelperDisposal converts them with the
// stored ExchangeRate.
constexpr const char* kGetHelperDisposal =
    "SELECT AcquisitionId, AcquisitionCost, AccumulatedDepreciationCost, BookValue, ExchangeRate, FixedAssetAccountId, "
    "IsTangiable FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s";
// The depreciation run.
constexpr const char* kLockRun = "SELECT LastRunDate FROM CRV_FA_DepreciationRun WHERE RunId = 1 FOR UPDATE";
// The run state lives in the single row with RunId 1, the same row kLockRun locks.
constexpr const char* kSetRunDate = "UPDATE CRV_FA_DepreciationRun SET LastRunDate = %s WHERE RunId = 1";
// The database server's date, not the workstation's.
constexpr const char* kServerDate = "SELECT CURDATE()";
// The day count of the last stored period, so a new run goes on numbering from it.
constexpr const char* kLastDayCount = "SELECT FixedAssetDepreciation_GetLastDayCount(%s)";
constexpr const char* kLastAccumulated = "SELECT FixedAssetDepreciation_GetLastAccumulatedDepreciationCost(%s)";
// The periods of one acquisition in one statement, and its figures after them in another: as the
// period writer leaves them after the last one, with what this run booked as its depreciation cost
// (added to what an earlier run of the same day booked).
constexpr const char* kAddPeriods =
    "INSERT INTO CRV_FA_AssetDepreciation (AcquisitionId, DepreciationDate, DayCount, DepreciationCost, "
    "AccumulatedDepreciationCost, BookValue, JournalReferenceId) VALUES %1";
// Seven values per period; StorePeriods joins the rows with commas and puts them into the %1 of
// kAddPeriods through QString::arg.
constexpr const char* kPeriodValues = "(%s, %s, %d, %s, %s, %s, %s)";
// Placeholders in order: id, day, cost, cost, accumulated, book value, expires flag, day, id.
// IsExpired is only ever set here, never cleared.
constexpr const char* kMoveAcquisition =
    "UPDATE CRV_FA_AssetAcquisition SET DepreciationCost = IF(EXISTS (SELECT 1 FROM CRV_FA_AssetDepreciation d WHERE "
    "d.AcquisitionId = %s AND d.DepreciationDate = %s), DepreciationCost + %s, %s), AccumulatedDepreciationCost = %s, "
    "BookValue = %s, IsExpired = IsExpired OR %s, LastDepreciationDate = %s WHERE AcquisitionId = %s";
// The run books its journals and stores its periods once this many journals are waiting: a few
// statements for many periods, with the rows held in memory bounded.
constexpr size_t kJournalsPerStore = 1000;
// Used for an acquisition that got no period in the run: only its last depreciation date moves.
constexpr const char* kUpdateLastDate = "CALL FixedAssetAcquisition_UpdateLastDepreciationDate(%s, %s)";
// The depreciation report: the workplace's acquisitions that are not disposed, both books.
constexpr const char* kBrowseDepreciation =
    "SELECT WorkplaceId, WorkplaceName, DepartmentId, DepartmentName, DivisionId, DivisionName, AcquisitionId, "
    "AssetNo, AssetName, CategoryId, CategoryName, StartUsageDate, LastDepreciationDate, AcquisitionCost, "
    "DepreciationCost, AccumulatedDepreciationCost, BookValue, CurrencyId, ExchangeRate FROM "
    "FixedAsset_AssetAcquisition WHERE (DepartmentId LIKE %s OR DepartmentName LIKE %s OR DivisionId LIKE %s OR "
    "DivisionName LIKE %s OR AssetNo LIKE %s OR AssetName LIKE %s OR CategoryName LIKE %s) AND ISNULL(DisposedDate) "
    "%s";
// The list's conditions follow the keyword group: workplace, date range and book, never a
// disposed acquisition.
constexpr const char* kBrowse =
    "SELECT * FROM FixedAsset_AssetAcquisition WHERE ( AcquisitionDate LIKE %s OR  StartUsageDate LIKE %s OR  "
    "ReferenceNo LIKE %s OR  AssetName LIKE %s OR  AssetNo LIKE %s OR  DepreciationMethodName LIKE %s OR  DepartmentId "
    "LIKE %s OR  DepartmentName LIKE %s OR  DivisionId LIKE %s OR  DivisionName LIKE %s OR  Notes LIKE %s) %s AND "
    "ISNULL(DisposedDate)";

// The text with its first "%s" replaced by the value.
QString Fill(QString text, const QString& value)
{
    // Only the first placeholder is replaced, e.g. "x %s y %s" with "A" gives "x A y %s"; a text
    // without one comes back unchanged.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    return at < 0 ? text : text.replace(at, 2, value);
}

// The stored cash-out reference; 0 when there is none.
qint64 ReferenceOf(IManager& manager, const QString& acquisitionId)
{
    auto q = manager.OpenQuery(TSql::Fill(kCashOutReference, {FixedAssetIds::Bare(acquisitionId)}));
    // No row and a NULL column both give 0; callers treat 0 or less as "no payment".
    return q->Eof() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInt64();
}

// The base-currency value of an amount at the rate, four decimals, a tie to the even neighbour.
TAmount Base(TAmount amount, double rate)
{
    return amount.MultipliedHalfEven(rate);
}
}  // namespace

REGISTER_MANAGER(TFixedAssetAcquisition)

IConfiguration* TFixedAssetAcquisition::Configuration() const
{
    // The managers are looked up through the factory on each call; nothing is cached in this
    // class.
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICashOut* TFixedAssetAcquisition::CashOut() const
{
    return Factory()->Get<ICashOut>(TCashOutConstants::ManagerClassName());
}

IJournal* TFixedAssetAcquisition::Journal() const
{
    return Factory()->Get<IJournal>(TJournalConstants::ManagerClassName());
}

QString TFixedAssetAcquisition::Setting(const QString& workplaceId, const QString& key) const
{
    // The settings of this manager are read per workplace, with its class name as the owner.
    return Configuration()->GetConfig(TFixedAssetAcquisitionConst::ManagerClassName(), workplaceId, key);
}

// An empty or unreadable setting names the commercial book.
bool TFixedAssetAcquisition::IsBookedBook(const TEntryFixedAssetAcquisition& entry) const
{
    // E.g. setting "true" books only fiscal acquisitions; an empty setting gives false, so only
    // acquisitions with IsFiscal false are booked.
    const bool fiscalBooked =
        TUtils::TryParseBoolean(Setting(entry.WorkplaceId, TFixedAssetAcquisitionConst::UseFiscalDepreciationKey()))
            .value_or(false);
    return fiscalBooked == entry.IsFiscal;
}

// ---- reading

void TFixedAssetAcquisition::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The base class prepares the dataset first; the statement below then reopens it.
    IFixedAssetAcquisition::PrepareDataBrowser(dataset, filter);
    const TSqlValue k = filter.KeywordValue();
    // Eleven keyword places, then the workplace, date and book conditions mapped to WorkplaceId,
    // AcquisitionDate and IsFiscal.
    ReopenQuery(
        TSql::Fill(kBrowse,
                   {k, k, k, k, k, k, k, k, k, k, k,
                    filter.Conditions({.workplace = "WorkplaceId", .date = "AcquisitionDate", .kind = "IsFiscal"})}),
        dataset);
}

std::unique_ptr<TEntryFixedAssetAcquisition> TFixedAssetAcquisition::GetEntry(const QString& acquisitionId)
{
    return ReadEntry(kFixedAssetAcquisitionFields, TSql::Fill(kGetEntry, {FixedAssetIds::Bare(acquisitionId)}));
}

std::unique_ptr<TEntryList<TEntryFixedAssetAcquisition>> TFixedAssetAcquisition::GetEntryList(
    const QString& workplaceId)
{
    return ReadList(kFixedAssetAcquisitionFields, TSql::Fill(kGetEntryList, {TSql::Text(workplaceId)}));
}

QDate TFixedAssetAcquisition::GetDepreciationDateLast()
{
    auto q = OpenQuery(kLastDepreciationDate);
    // An invalid date when no acquisition has been depreciated yet; the statement takes no
    // workplace, so one run anywhere makes it valid.
    return q->Eof() || q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDate();
}

std::unique_ptr<TEntryFixedAssetAcquisitionHelperDisposal> TFixedAssetAcquisition::GetEntryHelperDisposal(
    const QString& acquisitionId)
{
    auto q = OpenQuery(TSql::Fill(kGetHelperDisposal, {FixedAssetIds::Bare(acquisitionId)}));
    if (q->Eof())
        return nullptr;
    auto e = std::make_unique<TEntryFixedAssetAcquisitionHelperDisposal>();
    e->AcquisitionId = q->FieldByName(QStringLiteral("AcquisitionId")).AsString();
    // The rate is read before the amounts because the three conversions below use it, e.g. a cost
    // of 100 at rate 1.5 becomes 150.
    e->ExchangeRate = q->FieldByName(QStringLiteral("ExchangeRate")).AsFloat();
    e->FixedAssetAccountId = q->FieldByName(QStringLiteral("FixedAssetAccountId")).AsString();
    e->IsTangiable = q->FieldByName(QStringLiteral("IsTangiable")).AsBoolean();
    e->AcquisitionCost = Base(q->FieldByName(QStringLiteral("AcquisitionCost")).AsAmount(), e->ExchangeRate);
    e->AccumulatedDepreciationCost =
        Base(q->FieldByName(QStringLiteral("AccumulatedDepreciationCost")).AsAmount(), e->ExchangeRate);
    e->BookValue = Base(q->FieldByName(QStringLiteral("BookValue")).AsAmount(), e->ExchangeRate);
    return e;
}

void TFixedAssetAcquisition::PrepareDataBrowserDepreciation(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Seven keyword places and the workplace condition; disposed acquisitions are left out by the
    // statement itself.
    ReopenQuery(TSql::Fill(kBrowseDepreciation, {k, k, k, k, k, k, k, filter.Conditions({.workplace = "WorkplaceId"})}),
                dataset);
}

// ---- writing

std::vector<TSqlValue> TFixedAssetAcquisition::WrittenValues(const TEntryFixedAssetAcquisition& e,
                                                             const TSqlValue& assetNo) const
{
    // The order must match both procedures' placeholders after the update's leading id; the asset
    // number is given by the caller: text at add, NULL at update.
    return {TSql::Date(e.AcquisitionDate),
            TSql::Date(e.StartUsageDate),
            TSql::Text(e.ReferenceNo),
            FixedAssetIds::Bare(e.AssetId),
            assetNo,
            TSql::Text(e.CurrencyId),
            TSql::Amount(TAmount::FromDouble(e.ExchangeRate)),
            TSql::Amount(e.AcquisitionCost),
            TSql::Int(e.UsefulLife),
            TSql::Text(e.UomClassId),
            TSql::Text(e.UomId),
            TSql::Amount(e.SalvageValue),
            FixedAssetIds::Bare(e.DepreciationMethodId),
            TSql::Text(e.WorkplaceId),
            TSql::Text(e.DepartmentId),
            TSql::Text(e.DivisionId),
            TSql::Bool(e.IsFiscal),
            TSql::Bool(e.IsTangiable),
            TSql::Text(e.FixedAssetAccountId),
            TSql::Text(e.FixedAssetOpponentAccountId),
            TSql::Text(e.Notes)};
}

std::unique_ptr<TEntryCashOut> TFixedAssetAcquisition::BuildCashOut(const TEntryFixedAssetAcquisition& e)
{
    // One annotation read serves both the payment and its line.
    const QString annotation = Setting(e.WorkplaceId, TFixedAssetAcquisitionConst::AcquisitionAnnotationKey());
    auto doc = std::make_unique<TEntryCashOut>();
    doc->szCashTypeId = TCashTypeConstants::FixedAssetAcquisition();
    // Built from AcquisitionId, so the id must be set before the payment is built.
    doc->szCashOutId = TCommonConstants::ReferencePrefixFACQ() + e.AcquisitionId;
    doc->szWorkplaceId = e.WorkplaceId;
    doc->szObjectId = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), e.WorkplaceId,
                                                 TCommonConstants::DefaultIdForTheObjectKey());
    doc->dtmDate = QDateTime(e.AcquisitionDate, QTime(0, 0));
    doc->szGiroStatusId = TGiroStatusConstants::Cleared();
    doc->szPayeeId = TCommonConstants::SystemText();
    // The payment is drawn on the opponent account; its single line carries the asset account,
    // both for the full acquisition cost.
    doc->szAccountId = e.FixedAssetOpponentAccountId;
    doc->decAmount = e.AcquisitionCost;
    doc->szCurrencyId = e.CurrencyId;
    // The line below takes the same rounded rate, so header and line convert alike.
    doc->decExchangeRate = TEntryFixedAssetAcquisition::RoundedRate(e.ExchangeRate);
    doc->szAnnotation = annotation;
    auto line = std::make_unique<TEntryCashOutItem>();
    line->szWorkplaceId = e.WorkplaceId;
    line->szAccountId = e.FixedAssetAccountId;
    line->szAnnotation = annotation;
    line->decAmount = e.AcquisitionCost;
    line->szSubjectId = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), e.WorkplaceId,
                                                   TCommonConstants::DefaultIdForTheSubjectKey());
    line->decExchangeRate = doc->decExchangeRate;
    doc->Items.push_back(std::move(line));
    return doc;
}

bool TFixedAssetAcquisition::LockRow(const QString& acquisitionId, const QString& workplaceId, QString* assetNo)
{
    // Nothing found gives false without an error; the callers decide whether that is an error.
    auto q = OpenQuery(TSql::Fill(kLockRow, {FixedAssetIds::Bare(acquisitionId)}));
    if (q->Eof())
        return false;
    // A null workplaceId skips the check; any other value, even empty, must match the row's
    // workplace, ignoring case.
    if (!workplaceId.isNull() &&
        q->FieldByName(QStringLiteral("WorkplaceId")).AsString().compare(workplaceId, Qt::CaseInsensitive) != 0)
        return false;
    if (assetNo)
        *assetNo = q->FieldByName(QStringLiteral("AssetNo")).AsString();
    return true;
}

void TFixedAssetAcquisition::AddEntry(TEntryFixedAssetAcquisition& entry)
{
    // Rounded before the unit so that the stored row and the payment built from it carry the same
    // rate.
    entry.ExchangeRate = TEntryFixedAssetAcquisition::RoundedRate(entry.ExchangeRate);
    Documents::RunUnitOn(*this, entry, [&] { AddEntry_woc(entry); });
}

void TFixedAssetAcquisition::AddEntry_woc(TEntryFixedAssetAcquisition& entry)
{
    // The order matters: the number is drawn, the row inserted, its own id taken, and only then is
    // the payment built, since its id contains the acquisition id.
    RequireTransaction();
    const QString keyId = Setting(entry.WorkplaceId, TFixedAssetAcquisitionConst::FlexibleKeyIdKey());
    GenerateFlexibleKey(entry.WorkplaceId, keyId, entry.AssetNo, entry.AcquisitionDate);
    ExecSQL(TSql::Fill(kAddEntry, WrittenValues(entry, TSql::Text(entry.AssetNo))));
    entry.AcquisitionId = QString::number(Documents::OwnInsertId(*this, kLastId));
    // An acquisition of the book that is not booked keeps an empty reference and gets no payment.
    entry.CashOutReferenceId.clear();
    if (!IsBookedBook(entry))
        return;
    auto doc = BuildCashOut(entry);
    // The payment's transaction id is read right after adding it and written back on the
    // acquisition row.
    CashOut()->AddEntry_woc(*doc, true);
    const qint64 transactionId = CashOut()->GetLastTransactionId();
    entry.CashOutReferenceId = QString::number(transactionId);
    ExecSQL(TSql::Fill(kUpdateCashOutReference, {FixedAssetIds::Bare(entry.AcquisitionId), TSql::Int(transactionId)}));
}

void TFixedAssetAcquisition::UpdateEntry(const TEntryFixedAssetAcquisition& entry)
{
    // A copy, since the entry is const and the rate must be rounded as at add.
    TEntryFixedAssetAcquisition rounded = entry;
    rounded.ExchangeRate = TEntryFixedAssetAcquisition::RoundedRate(entry.ExchangeRate);
    Documents::RunUnit(*this, [&] { UpdateEntry_woc(rounded); });
}

void TFixedAssetAcquisition::UpdateEntry_woc(const TEntryFixedAssetAcquisition& entry)
{
    RequireTransaction();
    LockRun();  // not while a run books this acquisition's periods
    if (!LockRow(entry.AcquisitionId, QString()))
        throw EAppError(Text(TFixedAssetAcquisitionConst::EntryDoesNotExistKey()));
    // From the first run on, the figures belong to the booked periods: only the notes change.
    if (GetDepreciationDateLast().isValid()) {
        ExecSQL(TSql::Fill(kUpdateNotes, {FixedAssetIds::Bare(entry.AcquisitionId), TSql::Text(entry.Notes)}));
        return;
    }
    // The id leads, then the twenty-one values of the add.
    std::vector<TSqlValue> values{FixedAssetIds::Bare(entry.AcquisitionId)};
    // The bare word NULL in the place of the asset number: the number drawn at add stays.
    for (auto& v : WrittenValues(entry, TSql::Date(QDate())))
        values.push_back(std::move(v));
    ExecSQL(TSql::Fill(kUpdateEntry, values));
    // The cash-out the add stored is rewritten under its own number; none is created here.
    const qint64 transactionId = ReferenceOf(*this, entry.AcquisitionId);
    // No stored payment, e.g. an acquisition of the book that is not booked: only the row changes.
    if (transactionId <= 0)
        return;
    const auto stored = CashOut()->GetEntry(transactionId);
    // The cash-out manager looks the number up in the user's workplace: another document found
    // there, or none, would leave the payment unchanged while the acquisition changed.
    if (!stored || CashOut()->GetTransactionId(stored->szCashOutId) != transactionId)
        throw EAppError(Text(TFixedAssetAcquisitionConst::CashOutNotFoundKey()));
    auto doc = BuildCashOut(entry);
    // The stored number and journal reference are kept so the same payment and journal are
    // rewritten.
    doc->szCashOutId = stored->szCashOutId;
    doc->szJournalReferenceId = stored->szJournalReferenceId;
    CashOut()->UpdateEntry_woc(*doc);
}

void TFixedAssetAcquisition::DeleteEntry(const QString& workplaceId, const QString& acquisitionId)
{
    Documents::RunUnit(*this, [&] { DeleteEntry_woc(workplaceId, acquisitionId); });
}

std::vector<TJournalKey> TFixedAssetAcquisition::PeriodJournals(const QString& workplaceId,
                                                                const QString& acquisitionId, const QString& assetNo)
{
    // Every period's journal is checked before one is returned, so a posted one refuses the delete
    // while nothing has been removed.
    std::vector<TJournalKey> keys;
    auto q = OpenQuery(TSql::Fill(kPeriods, {FixedAssetIds::Bare(acquisitionId)}));
    for (q->First(); !q->Eof(); q->Next()) {
        TJournalKey key;
        if (!Documents::SplitReference(workplaceId, q->FieldByName(QStringLiteral("JournalReferenceId")).AsString(),
                                       key))
            continue;  // a period of the book that is not booked has no journal
        if (Journal()->IsEntryPosted(key))
            throw EAppError(Fill(Text(TFixedAssetAcquisitionConst::JournalPostedKey()), assetNo));
        keys.push_back(key);
    }
    return keys;
}

void TFixedAssetAcquisition::DeleteEntry_woc(const QString& workplaceId, const QString& acquisitionId)
{
    RequireTransaction();
    LockRun();  // not while a run books this acquisition's periods
    QString assetNo;
    // An acquisition not found, or found in another workplace, returns without error and deletes
    // nothing; a null workplace becomes an empty string, so the workplace check still runs.
    if (!LockRow(acquisitionId, workplaceId.isNull() ? QStringLiteral("") : workplaceId, &assetNo))
        return;
    const qint64 transactionId = ReferenceOf(*this, acquisitionId);
    // Every posted journal refuses the delete before anything goes.
    const std::vector<TJournalKey> periods = PeriodJournals(workplaceId, acquisitionId, assetNo);
    // The payment's journal is split with the payment's own workplace, not the caller's.
    if (transactionId > 0) {
        TJournalKey key;
        const auto payment = CashOut()->GetEntry(transactionId);
        if (payment && Documents::SplitReference(payment->szWorkplaceId, payment->szJournalReferenceId, key) &&
            Journal()->IsEntryPosted(key))
            throw EAppError(Fill(Text(TFixedAssetAcquisitionConst::JournalPostedKey()), assetNo));
    }
    // The payment goes first, then the period journals, then the row.
    CashOut()->DeleteEntry_woc(transactionId);
    for (const TJournalKey& key : periods)
        Journal()->DeleteEntry_woc(key);
    ExecSQL(TSql::Fill(kDeleteEntry, {FixedAssetIds::Bare(acquisitionId)}));
}

void TFixedAssetAcquisition::LockRun()
{
    // The rows are discarded; the FOR UPDATE lock stays until the caller's transaction ends, the
    // same lock a run takes first.
    OpenQuery(kLockRun);
}

void TFixedAssetAcquisition::Depreciate(const QString& workplaceId, const QString& userId)
{
    Documents::RunUnit(*this, [&] { Depreciate_woc(workplaceId, userId); });
}

namespace {
// Whole calendar months from `from` to `to`; the days of the month do not count.
int MonthsBetween(const QDate& from, const QDate& to)
{
    // E.g. from the 31st of a month to the 1st of the next gives 1; from the 1st to the 28th of
    // one month gives 0.
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}
}  // namespace

void TFixedAssetAcquisition::Depreciate_woc(const QString& workplaceId, const QString& userId)
{
    RequireTransaction();
    // Held to the commit: a second run waits here and then finds this run's day.
    auto run = OpenQuery(kLockRun);
    // No run row or a NULL date leaves lastRun invalid.
    const QDate lastRun = run->Eof() || run->Fields(0).IsNull() ? QDate() : run->Fields(0).AsDate();
    // The server's day: a workplace whose clock runs ahead must not book days not yet passed.
    const QDate d0 = OpenQuery(kServerDate)->Fields(0).AsDate();
    // The later of the run date and the last period date; a run already made today, or later, is
    // refused.
    const QDate last = std::max(lastRun, GetDepreciationDateLast());
    if (last.isValid() && last >= d0)
        throw EAppError(Text(TFixedAssetAcquisitionConst::DepreciationAlreadyUptodateKey()));
    auto list = GetEntryList(workplaceId);
    // Nothing to depreciate in the workplace is refused before anything is written.
    if (!list || list->empty())
        throw EAppError(Text(TFixedAssetAcquisitionConst::NoAssetDefinedKey()));

    TDepreciationRun r;
    r.d0 = d0;
    r.userId = userId;
    r.fiscalBooked =
        TUtils::TryParseBoolean(Setting(workplaceId, TFixedAssetAcquisitionConst::UseFiscalDepreciationKey()))
            .value_or(false);
    r.straightLine = Setting(workplaceId, TFixedAssetAcquisitionConst::StraightLineQualifierKey()).trimmed();
    r.decliningBalance = Setting(workplaceId, TFixedAssetAcquisitionConst::DecliningBalanceQualifierKey()).trimmed();
    r.objectId = Setting(workplaceId, TFixedAssetAcquisitionConst::DepreciationObjectIdKey()).trimmed();
    r.typeId = Setting(workplaceId, TFixedAssetAcquisitionConst::DepreciationTransactionTypeIdKey()).trimmed();
    r.tangibleCost =
        Setting(workplaceId, TFixedAssetAcquisitionConst::TangibleDepreciationCostAccountIdKey()).trimmed();
    r.intangibleCost =
        Setting(workplaceId, TFixedAssetAcquisitionConst::IntangibleDepreciationCostAccountIdKey()).trimmed();
    r.accumulated = Setting(workplaceId, TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey()).trimmed();
    r.amortization = Setting(workplaceId, TFixedAssetAcquisitionConst::AmortizationAccountIdKey()).trimmed();
    r.annotation = Setting(workplaceId, TFixedAssetAcquisitionConst::DepreciationAnnotationKey());
    r.subjectId = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), workplaceId,
                                             TCommonConstants::DefaultIdForTheSubjectKey());

    // A journal without its object, type or accounts cannot be stored: refuse before writing.
    const auto books = [&](const TEntryFixedAssetAcquisition& a) {
        return !a.IsExpired && !a.DisposedDate.isValid() && a.IsFiscal == r.fiscalBooked;
    };
    // The settings are checked only when some acquisition will be booked; then both tangible and
    // intangible accounts are required.
    if (std::any_of(list->begin(), list->end(), [&](const auto& a) { return books(*a); })) {
        const std::pair<const QString*, QString> needed[] = {
            {&r.objectId, TFixedAssetAcquisitionConst::DepreciationObjectIdKey()},
            {&r.typeId, TFixedAssetAcquisitionConst::DepreciationTransactionTypeIdKey()},
            {&r.tangibleCost, TFixedAssetAcquisitionConst::TangibleDepreciationCostAccountIdKey()},
            {&r.accumulated, TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey()},
            {&r.intangibleCost, TFixedAssetAcquisitionConst::IntangibleDepreciationCostAccountIdKey()},
            {&r.amortization, TFixedAssetAcquisitionConst::AmortizationAccountIdKey()}};
        for (const auto& [value, key] : needed)
            if (value->isEmpty())
                throw EAppError(Fill(Text(TFixedAssetAcquisitionConst::DepreciationSettingMissingKey()), key));
    }

    // The first step opens the progress window: the refusals are behind.
    TManagerProgress::Show(0, QString());
    const QString label = Text(TFixedAssetAcquisitionConst::ProgressLabelKey());
    const int count = static_cast<int>(list->size());
    for (int i = 0; i < count; ++i) {
        const TEntryFixedAssetAcquisition& a = *(*list)[i];
        // Expired and disposed acquisitions are done: no period, no date move.
        if (a.IsExpired || a.DisposedDate.isValid())
            continue;
        // Each live acquisition gets a record, even when its method matches neither qualifier: it
        // gets no periods, and StorePeriods then only moves its date.
        r.done.push_back({.acquisitionId = a.AcquisitionId});
        const QString method = a.DepreciationMethodId.trimmed();
        if (!r.straightLine.isEmpty() && method.compare(r.straightLine, Qt::CaseInsensitive) == 0)
            StraightLine(r, a);
        else if (!r.decliningBalance.isEmpty() && method.compare(r.decliningBalance, Qt::CaseInsensitive) == 0)
            DecliningBalance(r, a);
        // Counts journals, not periods: periods of the book that is not booked never bring a batch
        // forward.
        if (r.journals.size() >= kJournalsPerStore)
            StorePeriods(r);
        // Computed in 64 bits before dividing, e.g. the 3rd of 8 shows 37.
        TManagerProgress::Show(static_cast<int>(static_cast<qint64>(i + 1) * 100 / count), Fill(label, a.AssetName));
    }
    // The last, partial batch; the run date is set only after every acquisition is stored.
    StorePeriods(r);
    ExecSQL(TSql::Fill(kSetRunDate, {TSql::Date(d0)}));
}

bool TFixedAssetAcquisition::Window(const TDepreciationRun& r, const TEntryFixedAssetAcquisition& a, QDate& from,
                                    QDate& to, int& k0)
{
    // The window runs from the later of the last depreciation and the start of usage to the
    // earlier of the run day and the end of life.
    const QDate end = a.StartUsageDate.addMonths(a.UsefulLife);
    from = a.LastDepreciationDate.isValid() ? std::max(a.LastDepreciationDate, a.StartUsageDate) : a.StartUsageDate;
    to = std::min(r.d0, end);
    // An invalid start, or a window with no day in it, gives false and no periods.
    if (!from.isValid() || to <= from)
        return false;
    auto q = OpenQuery(TSql::Fill(kLastDayCount, {FixedAssetIds::Bare(a.AcquisitionId)}));
    // 0 when no period is stored, so numbering starts at 1.
    k0 = q->Eof() || q->Fields(0).IsNull() ? 0 : static_cast<int>(q->Fields(0).AsInt64());
    return true;
}

void TFixedAssetAcquisition::StraightLine(const TDepreciationRun& r, const TEntryFixedAssetAcquisition& a)
{
    QDate from, to;
    int k0 = 0;
    const QDate end = a.StartUsageDate.addMonths(a.UsefulLife);
    // Fiscal acquisitions count months of life, commercial ones days, e.g. 12 months from the
    // start of a year gives 12 or 365 or 366.
    const qint64 life = a.IsFiscal ? a.UsefulLife : a.StartUsageDate.daysTo(end);
    if (life <= 0 || !Window(r, a, from, to, k0))
        return;
    const TAmount base = a.AcquisitionCost - a.SalvageValue;
    // E.g. cost 1000, salvage 100, life 12: base 900, 75 a period.
    const TAmount perPeriod = base.DividedHalfEven(static_cast<double>(life));
    const qint64 n = a.IsFiscal ? MonthsBetween(from, to) : from.daysTo(to);
    // Numbering continues after the stored periods and never passes the end of life.
    for (qint64 k = k0 + 1; k <= k0 + n && k <= life; ++k) {
        TAmount accumulated = perPeriod * k;
        TAmount cost = perPeriod;
        if (k == life) {
            // E.g. base 100 over 3: 33.3333 a period; at k 3 the accumulated 99.9999 gives a last
            // cost of 33.3334 and accumulated 100.
            cost = perPeriod + (base - accumulated);  // the rounding remainder of the whole life
            accumulated = base;
        }
        BookPeriod(r, a, static_cast<int>(k), cost, accumulated, k == life);
    }
}

void TFixedAssetAcquisition::DecliningBalance(const TDepreciationRun& r, const TEntryFixedAssetAcquisition& a)
{
    const TAmount cost = a.AcquisitionCost;
    // Without a cost above zero and a salvage value within it the rate is not defined.
    if (cost <= TAmount() || a.SalvageValue < TAmount() || a.SalvageValue > cost)
        return;
    QDate from, to;
    int k0 = 0;
    // Life is always counted in days here, fiscal or not.
    const qint64 life = a.StartUsageDate.daysTo(a.StartUsageDate.addMonths(a.UsefulLife));
    if (life <= 0 || !Window(r, a, from, to, k0))
        return;
    // A zero salvage is taken as 1, which keeps the rate below 1; the last day's remainder then
    // brings the accumulated figure to the full cost.
    const double salvage = a.SalvageValue.IsZero() ? 1.0 : a.SalvageValue.ToDouble();
    // The daily rate that brings the cost down to the salvage after life days, e.g. cost 1000,
    // salvage 250, life 2: rate 0.5, days of 500 and 250, accumulated 750.
    const double rate = 1.0 - std::pow(salvage / cost.ToDouble(), 1.0 / static_cast<double>(life));
    const auto storedAccumulated = [&] {
        auto q = OpenQuery(TSql::Fill(kLastAccumulated, {FixedAssetIds::Bare(a.AcquisitionId)}));
        return q->Eof() || q->Fields(0).IsNull() ? TAmount() : q->Fields(0).AsAmount();
    };
    // Continues from the last stored period, not from the acquisition row's figure.
    TAmount accumulated = storedAccumulated();
    TAmount book = cost - accumulated;
    const qint64 n = from.daysTo(to);
    for (qint64 k = k0 + 1; k <= k0 + n && k <= life; ++k) {
        // Each day's cost is the rate on the book value left, rounded half to even.
        const TAmount day = TAmount::FromDoubleHalfEven(rate * book.ToDouble());
        TAmount newAccumulated = accumulated + day;
        TAmount remainder;
        if (k == life) {
            remainder = (cost - a.SalvageValue) - newAccumulated;
            newAccumulated = cost - a.SalvageValue;
        }
        BookPeriod(r, a, static_cast<int>(k), day + remainder, newAccumulated, k == life);
        book = cost - newAccumulated;
        // What the period stores (four decimals, as the amount already is).
        accumulated = newAccumulated;
    }
}

void TFixedAssetAcquisition::BookPeriod(const TDepreciationRun& r, const TEntryFixedAssetAcquisition& a, int dayCount,
                                        TAmount cost, TAmount accumulated, bool last)
{
    // The record Depreciate pushed for this acquisition just before calling the method.
    TDepreciationRun::TAcquisitionDone& done = r.done.back();
    TDepreciationRun::TPeriod p;
    p.dayCount = dayCount;
    p.cost = cost;
    p.accumulated = accumulated;
    // Cost less accumulated depreciation in both methods, so that a disposal balances.
    p.bookValue = a.AcquisitionCost - accumulated;
    // Only the booked book gets a journal; the other book's periods are stored without one.
    if (a.IsFiscal == r.fiscalBooked) {
        Documents::TJournalBuilder builder(a.WorkplaceId, r.d0, r.objectId, r.typeId, r.userId);
        const QString annotation = TUtils::FillAnnotation(r.annotation, {{QStringLiteral("AssetNo"), a.AssetNo}});
        // The period stores the cost in the acquisition's currency; the journal gets it converted
        // at the acquisition's rate.
        const TAmount amount = cost.MultipliedHalfEven(a.ExchangeRate);
        builder
            .Line(a.WorkplaceId, a.IsTangiable ? r.tangibleCost : r.intangibleCost, a.WorkplaceId, r.subjectId, 1,
                  annotation)
            .decDebit = amount;
        builder
            .Line(a.WorkplaceId, a.IsTangiable ? r.accumulated : r.amortization, a.WorkplaceId, r.subjectId, 2,
                  annotation)
            .decCredit = amount;
        auto journal = builder.Take();
        // A period of 0 moves nothing: no journal without a line.
        if (!journal->Items.empty()) {
            // The pointer stays valid while r.journals owns the journal, until StorePeriods clears
            // both together.
            p.journal = journal.get();
            r.journals.push_back(std::move(journal));
        }
    }
    done.periods.push_back(p);
    // Summed over the run's periods so that kMoveAcquisition can add them in one step.
    done.periodsCost = done.periodsCost + cost;
    done.lastAccumulated = accumulated;
    done.lastBookValue = p.bookValue;
    // Once the last period of life is booked, the acquisition is marked expired and later runs
    // skip it.
    done.expires = done.expires || last;
}

void TFixedAssetAcquisition::StorePeriods(const TDepreciationRun& r)
{
    // The journals are numbered in the order their periods were computed, as one by one.
    std::vector<TEntryJournal*> journals;
    journals.reserve(r.journals.size());
    for (const auto& journal : r.journals)
        journals.push_back(journal.get());
    // The journals are added before the period rows, which store each journal's Reference().
    if (!journals.empty())
        Journal()->AddEntries_woc(journals, r.userId);
    const TSqlValue day = TSql::Date(r.d0);
    for (const TDepreciationRun::TAcquisitionDone& done : r.done) {
        const TSqlValue id = FixedAssetIds::Bare(done.acquisitionId);
        if (done.periods.empty()) {
            // A live acquisition without a period this run only moves its last depreciation date.
            ExecSQL(TSql::Fill(kUpdateLastDate, {id, day}));
            continue;
        }
        // The figures first: whether an earlier run of the day booked periods is read before these are.
        ExecSQL(TSql::Fill(kMoveAcquisition, {id, day, TSql::Amount(done.periodsCost), TSql::Amount(done.periodsCost),
                                              TSql::Amount(done.lastAccumulated), TSql::Amount(done.lastBookValue),
                                              TSql::Bool(done.expires), day, id}));
        QStringList periods;
        for (const TDepreciationRun::TPeriod& p : done.periods)
            periods << TSql::Fill(
                kPeriodValues, {id, day, TSql::Int(p.dayCount), TSql::Amount(p.cost), TSql::Amount(p.accumulated),
                                TSql::Amount(p.bookValue), TSql::Text(p.journal ? p.journal->Reference() : QString())});
        // One insert per acquisition, with all of its periods in this batch.
        ExecSQL(QString::fromLatin1(kAddPeriods).arg(periods.join(QStringLiteral(", "))));
    }
    // Cleared so the next batch starts empty; the periods' journal pointers go with the journals.
    r.done.clear();
    r.journals.clear();
}

void TFixedAssetAcquisition::UpdateDisposedDate_woc(const QString& acquisitionId, const QDate& disposedDate)
{
    RequireTransaction();
    // An invalid date stores NULL and makes the acquisition count as not disposed again.
    ExecSQL(TSql::Fill(kUpdateDisposedDate,
                       {FixedAssetIds::Bare(acquisitionId), TSql::Date(disposedDate)}));  // no date: NULL
}
