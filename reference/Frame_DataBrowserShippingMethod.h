#pragma once

#include "ui/Frame_DataBrowser.h"

// The shipping methods of the user's workplace, grouped by workplace.
class TFrameDataBrowserShippingMethod : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserShippingMethod(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
