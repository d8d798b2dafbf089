#pragma once

#include "ui/Frame_DataBrowser.h"

class TFrameDataBrowserCategoryItem;

// The list of categories; moving to a category shows its items in the item list beside it.
class TFrameDataBrowserCategory : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCategory(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    // The item list of the same wrapper, or nullptr when it is not on the page.
    TFrameDataBrowserCategoryItem* ItemList() const;
    void SynchroniseItems();
};
