#pragma once

#include "ui/Frame_DataBrowser.h"

// The list of all taxes (global to the company).
class TFrameDataBrowserTax : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserTax(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
