/*
 * Records goods receipts and returns: each receipt is a header row with lines, and each line is
 * written together with a stock row in the ledger. AddEntry and UpdateEntry first check
 * quantities, then inside Documents::RunUnit write the header and hand the lines to WriteLines,
 * which writes each line with its stock row and reads the new line ids back; CheckReturn checks a
 * return's parent stock rows before anything is written. UpdateEntry first calls LockStored, which
 * sets fStoredIsReturn that UpdateEntry reads right after, so the two must run in that order. On
 * failure a restore lambda puts back the number, return flag and line ids the caller passed in.
 */
#include "inventory/ManagerReceiptGood.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceStock.h"

namespace {
// Six places take the same keyword, the date column included; the seventh takes the filter's
// conditions; newest receipts come first, ties broken by number.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWorkplaceName, szReceiptId, isSample, isReturn, szPOId, szReferenceId, dtmDate, "
    "szSupplierId, szSupplierName FROM View_ReceiptGood_ReceiptGood WHERE (szPOId LIKE %s OR szReceiptId LIKE %s OR "
    "szReferenceId LIKE %s OR dtmDate LIKE %s OR szSupplierId LIKE %s OR szSupplierName LIKE %s) %s ORDER BY dtmDate "
    "DESC, szReceiptId DESC";
constexpr const char* kAddEntry = "CALL ReceiptGood_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// One place fewer than kAddEntry, because UpdateValues drops the return flag.
constexpr const char* kUpdateEntry = "CALL ReceiptGood_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// The quantity stands inside double quotes: the server reads the decimal text exactly.
constexpr const char* kAddItem = "CALL ReceiptGood_AddEntryItem(%s, %s, %s, %s, \"%s\", %s, %s, %s, %s, %s)";
// A line and its stock row in one statement; the row's places follow the line's.
constexpr const char* kAddItemWithStock =
    "CALL ReceiptGood_AddEntryItemWithStock(%s, %s, %s, %s, \"%s\", %s, %s, %s, %s, %s, %1)";
// The lines' ids as added, in the order they were added.
constexpr const char* kAddedLines =
    "SELECT intOrderId FROM CRV_INV_ReceiptGoodItem WHERE szWorkplaceId = %s AND szReceiptId = %s ORDER BY "
    "intOrderId";
constexpr const char* kDeleteItems = "CALL ReceiptGood_DeleteEntriesItem(%s, %s)";
constexpr const char* kDeleteEntry = "CALL ReceiptGood_DeleteEntry(%s, %s)";
// FOR UPDATE holds the header row for the rest of the unit; its isReturn is what LockStored keeps.
constexpr const char* kLockHeader =
    "SELECT isReturn FROM CRV_INV_ReceiptGood WHERE szWorkplaceId = %s AND szReceiptId = %s FOR UPDATE";
// COALESCE turns a missing stock reference into 0 so AsInt64 reads a number; the lines come back
// locked and in order.
constexpr const char* kStoredLines =
    "SELECT intOrderId, intStockId, COALESCE(intStockReferenceId, 0) AS intStockReferenceId FROM "
    "CRV_INV_ReceiptGoodItem WHERE szWorkplaceId = %s AND szReceiptId = %s ORDER BY intOrderId FOR UPDATE";
constexpr const char* kGetEntry =
    "SELECT * FROM View_ReceiptGood_ReceiptGood WHERE szWorkplaceId = %s AND szReceiptId = %s";
// Sorted by intOrderId, so Items come back in the order the lines were added.
constexpr const char* kGetItems =
    "SELECT * FROM View_ReceiptGood_ReceiptGoodItem WHERE szWorkplaceId = %s AND szReceiptId = %s ORDER BY intOrderId";
constexpr const char* kGetItem = "SELECT * FROM View_ReceiptGood_ReceiptGoodItem WHERE intOrderId = %d";
constexpr const char* kIsExist = "SELECT ReceiptGood_IsEntryExist(%s, %s) AS isExist";

// Only for messages: wraps the id in single quotes, so 7 shows as '7'.
QString Quoted(const QString& id)
{
    return QLatin1Char('\'') + id + QLatin1Char('\'');
}

// The update takes the add's values but the return flag, which stays as the receipt was added.
std::vector<TSqlValue> UpdateValues(const TEntryReceiptGood& receipt)
{
    std::vector<TSqlValue> values;
    // Field order is kept, so the values line up with kUpdateEntry's places once isReturn is left
    // out.
    for (const auto& f : kReceiptGoodFields.Fields())
        if (f.Writes() && !f.Maps(&TEntryReceiptGood::isReturn))
            values.push_back(f.Value(receipt));
    return values;
}
}  // namespace

