#pragma once

#include "ui/Frame_Report.h"

class IFixedAssetAcquisition;

// The acquisitions of the user's workplace that are not disposed, both books, by department and
// division, with their values in the base currency and their sums per group and in all. A grid to
// export; it is not printed.
class TFrameReportFixedAssetDepreciation : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportFixedAssetDepreciation(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;

    IFixedAssetAcquisition* AcquisitionManager = nullptr;

protected:
    void QueryAfterOpen() override;
};
