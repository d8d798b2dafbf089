#pragma once

#include "ui/Frame_DataBrowser.h"

// The salary components of the company, grouped by their component group.
class TFrameDataBrowserSalaryComponent : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSalaryComponent(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
