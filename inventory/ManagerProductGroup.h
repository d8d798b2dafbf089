/*
 * Declares the product-group manager's overrides of IProductGroup, one each for browsing, reading,
 * the pair list, the name lookup, the existence check and the writes, all defined in
 * ManagerProductGroup.cpp.
 */
#pragma once

#include "inventory/InterfaceProductGroup.h"

// The product groups against their view and procedures.
class TProductGroup : public IProductGroup
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    std::unique_ptr<TEntryProductGroup> GetEntry(const QString& productGroupId) override;
    std::unique_ptr<TPairList> GetEntryPairData() override;
    // Returns the name through its second argument, not as a value.
    void GetProductGroupName(const QString& productGroupId, QString& name) override;
    bool IsEntryExist(const QString& productGroupId) override;
    void AddEntry(const TEntryProductGroup& entry) override;
    void UpdateEntry(const TEntryProductGroup& entry) override;
    void DeleteEntry(const QString& productGroupId) override;
};
