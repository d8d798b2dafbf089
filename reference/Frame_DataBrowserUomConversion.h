#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// The conversions between units of a class, grouped by class. Only conversions to a smaller unit
// (multiplier above 1) are edited or deleted here; their reciprocals and a unit's conversion to
// itself follow them.
class TFrameDataBrowserUomConversion : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserUomConversion(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void EnableRowButtons();
    TCompositeKeyTracker fTracker;
};
