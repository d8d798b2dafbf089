#pragma once

#include <QString>
#include <memory>

#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "framework/Query.h"

// Factory key, language section and settings owner of the goods delivery manager, its settings and
// its message keys.
class TDeliveryGoodConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDeliveryGood"); }
    static QString DefaultStockTypeIdKey() { return QStringLiteral("Default stock type id for delivery"); }
    static QString DefaultWarehouseIdKey() { return QStringLiteral("Default warehouse id for delivery"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for delivery good"); }
    static QString ShippingListFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for shipping list"); }
    static QString SampleShippingListFlexibleKeyIdKey()
    {
        return QStringLiteral("Flexible key id for shipping list sample");
    }
    static QString ReturnFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for delivery good return"); }
    static QString SampleFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for delivery good sample"); }
    static QString ProductUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientStockKey() { return QStringLiteral("Exception__InsufficientStock"); }
    // Words the ledger's check at the commit: a row others draw on went or changed.
    static QString StockHasMovedKey() { return QStringLiteral("Exception__StockHasMoved"); }
    // A line naming a row that is no incoming row of the delivery's workplace and warehouse.
    static QString UnknownParentStockKey() { return QStringLiteral("Exception__UnknownParentStock"); }
    // A line's quantity must be above 0, a return's too (it is stored positive): the dialog's key.
    static QString QtyMustBePositiveKey() { return QStringLiteral("MsgErr__QtyMustBePositive"); }
};

// One line of a goods delivery. Key holds the line's own id (intOrderId, empty for a new line),
// szDocumentId the delivery's number; intStockId the incoming row it draws on (empty for a return
// entered without one) and intStockReferenceId the row it wrote (empty before its first save, and
// for a discount line, which writes none). The unit nicknames and the conversion are read only.
class TEntryDeliveryGoodItem : public TEntryInventoryDocumentItem
{
    CRV_ENTRY_CLASS(TEntryDeliveryGoodItem)
public:
    // The sample kind of the parent row, taken when the row is chosen.
    QString szSampleKindId;
};

// A goods delivery with its lines (owned, of class TEntryDeliveryGoodItem). Key holds its number
// (szDeliveryId); szReferenceId is the delivery order it ships, empty for a free delivery. A return
// has no shipping-list number. Number, shipping list, return and sample flags are fixed at creation.
class TEntryDeliveryGood : public TEntryInventoryDocument
{
    CRV_ENTRY_CLASS(TEntryDeliveryGood)
public:
    QString szWarehouseId;
    QString szWarehouseName;
    QString szShippingListId;
};

// Against View_DeliveryGood_DeliveryGood (the manager writes the statements' values itself).
inline const TFieldMap<TEntryDeliveryGood> kDeliveryGoodFields = {
    {"szWorkplaceId", static_cast<QString TEntryDeliveryGood::*>(&TEntryDocument::szWorkplaceId)},
    {"szDeliveryId", static_cast<QString TEntryDeliveryGood::*>(&TEntry::Key)},
    {"szShippingListId", &TEntryDeliveryGood::szShippingListId},
    {"isReturn", static_cast<bool TEntryDeliveryGood::*>(&TEntryCustomDocument::isReturn)},
    {"isSample", static_cast<bool TEntryDeliveryGood::*>(&TEntryInventoryDocument::isSample)},
    {"szStatusId", static_cast<QString TEntryDeliveryGood::*>(&TEntryDocument::szStatusId)},
    {"szWarehouseId", &TEntryDeliveryGood::szWarehouseId},
    {"szReferenceId", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szReferenceId)},
    {"dtmDate", static_cast<QDateTime TEntryDeliveryGood::*>(&TEntryDocument::dtmDate)},
    {"szEmployeeId", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szEmployeeId)},
    {"szCustomerId", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szCustomerId)},
    {"szVehicleId", static_cast<QString TEntryDeliveryGood::*>(&TEntryInventoryDocument::szVehicleId)},
    {"szCourierName", static_cast<QString TEntryDeliveryGood::*>(&TEntryInventoryDocument::szCourierName)},
    {"szShippingMethodId", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szShippingMethodId)},
    {"szUomTypeId", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szUomTypeId)},
    {"szWorkplaceName", static_cast<QString TEntryDeliveryGood::*>(&TEntryDocument::szWorkplaceName), TFieldUse::Read},
    {"szWarehouseName", &TEntryDeliveryGood::szWarehouseName, TFieldUse::Read},
    {"szEmployeeName", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szEmployeeName),
     TFieldUse::Read},
    {"szCustomerName", static_cast<QString TEntryDeliveryGood::*>(&TEntryCustomDocument::szCustomerName),
     TFieldUse::Read},
};

