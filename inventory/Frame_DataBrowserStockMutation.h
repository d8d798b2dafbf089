#pragma once

#include "ui/Frame_DataBrowser.h"

// The stock mutations of the user's workplace, of every date, grouped by workplace.
class TFrameDataBrowserStockMutation : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserStockMutation(QWidget* parent = nullptr);

    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the mutation with its stock rows, searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    void DeleteRecord() override;
};
