/*
 * Shows the salary templates of the current user's workplace in a browser frame. Rows are keyed by
 * intTemplateId and grouped by a calculated workplace column, the keyword search is the only
 * search, and editing opens the salary template dialog. Refresh and delete both go to the salary
 * template manager, which is looked up by its class name on each call.
 */
#include "payroll/Frame_DataBrowserSalaryTemplate.h"

#include "payroll/Dialog_EditSalaryTemplate.h"
#include "payroll/InterfaceSalaryTemplate.h"
#include "payroll/UserWorkplaceColumn.h"
#include "ui/WindowRegistry.h"

namespace {
ISalaryTemplate* Templates()
{
    return TAncestorBase::Manager<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserSalaryTemplate)

TFrameDataBrowserSalaryTemplate::TFrameDataBrowserSalaryTemplate(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserSalaryTemplate"),
                        {.keyFields = {"intTemplateId"},
                         .calculated = {UserWorkplaceColumn("Workplace", [] { return CurrentUser(); })},
                         .columns = {"szTemplateName"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szTemplateName"},
                         .dialog = EditDialog<TDialogEditSalaryTemplate>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserSalaryTemplate::Refresh()
{
    Templates()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserSalaryTemplate::DeleteRecord()
{
    // Deletes by the selected row's intTemplateId, the key field the constructor declares for this
    // browser.
    Templates()->DeleteEntry(Value("intTemplateId"));
}
