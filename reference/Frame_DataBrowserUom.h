/*
 * Declares the unit of measure list frame, whose tracker keeps the class and unit key of the
 * current row across refreshes.
 */
#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// The units of measure, grouped by class.
class TFrameDataBrowserUom : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserUom(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    TCompositeKeyTracker fTracker;
};
