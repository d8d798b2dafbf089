#pragma once

#include "ui/Frame_DataBrowser.h"

// The divisions of the logged-on user's workplace.
class TFrameDataBrowserDivision : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDivision(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
