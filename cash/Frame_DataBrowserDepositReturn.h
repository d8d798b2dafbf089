#pragma once

#include "ui/Frame_DataBrowser.h"

// The deposit returns of the user's workplace, newest first.
class TFrameDataBrowserDepositReturn : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDepositReturn(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
