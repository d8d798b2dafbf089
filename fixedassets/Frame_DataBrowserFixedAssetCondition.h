#pragma once

#include "fixedassets/Frame_FixedAssetList.h"

// The asset conditions, shared by all workplaces: the keyword alone filters.
class TFrameDataBrowserFixedAssetCondition : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetCondition(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
