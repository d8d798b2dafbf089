#pragma once

#include "ui/Frame_DataBrowser.h"

// The salary component groups of the company.
class TFrameDataBrowserSalaryComponentGroup : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSalaryComponentGroup(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
