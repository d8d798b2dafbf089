#pragma once

#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "reference/InterfacePaymentTerm.h"

// Factory key, language section and settings owner of the sales order manager, its settings and
// its message.
class TSalesOrderConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSalesOrder"); }
    static QString ReturnFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for sales order return"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for sales order"); }
    static QString FreeDemurrageKey() { return QStringLiteral("Free demurrage"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString CurrencyInfoFormat() { return QStringLiteral("Currency: %s (%s)"); }
    static QString ReferencedByOtherDocumentKey() { return QStringLiteral("Exception__ReferencedByOtherDocument"); }
    static QString NegotiationExchangeRateTagKey()
    {
        return QStringLiteral("Negotiation exchange rate tag for auto identification");
    }
    static QString ProductUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    // A Closed or Canceled order is read-only: an update from a dialog opened before is refused.
    static QString ClosedKey() { return QStringLiteral("Exception__OrderClosed"); }
    // The dialog's line keys, also the manager's: a quantity above 0, a price not below 0.
    static QString QtyMustBePositiveKey() { return QStringLiteral("MsgErr__QtyMustBePositive"); }
    static QString UnitPriceMustBePositiveKey() { return QStringLiteral("MsgErr__UnitPriceMustBePositive"); }
    // The exchange rate, and the taxation rate of an order that charges tax, above 0 as stored.
    static QString ExchangeRateMustBeDefinedKey() { return QStringLiteral("MsgErr__ExchangeRateMustBeDefined"); }
};

// A sales order: Key holds its id (szSOId).
class TEntrySalesOrder : public TEntryOrderDocument
{
    CRV_ENTRY_CLASS(TEntrySalesOrder)
public:
    void ClearItems() override { Items.clear(); }
};

// A line of a sales order: Key holds its id (intOrderId), szDocumentId the order's id.
class TEntrySalesOrderItem : public TEntryOrderDocumentItem
{
    CRV_ENTRY_CLASS(TEntrySalesOrderItem)
};

// A sales order's payment term, as the sales invoice takes it over.
class TEntrySOPaymentTerm : public TEntryPaymentTerm
{
    CRV_ENTRY_CLASS(TEntrySOPaymentTerm)
public:
    QString szSOId;
};

// The sales orders. Each write is one transaction and raises its failure; "nothing found" is
// nullptr, false or an empty text.
class ISalesOrder : public IManager
{
public:
    // Numbers the order from the series of its kind (return or not) and writes the number into it.
    virtual void AddEntry(TEntrySalesOrder& entry) = 0;
    // Header and lines replaced (the lines get new ids); refused while a delivery order refers to
    // the order, and for a Closed or Canceled one.
    virtual void UpdateEntry(TEntrySalesOrder& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& soId) = 0;
    virtual void SetStatus(const QString& workplaceId, const QString& soId, const QString& statusId) = 0;
    virtual std::unique_ptr<TEntrySalesOrder> GetEntry(const QString& workplaceId, const QString& soId) = 0;
    virtual std::unique_ptr<TEntrySOPaymentTerm> GetPaymentTerm(const QString& workplaceId, const QString& soId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& soId) = 0;
    // Closed or Canceled.
    virtual bool IsClosed(const QString& workplaceId, const QString& soId) = 0;
    // The unit price of the customer's newest line of the product in that currency; 0 when none.
    virtual TAmount GetLastPriceGiven(const QString& workplaceId, const QString& productId, const QString& customerId,
                                      const QString& currencyId) = 0;
    virtual void GetReferenceId(const QString& workplaceId, const QString& soId, QString& referenceId) = 0;
    virtual void GetUomTypeId(const QString& workplaceId, const QString& soId, QString& uomTypeId) = 0;
};
