/*
 * Declares the category manager's overrides of IFixedAssetCategory: browsing, reading one entry or
 * the id-name pairs, checking existence and writing; none of them takes a workplace id.
 */
#pragma once

#include "fixedassets/InterfaceFixedAssetCategory.h"

// The asset categories, shared by all workplaces.
class TFixedAssetCategory : public IFixedAssetCategory
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryFixedAssetCategory> GetEntry(const QString& categoryId) override;
    std::unique_ptr<TPairList> GetEntryPairData() override;
    bool IsEntryExist(const QString& categoryId) override;
    void AddEntry(const TEntryFixedAssetCategory& entry) override;
    void UpdateEntry(const TEntryFixedAssetCategory& entry) override;
    void DeleteEntry(const QString& categoryId) override;
};
