#pragma once

#include "ui/Frame_DataBrowser.h"

// A cash list's "view the entries that are older than the financial year" setting of the owner
// in the user's workplace: "True"/"False" in any case or a number (non-zero is true). Any other
// text throws EAppError naming it.
bool CashListAllowsOlderEntries(const QString& owner, const QString& key);

// The plain payments (cash type "Out") of the user's workplace in a date range.
class TFrameDataBrowserCashOut : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashOut(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the payment and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    void DeleteRecord() override;
};
