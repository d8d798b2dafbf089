/*
 * Records disposals of fixed assets: a header with items, each item naming one acquisition. Every
 * save runs as a unit through RunOn, which puts the caller's filled-in fields back when the unit
 * fails or reruns. Adding draws a document number, locks and checks the disposal request, inserts
 * the header, posts each item and closes the request. Posting an item locks its acquisition, takes
 * its cost figures from the acquisition manager, books a cash-in of three lines and marks the
 * asset disposed. Update and delete first undo the stored items, deleting their cash-ins and
 * clearing the disposed dates; delete then reopens the request.
 */
#include "fixedassets/ManagerFixedAssetDisposal.h"

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "fixedassets/FixedAssetIds.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "reference/InterfaceCurrency.h"

namespace {
// Add and update take the eleven values in HeaderValues order; only the first differs, the
// document number for add and the bare disposal id for update.
constexpr const char* kAddEntry = "CALL FixedAssetDisposal_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL FixedAssetDisposal_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL FixedAssetDisposal_DeleteEntry(%s)";
// The last placeholder is %d: the cash-in transaction id goes in as a number through TSql::Int.
constexpr const char* kAddItem = "CALL FixedAssetDisposalItem_AddEntry(%s, %s, %s, %s, %s, %s, %d)";
constexpr const char* kDeleteItems = "CALL FixedAssetDisposalItem_DeleteEntries(%s)";
constexpr const char* kLastId = "SELECT FixedAssetDisposal_GetLastId()";
constexpr const char* kReferenceId = "SELECT FixedAssetDisposal_GetReferenceId(%s)";
constexpr const char* kIsReferenceExist = "SELECT FixedAssetDisposal_IsReferenceExist(%s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM FixedAsset_AssetDisposal WHERE DisposalId = %s";
constexpr const char* kGetItems = "SELECT * FROM FixedAsset_AssetDisposalItem WHERE DisposalId = %s";
// FOR UPDATE holds the header row until the transaction ends; the three columns feed the workplace
// check and the reference and document id that update and delete need.
constexpr const char* kLockRow =
    "SELECT WorkplaceId, ReferenceId, DocumentId FROM CRV_FA_Disposal WHERE DisposalId = %s FOR UPDATE";
// The acquisition's row, locked so that two disposals of one asset follow one another.
constexpr const char* kLockAcquisition =
    "SELECT WorkplaceId, AssetNo, DisposedDate FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = %s FOR UPDATE";
// Eight LIKE placeholders all take the same keyword; the ninth takes the workplace and date
// conditions.
constexpr const char* kBrowse =
    "SELECT DisposalId, DisposedDate, DisposedBy, DocumentId, ReferenceId, WorkplaceId, WorkplaceName, DepartmentId, "
    "DepartmentName, DivisionId, DivisionName, DisposalMethodId, DisposalMethodName, ReceiverId, ReceiverName FROM "
    "FixedAsset_AssetDisposal WHERE (DisposedDate LIKE %s OR DocumentId LIKE %s OR DisposedBy LIKE %s OR DepartmentId "
    "LIKE %s OR DepartmentName LIKE %s OR DivisionId LIKE %s OR DivisionName LIKE %s OR ReceiverName LIKE %s) %s";
// One row per disposal item, joined to its acquisition and its header; nineteen keyword
// placeholders precede the conditions, which filter on the acquisition's workplace only.
constexpr const char* kBrowseReport =
    "SELECT FixedAsset_AssetAcquisition.*, FixedAsset_AssetDisposalItem.ReasonId, "
    "FixedAsset_AssetDisposalItem.ReasonName, FixedAsset_AssetDisposalItem.ConditionId, "
    "FixedAsset_AssetDisposalItem.ConditionName, FixedAsset_AssetDisposalItem.DisposalValue, "
    "FixedAsset_AssetDisposal.DisposedBy, FixedAsset_AssetDisposal.ReceiverId, FixedAsset_AssetDisposal.ReceiverName "
    "FROM FixedAsset_AssetDisposalItem LEFT JOIN FixedAsset_AssetAcquisition USING (AcquisitionId)LEFT JOIN "
    "FixedAsset_AssetDisposal USING (DisposalId) WHERE ( FixedAsset_AssetAcquisition.DivisionId LIKE %s OR  "
    "FixedAsset_AssetAcquisition.DivisionName LIKE %s OR  FixedAsset_AssetAcquisition.DepartmentId LIKE %s OR  "
    "FixedAsset_AssetAcquisition.DepartmentName LIKE %s OR  CategoryName LIKE %s OR  AcquisitionDate LIKE %s OR  "
    "StartUsageDate LIKE %s OR  ReferenceNo LIKE %s OR  FixedAsset_AssetAcquisition.AssetName LIKE %s OR  "
    "FixedAsset_AssetAcquisition.AssetNo LIKE %s OR  DepreciationMethodName LIKE %s OR  "
    "FixedAsset_AssetAcquisition.DepartmentId LIKE %s OR  FixedAsset_AssetAcquisition.DepartmentName LIKE %s OR  "
    "FixedAsset_AssetAcquisition.DivisionId LIKE %s OR  FixedAsset_AssetAcquisition.DivisionName LIKE %s OR  "
    "ReceiverName LIKE %s OR  DisposalMethodId LIKE %s OR  DisposalMethodName LIKE %s OR  DisposedBy LIKE %s ) %s";

// The text with its first "%s" replaced by the value.
QString Fill(QString text, const QString& value)
{
    // Only the first placeholder is replaced: Fill("Asset %s is disposed", "A01") gives "Asset A01
    // is disposed", and a text with no "%s" comes back unchanged.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    return at < 0 ? text : text.replace(at, 2, value);
}

// A Currency value as the statements quote it.
TSqlValue Money(TAmount value)
{
    return TSql::Text(value.ToString());
}

// True only when a row comes back and its first column is non-zero; no row gives false.
bool FirstFlag(IManager& manager, const QString& sql)
{
    auto q = manager.OpenQuery(sql);
    return !q->Eof() && q->Fields(0).AsInt64() != 0;
}

// A stored transaction id; 0 when it is no number.
qint64 TransactionId(const QString& text)
{
    // " 42 " gives 42; an empty or non-numeric text gives 0.
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

// What the unit fills in of the caller's record and must put back before a rerun.
struct TFilledIn
{
    QString documentId, disposalId;
    TAmount total;
    std::vector<TEntryFixedAssetDisposalItem> items;

    // Items are copied by value, so writes into the caller's items after this leave the snapshot
    // as it came.
    explicit TFilledIn(const TEntryFixedAssetDisposal& e)
        : documentId(e.DocumentId), disposalId(e.DisposalId), total(e.DisposalValueTotal)
    {
        for (const auto& item : e.Items)
            items.push_back(*item);
    }
    void Restore(TEntryFixedAssetDisposal& e) const
    {
        e.DocumentId = documentId;
        e.DisposalId = disposalId;
        e.DisposalValueTotal = total;
        // Copies back pairwise up to the shorter of the two lists; an item added or removed in
        // between is not restored.
        for (size_t i = 0; i < items.size() && i < e.Items.size(); ++i)
            *e.Items[i] = items[i];
    }
};
}  // namespace

REGISTER_MANAGER(TFixedAssetDisposal)

IConfiguration* TFixedAssetDisposal::Configuration() const
{
    // Collaborating managers are fetched from the factory by class name on every call rather than
    // kept as members.
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICashIn* TFixedAssetDisposal::CashIn() const
{
    return Factory()->Get<ICashIn>(TCashInConstants::ManagerClassName());
}

IFixedAssetAcquisition* TFixedAssetDisposal::Acquisition() const
{
    return Factory()->Get<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
}

IFixedAssetDisposalRequest* TFixedAssetDisposal::Request() const
{
    return Factory()->Get<IFixedAssetDisposalRequest>(TFixedAssetDisposalRequestConst::ManagerClassName());
}

// ---- reading

void TFixedAssetDisposal::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    IFixedAssetDisposal::PrepareDataBrowser(dataset, filter);
    const TSqlValue k = filter.KeywordValue();
    // Conditions apply to the header's WorkplaceId and DisposedDate columns.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k,
                                     filter.Conditions({.workplace = "WorkplaceId", .date = "DisposedDate"})}),
                dataset);
}