REGISTER_MANAGER(TReceiptGood)

void TReceiptGood::LoadTexts()
{
    IReceiptGood::LoadTexts();
    fInsufficientStock = Text(TReceiptGoodConstants::InsufficientStockKey());
    fStockHasMoved = Text(TReceiptGoodConstants::StockHasMovedKey());
    fUnknownParentStock = Text(TReceiptGoodConstants::UnknownParentStockKey());
    fInvalidId = Text(QStringLiteral("Exception__InvalidId"));
    fQtyMustBeGreaterThanZero = Text(TReceiptGoodConstants::QtyMustBeGreaterThanZeroKey());
}

void TReceiptGood::RequireQuantities(const TEntryReceiptGood& receipt)
{
    // Opening stock, dated before the financial year, may record a line of 0 (stored as 0), as its
    // dialog allows; never one below.
    for (const auto& item : receipt.Items) {
        // Anything below 5e-11 counts as zero: 1e-11 is zero here, 1e-10 is not.
        const bool zero = std::fabs(item->decQty) < 5e-11;
        // A zero line still goes to RequireQuantity when the receipt is a return or its date lies
        // inside the financial year.
        if (zero && !receipt.isReturn &&
            !Documents::IsInFinancialYear(*Configuration(), receipt.szWorkplaceId, receipt.dtmDate))
            continue;
        Documents::RequireQuantity(item->decQty, fQtyMustBeGreaterThanZero);
    }
}

IConfiguration* TReceiptGood::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

IStock* TReceiptGood::Stock()
{
    return Factory()->Get<IStock>(TStockConstants::ManagerClassName());
}

// Blank or whitespace gives 0 and " 12 " gives 12; text that is not a whole number, is negative or
// does not fit a qint64, such as "-3" or "12a", throws EAppError with fInvalidId, its %s replaced
// by the id as given.
qint64 TReceiptGood::IdValue(const QString& id) const
{
    const QString text = id.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        throw EAppError(fInvalidId.contains(QLatin1String("%s")) ? QString(fInvalidId).replace(QLatin1String("%s"), id)
                                                                 : fInvalidId);
    return value;
}

void TReceiptGood::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Unlike the other browsers, this one names its workplace and date columns to Conditions.
    ReopenQuery(
        TSql::Fill(kBrowse, {k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate"})}),
        dataset);
}

void TReceiptGood::AddEntry(TEntryReceiptGood& receipt)
{
    // Checked before RunUnit, so a refused quantity never reaches the unit.
    RequireQuantities(receipt);
    // Saved so that restore can put back what the caller passed: szReceiptId is handed to
    // GenerateFlexibleKey and WriteLines sets each intOrderId inside the unit.
    const QString incoming = receipt.szReceiptId;
    std::vector<QString> lineIds;
    for (const auto& item : receipt.Items)
        lineIds.push_back(item->intOrderId);
    const auto restore = [&] {
        receipt.szReceiptId = incoming;
        for (size_t i = 0; i < receipt.Items.size() && i < lineIds.size(); ++i)
            receipt.Items[i]->intOrderId = lineIds[i];
    };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                // The settings are read before anything is locked, the parents are locked before
                // the number is drawn (the ledger's order), so that a refused return gives its
                // number back with the rollback, and the series is held only while the receipt is
                // written.
                const QString userWorkplace = CurrentUser() ? CurrentUser()->szWorkplaceId : receipt.szWorkplaceId;
                // The return key wins over the sample key, so a record flagged as both is numbered
                // as a return; the setting is read for the user's workplace, or the receipt's when
                // there is no user.
                const QString keyId =
                    Configuration()->GetConfig(ClassName(), userWorkplace,
                                               receipt.isReturn   ? TReceiptGoodConstants::ReturnFlexibleKeyIdKey()
                                               : receipt.isSample ? TReceiptGoodConstants::SampleFlexibleKeyIdKey()
                                                                  : TReceiptGoodConstants::FlexibleKeyIdKey());
                const QString stockType = StockTypeOf(receipt);
                CheckReturn(receipt);
                GenerateFlexibleKey(receipt.szWorkplaceId, keyId, receipt.szReceiptId, receipt.dtmDate);
                ExecSQL(TSql::Fill(kAddEntry, kReceiptGoodFields.Values(receipt)));
                // An empty kept list, so every line of a new receipt gets a new stock row.
                WriteLines(receipt, {}, stockType);
            },
            restore);
    } catch (...) {
        // The number went with the rollback: the record does not keep one that names no receipt.
        restore();
        // The same exception goes on to the caller.
        throw;
    }
}

