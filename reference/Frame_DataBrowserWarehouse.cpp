/*
 * Lists warehouses in a data browser keyed by workplace and warehouse id. Refresh has the
 * warehouse manager fill qryBrowser under the current filter, and DeleteRecord removes an entry
 * through the same manager. Warehouse() looks the manager up by class name on every call.
 */
#include "reference/Frame_DataBrowserWarehouse.h"

#include "reference/Dialog_EditWarehouse.h"
#include "reference/InterfaceWarehouse.h"
#include "ui/WindowRegistry.h"

namespace {
IWarehouse* Warehouse()
{
    return TAncestorBase::Manager<IWarehouse>(TWarehouseConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserWarehouse)

TFrameDataBrowserWarehouse::TFrameDataBrowserWarehouse(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserWarehouse"),
          {.keyFields = {"szWorkplaceId", "szWarehouseId"},
           .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szWarehouseId"})}},
           .columns = {"szWarehouseId", "szWarehouseName"},
           .dialog = EditDialog<TDialogEditWarehouse>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserWarehouse::Refresh()
{
    Warehouse()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserWarehouse::DeleteRecord()
{
    // Both parts of the key are passed, matching the constructor's keyFields.
    Warehouse()->DeleteEntry(Value("szWorkplaceId"), Value("szWarehouseId"));
}
