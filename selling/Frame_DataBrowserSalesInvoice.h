#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;
class TPickEdit;

// The sales invoices of the user's workplace in a date range, returns marked; the status of the
// current invoice can be changed here, and the invoice printed.
class TFrameDataBrowserSalesInvoice : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSalesInvoice(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the invoice with its journal and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}
    // Prints the current invoice as stored, without the dialog's delivery question.
    void PrintEntry() override;
    // Gives the current invoice the picked status (guarded by its right), then searches again.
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
