#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;
class TFrameDataBrowserPayroll;

// The lines of the payroll chosen in the payroll list, grouped by employee, with the reduction
// sign applied and the base amounts summed per employee and in all. Lines of an approved payroll
// are read only.
class TFrameDataBrowserPayrollDetail : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayrollDetail(QWidget* parent = nullptr);

    void Refresh() override;
    void EmptyEntries() override {}
    void bUseTemplateClick();

    QPushButton* bUseTemplate;
    QString CurrentPayrollId;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    TFrameDataBrowserPayroll* Payrolls() const;
};
