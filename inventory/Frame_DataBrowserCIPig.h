#pragma once

#include "ui/Frame_DataBrowser.h"

// The colour index pigments, ordered by name.
class TFrameDataBrowserCIPig : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCIPig(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;

protected:
    void DeleteRecord() override;
};
