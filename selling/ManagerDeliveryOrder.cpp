/*
 * Implements the delivery order manager on top of TOrderManager, which receives the shared
 * statements in kStatements at construction. Both AddEntry and UpdateEntry first normalise each
 * line's stock row id, so that "0" means the line draws on no stock row. Inside one unit they then
 * lock the referenced sales order, check stock for orders that are not returns, write the header,
 * write the lines afresh, and check again any stock row that several lines share. GetEntry reads
 * the header and the lines, and takes each line's product and lot either from its stock row or
 * from the line's own columns.
 */
#include "selling/ManagerDeliveryOrder.h"

#include <cmath>
#include <map>

#include "framework/FactoryObject.h"
#include "inventory/InterfaceStock.h"
#include "selling/OrderManager.h"

using namespace OrderManagerTools;

namespace {
// Seven LIKE slots take the keyword, the next slot takes the filter's conditions, and the results
// list the newest orders first.
constexpr const char* kBrowse =
    "SELECT dtmDate, szWorkplaceId, szWorkplaceName, szDOId, isReturn, szStatusId, szCustomerId, szCustomerName, "
    "szEmployeeId, szEmployeeName FROM View_DeliveryOrder_DeliveryOrder WHERE (dtmDate LIKE %s OR szDOId LIKE %s OR "
    "szStatusId LIKE %s OR szCustomerId LIKE %s OR szCustomerName LIKE %s OR szEmployeeId LIKE %s OR szEmployeeName "
    "LIKE %s) %s ORDER BY dtmDate DESC, szDOId DESC";
// This template has two more slots than kUpdateEntry: the return flag and the status that AddEntry
// inserts into the UpdateValues list. That is also why the %d slot moves from 15th place to 17th.
constexpr const char* kAddEntry =
    "CALL DeliveryOrder_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s)";
// Called once per line. The quoted sixth slot is the quantity, as AddItems fills it.
constexpr const char* kAddEntryItems = "CALL DeliveryOrder_AddEntryItems(%s, %s, %s, %s, %s, \"%s\", %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL DeliveryOrder_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s)";
constexpr const char* kDeleteEntryItems = "CALL DeliveryOrder_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL DeliveryOrder_DeleteEntry(%s, %s)";
constexpr const char* kSetStatus = "CALL DeliveryOrder_SetStatus(%s, %s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_DeliveryOrder_DeliveryOrder WHERE szWorkplaceId = %s AND szDOId = %s";
constexpr const char* kGetItems =
    "SELECT * FROM View_DeliveryOrder_DeliveryOrderItem WHERE szWorkplaceId = %s AND szDOId = %s";
constexpr const char* kIsEntryExist = "SELECT DeliveryOrder_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kIsEntryExistByReferenceId = "SELECT DeliveryOrder_IsEntryExistByReferenceId(%s, %s)";
constexpr const char* kIsOpen = "SELECT DeliveryOrder_IsOpen(%s, %s) AS isOpen";
constexpr const char* kReferenceId = "SELECT DeliveryOrder_GetReferenceId(%s, %s)";
constexpr const char* kUomTypeId = "SELECT DeliveryOrder_GetUomTypeId(%s, %s)";
// FOR UPDATE holds the sales order row until the unit ends, so two units that refer to the same
// sales order take their turns.
constexpr const char* kLockSalesOrder =
    "SELECT szSOId FROM CRV_AR_SalesOrder WHERE szWorkplaceId = %s AND szSOId = %s FOR UPDATE";
// Column 1 is the stored return flag that UpdateEntry relies on; the row stays locked for the rest
// of the unit.
constexpr const char* kLockOrder =
    "SELECT szStatusId, isReturn FROM CRV_AR_DeliveryOrder WHERE szWorkplaceId = %s AND szDOId = %s FOR UPDATE";
// The lines as they are stored before an update, each line id paired with its stock row, used to
// give their quantities back.
constexpr const char* kStoredLines =
    "SELECT intOrderId, intStockId FROM CRV_AR_DeliveryOrderItem WHERE szWorkplaceId = %s AND szDOId = %s";
// Called with a stored line id and the line's current unit, to get the quantity that is given
// back.
constexpr const char* kItemQty = "SELECT DeliveryOrder_GetItemQty(%s, %s)";

// The szDOId column fills Key. The items' product and lot are not in kItemFields; the GetEntry
// callback fills them.
const TFieldMap<TEntryDeliveryOrder> kHeaderFields = {
    {"szWorkplaceName", &TEntryDeliveryOrder::szWorkplaceName},
    {"szDOId", &TEntryDeliveryOrder::Key},
    {"isReturn", &TEntryDeliveryOrder::isReturn},
    {"szWarehouseId", &TEntryDeliveryOrder::szWarehouseId},
    {"szWarehouseName", &TEntryDeliveryOrder::szWarehouseName},
    {"szStatusId", &TEntryDeliveryOrder::szStatusId},
    {"szReferenceId", &TEntryDeliveryOrder::szReferenceId},
    {"dtmDate", &TEntryDeliveryOrder::dtmDate},
    {"dtmDeliveryDate", &TEntryDeliveryOrder::dtmDeliveryDate},
    {"szEmployeeId", &TEntryDeliveryOrder::szEmployeeId},
    {"szEmployeeName", &TEntryDeliveryOrder::szEmployeeName},
    {"szCustomerId", &TEntryDeliveryOrder::szCustomerId},
    {"szCustomerName", &TEntryDeliveryOrder::szCustomerName},
    {"szDeliverTo", &TEntryDeliveryOrder::szDeliverTo},
    {"szDeliveryAddress", &TEntryDeliveryOrder::szDeliveryAddress},
    {"szNotifyParty", &TEntryDeliveryOrder::szNotifyParty},
    {"szNotifyPartyAddress", &TEntryDeliveryOrder::szNotifyPartyAddress},
    {"szShippingMethodId", &TEntryDeliveryOrder::szShippingMethodId},
    {"szConditionId", &TEntryDeliveryOrder::szConditionId},
    {"intFreeDemurrage", &TEntryDeliveryOrder::intFreeDemurrage},
    {"szPortId", &TEntryDeliveryOrder::szPortId},
    {"szShippingMarks", &TEntryDeliveryOrder::szShippingMarks},
    {"szRemarks", &TEntryDeliveryOrder::szRemarks},
    {"szUomTypeId", &TEntryDeliveryOrder::szUomTypeId},
};

// There is no product, product name or lot here: these depend on whether the line draws on a stock
// row, so GetEntry sets them.
const TFieldMap<TEntryDeliveryOrderItem> kItemFields = {
    {"intOrderId", &TEntryDeliveryOrderItem::Key},
    {"szWorkplaceId", &TEntryDeliveryOrderItem::szWorkplaceId},
    {"szDOId", &TEntryDeliveryOrderItem::szDocumentId},
    {"intStockId", &TEntryDeliveryOrderItem::intStockId},
    {"decQty", &TEntryDeliveryOrderItem::decQty},
    {"szUomClassId", &TEntryDeliveryOrderItem::szUomClassId},
    {"szUomId", &TEntryDeliveryOrderItem::szUomId},
    {"szUomNickname", &TEntryDeliveryOrderItem::szUomNickname},
    {"szProductUomId", &TEntryDeliveryOrderItem::szProductUomId},
    {"szProductUomNickname", &TEntryDeliveryOrderItem::szProductUomNickname},
    {"szProductUomIdSmallest", &TEntryDeliveryOrderItem::szProductUomIdSmallest},
    {"szProductUomNicknameSmallest", &TEntryDeliveryOrderItem::szProductUomNicknameSmallest},
    {"decConversion", &TEntryDeliveryOrderItem::decConversion},
    {"szCategoryItemIdList", &TEntryDeliveryOrderItem::szCategoryItemIdList},
};

// The header values of column U (the update), in order; the add puts the return flag after the id
// and the status after the warehouse.
std::vector<TSqlValue> UpdateValues(const TEntryDeliveryOrder& e)
{
    // Example: the list starts as workplace, id, warehouse, reference. After AddEntry inserts at
    // positions 2 and 4, it reads workplace, id, return flag, warehouse, status, reference.
    std::vector<TSqlValue> values{TSql::Text(e.szWorkplaceId), TSql::Text(e.Key), TSql::Text(e.szWarehouseId),
                                  TSql::Text(e.szReferenceId)};
    AppendDatesAndParties(values, e);
    AppendShippingTerms(values, e);
    values.push_back(TSql::Text(e.szUomTypeId));
    return values;
}

// Gives null for a line that is not an order line. NormalizeStockIds throws on such a line, and
// the later steps dereference the result directly, so NormalizeStockIds must run first.
TEntryOrderDocumentItem* OrderLine(const std::unique_ptr<TEntryDocumentItem>& line)
{
    return dynamic_cast<TEntryOrderDocumentItem*>(line.get());
}

// Handed to TOrderManager by the constructor, which uses these for browsing, delete, status
// changes, lookups and locking the order.
const TOrderStatements kStatements = {
    .browse = kBrowse,
    .deleteEntry = kDeleteEntry,
    .setStatus = kSetStatus,
    .isEntryExist = kIsEntryExist,
    .referenceId = kReferenceId,
    .uomTypeId = kUomTypeId,
    .lockOrder = kLockOrder,
    .closedKey = TDeliveryOrderConstants::ClosedKey(),
};

// The stock row a normalised line draws on; empty for none ("0").
QString DrawnRow(const TEntryOrderDocumentItem& line)
{
    // Depends on NormalizeStockIds having turned a blank id into "0".
    return line.intStockId == QLatin1String("0") ? QString() : line.intStockId;
}
}  // namespace

