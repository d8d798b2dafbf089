#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the purchase order manager, its settings and
// its message key.
class TPurchaseOrderConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TPurchaseOrder"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for purchase order"); }
    static QString ReturnFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for purchase order return"); }
    static QString ItemUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString DefaultDeliveryDestinationKey()
    {
        return QStringLiteral("Workplace id for default delivery destination");
    }
    static QString ReferencedByOtherDocumentKey() { return QStringLiteral("Exception__ReferencedByOtherDocument"); }
    // The dialog's keys, also the manager's: a line's quantity above 0, its price not below 0, the
    // exchange rate above 0 as stored.
    static QString QtyMustBePositiveKey() { return QStringLiteral("MsgErr__QtyMustBePositive"); }
    static QString UnitPriceMustBePositiveKey() { return QStringLiteral("MsgErr__UnitPriceMustBePositive"); }
    static QString ExchangeRateMustBeDefinedKey() { return QStringLiteral("MsgErr__ExchangeRateMustBeDefined"); }
};

// One line of a purchase order: a product, its quantity in a unit and its price. The amount is
// quantity times price at four decimals, computed when the line is read, never stored.
class TEntryPurchaseOrderItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPurchaseOrderItem)
public:
    QString intOrderId;
    QString szWorkplaceId;
    QString szPOId;
    QString szProductId;
    QString szProductName;
    double decQty = 0;
    QString szUomClassId;
    QString szUomId;
    TAmount decUnitPrice;
    TAmount decLastPrice;
    TAmount decAmount;
    bool isVATSubject = false;
    QString szCategoryItemIdList;
};

// Against View_PurchaseOrder_PurchaseOrderItem; the Write members in the order
// PurchaseOrder_AddEntryItems takes its 10 values (the order number sent is the header's).
inline const TFieldMap<TEntryPurchaseOrderItem> kPurchaseOrderItemFields = {
    {"szWorkplaceId", &TEntryPurchaseOrderItem::szWorkplaceId},
    {"szPOId", &TEntryPurchaseOrderItem::szPOId},
    {"szProductId", &TEntryPurchaseOrderItem::szProductId},
    {"decQty", &TEntryPurchaseOrderItem::decQty},
    {"szUomClassId", &TEntryPurchaseOrderItem::szUomClassId},
    {"szUomId", &TEntryPurchaseOrderItem::szUomId},
    {"decUnitPrice", &TEntryPurchaseOrderItem::decUnitPrice},
    {"decLastPrice", &TEntryPurchaseOrderItem::decLastPrice},
    {"isVATSubject", &TEntryPurchaseOrderItem::isVATSubject},
    {"szCategoryItemIdList", &TEntryPurchaseOrderItem::szCategoryItemIdList},
    {"intOrderId", &TEntryPurchaseOrderItem::intOrderId, TFieldUse::Read},
    {"szProductName", &TEntryPurchaseOrderItem::szProductName, TFieldUse::Read},
    {"decAmount", &TEntryPurchaseOrderItem::decAmount, TFieldUse::Read},
};

// An order of goods from a supplier: dates, parties, currency and rate, tax rate, terms and
// shipping details, and its lines (owned). A return order is numbered from its own series and
// stays a return order.
class TEntryPurchaseOrder : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPurchaseOrder)
public:
    QString szWorkplaceId;
    QString szWorkplaceName;
    QDate dtmDate;
    QDate dtmDeliveryDate;
    QString szPOId;
    bool isReturn = false;
    QString szStatusId;
    bool isImport = false;
    QString szOrderRequestId;
    QString szEmployeeId;
    QString szEmployeeName;
    QString szSupplierId;
    QString szSupplierName;
    QString szDeliverTo;
    QString szDeliveryAddress;
    QString szNotifyParty;
    QString szNotifyPartyAddress;
    QString szCurrencyId;
    double decExchangeRate = 0;
    QString szSalesTermId;
    QString szPaymentTermId;
    QString szShippingMethodId;
    QString szConditionId;
    qint32 intFreeDemurrage = 0;
    QString szPortId;
    QString szShippingMarks;
    QString szRemarks;
    double decTaxRate = 0;  // a fraction
    TAmount decDiscount;
    TAmount decTaxBase;
    TAmount decAmount;  // the order's total as the view reports it
    QString szUomTypeId;
    TEntryList<TEntryPurchaseOrderItem> Items;
};

