/*
 * Browser of payroll templates grouped by workplace. A template id repeats across workplaces, so a
 * calculated CompositeKey column and the tracker both join the workplace and template id. The
 * tracker remembers that key on each scroll and restores the row after each open.
 */
#include "payroll/Frame_DataBrowserPayrollTemplate.h"

#include "payroll/Dialog_EditPayrollTemplate.h"
#include "payroll/InterfacePayrollTemplate.h"
#include "reference/GroupColumn.h"
#include "ui/WindowRegistry.h"

namespace {
IPayrollTemplate* Templates()
{
    return TAncestorBase::Manager<IPayrollTemplate>(TPayrollTemplateConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserPayrollTemplate)

TFrameDataBrowserPayrollTemplate::TFrameDataBrowserPayrollTemplate(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserPayrollTemplate"),
          {.keyFields = {"szPayrollTemplateId"},
           .calculated = {GroupColumn("Workplace", "szWorkplaceId", "szWorkplaceName"),
                          {"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szPayrollTemplateId"})}},
           .columns = {"szPayrollTemplateId"},
           .groupFields = {"Workplace"},
           .confirmFields = {"szPayrollTemplateId"},
           .dialog = EditDialog<TDialogEditPayrollTemplate>(),
           .simpleSearchOnly = true},
          parent),
      fTracker(TCalculatedColumn::Concat({"szWorkplaceId", "szPayrollTemplateId"}))
{
    InitializeBrowser();
}

void TFrameDataBrowserPayrollTemplate::Refresh()
{
    Templates()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserPayrollTemplate::DeleteRecord()
{
    // Deletes by the user's workplace and the row's template id.
    Templates()->DeleteEntry(CurrentUser()->szWorkplaceId, Value("szPayrollTemplateId"));
}

// A template id is unique within its workplace only: the row is found again by both.
void TFrameDataBrowserPayrollTemplate::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Restore follows the base open handler, so the current row it chooses is the last one set.
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserPayrollTemplate::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}
