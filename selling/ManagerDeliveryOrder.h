#pragma once

#include "selling/InterfaceDeliveryOrder.h"

// The delivery orders and their lines.
class TDeliveryOrder : public IDeliveryOrder
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(TEntryDeliveryOrder& entry) override;
    void UpdateEntry(TEntryDeliveryOrder& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& doId) override;
    void SetStatus(const QString& workplaceId, const QString& doId, const QString& statusId) override;
    std::unique_ptr<TEntryDeliveryOrder> GetEntry(const QString& workplaceId, const QString& doId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& doId) override;
    bool IsEntryExistByReferenceId(const QString& workplaceId, const QString& soId) override;
    bool IsOpen(const QString& workplaceId, const QString& doId) override;
    void GetReferenceId(const QString& workplaceId, const QString& doId, QString& referenceId) override;
    void GetUomTypeId(const QString& workplaceId, const QString& doId, QString& uomTypeId) override;

private:
    // Sets an empty stock row id to "0" in the record and refuses one that is no whole number.
    void NormalizeStockIds(TEntryDeliveryOrder& entry) const;
    // Locks the sales order the delivery order refers to, so that its update cannot pass this one.
    void LockReference(const TEntryDeliveryOrder& entry);
    void AddItems(const TEntryDeliveryOrder& entry);
    QString FirstColumn(const QString& sql);

    QString fInsufficientStock;
    QString fClosed;
};
