#pragma once

#include "documents/Frame_ReportAging.h"

// The payable aging of the user's workplace: what the company owes each supplier, by days past due.
class TFrameReportPayableAging : public TFrameReportAging
{
    Q_OBJECT
public:
    explicit TFrameReportPayableAging(QWidget* parent = nullptr);

protected:
    std::unique_ptr<TReportAncestor> NewReport() override;
};

// The printed payable aging.
class TReportPayableAging : public TReportAging
{
    Q_OBJECT
public:
    explicit TReportPayableAging(const TBrowseFilter& filter = TBrowseFilter());
};
