#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the sales invoice manager, its settings,
// the printout's currency line and its messages.
class TSalesInvoiceConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSalesInvoice"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for sales invoice"); }
    static QString FlexibleKeyIdReturnKey() { return QStringLiteral("Flexible key id for sales invoice return"); }
    static QString TaxInvoiceFlexibleKeyIdKey() { return QStringLiteral("Flexible key id for tax invoice"); }
    static QString SellingProfitGroupsKey()
    {
        return QStringLiteral("The groups who are allowed to view the selling profit");
    }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString CurrencyInfoFormat() { return QStringLiteral("Currency: %s%s"); }
    static QString CurrencyInfoQualifierKey() { return QStringLiteral("Currency info qualifier"); }
    static QString ItemsUomTypeKey() { return QStringLiteral("Product uom type for the items"); }
    static QString DepositForTaxDefaultKey()
    {
        return QStringLiteral("By default, deposit is used to pay the tax if sufficient");
    }
    static QString InvoiceHasBeenUsedMessage() { return QStringLiteral("Exception__InvoiceHasBeenUsed"); }
    // Raised for an invoice whose journal is posted.
    static QString JournalEntryNotFoundMessage() { return QStringLiteral("Exception__JournalEntryNotFound"); }
    static QString InsufficientDepositBalanceMessage()
    {
        return QStringLiteral("Exception__InsufficientDepositBalance");
    }
    static QString InvalidForeignCurrencyRateMessage()
    {
        return QStringLiteral("Exception__InvalidForeignCurrencyRate");
    }
    // The dialog's keys, also the manager's: a line's quantity above 0, its price above 0 (below 0
    // has a key of its own), a discount line's quantity and price not below 0, the negotiation rate
    // above 0 as stored.
    static QString QtyMustBePositiveKey() { return QStringLiteral("MsgErr__QtyMustBePositive"); }
    static QString UnitPriceMustBeDefinedKey() { return QStringLiteral("MsgErr__UnitPriceMustBeDefined"); }
    static QString UnitPriceMustBePositiveKey() { return QStringLiteral("MsgErr__UnitPriceMustBePositive"); }
    static QString DiscountQtyUnitPriceMustBePositiveKey()
    {
        return QStringLiteral("MsgErr__DiscountQtyUnitPriceMustBePositive");
    }
    static QString NegotiationRateMustBeDefinedKey()
    {
        return QStringLiteral("MsgErr__NegotiationExchangeRateMustGreaterThanZero");
    }
    // The exchange rate, and the taxation rate of an invoice that charges tax, above 0 as stored.
    static QString ExchangeRateMustBeDefinedKey() { return QStringLiteral("MsgErr__ExchangeRateMustBeDefined"); }
    // The financial year setting the sales reports read is not a whole number ("%s": the setting).
    static QString FinancialYearIsNotANumberMessage() { return QStringLiteral("Exception__FinancialYearIsNotANumber"); }
};

// A sales invoice: Key holds its number (szSIId); szReferenceId is the delivery order it bills.
// intOrderId is the invoice's numeric id under which its deposit usages are kept: set by AddEntry,
// empty in a record read back.
class TEntrySalesInvoice : public TEntryOrderDocument
{
    CRV_ENTRY_CLASS(TEntrySalesInvoice)
public:
    void ClearItems() override { Items.clear(); }

    QString szTIId;
    QDateTime dtmDueDate;
    double decNegotiationExchangeRate = 1;
    TAmount decDeposit;
    bool isDepositIncludingTaxPayment = false;
    QString intOrderId;
};

// A line of a sales invoice: Key holds its id (intOrderId), szDocumentId the invoice's number,
// szCurrencyId the currency of the stock row's purchase price, intItemReferenceId the delivery
// order line and intItemSOReferenceId the sales order line. Its amount is computed on reading.
class TEntrySalesInvoiceItem : public TEntryOrderDocumentItem
{
    CRV_ENTRY_CLASS(TEntrySalesInvoiceItem)
public:
    QString szItemProductId;
    QString szItemProductName;
};

// One deposit row an invoice took from: the amount in the invoice currency at the row's rate.
class TEntrySalesInvoiceDepositUsage : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySalesInvoiceDepositUsage)
public:
    TAmount decAmount;
    double decExchangeRate = 0;
    QString intOrderId;
    QString szCurrencyId;
    QString szCustomerName;
    QString szCustomerId;
    QDateTime dtmDateUpdate;
};

