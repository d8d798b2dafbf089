/*
 * Lists workplaces in a data browser keyed by szWorkplaceId alone. Refresh has the workplace
 * manager fill qryBrowser under the current filter, and DeleteRecord removes an entry by that key.
 * Workplace() fetches the manager by class name on every call.
 */
#include "reference/Frame_DataBrowserWorkplace.h"

#include "reference/Dialog_EditWorkplace.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/WindowRegistry.h"

namespace {
IWorkplace* Workplace()
{
    return TAncestorBase::Manager<IWorkplace>(TWorkplaceConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserWorkplace)

TFrameDataBrowserWorkplace::TFrameDataBrowserWorkplace(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserWorkplace"),
                        {.keyFields = {"szWorkplaceId"},
                         .columns = {"szWorkplaceId", "szWpName", "szWpTypeName"},
                         .confirmFields = {"szWorkplaceId", "szWpName"},
                         .dialog = EditDialog<TDialogEditWorkplace>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserWorkplace::Refresh()
{
    Workplace()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserWorkplace::DeleteRecord()
{
    // Only the id is passed: unlike warehouses, the key holds no workplace part.
    Workplace()->DeleteEntry(Value("szWorkplaceId"));
}
