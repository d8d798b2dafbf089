#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// The factory key of the currencies, their per-workplace settings and their message key.
class TCurrencyConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCurrency"); }
    // Settings of owner "TCurrency", per workplace.
    static QString BaseCurrencyIdKey() { return QStringLiteral("Base currency id"); }
    static QString ExchangeRateDecimalPlacesKey()
    {
        return QStringLiteral("Currency decimal places for exchange rate");
    }
    static QString ExchangeRateDisplayFormatKey()
    {
        return QStringLiteral("Currency display format for exchange rate");
    }
    static QString CannotDeleteBaseExchangeRateKey()
    {
        return QStringLiteral("Exception__CanNotDeleteBaseExchangeRate");
    }
};

// One currency.
class TEntryCurrency : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCurrency)
public:
    QString szCurrencyId;
    QString szCurrencyName;
    QString szSymbol;
};

// The rate of one currency in another for a workplace from a day on; names and symbols are read only.
class TEntryExchangeRate : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryExchangeRate)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szFromCurrencyId;
    QString szFromCurrencyName;
    QString szFromCurrencySymbol;
    QDateTime dtmDate;
    QString szToCurrencyId;
    QString szToCurrencyName;
    QString szToCurrencySymbol;
    double decSellingRate = 0;
    double decBuyingRate = 0;
    double decTaxationRate = 0;
};

inline const TFieldMap<TEntryCurrency> kCurrencyFields = {
    {"szCurrencyId", &TEntryCurrency::szCurrencyId},
    {"szCurrencyName", &TEntryCurrency::szCurrencyName},
    {"szSymbol", &TEntryCurrency::szSymbol},
};

// The rate against View_ExchangeRate_ExchangeRate, in the order both rate procedures take the
// values: the date stands right after the workplace.
inline const TFieldMap<TEntryExchangeRate> kExchangeRateFields = {
    {"szWorkplaceId", &TEntryExchangeRate::szWorkplaceId},
    {"dtmDate", &TEntryExchangeRate::dtmDate},
    {"szFromCurrencyId", &TEntryExchangeRate::szFromCurrencyId},
    {"szToCurrencyId", &TEntryExchangeRate::szToCurrencyId},
    {"decSellingRate", &TEntryExchangeRate::decSellingRate},
    {"decBuyingRate", &TEntryExchangeRate::decBuyingRate},
    {"decTaxationRate", &TEntryExchangeRate::decTaxationRate},
    {"szWpName", &TEntryExchangeRate::szWpName, TFieldUse::Read},
    {"szFromCurrencyName", &TEntryExchangeRate::szFromCurrencyName, TFieldUse::Read},
    {"szFromCurrencySymbol", &TEntryExchangeRate::szFromCurrencySymbol, TFieldUse::Read},
    {"szToCurrencyName", &TEntryExchangeRate::szToCurrencyName, TFieldUse::Read},
    {"szToCurrencySymbol", &TEntryExchangeRate::szToCurrencySymbol, TFieldUse::Read},
};

// Currencies and their dated exchange rates per workplace; the one place that says what a foreign
// amount is worth in a workplace's base currency. Records and lists belong to the caller; a
// missing row gives nullptr (lists too), never an error. Writes commit or roll back and throw.
class ICurrency : public IManager
{
public:
    virtual void AddEntry(const TEntryCurrency& entry) = 0;
    virtual void AddEntryExchangeRate(const TEntryExchangeRate& entry) = 0;
    virtual void UpdateEntryExchangeRate(const TEntryExchangeRate& entry) = 0;
    virtual void UpdateEntry(const TEntryCurrency& entry) = 0;
    virtual void DeleteEntry(const QString& currencyId) = 0;
    // Throws EAppError with the base-rate text, running nothing, when from and to are one currency.
    virtual void DeleteEntryExchangeRate(const QString& workplaceId, const QString& fromCurrencyId,
                                         const QString& toCurrencyId, const QDate& date) = 0;
    // The rates of the filter's workplace (all workplaces when it names none).
    virtual void PrepareDataBrowserExchangeRate(TQuery& dataset, const TBrowseFilter& filter) = 0;
    virtual std::unique_ptr<TEntryCurrency> GetEntry(const QString& currencyId) = 0;
    // Every currency by id; nullptr when there is none.
    virtual std::unique_ptr<TEntryList<TEntryCurrency>> GetEntries() = 0;
    // The latest rate of the pair for the workplace dated on or before the day.
    virtual std::unique_ptr<TEntryExchangeRate> GetEntryExchangeRate(const QString& workplaceId,
                                                                     const QString& fromCurrencyId,
                                                                     const QString& toCurrencyId,
                                                                     const QDate& date) = 0;
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    virtual std::unique_ptr<QStringList> GetListCurrencyId() = 0;
    virtual bool IsEntryExist(const QString& currencyId) = 0;
    // Empty when the currency does not exist.
    virtual QString GetCurrencySymbol(const QString& currencyId) = 0;
    virtual QString GetCurrencyName(const QString& currencyId) = 0;
    // The middle rate of the currency in the workplace's base currency on the day: 1 for the base
    // currency, 0 when there is no rate on or before the day.
    virtual double GetExchangeRate(const QString& workplaceId, const QString& currencyId, const QDate& date) = 0;
    virtual double GetTaxationExchangeRate(const QString& workplaceId, const QString& fromCurrencyId,
                                           const QString& toCurrencyId, const QDate& date) = 0;
};
