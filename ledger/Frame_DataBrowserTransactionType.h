#pragma once

#include "ui/Frame_DataBrowser.h"

// The transaction types every workplace's journals choose from.
class TFrameDataBrowserTransactionType : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserTransactionType(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
