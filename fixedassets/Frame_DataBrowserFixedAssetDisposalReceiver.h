#pragma once

#include "fixedassets/Frame_FixedAssetList.h"

// The disposal receivers of the user's workplace.
class TFrameDataBrowserFixedAssetDisposalReceiver : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetDisposalReceiver(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
