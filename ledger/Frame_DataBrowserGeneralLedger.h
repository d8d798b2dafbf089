#pragma once

#include "ui/Frame_DataBrowser.h"

// The ledger rows of the user's workplace in its current fiscal year, with the closing of that
// year and the reclosing of earlier ones.
class TFrameDataBrowserGeneralLedger : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserGeneralLedger(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void PrintPreview() override;
    void bClosingPeriodClick();
    void bReclosingPeriodClick();

    QPushButton* bClosingPeriod;
    QPushButton* bReclosingPeriod;

protected:
    void QueryAfterScroll() override;

private:
    // Closes the years first .. year after the refusals and questions, then searches again.
    void RunClosing(QObject* button, int year, int first);
    int CurrentFiscalYear() const;
    TBrowseFilter ListFilter() const;
};
