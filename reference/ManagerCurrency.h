#pragma once

#include "reference/InterfaceCurrency.h"

// Currencies and their dated exchange rates per workplace; the base currency is a setting.
class TCurrency : public ICurrency
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(const TEntryCurrency& entry) override;
    void AddEntryExchangeRate(const TEntryExchangeRate& entry) override;
    void UpdateEntryExchangeRate(const TEntryExchangeRate& entry) override;
    void UpdateEntry(const TEntryCurrency& entry) override;
    void DeleteEntry(const QString& currencyId) override;
    void DeleteEntryExchangeRate(const QString& workplaceId, const QString& fromCurrencyId, const QString& toCurrencyId,
                                 const QDate& date) override;
    void PrepareDataBrowserExchangeRate(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryCurrency> GetEntry(const QString& currencyId) override;
    std::unique_ptr<TEntryList<TEntryCurrency>> GetEntries() override;
    std::unique_ptr<TEntryExchangeRate> GetEntryExchangeRate(const QString& workplaceId, const QString& fromCurrencyId,
                                                             const QString& toCurrencyId, const QDate& date) override;
    std::unique_ptr<TPairList> GetEntryPairData() override;
    std::unique_ptr<QStringList> GetListCurrencyId() override;
    bool IsEntryExist(const QString& currencyId) override;
    QString GetCurrencySymbol(const QString& currencyId) override;
    QString GetCurrencyName(const QString& currencyId) override;
    double GetExchangeRate(const QString& workplaceId, const QString& currencyId, const QDate& date) override;
    double GetTaxationExchangeRate(const QString& workplaceId, const QString& fromCurrencyId,
                                   const QString& toCurrencyId, const QDate& date) override;

    // The middle rate to a base currency given by the caller (GetExchangeRate reads it from the settings).
    double ExchangeRateToBase(const QString& workplaceId, const QString& currencyId, const QDate& date,
                              const QString& baseCurrencyId);

    // Refusals of rate rows the exchange-rate dialog would not save, from the manager's section.
    static QString RateMustBeAboveZeroKey() { return QStringLiteral("Exception__RateMustBeAboveZero"); }
    static QString RateToItselfIsOneKey() { return QStringLiteral("Exception__RateToItselfIsOne"); }
    static QString BaseCurrencyIsNotAllowedKey() { return QStringLiteral("MsgErr__BaseCurrencyIsNotAllowed"); }

protected:
    // Its writes change what the windows keep of the session.
    bool WritesSessionFacts(const QString&) const override { return true; }

private:
    QString BaseCurrencyId(const QString& workplaceId);
    // Throws EAppError when the row is one the rate dialog refuses (`added`: a new row).
    void RequireRate(const TEntryExchangeRate& entry, bool added);
    QString fCannotDeleteBaseExchangeRate, fRateMustBeAboveZero, fRateToItselfIsOne, fBaseCurrencyIsNotAllowed;
};
