#pragma once

#include "ui/Frame_DataBrowser.h"

// The goods receipts of the user's workplace in a date range, grouped by workplace; returns and
// sample receipts stand out.
class TFrameDataBrowserReceiptGood : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserReceiptGood(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the receipt with its stock rows and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    void DeleteRecord() override;
};
