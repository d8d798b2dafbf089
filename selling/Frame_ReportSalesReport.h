#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_Report.h"

class ISalesInvoice;

// What the three sales report lists share: the figures of the user's workplace over its financial
// year and the two years before, searched by keyword only; banded columns whose captions carry the
// years and units, footer sums, and the current row kept by its composite key. A descendant states
// its columns and bands, calls InitializeReport() at the end of its constructor and runs its report.
class TFrameReportSalesReport : public TFrameReport
{
    Q_OBJECT
public:
    TFrameReportSalesReport(const QString& name, TCalculatedColumn::TValue compositeKey, QWidget* parent);

    void Refresh() override;
    void LoadTexts() override;

    ISalesInvoice* SalesInvoiceManager = nullptr;
    // The financial year (0 when the setting is not a number), the report's base unit and, for the
    // report by customer, the reference currency, all of the user's workplace.
    int ReportYear = 0;
    QString BaseUomId;
    QString ReferenceCurrencyId;

protected:
    // Bands by caption key, in order, with their fields.
    virtual std::vector<TGridBand> Bands() const = 0;
    // The figure columns the footer sums.
    virtual QStringList SummedColumns() const = 0;
    // The column captions with their years and units filled in.
    virtual void FormatCaptions(TNameValueList& captions) const = 0;
    virtual void RunReport(const QString& workplaceId, TQuery& dataset, const TBrowseFilter& filter) = 0;

    void InitializeReport();
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;
    // "id ~ name" of the user's workplace.
    QString WorkplaceText() const { return fWorkplaceText; }

    // The fifteen columns of a figure: fy2, fy1, fy0, then the months 1 to 12.
    static QStringList PeriodColumns(const QString& family);
    // The caption of a year column of the family (fy0, fy1, fy2) filled with the year and a unit.
    void FormatYear(TNameValueList& captions, const QString& column, int year, const QString& unit) const;

private:
    TCompositeKeyTracker fTracker;
    QString fWorkplaceText;
};
