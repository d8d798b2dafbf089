/*
 * Keeps goods deliveries, their lines and the customers' testing results in the database through
 * stored routines and views, and has each line that is no discount line write one stock row
 * through the stock manager. AddEntry and UpdateEntry run one unit each: read the line settings,
 * check the lines against their parent stock rows, write the header, write the lines with their
 * rows, then read the new line ids back in order. On any failure the caller's document gets back
 * the ids and flags it came in with, so it names nothing the rollback removed. LockStored locks
 * and reads a stored delivery before it is rewritten or deleted; the read methods fill documents
 * from the views. LoadTexts must have run before any of these, as their refusals are built from
 * the loaded texts.
 */
#include "inventory/ManagerDeliveryGood.h"

#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockPrice.h"
#include "reference/InterfaceStockType.h"

namespace {
// Fifteen places, filled in AddEntry in this order; the return flag goes in as -1 or 0, not as a
// boolean.
constexpr const char* kAddEntry =
    "CALL DeliveryGood_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// The quantity stands inside double quotes: the server reads the decimal text exactly.
constexpr const char* kAddItem = "CALL DeliveryGood_AddEntryItem(%s, %s, %s, %s, %s, %s, \"%s\", %s, %s, %s, %s)";
// A line and its stock row in one statement; the row's places follow the line's.
constexpr const char* kAddItemWithStock =
    "CALL DeliveryGood_AddEntryItemWithStock(%s, %s, %s, %s, %s, %s, \"%s\", %s, %s, %s, %s, %1)";
// The lines' ids and rows as added, in the order they were added.
constexpr const char* kAddedLines =
    "SELECT intOrderId, COALESCE(intStockReferenceId, 0) FROM CRV_INV_DeliveryGoodItem WHERE szWorkplaceId = %s AND "
    "szDeliveryId = %s ORDER BY intOrderId";
// Twelve places and no return or sample flag: an update never changes the kind a delivery was
// added as.
constexpr const char* kUpdateEntry = "CALL DeliveryGood_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// Removes the lines only; their stock rows are deleted one by one through the ledger in
// UpdateEntry.
constexpr const char* kDeleteItems = "CALL DeliveryGood_DeleteEntriesItem(%s, %s)";
constexpr const char* kDeleteEntry = "CALL DeliveryGood_DeleteEntry(%s, %s)";
// Status is written alone, without touching lines or stock rows.
constexpr const char* kSetStatus = "CALL DeliveryGood_SetStatus(%s, %s, %s)";
// Read back by SelectFlag through the alias isExist.
constexpr const char* kIsExist = "SELECT DeliveryGood_IsEntryExist(%s, %s) AS isExist";
// The stored quantity of one line, in the unit given as the second place; CheckLines takes it as
// the quantity the line already draws.
constexpr const char* kItemQty = "SELECT DeliveryGood_GetItemQty(%s, %s)";
// Read back by SelectValue through the alias szShippingListId.
constexpr const char* kShippingListByDo = "SELECT DeliveryGood_GetShippingListIdByDoId(%s, %s) AS szShippingListId";
constexpr const char* kGetEntry =
    "SELECT * FROM View_DeliveryGood_DeliveryGood WHERE szWorkplaceId = %s AND szDeliveryId = %s";
// With ORDER BY and LIMIT 1, when several deliveries share one reference the one with the lowest
// delivery number is returned.
constexpr const char* kGetByReference =
    "SELECT * FROM View_DeliveryGood_DeliveryGood WHERE szWorkplaceId = %s AND szReferenceId = %s "
    "ORDER BY szDeliveryId LIMIT 1";
constexpr const char* kGetItems =
    "SELECT * FROM View_DeliveryGood_DeliveryGoodItem WHERE szWorkplaceId = %s AND szDeliveryId = %s "
    "ORDER BY intOrderId";
constexpr const char* kGetItem = "SELECT * FROM View_DeliveryGood_DeliveryGoodItem WHERE intOrderId = %d";
// FOR UPDATE holds the header row until the unit ends, so two edits or deletes of one delivery run
// one after the other.
constexpr const char* kLockHeader =
    "SELECT isReturn, isSample FROM CRV_INV_DeliveryGood WHERE szWorkplaceId = %s AND szDeliveryId = %s FOR UPDATE";
// The stored lines are locked with the header, so their row ids cannot change between reading them
// and deleting their rows.
constexpr const char* kStoredLines =
    "SELECT intOrderId, intStockId, intStockReferenceId FROM CRV_INV_DeliveryGoodItem WHERE szWorkplaceId = %s AND "
    "szDeliveryId = %s ORDER BY intOrderId FOR UPDATE";
// Six keyword places, all filled with the same value, then the filter's extra conditions as text
// in the seventh.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWorkplaceName, szDeliveryId, isReturn, isSample, szStatusId, szReferenceId, dtmDate, "
    "szCustomerId, szCustomerName FROM View_DeliveryGood_DeliveryGood WHERE (szDeliveryId LIKE %s OR szStatusId LIKE "
    "%s OR szReferenceId LIKE %s OR dtmDate LIKE %s OR szCustomerId LIKE %s OR szCustomerName LIKE %s) %s ORDER BY "
    "dtmDate DESC, szDeliveryId DESC";
constexpr const char* kAddResult = "CALL DeliveryGood_UpdateEntryTestingResult(%s, %s, %s, %s, %s, %s)";
// Removes every testing result of one delivery.
constexpr const char* kDeleteResults = "CALL DeliveryGood_DeleteEntryTestingResult(%s, %s)";
// The LEFT JOIN keeps sample lines that have no result yet; their result, counter type and notes
// come back empty. Ten keyword places, then the conditions.
constexpr const char* kResultsBrowse =
    "SELECT View_DeliveryGood_CustomerTestingResult.*, CRV_INV_CustomerTestingResult.`szCounterType`, "
    "CRV_INV_CustomerTestingResult.`szNotes`, CRV_INV_CustomerTestingResult.`szResult` FROM "
    "View_DeliveryGood_CustomerTestingResult LEFT JOIN CRV_INV_CustomerTestingResult ON "
    "View_DeliveryGood_CustomerTestingResult.szWorkplaceId = CRV_INV_CustomerTestingResult.szWorkplaceId AND "
    "View_DeliveryGood_CustomerTestingResult.szDeliveryId = CRV_INV_CustomerTestingResult.szDeliveryId AND "
    "View_DeliveryGood_CustomerTestingResult.intStockId = CRV_INV_CustomerTestingResult.intStockId WHERE "
    "(View_DeliveryGood_CustomerTestingResult.szDeliveryId LIKE %s OR "
    "View_DeliveryGood_CustomerTestingResult.intStockId "
    "LIKE %s OR szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s OR szCustomerId LIKE %s OR "
    "szCustomerName LIKE %s OR szResult LIKE %s OR szCounterType LIKE %s OR szNotes LIKE %s) %s ORDER BY intOrderId "
    "DESC";
// Only sample deliveries are listed, joined to their results the same way as in the browse.
constexpr const char* kGetResults =
    "SELECT View_DeliveryGood_CustomerTestingResult.szWorkplaceId, "
    "View_DeliveryGood_CustomerTestingResult.szWorkplaceName, View_DeliveryGood_CustomerTestingResult.szDeliveryId, "
    "View_DeliveryGood_CustomerTestingResult.intStockId, View_DeliveryGood_CustomerTestingResult.szSampleKindId, "
    "View_DeliveryGood_CustomerTestingResult.szCustomerId, View_DeliveryGood_CustomerTestingResult.szCustomerName, "
    "View_DeliveryGood_CustomerTestingResult.szProductId, View_DeliveryGood_CustomerTestingResult.szProductName, "
    "View_DeliveryGood_CustomerTestingResult.szLotId, CRV_INV_CustomerTestingResult.`szCounterType`, "
    "CRV_INV_CustomerTestingResult.`szNotes`, CRV_INV_CustomerTestingResult.`szResult` FROM "
    "View_DeliveryGood_CustomerTestingResult LEFT JOIN CRV_INV_CustomerTestingResult ON "
    "View_DeliveryGood_CustomerTestingResult.szWorkplaceId = CRV_INV_CustomerTestingResult.szWorkplaceId AND "
    "View_DeliveryGood_CustomerTestingResult.szDeliveryId = CRV_INV_CustomerTestingResult.szDeliveryId AND "
    "View_DeliveryGood_CustomerTestingResult.intStockId = CRV_INV_CustomerTestingResult.intStockId WHERE isSample = "
    "TRUE "
    "AND View_DeliveryGood_CustomerTestingResult.szWorkplaceId = %s AND "
    "View_DeliveryGood_CustomerTestingResult.szDeliveryId = %s ORDER BY "
    "View_DeliveryGood_CustomerTestingResult.intOrderId";

// A language text with its "%s" places filled left to right.
QString Filled(QString text, const QStringList& values)
{
    // Each value replaces the next "%s" from where the last one ended. Example: "Row %s of %s"
    // with one value "'5'" gives "Row '5' of %s"; surplus values are dropped once no place is
    // left.
    qsizetype at = 0;
    for (const QString& value : values) {
        at = text.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        // Skipping past the inserted text keeps a value that itself holds "%s" from being filled
        // again.
        at += value.size();
    }
    return text;
}

// Wraps an id in single quotes for the refusal texts, so an empty id still shows as ''.
QString Quoted(const QString& id)
{
    return QLatin1Char('\'') + id + QLatin1Char('\'');
}

bool SameId(const QString& a, const QString& b)
{
    // Ids match after trimming and without case: " WH1" and "wh1" are the same workplace.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

TEntryDeliveryGoodItem& LineOf(const std::unique_ptr<TEntryDocumentItem>& item)
{
    // An unchecked cast: callers must hold that every line is a delivery line; CheckLines is where
    // other lines are refused.
    return static_cast<TEntryDeliveryGoodItem&>(*item);
}

QString Column(TQuery& q, const char* name)
{
    // Reads a column of the current row by name, as text.
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}
}  // namespace

REGISTER_MANAGER(TDeliveryGood)

void TDeliveryGood::LoadTexts()
{
    // The base texts are loaded first; the fields below are this manager's own refusal texts.
    IDeliveryGood::LoadTexts();
    fInsufficientStock = Text(TDeliveryGoodConstants::InsufficientStockKey());
    fStockHasMoved = Text(TDeliveryGoodConstants::StockHasMovedKey());
    fUnknownParentStock = Text(TDeliveryGoodConstants::UnknownParentStockKey());
    fQtyMustBePositive = Text(TDeliveryGoodConstants::QtyMustBePositiveKey());
    fNotFound = Text(QStringLiteral("Exception__EntryNotFound"));
    fInvalidId = Text(QStringLiteral("Exception__InvalidId"));
}

// Each call asks the factory again; nothing is kept in this manager.
IConfiguration* TDeliveryGood::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

IStock* TDeliveryGood::Stock()
{
    return Factory()->Get<IStock>(TStockConstants::ManagerClassName());
}

IStockPrice* TDeliveryGood::StockPrice()
{
    return Factory()->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
}

QString TDeliveryGood::UserWorkplace(const TEntryDeliveryGood& document) const
{
    // Settings are read for the logged-in user's workplace; with no current user, the document's
    // own workplace is used.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : document.szWorkplaceId;
}

// Turns an id text into the number the routines take. Example: " 42 " gives 42, "" or "  " gives
// 0, and "-3" or "4a" throws with the invalid-id text naming the id as given.
qint64 TDeliveryGood::IdValue(const QString& id) const
{
    const QString text = id.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        throw EAppError(Filled(fInvalidId, {id}));
    return value;
}

QString TDeliveryGood::DiscountQualifier(const TEntryDeliveryGood& document)
{
    // The qualifier is the text by which ContainsText marks a line as a discount line.
    return Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), UserWorkplace(document),
                                      TCommonConstants::DiscountQualifierKey());
}

