#pragma once

#include <memory>

#include "framework/Query.h"
#include "ui/Frame_DataBrowser.h"

class IMonthOfYear;
class QLabel;
class QSpinBox;
class TButtonEdit;
class TPickEdit;
class TReportAncestor;

// The list half of a report: the grid shows a memory table the descendant fills, the filters are
// months, depth, workplace, object and subject instead of dates, and the print preview creates
// the matching report with the list's title and the grid's filter.
//
// A descendant calls InitializeBrowser() at the end of its constructor, fills tbmBrowser in Refresh
// after calling this one, binds it again with BindBrowser, and returns its report from CreateReport.
class TFrameReport : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameReport(const QString& name, QWidget* parent = nullptr);
    ~TFrameReport() override;

    void Refresh() override;
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void EmptyEntries() override {}
    void PrintPreview() override;

    IMonthOfYear* MonthManager = nullptr;
    TMemTable tbmBrowser;

    QLabel* lblDepth;
    QSpinBox* edDepth;
    QLabel* lblObjectId;
    TButtonEdit* edObjectId;
    QLabel* lblSubjectId;
    TButtonEdit* edSubjectId;
    QLabel* lblMonthFrom;
    TPickEdit* edMonthFrom;
    QLabel* lblMonthTo;
    TPickEdit* edMonthTo;

protected:
    struct TMonthsLater
    {
    };
    // For a descendant that reads the months along with facts of its own, in one statement: the
    // month edits stay empty until it calls FillMonths.
    TFrameReport(const QString& name, TMonthsLater, QWidget* parent);
    void FillMonths(const TPairList* months);
    // The report of this list, created with the list's title, the grid's filter, its text and the
    // keyword of the last search; nullptr when the list has no report.
    virtual std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                          const QString& filterText, const QString& keywordText);
    // Shows tbmBrowser in the grid again after the descendant filled it.
    void BindBrowser();
    void QueryAfterOpen() override;
    // Save and print are offered when the memory table or the query has rows.
    void tbmBrowserAfterPost();
    void edWorkplaceChange();

private:
    void BuildFilters();
    void UpdateWorkplaceFilters();
};
