/*
 * Declares TShippingMethod as the IShippingMethod implementation. Every lookup, delete and list
 * takes the workplace id first.
 */
#pragma once

#include "reference/InterfaceShippingMethod.h"

// The shipping methods of each workplace.
class TShippingMethod : public IShippingMethod
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryShippingMethod& entry) override;
    void UpdateEntry(const TEntryShippingMethod& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& shippingMethodId) override;
    std::unique_ptr<TEntryShippingMethod> GetEntry(const QString& workplaceId,
                                                   const QString& shippingMethodId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& shippingMethodId) override;
    std::unique_ptr<TEntryList<TEntryShippingMethod>> GetEntries(const QString& workplaceId) override;
    // Built from the same query as GetEntries.
    std::unique_ptr<TPairList> GetPairEntries(const QString& workplaceId) override;
};