void TDeliveryGood::RequireQuantities(const TEntryDeliveryGood& document)
{
    // A discount line moves no goods: its quantity may be 0, never below.
    const QString qualifier = DiscountQualifier(document);
    // A discount line with quantity 0 is let through; a discount line with -1, or any other line
    // with 0, still goes to RequireQuantity and is refused.
    for (const auto& item : document.Items)
        if (item->decQty != 0 || !item->ContainsText(qualifier))
            Documents::RequireQuantity(item->decQty, fQtyMustBePositive);
}

void TDeliveryGood::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The same keyword value fills each of the six LIKE places.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(
            kBrowse,
            {k, k, k, k, k, k,
             filter.Conditions(
                 {.workplace = "szWorkplaceId", .date = "dtmDate", .status = "szStatusId", .party = "szCustomerId"})}),
        dataset);
}

void TDeliveryGood::AddEntry(TEntryDeliveryGood& document)
{
    // Quantities are refused before the unit starts, so nothing is locked or drawn for a delivery
    // with a bad line.
    RequireQuantities(document);
    struct TLineIds
    {
        QString key, stockReference;
    };
    // The id, shipping list and each line's id and row as they came in; DrawNumbers and WriteLines
    // overwrite them.
    const QString incomingId = document.Key;
    const QString incomingShippingList = document.szShippingListId;
    std::vector<TLineIds> incoming;
    for (const auto& item : document.Items)
        incoming.push_back({item->Key, static_cast<TEntryInventoryDocumentItem&>(*item).intStockReferenceId});
    // Restores by position, only as far as both the lines and the snapshot reach; it only assigns
    // the snapshot, so running it twice does no harm.
    const auto restore = [&] {
        document.Key = incomingId;
        document.szShippingListId = incomingShippingList;
        for (size_t i = 0; i < document.Items.size() && i < incoming.size(); ++i) {
            auto& line = static_cast<TEntryInventoryDocumentItem&>(*document.Items[i]);
            line.Key = incoming[i].key;
            line.intStockReferenceId = incoming[i].stockReference;
        }
    };
    try {
        // The restore lambda is handed to the unit as well as being run in the catch below.
        Documents::RunUnit(
            *this,
            [&] {
                // Read before any lock is taken or any number drawn.
                const TLineSettings settings = LineSettings(document);
                // The parents are locked and checked before the numbers are drawn, so that a
                // refused delivery gives its numbers back with the rollback.
                CheckLines(document, nullptr, settings.qualifier);
                // Writes the new delivery number into Key and, for a delivery that is no return, a
                // new shipping list id.
                DrawNumbers(document);
                ExecSQL(TSql::Fill(
                    kAddEntry,
                    {TSql::Text(document.szWorkplaceId), TSql::Text(document.Key),
                     TSql::Text(document.szShippingListId), TSql::Int(document.isReturn ? -1 : 0),
                     TSql::Bool(document.isSample), TSql::Text(document.szStatusId), TSql::Text(document.szWarehouseId),
                     TSql::Text(document.szReferenceId), TSql::Date(document.dtmDate.date()),
                     TSql::Text(document.szEmployeeId), TSql::Text(document.szCustomerId),
                     TSql::Text(document.szVehicleId), TSql::Text(document.szCourierName),
                     TSql::Text(document.szShippingMethodId), TSql::Text(document.szUomTypeId)}));
                // An empty list: a new delivery has no stored rows, so every row is written under
                // a new id.
                WriteLines(document, {}, settings);
            },
            restore);
    } catch (...) {
        // The numbers and ids went with the rollback: the record keeps none that names nothing.
        restore();
        // The refusal goes on to the caller unchanged, after the document is restored.
        throw;
    }
}

