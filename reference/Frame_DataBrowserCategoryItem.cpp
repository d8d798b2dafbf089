/*
 * Lists the items of one category. The key is the category id plus the item id, and the rows are
 * fetched for CategoryId. The add and edit dialog is opened on that category rather than on the
 * current row.
 */
#include "reference/Frame_DataBrowserCategoryItem.h"

#include "reference/Dialog_EditCategoryItem.h"
#include "reference/InterfaceCategory.h"

namespace {
// The dialog works on the list's category, whatever row is current.
void OpenItemDialog(TFrameDataBrowser& list, const QString&, const QString& title, int mode)
{
    // The static_cast holds because this function is the dialog only of
    // TFrameDataBrowserCategoryItem. The row key passed in is ignored.
    TDialogEditCategoryItem dialog(static_cast<TFrameDataBrowserCategoryItem&>(list).CategoryId, title, mode);
    // If the dialog did not find a browser frame itself, this list is used as its frame.
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = &list;
    dialog.exec();
}
}  // namespace

TFrameDataBrowserCategoryItem::TFrameDataBrowserCategoryItem(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCategoryItem"),
                        {.keyFields = {"szCategoryId", "szCategoryItemId"},
                         .columns = {"szCategoryItemId", "szBrief"},
                         .confirmFields = {"szCategoryItemId"},
                         .dialog = OpenItemDialog,
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCategoryItem::Refresh()
{
    Manager<ICategory>(TCategoryConstants::ManagerClassName())->FetchItemData(*qryBrowser, CategoryId, Filter());
}

void TFrameDataBrowserCategoryItem::DeleteRecord()
{
    // Both key values come from the current row.
    Manager<ICategory>(TCategoryConstants::ManagerClassName())
        ->DeleteEntryItem(Value("szCategoryId"), Value("szCategoryItemId"));
}
