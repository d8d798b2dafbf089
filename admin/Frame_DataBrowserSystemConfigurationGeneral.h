#pragma once

#include "ui/Frame_DataBrowser.h"

// The general settings of the owner chosen on the System Configuration page.
class TFrameDataBrowserSystemConfigurationGeneral : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSystemConfigurationGeneral(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override;

private:
    QString ShownId(const TQuery& dataset, int row) const;
};