void TReceiptGood::UpdateEntry(TEntryReceiptGood& receipt)
{
    RequireQuantities(receipt);
    std::vector<QString> lineIds;
    for (const auto& item : receipt.Items)
        lineIds.push_back(item->intOrderId);
    // Saved because the stored flag overwrites the record's below.
    const bool incomingReturn = receipt.isReturn;
    const auto restore = [&] {
        receipt.isReturn = incomingReturn;
        for (size_t i = 0; i < receipt.Items.size() && i < lineIds.size(); ++i)
            receipt.Items[i]->intOrderId = lineIds[i];
    };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                std::vector<TStoredLine> stored;
                // No stored header means no receipt to update, reported as ReceiptNotFound.
                if (!LockStored(receipt.szWorkplaceId, receipt.szReceiptId, stored))
                    throw EAppError(Text(QStringLiteral("Exception__ReceiptNotFound")));
                // The stored flag wins, so an update cannot turn a receipt into a return or back;
                // UpdateValues also leaves the flag out of the header.
                receipt.isReturn = fStoredIsReturn;
                // The rows of the lines as stored go, also those of lines the record no longer
                // has; what a return drew on its parents is then available to it again.
                std::vector<qint64> keptStockIds;
                for (const auto& line : stored)
                    if (line.stockId > 0) {
                        // The deleted ids are kept so that WriteLines can give them back to lines
                        // whose stock reference names them.
                        Stock()->DeleteEntry_woc(QString::number(line.stockId));
                        keptStockIds.push_back(line.stockId);
                    }
                CheckReturn(receipt);
                ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(receipt)));
                // Every stored line goes and the record's lines are written anew, so lines removed
                // from the record disappear.
                ExecSQL(TSql::Fill(kDeleteItems, {TSql::Text(receipt.szWorkplaceId), TSql::Text(receipt.szReceiptId)}));
                WriteLines(receipt, keptStockIds, StockTypeOf(receipt));
            },
            restore);
    } catch (...) {
        restore();
        throw;
    }
}

void TReceiptGood::DeleteEntry(const QString& workplaceId, const QString& receiptId)
{
    Documents::RunUnit(*this, [&] {
        std::vector<TStoredLine> stored;
        // A receipt that is not stored is no error: the lambda returns without writing.
        if (!LockStored(workplaceId, receiptId, stored))
            return;
        // Only the texts: the ledger's check at the commit refuses rows others still draw on.
        Stock()->CheckAvailability_woc({}, fInsufficientStock, fStockHasMoved);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(receiptId)}));
        for (const auto& line : stored)
            if (line.stockId > 0)
                Stock()->DeleteEntry_woc(QString::number(line.stockId));
    });
}

bool TReceiptGood::LockStored(const QString& workplaceId, const QString& receiptId, std::vector<TStoredLine>& lines)
{
    // Cleared first, so a false return always leaves the list empty and fStoredIsReturn as it was.
    lines.clear();
    auto header = OpenQuery(TSql::Fill(kLockHeader, {TSql::Text(workplaceId), TSql::Text(receiptId)}));
    if (header->Eof())
        return false;
    fStoredIsReturn = header->Fields(0).AsInteger() != 0;
    auto q = OpenQuery(TSql::Fill(kStoredLines, {TSql::Text(workplaceId), TSql::Text(receiptId)}));
    for (q->First(); !q->Eof(); q->Next())
        lines.push_back({q->FieldByName(QStringLiteral("intOrderId")).AsInt64(),
                         q->FieldByName(QStringLiteral("intStockId")).AsInt64(),
                         q->FieldByName(QStringLiteral("intStockReferenceId")).AsInt64()});
    return true;
}

