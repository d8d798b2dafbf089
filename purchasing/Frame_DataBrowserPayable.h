#pragma once

#include "ui/Frame_DataBrowser.h"

// The open payables of the user's workplace in an invoice date range: a payable stays while its
// goods part or its VAT part is unpaid. Returns stand out; only payables a user entered are edited
// here (the others come from the purchasing documents).
class TFrameDataBrowserPayable : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayable(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the payable and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    TFrameDataBrowserPayable(const QString& name, QWidget* parent);
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void EnableByManual();
};
