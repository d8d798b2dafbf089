/*
 * Keeps stock counts of one warehouse, whose lines set a counted quantity against the quantity
 * held, and moves each count through three configured statuses: waiting, approved and closed.
 * Saves and deletes go through only while a count waits, checked under a row lock by LockInState;
 * approval and its cancel just switch the status through Move. WriteOff turns each line whose
 * count differs into an adjustment row in the ledger, a price for a gain, and a two-line journal
 * against a loss or gain account, then closes the count. CancelWriteOff removes those rows and
 * journals, clears the lines' references and sets the count back to approved.
 */
#include "inventory/ManagerStockOpname.h"

#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockPrice.h"
#include "ledger/InterfaceJournal.h"

namespace {
// Seven places, filled from kStockOpnameFields.Values; UpdateEntry overrides the sixth, the
// status.
constexpr const char* kAddEntry = "CALL StockOpname_AddEntry(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL StockOpname_UpdateEntry(%s, %s, %s, %s, %s, %s, %s)";
// The quantities, the price and the multiplier stand inside double quotes: the server reads the
// decimal text exactly.
constexpr const char* kAddItem =
    "CALL StockOpname_AddEntryItem(%s, %s, %s, %s, %s, %s, \"%s\", \"%s\", %s, %s, %s, \"%s\", %s, \"%s\", %s, %s)";
constexpr const char* kDeleteItems = "CALL StockOpname_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL StockOpname_DeleteEntry(%s, %s)";
// Places: workplace, count id and status name; Move, WriteOff and CancelWriteOff all set the
// status through it.
constexpr const char* kChangeStatus = "CALL StockOpname_ChangeDocumentStatus(%s, %s, %s)";
// Places: the line's order id and the stock row written for it, 0 to clear it.
constexpr const char* kUpdateStockReference = "CALL StockOpname_UpdateStockReferenceId(%s, %s)";
// Places: the line's order id and the journal reference, blank to clear it.
constexpr const char* kUpdateJournalReference = "CALL StockOpname_UpdateJournalReferenceId(%s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_StockOpname_StockOpname WHERE szWorkplaceId = %s AND szSOpId = %s";
constexpr const char* kGetItems =
    "SELECT * FROM View_StockOpname_StockOpnameItem WHERE szWorkplaceId = %s AND szSOpId = %s ORDER BY intOrderId";
// Returns the status while FOR UPDATE holds the row, so another unit changing this count waits
// until this one ends.
constexpr const char* kLock =
    "SELECT szStatusId FROM CRV_INV_StockOpname WHERE szWorkplaceId = %s AND szSOpId = %s FOR UPDATE";
// The keyword fills the three LIKE places; the last place takes the filter's conditions.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szSOpId, dtmDate, szStatusId, szWarehouseName FROM View_StockOpname_StockOpname WHERE "
    "(szSOpId LIKE %s OR szWarehouseId LIKE %s OR szWarehouseName LIKE %s) %s";

// A setting's format with its "%s" filled in one pass ("%%" is "%"); any other "%" stays text, and
// the value is never scanned again.
QString FillFormat(const QString& text, const QString& value)
{
    QString out;
    bool filled = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the first "%s" takes the value; later ones are dropped. E.g. "Row %s: 50%% off %s"
        // with "7" gives "Row 7: 50% off ".
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('s')) {
            if (!filled)
                out += value;
            filled = true;
            ++i;
        } else if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
        } else {
            // A lone "%", or one at the very end, is copied as it stands.
            out += text[i];
        }
    }
    return out;
}

// Counted and held are the same when they differ by less than 10^-12 of the smaller magnitude
// (two zeros are the same).
bool Differs(double counted, double held)
{
    // Equal values, two zeros included, return here, since the bound below is 0 whenever either
    // side is 0.
    if (counted == held)
        return false;
    // Written as a negated "<", so a NaN on either side counts as a difference. E.g. 1000 against
    // 1000.0000000001: the gap 1e-10 is below 1e-12 × 1000 = 1e-9, so they are the same; 0 against
    // 1e-20 differs, the bound being 0.
    return !(std::abs(counted - held) < 1e-12 * std::min(std::abs(counted), std::abs(held)));
}

