#pragma once

#include "selling/Frame_ReportSalesReport.h"

// Per customer of the workplace its quantities, amounts in the base and the reference currency,
// gross margins and margin ratios, grouped by the workplace.
class TFrameReportSalesReportByCustomer : public TFrameReportSalesReport
{
    Q_OBJECT
public:
    explicit TFrameReportSalesReportByCustomer(QWidget* parent = nullptr);

protected:
    std::vector<TGridBand> Bands() const override;
    QStringList SummedColumns() const override;
    void FormatCaptions(TNameValueList& captions) const override;
    void RunReport(const QString& workplaceId, TQuery& dataset, const TBrowseFilter& filter) override;
};
