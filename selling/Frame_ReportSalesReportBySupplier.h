#pragma once

#include "selling/Frame_ReportSalesReport.h"

// Per supplier, pigment, product and customer the quantities sold in the current financial year
// and the two before, in the base unit; only what was sold in the current year is listed.
class TFrameReportSalesReportBySupplier : public TFrameReportSalesReport
{
    Q_OBJECT
public:
    explicit TFrameReportSalesReportBySupplier(QWidget* parent = nullptr);

protected:
    std::vector<TGridBand> Bands() const override;
    QStringList SummedColumns() const override;
    void FormatCaptions(TNameValueList& captions) const override;
    void RunReport(const QString& workplaceId, TQuery& dataset, const TBrowseFilter& filter) override;
};
