#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// The cash balance layers of the user's workplace that hold money, grouped by account with the
// account's total. Layers are never deleted from here.
class TFrameDataBrowserCashBalance : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashBalance(QWidget* parent = nullptr);

    void Refresh() override;
    // A layer is never deleted from the list.
    void DeleteEntry() override {}

protected:
    void QueryAfterScroll() override;
    void QueryAfterOpen() override;

private:
    TCompositeKeyTracker fTracker;
};
