/*
 * Lists the CIPig entries keyed by szCIPigId, with simple search only, and opens TDialogEditCIPig
 * for editing. Refresh and delete both go through the CIPig manager, and a delete asks for
 * confirmation with the id and name first.
 */
#include "inventory/Frame_DataBrowserCIPig.h"

#include "inventory/Dialog_EditCIPig.h"
#include "inventory/InterfaceCIPig.h"
#include "ui/WindowRegistry.h"

namespace {
ICIPig* ManagerCIPig()
{
    return TAncestorBase::Manager<ICIPig>(TCIPigConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserCIPig)

TFrameDataBrowserCIPig::TFrameDataBrowserCIPig(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCIPig"),
                        {.keyFields = {"szCIPigId"},
                         .columns = {"szCIPigId", "szName"},
                         .confirmFields = {"szCIPigId", "szName"},
                         .dialog = EditDialog<TDialogEditCIPig>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCIPig::Refresh()
{
    ManagerCIPig()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserCIPig::DeleteEntry()
{
    // Nothing happens when no row is selected or the confirmation is declined.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")),
                                            {Value("szCIPigId"), Value("szName")}))
        return;
    DeleteRecord();
    // The list is reloaded after the delete so the removed row disappears.
    RefreshAgain();
}

void TFrameDataBrowserCIPig::DeleteRecord()
{
    ManagerCIPig()->DeleteEntry(Value("szCIPigId"));
}
