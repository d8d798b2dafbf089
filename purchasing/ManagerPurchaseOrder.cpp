/*
 * Stores and reads the workplaces' purchase orders through stored procedures and views, filling
 * each statement from the templates below. Adding draws the order number in the same unit of work
 * as the header and line inserts, so a failed insert takes the number back and the caller's order
 * gets its incoming number again. Updating first locks the order row, then refuses an order that a
 * payable refers to, then rewrites the header and replaces every line. Readers of single values
 * return zero or empty when the query yields no row.
 */
#include "purchasing/ManagerPurchaseOrder.h"

#include "admin/InterfaceConfiguration.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "purchasing/InterfacePayable.h"

namespace {
// The eight keyword placeholders all take the same search value, and the last one takes the
// filter's workplace, date, status and supplier conditions. The newest orders come first.
constexpr const char* kBrowse =
    "SELECT szStatusId, dtmDate, szWorkplaceId, szWorkplaceName, szPOId, isReturn, szSupplierId, szSupplierName, "
    "szCurrencyId, szEmployeeId, szEmployeeName FROM View_PurchaseOrder_PurchaseOrder WHERE (szStatusId LIKE %s OR "
    "dtmDate LIKE %s OR szPOId LIKE %s OR szSupplierId LIKE %s OR szSupplierName LIKE %s OR szCurrencyId LIKE %s OR "
    "szEmployeeId LIKE %s OR szEmployeeName LIKE %s) %s ORDER BY dtmDate DESC, szPOId DESC";
constexpr const char* kAddEntry =
    "CALL PurchaseOrder_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL PurchaseOrder_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kAddItem = "CALL PurchaseOrder_AddEntryItems(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteItems = "CALL PurchaseOrder_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL PurchaseOrder_DeleteEntry(%s, %s)";
constexpr const char* kSetStatus = "CALL PurchaseOrder_SetStatus(%s, %s, %s)";
constexpr const char* kLockOrder =
    "SELECT szPOId FROM CRV_AP_PurchaseOrder WHERE szWorkplaceId = %s AND szPOId = %s FOR UPDATE";
constexpr const char* kGetEntry =
    "SELECT * FROM View_PurchaseOrder_PurchaseOrder WHERE szWorkplaceId = %s AND szPOId = %s";
constexpr const char* kGetItems =
    "SELECT * FROM View_PurchaseOrder_PurchaseOrderItem WHERE szWorkplaceId = %s AND szPOId = %s ORDER BY intOrderId";
constexpr const char* kGetRate = "SELECT PurchaseOrder_GetCurrencyExchangeRate(%s, %s) AS decRate";
constexpr const char* kIsExist = "SELECT PurchaseOrder_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kLastPrice = "SELECT PurchaseOrder_GetLastPriceGiven(%s, %s)";
constexpr const char* kUomType = "SELECT PurchaseOrder_GetUomTypeId(%s, %s)";
constexpr const char* kAmount = "SELECT PurchaseOrder_CalculateAmount(%s, %s)";
constexpr const char* kTaxRate = "SELECT PurchaseOrder_GetTaxRate(%s, %s)";

// The update takes the add's values but the return flag, which stays as the order was added.
std::vector<TSqlValue> UpdateValues(const TEntryPurchaseOrder& order, bool inBaseCurrency)
{
    std::vector<TSqlValue> values;
    // Walks the field map in order, so each value sits at the position the template expects. The
    // update statement has 27 placeholders against the add's 28; the one missing is the return
    // flag's. For a base-currency order the rate field writes 1 whatever the entry holds;
    // otherwise the rate passes as a written field like the rest.
    for (const auto& f : kPurchaseOrderFields.Fields())
        if (f.Maps(&TEntryPurchaseOrder::decExchangeRate) && inBaseCurrency)
            values.push_back(TSql::Decimal(1));
        else if (f.Writes() && !f.Maps(&TEntryPurchaseOrder::isReturn))
            values.push_back(f.Value(order));
    return values;
}
}  // namespace

REGISTER_MANAGER(TPurchaseOrder)

void TPurchaseOrder::LoadTexts()
{
    IPurchaseOrder::LoadTexts();
    fReferencedByOtherDocument = Text(TPurchaseOrderConstants::ReferencedByOtherDocumentKey());
    fLineTexts = {Text(TPurchaseOrderConstants::QtyMustBePositiveKey()),
                  Text(TPurchaseOrderConstants::UnitPriceMustBePositiveKey()), Text(Documents::AmountOutOfRangeKey())};
    fExchangeRateMustBeDefined = Text(TPurchaseOrderConstants::ExchangeRateMustBeDefinedKey());
}

// Only a foreign-currency order has its rate checked, and every line must pass the priced-line
// check. LoadTexts must have run first, or the refusals carry no messages.
void TPurchaseOrder::RequireValues(const TEntryPurchaseOrder& order)
{
    // The rate values the order in the base currency; an order in that currency carries 1.
    if (!Documents::IsBaseCurrency(*Configuration(), order.szWorkplaceId, order.szCurrencyId))
        Documents::RequireRate(order.decExchangeRate, fExchangeRateMustBeDefined);
    for (const auto& item : order.Items)
        Documents::RequirePricedLine(item->decQty, item->decUnitPrice, fLineTexts);
}

IConfiguration* TPurchaseOrder::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

void TPurchaseOrder::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(
            kBrowse,
            {k, k, k, k, k, k, k, k,
             filter.Conditions(
                 {.workplace = "szWorkplaceId", .date = "dtmDate", .status = "szStatusId", .party = "szSupplierId"})}),
        dataset);
}

