#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameDataBrowserCategory;
class TFrameDataBrowserCategoryItem;

// The categories and, in the second tab, the items of the category chosen in the first.
class TFrameWrapperCategory : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperCategory(QWidget* parent = nullptr);

    QWidget* tsCategory;
    TFrameDataBrowserCategory* FrameDataBrowserCategory;
    QWidget* tsCategoryItem;
    TFrameDataBrowserCategoryItem* FrameDataBrowserCategoryItem;
};
