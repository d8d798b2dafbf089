#pragma once

#include "ui/Frame_DataBrowser.h"

// The list of all workplaces (not filtered by the user's workplace).
class TFrameDataBrowserWorkplace : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserWorkplace(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
