#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the delivery order manager, its settings and
// its message.
class TDeliveryOrderConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDeliveryOrder"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for delivery order"); }
    static QString ReturnFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for delivery order return"); }
    static QString FreeDemurrageKey() { return QStringLiteral("Free demurrage"); }
    static QString ProductUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientStockKey() { return QStringLiteral("Exception__InsufficientStock"); }
    // Words the stock ledger's check at the commit: a row the order draws on went or changed.
    static QString StockHasMovedKey() { return QStringLiteral("Exception__StockHasMoved"); }
    // A Closed or Canceled order is read-only: an update from a dialog opened before is refused.
    static QString ClosedKey() { return QStringLiteral("Exception__OrderClosed"); }
};

// A delivery order: Key holds its id (szDOId); szReferenceId is the sales order it ships.
class TEntryDeliveryOrder : public TEntryOrderDocument
{
    CRV_ENTRY_CLASS(TEntryDeliveryOrder)
public:
    void ClearItems() override { Items.clear(); }

    QString szWarehouseId;
    QString szWarehouseName;
};

// A line of a delivery order: Key holds its id (intOrderId), szDocumentId the order's id, and
// intStockId the stock row it draws on ("0" for none).
class TEntryDeliveryOrderItem : public TEntryOrderDocumentItem
{
    CRV_ENTRY_CLASS(TEntryDeliveryOrderItem)
};

// The delivery orders. Each write is one transaction and raises its failure; "nothing found" is
// nullptr, false or an empty text.
class IDeliveryOrder : public IManager
{
public:
    // Numbers the order from the series of its kind and writes the number into it; an ordinary
    // order's lines must find their quantity available on their stock rows.
    virtual void AddEntry(TEntryDeliveryOrder& entry) = 0;
    // Header and lines replaced (the lines get new ids), with the stock check of adding, each line
    // counting what it held before as available.
    virtual void UpdateEntry(TEntryDeliveryOrder& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& doId) = 0;
    virtual void SetStatus(const QString& workplaceId, const QString& doId, const QString& statusId) = 0;
    virtual std::unique_ptr<TEntryDeliveryOrder> GetEntry(const QString& workplaceId, const QString& doId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& doId) = 0;
    // A delivery order refers to that sales order.
    virtual bool IsEntryExistByReferenceId(const QString& workplaceId, const QString& soId) = 0;
    virtual bool IsOpen(const QString& workplaceId, const QString& doId) = 0;
    virtual void GetReferenceId(const QString& workplaceId, const QString& doId, QString& referenceId) = 0;
    virtual void GetUomTypeId(const QString& workplaceId, const QString& doId, QString& uomTypeId) = 0;
};
