/*
 * Declares the payroll template browser, whose composite-key tracker keeps the current row across
 * each reopening of its query.
 */
#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// The payroll templates of the logged-on user's workplace.
class TFrameDataBrowserPayrollTemplate : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayrollTemplate(QWidget* parent = nullptr);

    void Refresh() override;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    TCompositeKeyTracker fTracker;
};
