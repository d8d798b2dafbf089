#pragma once

#include "ui/Frame_DataBrowser.h"

// The purchasing prices of the incoming rows of the user's workplace (samples left out), newest
// first. Prices are edited and deleted here, never added: a row has at most one.
class TFrameDataBrowserStockPrice : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserStockPrice(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override {}
    void EmptyEntries() override {}
    void DeleteEntry() override;

protected:
    void DeleteRecord() override;
};
