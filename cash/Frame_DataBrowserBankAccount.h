#pragma once

#include "ui/Frame_DataBrowser.h"

// The bank accounts of the user's workplace.
class TFrameDataBrowserBankAccount : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserBankAccount(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
