#pragma once

#include <memory>
#include <vector>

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

private:
    // The value in the base currency of a row's column of kBaseColumns; made for every row at the
    // first read after the rows arrived, since the footer, the group sums and the cells each read
    // them all.
    QString BaseValue(const TQuery& dataset, int row, int column);
    std::vector<QString> fBaseValues;  // row by row, the base columns in their order
    int fBaseRows = -1;                // rows fBaseValues holds; -1: none
    std::shared_ptr<void> fBaseWatch;
};
