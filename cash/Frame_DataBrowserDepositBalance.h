#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

// What the customers of the user's workplace hold as deposits: one line per customer and
// currency, summed over the rates, grouped by customer. Read only: the documents change it.
class TFrameDataBrowserDepositBalance : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDepositBalance(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void EmptyEntries() override {}

protected:
    void QueryAfterScroll() override;
    void QueryAfterOpen() override;

private:
    TCompositeKeyTracker fTracker;
};
