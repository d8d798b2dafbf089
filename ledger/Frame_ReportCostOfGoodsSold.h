#pragma once

#include "ledger/Frame_ReportLedgerStatement.h"

class ILedger;

// The cost of goods sold of one month of the fiscal year (the whole year without a month), for
// the chosen workplace; its printout covers the year up to that month.
class TFrameReportCostOfGoodsSold : public TFrameReportLedgerStatement
{
    Q_OBJECT
public:
    explicit TFrameReportCostOfGoodsSold(QWidget* parent = nullptr);

    void Refresh() override;

    ILedger* LedgerManager = nullptr;
    int CurrentFiscalYear = 0;  // 0 when the setting is not a year
    QString Title;
    // The months of the last search: after LowerMonth up to UpperMonth.
    int LowerMonth = 0;
    int UpperMonth = 12;

protected:
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override;
};

// The printed statement from the start of the fiscal year up to the screen's month; result rows
// bold over a line, every other row on grey when the row-colour setting is on.
class TReportCostOfGoodsSold : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportCostOfGoodsSold(TFrameReportCostOfGoodsSold* screen = nullptr);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;
    // Gives the detail band the look of the sheet's current row.
    void DetailBeforePrint();

    TFrameReportCostOfGoodsSold* Screen;
    ILedger* LedgerManager = nullptr;
    bool ContinuousPaper = false;
    QString FiscalYearText;
    bool ShowRowColor = false;
    TReportLabel* lblPeriod = nullptr;
    TReportLabel* lblPrintDate = nullptr;
    TReportLabel* lblBaseCurrencyId = nullptr;
    TReportShape* shpRow = nullptr;
    TReportDataField* textCaption = nullptr;
    TReportDataField* textBalance = nullptr;
    TReportLine* qrshapeHorizontalLine = nullptr;
};
