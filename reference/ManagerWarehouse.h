/*
 * Declares the warehouse manager behind IWarehouse. It browses warehouses, gives workplace-scoped
 * id/name pairs and looks up names. It also reads, adds, updates and deletes one warehouse, keyed
 * by workplace id and warehouse id.
 */
#pragma once

#include "reference/InterfaceWarehouse.h"

// The warehouses of each workplace.
class TWarehouse : public IWarehouse
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId) override;
    void GetWarehouseName(const QString& workplaceId, const QString& warehouseId, QString& name) override;
    std::unique_ptr<TEntryWarehouse> GetEntry(const QString& workplaceId, const QString& warehouseId) override;
    void AddEntry(const TEntryWarehouse& entry) override;
    void UpdateEntry(const TEntryWarehouse& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& warehouseId) override;
};
