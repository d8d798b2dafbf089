#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the salary template manager.
class TSalaryTemplateConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSalaryTemplate"); }
};

// The salary templates of the workplaces, as the employee dialog picks them.
class ISalaryTemplate : public IManager
{
public:
    // The template names of the workplace (values empty); nullptr when it has none.
    virtual std::unique_ptr<TPairList> GetSalaryTemplatePairDataEntries(const QString& workplaceId) = 0;
    // The id of the workplace's template of that name, as text; empty when there is none.
    virtual void GetTemplateIdByName(const QString& workplaceId, const QString& templateName, QString& templateId) = 0;
};
