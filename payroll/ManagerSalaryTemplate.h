#pragma once

#include "payroll/InterfaceSalaryTemplate.h"

// The salary templates of the workplaces.
class TSalaryTemplate : public ISalaryTemplate
{
public:
    std::unique_ptr<TPairList> GetSalaryTemplatePairDataEntries(const QString& workplaceId) override;
    void GetTemplateIdByName(const QString& workplaceId, const QString& templateName, QString& templateId) override;
};
