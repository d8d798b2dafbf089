/*
 * Records stock mutations, which move goods from one warehouse to another within a workplace, each
 * line drawing on an existing incoming stock row of the source warehouse. Every save runs as one
 * unit: PrepareLines reads and checks each line's parent row and hands all draws to the ledger
 * (IStock), WriteHeader stores the header through a routine, and WriteLines writes per line the
 * mutation line, an outgoing row in the source, an incoming row in the destination, a copy of the
 * parent's price and the link between them. An update or delete first locks and reads the stored
 * document through LockStored and removes its old stock rows through RemoveRows. AddEntry copies
 * the generated number and ids back into the caller's document, and puts the caller's own values
 * back when the unit fails.
 */
#include "inventory/ManagerStockMutation.h"

#include <map>

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceStockPrice.h"

namespace {
// Nine places, filled by WriteHeader in the order workplace, mutation id, date, reference, source
// warehouse, destination warehouse, remarks, sample flag, unit type; the update routine takes the
// same order.
constexpr const char* kAddEntry = "CALL StockMutation_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL StockMutation_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s)";
// The quantity stands inside double quotes: the server reads the decimal text exactly.
constexpr const char* kAddItem = "CALL StockMutation_AddEntryItem(%s, %s, %s, \"%s\", 0, 0)";
// Read through Documents::OwnInsertId right after a line is added, to learn that line's id.
constexpr const char* kLastItemId = "SELECT StockMutation_GetLastItemId()";
// Places: the line id, the outgoing row id and the incoming row id, in the order WriteLines fills
// them.
constexpr const char* kLink = "CALL StockMutation_UpdateStockReferenceId(%s, %s, %s)";
constexpr const char* kDeleteItems = "CALL StockMutation_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL StockMutation_DeleteEntry(%s, %s)";
// Places: a stored line's id and a unit; PrepareLines reads from it the quantity that line holds
// in that unit.
constexpr const char* kItemQty = "SELECT StockMutation_GetItemQty(%s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_StockMutation_StockMutation WHERE szWorkplaceId = %s AND szMutationId = %s";
constexpr const char* kGetItems =
    "SELECT * FROM View_StockMutation_StockMutationItem WHERE szWorkplaceId = %s AND szMutationId = %s "
    "ORDER BY intOrderId";
// Only the lock matters here: the selected id goes unread, and the document is read afterwards by
// GetEntry while the lock holds.
constexpr const char* kLockEntry =
    "SELECT szMutationId FROM CRV_INV_StockMutation WHERE szWorkplaceId = %s AND szMutationId = %s FOR UPDATE";
// The keyword fills all five LIKE places; the last place takes the filter's conditions, with the
// workplace column named szWorkplaceId.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWorkplaceName, dtmDate, szMutationId, szFromWarehouseName, szToWarehouseName FROM "
    "View_StockMutation_StockMutation WHERE (szMutationId LIKE %s OR szFromWarehouseId LIKE %s OR szFromWarehouseName "
    "LIKE %s OR szToWarehouseId LIKE %s OR szToWarehouseName LIKE %s) %s";

// A language text with its first "%s" filled.
QString Filled(QString text, const QString& value)
{
    // Only the first "%s" is replaced: "Stock %s is gone" with "'42'" gives "Stock '42' is gone";
    // a text without "%s" comes back unchanged.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

QString Quoted(const QString& id)
{
    // Wraps an id in single quotes for the refusal texts, so 42 shows as '42'.
    return QLatin1Char('\'') + id + QLatin1Char('\'');
}

bool SameId(const QString& a, const QString& b)
{
    // Ids compare with surrounding spaces ignored and letter case folded, so " wh1" and "WH1" are
    // the same warehouse.
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A row id as the routines take it: blank or "0" is none.
qint64 IdOf(const QString& id)
{
    // toLongLong gives 0 for text that is not a whole number, so "abc" is none as well; " 42 "
    // gives 42.
    return id.trimmed().toLongLong();
}

bool HasId(const QString& id)
{
    // A negative value counts as none too, so RemoveRows skips it and PrepareLines treats it as a
    // missing parent.
    return IdOf(id) > 0;
}
}  // namespace

REGISTER_MANAGER(TStockMutation)

void TStockMutation::LoadTexts()
{
    // The base texts load first; the texts below are the refusals PrepareLines raises or hands on
    // to the ledger.
    IStockMutation::LoadTexts();
    fInsufficientStock = Text(TStockMutationConstants::InsufficientStockKey());
    fStockHasMoved = Text(TStockMutationConstants::StockHasMovedKey());
    fSameWarehouse = Text(TStockMutationConstants::SameWarehouseKey());
    fStockDoesNotExist = Text(TStockMutationConstants::StockDoesNotExistKey());
    fStockNotInSource = Text(TStockMutationConstants::StockNotInSourceKey());
    fQtyMustBeGreaterThanZero = Text(TStockMutationConstants::QtyMustBeGreaterThanZeroKey());
    // Read by a literal key rather than a constants key; UpdateEntry raises it when the stored
    // document is gone.
    fNotFound = Text(QStringLiteral("Exception__EntryNotFound"));
}

IStock* TStockMutation::Stock()
{
    // Fetched from the factory on each call rather than kept; every stock row, availability check
    // and removal goes through this ledger.
    return Factory()->Get<IStock>(TStockConstants::ManagerClassName());
}

IStockPrice* TStockMutation::StockPrice()
{
    return Factory()->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
}

IConfiguration* TStockMutation::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

void TStockMutation::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TStockMutation::RequireQuantities(const TEntryStockMutation& document) const
{
    // Each line's quantity goes through Documents::RequireQuantity; this runs before the unit
    // opens, so a bad quantity refuses before any lock or number.
    for (const auto& item : document.Items)
        Documents::RequireQuantity(item->decQty, fQtyMustBeGreaterThanZero);
}

void TStockMutation::AddEntry(TEntryStockMutation& document)
{
    RequireQuantities(document);
    struct TIds
    {
        QString key, in, out;
    };
    // The caller's number and each mutation line's key and row ids are saved first, so restore can
    // put the document back as it came.
    const QString incomingId = document.szMutationId;
    std::vector<TIds> incoming;
    for (const auto& item : document.Items)
        if (auto* line = dynamic_cast<TEntryStockMutationItem*>(item.get()))
            incoming.push_back({line->Key, line->intStockReferenceIdIn, line->intStockReferenceIdOut});
    // restore walks the lines in the same order and with the same dynamic_cast filter as the
    // saving loop, so the i-th saved triple goes back to the i-th mutation line.
    const auto restore = [&] {
        document.szMutationId = incomingId;
        size_t i = 0;
        for (auto& item : document.Items)
            if (auto* line = dynamic_cast<TEntryStockMutationItem*>(item.get()); line && i < incoming.size()) {
                line->Key = incoming[i].key;
                line->intStockReferenceIdIn = incoming[i].in;
                line->intStockReferenceIdOut = incoming[i].out;
                ++i;
            }
    };
    try {
        // restore goes to RunUnit too; running it again in the catch writes the same saved values,
        // so doing both changes nothing more.
        Documents::RunUnit(
            *this,
            [&] {
                // PrepareLines runs before the number is generated, so a refused line or short
                // stock uses up no number.
                const auto plans = PrepareLines(document, nullptr);
                const QString keyId = Configuration()->GetConfig(ClassName(), document.szWorkplaceId,
                                                                 TStockMutationConstants::FlexibleKeyIdKey());
                // The new number lands in document.szMutationId, which the header and every line
                // then carry.
                GenerateFlexibleKey(document.szWorkplaceId, keyId, document.szMutationId, document.dtmDate.date());
                WriteHeader(kAddEntry, document);
                // ids holds per plan the new line id, the outgoing row id and the incoming row id,
                // in plan order.
                const auto ids = WriteLines(document, plans);
                // Every line is a mutation line (PrepareLines refused others), one plan each.
                for (size_t i = 0; i < plans.size(); ++i) {
                    auto* line = static_cast<TEntryStockMutationItem*>(document.Items[i].get());
                    // The document now names what was stored, so a later UpdateEntry of this
                    // record finds its lines by key and keeps their row ids.
                    line->szDocumentId = document.szMutationId;
                    line->Key = ids[i][0];
                    line->intStockReferenceIdIn = ids[i][1];
                    line->intStockReferenceIdOut = ids[i][2];
                }
            },
            restore);
    } catch (...) {
        // The number and the ids went with the rollback: the record keeps none that names nothing.
        restore();
        throw;
    }
}

void TStockMutation::UpdateEntry(const TEntryStockMutation& document)
{
    RequireQuantities(document);
    Documents::RunUnit(*this, [&] {
        // The stored lines are read under the lock before anything changes, so PrepareLines can
        // match them by key and RemoveRows can find their rows.
        const auto stored = LockStored(document.szWorkplaceId, document.szMutationId);
        if (!stored)
            throw EAppError(fNotFound);
        // Passing stored lets lines that stay keep their row ids and count their old quantity as
        // available again.
        const auto plans = PrepareLines(document, stored.get());
        WriteHeader(kUpdateEntry, document);
        ExecSQL(TSql::Fill(kDeleteItems, {TSql::Text(document.szWorkplaceId), TSql::Text(document.szMutationId)}));
        // RemoveRows must run before WriteLines, since WriteLines writes new rows under the very
        // ids the removed rows held.
        RemoveRows(*stored);
        // The returned ids are dropped: unlike AddEntry, the const document is not updated with
        // them.
        WriteLines(document, plans);
    });
}

void TStockMutation::DeleteEntry(const QString& workplaceId, const QString& mutationId)
{
    Documents::RunUnit(*this, [&] {
        const auto stored = LockStored(workplaceId, mutationId);
        // Deleting a document that is not there does nothing and raises no error.
        if (!stored)
            return;
        // No line to check: the ledger's check at the commit words its refusals with our texts.
        Stock()->CheckAvailability_woc({}, fInsufficientStock, fStockHasMoved);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(mutationId)}));
        // The stock rows of each stored line go after the entry, while the unit still holds the
        // lock.
        RemoveRows(*stored);
    });
}

