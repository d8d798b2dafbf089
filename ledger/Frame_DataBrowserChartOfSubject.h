#pragma once

#include "ui/Frame_DataBrowser.h"

// The subjects of the user's workplace (level above 0) with their employees, grouped under that
// workplace.
class TFrameDataBrowserChartOfSubject : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserChartOfSubject(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
};
