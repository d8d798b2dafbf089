/*
 * Declares the disposal request manager. The public calls read, test and change requests. The _woc
 * calls work inside a caller's transaction and find a request by workplace and document number.
 * The private helpers lock a request, judge its state and reach the disposal manager.
 */
#pragma once

#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"

// Only a pointer to the disposal manager is needed here.
class IFixedAssetDisposal;

// The disposal requests of the workplaces and their approval.
class TFixedAssetDisposalRequest : public IFixedAssetDisposalRequest
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryFixedAssetDisposalRequest> GetEntry(const QString& requestId) override;
    std::unique_ptr<TEntryFixedAssetDisposalRequest> GetEntryByDocumentId(const QString& workplaceId,
                                                                          const QString& documentNo) override;
    bool IsEntryExist(const QString& workplaceId, const QString& documentNo) override;
    bool IsApproved(const QString& workplaceId, const QString& documentNo) override;
    bool IsClosed(const QString& workplaceId, const QString& documentNo) override;
    void AddEntry(TEntryFixedAssetDisposalRequest& entry) override;
    void UpdateEntry(const TEntryFixedAssetDisposalRequest& entry) override;
    void DeleteEntry(const QString& requestId) override;
    void Approve(const QString& requestId, const QString& approvedBy) override;
    void CancelApproval(const QString& requestId) override;
    void Close_woc(const QString& workplaceId, const QString& documentNo) override;
    void Disclose_woc(const QString& workplaceId, const QString& documentNo) override;
    bool LockEntry_woc(const QString& workplaceId, const QString& documentNo) override;

private:
    // These are the four states LockState reports. Closed takes precedence over an approval date,
    // and Missing means there is no row.
    enum class TState { Missing, Waiting, Approved, Closed };
    // Locks the request's row to the end of the transaction and reads its state there.
    TState LockState(const QString& requestId, QString* workplaceId = nullptr, QString* documentNo = nullptr);
    // Refuses, with the manager's texts, every state but a waiting request.
    void RequireWaiting(TState state);
    // Fetched from the factory on each call rather than held.
    IFixedAssetDisposal* Disposal() const;
    // Writes each item under the given id; UpdateEntry deletes the stored items before calling it.
    void AddItems(const TEntryFixedAssetDisposalRequest& entry, const QString& requestId);
};