void TReceiptGood::CheckReturn(const TEntryReceiptGood& receipt)
{
    std::vector<TStockDraw> draws;
    if (receipt.isReturn) {
        // The parents in one read; a line whose id is refused ends the list (the loop below
        // refuses it in its turn).
        std::vector<qint64> parentIds;
        try {
            for (const auto& item : receipt.Items)
                if (const qint64 id = IdValue(item->intStockId); id > 0)
                    parentIds.push_back(id);
        } catch (const EAppError&) {
        }
        const auto parents = Stock()->GetStocks(parentIds);
        for (const auto& item : receipt.Items) {
            // A bad id throws here; an id of 0 was never collected, so its lookup finds nothing
            // and the line is refused.
            const qint64 parentId = IdValue(item->intStockId);
            const QString parent = QString::number(parentId);
            // Only an incoming row of this workplace and warehouse, of the line's product, can
            // take goods back; any other id is as unknown as a row that does not exist.
            const auto found = parents.find(parentId);
            const TEntryStock* row = found != parents.end() ? found->second.get() : nullptr;
            // Ids are compared trimmed and without regard to case: "WH1 " matches "wh1".
            const auto same = [](const QString& a, const QString& b) {
                return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
            };
            // A parent that already has an outgoing quantity is refused as well.
            if (!row || row->decQtyOut > 0 || !same(row->szWorkplaceId, receipt.szWorkplaceId) ||
                !same(row->szWarehouseId, receipt.szWarehouseId) || !same(row->szProductId, item->szProductId))
                throw EAppError(QString(fUnknownParentStock).replace(QLatin1String("%s"), Quoted(item->intStockId)));
            TStockDraw draw;
            draw.szParentStockId = parent;
            // The draw asks for the line's quantity, in the line's unit, from that parent.
            draw.decQty = item->decQty;
            draw.szUomId = item->szUomId;
            draws.push_back(draw);
        }
    }
    // Called even with an empty list, so the stock manager always receives the texts.
    Stock()->CheckAvailability_woc(draws, fInsufficientStock, fStockHasMoved);
}

QString TReceiptGood::StockTypeOf(const TEntryReceiptGood& receipt)
{
    // A return reads its stock type for the receipt's workplace; other receipts read theirs for
    // the user's workplace, falling back to the receipt's.
    if (receipt.isReturn)
        return Configuration()->GetConfig(ClassName(), receipt.szWorkplaceId,
                                          TReceiptGoodConstants::ReturnStockTypeIdKey());
    const QString userWorkplace = CurrentUser() ? CurrentUser()->szWorkplaceId : receipt.szWorkplaceId;
    return Configuration()->GetConfig(ClassName(), userWorkplace, TReceiptGoodConstants::DefaultStockTypeIdKey());
}

