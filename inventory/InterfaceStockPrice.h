#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the stock prices, and their keys.
class TStockPriceConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TStockPrice"); }
    static QString DefaultCurrencyIdKey() { return QStringLiteral("Default currency id"); }
    // Boolean text: the list shows rows with nothing come in too (true when not a Boolean text).
    static QString ShowEmptyStockKey() { return QStringLiteral("Show empty stock"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString PriceNeverDefinedKey() { return QStringLiteral("Exception__PurchasingPriceNeverDefined"); }
};

// The purchasing price of one incoming stock row: per the product's smallest unit, in a currency,
// with the multiplier into the base currency.
class TEntryStockPrice : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryStockPrice)
public:
    QDateTime dtmDate;
    QString intStockPriceId;
    QString intStockId;
    QString szProductId;
    QString szProductName;
    QString szLotId;
    QString szCurrencyId;
    QString szCurrencyName;
    TAmount decPurchasingPrice;
    double decMultiplier = 0;
    QString szUomClassId;
    QString szUomIdSmallest;
    QString szUomNameSmallest;
    QDateTime dtmStockPriceInsertDate;
};

// The price record against View_Stock_StockPrice (the manager writes the stock id, currency, price
// and multiplier itself).
inline const TFieldMap<TEntryStockPrice> kStockPriceFields = {
    {"dtmDate", &TEntryStockPrice::dtmDate},
    {"intStockPriceId", &TEntryStockPrice::intStockPriceId},
    {"intStockId", &TEntryStockPrice::intStockId},
    {"szProductId", &TEntryStockPrice::szProductId},
    {"szProductName", &TEntryStockPrice::szProductName, TFieldUse::Read},
    {"szLotId", &TEntryStockPrice::szLotId},
    {"szCurrencyId", &TEntryStockPrice::szCurrencyId},
    {"szCurrencyName", &TEntryStockPrice::szCurrencyName, TFieldUse::Read},
    {"decPurchasingPrice", &TEntryStockPrice::decPurchasingPrice},
    {"decMultiplier", &TEntryStockPrice::decMultiplier},
    {"szUomClassId", &TEntryStockPrice::szUomClassId},
    {"szUomIdSmallest", &TEntryStockPrice::szUomIdSmallest},
    {"szUomNameSmallest", &TEntryStockPrice::szUomNameSmallest, TFieldUse::Read},
    {"dtmStockPriceInsertDate", &TEntryStockPrice::dtmStockPriceInsertDate, TFieldUse::Read},
};

// The prices of incoming stock rows. Ids are whole numbers (an empty id reads as row 0; other text
// is refused). Money comes back at four decimals, ties to even. The list shows the incoming rows
// that are not samples, with or without a price.
class IStockPrice : public IManager
{
public:
    // Sets the row's price (adds the record, or changes the one there is); commits.
    virtual void AddEntry(const TEntryStockPrice& price) = 0;
    // The same inside the caller's transaction.
    virtual void AddEntry_woc(const TEntryStockPrice& price) = 0;
    virtual void DeleteEntry(const QString& stockPriceId) = 0;
    // The price of one unit in the price's currency: 0 for row "0" without a query; throws the
    // price-never-defined text for a row without a price.
    virtual TAmount GetPurchasingPrice(const QString& stockId, const QString& uomId) = 0;
    // The same in the base currency; throws the text for any row without a price, "0" too.
    virtual TAmount GetPurchasingPriceBase(const QString& stockId, const QString& uomId) = 0;
    virtual QString GetStockPriceCurrencyId(const QString& stockId) = 0;
    virtual bool IsPurchasingPriceDefined(const QString& stockId) = 0;
    // The row's price record; nullptr when the row does not exist (a row without a price gives a
    // record without a currency).
    virtual std::unique_ptr<TEntryStockPrice> GetEntry(const QString& stockId) = 0;
};
