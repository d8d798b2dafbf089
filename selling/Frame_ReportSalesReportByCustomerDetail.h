#pragma once

#include "selling/Frame_ReportSalesReport.h"

// Per customer and product the quantities sold in the two years before the financial year, in it
// and in each of its months, in the base unit.
class TFrameReportSalesReportByCustomerDetail : public TFrameReportSalesReport
{
    Q_OBJECT
public:
    explicit TFrameReportSalesReportByCustomerDetail(QWidget* parent = nullptr);

protected:
    std::vector<TGridBand> Bands() const override;
    QStringList SummedColumns() const override;
    void FormatCaptions(TNameValueList& captions) const override;
    void RunReport(const QString& workplaceId, TQuery& dataset, const TBrowseFilter& filter) override;
};
