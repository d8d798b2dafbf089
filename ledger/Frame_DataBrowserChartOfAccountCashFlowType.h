#pragma once

#include "ui/Frame_DataBrowser.h"

// The cash-flow type of each account, the grouping of the cash flow statement.
class TFrameDataBrowserChartOfAccountCashFlowType : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserChartOfAccountCashFlowType(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;
    void EmptyEntries() override;
};
