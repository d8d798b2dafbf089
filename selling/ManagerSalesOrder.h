#pragma once

#include "selling/InterfaceSalesOrder.h"

// The sales orders and their lines.
class TSalesOrder : public ISalesOrder
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(TEntrySalesOrder& entry) override;
    void UpdateEntry(TEntrySalesOrder& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& soId) override;
    void SetStatus(const QString& workplaceId, const QString& soId, const QString& statusId) override;
    std::unique_ptr<TEntrySalesOrder> GetEntry(const QString& workplaceId, const QString& soId) override;
    std::unique_ptr<TEntrySOPaymentTerm> GetPaymentTerm(const QString& workplaceId, const QString& soId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& soId) override;
    bool IsClosed(const QString& workplaceId, const QString& soId) override;
    TAmount GetLastPriceGiven(const QString& workplaceId, const QString& productId, const QString& customerId,
                              const QString& currencyId) override;
    void GetReferenceId(const QString& workplaceId, const QString& soId, QString& referenceId) override;
    void GetUomTypeId(const QString& workplaceId, const QString& soId, QString& uomTypeId) override;

    // qty x price to the nearest 1/10000, ties to even, computed on the decimals as written.
    static TAmount LineAmount(double qty, TAmount price);

private:
    void AddItems(const TEntrySalesOrder& entry);
    QString FirstColumn(const QString& sql);

    QString fReferencedByOtherDocument;
    QString fClosed;
};