std::unique_ptr<TEntryStockMutation> TStockMutation::GetEntry(const QString& workplaceId, const QString& mutationId)
{
    auto document =
        ReadEntry(kStockMutationFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(mutationId)}));
    // No header row means no document: nullptr, and the lines are not read.
    if (!document)
        return nullptr;
    auto lines = OpenQuery(TSql::Fill(kGetItems, {TSql::Text(workplaceId), TSql::Text(mutationId)}));
    // Lines come in intOrderId order, as the view query sorts them.
    for (lines->First(); !lines->Eof(); lines->Next())
        document->Items.push_back(kStockMutationItemFields.FromRow(*lines));
    return document;
}

std::unique_ptr<TEntryStockMutation> TStockMutation::LockStored(const QString& workplaceId, const QString& mutationId)
{
    // Two saves of one document queue here, so the second reads the lines the first stored.
    OpenQuery(TSql::Fill(kLockEntry, {TSql::Text(workplaceId), TSql::Text(mutationId)}));
    return GetEntry(workplaceId, mutationId);
}

void TStockMutation::WriteHeader(const char* sqlTemplate, const TEntryStockMutation& document)
{
    // Add and update share one nine-place order, so either template can be passed here.
    ExecSQL(TSql::Fill(sqlTemplate, {TSql::Text(document.szWorkplaceId), TSql::Text(document.szMutationId),
                                     TSql::Date(document.dtmDate.date()), TSql::Text(document.szReferenceId),
                                     TSql::Text(document.szFromWarehouseId), TSql::Text(document.szToWarehouseId),
                                     TSql::Text(document.szRemarks), TSql::Bool(document.isSample),
                                     TSql::Text(document.szUomTypeId)}));
}

