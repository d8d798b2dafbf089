#pragma once

#include "ui/Frame_Report.h"

class ILedger;
class QPushButton;

// The general ledger: every account's debit, credit and balance of the fiscal year up to the
// chosen month, for the chosen workplace (or all), and the printout of one account's lines.
class TFrameReportGeneralLedger : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportGeneralLedger(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;

    ILedger* LedgerManager = nullptr;
    int CurrentFiscalYear = 0;
    QString PrintOutTitle;
    QPushButton* bPrintSelectedEntry = nullptr;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void bPrintSelectedEntryClick();
    QString WorkplaceLabel() const;
    QString fChosenWorkplace;
};
