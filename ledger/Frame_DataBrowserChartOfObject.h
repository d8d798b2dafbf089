#pragma once

#include "ui/Frame_DataBrowser.h"

// The objects of the user's workplace (level above 0), grouped under that workplace.
class TFrameDataBrowserChartOfObject : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserChartOfObject(QWidget* parent = nullptr);

    void Refresh() override;
    // The dialog opens on the selected object, which the user extends into a new id.
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;

    // "Workplace": "id ~ name" of the row's workplace, from its two fields.
    static TCalculatedColumn WorkplaceColumn(const QString& idField);
};
