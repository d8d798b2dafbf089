#pragma once

#include <QString>
#include <memory>

#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the stock mutation manager, its settings and
// its message keys.
class TStockMutationConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TStockMutation"); }
    static QString DefaultStockTypeIdKey() { return QStringLiteral("Default stock type id for stock mutation"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for stock mutation"); }
    static QString ProductUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientStockKey() { return QStringLiteral("Exception__InsufficientStock"); }
    static QString StockHasMovedKey() { return QStringLiteral("Exception__StockHasMoved"); }
    // The manager's own refusals of what no dialog may have checked.
    static QString SameWarehouseKey() { return QStringLiteral("MsgErr__DestinationAndHomeWarehouseMustbeDifferent"); }
    static QString StockDoesNotExistKey() { return QStringLiteral("MsgErr__StockDoesnotExist"); }
    static QString StockNotInSourceKey() { return QStringLiteral("Exception__StockNotInSourceWarehouse"); }
    // A line must move a quantity above 0.
    static QString QtyMustBeGreaterThanZeroKey() { return QStringLiteral("MsgErr__QtyMustBeGreaterThanZero"); }
};

// One line of a stock mutation: the incoming row it takes from (intStockId) and the quantity.
// Key is the line's own id (intOrderId), empty for a new line. intStockReferenceIdIn holds the
// line's outgoing row and intStockReferenceIdOut its incoming row, "0" while it has none. Product,
// lot and unit are read only: the rows take theirs from the parent row.
class TEntryStockMutationItem : public TEntryInventoryDocumentItem
{
    CRV_ENTRY_CLASS(TEntryStockMutationItem)
public:
    QString intStockReferenceIdIn = QStringLiteral("0");
    QString intStockReferenceIdOut = QStringLiteral("0");
    QString szWorkplaceName;
};

// Against View_StockMutation_StockMutationItem.
inline const TFieldMap<TEntryStockMutationItem> kStockMutationItemFields = {
    {"intOrderId", static_cast<QString TEntryStockMutationItem::*>(&TEntry::Key)},
    {"intStockId", static_cast<QString TEntryStockMutationItem::*>(&TEntryInventoryDocumentItem::intStockId)},
    {"szWorkplaceId", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szWorkplaceId)},
    {"szMutationId", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szDocumentId)},
    {"decQty", static_cast<double TEntryStockMutationItem::*>(&TEntryDocumentItem::decQty)},
    {"intStockReferenceIdIn", &TEntryStockMutationItem::intStockReferenceIdIn},
    {"intStockReferenceIdOut", &TEntryStockMutationItem::intStockReferenceIdOut},
    {"szWorkplaceName", &TEntryStockMutationItem::szWorkplaceName, TFieldUse::Read},
    {"szProductId", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szProductId), TFieldUse::Read},
    {"szProductName", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szProductName),
     TFieldUse::Read},
    {"szLotId", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szLotId), TFieldUse::Read},
    {"szUomClassId", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szUomClassId),
     TFieldUse::Read},
    {"szUomId", static_cast<QString TEntryStockMutationItem::*>(&TEntryDocumentItem::szUomId), TFieldUse::Read},
};

// A move of goods from one warehouse of a workplace to another, with its lines (owned, of class
// TEntryStockMutationItem). szMutationId is the number; Key stays empty.
class TEntryStockMutation : public TEntryInventoryDocument
{
    CRV_ENTRY_CLASS(TEntryStockMutation)
public:
    QString szFromWarehouseId;
    QString szFromWarehouseName;
    QString szToWarehouseName;
    QString szToWarehouseId;
    QString szMutationId;
};

// Against View_StockMutation_StockMutation; the Write members in the order StockMutation_AddEntry
// takes them (the date is written as a date by the manager).
inline const TFieldMap<TEntryStockMutation> kStockMutationFields = {
    {"szWorkplaceId", static_cast<QString TEntryStockMutation::*>(&TEntryDocument::szWorkplaceId)},
    {"szMutationId", &TEntryStockMutation::szMutationId},
    {"dtmDate", static_cast<QDateTime TEntryStockMutation::*>(&TEntryDocument::dtmDate)},
    {"szReferenceId", static_cast<QString TEntryStockMutation::*>(&TEntryCustomDocument::szReferenceId)},
    {"szFromWarehouseId", &TEntryStockMutation::szFromWarehouseId},
    {"szToWarehouseId", &TEntryStockMutation::szToWarehouseId},
    {"szRemarks", static_cast<QString TEntryStockMutation::*>(&TEntryCustomDocument::szRemarks)},
    {"isSample", static_cast<bool TEntryStockMutation::*>(&TEntryInventoryDocument::isSample)},
    {"szUomTypeId", static_cast<QString TEntryStockMutation::*>(&TEntryCustomDocument::szUomTypeId)},
    {"szWorkplaceName", static_cast<QString TEntryStockMutation::*>(&TEntryDocument::szWorkplaceName), TFieldUse::Read},
    {"szFromWarehouseName", &TEntryStockMutation::szFromWarehouseName, TFieldUse::Read},
    {"szToWarehouseName", &TEntryStockMutation::szToWarehouseName, TFieldUse::Read},
};

// The stock mutations of the workplaces. A save is one unit: number, header, lines, both stock
// rows of every line with the incoming row's price, and the links commit together or not at all.
// Every line's parent must be an incoming row of the source warehouse with enough available; the
// two warehouses must be of the document's workplace and differ. Refusals throw EAppError with the
// manager's texts; nothing is written.
class IStockMutation : public IManager
{
public:
    // Draws the number into szMutationId and gives every line its id and its two row ids.
    virtual void AddEntry(TEntryStockMutation& document) = 0;
    // Rewrites header and lines; the rows of lines that stay keep their ids, the rows of lines
    // that are gone are removed.
    virtual void UpdateEntry(const TEntryStockMutation& document) = 0;
    // The document, its lines and both rows of every line; nothing for a missing document.
    virtual void DeleteEntry(const QString& workplaceId, const QString& mutationId) = 0;
    // The document with its lines (of class TEntryStockMutationItem); nullptr when there is none.
    virtual std::unique_ptr<TEntryStockMutation> GetEntry(const QString& workplaceId, const QString& mutationId) = 0;
};
