#pragma once

#include "ui/Frame_DataBrowser.h"

// The salary templates of the logged-on user's workplace.
class TFrameDataBrowserSalaryTemplate : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSalaryTemplate(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
