#pragma once

#include "ui/Frame_DataBrowser.h"

// The cash advances of the user's workplace, newest number first.
class TFrameDataBrowserCashAdvance : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashAdvance(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
