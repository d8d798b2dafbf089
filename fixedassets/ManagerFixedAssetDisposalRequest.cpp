/*
 * Keeps disposal requests and their items through a life cycle: a request waits, is approved, and
 * is closed by a disposal. Reads go through fixed views and stored functions. Each public write
 * runs in a Documents::RunUnit, where LockState first locks the request row with FOR UPDATE and
 * reads its state. Update, delete and cancelling an approval also ask the disposal manager whether
 * a disposal refers to the request's workplace and number, and refuse if one does. The _woc calls
 * open no unit and require a transaction that is already open.
 */
#include "fixedassets/ManagerFixedAssetDisposalRequest.h"

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "fixedassets/FixedAssetIds.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kAddEntry = "CALL FixedAssetDisposalRequest_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL FixedAssetDisposalRequest_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL FixedAssetDisposalRequest_DeleteEntry(%s)";
constexpr const char* kApprove = "CALL FixedAssetDisposalRequest_Approve(%s, %s)";
constexpr const char* kCancelApproval = "CALL FixedAssetDisposalRequest_CanceApproval(%s)";
constexpr const char* kClose = "CALL FixedAssetDisposalRequest_Close(%s, %s)";
constexpr const char* kDisclose = "CALL FixedAssetDisposalRequest_Disclose(%s, %s)";
constexpr const char* kAddItem = "CALL FixedAssetDisposalRequestItem_AddEntry(%s, %s, %s, %s)";
constexpr const char* kDeleteItems = "CALL FixedAssetDisposalRequestItem_DeleteEntries(%s)";
// Read through Documents::OwnInsertId right after the insert to learn the new request's id.
constexpr const char* kLastId = "SELECT FixedAssetDisposalRequest_GetLastId()";
constexpr const char* kGetId = "SELECT FixedAssetDisposalRequest_GetId(%s, %s)";
constexpr const char* kIsEntryExist = "SELECT FixedAssetDisposalRequest_IsEntryExist(%s, %s)";
constexpr const char* kIsApproved = "SELECT FixedAssetDisposalRequest_IsApproved(%s, %s)";
constexpr const char* kIsClosed = "SELECT FixedAssetDisposalRequest_IsClosed(%s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM FixedAsset_AssetDisposalRequest WHERE RequestId = %s";
constexpr const char* kGetItems = "SELECT * FROM FixedAsset_AssetDisposalRequestItem WHERE RequestId = %s";
// FOR UPDATE holds the row until the unit ends; the state is derived from IsClosed and
// ApprovedDate.
constexpr const char* kLockById =
    "SELECT WorkplaceId, DocumentNo, ApprovedDate, IsClosed FROM CRV_FA_DisposalRequest WHERE RequestId = %s FOR "
    "UPDATE";
constexpr const char* kLockByNumber =
    "SELECT RequestId FROM CRV_FA_DisposalRequest WHERE WorkplaceId = %s AND DocumentNo = %s FOR UPDATE";
// Nine keyword slots, one per searched column, are followed by the filter's workplace and
// requested-date conditions; the newest ids come first.
constexpr const char* kBrowse =
    "SELECT RequestId, IsClosed, DocumentNo, RequestedDate, RequestedBy, DepartmentId, DepartmentName, DivisionId, "
    "DivisionName, ApprovedDate, Notes FROM FixedAsset_AssetDisposalRequest WHERE (DocumentNo LIKE %s OR "
    "RequestedDate LIKE %s OR RequestedBy LIKE %s OR DepartmentId LIKE %s OR DepartmentName LIKE %s OR DivisionId "
    "LIKE %s OR DivisionName LIKE %s OR ApprovedDate LIKE %s OR Notes LIKE %s) %s ORDER BY RequestId DESC";

// Reads the first column of the first row as a flag: true only for a row with a nonzero value,
// false for no row or zero.
bool FirstFlag(IManager& manager, const QString& sql)
{
    auto q = manager.OpenQuery(sql);
    return !q->Eof() && q->Fields(0).AsInt64() != 0;
}
}  // namespace

REGISTER_MANAGER(TFixedAssetDisposalRequest)

IFixedAssetDisposal* TFixedAssetDisposalRequest::Disposal() const
{
    return Factory()->Get<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
}

// ---- reading

void TFixedAssetDisposalRequest::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The interface's own preparation runs first, then the dataset is reopened with this manager's
    // statement.
    IFixedAssetDisposalRequest::PrepareDataBrowser(dataset, filter);
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k, k,
                                     filter.Conditions({.workplace = "WorkplaceId", .date = "RequestedDate"})}),
                dataset);
}

