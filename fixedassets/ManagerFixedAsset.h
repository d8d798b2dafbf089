/*
 * Declares the asset manager: a keyword browser, reading an asset or only its name, and adding,
 * updating and deleting an asset, each write in its own transaction.
 */
#pragma once

#include "fixedassets/InterfaceFixedAsset.h"

// The assets of the workplaces.
class TFixedAsset : public IFixedAsset
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryFixedAsset> GetEntry(const QString& assetId) override;
    QString GetAssetName(const QString& assetId) override;
    void AddEntry(const TEntryFixedAsset& entry) override;
    void UpdateEntry(const TEntryFixedAsset& entry) override;
    void DeleteEntry(const QString& assetId) override;
};
