#pragma once

#include "ui/Report_Ancestor.h"

class TFrameReportCashFlowStatement;

// The cash flow statement as the template lays it out: section headers, item captions, indented
// accounts and the summary lines, one column of amounts.
class TReportCashFlowStatement : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportCashFlowStatement(TFrameReportCashFlowStatement* screen = nullptr);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    TFrameReportCashFlowStatement* Screen;
    bool ContinuousPaper = false;
    TReportLabel* lblPeriod = nullptr;
    TReportLabel* lblPrintDate = nullptr;
    TReportLabel* lblBaseCurrencyId = nullptr;
    TReportLine* lnColumnHeader = nullptr;
    TReportLabel* lblAnnotation = nullptr;
    TReportLabel* lblAmount = nullptr;

private:
    void qrbandDetailBeforePrint();
    void lblAnnotationPrint(QString& value);
    void lblAmountPrint(QString& value);
};
