#pragma once

#include <QHash>

#include "framework/BrowseFilter.h"
#include "ui/Report_Ancestor.h"

// The ledger rows of the list's search, one group per year and month with its sums.
class TReportLedger : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportLedger(const TBrowseFilter& filter);
    void Initialize() override;

    TReportLabel* textDebitPrint = nullptr;

private:
    // Debit and credit of the printed rows of one YearMonth, and of all of them under the empty key.
    const std::pair<TAmount, TAmount>& Sums(const QString& yearMonth);

    TBrowseFilter fFilter;
    QHash<QString, std::pair<TAmount, TAmount>> fSums;
    bool fSummed = false;
};
