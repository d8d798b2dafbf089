#pragma once

#include "cash/Frame_DataBrowserCashOut.h"  // CashListAllowsOlderEntries

// The plain receipts (cash type "In") of the user's workplace in a date range.
class TFrameDataBrowserCashIn : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashIn(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the receipt and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    void DeleteRecord() override;
};
