/*
 * Declares the supplier manager. It offers browse, add, update, delete and fetch for suppliers,
 * plus single-value lookups of one supplier's currency, name, nickname, payment term, accounts and
 * annotations. The currency, name and discount-annotation lookups take no workplace and resolve it
 * from the signed-in user; the other lookups take the workplace from the caller.
 */
#pragma once

#include "purchasing/InterfaceSupplier.h"

// The suppliers of the workplaces; new ids come from the workplace's numbering scheme.
class TSupplier : public ISupplier
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    // The entry's id is replaced by the drawn number only once the supplier has been stored.
    void AddEntry(TEntrySupplier& entry) override;
    void UpdateEntry(const TEntrySupplier& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& supplierId) override;
    std::unique_ptr<TEntrySupplier> GetEntry(const QString& workplaceId, const QString& supplierId) override;
    QString GetSupplierCurrency(const QString& supplierId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& supplierId) override;
    QString GetSupplierName(const QString& supplierId) override;
    QString GetSupplierNickname(const QString& workplaceId, const QString& supplierId) override;
    std::unique_ptr<TPairList> GetSupplierPairData(const QString& workplaceId) override;
    std::unique_ptr<TEntrySupplierPaymentTerm> GetSupplierPaymentTerm(const QString& workplaceId,
                                                                      const QString& supplierId) override;
    QString GetSupplierPayableObjectId(const QString& workplaceId, const QString& supplierId) override;
    QString GetSupplierPayableAccountId(const QString& workplaceId, const QString& supplierId) override;
    QString GetSupplierJournalAnnotation(const QString& workplaceId, const QString& supplierId) override;
    QString GetSupplierOpponentAccountId(const QString& workplaceId, const QString& supplierId) override;
    QString GetSupplierDiscountAnnotation(const QString& supplierId) override;

private:
    // The signed-in user's workplace, or an empty text when no user is signed in.
    QString UserWorkplace() const;
    // The text column of a stored function of (workplace, supplier).
    QString Select(const char* sqlTemplate, const QString& workplaceId, const QString& supplierId, const char* column);
};
