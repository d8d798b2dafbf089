#pragma once

#include "ui/Frame_DataBrowser.h"

// The items of one category (CategoryId, set by the category list).
class TFrameDataBrowserCategoryItem : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCategoryItem(QWidget* parent = nullptr);

    void Refresh() override;

    QString CategoryId;

protected:
    void DeleteRecord() override;
};
