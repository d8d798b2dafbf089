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

namespace {
constexpr const char* kAddEntry =
    "CALL FixedAssetAcquisition_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s)";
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
constexpr const char* kPeriods =
    "SELECT DepreciationId, JournalReferenceId FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = %s";
constexpr const char* kLockRow =
    "SELECT AcquisitionId, WorkplaceId, AssetNo FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s FOR UPDATE";
constexpr const char* kGetEntry = "SELECT * FROM FixedAsset_AssetAcquisition WHERE AcquisitionId = %s";
constexpr const char* kGetEntryList = "SELECT * FROM FixedAsset_AssetAcquisition WHERE WorkplaceId = %s";
constexpr const char* kGetHelperDisposal =
    "SELECT AcquisitionId, AcquisitionCost, AccumulatedDepreciationCost, BookValue, ExchangeRate, FixedAssetAccountId, "
    "IsTangiable FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s";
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
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    return at < 0 ? text : text.replace(at, 2, value);
}

// The stored cash-out reference; 0 when there is none.
qint64 ReferenceOf(IManager& manager, const QString& acquisitionId)
{
    auto q = manager.OpenQuery(TSql::Fill(kCashOutReference, {FixedAssetIds::Bare(acquisitionId)}));
    return q->Eof() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInt64();
}

// The base-currency value of an amount at the rate, four decimals, a tie to the even neighbour.
TAmount Base(TAmount amount, double rate)
{
    return TAmount::FromDoubleHalfEven(amount.ToDouble() * rate);
}
}  // namespace

REGISTER_MANAGER(TFixedAssetAcquisition)

IConfiguration* TFixedAssetAcquisition::Configuration() const
{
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
    return Configuration()->GetConfig(TFixedAssetAcquisitionConst::ManagerClassName(), workplaceId, key);
}

// An empty or unreadable setting names the commercial book.
bool TFixedAssetAcquisition::IsBookedBook(const TEntryFixedAssetAcquisition& entry) const
{
    const bool fiscalBooked =
        TUtils::TryParseBoolean(Setting(entry.WorkplaceId, TFixedAssetAcquisitionConst::UseFiscalDepreciationKey()))
            .value_or(false);
    return fiscalBooked == entry.IsFiscal;
}

// ---- reading

void TFixedAssetAcquisition::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    IFixedAssetAcquisition::PrepareDataBrowser(dataset, filter);
    const TSqlValue k = filter.KeywordValue();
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
    e->ExchangeRate = q->FieldByName(QStringLiteral("ExchangeRate")).AsFloat();
    e->FixedAssetAccountId = q->FieldByName(QStringLiteral("FixedAssetAccountId")).AsString();
    e->IsTangiable = q->FieldByName(QStringLiteral("IsTangiable")).AsBoolean();
    e->AcquisitionCost = Base(q->FieldByName(QStringLiteral("AcquisitionCost")).AsAmount(), e->ExchangeRate);
    e->AccumulatedDepreciationCost =
        Base(q->FieldByName(QStringLiteral("AccumulatedDepreciationCost")).AsAmount(), e->ExchangeRate);
    e->BookValue = Base(q->FieldByName(QStringLiteral("BookValue")).AsAmount(), e->ExchangeRate);
    return e;
}

void TFixedAssetAcquisition::PrepareDataBrowserDepreciation(TQuery&, const TBrowseFilter&)
{
    throw EAppError(Text(TFixedAssetAcquisitionConst::DepreciationNotReadyKey()));
}

// ---- writing

std::vector<TSqlValue> TFixedAssetAcquisition::WrittenValues(const TEntryFixedAssetAcquisition& e,
                                                             const TSqlValue& assetNo) const
{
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
    const QString annotation = Setting(e.WorkplaceId, TFixedAssetAcquisitionConst::AcquisitionAnnotationKey());
    auto doc = std::make_unique<TEntryCashOut>();
    doc->szCashTypeId = TCashTypeConstants::FixedAssetAcquisition();
    doc->szCashOutId = TCommonConstants::ReferencePrefixFACQ() + e.AcquisitionId;
    doc->szWorkplaceId = e.WorkplaceId;
    doc->szObjectId = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), e.WorkplaceId,
                                                 TCommonConstants::DefaultIdForTheObjectKey());
    doc->dtmDate = QDateTime(e.AcquisitionDate, QTime(0, 0));
    doc->szGiroStatusId = TGiroStatusConstants::Cleared();
    doc->szPayeeId = TCommonConstants::SystemText();
    doc->szAccountId = e.FixedAssetOpponentAccountId;
    doc->decAmount = e.AcquisitionCost;
    doc->szCurrencyId = e.CurrencyId;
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
    auto q = OpenQuery(TSql::Fill(kLockRow, {FixedAssetIds::Bare(acquisitionId)}));
    if (q->Eof())
        return false;
    if (!workplaceId.isNull() &&
        q->FieldByName(QStringLiteral("WorkplaceId")).AsString().compare(workplaceId, Qt::CaseInsensitive) != 0)
        return false;
    if (assetNo)
        *assetNo = q->FieldByName(QStringLiteral("AssetNo")).AsString();
    return true;
}

