/*
 * Declares TDepartment as the IDepartment implementation, whose overrides run SQL against the
 * department tables, keyed by workplace id and department id.
 */
#pragma once

#include "reference/InterfaceDepartment.h"

// The departments of the workplaces.
class TDepartment : public IDepartment
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryDepartment& entry) override;
    void UpdateEntry(const TEntryDepartment& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& departmentId) override;
    // Returns nullptr when the workplace has no departments.
    std::unique_ptr<TEntryList<TEntryDepartment>> GetEntries(const QString& workplaceId) override;
    std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId) override;
    void GetDepartmentName(const QString& workplaceId, const QString& departmentId, QString& name) override;
    bool IsEntryExist(const QString& workplaceId, const QString& departmentId) override;
};
