#pragma once

#include "ledger/Frame_ReportLedgerStatement.h"

class ICoa;
class IConfiguration;
class ILedger;

// The balance sheet: the accounts of classes 1 and 2 down to the chosen depth with their balances
// of the current fiscal year, for a workplace, object, subject and month.
class TFrameReportBalanceSheet : public TFrameReportLedgerStatement
{
    Q_OBJECT
public:
    explicit TFrameReportBalanceSheet(QWidget* parent = nullptr);

    void Refresh() override;

    ILedger* LedgerManager = nullptr;
    ICoa* CoaManager = nullptr;
    IConfiguration* ConfigurationManager = nullptr;
    bool UseAdjoining = false;

protected:
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override;

private:
    QString fTitle;
};

// The balance sheet printed as one indented column with a signature block. Parents print bold,
// except at the depth chosen, where they stand for their whole subtree.
class TReportBalanceSheet : public TReportLedgerStatement
{
    Q_OBJECT
public:
    explicit TReportBalanceSheet(TFrameReportBalanceSheet* screen = nullptr);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    TFrameReportBalanceSheet* Screen;
    TReportDataField* textAccount = nullptr;
    TReportDataField* textBalance = nullptr;
};

// The balance sheet in two columns on a landscape page: assets on the left, liabilities and
// equity on the right, as the component settings lay them out. The depth does not apply.
class TReportBalanceSheetAdjoining : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportBalanceSheetAdjoining(TFrameReportBalanceSheet* screen = nullptr);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    TFrameReportBalanceSheet* Screen;
    int IndentWidth = 0;
    TReportLabel* lblPeriod = nullptr;
    TReportLabel* lblPrintDate = nullptr;
    TReportLabel* lblBaseCurrencyId = nullptr;
};