// The header against View_SalesInvoice_SalesInvoice; the Write members in the order
// SalesInvoice_AddEntry takes them (the update leaves out the return flag, the status and the
// deposit).
inline const TFieldMap<TEntrySalesInvoice> kSalesInvoiceFields = {
    {"szWorkplaceId", &TEntrySalesInvoice::szWorkplaceId},
    {"szSIId", &TEntrySalesInvoice::Key},
    {"isReturn", &TEntrySalesInvoice::isReturn},
    {"szStatusId", &TEntrySalesInvoice::szStatusId},
    {"szReferenceId", &TEntrySalesInvoice::szReferenceId},
    {"szTIId", &TEntrySalesInvoice::szTIId},
    {"dtmDate", &TEntrySalesInvoice::dtmDate},
    {"szEmployeeId", &TEntrySalesInvoice::szEmployeeId},
    {"szCustomerId", &TEntrySalesInvoice::szCustomerId},
    {"szDeliverTo", &TEntrySalesInvoice::szDeliverTo},
    {"szDeliveryAddress", &TEntrySalesInvoice::szDeliveryAddress},
    {"szNotifyParty", &TEntrySalesInvoice::szNotifyParty},
    {"szNotifyPartyAddress", &TEntrySalesInvoice::szNotifyPartyAddress},
    {"szCurrencyId", &TEntrySalesInvoice::szCurrencyId},
    {"decExchangeRate", &TEntrySalesInvoice::decExchangeRate},
    {"szPaymentTermId", &TEntrySalesInvoice::szPaymentTermId},
    {"szRemarks", &TEntrySalesInvoice::szRemarks},
    {"decTaxRate", &TEntrySalesInvoice::decTaxRate},
    {"decTaxationExchangeRate", &TEntrySalesInvoice::decTaxationExchangeRate},
    {"decNegotiationExchangeRate", &TEntrySalesInvoice::decNegotiationExchangeRate},
    {"decAmount", &TEntrySalesInvoice::decAmount},
    {"decDiscount", &TEntrySalesInvoice::decDiscount},
    {"decTaxBase", &TEntrySalesInvoice::decTaxBase},
    {"decDeposit", &TEntrySalesInvoice::decDeposit},
    {"isDepositIncludingTaxPayment", &TEntrySalesInvoice::isDepositIncludingTaxPayment},
    {"szUomTypeId", &TEntrySalesInvoice::szUomTypeId},
    {"szWorkplaceName", &TEntrySalesInvoice::szWorkplaceName, TFieldUse::Read},
    {"szCustomerName", &TEntrySalesInvoice::szCustomerName, TFieldUse::Read},
    {"szEmployeeName", &TEntrySalesInvoice::szEmployeeName, TFieldUse::Read},
    {"dtmDueDate", &TEntrySalesInvoice::dtmDueDate, TFieldUse::Read},
};

// A line against View_SalesInvoice_SalesInvoiceItem. The line procedure takes the invoice's new
// number and its ids as integers, so the manager writes lines itself; the amount is not a column.
inline const TFieldMap<TEntrySalesInvoiceItem> kSalesInvoiceItemFields = {
    {"intOrderId", &TEntrySalesInvoiceItem::Key},
    {"szWorkplaceId", &TEntrySalesInvoiceItem::szWorkplaceId},
    {"szSIId", &TEntrySalesInvoiceItem::szDocumentId},
    {"intStockId", &TEntrySalesInvoiceItem::intStockId},
    {"szItemProductId", &TEntrySalesInvoiceItem::szItemProductId},
    {"szItemProductName", &TEntrySalesInvoiceItem::szItemProductName},
    {"szProductId", &TEntrySalesInvoiceItem::szProductId},
    {"szProductName", &TEntrySalesInvoiceItem::szProductName},
    {"szLotId", &TEntrySalesInvoiceItem::szLotId},
    {"decQty", &TEntrySalesInvoiceItem::decQty},
    {"szUomClassId", &TEntrySalesInvoiceItem::szUomClassId},
    {"szUomId", &TEntrySalesInvoiceItem::szUomId},
    {"szStockPriceCurrencyId", &TEntrySalesInvoiceItem::szCurrencyId},
    {"decUnitPrice", &TEntrySalesInvoiceItem::decUnitPrice},
    {"decStockPrice", &TEntrySalesInvoiceItem::decStockPrice},
    {"isVATSubject", &TEntrySalesInvoiceItem::isVATSubject},
    {"szCategoryItemIdList", &TEntrySalesInvoiceItem::szCategoryItemIdList},
    {"intItemReferenceId", &TEntrySalesInvoiceItem::intItemReferenceId},
    {"intItemSOReferenceId", &TEntrySalesInvoiceItem::intItemSOReferenceId},
};