// Draws the delivery number and, unless it is a return, the shipping list number, both from series
// set per workplace for this manager.
void TDeliveryGood::DrawNumbers(TEntryDeliveryGood& document)
{
    const QString workplace = UserWorkplace(document);
    // Every setting is read for the user's workplace, while the numbers are drawn in the
    // document's workplace.
    const auto setting = [&](const QString& key) { return Configuration()->GetConfig(ClassName(), workplace, key); };
    const QDate date = document.dtmDate.date();
    const bool sample = document.isSample;
    // Both settings are read before the first draw: a series is held from its draw to the commit.
    const QString documentKey = setting(document.isReturn ? TDeliveryGoodConstants::ReturnFlexibleKeyIdKey()
                                        : sample          ? TDeliveryGoodConstants::SampleFlexibleKeyIdKey()
                                                          : TDeliveryGoodConstants::FlexibleKeyIdKey());
    // A return keeps the shipping list id it came with; only deliveries and samples draw one.
    if (!document.isReturn)
        GenerateFlexibleKey(document.szWorkplaceId,
                            setting(sample ? TDeliveryGoodConstants::SampleShippingListFlexibleKeyIdKey()
                                           : TDeliveryGoodConstants::ShippingListFlexibleKeyIdKey()),
                            document.szShippingListId, date);
    GenerateFlexibleKey(document.szWorkplaceId, documentKey, document.Key, date);
}

