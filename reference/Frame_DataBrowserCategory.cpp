/*
 * Lists the categories through the category manager. Each time the query opens or scrolls, the
 * frame finds the category item list among its ancestors' children and sets that list's CategoryId
 * from the current row. It then refreshes the list, so the items always follow the selected
 * category.
 */
#include "reference/Frame_DataBrowserCategory.h"

#include "reference/Dialog_EditCategory.h"
#include "reference/Frame_DataBrowserCategoryItem.h"
#include "reference/InterfaceCategory.h"

TFrameDataBrowserCategory::TFrameDataBrowserCategory(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCategory"),
                        {.keyFields = {"szCategoryId"},
                         .columns = {"szCategoryId", "szBrief"},
                         .confirmFields = {"szCategoryId"},
                         .dialog = EditDialog<TDialogEditCategory>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCategory::Refresh()
{
    Manager<ICategory>(TCategoryConstants::ManagerClassName())->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserCategory::DeleteRecord()
{
    Manager<ICategory>(TCategoryConstants::ManagerClassName())->DeleteEntry(Value("szCategoryId"));
}

void TFrameDataBrowserCategory::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // The base class handles the open first, and the item list is synchronised afterwards.
    SynchroniseItems();
}

void TFrameDataBrowserCategory::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    SynchroniseItems();
}

TFrameDataBrowserCategoryItem* TFrameDataBrowserCategory::ItemList() const
{
    // Each ancestor in turn is searched, nearest first, for a descendant with the item list's
    // object name. The first match wins.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* list = w->findChild<TFrameDataBrowserCategoryItem*>(QStringLiteral("FrameDataBrowserCategoryItem")))
            return list;
    return nullptr;
}

void TFrameDataBrowserCategory::SynchroniseItems()
{
    TFrameDataBrowserCategoryItem* items = ItemList();
    if (!items)
        return;
    // CategoryId must be set before RefreshAgain, because the item list's Refresh reads it.
    items->CategoryId = Value("szCategoryId");
    // As a click of its search button: recorded, and only with the user's right to search it.
    items->RefreshAgain();
}
