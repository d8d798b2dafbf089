#pragma once

#include "inventory/InterfaceStockPrice.h"

// The stock prices against CRV_INV_StockPrice, its view and its routines.
class TStockPrice : public IStockPrice
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(const TEntryStockPrice& price) override;
    void AddEntry_woc(const TEntryStockPrice& price) override;
    void DeleteEntry(const QString& stockPriceId) override;
    TAmount GetPurchasingPrice(const QString& stockId, const QString& uomId) override;
    TAmount GetPurchasingPriceBase(const QString& stockId, const QString& uomId) override;
    QString GetStockPriceCurrencyId(const QString& stockId) override;
    bool IsPurchasingPriceDefined(const QString& stockId) override;
    std::unique_ptr<TEntryStockPrice> GetEntry(const QString& stockId) override;

private:
    // The id as the integer the routines take: blank is 0, anything else but a whole number is refused.
    qint64 IdValue(const QString& id) const;
    TAmount SelectAmount(const char* sqlTemplate, const QString& stockId, const QString& uomId);

    QString fPriceNeverDefined;
    QString fInvalidStockId;
};
