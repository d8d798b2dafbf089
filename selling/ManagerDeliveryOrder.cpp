#include "selling/ManagerDeliveryOrder.h"

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceFlexibleKey.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kBrowse =
    "SELECT dtmDate, szWorkplaceId, szWorkplaceName, szDOId, isReturn, szStatusId, szCustomerId, szCustomerName, "
    "szEmployeeId, szEmployeeName FROM View_DeliveryOrder_DeliveryOrder WHERE (dtmDate LIKE %s OR szDOId LIKE %s OR "
    "szStatusId LIKE %s OR szCustomerId LIKE %s OR szCustomerName LIKE %s OR szEmployeeId LIKE %s OR szEmployeeName "
    "LIKE %s) %s ORDER BY dtmDate DESC, szDOId DESC";
constexpr const char* kAddEntry =
    "CALL DeliveryOrder_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s)";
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
constexpr const char* kLockSalesOrder =
    "SELECT szSOId FROM CRV_AR_SalesOrder WHERE szWorkplaceId = %s AND szSOId = %s FOR UPDATE";
constexpr const char* kLockOrder =
    "SELECT szStatusId FROM CRV_AR_DeliveryOrder WHERE szWorkplaceId = %s AND szDOId = %s FOR UPDATE";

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

TSqlValue Day(const QDateTime& value)
{
    return TSql::Date(value.date());
}

// The header values of column U (the update), in order; the add puts the return flag after the id
// and the status after the warehouse.
std::vector<TSqlValue> UpdateValues(const TEntryDeliveryOrder& e)
{
    return {TSql::Text(e.szWorkplaceId),
            TSql::Text(e.Key),
            TSql::Text(e.szWarehouseId),
            TSql::Text(e.szReferenceId),
            Day(e.dtmDate),
            Day(e.dtmDeliveryDate),
            TSql::Text(e.szEmployeeId),
            TSql::Text(e.szCustomerId),
            TSql::Text(e.szDeliverTo),
            TSql::Text(e.szDeliveryAddress),
            TSql::Text(e.szNotifyParty),
            TSql::Text(e.szNotifyPartyAddress),
            TSql::Text(e.szShippingMethodId),
            TSql::Text(e.szConditionId),
            TSql::Int(e.intFreeDemurrage),
            TSql::Text(e.szPortId),
            TSql::Text(e.szShippingMarks),
            TSql::Text(e.szRemarks),
            TSql::Text(e.szUomTypeId)};
}

TEntryOrderDocumentItem* OrderLine(const std::unique_ptr<TEntryDocumentItem>& line)
{
    return dynamic_cast<TEntryOrderDocumentItem*>(line.get());
}
}  // namespace

REGISTER_MANAGER(TDeliveryOrder)

void TDeliveryOrder::LoadTexts()
{
    IDeliveryOrder::LoadTexts();
    fInsufficientStock = Text(TDeliveryOrderConstants::InsufficientStockKey());
    fClosed = Text(TDeliveryOrderConstants::ClosedKey());
}

void TDeliveryOrder::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TDeliveryOrder::NormalizeStockIds(TEntryDeliveryOrder& entry) const
{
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
    if (!entry.szReferenceId.isEmpty())
        OpenQuery(TSql::Fill(kLockSalesOrder, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szReferenceId)}));
}

void TDeliveryOrder::AddItems(const TEntryDeliveryOrder& entry)
{
    for (const auto& item : entry.Items) {
        const auto* line = OrderLine(item);
        ExecSQL(TSql::Fill(
            kAddEntryItems,
            {TSql::Text(line->szWorkplaceId), TSql::Text(entry.Key), TSql::Int(line->intStockId.toLongLong()),
             TSql::Text(line->szProductId), TSql::Text(line->szLotId), TSql::Decimal(line->decQty),
             TSql::Text(line->szUomClassId), TSql::Text(line->szUomId), TSql::Text(line->szCategoryItemIdList)}));
    }
}

