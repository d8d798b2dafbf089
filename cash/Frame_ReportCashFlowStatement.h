#pragma once

#include "ui/Frame_Report.h"
#include "ui/Report_Ancestor.h"

class ICashFlowLayer;

// The cash flow statement page: the year's (or a month's) sums per account, grouped by cash-flow
// type and direction; its preview prints the statement as the template lays it out.
class TFrameReportCashFlowStatement : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportCashFlowStatement(QWidget* parent = nullptr);

    void Refresh() override;

    // What the page asks for: the workplace (empty: all) and the month (0: the whole year).
    QString WorkplaceId() const;
    int Month() const;

    ICashFlowLayer* CashFlowManager = nullptr;

protected:
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override;

private:
    QString fTitle;
};
