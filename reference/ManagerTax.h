#pragma once

#include "reference/InterfaceTax.h"

// The taxes of the company.
class TTax : public ITax
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryTax& entry) override;
    void UpdateEntry(const TEntryTax& entry) override;
    void DeleteEntry(const QString& taxId) override;
    std::unique_ptr<TEntryTax> GetEntry(const QString& taxId) override;
    bool IsEntryExist(const QString& taxId) override;
    std::unique_ptr<TPairList> GetPairEntries() override;
    double GetTaxValue(const QString& taxId) override;

protected:
    // Its writes change what the windows keep of the session.
    bool WritesSessionFacts(const QString&) const override { return true; }
};
