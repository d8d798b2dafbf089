/*
 * Browser of salary component groups, keyed by group id and showing the id, view sequencer and
 * brief. Rows are grouped by a calculated Workplace column built from the current user. Refresh
 * prepares the query through the group manager with the current filter. Delete removes the current
 * row by group id, and adding and editing use the group dialog.
 */
#include "payroll/Frame_DataBrowserSalaryComponentGroup.h"

#include "payroll/Dialog_EditSalaryComponentGroup.h"
#include "payroll/InterfaceSalaryComponentGroup.h"
#include "payroll/UserWorkplaceColumn.h"
#include "ui/WindowRegistry.h"

namespace {
ISalaryComponentGroup* Groups()
{
    return TAncestorBase::Manager<ISalaryComponentGroup>(TSalaryComponentGroupConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserSalaryComponentGroup)

TFrameDataBrowserSalaryComponentGroup::TFrameDataBrowserSalaryComponentGroup(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserSalaryComponentGroup"),
                        {.keyFields = {"szComponentGroupId"},
                         .calculated = {UserWorkplaceColumn("Workplace", [] { return CurrentUser(); })},
                         .columns = {"szComponentGroupId", "intViewSequencer", "szBrief"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szComponentGroupId", "szBrief"},
                         .dialog = EditDialog<TDialogEditSalaryComponentGroup>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserSalaryComponentGroup::Refresh()
{
    Groups()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserSalaryComponentGroup::DeleteRecord()
{
    Groups()->DeleteEntry(Value("szComponentGroupId"));
}
