#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the warehouse manager.
class TWarehouseConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TWarehouse"); }
};

// A warehouse of a workplace.
class TEntryWarehouse : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryWarehouse)
public:
    QString szWarehouseName;
    QString szDescription;
    QString szWorkplaceId;
    QString szWarehouseId;
    QString szWorkplaceName;
};

// The record against View_Warehouse_Warehouse, in the order the writing procedures take it.
inline const TFieldMap<TEntryWarehouse> kWarehouseFields = {
    {"szWorkplaceId", &TEntryWarehouse::szWorkplaceId},
    {"szWarehouseId", &TEntryWarehouse::szWarehouseId},
    {"szWarehouseName", &TEntryWarehouse::szWarehouseName},
    {"szDescription", &TEntryWarehouse::szDescription},
    {"szWorkplaceName", &TEntryWarehouse::szWorkplaceName, TFieldUse::Read},
};

// The warehouses, per workplace. Each write is its own transaction; lists without rows come back
// as nullptr.
class IWarehouse : public IManager
{
public:
    virtual std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId) = 0;
    virtual void GetWarehouseName(const QString& workplaceId, const QString& warehouseId, QString& name) = 0;
    virtual std::unique_ptr<TEntryWarehouse> GetEntry(const QString& workplaceId, const QString& warehouseId) = 0;
    virtual void AddEntry(const TEntryWarehouse& entry) = 0;
    virtual void UpdateEntry(const TEntryWarehouse& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& warehouseId) = 0;
};
