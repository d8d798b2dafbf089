#pragma once

#include "payroll/InterfaceSalaryComponentGroup.h"

// The salary component groups of the company.
class TSalaryComponentGroup : public ISalaryComponentGroup
{
public:
    void AddEntry(const TEntrySalaryComponentGroup& entry) override;
    void UpdateEntry(const TEntrySalaryComponentGroup& entry) override;
    void DeleteEntry(const QString& componentGroupId) override;
    std::unique_ptr<TEntrySalaryComponentGroup> GetEntry(const QString& componentGroupId) override;
    std::unique_ptr<TPairList> GetPairDataEntries() override;
    bool IsEntryExist(const QString& componentGroupId) override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
};
