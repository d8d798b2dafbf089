#pragma once

#include "ui/Frame_DataBrowser.h"

// The payment terms of the user's workplace, grouped by workplace.
class TFrameDataBrowserPaymentTerm : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPaymentTerm(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
