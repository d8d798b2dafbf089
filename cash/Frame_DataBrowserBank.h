#pragma once

#include "ui/Frame_DataBrowser.h"

// The banks of the user's workplace.
class TFrameDataBrowserBank : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserBank(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
