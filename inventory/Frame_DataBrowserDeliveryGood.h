#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;
class TPickEdit;

// The goods deliveries of the user's workplace in a date range, grouped by status; returns and
// sample deliveries stand out, and the status of the current delivery can be changed here.
class TFrameDataBrowserDeliveryGood : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDeliveryGood(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the delivery with its stock rows, searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}
    // Gives the current delivery the picked status (guarded by its right), then searches again.
    void bChangeStatusClick();

    TPickEdit* edDocumentStatus;
    QPushButton* bChangeStatus;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void ShowRowStatus();
};
