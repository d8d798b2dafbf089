#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;
class TPickEdit;

// The delivery orders of the user's workplace in a date range, return orders marked; the status of
// the current order can be changed here, and the order printed.
class TFrameDataBrowserDeliveryOrder : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDeliveryOrder(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the order and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}
    void PrintEntry() override;
    // Gives the current order the picked status (guarded by its right), then searches again.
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