// Two passes: the first gathers the parent row ids so the ledger reads them all at once, the
// second refuses lines that no delivery may write and builds the draws the ledger checks.
void TDeliveryGood::CheckLines(const TEntryDeliveryGood& document, const TStored* stored, const QString& qualifier)
{
    // Only a delivery that is no return and names no order has its parents' quantities checked.
    const bool checked = !document.isReturn && document.szReferenceId.trimmed().isEmpty();
    // The parents in one read; the lines up to the first the loop below refuses name them.
    std::vector<qint64> parentIds;
    // An invalid id ends this pass early; the error is swallowed here because the second pass
    // throws it again for that very line.
    try {
        for (const auto& item : document.Items) {
            const auto* line = dynamic_cast<const TEntryDeliveryGoodItem*>(item.get());
            if (!line || line->decQty < 0)
                break;
            if (const qint64 id = IdValue(line->intStockId); id > 0)
                parentIds.push_back(id);
        }
    } catch (const EAppError&) {
    }
    // The parents come back as a map from id to row; a missing id simply has no entry.
    const auto parents = Stock()->GetStocks(parentIds);
    std::vector<TStockDraw> draws;
    for (const auto& item : document.Items) {
        const auto* line = dynamic_cast<const TEntryDeliveryGoodItem*>(item.get());
        if (!line)
            throw EAppError(QStringLiteral("A goods delivery holds goods delivery lines only."));
        // Throws the invalid-id refusal for a line the first pass stopped at.
        const qint64 parentId = IdValue(line->intStockId);
        const bool writesRow = !line->ContainsText(qualifier);
        // A delivered line takes its goods out of an incoming row of this workplace and warehouse
        // holding its product; a return may name the row its goods came from, or none.
        if (parentId > 0 || (writesRow && !document.isReturn)) {
            const auto found = parents.find(parentId);
            const TEntryStock* parent = found != parents.end() ? found->second.get() : nullptr;
            // The parent must exist, be an incoming row (nothing taken out of it) and match the
            // delivery's workplace, warehouse and the line's product.
            if (!parent || parent->decQtyOut != 0 || !SameId(parent->szWorkplaceId, document.szWorkplaceId) ||
                !SameId(parent->szWarehouseId, document.szWarehouseId) ||
                !SameId(parent->szProductId, line->szProductId))
                throw EAppError(Filled(fUnknownParentStock, {Quoted(line->intStockId)}));
        }
        // Returns, deliveries from an order and lines with no parent are not checked for quantity.
        if (!checked || parentId == 0)
            continue;
        TStockDraw draw;
        draw.szParentStockId = QString::number(parentId);
        draw.decQty = line->decQty;
        draw.szUomId = line->szUomId;
        const qint64 lineId = IdValue(line->Key);
        // Only on an update, and only for a line that keeps the parent it was stored with and had
        // a row, is its stored quantity counted back as available.
        if (stored && lineId > 0) {
            const auto it = stored->lines.find(lineId);
            if (it != stored->lines.end() && it->second.parentId == parentId && it->second.stockId > 0) {
                draw.szFormerParentStockId = draw.szParentStockId;
                auto q = OpenQuery(TSql::Fill(kItemQty, {TSql::Int(lineId), TSql::Text(line->szUomId)}));
                // No stored quantity in this unit reads as 0.
                draw.decFormerQty = q->Eof() ? 0 : q->Fields(0).AsFloat();
            }
        }
        draws.push_back(draw);
    }
    // A delivery from an order is not checked again (the order reserved its goods): the ledger's
    // check at the commit still keeps every row's current stock from going below nothing, in our texts.
    Stock()->CheckAvailability_woc(draws, fInsufficientStock, fStockHasMoved);
}

