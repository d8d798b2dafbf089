#pragma once

#include "documents/Frame_ReportAging.h"

// The receivable aging of the user's workplace: what each customer owes, by days past due.
class TFrameReportReceivableAging : public TFrameReportAging
{
    Q_OBJECT
public:
    explicit TFrameReportReceivableAging(QWidget* parent = nullptr);

protected:
    std::unique_ptr<TReportAncestor> NewReport() override;
};

// The printed receivable aging.
class TReportReceivableAging : public TReportAging
{
    Q_OBJECT
public:
    explicit TReportReceivableAging(const TBrowseFilter& filter = TBrowseFilter());
};