REGISTER_MANAGER(TDeliveryOrder)

TDeliveryOrder::TDeliveryOrder() : TOrderManager(kStatements) {}

void TDeliveryOrder::LoadTexts()
{
    // The base class texts are loaded first, then the two messages that CheckStock and
    // CheckRowsDrawnTwice pass on to the stock manager.
    TOrderManager::LoadTexts();
    fInsufficientStock = Text(TDeliveryOrderConstants::InsufficientStockKey());
    fStockHasMoved = Text(TDeliveryOrderConstants::StockHasMovedKey());
}

void TDeliveryOrder::NormalizeStockIds(TEntryDeliveryOrder& entry) const
{
    // Examples: "" or "  " becomes "0", " 42 " becomes "42", and "4a" throws. The check only tests
    // whether the text parses as a whole number.
    for (const auto& item : entry.Items) {
        auto* line = OrderLine(item);
        if (!line)
            throw EAppError(QStringLiteral("A delivery order line must be an order line."));
        const QString id = line->intStockId.trimmed();
        if (id.isEmpty()) {
            line->intStockId = QStringLiteral("0");
            continue;
        }
        bool ok = false;
        id.toLongLong(&ok);
        if (!ok)
            throw EAppError(QStringLiteral("The stock row id %1 is not a whole number.").arg(id));
        line->intStockId = id;
    }
}

