#pragma once

#include "selling/InterfaceSalesOrder.h"
#include "selling/OrderManager.h"

// The sales orders and their lines.
class TSalesOrder : public TOrderManager<ISalesOrder>
{
public:
    TSalesOrder();
    void LoadTexts() override;
    void AddEntry(TEntrySalesOrder& entry) override;
    void UpdateEntry(TEntrySalesOrder& entry) override;
    std::unique_ptr<TEntrySalesOrder> GetEntry(const QString& workplaceId, const QString& soId) override;
    std::unique_ptr<TEntrySOPaymentTerm> GetPaymentTerm(const QString& workplaceId, const QString& soId) override;
    bool IsClosed(const QString& workplaceId, const QString& soId) override;
    TAmount GetLastPriceGiven(const QString& workplaceId, const QString& productId, const QString& customerId,
                              const QString& currencyId) override;

    // qty x price to the nearest 1/10000, ties to even, computed on the decimals as written.
    static TAmount LineAmount(double qty, TAmount price);

private:
    void AddItems(const TEntrySalesOrder& entry);
    // Refuses a rate, a line quantity, price or value that the order cannot hold.
    void RequireValues(const TEntrySalesOrder& entry);

    QString fReferencedByOtherDocument;
    Documents::TLineTexts fLineTexts;
    QString fExchangeRateMustBeDefined;
};
