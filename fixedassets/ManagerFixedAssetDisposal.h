#pragma once

#include "fixedassets/InterfaceFixedAssetDisposal.h"

class ICashIn;
class IConfiguration;
class IFixedAssetAcquisition;
class IFixedAssetDisposalRequest;

// The disposals and the cash-ins that book them, one per disposed asset.
class TFixedAssetDisposal : public IFixedAssetDisposal
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryFixedAssetDisposal> GetEntry(const QString& disposalId) override;
    bool IsReferenceExist(const QString& workplaceId, const QString& documentNo) override;
    void AddEntry(TEntryFixedAssetDisposal& entry) override;
    void UpdateEntry(TEntryFixedAssetDisposal& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& disposalId) override;
    void PrepareDataBrowserReport(TQuery& dataset, const TBrowseFilter& filter) override;

private:
    // What posting reads once per document: the settings of the disposal's workplace.
    struct TPosting
    {
        QString cashAccount, revenueAccount, annotation, objectId, subjectId, baseCurrency;
        QString accumulatedAccount, amortizationAccount;
    };
    IConfiguration* Configuration() const;
    ICashIn* CashIn() const;
    IFixedAssetAcquisition* Acquisition() const;
    IFixedAssetDisposalRequest* Request() const;
    // Runs a writing unit on the record, putting back what the unit fills in before a rerun and
    // after a failure.
    template <typename F>
    void RunOn(TEntryFixedAssetDisposal& entry, F&& work);
    // Gives the record the sum of its items' values, whatever the caller sent.
    void Total(TEntryFixedAssetDisposal& entry);
    std::vector<TSqlValue> HeaderValues(const TEntryFixedAssetDisposal& entry, const TSqlValue& first) const;
    TPosting ReadPosting(const QString& workplaceId) const;
    void AddEntry_woc(TEntryFixedAssetDisposal& entry);
    void UpdateEntry_woc(TEntryFixedAssetDisposal& entry);
    void DeleteEntry_woc(const QString& workplaceId, const QString& disposalId);
    void PostItems(TEntryFixedAssetDisposal& entry);
    void PostItem(const TEntryFixedAssetDisposal& entry, const TPosting& posting, TEntryFixedAssetDisposalItem& item);
    // Deletes the stored cash-ins and clears the disposed dates; nothing when there is no such disposal.
    void Undo(const QString& disposalId);
    // Locks the disposal's row; false when there is none in the workplace.
    bool LockRow(const QString& disposalId, const QString& workplaceId, QString* referenceId = nullptr,
                 QString* documentId = nullptr);
};