// Returns are written with the return stock type read from the stock type settings; other
// deliveries with this manager's default stock type.
TDeliveryGood::TLineSettings TDeliveryGood::LineSettings(const TEntryDeliveryGood& document)
{
    const QString workplace = UserWorkplace(document);
    return {DiscountQualifier(document),
            document.isReturn
                ? Configuration()->GetConfig(TStockTypeConstants::ManagerClassName(), workplace,
                                             TStockTypeConstants::ReturnStockTypeIdKey())
                : Configuration()->GetConfig(ClassName(), workplace, TDeliveryGoodConstants::DefaultStockTypeIdKey())};
}

// keptStockIds is taken by value, so using up ids here leaves the caller's list as it was.
void TDeliveryGood::WriteLines(TEntryDeliveryGood& document, std::vector<qint64> keptStockIds,
                               const TLineSettings& settings)
{
    const QString& qualifier = settings.qualifier;
    for (auto& item : document.Items) {
        auto& line = LineOf(item);
        // Ids are written back normalised: a blank parent or reference becomes "0", and an invalid
        // one throws.
        const qint64 parentId = IdValue(line.intStockId);
        line.intStockId = QString::number(parentId);
        line.intItemReferenceId = QString::number(IdValue(line.intItemReferenceId));
        // A line is part of its delivery: it goes under the header's workplace and number. An empty
        // sample kind is stored as none.
        line.szWorkplaceId = document.szWorkplaceId;
        line.szDocumentId = document.Key;
        // Eleven values for kAddItem's eleven places; the stock row's values are appended after
        // them for the other routine.
        std::vector<TSqlValue> values{TSql::Text(document.szWorkplaceId),
                                      TSql::Text(document.Key),
                                      TSql::Int(parentId),
                                      TSql::Text(line.szSampleKindId.trimmed()),
                                      TSql::Text(line.szProductId),
                                      TSql::Text(line.szLotId),
                                      TSql::Decimal(line.decQty),
                                      TSql::Text(line.szUomClassId),
                                      TSql::Text(line.szUomId),
                                      TSql::Int(IdValue(line.intItemReferenceId)),
                                      TSql::Text(line.szCategoryItemIdList)};
        // A discount line is stored without a stock row.
        if (line.ContainsText(qualifier)) {
            ExecSQL(TSql::Fill(kAddItem, values));
            continue;
        }
        // A row keeps its id only when it was a row of this delivery's stored lines, and only once.
        const qint64 former = IdValue(line.intStockReferenceId);
        // Example: kept {7, 9} and two lines both naming row 7: the first writes row 7 again and
        // removes it from the list, the second gets a new row.
        const auto at = std::find(keptStockIds.begin(), keptStockIds.end(), former);
        const bool keep = former > 0 && at != keptStockIds.end();
        if (keep)
            keptStockIds.erase(at);
        TEntryStock row;
        // An empty id has the ledger give the row a new one.
        row.szStockId = keep ? QString::number(former) : QString();
        row.szWorkplaceId = document.szWorkplaceId;
        row.szWarehouseId = document.szWarehouseId;
        row.szProductId = line.szProductId;
        row.szLotId = line.szLotId;
        row.szStockTypeId = settings.stockType;
        row.isSample = document.isSample;
        // The row is dated at midnight of the delivery's day.
        row.dtmDate = QDateTime(document.dtmDate.date(), QTime(0, 0));
        // The ledger turns a negative quantity out into an incoming row: a return.
        row.decQtyOut = document.isReturn ? -line.decQty : line.decQty;
        row.szUomClassId = line.szUomClassId;
        row.szUomId = line.szUomId;
        // The ledger supplies the row's values, with the parent id or empty when there is none.
        for (auto& value : Stock()->EntryValues_woc(row, parentId > 0 ? QString::number(parentId) : QString()))
            values.push_back(std::move(value));
        // arg puts the ledger's places in for %1; the "%s" places are left for Fill, and their
        // count must match the values appended above.
        ExecSQL(TSql::Fill(QString::fromLatin1(kAddItemWithStock).arg(IStock::EntryPlaces()), values));
    }
    // New lines are paired with the read-back rows by position, relying on intOrderId following
    // the order the lines were added.
    auto added = OpenQuery(TSql::Fill(kAddedLines, {TSql::Text(document.szWorkplaceId), TSql::Text(document.Key)}));
    for (auto& item : document.Items) {
        // Fewer rows than lines refuses the whole unit.
        if (added->Eof())
            throw EAppError(QStringLiteral("The new document's id could not be read back."));
        auto& line = LineOf(item);
        line.Key = QString::number(added->Fields(0).AsInt64());
        const qint64 rowId = added->Fields(1).AsInt64();
        // A discount line's read-back row is 0; it keeps no row id.
        if (line.ContainsText(qualifier))
            line.intStockReferenceId.clear();
        else
            line.intStockReferenceId = QString::number(rowId);
        added->Next();
    }
    // Runs after the read back, since the prices go onto the row ids just written.
    if (document.isReturn)
        PriceReturnedRows(document);
}

