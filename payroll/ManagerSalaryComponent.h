/*
 * Declares the manager for company-wide salary components, each keyed by a single id.
 */
#pragma once

#include "payroll/InterfaceSalaryComponent.h"

// The salary components of the company.
class TSalaryComponent : public ISalaryComponent
{
public:
    void AddEntry(const TEntrySalaryComponent& entry) override;
    void UpdateEntry(const TEntrySalaryComponent& entry) override;
    void DeleteEntry(const QString& salaryComponentId) override;
    std::unique_ptr<TEntrySalaryComponent> GetEntry(const QString& salaryComponentId) override;
    bool IsEntryExist(const QString& salaryComponentId) override;
    std::unique_ptr<TPairList> GetPairDataEntries() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
};