bool IsBlankId(const QString& id)
{
    const QString t = id.trimmed();
    // Only "" and "0" after trimming are blank, meaning newly found stock; "00" is not blank.
    return t.isEmpty() || t == QLatin1String("0");
}
}  // namespace

REGISTER_MANAGER(TStockOpname)

void TStockOpname::LoadTexts()
{
    // The base texts load first, then this manager's refusal texts.
    IStockOpname::LoadTexts();
    fStockHasMoved = Text(TStockOpnameConstants::StockHasMovedKey());
    fJournalEntryNotFound = Text(TStockOpnameConstants::JournalEntryNotFoundKey());
    fInvalidLotId = Text(TStockOpnameConstants::InvalidLotIdKey());
    fLotIdMustBeDifferent = Text(TStockOpnameConstants::LotIdMustBeDifferentKey());
    fDocumentStateChanged = Text(TStockOpnameConstants::DocumentStateChangedKey());
    fNegativeCount = Text(TStockOpnameConstants::NegativeCountKey());
    fStockNotInWarehouse = Text(TStockOpnameConstants::StockNotInWarehouseKey());
    // Read by a literal key; IdValue raises it for any id that is not a whole number of 0 or more.
    fInvalidStockId = Text(QStringLiteral("Exception__InvalidStockId"));
}

const QString& TStockOpname::TStatuses::Of(TState state) const
{
    // Closed, and any value outside the three, fall through to the closed name.
    switch (state) {
        case TState::Waiting:
            return waiting;
        case TState::Approved:
            return approved;
        case TState::Closed:
            break;
    }
    return closed;
}

