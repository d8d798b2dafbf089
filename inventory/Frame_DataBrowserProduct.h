#pragma once

#include "ui/Frame_DataBrowser.h"

// Every product, grouped by product group, with its VAT flag as a check column.
class TFrameDataBrowserProduct : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserProduct(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;

protected:
    void DeleteRecord() override;
};
