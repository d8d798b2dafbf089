#pragma once

#include <QDate>

#include "framework/Amount.h"
#include "framework/BrowseFilter.h"
#include "ui/Frame_Report.h"
#include "ui/Report_Ancestor.h"

// The open receivables of the user's workplace whose due date has passed (a receivable due today
// is not overdue yet), grouped by customer with the latest due date first, with the count and the
// sums in the base currency per customer and in all.
class TFrameReportReceivableOverdue : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportReceivableOverdue(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;

    // "id ~ name" of the row's customer: the group of the list and of the printout.
    static QString CustomerOf(const QString& id, const QString& name);
    // Keeps the rows of the dataset whose due date is before the day.
    static TQuery::TRowFilter DueBefore(const QDate& day);

    QString Title;            // "Report - receivable overdue - title", read at creation
    TBrowseFilter Condition;  // what the last search asked the manager for
    QDate Today;              // the day of the last search

protected:
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override;
    void QueryAfterScroll() override;
};

// The printed overdue list: a group per customer with its rows, the group's count and sums, and
// the totals of the report. Amounts, rates and sums print with thousands separators and the
// decimals of "Common - currency decimal places for grid".
class TReportReceivableOverdue : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportReceivableOverdue(TBrowseFilter condition = TBrowseFilter(), QDate today = QDate::currentDate());
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    bool ContinuousPaper = false;
    int Decimals = 2;
    TReportLabel* lblPrintDate = nullptr;
    TReportLabel* lblBaseCurrency = nullptr;

private:
    struct TSums
    {
        int count = 0;
        TAmount baseAmount, baseBalance;
    };
    void BuildBands();
    void DetailBeforePrint();
    // Fills tbmSheet with the overdue rows sorted by customer, latest due date first.
    void FillSheet();
    QString Formatted(TAmount amount) const;
    TReportLabel* AmountLabel(TReportBand& band, const QString& name, const QRectF& rect,
                              std::function<TAmount()> value);

    TBrowseFilter fCondition;
    QDate fToday;
    TSums fGroup, fTotal;
    int fCountedRow = 0;
};