// Goods taken back from the row they went out of come back at its price: the sales return's
// journal takes them back into the inventory at that cost. A price already set stays.
void TDeliveryGood::PriceReturnedRows(const TEntryDeliveryGood& document)
{
    // Skips lines with no parent or no row and rows that already have a purchasing price.
    auto* prices = StockPrice();
    for (const auto& item : document.Items) {
        const auto& line = static_cast<const TEntryDeliveryGoodItem&>(*item);
        if (IdValue(line.intStockId) <= 0 || IdValue(line.intStockReferenceId) <= 0 ||
            prices->IsPurchasingPriceDefined(line.intStockReferenceId))
            continue;
        // Copies the parent row's price onto the returned row, only when that price has a
        // currency.
        if (auto price = prices->GetEntry(line.intStockId); price && !price->szCurrencyId.isEmpty()) {
            price->intStockId = line.intStockReferenceId;
            prices->AddEntry_woc(*price);
        }
    }
}

bool TDeliveryGood::LockStored(const QString& workplaceId, const QString& deliveryId, TStored& stored)
{
    // Cleared first, so a false return leaves no stale lines from an earlier call.
    stored = TStored();
    auto header = OpenQuery(TSql::Fill(kLockHeader, {TSql::Text(workplaceId), TSql::Text(deliveryId)}));
    if (header->Eof())
        return false;
    // The flags come back as integers; any value other than 0 counts as set.
    stored.isReturn = header->Fields(0).AsInteger() != 0;
    stored.isSample = header->Fields(1).AsInteger() != 0;
    auto q = OpenQuery(TSql::Fill(kStoredLines, {TSql::Text(workplaceId), TSql::Text(deliveryId)}));
    for (q->First(); !q->Eof(); q->Next())
        stored.lines[q->Fields(0).AsInt64()] = {q->Fields(1).AsInt64(), q->Fields(2).AsInt64()};
    return true;
}

void TDeliveryGood::UpdateEntry(TEntryDeliveryGood& document)
{
    // Checked before the unit, as in AddEntry.
    RequireQuantities(document);
    std::vector<std::pair<QString, QString>> incoming;
    for (const auto& item : document.Items)
        incoming.emplace_back(item->Key, LineOf(item).intStockReferenceId);
    // The flags are kept because the unit overwrites them with the stored ones.
    const bool incomingReturn = document.isReturn;
    const bool incomingSample = document.isSample;
    const auto restore = [&] {
        document.isReturn = incomingReturn;
        document.isSample = incomingSample;
        for (size_t i = 0; i < document.Items.size() && i < incoming.size(); ++i) {
            document.Items[i]->Key = incoming[i].first;
            LineOf(document.Items[i]).intStockReferenceId = incoming[i].second;
        }
    };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                TStored stored;
                // An update of a delivery that is not stored is refused with the not-found text.
                if (!LockStored(document.szWorkplaceId, document.Key, stored))
                    throw EAppError(fNotFound);
                // The kind stays as added: the rows are written by the stored flags.
                document.isReturn = stored.isReturn;
                document.isSample = stored.isSample;
                const TLineSettings settings = LineSettings(document);
                // The stored lines let a line on its stored parent count what it already draws.
                CheckLines(document, &stored, settings.qualifier);
                ExecSQL(TSql::Fill(kUpdateEntry,
                                   {TSql::Text(document.szWorkplaceId), TSql::Text(document.Key),
                                    TSql::Text(document.szShippingListId), TSql::Text(document.szWarehouseId),
                                    TSql::Text(document.szReferenceId), TSql::Date(document.dtmDate.date()),
                                    TSql::Text(document.szEmployeeId), TSql::Text(document.szCustomerId),
                                    TSql::Text(document.szVehicleId), TSql::Text(document.szCourierName),
                                    TSql::Text(document.szShippingMethodId), TSql::Text(document.szUomTypeId)}));
                // Lines are deleted before their rows, and the rows before the new lines are
                // written.
                ExecSQL(TSql::Fill(kDeleteItems, {TSql::Text(document.szWorkplaceId), TSql::Text(document.Key)}));
                // The rows of the lines as stored go, also those of lines the record no longer has.
                std::vector<qint64> kept;
                // Each stored row is deleted and its id offered to WriteLines, so a line still
                // naming one of them writes it again under the same id.
                for (const auto& [id, line] : stored.lines)
                    if (line.stockId > 0) {
                        Stock()->DeleteEntry_woc(QString::number(line.stockId));
                        kept.push_back(line.stockId);
                    }
                WriteLines(document, kept, settings);
            },
            restore);
    } catch (...) {
        restore();
        throw;
    }
}

