#pragma once

#include "ui/Frame_DataBrowser.h"

// The opening cash rows of the user's workplace.
class TFrameDataBrowserCashInitiation : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashInitiation(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
