#pragma once

#include "ui/Frame_DataBrowser.h"

// The suppliers of the user's workplace.
class TFrameDataBrowserSupplier : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSupplier(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
