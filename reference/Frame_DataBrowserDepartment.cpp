/*
 * Lists departments grouped under a Workplace caption built from the workplace id and name. The
 * frame registers itself with the window registry. Rows are keyed by workplace and department id,
 * both of which are needed to delete a department.
 */
#include "reference/Frame_DataBrowserDepartment.h"

#include "reference/Dialog_EditDepartment.h"
#include "reference/GroupColumn.h"
#include "reference/InterfaceDepartment.h"
#include "ui/WindowRegistry.h"

namespace {
IDepartment* Department()
{
    return TAncestorBase::Manager<IDepartment>(TDepartmentConstants::ManagerClassName());
}
}  // namespace
// Registers the frame class with the window registry.
REGISTER_FRAME(TFrameDataBrowserDepartment)

TFrameDataBrowserDepartment::TFrameDataBrowserDepartment(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserDepartment"),
          {.keyFields = {"szWorkplaceId", "szDepartmentId"},
           .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szDepartmentId"})},
                          GroupColumn("Workplace", "szWorkplaceId", "szWpName")},
           .columns = {"szDepartmentId", "szDepartmentName"},
           .groupFields = {"Workplace"},
           .confirmFields = {"szDepartmentId", "szDepartmentName"},
           .dialog = EditDialog<TDialogEditDepartment>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserDepartment::Refresh()
{
    Department()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserDepartment::DeleteRecord()
{
    // The delete takes both parts of the key from the current row.
    Department()->DeleteEntry(Value("szWorkplaceId"), Value("szDepartmentId"));
}
