#pragma once

#include "fixedassets/Frame_FixedAssetList.h"

// The assets of the user's workplace, grouped by category.
class TFrameDataBrowserFixedAsset : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAsset(QWidget* parent = nullptr);

    void Refresh() override;
    // The dialog in edit mode, under the add title: the screen has no edit title.
    void EditEntry() override;

protected:
    void DeleteRecord() override;
};