IConfiguration* TStockOpname::Configuration()
{
    // Managers are fetched from the factory on each call rather than kept.
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

IStock* TStockOpname::Stock()
{
    return Factory()->Get<IStock>(TStockConstants::ManagerClassName());
}

IStockPrice* TStockOpname::StockPrice()
{
    return Factory()->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
}

IJournal* TStockOpname::Journal()
{
    return Factory()->Get<IJournal>(TJournalConstants::ManagerClassName());
}

qint64 TStockOpname::IdValue(const QString& id) const
{
    // Blank is 0; a negative or anything but a whole number refuses, showing the id as given. E.g.
    // " 42 " gives 42, while "-1" and "4a" refuse. Order ids and row references go through it too.
    const QString t = id.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    if (!ok || value < 0)
        throw EAppError(FillFormat(fInvalidStockId, id));
    return value;
}

TStockOpname::TStatuses TStockOpname::Statuses(const QString& workplaceId)
{
    const QString owner = TStockOpnameStatusConstants::ConfigurationOwner();
    const QStringList v =
        Configuration()->GetConfigs(workplaceId, {{owner, TStockOpnameStatusConstants::WaitingStatusKey()},
                                                  {owner, TStockOpnameStatusConstants::ApprovedStatusKey()},
                                                  {owner, TStockOpnameStatusConstants::ClosedStatusKey()}});
    // A status missing from the returned list reads as an empty name through QStringList::value.
    return {v.value(0), v.value(1), v.value(2)};
}

bool TStockOpname::LockInState(const QString& workplaceId, const QString& sopId, TState state,
                               const TStatuses& statuses)
{
    // Locks the count's header for the rest of the unit; no row means no count, and each caller
    // decides what that means (UpdateEntry refuses, the others do nothing).
    auto q = OpenQuery(TSql::Fill(kLock, {TSql::Text(workplaceId), TSql::Text(sopId)}));
    if (q->Eof())
        return false;
    // A count in any other status than expected is refused, e.g. approving one already approved;
    // names compare without case.
    if (q->Fields(0).AsString().compare(statuses.Of(state), Qt::CaseInsensitive) != 0)
        throw EAppError(FillFormat(fDocumentStateChanged, QLatin1Char('\'') + sopId + QLatin1Char('\'')));
    return true;
}

void TStockOpname::ChangeStatus(const QString& workplaceId, const QString& sopId, const QString& statusId)
{
    ExecSQL(TSql::Fill(kChangeStatus, {TSql::Text(workplaceId), TSql::Text(sopId), TSql::Text(statusId)}));
}

void TStockOpname::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TStockOpname::CheckLines(const TEntryStockOpname& document)
{
    for (const auto& item : document.Items) {
        // A negative, infinite or NaN count is refused, named by its product.
        if (item->decQty < 0 || !std::isfinite(item->decQty))
            throw EAppError(FillFormat(fNegativeCount, item->szProductId));
        // A line without a stock row is newly found stock, with no row to match.
        if (IsBlankId(item->intStockId))
            continue;
        // The id passes through IdValue first, so a non-number refuses with the invalid-id text
        // rather than being looked up.
        const auto row = Stock()->GetStock(QString::number(IdValue(item->intStockId)));
        // The counted row must exist, belong to the count's workplace (exact compare) and
        // warehouse (case folded), and be an incoming row.
        if (!row || row->szWorkplaceId != document.szWorkplaceId ||
            row->szWarehouseId.compare(document.szWarehouseId, Qt::CaseInsensitive) != 0 || row->decQtyOut != 0)
            throw EAppError(
                FillFormat(fStockNotInWarehouse, QLatin1Char('\'') + item->intStockId.trimmed() + QLatin1Char('\'')));
    }
}

void TStockOpname::AddItems(const TEntryStockOpname& document)
{
    for (const auto& item : document.Items) {
        const bool counted = !IsBlankId(item->intStockId);
        // Newly found stock was held nowhere: its difference is the whole count.
        const double held = counted ? item->decQtyCurrent : 0.0;
        // Blank ids go in as 0 through IdValue; held, counted and multiplier go as decimal text
        // and the price as an amount.
        ExecSQL(TSql::Fill(
            kAddItem,
            {TSql::Text(document.szWorkplaceId), TSql::Text(document.szSOpId), TSql::Text(item->szProductId),
             TSql::Text(item->szLotId), TSql::Text(item->szStockTypeId), TSql::Bool(item->isSample),
             TSql::Decimal(held), TSql::Decimal(item->decQty), TSql::Text(item->szUomClassId),
             TSql::Text(item->szUomId), TSql::Int(IdValue(item->intStockId)), TSql::Amount(item->decStockPrice),
             TSql::Text(item->szCurrencyId), TSql::Decimal(item->decMultiplier),
             TSql::Int(IdValue(item->intStockParentId)), TSql::Int(IdValue(item->intStockReferenceId))}));
    }
}

void TStockOpname::AddEntry(TEntryStockOpname& document)
{
    // The caller's number and status are saved so restore can put them back when the unit fails.
    const QString incomingId = document.szSOpId;
    const QString incomingStatus = document.szStatusId;
    const auto restore = [&] {
        document.szSOpId = incomingId;
        document.szStatusId = incomingStatus;
    };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                // Lines are checked inside the unit, before a number is generated, so a refused
                // line uses none.
                CheckLines(document);
                // A new count waits for approval, whatever the record says.
                document.szStatusId = Statuses(document.szWorkplaceId).waiting;
                const QString keyId = Configuration()->GetConfig(ClassName(), document.szWorkplaceId,
                                                                 TStockOpnameConstants::FlexibleKeyIdKey());
                GenerateFlexibleKey(document.szWorkplaceId, keyId, document.szSOpId, document.dtmDate.date());
                // The values carry the status just set, so the stored count always starts as
                // waiting.
                ExecSQL(TSql::Fill(kAddEntry, kStockOpnameFields.Values(document)));
                AddItems(document);
            },
            restore);
    } catch (...) {
        // The number went with the rollback: the record does not keep one that names no count.
        restore();
        throw;
    }
}

