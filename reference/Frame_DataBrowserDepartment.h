#pragma once

#include "ui/Frame_DataBrowser.h"

// The departments of the logged-on user's workplace.
class TFrameDataBrowserDepartment : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDepartment(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
