/*
 * Declares the manager for workplace payroll templates. AddItems is the private step that writes
 * an entry's lines for both add and update.
 */
#pragma once

#include "payroll/InterfacePayrollTemplate.h"

// The payroll templates of the workplaces.
class TPayrollTemplate : public IPayrollTemplate
{
public:
    void AddEntry(const TEntryPayrollTemplate& entry) override;
    void UpdateEntry(const TEntryPayrollTemplate& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& payrollTemplateId) override;
    std::unique_ptr<TEntryPayrollTemplate> GetEntry(const QString& workplaceId,
                                                    const QString& payrollTemplateId) override;
    std::unique_ptr<TPairList> GetPairDataEntries(const QString& workplaceId) override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

private:
    void AddItems(const TEntryPayrollTemplate& entry);
};
