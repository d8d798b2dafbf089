#pragma once

#include "ui/Frame_DataBrowser.h"

// The open receivables of the user's workplace in a date range: a receivable stays while its base
// part or its VAT part is unpaid. Returns stand out.
class TFrameDataBrowserReceivable : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserReceivable(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the receivable and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    TFrameDataBrowserReceivable(const QString& name, QWidget* parent);
    void DeleteRecord() override;
};