// Against View_PurchaseOrder_PurchaseOrder; the Write members in the order PurchaseOrder_AddEntry
// takes its 28 values. PurchaseOrder_UpdateEntry takes the same without isReturn (27 values).
inline const TFieldMap<TEntryPurchaseOrder> kPurchaseOrderFields = {
    {"szWorkplaceId", &TEntryPurchaseOrder::szWorkplaceId},
    {"szPOId", &TEntryPurchaseOrder::szPOId},
    {"szStatusId", &TEntryPurchaseOrder::szStatusId},
    {"isImport", &TEntryPurchaseOrder::isImport},
    {"isReturn", &TEntryPurchaseOrder::isReturn},
    {"szOrderRequestId", &TEntryPurchaseOrder::szOrderRequestId},
    {"dtmDate", &TEntryPurchaseOrder::dtmDate},
    {"dtmDeliveryDate", &TEntryPurchaseOrder::dtmDeliveryDate},
    {"szEmployeeId", &TEntryPurchaseOrder::szEmployeeId},
    {"szSupplierId", &TEntryPurchaseOrder::szSupplierId},
    {"szDeliverTo", &TEntryPurchaseOrder::szDeliverTo},
    {"szDeliveryAddress", &TEntryPurchaseOrder::szDeliveryAddress},
    {"szNotifyParty", &TEntryPurchaseOrder::szNotifyParty},
    {"szNotifyPartyAddress", &TEntryPurchaseOrder::szNotifyPartyAddress},
    {"szCurrencyId", &TEntryPurchaseOrder::szCurrencyId},
    {"decExchangeRate", &TEntryPurchaseOrder::decExchangeRate},
    {"decTaxRate", &TEntryPurchaseOrder::decTaxRate},
    {"szSalesTermId", &TEntryPurchaseOrder::szSalesTermId},
    {"szPaymentTermId", &TEntryPurchaseOrder::szPaymentTermId},
    {"szShippingMethodId", &TEntryPurchaseOrder::szShippingMethodId},
    {"szConditionId", &TEntryPurchaseOrder::szConditionId},
    {"intFreeDemurrage", &TEntryPurchaseOrder::intFreeDemurrage},
    {"szPortId", &TEntryPurchaseOrder::szPortId},
    {"szShippingMarks", &TEntryPurchaseOrder::szShippingMarks},
    {"szRemarks", &TEntryPurchaseOrder::szRemarks},
    {"decDiscount", &TEntryPurchaseOrder::decDiscount},
    {"decTaxBase", &TEntryPurchaseOrder::decTaxBase},
    {"szUomTypeId", &TEntryPurchaseOrder::szUomTypeId},
    {"szWorkplaceName", &TEntryPurchaseOrder::szWorkplaceName, TFieldUse::Read},
    {"szEmployeeName", &TEntryPurchaseOrder::szEmployeeName, TFieldUse::Read},
    {"szSupplierName", &TEntryPurchaseOrder::szSupplierName, TFieldUse::Read},
    {"decAmount", &TEntryPurchaseOrder::decAmount, TFieldUse::Read},
};

// The purchase orders of the workplaces. Writing operations are one transaction each: number,
// header and lines commit together or not at all; SetStatus_woc joins the caller's transaction.
// Reading operations give nullptr, false, 0 or "" for an order that does not exist.
class IPurchaseOrder : public IManager
{
public:
    // 1: draws the number (ordinary or return series, under the order date) into order.szPOId,
    // then stores header and lines.
    virtual void AddEntry(TEntryPurchaseOrder& order) = 0;
    // 2: the header (never the return flag) and the lines replaced. Throws EAppError with the text
    // of "Exception__ReferencedByOtherDocument" when a payable refers to the order; nothing changes.
    virtual void UpdateEntry(const TEntryPurchaseOrder& order) = 0;
    // 3: the order with its lines.
    virtual void DeleteEntry(const QString& workplaceId, const QString& poId) = 0;
    // 4, 5: the document status ("Queue", "Closed", "Canceled").
    virtual void SetStatus(const QString& workplaceId, const QString& poId, const QString& statusId) = 0;
    virtual void SetStatus_woc(const QString& workplaceId, const QString& poId, const QString& statusId) = 0;
    // 6: the order with its lines in stored order; each line's amount is quantity times price.
    virtual std::unique_ptr<TEntryPurchaseOrder> GetEntry(const QString& workplaceId, const QString& poId) = 0;
    // 7-12: small queries.
    virtual double GetCurrencyExchangeRate(const QString& workplaceId, const QString& poId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& poId) = 0;
    // The unit price of the product on the workplace's latest order.
    virtual TAmount GetLastPriceGiven(const QString& workplaceId, const QString& productId) = 0;
    virtual QString GetUomTypeId(const QString& workplaceId, const QString& poId) = 0;
    // The amount of the lines that are no discount lines, in the order's currency.
    virtual TAmount CalculateAmountExcludingTax(const QString& workplaceId, const QString& poId) = 0;
    // The stored VAT rate at four decimals.
    virtual double GetTaxRate(const QString& workplaceId, const QString& poId) = 0;
};
