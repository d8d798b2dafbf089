#pragma once

#include "ui/Frame_DataBrowser.h"

// The numbering schemes of the user's workplace: added, edited, deleted and reset.
class TFrameDataBrowserFlexibleKey : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFlexibleKey(QWidget* parent = nullptr);

    void Refresh() override;

    QPushButton* bReset;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;

private:
    // Restarts the selected scheme's counter in the row's own workplace, after a Yes.
    void ResetCounter();
};
