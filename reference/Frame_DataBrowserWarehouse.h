#pragma once

#include "ui/Frame_DataBrowser.h"

// The warehouses of the user's workplace, ordered by name.
class TFrameDataBrowserWarehouse : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserWarehouse(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
