#pragma once

#include "documents/DocumentServices.h"
#include "purchasing/InterfacePurchaseOrder.h"

class IConfiguration;

// The purchase orders of the workplaces. Numbers come from the workplace's ordinary or return
// series under the order's date; an order a payable refers to can no longer be changed.
class TPurchaseOrder : public IPurchaseOrder
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryPurchaseOrder& order) override;
    void UpdateEntry(const TEntryPurchaseOrder& order) override;
    void DeleteEntry(const QString& workplaceId, const QString& poId) override;
    void SetStatus(const QString& workplaceId, const QString& poId, const QString& statusId) override;
    void SetStatus_woc(const QString& workplaceId, const QString& poId, const QString& statusId) override;
    std::unique_ptr<TEntryPurchaseOrder> GetEntry(const QString& workplaceId, const QString& poId) override;
    double GetCurrencyExchangeRate(const QString& workplaceId, const QString& poId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& poId) override;
    TAmount GetLastPriceGiven(const QString& workplaceId, const QString& productId) override;
    QString GetUomTypeId(const QString& workplaceId, const QString& poId) override;
    TAmount CalculateAmountExcludingTax(const QString& workplaceId, const QString& poId) override;
    double GetTaxRate(const QString& workplaceId, const QString& poId) override;

private:
    IConfiguration* Configuration();
    // Refuses a rate, a line quantity, price or value that the order cannot book.
    void RequireValues(const TEntryPurchaseOrder& order);
    // Every line under the header's workplace and number, in list order.
    void AddItems(const TEntryPurchaseOrder& order);
    // True when a payable refers to the order; false while no payable manager is registered.
    bool IsReferencedByPayable(const QString& poId);
    // A one-row query of (workplace, id); its first column is read.
    std::unique_ptr<TQuery> Select(const char* sqlTemplate, const QString& workplaceId, const QString& id);

    QString fReferencedByOtherDocument;
    Documents::TLineTexts fLineTexts;
    QString fExchangeRateMustBeDefined;
};