std::vector<TStockMutation::TLinePlan> TStockMutation::PrepareLines(const TEntryStockMutation& document,
                                                                    const TEntryStockMutation* stored)
{
    // Refused first, before any stock row is read: a move into the same warehouse, ids compared
    // trimmed and case-folded, is not a mutation.
    if (SameId(document.szFromWarehouseId, document.szToWarehouseId))
        throw EAppError(fSameWarehouse);
    // Stored lines are indexed by trimmed key; a key stored twice keeps only the later line.
    std::map<QString, const TEntryStockMutationItem*> storedLines;
    if (stored)
        for (const auto& item : stored->Items)
            storedLines[item->Key.trimmed()] = static_cast<const TEntryStockMutationItem*>(item.get());

    std::vector<TLinePlan> plans;
    std::vector<TStockDraw> draws;
    for (const auto& item : document.Items) {
        const auto* line = dynamic_cast<const TEntryStockMutationItem*>(item.get());
        if (!line)
            throw EAppError(QStringLiteral("A stock mutation holds stock mutation lines only."));
        TLinePlan plan;
        plan.line = line;
        // An id of none ("", "0", negative or not a number) is not looked up and counts as a
        // missing parent.
        plan.parent = HasId(line->intStockId) ? Stock()->GetStock(line->intStockId) : nullptr;
        // A line without its parent would write two rows of no product; one of another place
        // would move goods that are not in the source warehouse.
        if (!plan.parent)
            throw EAppError(Filled(fStockDoesNotExist, Quoted(line->intStockId)));
        // The parent must be an incoming row (nothing out) of this workplace and of the source
        // warehouse.
        if (!SameId(plan.parent->szWorkplaceId, document.szWorkplaceId) ||
            !SameId(plan.parent->szWarehouseId, document.szFromWarehouseId) || plan.parent->decQtyOut != 0)
            throw EAppError(Filled(fStockNotInSource, Quoted(line->intStockId)));
        // The unit in which both new rows, the draw and the stored quantity are all counted.
        plan.szUomId = StockUnitOf(*plan.parent, document.szUomTypeId);

        TStockDraw draw;
        draw.szParentStockId = line->intStockId;
        draw.decQty = line->decQty;
        draw.szUomId = plan.szUomId;
        const auto it = storedLines.find(line->Key.trimmed());
        // A line with a blank key is new, even when a stored line has a blank key too.
        if (!line->Key.trimmed().isEmpty() && it != storedLines.end()) {
            const TEntryStockMutationItem* former = it->second;
            // The rows keep the ids the stored line gave them, never ids a caller names.
            plan.szKeepIn = former->intStockReferenceIdIn;
            plan.szKeepOut = former->intStockReferenceIdOut;
            // Only a line still drawing on the same parent gets its stored quantity back as
            // available. E.g. stored 5 from row 42, now 8 from row 42: the ledger sees a draw of 8
            // with a former 5 on that row; a line moved to another row draws its full quantity
            // there.
            if (IdOf(former->intStockId) == IdOf(line->intStockId)) {
                draw.szFormerParentStockId = former->intStockId;
                auto q = OpenQuery(TSql::Fill(kItemQty, {TSql::Int(IdOf(former->Key)), TSql::Text(plan.szUomId)}));
                // A stored line whose quantity cannot be read counts as having held 0.
                draw.decFormerQty = q->Eof() ? 0 : q->Fields(0).AsFloat();
            }
            storedLines.erase(it);  // a second line of the same id gets rows of its own
        }
        draws.push_back(draw);
        plans.push_back(std::move(plan));
    }
    // All draws go to the ledger at once, after every line is planned and before anything is
    // written.
    Stock()->CheckAvailability_woc(draws, fInsufficientStock, fStockHasMoved);
    return plans;
}