void TFixedAssetAcquisition::AddEntry(TEntryFixedAssetAcquisition& entry)
{
    entry.ExchangeRate = TEntryFixedAssetAcquisition::RoundedRate(entry.ExchangeRate);
    Documents::RunUnitOn(*this, entry, [&] { AddEntry_woc(entry); });
}

void TFixedAssetAcquisition::AddEntry_woc(TEntryFixedAssetAcquisition& entry)
{
    RequireTransaction();
    const QString keyId = Setting(entry.WorkplaceId, TFixedAssetAcquisitionConst::FlexibleKeyIdKey());
    GenerateFlexibleKey(entry.WorkplaceId, keyId, entry.AssetNo, entry.AcquisitionDate);
    ExecSQL(TSql::Fill(kAddEntry, WrittenValues(entry, TSql::Text(entry.AssetNo))));
    entry.AcquisitionId = QString::number(Documents::OwnInsertId(*this, kLastId));
    entry.CashOutReferenceId.clear();
    if (!IsBookedBook(entry))
        return;
    auto doc = BuildCashOut(entry);
    CashOut()->AddEntry_woc(*doc, true);
    const qint64 transactionId = CashOut()->GetLastTransactionId();
    entry.CashOutReferenceId = QString::number(transactionId);
    ExecSQL(TSql::Fill(kUpdateCashOutReference, {FixedAssetIds::Bare(entry.AcquisitionId), TSql::Int(transactionId)}));
}

void TFixedAssetAcquisition::UpdateEntry(const TEntryFixedAssetAcquisition& entry)
{
    TEntryFixedAssetAcquisition rounded = entry;
    rounded.ExchangeRate = TEntryFixedAssetAcquisition::RoundedRate(entry.ExchangeRate);
    Documents::RunUnit(*this, [&] { UpdateEntry_woc(rounded); });
}

void TFixedAssetAcquisition::UpdateEntry_woc(const TEntryFixedAssetAcquisition& entry)
{
    RequireTransaction();
    if (!LockRow(entry.AcquisitionId, QString()))
        throw EAppError(Text(TFixedAssetAcquisitionConst::EntryDoesNotExistKey()));
    // From the first run on, the figures belong to the booked periods: only the notes change.
    if (GetDepreciationDateLast().isValid()) {
        ExecSQL(TSql::Fill(kUpdateNotes, {FixedAssetIds::Bare(entry.AcquisitionId), TSql::Text(entry.Notes)}));
        return;
    }
    std::vector<TSqlValue> values{FixedAssetIds::Bare(entry.AcquisitionId)};
    // The bare word NULL in the place of the asset number: the number drawn at add stays.
    for (auto& v : WrittenValues(entry, TSql::Date(QDate())))
        values.push_back(std::move(v));
    ExecSQL(TSql::Fill(kUpdateEntry, values));
    // The cash-out the add stored is rewritten under its own number; none is created here.
    const qint64 transactionId = ReferenceOf(*this, entry.AcquisitionId);
    if (transactionId <= 0)
        return;
    const auto stored = CashOut()->GetEntry(transactionId);
    // The cash-out manager looks the number up in the user's workplace: another document found
    // there, or none, would leave the payment unchanged while the acquisition changed.
    if (!stored || CashOut()->GetTransactionId(stored->szCashOutId) != transactionId)
        throw EAppError(Text(TFixedAssetAcquisitionConst::CashOutNotFoundKey()));
    auto doc = BuildCashOut(entry);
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
    QString assetNo;
    if (!LockRow(acquisitionId, workplaceId.isNull() ? QStringLiteral("") : workplaceId, &assetNo))
        return;
    const qint64 transactionId = ReferenceOf(*this, acquisitionId);
    // Every posted journal refuses the delete before anything goes.
    const std::vector<TJournalKey> periods = PeriodJournals(workplaceId, acquisitionId, assetNo);
    if (transactionId > 0) {
        TJournalKey key;
        const auto payment = CashOut()->GetEntry(transactionId);
        if (payment && Documents::SplitReference(payment->szWorkplaceId, payment->szJournalReferenceId, key) &&
            Journal()->IsEntryPosted(key))
            throw EAppError(Fill(Text(TFixedAssetAcquisitionConst::JournalPostedKey()), assetNo));
    }
    CashOut()->DeleteEntry_woc(transactionId);
    for (const TJournalKey& key : periods)
        Journal()->DeleteEntry_woc(key);
    ExecSQL(TSql::Fill(kDeleteEntry, {FixedAssetIds::Bare(acquisitionId)}));
}

void TFixedAssetAcquisition::Depreciate(const QString&, const QString&)
{
    throw EAppError(Text(TFixedAssetAcquisitionConst::DepreciationNotReadyKey()));
}

void TFixedAssetAcquisition::UpdateDisposedDate_woc(const QString& acquisitionId, const QDate& disposedDate)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kUpdateDisposedDate,
                       {FixedAssetIds::Bare(acquisitionId), TSql::Date(disposedDate)}));  // no date: NULL
}
