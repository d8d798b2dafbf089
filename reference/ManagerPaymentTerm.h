/*
 * Declares TPaymentTerm as the IPaymentTerm implementation.
 */
#pragma once

#include "reference/InterfacePaymentTerm.h"

// The payment terms of each workplace.
class TPaymentTerm : public IPaymentTerm
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryPaymentTerm& entry) override;
    // oldWorkplaceId and oldPaymentTermId identify the stored row to update, while the entry holds
    // its new values.
    void UpdateEntry(const TEntryPaymentTerm& entry, const QString& oldWorkplaceId,
                     const QString& oldPaymentTermId) override;
    void DeleteEntry(const QString& workplaceId, const QString& paymentTermId) override;
    std::unique_ptr<TEntryPaymentTerm> GetEntry(const QString& workplaceId, const QString& paymentTermId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& paymentTermId) override;
    std::unique_ptr<TPairList> GetPairEntries(const QString& workplaceId) override;
};
