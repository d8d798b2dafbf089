#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the goods receipt manager, its settings and
// its message keys.
class TReceiptGoodConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TReceiptGood"); }
    static QString DefaultStockTypeIdKey() { return QStringLiteral("Default stock type id for receipt"); }
    static QString DefaultWarehouseIdKey() { return QStringLiteral("Default warehouse id for receipt"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for receipt good"); }
    static QString ReturnFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for receipt good return"); }
    static QString SampleFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for receipt good sample"); }
    static QString ProductUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString ReturnStockTypeIdKey() { return QStringLiteral("Stock type id for stock return"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientStockKey() { return QStringLiteral("Exception__InsufficientStock"); }
    // A receipt's incoming row that others already draw on cannot be removed.
    static QString StockHasMovedKey() { return QStringLiteral("Exception__StockHasMoved"); }
    // A return line naming a row that is no incoming row of the receipt's workplace and warehouse.
    static QString UnknownParentStockKey() { return QStringLiteral("Exception__UnknownParentStock"); }
    // A line's quantity must be above 0, a return's too (it is stored positive): the dialog's key.
    static QString QtyMustBeGreaterThanZeroKey() { return QStringLiteral("MsgErr__QtyMustBeGreaterThanZero"); }
};

// One line of a goods receipt: a product, its lot and quantity in a unit. It names the stock row
// it wrote and, on a return, the incoming row the goods go back from. Ids are texts holding whole
// numbers; an empty parent (or "0") is none.
class TEntryReceiptGoodItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryReceiptGoodItem)
public:
    QString intOrderId;
    QString intStockId;
    QString szWorkplaceId;
    QString szReceiptId;
    QString szProductId;
    QString szProductName;
    QString szLotId;
    double decQty = 0;    // positive also for a return
    double decQtyPO = 0;  // the purchase order line's quantity, in the dialog only
    QString szUomClassId;
    QString szUomId;
    QString intPOItemReferenceId;
    QString intStockReferenceId;
    QString szSampleKindId;
};

// Against View_ReceiptGood_ReceiptGoodItem; the Write members in the order ReceiptGood_AddEntryItem
// takes its 10 values (the ids written as integers by the manager).
inline const TFieldMap<TEntryReceiptGoodItem> kReceiptGoodItemFields = {
    {"szWorkplaceId", &TEntryReceiptGoodItem::szWorkplaceId},
    {"szReceiptId", &TEntryReceiptGoodItem::szReceiptId},
    {"szProductId", &TEntryReceiptGoodItem::szProductId},
    {"szLotId", &TEntryReceiptGoodItem::szLotId},
    {"decQty", &TEntryReceiptGoodItem::decQty},
    {"szUomClassId", &TEntryReceiptGoodItem::szUomClassId},
    {"szUomId", &TEntryReceiptGoodItem::szUomId},
    {"intPOItemReferenceId", &TEntryReceiptGoodItem::intPOItemReferenceId},
    {"intStockId", &TEntryReceiptGoodItem::intStockId},
    {"szSampleKindId", &TEntryReceiptGoodItem::szSampleKindId},
    {"intOrderId", &TEntryReceiptGoodItem::intOrderId, TFieldUse::Read},
    {"intStockReferenceId", &TEntryReceiptGoodItem::intStockReferenceId, TFieldUse::Read},
    {"szProductName", &TEntryReceiptGoodItem::szProductName, TFieldUse::Read},
};

// A goods receipt: goods from a supplier into a warehouse of the workplace, from a purchase order
// or not, as samples, or as a return that sends goods back out of the incoming rows they came on.
// Its lines are owned. The number is drawn from the kind's series when it is added; the kind
// (return or not) stays as added.
class TEntryReceiptGood : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryReceiptGood)
public:
    QString szUomTypeId;
    QString szWorkplaceId;
    QString szWorkplaceName;
    QString szReceiptId;
    bool isReturn = false;
    bool isSample = false;
    QString szPOId;
    QString szReferenceId;
    QDate dtmDate;
    QString szEmployeeId;
    QString szEmployeeName;
    QString szSupplierId;
    QString szSupplierName;
    QString szCourierName;
    QString szWarehouseId;
    QString szWarehouseName;
    QString szShippingMethodId;
    TEntryList<TEntryReceiptGoodItem> Items;
};

// Against View_ReceiptGood_ReceiptGood; the Write members in the order ReceiptGood_AddEntry takes
// its 13 values. ReceiptGood_UpdateEntry takes the same without isReturn (12 values).
inline const TFieldMap<TEntryReceiptGood> kReceiptGoodFields = {
    {"szWorkplaceId", &TEntryReceiptGood::szWorkplaceId},
    {"szReceiptId", &TEntryReceiptGood::szReceiptId},
    {"isReturn", &TEntryReceiptGood::isReturn},
    {"szPOId", &TEntryReceiptGood::szPOId},
    {"szReferenceId", &TEntryReceiptGood::szReferenceId},
    {"dtmDate", &TEntryReceiptGood::dtmDate},
    {"szEmployeeId", &TEntryReceiptGood::szEmployeeId},
    {"szSupplierId", &TEntryReceiptGood::szSupplierId},
    {"szCourierName", &TEntryReceiptGood::szCourierName},
    {"szWarehouseId", &TEntryReceiptGood::szWarehouseId},
    {"szShippingMethodId", &TEntryReceiptGood::szShippingMethodId},
    {"isSample", &TEntryReceiptGood::isSample},
    {"szUomTypeId", &TEntryReceiptGood::szUomTypeId},
    {"szWorkplaceName", &TEntryReceiptGood::szWorkplaceName, TFieldUse::Read},
    {"szEmployeeName", &TEntryReceiptGood::szEmployeeName, TFieldUse::Read},
    {"szSupplierName", &TEntryReceiptGood::szSupplierName, TFieldUse::Read},
    {"szWarehouseName", &TEntryReceiptGood::szWarehouseName, TFieldUse::Read},
};

// The goods receipts of the workplaces. Each write is one unit: number, header, lines, their stock
// rows and the links between them commit together or not at all. Reads give nullptr or false for a
// receipt that does not exist.
class IReceiptGood : public IManager
{
public:
    // Draws the number of the receipt's kind (return, else sample, else ordinary) under its date
    // into receipt.szReceiptId and stores the receipt; every line gets its intOrderId and writes
    // its stock row. A return line must draw on an incoming row of the receipt's workplace and
    // warehouse holding enough: else EAppError with the manager's text, and nothing is stored.
    virtual void AddEntry(TEntryReceiptGood& receipt) = 0;
    // Writes the header (never the return flag) and the lines again; the stock rows of the stored
    // lines are removed and each line still in the record writes its row under its former id. A
    // return is checked as on an add, with what its stored lines drew given back.
    virtual void UpdateEntry(TEntryReceiptGood& receipt) = 0;
    // The receipt, its lines and their stock rows; nothing for a receipt that does not exist.
    // EAppError (Exception__StockHasMoved) when other movements draw on its rows.
    virtual void DeleteEntry(const QString& workplaceId, const QString& receiptId) = 0;
    virtual std::unique_ptr<TEntryReceiptGood> GetEntry(const QString& workplaceId, const QString& receiptId) = 0;
    // One line by its id: the product, quantity and unit (other members empty).
    virtual std::unique_ptr<TEntryReceiptGoodItem> GetEntryItem(qint64 lineId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& receiptId) = 0;
};