std::unique_ptr<TEntryFixedAssetDisposalRequest> TFixedAssetDisposalRequest::GetEntry(const QString& requestId)
{
    const TSqlValue id = FixedAssetIds::Bare(requestId);
    auto entry = ReadEntry(kFixedAssetDisposalRequestFields, TSql::Fill(kGetEntry, {id}));
    // When there is no request row, nothing is returned and no items are read.
    if (!entry)
        return nullptr;
    // Items are attached only when a list comes back; otherwise Items stays as the entry was
    // built.
    if (auto items = ReadList(kFixedAssetDisposalRequestItemFields, TSql::Fill(kGetItems, {id})))
        entry->Items = std::move(*items);
    return entry;
}

std::unique_ptr<TEntryFixedAssetDisposalRequest> TFixedAssetDisposalRequest::GetEntryByDocumentId(
    const QString& workplaceId, const QString& documentNo)
{
    auto q = OpenQuery(TSql::Fill(kGetId, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
    return GetEntry(q->Eof() ? QString() : q->Fields(0).AsString());
}

bool TFixedAssetDisposalRequest::IsEntryExist(const QString& workplaceId, const QString& documentNo)
{
    return FirstFlag(*this, TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
}

bool TFixedAssetDisposalRequest::IsApproved(const QString& workplaceId, const QString& documentNo)
{
    return FirstFlag(*this, TSql::Fill(kIsApproved, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
}

bool TFixedAssetDisposalRequest::IsClosed(const QString& workplaceId, const QString& documentNo)
{
    return FirstFlag(*this, TSql::Fill(kIsClosed, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
}

// ---- state

TFixedAssetDisposalRequest::TState TFixedAssetDisposalRequest::LockState(const QString& requestId, QString* workplaceId,
                                                                         QString* documentNo)
{
    // Missing returns before any output is written, so the caller's workplace and number keep
    // their old values.
    auto q = OpenQuery(TSql::Fill(kLockById, {FixedAssetIds::Bare(requestId)}));
    if (q->Eof())
        return TState::Missing;
    if (workplaceId)
        *workplaceId = q->FieldByName(QStringLiteral("WorkplaceId")).AsString();
    if (documentNo)
        *documentNo = q->FieldByName(QStringLiteral("DocumentNo")).AsString();
    // Closed is tested before approval, so a closed request reports Closed even when it has an
    // approved date.
    if (q->FieldByName(QStringLiteral("IsClosed")).AsInt64() != 0)
        return TState::Closed;
    return q->FieldByName(QStringLiteral("ApprovedDate")).IsNull() ? TState::Waiting : TState::Approved;
}

void TFixedAssetDisposalRequest::RequireWaiting(TState state)
{
    // Closed is refused with the text for a request referred to by a disposal.
    switch (state) {
        case TState::Missing:
            throw EAppError(Text(TFixedAssetDisposalRequestConst::EntryDoesNotExistKey()));
        case TState::Closed:
            throw EAppError(Text(TFixedAssetDisposalRequestConst::ReferedByDisposalDocumentKey()));
        case TState::Approved:
            throw EAppError(Text(TFixedAssetDisposalRequestConst::AlreadyApprovedKey()));
        case TState::Waiting:
            break;
    }
}

bool TFixedAssetDisposalRequest::LockEntry_woc(const QString& workplaceId, const QString& documentNo)
{
    // The lock taken below lasts until the caller's commit or rollback.
    RequireTransaction();
    return !OpenQuery(TSql::Fill(kLockByNumber, {TSql::Text(workplaceId), TSql::Text(documentNo)}))->Eof();
}

// ---- writing

void TFixedAssetDisposalRequest::AddItems(const TEntryFixedAssetDisposalRequest& entry, const QString& requestId)
{
    // Makes one call per item under the given request id; an empty list writes no items.
    for (const auto& item : entry.Items)
        ExecSQL(TSql::Fill(kAddItem, {FixedAssetIds::Bare(requestId), FixedAssetIds::Bare(item->AcquisitionId),
                                      TSql::Text(item->ReasonId), TSql::Text(item->ConditionId)}));
}

void TFixedAssetDisposalRequest::AddEntry(TEntryFixedAssetDisposalRequest& entry)
{
    // The number and id are saved so that a failed or rerun unit leaves the record as the caller
    // sent it.
    const QString documentNo = entry.DocumentNo;
    const QString requestId = entry.RequestId;
    const auto restore = [&] {
        entry.DocumentNo = documentNo;
        entry.RequestId = requestId;
    };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                // The numbering key id is read from the workplace's configuration for this class
                // each time the unit runs.
                const QString keyId = Factory()
                                          ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                          ->GetConfig(ClassName(), entry.WorkplaceId,
                                                      TFixedAssetDisposalRequestConst::FlexibleKeyIdKey());
                GenerateFlexibleKey(entry.WorkplaceId, keyId, entry.DocumentNo, entry.RequestedDate);
                ExecSQL(TSql::Fill(kAddEntry, kFixedAssetDisposalRequestFields.Values(entry)));
                // The new id comes from the insert on this connection, and the items are written
                // under it.
                entry.RequestId = QString::number(Documents::OwnInsertId(*this, kLastId));
                AddItems(entry, entry.RequestId);
            },
            restore);
    } catch (...) {
        restore();  // no number or id that was rolled back
        throw;
    }
    // The in-memory items take the new request id only after the unit succeeds.
    for (auto& item : entry.Items)
        item->RequestId = entry.RequestId;
}

void TFixedAssetDisposalRequest::UpdateEntry(const TEntryFixedAssetDisposalRequest& entry)
{
    Documents::RunUnit(*this, [&] {
        QString workplaceId, documentNo;
        // Locking before the reference check keeps a disposal from slipping in between the check
        // and the write.
        const TState state = LockState(entry.RequestId, &workplaceId, &documentNo);
        // A stale dialog must not change the assets or the approver of an approved request.
        if (state != TState::Missing && Disposal()->IsReferenceExist(workplaceId, documentNo))
            throw EAppError(Text(TFixedAssetDisposalRequestConst::ReferedByDisposalDocumentKey()));
        // A missing request skips the reference check and is refused here.
        RequireWaiting(state);
        std::vector<TSqlValue> values{FixedAssetIds::Bare(entry.RequestId)};
        const auto written = kFixedAssetDisposalRequestFields.Values(entry);
        // The record's first written field is skipped, and the procedure gets the bare request id
        // in its place.
        values.insert(values.end(), written.begin() + 1, written.end());  // the number stays
        ExecSQL(TSql::Fill(kUpdateEntry, values));
        // Items are replaced wholesale: every stored item is deleted and the record's list is
        // added again, so an update with no items leaves none.
        ExecSQL(TSql::Fill(kDeleteItems, {FixedAssetIds::Bare(entry.RequestId)}));
        AddItems(entry, entry.RequestId);
    });
}

void TFixedAssetDisposalRequest::DeleteEntry(const QString& requestId)
{
    Documents::RunUnit(*this, [&] {
        QString workplaceId, documentNo;
        const TState state = LockState(requestId, &workplaceId, &documentNo);
        // Uses the same order as UpdateEntry: lock, then check references, then require a waiting
        // request.
        if (state != TState::Missing && Disposal()->IsReferenceExist(workplaceId, documentNo))
            throw EAppError(Text(TFixedAssetDisposalRequestConst::ReferedByDisposalDocumentKey()));
        RequireWaiting(state);
        ExecSQL(TSql::Fill(kDeleteEntry, {FixedAssetIds::Bare(requestId)}));
    });
}

void TFixedAssetDisposalRequest::Approve(const QString& requestId, const QString& approvedBy)
{
    Documents::RunUnit(*this, [&] {
        // Only a waiting request can be approved; one that is already approved is refused, not
        // approved again.
        RequireWaiting(LockState(requestId));
        ExecSQL(TSql::Fill(kApprove, {FixedAssetIds::Bare(requestId), TSql::Text(approvedBy)}));
    });
}

void TFixedAssetDisposalRequest::CancelApproval(const QString& requestId)
{
    Documents::RunUnit(*this, [&] {
        QString workplaceId, documentNo;
        // Locked first: a disposal adding meanwhile waits, then finds the approval gone.
        const TState state = LockState(requestId, &workplaceId, &documentNo);
        // A waiting request is not refused here; only missing, closed or referred requests are.
        if (state == TState::Missing)
            throw EAppError(Text(TFixedAssetDisposalRequestConst::EntryDoesNotExistKey()));
        if (state == TState::Closed || Disposal()->IsReferenceExist(workplaceId, documentNo))
            throw EAppError(Text(TFixedAssetDisposalRequestConst::ReferedByDisposalDocumentKey()));
        ExecSQL(TSql::Fill(kCancelApproval, {FixedAssetIds::Bare(requestId)}));
    });
}

void TFixedAssetDisposalRequest::Close_woc(const QString& workplaceId, const QString& documentNo)
{
    // Addresses the request by workplace and document number inside the caller's transaction.
    RequireTransaction();
    ExecSQL(TSql::Fill(kClose, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
}

void TFixedAssetDisposalRequest::Disclose_woc(const QString& workplaceId, const QString& documentNo)
{
    // As with Close_woc, runs only inside an open transaction and finds the request by workplace
    // and number.
    RequireTransaction();
    ExecSQL(TSql::Fill(kDisclose, {TSql::Text(workplaceId), TSql::Text(documentNo)}));
}
