#pragma once

#include "ui/Frame_Report.h"

class ILedger;

// The income statement of the user's workplace set out over time: the previous year, the twelve
// months of the fiscal year and both years to date, each amount beside its ratio to the first
// line; negative figures in red. It has no printout; the grid exports as every list does.
class TFrameReportAnalysisIncomeStatement : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportAnalysisIncomeStatement(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;

    // The bands in their order: previous year, budget, outlook, description, months, this year
    // to date, budget to date, previous year to date, date-to-year outlook.
    static constexpr int kBandCount = 9;
    // Bands 1, 2, 6 and 8 are not shown.
    static bool IsBandShown(int band);

    ILedger* LedgerManager = nullptr;
    QString FiscalYearText;  // as read at creation

private:
    QString Caption(const QString& key) const;
    QColor CellColor(int row, const QString& field) const;

    // The band captions of the creation, by band.
    QStringList fBandCaptions;
};
