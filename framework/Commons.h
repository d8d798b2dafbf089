#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "framework/Amount.h"

class TEntry;
// A record class reference: creates a new, empty record of its class.
using TEntryClass = std::unique_ptr<TEntry> (*)();

// Gives a record class its virtual constructor and its class reference.
// clang-format off
#define CRV_ENTRY_CLASS(T)                                                                   \
public:                                                                                      \
    std::unique_ptr<TEntry> NewInstance() const override { return std::make_unique<T>(); } \
    static std::unique_ptr<TEntry> Create() { return std::make_unique<T>(); }              \
    static TEntryClass Class() { return &T::Create; }
// clang-format on

// The root of every record: one row or document moving between database, managers and windows.
class TEntry
{
public:
    TEntry() = default;
    virtual ~TEntry() = default;
    TEntry(const TEntry&) = default;
    TEntry& operator=(const TEntry&) = default;

    // A new, empty record of the same class as this one.
    virtual std::unique_ptr<TEntry> NewInstance() const { return std::make_unique<TEntry>(); }
    static std::unique_ptr<TEntry> Create() { return std::make_unique<TEntry>(); }
    static TEntryClass Class() { return &TEntry::Create; }

    bool isManual = true;
    bool isDefault = false;
    QString Key;
};

// Base of master-data records, ledger rows, journals and cash documents.
class TEntryNonDocument : public TEntry
{
    CRV_ENTRY_CLASS(TEntryNonDocument)
};

// Base of document headers.
class TEntryDocument : public TEntry
{
    CRV_ENTRY_CLASS(TEntryDocument)
public:
    QString szWorkplaceId;
    QString szWorkplaceName;
    QDateTime dtmDate;
    QString szStatusId;
};

// Base of document lines; Key holds the line number.
class TEntryDocumentItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryDocumentItem)
public:
    // True when the product's category item list contains the text, ignoring case. An empty text
    // (a qualifier setting left empty) matches no line.
    bool ContainsText(const QString& text) const
    {
        return !text.isEmpty() && szCategoryItemIdList.contains(text, Qt::CaseInsensitive);
    }

    QString szUomClassId, szUomId, szUomNickname;
    QString szProductUomId, szProductUomNickname;
    QString szProductUomIdSmallest, szProductUomNicknameSmallest;
    double decConversion = 0;
    QString szCategoryItemIdList;
    QString szProductId, szProductName;
    QString szDocumentId;
    QString intItemReferenceId;
    QString szWorkplaceId, szLotId;
    double decQty = 0;
    TAmount decUnitPrice, decLastPrice, decAmount;
};

// A line of a stock document, with the stock rows it refers to.
class TEntryInventoryDocumentItem : public TEntryDocumentItem
{
    CRV_ENTRY_CLASS(TEntryInventoryDocumentItem)
public:
    double decQtyReference = 0;
    QString intStockReferenceId;
    QString intStockId;
};

// A line of an order document.
class TEntryOrderDocumentItem : public TEntryDocumentItem
{
    CRV_ENTRY_CLASS(TEntryOrderDocumentItem)
public:
    bool isVATSubject = false;
    QString intStockId;
    QString intItemSOReferenceId;
    QString szCurrencyId;
    TAmount decStockPrice;
};

// Base of the documents with lines edited in the shared document dialog; owns its lines.
class TEntryCustomDocument : public TEntryDocument
{
    CRV_ENTRY_CLASS(TEntryCustomDocument)
public:
    TEntryCustomDocument() = default;
    TEntryCustomDocument(const TEntryCustomDocument&) = delete;
    TEntryCustomDocument& operator=(const TEntryCustomDocument&) = delete;
    ~TEntryCustomDocument() override { Items.clear(); }
    // Frees every line.
    virtual void ClearItems() { Items.clear(); }

    QString szUomTypeId;
    QString szCustomerId, szCustomerName;
    bool isReturn = false;
    QString szReferenceId;
    QString szEmployeeId, szEmployeeName;
    QString szShippingMethodId;
    QString szRemarks;
    std::vector<std::unique_ptr<TEntryDocumentItem>> Items;
};

// The header of a stock document.
class TEntryInventoryDocument : public TEntryCustomDocument
{
    CRV_ENTRY_CLASS(TEntryInventoryDocument)
public:
    bool isSample = false;
    QString szCourierName;
    QString szVehicleId;
};

// The header of an order document, with its currency, taxes and delivery.
class TEntryOrderDocument : public TEntryCustomDocument
{
    CRV_ENTRY_CLASS(TEntryOrderDocument)
public:
    double decTaxationExchangeRate = 0;
    TAmount decDiscount, decTaxBase, decAmount;
    QDateTime dtmDeliveryDate;
    QString szDeliverTo, szDeliveryAddress, szNotifyParty, szNotifyPartyAddress, szCurrencyId;
    double decExchangeRate = 0;
    QString szOrderTermId, szPaymentTermId, szConditionId;
    qint32 intFreeDemurrage = 0;
    QString szPortId, szShippingMarks;
    double decTaxRate = 0;
};

// A key and the name shown beside it in pick lists.
class TEntryPairData : public TEntry
{
    CRV_ENTRY_CLASS(TEntryPairData)
public:
    TEntryPairData() = default;
    TEntryPairData(const QString& key, const QString& value) : Value(value) { Key = key; }
    QString Value;
};

template <typename T>
using TEntryList = std::vector<std::unique_ptr<T>>;
using TPairList = TEntryList<TEntryPairData>;