void TStockOpname::UpdateEntry(const TEntryStockOpname& document)
{
    Documents::RunUnit(*this, [&] {
        const TStatuses statuses = Statuses(document.szWorkplaceId);
        // Only a count waiting for approval changes: an approved or closed one has its rows and
        // journals to keep.
        if (!LockInState(document.szWorkplaceId, document.szSOpId, TState::Waiting, statuses))
            throw EAppError(
                FillFormat(fDocumentStateChanged, QLatin1Char('\'') + document.szSOpId + QLatin1Char('\'')));
        CheckLines(document);
        std::vector<TSqlValue> values = kStockOpnameFields.Values(document);
        // The sixth value is the status, forced to waiting, so a save never sets another status;
        // only Move, WriteOff and CancelWriteOff change it.
        values[5] = TSql::Text(statuses.waiting);
        ExecSQL(TSql::Fill(kUpdateEntry, values));
        // Every stored line is deleted and the current lines are added anew, so lines left out of
        // the document are gone.
        ExecSQL(TSql::Fill(kDeleteItems, {TSql::Text(document.szWorkplaceId), TSql::Text(document.szSOpId)}));
        AddItems(document);
    });
}

void TStockOpname::DeleteEntry(const QString& workplaceId, const QString& sopId)
{
    Documents::RunUnit(*this, [&] {
        // A missing count does nothing; one past waiting is refused by LockInState.
        if (LockInState(workplaceId, sopId, TState::Waiting, Statuses(workplaceId)))
            ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(sopId)}));
    });
}

void TStockOpname::Move(const QString& workplaceId, const QString& sopId, TState from, TState to)
{
    Documents::RunUnit(*this, [&] {
        const TStatuses statuses = Statuses(workplaceId);
        // The from-status is locked and checked before the to-status's configured name is written;
        // a missing count does nothing.
        if (LockInState(workplaceId, sopId, from, statuses))
            ChangeStatus(workplaceId, sopId, statuses.Of(to));
    });
}

void TStockOpname::ApproveDocument(const QString& workplaceId, const QString& sopId)
{
    Move(workplaceId, sopId, TState::Waiting, TState::Approved);
}

void TStockOpname::CancelDocumentApproval(const QString& workplaceId, const QString& sopId)
{
    Move(workplaceId, sopId, TState::Approved, TState::Waiting);
}

void TStockOpname::WriteOff(const QString& workplaceId, const QString& sopId)
{
    // The _woc work runs inside a unit here, so a refusal partway rolls back every row and journal
    // already written.
    Documents::RunUnit(*this, [&] { WriteOff_woc(workplaceId, sopId); });
}

void TStockOpname::CancelWriteOff(const QString& workplaceId, const QString& sopId)
{
    Documents::RunUnit(*this, [&] { CancelWriteOff_woc(workplaceId, sopId); });
}

