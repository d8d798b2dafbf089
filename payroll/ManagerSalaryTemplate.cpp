#include "payroll/ManagerSalaryTemplate.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kPairData =
    "SELECT szTemplateName FROM View_SalaryTemplate_SalaryTemplate WHERE szWorkplaceId = %s";
constexpr const char* kTemplateId = "SELECT SalaryTemplate_GetTemplateIdByName(%s, %s)";
}  // namespace
REGISTER_MANAGER(TSalaryTemplate)

std::unique_ptr<TPairList> TSalaryTemplate::GetSalaryTemplatePairDataEntries(const QString& workplaceId)
{
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), "szTemplateName");
}

void TSalaryTemplate::GetTemplateIdByName(const QString& workplaceId, const QString& templateName, QString& templateId)
{
    auto q = OpenQuery(TSql::Fill(kTemplateId, {TSql::Text(workplaceId), TSql::Text(templateName)}));
    templateId = q->Eof() ? QString() : q->Fields(0).AsString();
}
