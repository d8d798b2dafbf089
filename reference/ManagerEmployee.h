/*
 * Declares TEmployee as the IEmployee implementation. Besides record reads and writes, it exposes
 * the employee's workplace mapping and a workplace-scoped pair list of active employees.
 */
#pragma once

#include "reference/InterfaceEmployee.h"

// The employees of the company, their salary templates and their mapping.
class TEmployee : public IEmployee
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryEmployee> GetEntry(const QString& employeeId) override;
    void GetEmployeeName(const QString& employeeId, QString& name) override;
    std::unique_ptr<TEntryEmployeeMap> GetEntryMapping(const QString& employeeId) override;
    bool IsEntryExist(const QString& employeeId) override;
    std::unique_ptr<TPairList> GetPairDataEntries(const QString& workplaceId) override;
    void AddEntry(const TEntryEmployee& entry) override;
    void DeleteEntry(const QString& employeeId) override;
    void DeleteAllEntries() override;
    void UpdateEntry(const TEntryEmployee& entry) override;
    void UpdateEntryMapping(const TEntryEmployeeMap& entry) override;

private:
    // Inserts each of the entry's salary templates. AddEntry and UpdateEntry call it inside their
    // CommitOrRollback calls, and it throws on a non-numeric template id.
    void AddSalaryTemplates(const TEntryEmployee& entry);
};