void TDeliveryGood::DeleteEntry(const QString& workplaceId, const QString& deliveryId)
{
    // Deleting a delivery that is not stored does nothing and raises no error.
    Documents::RunUnit(*this, [&] {
        TStored stored;
        if (!LockStored(workplaceId, deliveryId, stored))
            return;
        // Only the texts: the ledger's check at the commit refuses rows others still draw on.
        Stock()->CheckAvailability_woc({}, fInsufficientStock, fStockHasMoved);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(deliveryId)}));
        // The header goes first, then each stored row through the ledger.
        for (const auto& [id, line] : stored.lines)
            if (line.stockId > 0)
                Stock()->DeleteEntry_woc(QString::number(line.stockId));
    });
}

void TDeliveryGood::SetStatus(const QString& workplaceId, const QString& deliveryId, const QString& statusId)
{
    Documents::RunUnit(*this, [&] {
        ExecSQL(TSql::Fill(kSetStatus, {TSql::Text(workplaceId), TSql::Text(deliveryId), TSql::Text(statusId)}));
    });
}

void TDeliveryGood::UpdateEntryTestingResult(const TEntryList<TEntryCustomerTestingResult>& results)
{
    // All results are written in one unit: one refused result leaves none written.
    Documents::RunUnit(*this, [&] {
        for (const auto& r : results)
            ExecSQL(TSql::Fill(kAddResult, {TSql::Text(r->szWorkplaceId), TSql::Text(r->szDeliveryId),
                                            TSql::Int(IdValue(r->intStockId)), TSql::Text(r->szResult),
                                            TSql::Text(r->szCounterType), TSql::Text(r->szNotes)}));
    });
}

// Removes the results of the whole delivery in one call.
void TDeliveryGood::DeleteEntryTestingResult(const QString& workplaceId, const QString& deliveryId)
{
    Documents::RunUnit(*this, [&] {
        ExecSQL(TSql::Fill(kDeleteResults, {TSql::Text(workplaceId), TSql::Text(deliveryId)}));
    });
}

void TDeliveryGood::PrepareDataBrowserTestingResult(TQuery& dataset, const TBrowseFilter& filter)
{
    // The same keyword value fills all ten LIKE places.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kResultsBrowse,
                           {k, k, k, k, k, k, k, k, k, k,
                            filter.Conditions({.workplace = "View_DeliveryGood_CustomerTestingResult.szWorkplaceId",
                                               .kind = "View_DeliveryGood_CustomerTestingResult.isSample",
                                               .party = "View_DeliveryGood_CustomerTestingResult.szCustomerId"})}),
                dataset);
}

void TDeliveryGood::ReadLines(TEntryDeliveryGood& document)
{
    // Lines are appended to Items in intOrderId order; Items is not cleared first.
    auto q = OpenQuery(TSql::Fill(kGetItems, {TSql::Text(document.szWorkplaceId), TSql::Text(document.Key)}));
    for (q->First(); !q->Eof(); q->Next()) {
        auto line = std::make_unique<TEntryDeliveryGoodItem>();
        line->Key = Column(*q, "intOrderId");
        line->szWorkplaceId = Column(*q, "szWorkplaceId");
        line->szDocumentId = Column(*q, "szDeliveryId");
        line->intStockId = Column(*q, "intStockId");
        // The parent row's product, lot and name; the line's own when it has no parent.
        const bool parent = !line->intStockId.isEmpty();
        line->szProductId = Column(*q, parent ? "szProductId" : "szProductIdDGItem");
        line->szLotId = Column(*q, parent ? "szLotId" : "szLotIdDGItem");
        line->szProductName = Column(*q, parent ? "szProductName" : "szProductNameDGItem");
        line->decQty = q->FieldByName(QStringLiteral("decQty")).AsFloat();
        line->decQtyReference = q->FieldByName(QStringLiteral("decQtyReference")).AsFloat();
        line->szUomClassId = Column(*q, "szUomClassId");
        line->szUomId = Column(*q, "szUomId");
        line->szUomNickname = Column(*q, "szUomNickname");
        line->szProductUomId = Column(*q, "szProductUomId");
        line->szProductUomNickname = Column(*q, "szProductUomNickname");
        line->szProductUomIdSmallest = Column(*q, "szProductUomIdSmallest");
        line->szProductUomNicknameSmallest = Column(*q, "szProductUomNicknameSmallest");
        line->decConversion = q->FieldByName(QStringLiteral("decConversion")).AsFloat();
        line->intItemReferenceId = Column(*q, "intItemReferenceId");
        line->intStockReferenceId = Column(*q, "intStockReferenceId");
        line->szSampleKindId = Column(*q, "szSampleKindId");
        document.Items.push_back(std::move(line));
    }
}

