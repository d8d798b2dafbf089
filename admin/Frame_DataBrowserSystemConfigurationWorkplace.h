#pragma once

#include "ui/Frame_DataBrowser.h"

// The per-workplace settings of the chosen owner with the values of the user's workplace.
class TFrameDataBrowserSystemConfigurationWorkplace : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSystemConfigurationWorkplace(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
};
