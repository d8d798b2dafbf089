#pragma once

#include "inventory/InterfaceProduct.h"

// The products and their suppliers against their views and procedures.
class TProduct : public IProduct
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    std::unique_ptr<TEntryProduct> GetProduct(const QString& productId) override;
    QString GetProductCurrencyId(const QString& workplaceId, const QString& productId) override;
    bool IsEntryExist(const QString& productId) override;
    bool IsProductCategoryItemExist(const QString& productId, const QString& categoryItemId) override;
    std::unique_ptr<TPairList> GetProductLots(const QString& productId) override;
    QString GetProductName(const QString& productId) override;
    void AddEntry(const TEntryProduct& product) override;
    void UpdateEntry(const TEntryProduct& product) override;
    void DeleteEntry(const QString& productId) override;

private:
    QString UserWorkplaceId() const;
    // Every supplier row under the workplace (the record's own workplace is not used).
    void WriteSuppliers(const TEntryProduct& product, const QString& workplaceId);
};
