#pragma once

#include "ui/Frame_DataBrowser.h"

// The accounts of the chart (level above 0), grouped under the user's workplace.
class TFrameDataBrowserChartOfAccount : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserChartOfAccount(QWidget* parent = nullptr);

    void Refresh() override;
    // The dialog opens on the selected account, which the user extends into a new id.
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;

    // "Detail" and "Active" of a chart row, as check columns.
    static std::vector<TCalculatedColumn> FlagColumns();
    // "Workplace": the logged-on user's workplace "id ~ name", the one group of every row.
    static TCalculatedColumn WorkplaceColumn();
};
