/*
 * Declares the receiver manager's browse, read, pair and write calls. Only GetEntryPairData takes
 * a workplace; the others take a receiver id or a record.
 */
#pragma once

#include "fixedassets/InterfaceFixedAssetDisposalReceiver.h"

// The disposal receivers of the workplaces.
class TFixedAssetDisposalReceiver : public IFixedAssetDisposalReceiver
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryFixedAssetDisposalReceiver> GetEntry(const QString& receiverId) override;
    std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId) override;
    void AddEntry(const TEntryFixedAssetDisposalReceiver& entry) override;
    void UpdateEntry(const TEntryFixedAssetDisposalReceiver& entry) override;
    void DeleteEntry(const QString& receiverId) override;
};
