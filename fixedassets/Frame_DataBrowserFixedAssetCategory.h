#pragma once

#include "fixedassets/Frame_FixedAssetList.h"

// The asset categories, shared by all workplaces, with their useful lives as years/months.
class TFrameDataBrowserFixedAssetCategory : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetCategory(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;

private:
    QString fUomComposite;  // "YEAR/MONTH": the two units of the settings, read once
};
