/*
 * Declares the salary template manager. AddEntry takes a non-const entry because it writes the new
 * template id back into it.
 */
#pragma once

#include "payroll/InterfaceSalaryTemplate.h"

// The salary templates of the workplaces.
class TSalaryTemplate : public ISalaryTemplate
{
public:
    void AddEntry(TEntrySalaryTemplate& entry) override;
    void UpdateEntry(const TEntrySalaryTemplate& entry) override;
    void DeleteEntry(const QString& templateId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& templateName) override;
    std::unique_ptr<TEntrySalaryTemplate> GetEntry(const QString& templateId) override;
    std::unique_ptr<TPairList> GetSalaryTemplatePairDataEntries(const QString& workplaceId) override;
    void GetTemplateIdByName(const QString& workplaceId, const QString& templateName, QString& templateId) override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
};
