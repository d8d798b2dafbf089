/*
 * Declares TDivision as the IDivision implementation. Each division sits under a department within
 * a workplace, so its methods take those keys ahead of the division id.
 */
#pragma once

#include "reference/InterfaceDivision.h"

// The divisions of the departments.
class TDivision : public IDivision
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryDivision& entry) override;
    void UpdateEntry(const TEntryDivision& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& departmentId, const QString& divisionId) override;
    // Returns nullptr when no division matches both keys.
    std::unique_ptr<TEntryList<TEntryDivision>> GetEntries(const QString& workplaceId,
                                                           const QString& departmentId) override;
    std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId, const QString& departmentId) override;
    void GetDivisionName(const QString& workplaceId, const QString& departmentId, const QString& divisionId,
                         QString& name) override;
    bool IsEntryExist(const QString& workplaceId, const QString& departmentId, const QString& divisionId) override;
};
