/*
 * Lists the product groups through the product group manager, searched by keyword only.
 * DeleteEntry asks with the group's id and name. On Yes, DeleteRecord removes the group by id
 * before RefreshAgain searches again, so the deleted row leaves the grid.
 */
#include "inventory/Frame_DataBrowserProductGroup.h"

#include "inventory/Dialog_EditProductGroup.h"
#include "inventory/InterfaceProductGroup.h"
#include "ui/WindowRegistry.h"

namespace {
IProductGroup* ManagerProductGroup()
{
    return TAncestorBase::Manager<IProductGroup>(TProductGroupConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserProductGroup)

TFrameDataBrowserProductGroup::TFrameDataBrowserProductGroup(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserProductGroup"),
                        {.keyFields = {"szProductGroupId"},
                         .columns = {"szProductGroupId", "szProductGroupName"},
                         .confirmFields = {"szProductGroupId", "szProductGroupName"},
                         .dialog = EditDialog<TDialogEditProductGroup>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserProductGroup::Refresh()
{
    ManagerProductGroup()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserProductGroup::DeleteEntry()
{
    // Eof means there is no current row and so no id to delete; a declined question also ends
    // here.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")),
                                            {Value("szProductGroupId"), Value("szProductGroupName")}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserProductGroup::DeleteRecord()
{
    // The id is read from the current row of qryBrowser.
    ManagerProductGroup()->DeleteEntry(Value("szProductGroupId"));
}