std::unique_ptr<TEntryDeliveryGood> TDeliveryGood::GetEntry(const QString& workplaceId, const QString& deliveryId)
{
    // A missing header gives null, and then no lines are read.
    auto document =
        ReadEntry(kDeliveryGoodFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(deliveryId)}));
    if (document)
        ReadLines(*document);
    return document;
}

std::unique_ptr<TEntryDeliveryGood> TDeliveryGood::GetEntryByReferenceId(const QString& workplaceId,
                                                                         const QString& doId)
{
    // Loads the first delivery of the reference and hands it back as no return and with no unit
    // type, with its lines.
    auto document =
        ReadEntry(kDeliveryGoodFields, TSql::Fill(kGetByReference, {TSql::Text(workplaceId), TSql::Text(doId)}));
    if (!document)
        return nullptr;
    document->isReturn = false;
    document->szUomTypeId.clear();
    ReadLines(*document);
    return document;
}

// Only the line's own product columns are read, not its parent row's.
std::unique_ptr<TEntryDeliveryGoodItem> TDeliveryGood::GetEntryItem(qint64 lineId)
{
    auto q = OpenQuery(TSql::Fill(kGetItem, {TSql::Int(lineId)}));
    if (q->Eof())
        return nullptr;
    auto line = std::make_unique<TEntryDeliveryGoodItem>();
    line->Key = Column(*q, "intOrderId");
    line->szWorkplaceId = Column(*q, "szWorkplaceId");
    line->szDocumentId = Column(*q, "szDeliveryId");
    line->szProductId = Column(*q, "szProductIdDGItem");
    line->szProductName = Column(*q, "szProductNameDGItem");
    line->decQty = q->FieldByName(QStringLiteral("decQty")).AsFloat();
    line->szUomClassId = Column(*q, "szUomClassId");
    line->szUomId = Column(*q, "szUomId");
    return line;
}

bool TDeliveryGood::IsEntryExist(const QString& workplaceId, const QString& deliveryId)
{
    // True when the routine reports that the delivery is stored.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(deliveryId)}),
                      QStringLiteral("isExist"));
}

QString TDeliveryGood::GetShippingListIdByDoId(const QString& workplaceId, const QString& doId)
{
    return SelectValue(TSql::Fill(kShippingListByDo, {TSql::Text(workplaceId), TSql::Text(doId)}),
                       QStringLiteral("szShippingListId"));
}

std::unique_ptr<TEntryList<TEntryCustomerTestingResult>> TDeliveryGood::GetTestingResult(const QString& workplaceId,
                                                                                         const QString& deliveryId)
{
    // Null, not an empty list, when the delivery has no sample lines.
    auto q = OpenQuery(TSql::Fill(kGetResults, {TSql::Text(workplaceId), TSql::Text(deliveryId)}));
    if (q->Eof())
        return nullptr;
    auto list = std::make_unique<TEntryList<TEntryCustomerTestingResult>>();
    // The query is read again from the first row after the Eof check.
    for (q->First(); !q->Eof(); q->Next()) {
        auto r = std::make_unique<TEntryCustomerTestingResult>();
        r->intStockId = Column(*q, "intStockId");
        r->szCounterType = Column(*q, "szCounterType");
        r->szResult = Column(*q, "szResult");
        r->szDeliveryId = Column(*q, "szDeliveryId");
        r->szWorkplaceId = Column(*q, "szWorkplaceId");
        r->szNotes = Column(*q, "szNotes");
        r->szCustomerName = Column(*q, "szCustomerName");
        r->szCustomerId = Column(*q, "szCustomerId");
        r->szWorkplaceName = Column(*q, "szWorkplaceName");
        r->szProductName = Column(*q, "szProductName");
        r->szProductId = Column(*q, "szProductId");
        r->szLotId = Column(*q, "szLotId");
        r->szSampleKindId = Column(*q, "szSampleKindId");
        list->push_back(std::move(r));
    }
    return list;
}
