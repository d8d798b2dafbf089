#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// The lots of every product, grouped by product (newest ids first).
class TFrameDataBrowserProductLot : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserProductLot(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    TCompositeKeyTracker fTracker;
};
