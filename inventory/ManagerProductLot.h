/*
 * Declares the lot manager's IProductLot overrides; every read, delete and existence check takes
 * the product id and the lot id together.
 */
#pragma once

#include "inventory/InterfaceProductLot.h"

// The product lots against their view and procedures.
class TProductLot : public IProductLot
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(const TEntryProductLot& entry) override;
    void UpdateEntry(const TEntryProductLot& entry) override;
    void DeleteEntry(const QString& productId, const QString& lotId) override;
    std::unique_ptr<TEntryProductLot> GetEntry(const QString& productId, const QString& lotId) override;
    // Reads its answer by column position, not through SelectFlag.
    bool IsEntryExist(const QString& productId, const QString& lotId) override;
};
