#pragma once

#include "ledger/Frame_ReportLedgerStatement.h"

class ICoa;
class IConfiguration;
class ILedger;
class QCheckBox;

// The income statement: the class 3 accounts in their six sections with the four subtotals,
// down to the chosen depth, with or without the balance brought forward from the year's start.
class TFrameReportIncomeStatement : public TFrameReportLedgerStatement
{
    Q_OBJECT
public:
    explicit TFrameReportIncomeStatement(QWidget* parent = nullptr);

    void Refresh() override;

    ILedger* LedgerManager = nullptr;
    ICoa* CoaManager = nullptr;
    IConfiguration* ConfigurationManager = nullptr;
    QCheckBox* checkConsiderBeginning;

protected:
    std::unique_ptr<TReportAncestor> CreateReport(const QString& title, const TQuery::TRowFilter& sheetFilter,
                                                  const QString& filterText, const QString& keywordText) override;

private:
    QString fTitle;
};

// The income statement printed as one indented column with a signature block; accounts below the
// depth print with their id, subtotals bold.
class TReportIncomeStatement : public TReportLedgerStatement
{
    Q_OBJECT
public:
    explicit TReportIncomeStatement(TFrameReportIncomeStatement* screen = nullptr);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    TFrameReportIncomeStatement* Screen;
    TReportLabel* textAccount = nullptr;
    TReportDataField* textBalance = nullptr;
};

// The captioned income statement of the report components setting: headers, accounts, section
// summaries and the profit or loss. Accounts whose balance is 0 print only with the show-zero setting.
class TReportIncomeStatementNonTree : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportIncomeStatementNonTree(TFrameReportIncomeStatement* screen = nullptr);
    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    TFrameReportIncomeStatement* Screen;
    bool ContinuousPaper = false;
    bool ShowZero = false;
    TReportLabel* lblPeriod = nullptr;
    TReportLabel* lblPrintDate = nullptr;
    TReportLabel* lblBaseCurrencyId = nullptr;
    TReportLabel* textAccountId = nullptr;
    TReportDataField* textAccountName = nullptr;
    TReportDataField* textBalance = nullptr;
};
