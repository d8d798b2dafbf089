/*
 * Browser of salary components, keyed by component id and grouped by component group id, with
 * simple search only. Refresh prepares the query through the component manager with the current
 * filter. Delete removes the current row by its component id. Adding and editing go through the
 * salary component dialog.
 */
#include "payroll/Frame_DataBrowserSalaryComponent.h"

#include "payroll/Dialog_EditSalaryComponent.h"
#include "payroll/InterfaceSalaryComponent.h"
#include "ui/WindowRegistry.h"

namespace {
ISalaryComponent* Components()
{
    return TAncestorBase::Manager<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserSalaryComponent)

TFrameDataBrowserSalaryComponent::TFrameDataBrowserSalaryComponent(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserSalaryComponent"),
                        {.keyFields = {"szSalaryComponentId"},
                         .columns = {"szSalaryComponentId", "szBrief"},
                         .groupFields = {"szComponentGroupId"},
                         .confirmFields = {"szSalaryComponentId", "szBrief"},
                         .dialog = EditDialog<TDialogEditSalaryComponent>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserSalaryComponent::Refresh()
{
    Components()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserSalaryComponent::DeleteRecord()
{
    Components()->DeleteEntry(Value("szSalaryComponentId"));
}
