#pragma once

#include <QString>

#include "ui/Report_Ancestor.h"

class ILedger;

// One account's page of the general ledger: its beginning balance, then every posted line of the
// period with the running balance, on landscape paper. The screen hands over the workplace, the
// month and the account as values.
class TReportLedgerTransactions : public TReportAncestor
{
    Q_OBJECT
public:
    // month 0: the whole fiscal year; monthName is shown in the period line.
    TReportLedgerTransactions(const QString& workplaceId, int month, const QString& monthName,
                              const QString& accountId);

    void Initialize() override;
    void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                const QString& keywordText) override;

    ILedger* LedgerManager = nullptr;
    int FiscalYear = 0;

    TReportLabel* lblDateRange;
    TReportLabel* lblPrintDate;
    TReportLabel* lblBaseCurrencyId;
    TReportLabel* textAccountId;
    TReportLabel* textAccountName;
    TReportShape* shpRow;
    TReportLabel* lblRowColor;
    TReportDataField* textDate;
    TReportDataField* textJournalId;
    TReportDataField* textBrief;
    TReportDataField* textDebit;
    TReportDataField* textCredit;
    TReportDataField* textBalance;

private:
    QString fWorkplaceId;
    int fMonth;
    QString fMonthName;
    QString fAccountId;
};