// A usage against View_SalesInvoice_DepositUsage.
inline const TFieldMap<TEntrySalesInvoiceDepositUsage> kSalesInvoiceDepositUsageFields = {
    {"decAmount", &TEntrySalesInvoiceDepositUsage::decAmount},
    {"decExchangeRate", &TEntrySalesInvoiceDepositUsage::decExchangeRate},
    {"intOrderId", &TEntrySalesInvoiceDepositUsage::intOrderId},
    {"szCurrencyId", &TEntrySalesInvoiceDepositUsage::szCurrencyId},
    {"szCustomerName", &TEntrySalesInvoiceDepositUsage::szCustomerName, TFieldUse::Read},
    {"szCustomerId", &TEntrySalesInvoiceDepositUsage::szCustomerId, TFieldUse::Read},
    {"dtmDateUpdate", &TEntrySalesInvoiceDepositUsage::dtmDateUpdate, TFieldUse::Read},
};

// The sales invoices: numbering, lines, the cost of goods sold, the use of the customer's deposit
// with the invoice's own journal, status and tax invoice number. Each committing operation is one
// unit that commits or rolls back whole and raises its failure; "nothing found" is nullptr, false,
// 0 or an empty text. The sales report slots follow these.
class ISalesInvoice : public IManager
{
public:
    virtual std::unique_ptr<TEntrySalesInvoice> GetEntry(const QString& workplaceId, const QString& siId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& siId) = 0;
    virtual TAmount CalculateCogs(const QString& workplaceId, const QString& siId) = 0;
    // The customer's own order number, kept on the sales order behind the delivery order.
    virtual QString GetPOId(const QString& workplaceId, const QString& siId) = 0;
    // Our sales order behind the delivery order the invoice bills; empty when there is none.
    virtual QString GetSOId(const QString& workplaceId, const QString& siId) = 0;
    // The stored invoice's goods: its lines but the discount lines.
    virtual TAmount CalculateAmountExcludingTax(const QString& workplaceId, const QString& siId) = 0;
    virtual TAmount GetTaxRate(const QString& workplaceId, const QString& siId) = 0;
    virtual TAmount GetDeposit(const QString& workplaceId, const QString& siId) = 0;
    virtual TAmount GetDiscount(const QString& workplaceId, const QString& siId) = 0;
    // Numbers the invoice from the series of its kind and stores it with its lines; a deposit above
    // 0 is taken from the customer's deposit rows and booked. Sets Key and intOrderId.
    virtual void AddEntry(TEntrySalesInvoice& entry) = 0;
    // Refused once a receivable exists for the invoice and while its journal is posted; replaces
    // header and lines and rebuilds the journal when the invoice has one.
    virtual void UpdateEntry(TEntrySalesInvoice& entry, const QString& userId) = 0;
    // The same refusals; gives the deposit back and removes the invoice and its journal.
    virtual void DeleteEntry(const QString& workplaceId, const QString& siId, const QString& journalReferenceId) = 0;
    virtual void SetStatus(const QString& workplaceId, const QString& siId, const QString& statusId) = 0;
    virtual void SetStatus_woc(const QString& workplaceId, const QString& siId, const QString& statusId) = 0;
    // Adds the stored invoice's goods, tax base and discount lines onto the given values; nothing
    // for an invoice that does not exist.
    virtual void CalculateAmountTaxBaseDiscount(TAmount& amount, TAmount& taxBase, TAmount& discount,
                                                const QString& workplaceId, const QString& siId) = 0;
    // Gives the tax invoice number once and moves the tax invoice series on by one.
    virtual void UpdateTaxInvoiceId(const QString& workplaceId, const QString& siId, const QString& tiId) = 0;

    // The sales reports of the workplace over its financial year and the two years before, read
    // from its settings: the filter's keyword and its party (the customer) narrow the rows. They
    // write nothing. A financial year that is not a whole number is refused, and so is, in the
    // report by customer, a reference rate that is not a number above 0; nothing is run then.
    virtual void PrepareDataBrowserSalesReportByCustomer(const QString& workplaceId, TQuery& dataset,
                                                         const TBrowseFilter& filter) = 0;
    virtual void PrepareDataBrowserSalesReportBySupplier(const QString& workplaceId, TQuery& dataset,
                                                         const TBrowseFilter& filter) = 0;
    virtual void PrepareDataBrowserSalesReportByCustomerDetail(const QString& workplaceId, TQuery& dataset,
                                                               const TBrowseFilter& filter) = 0;
};
