#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "framework/NameValueList.h"
#include "framework/Query.h"

// Factory key, language section and settings owner of the stock ledger, and its settings (read per
// workplace through the configuration manager).
class TStockConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TStock"); }
    // Boolean text: document lines must carry a lot id.
    static QString ActivateLotNumberKey() { return QStringLiteral("Activate lot number"); }
    static QString ShowGoodStockOnlyAsDefaultKey() { return QStringLiteral("Show good stock only as default"); }
    static QString ShowNonSampleProductsAsDefaultKey() { return QStringLiteral("Show non sample products as default"); }
    static QString StockCardUndefinedLotLabelKey() { return QStringLiteral("Stock card - label for undefined lot id"); }
    // Comma-separated stock type ids that count as good stock.
    static QString GoodStockTypeIdKey() { return QStringLiteral("Stock type id for good stock"); }
    static QString StockHistoryUomTypeKey()
    {
        return QStringLiteral("Uom type for stock history quantity calculation base");
    }
    // Language key of the opening-row caption of the stock cards.
    static QString StockBalanceCaptionKey() { return QStringLiteral("Caption__StockBalance"); }
};

// The unit type under which quantities count in each product's smallest unit; any other counts in
// the product's own unit.
class TUomTypeConstants
{
public:
    static QString Smallest() { return QStringLiteral("SMALLEST"); }
};

// One row of the stock ledger. An incoming row is a batch of its own; an outgoing row draws on an
// incoming row, its parent. szStockId "0" (or empty) asks the ledger for a new id.
class TEntryStock : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryStock)
public:
    bool isAdjustment = false;
    QString szStockId;
    QString szWorkplaceId;
    QString szWorkplaceName;
    QString szWarehouseId;
    QString szWarehouseName;
    QString szProductId;
    QString szProductName;
    QString szLotId;
    QString szStockTypeId;
    bool isSample = false;
    QString szSampleKindId;
    QDateTime dtmDate;
    double decQtyIn = 0;
    double decQtyOut = 0;
    QString szUomClassId;
    QString szUomId;
    QString szProductUomId;
    QString szProductUomIdSmallest;
    TAmount decStockPrice;
    QString szStockPriceCurrencyId;
};

// The row against View_Stock_Stock; the Write members in the order Stock_AddEntry takes them after
// the parent id (the id itself is written as an integer by the manager).
inline const TFieldMap<TEntryStock> kStockFields = {
    {"intStockId", &TEntryStock::szStockId},
    {"szWorkplaceId", &TEntryStock::szWorkplaceId},
    {"szWarehouseId", &TEntryStock::szWarehouseId},
    {"szProductId", &TEntryStock::szProductId},
    {"szLotId", &TEntryStock::szLotId},
    {"szStockTypeId", &TEntryStock::szStockTypeId},
    {"isSample", &TEntryStock::isSample},
    {"szSampleKindId", &TEntryStock::szSampleKindId},
    {"dtmDate", &TEntryStock::dtmDate},
    {"decQtyIn", &TEntryStock::decQtyIn},
    {"decQtyOut", &TEntryStock::decQtyOut},
    {"szUomClassId", &TEntryStock::szUomClassId},
    {"szUomId", &TEntryStock::szUomId},
    {"isAdjustment", &TEntryStock::isAdjustment},
    {"szWorkplaceName", &TEntryStock::szWorkplaceName, TFieldUse::Read},
    {"szWarehouseName", &TEntryStock::szWarehouseName, TFieldUse::Read},
    {"szProductName", &TEntryStock::szProductName, TFieldUse::Read},
    {"szProductUomId", &TEntryStock::szProductUomId, TFieldUse::Read},
    {"szProductUomIdSmallest", &TEntryStock::szProductUomIdSmallest, TFieldUse::Read},
    {"decStockPrice", &TEntryStock::decStockPrice, TFieldUse::Read},
    {"szStockPriceCurrencyId", &TEntryStock::szStockPriceCurrencyId, TFieldUse::Read},
};

// The unit a document counts a line drawing on `parent` in when the document counts by unit type
// (the stock mutation): the product's smallest unit under "SMALLEST" (any case), else its own unit.
inline QString StockUnitOf(const TEntryStock& parent, const QString& uomTypeId)
{
    return uomTypeId.compare(TUomTypeConstants::Smallest(), Qt::CaseInsensitive) == 0 ? parent.szProductUomIdSmallest
                                                                                      : parent.szProductUomId;
}

// One line of a document that takes goods out of an incoming row, for the availability rule.
struct TStockDraw
{
    QString szParentStockId;  // the incoming row drawn on; a line without one is not checked
    double decQty = 0;        // the line's quantity; its sign does not count
    QString szUomId;          // the unit of the quantity, chosen by the document's rule
    // On an update: the incoming row the stored line drew on and the stored quantity, in szUomId.
    // The stored quantity is given back only when it drew on the same row.
    QString szFormerParentStockId;
    double decFormerQty = 0;
};

