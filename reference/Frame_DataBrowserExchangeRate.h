#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// The exchange rates of the user's workplace, grouped by date, newest first; base rates are never
// listed.
class TFrameDataBrowserExchangeRate : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserExchangeRate(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
    void QueryAfterScroll() override;
    void QueryAfterOpen() override;

private:
    TCompositeKeyTracker fTracker;
};
