/*
 * Lists shipping methods grouped by "id ~ name" of their workplace, keyed by workplace and method
 * id. The frame registers with the window registry and deletes through the shipping method
 * manager.
 */
#include "reference/Frame_DataBrowserShippingMethod.h"

#include "reference/Dialog_EditShippingMethod.h"
#include "reference/InterfaceShippingMethod.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IShippingMethod* ShippingMethod()
{
    return TAncestorBase::Manager<IShippingMethod>(TShippingMethodConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserShippingMethod)

TFrameDataBrowserShippingMethod::TFrameDataBrowserShippingMethod(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserShippingMethod"),
          {.keyFields = {"szWorkplaceId", "szShippingMethodId"},
           .calculated = {{"Workplace",
                           [](const TQuery& d, int row) {
                               // For example, the id W01 and the name Main give "W01 ~ Main" as
                               // the group caption.
                               return CellText(d, row, "szWorkplaceId") + " ~ " + CellText(d, row, "szWpName");
                           }},
                          {"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szShippingMethodId"})}},
           .columns = {"szShippingMethodId"},
           .groupFields = {"Workplace"},
           .dialog = EditDialog<TDialogEditShippingMethod>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserShippingMethod::Refresh()
{
    ShippingMethod()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserShippingMethod::DeleteRecord()
{
    // Deleting takes both key parts from the current row.
    ShippingMethod()->DeleteEntry(Value("szWorkplaceId"), Value("szShippingMethodId"));
}