std::vector<std::array<QString, 3>> TStockMutation::WriteLines(const TEntryStockMutation& document,
                                                               const std::vector<TLinePlan>& plans)
{
    // One stock type for every new row, read once per save from the workplace's configuration.
    const QString stockType = Configuration()->GetConfig(ClassName(), document.szWorkplaceId,
                                                         TStockMutationConstants::DefaultStockTypeIdKey());
    std::vector<std::array<QString, 3>> ids;
    for (const TLinePlan& plan : plans) {
        const TEntryStockMutationItem& line = *plan.line;
        ExecSQL(TSql::Fill(kAddItem, {TSql::Text(document.szWorkplaceId), TSql::Text(document.szMutationId),
                                      TSql::Int(IdOf(line.intStockId)), TSql::Decimal(line.decQty)}));
        const QString lineId = QString::number(Documents::OwnInsertId(*this, QString::fromLatin1(kLastItemId)));

        TEntryStock row;
        row.szWorkplaceId = document.szWorkplaceId;
        row.isSample = document.isSample;
        row.dtmDate = document.dtmDate;
        row.szStockTypeId = stockType;
        row.szProductId = plan.parent->szProductId;
        row.szLotId = plan.parent->szLotId;
        row.szUomClassId = plan.parent->szUomClassId;
        row.szUomId = plan.szUomId;

        // The outgoing row: kept id, or "0" for a new one, in the source warehouse, drawing its
        // quantity from the parent.
        row.szStockId = plan.szKeepIn;
        row.szWarehouseId = document.szFromWarehouseId;
        row.decQtyOut = line.decQty;
        row.decQtyIn = 0;
        Stock()->AddEntry_woc(row, line.intStockId);
        // With no kept id the ledger numbered the row, so its id is read back at once, before the
        // next row is added.
        const QString outId = HasId(plan.szKeepIn) ? plan.szKeepIn : Stock()->GetLastStockId();

        // The same row is reused with id, warehouse and sides swapped: the incoming row has no
        // parent and the full quantity in.
        row.szStockId = plan.szKeepOut;
        row.szWarehouseId = document.szToWarehouseId;
        row.decQtyIn = line.decQty;
        row.decQtyOut = 0;
        Stock()->AddEntry_woc(row, QString());
        const QString inId = HasId(plan.szKeepOut) ? plan.szKeepOut : Stock()->GetLastStockId();

        // The moved goods keep their value: the new batch is priced as the one it came from.
        if (auto price = StockPrice()->GetEntry(line.intStockId); price && !price->szCurrencyId.isEmpty()) {
            price->intStockId = inId;
            StockPrice()->AddEntry_woc(*price);
        }
        // The line learns its two row ids, which RemoveRows reads later to delete those rows.
        ExecSQL(TSql::Fill(kLink, {TSql::Int(IdOf(lineId)), TSql::Int(IdOf(outId)), TSql::Int(IdOf(inId))}));
        ids.push_back({lineId, outId, inId});
    }
    return ids;
}

void TStockMutation::RemoveRows(const TEntryStockMutation& stored)
{
    // Both rows of each stored line are deleted through the ledger; an id of none is skipped, so a
    // line that never got rows removes nothing.
    for (const auto& item : stored.Items) {
        const auto* line = static_cast<const TEntryStockMutationItem*>(item.get());
        for (const QString& id : {line->intStockReferenceIdIn, line->intStockReferenceIdOut})
            if (HasId(id))
                Stock()->DeleteEntry_woc(id);
    }
}