void TReceiptGood::WriteLines(TEntryReceiptGood& receipt, const std::vector<qint64>& keptStockIds,
                              const QString& stockType)
{
    // A copy, so each kept id can be taken off the list once it is reused.
    std::vector<qint64> kept = keptStockIds;
    for (auto& item : receipt.Items) {
        // Blank references are written back as "0", so the record holds the value that is stored.
        if (item->intPOItemReferenceId.trimmed().isEmpty())
            item->intPOItemReferenceId = QStringLiteral("0");
        if (item->intStockId.trimmed().isEmpty())
            item->intStockId = QStringLiteral("0");
        const qint64 parentId = IdValue(item->intStockId);
        // A row keeps its id only when it was a row of this receipt's stored lines, and only once.
        const qint64 former = IdValue(item->intStockReferenceId);
        const auto at = std::find(kept.begin(), kept.end(), former);
        const bool keep = former > 0 && at != kept.end();
        if (keep)
            kept.erase(at);
        TEntryStock row;
        row.szStockId = keep ? QString::number(former) : QString();
        row.szWorkplaceId = receipt.szWorkplaceId;
        row.szWarehouseId = receipt.szWarehouseId;
        row.szProductId = item->szProductId;
        row.szLotId = item->szLotId;
        row.isSample = receipt.isSample;
        // Receipts carry only a date, so the stock row is dated at midnight.
        row.dtmDate = QDateTime(receipt.dtmDate, QTime(0, 0));
        // The ledger turns a negative quantity in into an outgoing row.
        row.decQtyIn = receipt.isReturn ? -item->decQty : item->decQty;
        row.szSampleKindId = item->szSampleKindId;
        row.szUomClassId = item->szUomClassId;
        row.szUomId = item->szUomId;
        row.szStockTypeId = stockType;
        // A line is part of its receipt: it goes under the header's workplace and number.
        std::vector<TSqlValue> values{TSql::Text(receipt.szWorkplaceId),
                                      TSql::Text(receipt.szReceiptId),
                                      TSql::Text(item->szProductId),
                                      TSql::Text(item->szLotId),
                                      TSql::Decimal(item->decQty),
                                      TSql::Text(item->szUomClassId),
                                      TSql::Text(item->szUomId),
                                      TSql::Int(IdValue(item->intPOItemReferenceId)),
                                      TSql::Int(parentId),
                                      TSql::Text(item->szSampleKindId)};
        // The line's ten values come first, matching the first ten places; the stock row's values
        // follow, given the parent id as text, or empty when there is none.
        for (auto& value : Stock()->EntryValues_woc(row, parentId > 0 ? QString::number(parentId) : QString()))
            values.push_back(std::move(value));
        // The %1 is replaced by IStock::EntryPlaces() with QString::arg before TSql::Fill, so the
        // stock row's places come from IStock, not from this file.
        ExecSQL(TSql::Fill(QString::fromLatin1(kAddItemWithStock).arg(IStock::EntryPlaces()), values));
    }
    // Read back after all lines are written; on an update the old lines were deleted first, so
    // only the new ones remain, in the order they were written.
    auto added =
        OpenQuery(TSql::Fill(kAddedLines, {TSql::Text(receipt.szWorkplaceId), TSql::Text(receipt.szReceiptId)}));
    for (auto& item : receipt.Items) {
        // Fewer rows than items throws, which ends the caller's unit with an error.
        if (added->Eof())
            throw EAppError(QStringLiteral("The new document's id could not be read back."));
        item->intOrderId = QString::number(added->Fields(0).AsInt64());
        added->Next();
    }
}

std::unique_ptr<TEntryReceiptGood> TReceiptGood::GetEntry(const QString& workplaceId, const QString& receiptId)
{
    auto receipt =
        ReadEntry(kReceiptGoodFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(receiptId)}));
    if (!receipt)
        return nullptr;
    // The lines are read by the header's own ids, as the view returned them.
    auto lines =
        OpenQuery(TSql::Fill(kGetItems, {TSql::Text(receipt->szWorkplaceId), TSql::Text(receipt->szReceiptId)}));
    for (lines->First(); !lines->Eof(); lines->Next())
        receipt->Items.push_back(kReceiptGoodItemFields.FromRow(*lines));
    return receipt;
}

std::unique_ptr<TEntryReceiptGoodItem> TReceiptGood::GetEntryItem(qint64 lineId)
{
    auto q = OpenQuery(TSql::Fill(kGetItem, {TSql::Int(lineId)}));
    if (q->Eof())
        return nullptr;
    // Fills only the ids, product, quantity and units; the other fields keep their defaults.
    auto item = std::make_unique<TEntryReceiptGoodItem>();
    item->intOrderId = q->FieldByName(QStringLiteral("intOrderId")).AsString();
    item->szWorkplaceId = q->FieldByName(QStringLiteral("szWorkplaceId")).AsString();
    item->szReceiptId = q->FieldByName(QStringLiteral("szReceiptId")).AsString();
    item->szProductId = q->FieldByName(QStringLiteral("szProductId")).AsString();
    item->szProductName = q->FieldByName(QStringLiteral("szProductName")).AsString();
    item->decQty = q->FieldByName(QStringLiteral("decQty")).AsFloat();
    item->szUomClassId = q->FieldByName(QStringLiteral("szUomClassId")).AsString();
    item->szUomId = q->FieldByName(QStringLiteral("szUomId")).AsString();
    return item;
}

bool TReceiptGood::IsEntryExist(const QString& workplaceId, const QString& receiptId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(receiptId)}),
                      QStringLiteral("isExist"));
}
