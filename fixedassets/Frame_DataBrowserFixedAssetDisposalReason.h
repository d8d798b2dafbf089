#pragma once

#include "fixedassets/Frame_FixedAssetList.h"

// The disposal reasons, shared by all workplaces: the keyword alone filters.
class TFrameDataBrowserFixedAssetDisposalReason : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetDisposalReason(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