// What the stock queries filter on besides the keyword: values, turned into conditions by the
// manager.
struct TStockFilter
{
    QString szWorkplaceId;         // empty: every workplace
    QString szWarehouseId;         // empty: every warehouse
    QString szProductId;           // empty: every product
    QDate dtmDateFrom;             // invalid: open
    QDate dtmDateTo;               // invalid: open
    std::optional<bool> isSample;  // only sample rows (true) or only others (false); unset: both
    QStringList stockTypeIds;      // empty: every stock type
    QString szSupplierId;          // the stock report: only the supplier's products; empty: every one
};

// The stock ledger: rows are written and removed only inside a document's transaction (the _woc
// operations); the document's commit first runs the ledger's own check over the rows the unit
// touched, which refuses a row others draw on that is gone and an incoming row drawn below zero.
// Records belong to the caller; a missing row gives nullptr. Ids are whole numbers: an empty id
// reads as row 0, any other text that is not a number is refused.
class IStock : public IManager
{
public:
    // Writes the row under its id ("0" or empty: a new one, then GetLastStockId). A negative
    // quantity goes to the other side, in the caller's record too; a row with a quantity on both
    // sides is refused. parentStockId: the incoming row an outgoing row draws on, empty for none.
    virtual void AddEntry_woc(TEntryStock& row, const QString& parentStockId) = 0;
    // What AddEntry_woc sends for the row, checked, folded and counted in the unit's check as it
    // does, but not sent: the values Stock_AddEntry takes, in its order, for a document's own
    // statement that writes a line and its row at once (one statement a line instead of three).
    // EntryPlaces() are their places in such a statement.
    virtual std::vector<TSqlValue> EntryValues_woc(TEntryStock& row, const QString& parentStockId) = 0;
    static QString EntryPlaces()
    {
        // The two quantities stand inside double quotes: the server reads the decimal text exactly.
        return QStringLiteral("%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", %s, %s, %s");
    }
    // Removes the row; a rewrite adds it again under its id before the unit commits.
    virtual void DeleteEntry_woc(const QString& stockId) = 0;
    // The stock position: one row per workplace, warehouse and product, and one line
    // "product=minimum" per product in minimumList.
    virtual void FetchStock(TNameValueList& minimumList, TMemTable& dataset, const QString& keyword,
                            const TStockFilter& filter) = 0;
    // The stock card: an opening row, then the movements.
    virtual void FetchStockHistory(const QString& workplaceId, const QString& uomTypeId, const QDate& dateFrom,
                                   const QDate& dateTo, TMemTable& dataset, const QString& keyword,
                                   const TStockFilter& filter) = 0;
    // The stock card by lot: an opening row per lot, then the movements.
    virtual void FetchStockHistoryByLot(const QString& workplaceId, const QString& uomTypeId, const QDate& dateFrom,
                                        const QDate& dateTo, TMemTable& dataset, const QString& keyword,
                                        const TStockFilter& filter) = 0;
    // The yearly and monthly stock report into the dataset.
    virtual void FetchStockReportData(const QString& workplaceId, const QString& warehouseId, TQuery& dataset,
                                      const QString& keyword, const TStockFilter& filter) = 0;
    // Any row by id (blank: nullptr without a query).
    virtual std::unique_ptr<TEntryStock> GetStock(const QString& stockId) = 0;
    // The rows of the ids that exist, by id, in one read (none asked: no query).
    virtual std::map<qint64, std::unique_ptr<TEntryStock>> GetStocks(const std::vector<qint64>& stockIds) = 0;
    virtual QString GetLotId(const QString& stockId) = 0;
    virtual QString GetStockTypeId(const QString& stockId) = 0;
    // The id of the last row this connection added ("0" when none).
    virtual QString GetLastStockId() = 0;
    virtual bool IsLotExist(const QString& productId, const QString& lotId) = 0;
    // The balance of a lot, and in uomId the unit it is counted in.
    virtual double GetTotalStockLot(QString& uomId, const QString& lotId, const QDate& dateFrom, const QDate& dateTo,
                                    const QString& uomTypeId, const QString& keyword, const TStockFilter& filter) = 0;
    // What the incoming row holds, what is reserved against it and what is still available, in the
    // unit (of the row's product).
    virtual double GetStockCurrentStock(const QString& stockId, const QString& uomId) = 0;
    virtual double GetStockReservedStock(const QString& stockId, const QString& uomId) = 0;
    virtual double GetStockAvailableStock(const QString& stockId, const QString& uomId) = 0;

    // The availability rule of every document that draws on incoming rows, inside its transaction:
    // locks the rows drawn on (in id order, before the document draws its number), then checks the
    // lines in order. A line asking more than is available throws EAppError with the document's
    // insufficient-stock text filled with the quoted parent id and "<available> <unit>" (the
    // user's decimal separator); equal passes. The two texts also word the ledger's check at the
    // document's commit.
    virtual void CheckAvailability_woc(const std::vector<TStockDraw>& lines, const QString& insufficientStockText,
                                       const QString& stockHasMovedText) = 0;
};
