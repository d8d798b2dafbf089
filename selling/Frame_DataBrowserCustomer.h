#pragma once

#include "ui/Frame_DataBrowser.h"

// The customers of the user's workplace.
class TFrameDataBrowserCustomer : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCustomer(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
