#pragma once

#include "ui/Frame_Report.h"

class IFixedAssetDisposal;

// Every disposed asset of the user's workplace, whatever its date, with its acquisition data and
// its values in the base currency, by department and division. A grid to export; it is not printed.
class TFrameReportFixedAssetDisposedAsset : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportFixedAssetDisposedAsset(QWidget* parent = nullptr);

    void Refresh() override;

    IFixedAssetDisposal* DisposalManager = nullptr;

protected:
    void QueryAfterOpen() override;
};
