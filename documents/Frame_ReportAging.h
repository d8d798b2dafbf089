#pragma once

#include <array>
#include <functional>

#include "documents/AgingBuckets.h"
#include "framework/Amount.h"
#include "framework/BrowseFilter.h"
#include "ui/Frame_Report.h"
#include "ui/Report_Ancestor.h"

// What the payable and the receivable aging state about themselves: the party's columns, the
// settings of their printed report and the manager's aging run.
struct TAgingShape
{
    QString partyIdField;
    QString partyNameField;
    QString titleKey;            // owner "TCommon": the printed report's title
    QString continuousPaperKey;  // owner "TCommon": "True" prints on continuous paper
    // Empties the dataset and fills it with one row per party of the filter's workplace.
    std::function<void(TQuery& dataset, const TBrowseFilter& filter)> run;
};

// The aging list: one row per party with its open amounts in six buckets by days past due and
// their total, grouped by the (hidden) workplace, with the count of parties and the sum of every
// amount column in the footer. Its preview prints the same run for the rows the grid shows.
class TFrameReportAging : public TFrameReport
{
    Q_OBJECT
public:
    TFrameReportAging(const QString& name, TAgingShape shape, QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;

    // The filter of the last search: the keyword as typed and the user's workplace. The open
    // payables or receivables are the manager's own condition.
    TBrowseFilter AgingFilter() const;
    const TAgingShape& AgingShape() const { return fAging; }

protected:
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override;
    // The printed report of this list, before it is created.
    virtual std::unique_ptr<TReportAncestor> NewReport() = 0;

private:
    TAgingShape fAging;
};

// The printed aging on A3 landscape (or continuous paper by setting): title, print date and base
// currency, one line per party and the sums of the seven amount columns. Amounts print with
// thousands separators and the decimals of "Common - currency decimal places for grid".
class TReportAging : public TReportAncestor
{
    Q_OBJECT
public:
    static constexpr int kAmountCount = AgingBuckets::kBucketCount + 1;  // the buckets and decBalance

    TReportAging(const QString& name, TAgingShape shape, TBrowseFilter filter);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    // The totals the summary band printed in the last pass (bucket order, then the balance).
    const std::array<TAmount, kAmountCount>& Totals() const { return fTotals; }

    bool ContinuousPaper = false;
    int Decimals = 2;
    TReportLabel* lblAgedBy = nullptr;
    TReportLabel* lblPrintDate = nullptr;
    TReportLabel* lblBaseCurrency = nullptr;
    std::array<TReportLabel*, kAmountCount> lblAmounts{};  // lblCurrent ... lblBalance
    std::array<TReportLabel*, kAmountCount> lblSums{};     // lblSUMCurrent ... lblSUMBalance

private:
    void BuildBands();
    // Reads the row's amounts once per row and adds them to the totals.
    void DetailBeforePrint();
    QString Formatted(TAmount amount) const;

    TAgingShape fAging;
    TBrowseFilter fFilter;
    std::array<TAmount, kAmountCount> fRow{};
    std::array<TAmount, kAmountCount> fTotals{};
    int fCountedRow = 0;  // the row last added to the totals in this pass
};