void TFixedAssetDisposal::PrepareDataBrowserReport(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(
            kBrowseReport,
            {k, k, k, k, k, k, k, k, k, k,
             k, k, k, k, k, k, k, k, k, filter.Conditions({.workplace = "FixedAsset_AssetAcquisition.WorkplaceId"})}),
        dataset);
}

std::unique_ptr<TEntryFixedAssetDisposal> TFixedAssetDisposal::GetEntry(const QString& disposalId)
{
    // The id goes through FixedAssetIds::Bare once and the same value serves the header and the
    // item query.
    const TSqlValue id = FixedAssetIds::Bare(disposalId);
    auto entry = ReadEntry(kFixedAssetDisposalFields, TSql::Fill(kGetEntry, {id}));
    // A missing header gives nullptr without reading any items.
    if (!entry)
        return nullptr;
    // The entry's items are replaced only when ReadList returns a list; otherwise they stay as
    // ReadEntry left them.
    if (auto items = ReadList(kFixedAssetDisposalItemFields, TSql::Fill(kGetItems, {id})))
        entry->Items = std::move(*items);
    return entry;
}

bool TFixedAssetDisposal::IsReferenceExist(const QString& workplaceId, const QString& documentNo)
{
    return FirstFlag(*this, TSql::Fill(kIsReferenceExist, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
}

// ---- writing

template <typename F>
void TFixedAssetDisposal::RunOn(TEntryFixedAssetDisposal& entry, F&& work)
{
    // The snapshot is taken before any work, so it holds the record exactly as the caller passed
    // it.
    const TFilledIn incoming(entry);
    try {
        // The restore is handed to RunUnit as well as used in the catch, so every attempt of the
        // unit starts from the incoming record.
        Documents::RunUnit(*this, std::forward<F>(work), [&] { incoming.Restore(entry); });
    } catch (...) {
        // A refused save leaves the caller's record as it came: no number or id that was rolled back.
        incoming.Restore(entry);
        throw;
    }
}

void TFixedAssetDisposal::Total(TEntryFixedAssetDisposal& entry)
{
    // Starts from a default TAmount and adds each item's value: items of 100.00 and 250.50 give
    // 350.50; no items leave the default amount.
    TAmount total;
    for (const auto& item : entry.Items)
        total = total + item->DisposalValue;
    entry.DisposalValueTotal = total;
}

std::vector<TSqlValue> TFixedAssetDisposal::HeaderValues(const TEntryFixedAssetDisposal& e,
                                                         const TSqlValue& first) const
{
    // The order must match the placeholders of kAddEntry and kUpdateEntry; dates and texts are
    // typed by the TSql helper used for each.
    return {first,
            TSql::Date(e.DisposedDate),
            TSql::Text(e.DisposedBy),
            TSql::Text(e.ReferenceId),
            TSql::Text(e.WorkplaceId),
            TSql::Text(e.DepartmentId),
            TSql::Text(e.DivisionId),
            TSql::Text(e.DisposalMethodId),
            FixedAssetIds::Bare(e.ReceiverId),
            Money(e.DisposalValueTotal),
            TSql::Text(e.Notes)};
}

bool TFixedAssetDisposal::LockRow(const QString& disposalId, const QString& workplaceId, QString* referenceId,
                                  QString* documentId)
{
    auto q = OpenQuery(TSql::Fill(kLockRow, {FixedAssetIds::Bare(disposalId)}));
    // A disposal of another workplace is treated as absent, so update refuses it and delete skips
    // it.
    if (q->Eof() || q->FieldByName(QStringLiteral("WorkplaceId")).AsString() != workplaceId)
        return false;
    // The out values are written only when the row is found and the workplace matches.
    if (referenceId)
        *referenceId = q->FieldByName(QStringLiteral("ReferenceId")).AsString();
    if (documentId)
        *documentId = q->FieldByName(QStringLiteral("DocumentId")).AsString();
    return true;
}

void TFixedAssetDisposal::AddEntry(TEntryFixedAssetDisposal& entry)
{
    RunOn(entry, [&] { AddEntry_woc(entry); });
}

void TFixedAssetDisposal::AddEntry_woc(TEntryFixedAssetDisposal& entry)
{
    RequireTransaction();
    // The key setting is read per workplace, so each workplace can number its documents
    // differently.
    const QString keyId =
        Configuration()->GetConfig(ClassName(), entry.WorkplaceId, TFixedAssetDisposalConst::FlexibleKeyIdKey());
    // Drawn before the checks; a refusal rolls the number back with everything else.
    GenerateFlexibleKey(entry.WorkplaceId, keyId, entry.DocumentId, entry.DisposedDate);
    // Locked before its state is read: a second disposal or a cancellation waits for this one.
    Request()->LockEntry_woc(entry.WorkplaceId, entry.ReferenceId);
    // Closed is checked before approved, so a request that is both gets the closed message.
    if (Request()->IsClosed(entry.WorkplaceId, entry.ReferenceId))
        throw EAppError(Text(TFixedAssetDisposalConst::ReferenceDocumentHasClosedKey()));
    if (!Request()->IsApproved(entry.WorkplaceId, entry.ReferenceId))
        throw EAppError(Text(TFixedAssetDisposalConst::ReferenceDocumentNeverBeenApprovedKey()));
    // The total is recomputed from the items; the caller's value is not kept.
    Total(entry);
    ExecSQL(TSql::Fill(kAddEntry, HeaderValues(entry, TSql::Text(entry.DocumentId))));
    // The id must be set before PostItems, since each item copies it into its own DisposalId.
    entry.DisposalId = QString::number(Documents::OwnInsertId(*this, kLastId));
    PostItems(entry);
    // The request is closed only after every item has posted; a refusal before this leaves it open
    // through the rollback.
    Request()->Close_woc(entry.WorkplaceId, entry.ReferenceId);
}

void TFixedAssetDisposal::UpdateEntry(TEntryFixedAssetDisposal& entry)
{
    RunOn(entry, [&] { UpdateEntry_woc(entry); });
}

void TFixedAssetDisposal::UpdateEntry_woc(TEntryFixedAssetDisposal& entry)
{
    RequireTransaction();
    QString referenceId, documentId;
    if (!LockRow(entry.DisposalId, entry.WorkplaceId, &referenceId, &documentId))
        throw EAppError(Text(TFixedAssetDisposalConst::EntryDoesNotExistKey()));
    // The closed request belongs to the stored reference: another one would stay approved while
    // this one stayed closed.
    if (entry.ReferenceId.trimmed() != referenceId)
        throw EAppError(Text(TFixedAssetDisposalConst::ReferenceCannotChangeKey()));
    Total(entry);
    // The document number always comes from the stored row, overwriting whatever the caller sent.
    entry.DocumentId = documentId;
    ExecSQL(TSql::Fill(kUpdateEntry, HeaderValues(entry, FixedAssetIds::Bare(entry.DisposalId))));
    // Undo reads the stored items, so it must run before kDeleteItems: otherwise the old cash-ins
    // would stay and PostItem would refuse each asset as already disposed.
    Undo(entry.DisposalId);
    ExecSQL(TSql::Fill(kDeleteItems, {FixedAssetIds::Bare(entry.DisposalId)}));
    PostItems(entry);
}

void TFixedAssetDisposal::DeleteEntry(const QString& workplaceId, const QString& disposalId)
{
    Documents::RunUnit(*this, [&] { DeleteEntry_woc(workplaceId, disposalId); });
}

void TFixedAssetDisposal::DeleteEntry_woc(const QString& workplaceId, const QString& disposalId)
{
    RequireTransaction();
    // Only the workplace's own disposal: its request of the same number is the one reopened.
    if (disposalId.trimmed().isEmpty() || !LockRow(disposalId, workplaceId))
        return;
    Undo(disposalId);
    // The reference is read before the delete, while the row still exists; no row gives an empty
    // reference.
    auto q = OpenQuery(TSql::Fill(kReferenceId, {FixedAssetIds::Bare(disposalId)}));
    const QString referenceId = q->Eof() ? QString() : q->Fields(0).AsString();
    ExecSQL(TSql::Fill(kDeleteEntry, {FixedAssetIds::Bare(disposalId)}));
    Request()->Disclose_woc(workplaceId, referenceId);
}

void TFixedAssetDisposal::Undo(const QString& disposalId)
{
    // Works from the stored document, not from the caller's record, so the cash-ins removed are
    // the ones actually booked.
    const auto stored = GetEntry(disposalId);
    if (!stored)
        return;
    for (const auto& item : stored->Items) {
        // An unparsable stored transaction id reaches the cash-in manager as 0.
        CashIn()->DeleteEntry_woc(true, TransactionId(item->CashInReferenceId));
        // A null QDate clears the disposed date, so the asset can be disposed again.
        Acquisition()->UpdateDisposedDate_woc(item->AcquisitionId, QDate());
    }
}

// ---- posting

TFixedAssetDisposal::TPosting TFixedAssetDisposal::ReadPosting(const QString& workplaceId) const
{
    const QString own = TFixedAssetDisposalConst::ManagerClassName();
    const QString common = TCommonConstants::ConfigurationOwner();
    const QString acquisition = TFixedAssetAcquisitionConst::ManagerClassName();
    // One statement for the eight settings of every asset of the document.
    const QStringList v = Configuration()->GetConfigs(
        workplaceId, {{own, TFixedAssetDisposalConst::CashAccountIdKey()},
                      {own, TFixedAssetDisposalConst::RevenueObjectIdKey()},
                      {own, TFixedAssetDisposalConst::AnnotationKey()},
                      {common, TCommonConstants::ObjectIdSystemTransactionKey()},
                      {common, TCommonConstants::SubjectIdSystemTransactionKey()},
                      {TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey()},
                      {acquisition, TFixedAssetAcquisitionConst::AccumulatedDepreciationAccountIdKey()},
                      {acquisition, TFixedAssetAcquisitionConst::AmortizationAccountIdKey()}});
    // A shorter result yields empty settings for the missing positions instead of reading past the
    // list.
    const auto at = [&](int i) { return i < v.size() ? v[i] : QString(); };
    TPosting p;
    p.cashAccount = at(0);
    p.revenueAccount = at(1);
    p.annotation = at(2);
    p.objectId = at(3);
    p.subjectId = at(4);
    p.baseCurrency = at(5);
    p.accumulatedAccount = at(6);
    p.amortizationAccount = at(7);
    return p;
}

void TFixedAssetDisposal::PostItems(TEntryFixedAssetDisposal& entry)
{
    // The settings are read once per document and shared by all its items.
    const TPosting posting = ReadPosting(entry.WorkplaceId);
    for (auto& item : entry.Items)
        PostItem(entry, posting, *item);
}

void TFixedAssetDisposal::PostItem(const TEntryFixedAssetDisposal& entry, const TPosting& posting,
                                   TEntryFixedAssetDisposalItem& item)
{
    item.DisposalId = entry.DisposalId;
    auto row = OpenQuery(TSql::Fill(kLockAcquisition, {FixedAssetIds::Bare(item.AcquisitionId)}));
    // An acquisition of another workplace is refused as if it did not exist.
    if (row->Eof() || row->FieldByName(QStringLiteral("WorkplaceId")).AsString() != entry.WorkplaceId)
        throw EAppError(Text(TFixedAssetDisposalConst::AssetAcquisitionEntryDoesNotExistKey()));
    // AssetNo is taken before the checks so that their messages can name the asset.
    item.AssetNo = row->FieldByName(QStringLiteral("AssetNo")).AsString();
    // Disposed by another document; this one's own were cleared by the undo before.
    if (!row->FieldByName(QStringLiteral("DisposedDate")).IsNull())
        throw EAppError(Fill(Text(TFixedAssetDisposalConst::AssetAlreadyDisposedKey()), item.AssetNo));
    // A negative cash-in would pay money out of the cash account.
    if (item.DisposalValue < TAmount())
        throw EAppError(Fill(Text(TFixedAssetDisposalConst::NegativeDisposalValueKey()), item.AssetNo));
    const auto helper = Acquisition()->GetEntryHelperDisposal(item.AcquisitionId);
    if (!helper)
        throw EAppError(Text(TFixedAssetDisposalConst::AssetAcquisitionEntryDoesNotExistKey()));
    item.AcquisitionCost = helper->AcquisitionCost;
    item.AccumulatedDepreciationCost = helper->AccumulatedDepreciationCost;
    // From the two rounded base amounts, so that the three lines add up to the disposal value.
    item.BookValue = helper->AcquisitionCost - helper->AccumulatedDepreciationCost;
    item.FixedAssetAccountId = helper->FixedAssetAccountId;
    // IsTangiable picks the account of the second cash-in line: accumulated depreciation for
    // tangible assets, amortization otherwise.
    item.IsTangiable = helper->IsTangiable;

    // The AssetNo placeholder of the configured annotation is filled with this item's asset
    // number; the same text goes on the header and every line.
    const QString annotation = TUtils::FillAnnotation(posting.annotation, {{QStringLiteral("AssetNo"), item.AssetNo}});
    TEntryCashIn doc;
    doc.szCashTypeId = TCashTypeConstants::FixedAssetDisposal();
    // The cash-in id is the disposal prefix plus the trimmed acquisition id.
    doc.szCashInId = TCommonConstants::ReferencePrefixFDIS() + item.AcquisitionId.trimmed();
    doc.szWorkplaceId = entry.WorkplaceId;
    doc.szObjectId = posting.objectId;
    // The cash-in is dated at midnight of the disposal date.
    doc.dtmDate = QDateTime(entry.DisposedDate, QTime(0, 0));
    doc.szPayerId = TCommonConstants::SystemText();
    doc.szGiroStatusId = TGiroStatusConstants::Cleared();
    doc.szAnnotation = annotation;
    doc.szAccountId = posting.cashAccount;
    doc.decAmount = item.DisposalValue;
    doc.szCurrencyId = posting.baseCurrency;
    // The amount is in the base currency, hence a rate of 1.
    doc.decExchangeRate = 1.0;
    // Cost 1000.00 and accumulated 400.00 give book value 600.00; with disposal value 650.00 the
    // lines are 1000.00, -400.00 and 50.00, which add up to the cash-in's 650.00. A value below
    // book makes the revenue line negative.
    const std::pair<QString, TAmount> lines[] = {
        {item.FixedAssetAccountId, item.AcquisitionCost},
        {item.IsTangiable ? posting.accumulatedAccount : posting.amortizationAccount,
         -item.AccumulatedDepreciationCost},
        {posting.revenueAccount, item.DisposalValue - item.BookValue},
    };
    for (const auto& [accountId, amount] : lines) {
        auto line = std::make_unique<TEntryCashInItem>();
        line->szWorkplaceId = doc.szWorkplaceId;
        line->szAnnotation = doc.szAnnotation;
        line->szSubjectId = posting.subjectId;
        line->decExchangeRate = doc.decExchangeRate;
        line->szAccountId = accountId;
        line->decAmount = amount;
        doc.Items.push_back(std::move(line));
    }
    CashIn()->AddEntry_woc(doc, false);
    // The transaction id is read right after the add and stored with the item; Undo later uses it
    // to delete this cash-in.
    const qint64 transactionId = CashIn()->GetLastTransactionId();
    item.CashInReferenceId = QString::number(transactionId);

    ExecSQL(TSql::Fill(kAddItem, {FixedAssetIds::Bare(item.DisposalId), FixedAssetIds::Bare(item.AcquisitionId),
                                  TSql::Text(item.ReasonId), TSql::Text(item.ConditionId), Money(item.BookValue),
                                  Money(item.DisposalValue), TSql::Int(transactionId)}));
    // Marking the asset disposed makes PostItem of any other document refuse it until Undo clears
    // the date.
    Acquisition()->UpdateDisposedDate_woc(item.AcquisitionId, entry.DisposedDate);
}
