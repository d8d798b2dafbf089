#pragma once

#include "selling/InterfaceDeliveryOrder.h"
#include "selling/OrderManager.h"

class IStock;

// The delivery orders and their lines.
class TDeliveryOrder : public TOrderManager<IDeliveryOrder>
{
public:
    TDeliveryOrder();
    void LoadTexts() override;
    void AddEntry(TEntryDeliveryOrder& entry) override;
    void UpdateEntry(TEntryDeliveryOrder& entry) override;
    std::unique_ptr<TEntryDeliveryOrder> GetEntry(const QString& workplaceId, const QString& doId) override;
    bool IsEntryExistByReferenceId(const QString& workplaceId, const QString& soId) override;
    bool IsOpen(const QString& workplaceId, const QString& doId) override;

private:
    // Sets an empty stock row id to "0" in the record and refuses one that is no whole number.
    void NormalizeStockIds(TEntryDeliveryOrder& entry) const;
    // Locks the sales order the delivery order refers to, so that its update cannot pass this one.
    void LockReference(const TEntryDeliveryOrder& entry);
    void AddItems(const TEntryDeliveryOrder& entry);
    IStock* Stock() const;
    // Locks the rows the lines draw on (in id order) and checks each line against what its row has
    // available; on an update each stored line of the order gives its quantity back to its own row.
    void CheckStock(const TEntryDeliveryOrder& entry, bool giveBackStoredLines);
    // After the lines are written: the rows several lines draw on hold them all.
    void CheckRowsDrawnTwice(const TEntryDeliveryOrder& entry);

    QString fInsufficientStock;
    QString fStockHasMoved;
};