void TStockOpname::WriteOff_woc(const QString& workplaceId, const QString& sopId)
{
    const TStatuses statuses = Statuses(workplaceId);
    // Only an approved count is written off; a missing one returns quietly.
    if (!LockInState(workplaceId, sopId, TState::Approved, statuses))
        return;
    const auto document = GetEntry(workplaceId, sopId);
    if (!document)
        return;
    const QString owner = ClassName();
    // Seven settings in one call, read by position below; the last one comes from the common
    // settings owner.
    const QStringList s = Configuration()->GetConfigs(
        workplaceId, {{owner, TStockOpnameConstants::LostAccountIdKey()},
                      {owner, TStockOpnameConstants::GainAccountIdKey()},
                      {owner, TStockOpnameConstants::OpponentAccountIdKey()},
                      {owner, TStockOpnameConstants::AnnotationKey()},
                      {owner, TStockOpnameConstants::ObjectIdKey()},
                      {owner, TStockOpnameConstants::TransactionTypeIdKey()},
                      {TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey()}});
    const QString lostAccount = s.value(0), gainAccount = s.value(1), opponentAccount = s.value(2);
    const QString annotation = s.value(3), objectId = s.value(4), typeId = s.value(5), subjectId = s.value(6);
    // Without a current user the journals carry a blank user id.
    const QString userId = CurrentUser() ? CurrentUser()->szUserId : QString();

    // Every counted row is locked in id order before anything is written or numbered, and a loss
    // must still find what it takes: goods moved since the count refuse the write-off.
    std::vector<TStockDraw> draws;
    for (const auto& item : document->Items)
        if (!IsBlankId(item->intStockId)) {
            TStockDraw draw;
            draw.szParentStockId = item->intStockId;
            // The draw is what a loss takes from the row: held 10, counted 7 draws 3; held 7,
            // counted 10 draws 0.
            draw.decQty = std::max(item->decQtyCurrent - item->decQty, 0.0);  // a gain takes nothing
            draw.szUomId = item->szUomId;
            draws.push_back(draw);
        }
    // Both refusals use the moved text: a short row here means the stock changed since it was
    // counted.
    Stock()->CheckAvailability_woc(draws, fStockHasMoved, fStockHasMoved);

    for (const auto& item : document->Items) {
        // A line whose count matches what was held, as Differs judges, writes nothing.
        if (!Differs(item->decQty, item->decQtyCurrent))
            continue;
        // d > 0 is a loss, d < 0 a gain. E.g. held 10, counted 7: d = 3, a row out of 3 drawn from
        // the counted row; counted 12: d = -2, a new row in of 2.
        const double d = item->decQtyCurrent - item->decQty;
        // Newly found stock has no counted row, so its price comes from the line itself.
        const bool found = IsBlankId(item->intStockId);
        TAmount price;
        std::unique_ptr<TEntryStockPrice> copied;
        if (!found) {
            // Refuses an unpriced row before anything is written.
            price = StockPrice()->GetPurchasingPriceBase(item->intStockId, item->szUomId);
            // Only a gain copies the counted row's price; a loss leaves the new row unpriced.
            if (d < 0)
                copied = StockPrice()->GetEntry(item->intStockId);
        }

        TEntryStock row;
        row.szWorkplaceId = document->szWorkplaceId;
        row.szWarehouseId = document->szWarehouseId;
        row.szProductId = item->szProductId;
        row.szLotId = item->szLotId;
        row.szStockTypeId = item->szStockTypeId;
        row.isSample = item->isSample;
        row.dtmDate = document->dtmDate;
        row.szUomClassId = item->szUomClassId;
        row.szUomId = item->szUomId;
        row.isAdjustment = true;
        if (d > 0)
            row.decQtyOut = d;
        else
            row.decQtyIn = -d;
        // A loss draws on the counted row as its parent; a gain or a found line writes a row with
        // no parent.
        Stock()->AddEntry_woc(row, d > 0 ? item->intStockId : QString());
        // The new row's id is read back at once and stored on the line, which is how
        // CancelWriteOff finds the row to delete.
        const QString newId = Stock()->GetLastStockId();
        ExecSQL(TSql::Fill(kUpdateStockReference, {TSql::Int(IdValue(item->intOrderId)), TSql::Int(IdValue(newId))}));

        QString stockId = item->intStockId;
        if (found) {
            TEntryStockPrice p;
            p.dtmDate = document->dtmDate;
            p.dtmStockPriceInsertDate = document->dtmDate;
            p.intStockId = newId;
            p.szCurrencyId = item->szCurrencyId;
            p.decPurchasingPrice = item->decStockPrice;
            p.decMultiplier = item->decMultiplier;
            StockPrice()->AddEntry_woc(p);
            // A found line's journal names the new row and is valued at the base price just stored
            // for it.
            stockId = newId;
            price = StockPrice()->GetPurchasingPriceBase(newId, item->szUomId);
        } else if (copied) {
            // A gain is a new batch: it carries the counted row's price, or it would be worth
            // nothing and could not be counted again.
            copied->intStockId = newId;
            // The copied price takes the count's date, dating the new batch's price with the row
            // itself.
            copied->dtmDate = document->dtmDate;
            copied->dtmStockPriceInsertDate = document->dtmDate;
            StockPrice()->AddEntry_woc(*copied);
        }

        // The amount is the base price times |d|, so a loss and a gain of the same size book the
        // same amount.
        const TAmount amount = price.MultipliedHalfEven(std::abs(d));
        // The annotation setting's "%s" takes the stock id: the counted row, or the new row for
        // found stock.
        const QString text = FillFormat(annotation, stockId.trimmed());
        Documents::TJournalBuilder builder(document->szWorkplaceId, document->dtmDate.date(), objectId, typeId, userId);
        auto& first = builder.Line(document->szWorkplaceId, d > 0 ? lostAccount : gainAccount, document->szWorkplaceId,
                                   subjectId, 1, text);
        auto& second =
            builder.Line(document->szWorkplaceId, opponentAccount, document->szWorkplaceId, subjectId, 2, text);
        // A loss debits the loss account and credits the opponent; a gain credits the gain account
        // and debits the opponent, both by the same amount, so the journal balances.
        if (d > 0) {
            first.decDebit = amount;
            second.decCredit = amount;
        } else {
            first.decCredit = amount;
            second.decDebit = amount;
        }
        auto journal = builder.Take();
        // The booked journal's reference is stored on the line so CancelWriteOff can find and
        // delete it.
        const QString reference = Documents::BookJournal(*Journal(), *journal, userId);
        ExecSQL(TSql::Fill(kUpdateJournalReference, {TSql::Int(IdValue(item->intOrderId)), TSql::Text(reference)}));
    }
    // The count closes only after every line has its row and journal.
    ChangeStatus(workplaceId, sopId, statuses.closed);
}