void TDeliveryOrder::AddEntry(TEntryDeliveryOrder& entry)
{
    NormalizeStockIds(entry);
    const QString incoming = entry.Key;
    QString number;
    // A failed add leaves the caller's record with the id it came with.
    try {
        Documents::RunUnit(
            *this,
            [&] {
                LockReference(entry);
                const QString keyId = Factory()
                                          ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                          ->GetConfig(TDeliveryOrderConstants::ManagerClassName(), entry.szWorkplaceId,
                                                      entry.isReturn ? TDeliveryOrderConstants::ReturnFlexibleKeyIdKey()
                                                                     : TDeliveryOrderConstants::FlexibleKeyIdKey());
                Factory()
                    ->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
                    ->GenerateFlexibleKey_woc(entry.szWorkplaceId, keyId, number, entry.dtmDate.date());
                entry.Key = number;
                std::vector<TSqlValue> values = UpdateValues(entry);
                values.insert(values.begin() + 2, TSql::Int(entry.isReturn ? -1 : 0));
                values.insert(values.begin() + 4, TSql::Text(entry.szStatusId));
                ExecSQL(TSql::Fill(kAddEntry, values));
                AddItems(entry);
            },
            [&] { entry.Key = incoming; });
    } catch (...) {
        entry.Key = incoming;
        throw;
    }
}

void TDeliveryOrder::UpdateEntry(TEntryDeliveryOrder& entry)
{
    NormalizeStockIds(entry);
    Documents::RunUnit(*this, [&] {
        LockReference(entry);
        const auto locked = OpenQuery(TSql::Fill(kLockOrder, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        if (!locked->Eof()) {
            const QString status = locked->Fields(0).AsString();
            if (status.compare(QLatin1String("Closed"), Qt::CaseInsensitive) == 0 ||
                status.compare(QLatin1String("Canceled"), Qt::CaseInsensitive) == 0)
                throw EAppError(fClosed);
        }
        ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(entry)));
        ExecSQL(TSql::Fill(kDeleteEntryItems, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        AddItems(entry);
    });
}

void TDeliveryOrder::DeleteEntry(const QString& workplaceId, const QString& doId)
{
    Documents::RunUnit(*this, [&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(doId)})); });
}

void TDeliveryOrder::SetStatus(const QString& workplaceId, const QString& doId, const QString& statusId)
{
    Documents::RunUnit(*this, [&] {
        ExecSQL(TSql::Fill(kSetStatus, {TSql::Text(workplaceId), TSql::Text(doId), TSql::Text(statusId)}));
    });
}

std::unique_ptr<TEntryDeliveryOrder> TDeliveryOrder::GetEntry(const QString& workplaceId, const QString& doId)
{
    auto entry = ReadEntry(kHeaderFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(doId)}));
    if (!entry)
        return nullptr;
    entry->szWorkplaceId = workplaceId;
    auto q = OpenQuery(TSql::Fill(kGetItems, {TSql::Text(workplaceId), TSql::Text(entry->Key)}));
    for (q->First(); !q->Eof(); q->Next()) {
        auto line = kItemFields.FromRow(*q);
        // The stock row's product and lot; the line's own when it draws on none.
        const bool ownGoods = line->intStockId.isEmpty() || line->intStockId == QLatin1String("0");
        line->szProductId = q->FieldByName(ownGoods ? "szProductIdDOItem" : "szProductId").AsString();
        line->szProductName = q->FieldByName(ownGoods ? "szProductNameDoItem" : "szProductName").AsString();
        line->szLotId = q->FieldByName(ownGoods ? "szLotIdDOItem" : "szLotId").AsString();
        entry->Items.push_back(std::move(line));
    }
    return entry;
}

bool TDeliveryOrder::IsEntryExist(const QString& workplaceId, const QString& doId)
{
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(doId)}),
                      QStringLiteral("isExist"));
}

bool TDeliveryOrder::IsEntryExistByReferenceId(const QString& workplaceId, const QString& soId)
{
    return FirstColumn(TSql::Fill(kIsEntryExistByReferenceId, {TSql::Text(workplaceId), TSql::Text(soId)}))
               .toLongLong() != 0;
}

bool TDeliveryOrder::IsOpen(const QString& workplaceId, const QString& doId)
{
    return SelectFlag(TSql::Fill(kIsOpen, {TSql::Text(workplaceId), TSql::Text(doId)}), QStringLiteral("isOpen"));
}

void TDeliveryOrder::GetReferenceId(const QString& workplaceId, const QString& doId, QString& referenceId)
{
    referenceId = FirstColumn(TSql::Fill(kReferenceId, {TSql::Text(workplaceId), TSql::Text(doId)}));
}

void TDeliveryOrder::GetUomTypeId(const QString& workplaceId, const QString& doId, QString& uomTypeId)
{
    uomTypeId = FirstColumn(TSql::Fill(kUomTypeId, {TSql::Text(workplaceId), TSql::Text(doId)}));
}

QString TDeliveryOrder::FirstColumn(const QString& sql)
{
    const auto q = OpenQuery(sql);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}
