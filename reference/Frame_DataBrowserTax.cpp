/*
 * Lists taxes by id, name and value, keyed by the tax id alone. It registers with the window
 * registry and deletes through the tax manager.
 */
#include "reference/Frame_DataBrowserTax.h"

#include "reference/Dialog_EditTax.h"
#include "reference/InterfaceTax.h"
#include "ui/WindowRegistry.h"

namespace {
ITax* Tax()
{
    return TAncestorBase::Manager<ITax>(TTaxConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserTax)

TFrameDataBrowserTax::TFrameDataBrowserTax(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserTax"),
                        {.keyFields = {"szTaxId"},
                         .columns = {"szTaxId", "szTaxName", "decValue"},
                         .dialog = EditDialog<TDialogEditTax>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserTax::Refresh()
{
    Tax()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserTax::DeleteRecord()
{
    // The tax id alone identifies the row.
    Tax()->DeleteEntry(Value("szTaxId"));
}
