#pragma once

#include "ui/Frame_DataBrowser.h"

// The currency each account holds its amounts in (cash and bank accounts).
class TFrameDataBrowserChartOfAccountCurrency : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserChartOfAccountCurrency(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;
    void EmptyEntries() override;
};
