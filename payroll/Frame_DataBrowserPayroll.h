#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;
class TFrameDataBrowserPayrollDetail;

// The payrolls of the user's workplace, newest first, grouped into open and approved. It chooses
// the payroll whose lines the line list shows, approves payrolls and undoes approvals.
class TFrameDataBrowserPayroll : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayroll(QWidget* parent = nullptr);

    void Refresh() override;
    void EmptyEntries() override {}
    void bApproveClick();
    void bCancelApprovementClick();
    // Whether the current row is approved (false without rows).
    bool IsApproved() const;

    QPushButton* bApprove;
    QPushButton* bCancelApprovement;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    TFrameDataBrowserPayrollDetail* Detail() const;
    void RowChosen();
};