// The testing result of one delivered sample line, identified by workplace, delivery and parent
// stock row; only those three, the result, the counter type and the notes are written back.
class TEntryCustomerTestingResult : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCustomerTestingResult)
public:
    QString intStockId;
    QString szCounterType;
    QString szResult;
    QString szDeliveryId;
    QString szWorkplaceId;
    QString szNotes;
    QString szCustomerName;
    QString szCustomerId;
    QString szWorkplaceName;
    QString szProductName;
    QString szProductId;
    QString szLotId;
    QString szSampleKindId;
};

// The goods deliveries of the workplaces. Each write is one unit: numbers, header, lines, their
// stock rows and the links commit together or not at all, and is run again after a deadlock. A
// line's parent must be an incoming row of the delivery's workplace and warehouse holding the line's
// product; a delivery that is neither a return nor made from a delivery order must find each line's
// quantity available. Refusals throw EAppError with the manager's texts; nothing is stored then.
class IDeliveryGood : public IManager
{
public:
    // Draws the numbers (a return: its number only; a sample delivery: the sample shipping list,
    // then the sample number; else the shipping list, then the number) into szShippingListId and
    // Key, stores the delivery and gives every line its id and its stock row: outgoing from its
    // parent, incoming of the return stock type for a return; none for a discount line.
    virtual void AddEntry(TEntryDeliveryGood& document) = 0;
    // Rewrites header and lines (neither the status nor the two flags, which stay as stored). The
    // rows of the stored lines are removed; a line still in the record writes its row again under
    // the id it had. A line on its stored parent counts its stored quantity as available.
    virtual void UpdateEntry(TEntryDeliveryGood& document) = 0;
    // Writes every record's result, counter type and notes in list order, in one unit.
    virtual void UpdateEntryTestingResult(const TEntryList<TEntryCustomerTestingResult>& results) = 0;
    // The delivery, its lines, their stock rows and its testing results; nothing for a missing one.
    virtual void DeleteEntry(const QString& workplaceId, const QString& deliveryId) = 0;
    // The testing results of the delivery; the delivery and its rows stay.
    virtual void DeleteEntryTestingResult(const QString& workplaceId, const QString& deliveryId) = 0;
    virtual void SetStatus(const QString& workplaceId, const QString& deliveryId, const QString& statusId) = 0;
    // Every delivered line with its result, newest first; the filter's keyword is tried on delivery,
    // stock row, product, lot, customer, result, counter type and notes; its workplace, kind ("1":
    // sample deliveries only, "0": the others) and party (customer) narrow the rows.
    virtual void PrepareDataBrowserTestingResult(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // The delivery with its lines (of class TEntryDeliveryGoodItem); nullptr when there is none.
    virtual std::unique_ptr<TEntryDeliveryGood> GetEntry(const QString& workplaceId, const QString& deliveryId) = 0;
    // The (first) delivery made from the delivery order, with its lines; isReturn and szUomTypeId
    // stay unset. nullptr when there is none.
    virtual std::unique_ptr<TEntryDeliveryGood> GetEntryByReferenceId(const QString& workplaceId,
                                                                      const QString& doId) = 0;
    // One line by its id: product, quantity and unit; nullptr when there is none.
    virtual std::unique_ptr<TEntryDeliveryGoodItem> GetEntryItem(qint64 lineId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& deliveryId) = 0;
    // The shipping-list number of the delivery made from the order; empty when there is none.
    virtual QString GetShippingListIdByDoId(const QString& workplaceId, const QString& doId) = 0;
    // One record per sample line of the delivery with its stored result (empty when untested);
    // nullptr when the delivery has no sample line.
    virtual std::unique_ptr<TEntryList<TEntryCustomerTestingResult>> GetTestingResult(const QString& workplaceId,
                                                                                      const QString& deliveryId) = 0;
};