void TPurchaseOrder::AddEntry(TEntryPurchaseOrder& order)
{
    RequireValues(order);
    // The caller's number is kept so that both the unit's rollback hook and the catch below can
    // put it back after a failure. Only the number is put back: a rate already set to 1 stays in
    // the order.
    const QString incoming = order.szPOId;
    const auto restore = [&] { order.szPOId = incoming; };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                // An order in the base currency is worth its amounts.
                if (Documents::IsBaseCurrency(*Configuration(), order.szWorkplaceId, order.szCurrencyId))
                    order.decExchangeRate = 1;
                // The number series is chosen by the signed-in user's workplace, or by the order's
                // own workplace when no user is signed in. Returns draw from their own series.
                const QString userWorkplace = CurrentUser() ? CurrentUser()->szWorkplaceId : order.szWorkplaceId;
                const QString keyId =
                    Configuration()->GetConfig(ClassName(), userWorkplace,
                                               order.isReturn ? TPurchaseOrderConstants::ReturnFlexibleKeyIdKey()
                                                              : TPurchaseOrderConstants::FlexibleKeyIdKey());
                // The order's date, not today's, decides the period of the number.
                GenerateFlexibleKey(order.szWorkplaceId, keyId, order.szPOId, order.dtmDate);
                // Runs only after the number has been drawn into order.szPOId, so the header and,
                // through AddItems, every line carry it.
                ExecSQL(TSql::Fill(kAddEntry, kPurchaseOrderFields.Values(order)));
                AddItems(order);
            },
            restore);
    } catch (...) {
        // The number went with the rollback: the record does not keep one that names no order.
        restore();
        throw;
    }
}

void TPurchaseOrder::UpdateEntry(const TEntryPurchaseOrder& order)
{
    RequireValues(order);
    Documents::RunUnit(*this, [&] {
        // The order row is locked before the payables are asked: a payable added meanwhile locks
        // the same row, so it cannot meet an order changed under it.
        OpenQuery(TSql::Fill(kLockOrder, {TSql::Text(order.szWorkplaceId), TSql::Text(order.szPOId)}));
        // Any payable naming this order number blocks the change, since the lookup is by number
        // alone and not by workplace.
        if (IsReferencedByPayable(order.szPOId))
            throw EAppError(fReferencedByOtherDocument);
        // An order in the base currency is worth its amounts.
        const bool inBase = Documents::IsBaseCurrency(*Configuration(), order.szWorkplaceId, order.szCurrencyId);
        ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(order, inBase)));
        // The old lines are deleted and the entry's lines are inserted anew, so the stored order
        // ends with exactly the entry's lines. An empty list leaves it with none.
        ExecSQL(TSql::Fill(kDeleteItems, {TSql::Text(order.szWorkplaceId), TSql::Text(order.szPOId)}));
        AddItems(order);
    });
}