void TStockOpname::CancelWriteOff_woc(const QString& workplaceId, const QString& sopId)
{
    const TStatuses statuses = Statuses(workplaceId);
    // Only a closed count is reopened; a missing one returns quietly.
    if (!LockInState(workplaceId, sopId, TState::Closed, statuses))
        return;
    const auto document = GetEntry(workplaceId, sopId);
    if (!document)
        return;
    // A posted journal keeps everything as it is: asked before anything is removed.
    std::vector<TJournalKey> journals;
    // Keys are all gathered first and deleted only after the stock rows, so any refusal from
    // StoredJournal comes before anything changes.
    for (const auto& item : document->Items) {
        TJournalKey key;
        if (Documents::StoredJournal(*Journal(), document->szWorkplaceId, item->szJournalReferenceId, key,
                                     fJournalEntryNotFound))
            journals.push_back(key);
    }
    for (const auto& item : document->Items) {
        if (IsBlankId(item->intStockReferenceId))
            continue;
        // The ledger's check at the commit refuses a gain others have drawn on since; the prices
        // of the removed rows go with them.
        Stock()->DeleteEntry_woc(item->intStockReferenceId);
    }
    for (const TJournalKey& key : journals)
        Journal()->DeleteEntry_woc(key);
    // The references would name rows and journals that are gone, or later another document's.
    for (const auto& item : document->Items) {
        // Lines with neither a row nor a journal, the ones the write-off skipped, are left
        // untouched.
        if (IsBlankId(item->intStockReferenceId) && item->szJournalReferenceId.isEmpty())
            continue;
        const TSqlValue order = TSql::Int(IdValue(item->intOrderId));
        ExecSQL(TSql::Fill(kUpdateStockReference, {order, TSql::Int(0)}));
        ExecSQL(TSql::Fill(kUpdateJournalReference, {TSql::Int(IdValue(item->intOrderId)), TSql::Text(QString())}));
    }
    // Back to approved, not waiting, so the count can be written off again or have its approval
    // cancelled.
    ChangeStatus(workplaceId, sopId, statuses.approved);
}

std::unique_ptr<TEntryStockOpname> TStockOpname::GetEntry(const QString& workplaceId, const QString& sopId)
{
    auto document = ReadEntry(kStockOpnameFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(sopId)}));
    if (!document)
        return nullptr;
    // Lines are read with the ids stored in the header, not the ids asked for.
    auto lines = OpenQuery(TSql::Fill(kGetItems, {TSql::Text(document->szWorkplaceId), TSql::Text(document->szSOpId)}));
    for (lines->First(); !lines->Eof(); lines->Next()) {
        auto item = kStockOpnameItemFields.FromRow(*lines);
        // Each line takes the header's warehouse and date, replacing whatever its own row gave.
        item->szWarehouseId = document->szWarehouseId;
        item->dtmDate = document->dtmDate;
        document->Items.push_back(std::move(item));
    }
    return document;
}
