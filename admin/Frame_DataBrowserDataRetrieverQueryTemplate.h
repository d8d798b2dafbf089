#pragma once

#include "ui/Frame_DataBrowser.h"

// The stored lookup templates, grouped by the window that holds the lookup; the WHERE list of
// the same page follows the selected template.
class TFrameDataBrowserDataRetrieverQueryTemplate : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDataRetrieverQueryTemplate(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    // The WHERE list shows the variants of the current template.
    void ShowVariants();
};
