#pragma once

#include "ui/Frame_DataBrowser.h"

// The funds transfers of the user's workplace within the date range, grouped by workplace.
class TFrameDataBrowserCashTransfer : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashTransfer(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