void TDeliveryOrder::LockReference(const TEntryDeliveryOrder& entry)
{
    // Only an order that refers to a sales order takes the lock; the query's rows are not read,
    // because only the lock matters.
    if (!entry.szReferenceId.isEmpty())
        OpenQuery(TSql::Fill(kLockSalesOrder, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szReferenceId)}));
}

void TDeliveryOrder::AddItems(const TEntryDeliveryOrder& entry)
{
    for (const auto& item : entry.Items) {
        const auto* line = OrderLine(item);
        // entry.Key is used instead of each line's document id, so the lines follow the number
        // just drawn; an id of "0" is stored as 0.
        ExecSQL(TSql::Fill(
            kAddEntryItems,
            {TSql::Text(line->szWorkplaceId), TSql::Text(entry.Key), TSql::Int(line->intStockId.toLongLong()),
             TSql::Text(line->szProductId), TSql::Text(line->szLotId), TSql::Decimal(line->decQty),
             TSql::Text(line->szUomClassId), TSql::Text(line->szUomId), TSql::Text(line->szCategoryItemIdList)}));
    }
}

IStock* TDeliveryOrder::Stock() const
{
    return Factory()->Get<IStock>(TStockConstants::ManagerClassName());
}

void TDeliveryOrder::CheckStock(const TEntryDeliveryOrder& entry, bool giveBackStoredLines)
{
    // The order's stored lines by id, each giving its quantity back once, and only to its own row.
    std::map<QString, QString> storedRows;
    // Only an update gives quantities back; a new order has no stored lines.
    if (giveBackStoredLines) {
        const auto q = OpenQuery(TSql::Fill(kStoredLines, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        for (q->First(); !q->Eof(); q->Next())
            storedRows[q->Fields(0).AsString()] = q->Fields(1).AsString();
    }
    std::vector<TStockDraw> draws;
    for (const auto& item : entry.Items) {
        const auto* line = OrderLine(item);
        // A draw starts with no former row and no former quantity, so the line's whole quantity is
        // checked against its row.
        TStockDraw draw{DrawnRow(*line), line->decQty, line->szUomId, QString(), 0};
        // A new line has an empty Key and never matches a stored line.
        const auto stored = line->Key.isEmpty() ? storedRows.end() : storedRows.find(line->Key);
        if (stored != storedRows.end()) {
            // A quantity is given back only when the line still draws on the same row. A line
            // moved to another row is checked in full there, with nothing given back.
            if (!draw.szParentStockId.isEmpty() && stored->second == draw.szParentStockId) {
                draw.szFormerParentStockId = stored->second;
                draw.decFormerQty =
                    OpenQuery(TSql::Fill(kItemQty, {TSql::Int(line->Key.toLongLong()), TSql::Text(line->szUomId)}))
                        ->Fields(0)
                        .AsFloat();
            }
            // Removing the entry means that, if two lines carry the same id, only the first one
            // gets a give-back.
            storedRows.erase(stored);
        }
        draws.push_back(std::move(draw));
    }
    Stock()->CheckAvailability_woc(draws, fInsufficientStock, fStockHasMoved);
}

void TDeliveryOrder::CheckRowsDrawnTwice(const TEntryDeliveryOrder& entry)
{
    // Each line was checked alone; where several lines share a row, the written order must still
    // fit it. The last line on the row is checked again with the whole order reserved, its own
    // quantity given back: it fits exactly when the row holds every line.
    std::map<QString, std::pair<int, const TEntryOrderDocumentItem*>> rows;
    // Counts the lines on each row; later lines overwrite the earlier ones, so the last line on a
    // row is the one kept.
    for (const auto& item : entry.Items) {
        const auto* line = OrderLine(item);
        const QString row = DrawnRow(*line);
        if (row.isEmpty())
            continue;
        auto& [count, last] = rows[row];
        ++count;
        last = line;
    }
    std::vector<TStockDraw> draws;
    // Example: lines of 3 and 4 on row 7 each passed alone. After both are written, the line of 4
    // is checked again with 4 given back, so it fits only if row 7 holds 7.
    for (const auto& [row, use] : rows)
        if (use.first > 1)
            draws.push_back(
                TStockDraw{row, use.second->decQty, use.second->szUomId, row, std::abs(use.second->decQty)});
    // The stock manager is called only when some row is shared by several lines.
    if (!draws.empty())
        Stock()->CheckAvailability_woc(draws, fInsufficientStock, fStockHasMoved);
}

void TDeliveryOrder::AddEntry(TEntryDeliveryOrder& entry)
{
    // Normalising runs before the unit, so a bad line fails before any lock is taken or number
    // drawn.
    NormalizeStockIds(entry);
    RunAddUnit(*this, entry.Key, [&] {
        LockReference(entry);
        // A return is not checked against stock, either here or after the lines are written.
        if (!entry.isReturn)
            CheckStock(entry, false);
        // The number is drawn only after the stock check, so a shortage throws before any number
        // is taken.
        entry.Key = TakeNumber(*this, TDeliveryOrderConstants::ManagerClassName(), entry.szWorkplaceId,
                               entry.isReturn ? TDeliveryOrderConstants::ReturnFlexibleKeyIdKey()
                                              : TDeliveryOrderConstants::FlexibleKeyIdKey(),
                               entry.dtmDate.date());
        std::vector<TSqlValue> values = UpdateValues(entry);
        // The return flag is inserted before the status: inserting at position 4 first would leave
        // the status in the wrong slot. A return is written as -1, any other order as 0.
        values.insert(values.begin() + 2, TSql::Int(entry.isReturn ? -1 : 0));
        values.insert(values.begin() + 4, TSql::Text(entry.szStatusId));
        ExecSQL(TSql::Fill(kAddEntry, values));
        // AddItems reads entry.Key, which now holds the new number.
        AddItems(entry);
        if (!entry.isReturn)
            CheckRowsDrawnTwice(entry);
    });
}

void TDeliveryOrder::UpdateEntry(TEntryDeliveryOrder& entry)
{
    NormalizeStockIds(entry);
    Documents::RunUnit(*this, [&] {
        LockReference(entry);
        // When no stored row comes back, the record's own return flag is used.
        const auto locked = LockOpenOrder(entry.szWorkplaceId, entry.Key);
        // The stored kind decides: the return flag is not updated, and a record claiming a return
        // must not pass an ordinary order unchecked.
        const bool isReturn = locked->Eof() ? entry.isReturn : locked->Fields(1).AsInt64() != 0;
        // Stored lines give their quantities back, so a line whose quantity does not change still
        // fits.
        if (!isReturn)
            CheckStock(entry, true);
        // The header is written, then all stored lines are deleted and written again from entry,
        // so the lines are replaced rather than merged.
        ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(entry)));
        ExecSQL(TSql::Fill(kDeleteEntryItems, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        AddItems(entry);
        if (!isReturn)
            CheckRowsDrawnTwice(entry);
    });
}

std::unique_ptr<TEntryDeliveryOrder> TDeliveryOrder::GetEntry(const QString& workplaceId, const QString& doId)
{
    // The callback runs for each line after it is read, with the line's query row.
    return ReadOrder(*this, kHeaderFields, kGetEntry, kItemFields, kGetItems, workplaceId, doId,
                     [](TEntryDeliveryOrderItem& line, TQuery& q, const TEntryDeliveryOrder&) {
                         // The stock row's product and lot; the line's own when it draws on none.
                         const bool ownGoods = line.intStockId.isEmpty() || line.intStockId == QLatin1String("0");
                         line.szProductId = q.FieldByName(ownGoods ? "szProductIdDOItem" : "szProductId").AsString();
                         line.szProductName =
                             q.FieldByName(ownGoods ? "szProductNameDoItem" : "szProductName").AsString();
                         line.szLotId = q.FieldByName(ownGoods ? "szLotIdDOItem" : "szLotId").AsString();
                     });
}

bool TDeliveryOrder::IsEntryExistByReferenceId(const QString& workplaceId, const QString& soId)
{
    // No row gives empty text, which converts to 0, so the answer is false.
    return FirstColumn(*this, kIsEntryExistByReferenceId, workplaceId, soId).toLongLong() != 0;
}

bool TDeliveryOrder::IsOpen(const QString& workplaceId, const QString& doId)
{
    // Reads the flag through the isOpen alias that the template gives it.
    return SelectFlag(TSql::Fill(kIsOpen, {TSql::Text(workplaceId), TSql::Text(doId)}), QStringLiteral("isOpen"));
}
