#pragma once

#include "framework/BrowseFilter.h"
#include "ui/Report_Ancestor.h"

// The unposted journals of the list's search, one group per journal with its sums.
class TReportJournal : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportJournal(const TBrowseFilter& filter);
    void Initialize() override;

private:
    TBrowseFilter fFilter;
};

// The journals of the transfer list, shaded in pairs of rows.
class TReportJournalTransfer : public TReportAncestor
{
    Q_OBJECT
public:
    explicit TReportJournalTransfer(const TBrowseFilter& filter);
    void Initialize() override;

    TReportShape* shpRow = nullptr;
    TReportLabel* textJournalId = nullptr;

private:
    TBrowseFilter fFilter;
    int fCounter = 0;
};
