#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the stock opname manager, its settings (per
// workplace) and its message keys.
class TStockOpnameConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TStockOpname"); }
    static QString GainAccountIdKey() { return QStringLiteral("Account id for stock opname - gain"); }
    static QString LostAccountIdKey() { return QStringLiteral("Account id for stock opname - lost"); }
    static QString OpponentAccountIdKey() { return QStringLiteral("Account id for stock opname's opponent"); }
    // Format of the journal lines' annotation, with one "%s" for the stock row id.
    static QString AnnotationKey() { return QStringLiteral("Annotation for stock opname"); }
    static QString DefaultStockTypeIdKey() { return QStringLiteral("Default value for stock type id"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for stock opname"); }
    static QString ObjectIdKey() { return QStringLiteral("Object id for stock opname"); }
    static QString ProductUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString TransactionTypeIdKey() { return QStringLiteral("Transaction type id for stock opname"); }
    static QString InvalidLotIdKey() { return QStringLiteral("E__InvalidLotId"); }
    static QString JournalEntryNotFoundKey() { return QStringLiteral("Exception__JournalEntryNotFound"); }
    static QString LotIdMustBeDifferentKey() { return QStringLiteral("E__LotIdMustBeDifferent"); }
    static QString StockHasMovedKey() { return QStringLiteral("Exception__StockHasMoved"); }
    // The document is no longer in the state the operation starts from (another page changed it).
    static QString DocumentStateChangedKey() { return QStringLiteral("Exception__DocumentStateChanged"); }
    static QString NegativeCountKey() { return QStringLiteral("Exception__NegativeCount"); }
    // A counted row that is no incoming row of the document's workplace and warehouse.
    static QString StockNotInWarehouseKey() { return QStringLiteral("Exception__StockNotInWarehouse"); }
};

// The owner and keys of the three status settings; status ids compare without regard to case.
class TStockOpnameStatusConstants
{
public:
    static QString ConfigurationOwner() { return QStringLiteral("TStockOpnameStatus"); }
    static QString WaitingStatusKey()
    {
        return QStringLiteral("Stock opname status for the documents that wait for approval");
    }
    static QString ApprovedStatusKey() { return QStringLiteral("Stock opname status for approved documents"); }
    static QString ClosedStatusKey() { return QStringLiteral("Stock opname status for closed documents"); }
};

// One line of a count: a counted incoming row (intStockId) with what the ledger held and what was
// counted, or newly found stock (no intStockId) with its price, currency and multiplier. The write-off
// stores the adjustment row and the journal reference on the line.
class TEntryStockOpnameItem : public TEntryDocumentItem
{
    CRV_ENTRY_CLASS(TEntryStockOpnameItem)
public:
    QString intOrderId;
    QString szSOpId;
    double decQtyCurrent = 0;
    bool isSample = false;
    QString szWarehouseId;
    QDateTime dtmDate;
    QString szStockTypeId;
    QString intStockId;
    QString intStockParentId;
    QString intStockReferenceId;
    QString szJournalReferenceId;
    TAmount decStockPrice;
    double decMultiplier = 0;
    QString szCurrencyId;
};

// Against View_StockOpname_StockOpnameItem. The manager writes the lines itself (ids bare, empty as 0).
inline const TFieldMap<TEntryStockOpnameItem> kStockOpnameItemFields = {
    {"intOrderId", &TEntryStockOpnameItem::intOrderId},
    {"szWorkplaceId", &TEntryStockOpnameItem::szWorkplaceId},
    {"szSOpId", &TEntryStockOpnameItem::szSOpId},
    {"szProductId", &TEntryStockOpnameItem::szProductId},
    {"szProductName", &TEntryStockOpnameItem::szProductName, TFieldUse::Read},
    {"szLotId", &TEntryStockOpnameItem::szLotId},
    {"szStockTypeId", &TEntryStockOpnameItem::szStockTypeId},
    {"isSample", &TEntryStockOpnameItem::isSample},
    {"decQtyCurrent", &TEntryStockOpnameItem::decQtyCurrent},
    {"decQty", &TEntryStockOpnameItem::decQty},
    {"szUomClassId", &TEntryStockOpnameItem::szUomClassId},
    {"szUomId", &TEntryStockOpnameItem::szUomId},
    {"intStockId", &TEntryStockOpnameItem::intStockId},
    {"decStockPrice", &TEntryStockOpnameItem::decStockPrice},
    {"szCurrencyId", &TEntryStockOpnameItem::szCurrencyId},
    {"decMultiplier", &TEntryStockOpnameItem::decMultiplier},
    {"intStockParentId", &TEntryStockOpnameItem::intStockParentId},
    {"intStockReferenceId", &TEntryStockOpnameItem::intStockReferenceId},
    {"szJournalReferenceId", &TEntryStockOpnameItem::szJournalReferenceId},
};

// A stock count of one warehouse and its lines (owned; the lines list of the custom document is not
// used).
class TEntryStockOpname : public TEntryCustomDocument
{
    CRV_ENTRY_CLASS(TEntryStockOpname)
public:
    void ClearItems() override { Items.clear(); }

    QString szSOpId;
    QString szWarehouseId;
    QString szWarehouseName;
    TEntryList<TEntryStockOpnameItem> Items;
};

// Against View_StockOpname_StockOpname; the Write members in the order StockOpname_AddEntry and
// StockOpname_UpdateEntry take them.
inline const TFieldMap<TEntryStockOpname> kStockOpnameFields = {
    {"szWorkplaceId", &TEntryStockOpname::szWorkplaceId},
    {"szSOpId", &TEntryStockOpname::szSOpId},
    {"dtmDate", &TEntryStockOpname::dtmDate},
    {"szWarehouseId", &TEntryStockOpname::szWarehouseId},
    {"szEmployeeId", &TEntryStockOpname::szEmployeeId},
    {"szStatusId", &TEntryStockOpname::szStatusId},
    {"szUomTypeId", &TEntryStockOpname::szUomTypeId},
    {"szWorkplaceName", &TEntryStockOpname::szWorkplaceName, TFieldUse::Read},
    {"szWarehouseName", &TEntryStockOpname::szWarehouseName, TFieldUse::Read},
    {"szEmployeeName", &TEntryStockOpname::szEmployeeName, TFieldUse::Read},
};

// The stock counts. Every writing operation is one unit: it commits everything or nothing, and runs
// again after a deadlock. Each state change locks the document and starts only from its state:
// update, delete and approve while waiting; cancel approval and write-off when approved; cancel
// write-off when closed. Any other is refused with the text of "Exception__DocumentStateChanged".
class IStockOpname : public IManager
{
public:
    // Draws the number into document.szSOpId and stores header and lines, waiting for approval.
    virtual void AddEntry(TEntryStockOpname& document) = 0;
    // Header and lines again.
    virtual void UpdateEntry(const TEntryStockOpname& document) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& sopId) = 0;
    virtual void ApproveDocument(const QString& workplaceId, const QString& sopId) = 0;
    virtual void CancelDocumentApproval(const QString& workplaceId, const QString& sopId) = 0;
    // Books every counted difference: an adjustment row and a journal per line; status closed.
    virtual void WriteOff(const QString& workplaceId, const QString& sopId) = 0;
    // Takes the rows, their prices and the journals away again; status approved. A posted journal
    // refuses it with the text of "Exception__JournalEntryNotFound".
    virtual void CancelWriteOff(const QString& workplaceId, const QString& sopId) = 0;
    // The document with its lines in stored order; nullptr when there is none. Newly found lines
    // have no stock id.
    virtual std::unique_ptr<TEntryStockOpname> GetEntry(const QString& workplaceId, const QString& sopId) = 0;
};
