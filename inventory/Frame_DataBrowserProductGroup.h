/*
 * Declares the product group list frame: its search, its confirmed delete and the delete of the
 * current row.
 */
#pragma once

#include "ui/Frame_DataBrowser.h"

// The product groups, ordered by name.
class TFrameDataBrowserProductGroup : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserProductGroup(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;

protected:
    void DeleteRecord() override;
};