void TPurchaseOrder::AddItems(const TEntryPurchaseOrder& order)
{
    for (const auto& item : order.Items) {
        // Positions 0 and 1 of the item field map are taken to be the workplace and the order
        // number. A line's own values there are overwritten, so lines built before the number was
        // drawn still land under it.
        std::vector<TSqlValue> values = kPurchaseOrderItemFields.Values(*item);
        // A line is part of its order: it goes under the header's workplace and number, never
        // under another order's.
        values[0] = TSql::Text(order.szWorkplaceId);
        values[1] = TSql::Text(order.szPOId);
        ExecSQL(TSql::Fill(kAddItem, values));
    }
}

bool TPurchaseOrder::IsReferencedByPayable(const QString& poId)
{
    // Until the payables are built no payable can refer to an order.
    if (!TManagerRegistry::Find(TPayableConstants::ManagerClassName()))
        return false;
    return Factory()->Get<IPayable>(TPayableConstants::ManagerClassName())->IsEntryExistByPOId(poId);
}

void TPurchaseOrder::DeleteEntry(const QString& workplaceId, const QString& poId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(poId)})); });
}

void TPurchaseOrder::SetStatus(const QString& workplaceId, const QString& poId, const QString& statusId)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kSetStatus, {TSql::Text(workplaceId), TSql::Text(poId), TSql::Text(statusId)}));
    });
}

void TPurchaseOrder::SetStatus_woc(const QString& workplaceId, const QString& poId, const QString& statusId)
{
    // Unlike SetStatus, this neither opens nor ends a transaction. It demands one already open, so
    // the status change commits or rolls back with the caller's work.
    RequireTransaction();
    ExecSQL(TSql::Fill(kSetStatus, {TSql::Text(workplaceId), TSql::Text(poId), TSql::Text(statusId)}));
}

std::unique_ptr<TEntryPurchaseOrder> TPurchaseOrder::GetEntry(const QString& workplaceId, const QString& poId)
{
    auto order = ReadEntry(kPurchaseOrderFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(poId)}));
    if (!order)
        return nullptr;
    // The entry takes the workplace that was asked for, and that workplace also keys the line
    // query below.
    order->szWorkplaceId = workplaceId;
    auto lines = OpenQuery(TSql::Fill(kGetItems, {TSql::Text(order->szWorkplaceId), TSql::Text(order->szPOId)}));
    for (lines->First(); !lines->Eof(); lines->Next()) {
        auto item = kPurchaseOrderItemFields.FromRow(*lines);
        // The line value is not read from the view. It is recomputed as unit price times quantity,
        // rounded half to even, so it always agrees with the two stored figures.
        item->decAmount = item->decUnitPrice.MultipliedHalfEven(item->decQty);
        order->Items.push_back(std::move(item));
    }
    return order;
}

std::unique_ptr<TQuery> TPurchaseOrder::Select(const char* sqlTemplate, const QString& workplaceId, const QString& id)
{
    return OpenQuery(TSql::Fill(sqlTemplate, {TSql::Text(workplaceId), TSql::Text(id)}));
}

double TPurchaseOrder::GetCurrencyExchangeRate(const QString& workplaceId, const QString& poId)
{
    return SelectValue(TSql::Fill(kGetRate, {TSql::Text(workplaceId), TSql::Text(poId)}), "decRate").toDouble();
}

bool TPurchaseOrder::IsEntryExist(const QString& workplaceId, const QString& poId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(poId)}), "isExist");
}

TAmount TPurchaseOrder::GetLastPriceGiven(const QString& workplaceId, const QString& productId)
{
    auto q = Select(kLastPrice, workplaceId, productId);
    // No row gives a zero amount rather than an error. The unit-type, amount and tax-rate readers
    // below behave the same way.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

QString TPurchaseOrder::GetUomTypeId(const QString& workplaceId, const QString& poId)
{
    auto q = Select(kUomType, workplaceId, poId);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

TAmount TPurchaseOrder::CalculateAmountExcludingTax(const QString& workplaceId, const QString& poId)
{
    auto q = Select(kAmount, workplaceId, poId);
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

double TPurchaseOrder::GetTaxRate(const QString& workplaceId, const QString& poId)
{
    // Read as an amount: the rate comes back at four decimals.
    auto q = Select(kTaxRate, workplaceId, poId);
    return q->Eof() ? 0.0 : q->Fields(0).AsAmount().ToDouble();
}
