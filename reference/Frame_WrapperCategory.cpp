/*
 * Builds a two-tab wrapper: categories on the first tab and category items on the second. Each
 * browser fills its page through a vertical layout, and InitializeWrapper runs last, once both
 * tabs exist.
 */
#include "reference/Frame_WrapperCategory.h"

#include <QVBoxLayout>

#include "reference/Frame_DataBrowserCategory.h"
#include "reference/Frame_DataBrowserCategoryItem.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperCategory)

TFrameWrapperCategory::TFrameWrapperCategory(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperCategory"), parent)
{
    tsCategory = NewNamed<QWidget>(pageControl, "tsCategory");
    tsCategoryItem = NewNamed<QWidget>(pageControl, "tsCategoryItem");
    // The item list first: the category list hands it its category as soon as it opens.
    FrameDataBrowserCategoryItem = new TFrameDataBrowserCategoryItem(tsCategoryItem);
    (new QVBoxLayout(tsCategoryItem))->addWidget(FrameDataBrowserCategoryItem);
    FrameDataBrowserCategory = new TFrameDataBrowserCategory(tsCategory);
    (new QVBoxLayout(tsCategory))->addWidget(FrameDataBrowserCategory);
    // Tab order follows these addTab calls, not the order of creation, so categories come first
    // although their browser was built second.
    pageControl->addTab(tsCategory, QString());
    pageControl->addTab(tsCategoryItem, QString());
    InitializeWrapper();
}
