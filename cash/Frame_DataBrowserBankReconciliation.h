#pragma once

#include "ui/Frame_DataBrowser.h"

// The bank reconciliations of the user's workplace within the date range.
class TFrameDataBrowserBankReconciliation : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserBankReconciliation(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
};
