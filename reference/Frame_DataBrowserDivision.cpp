/*
 * Lists divisions grouped under their department, keyed by workplace, department and division ids.
 * It deletes through the division manager with all three ids and registers itself with the window
 * registry.
 */
#include "reference/Frame_DataBrowserDivision.h"

#include "reference/Dialog_EditDivision.h"
#include "reference/GroupColumn.h"
#include "reference/InterfaceDivision.h"
#include "ui/WindowRegistry.h"

namespace {
IDivision* Division()
{
    return TAncestorBase::Manager<IDivision>(TDivisionConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserDivision)

TFrameDataBrowserDivision::TFrameDataBrowserDivision(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserDivision"),
                        {.keyFields = {"szWorkplaceId", "szDepartmentId", "szDivisionId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat(
                                                             {"szWorkplaceId", "szDepartmentId", "szDivisionId"})},
                                        GroupColumn("Department", "szDepartmentId", "szDepartmentName")},
                         .columns = {"szDivisionId", "szDivisionName"},
                         .groupFields = {"Department"},
                         .confirmFields = {"szDivisionId", "szDivisionName"},
                         .dialog = EditDialog<TDialogEditDivision>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserDivision::Refresh()
{
    Division()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserDivision::DeleteRecord()
{
    // All three key parts come from the current row.
    Division()->DeleteEntry(Value("szWorkplaceId"), Value("szDepartmentId"), Value("szDivisionId"));
}
