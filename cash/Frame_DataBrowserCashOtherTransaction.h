#pragma once

#include "ui/Frame_DataBrowser.h"

// The deposits in transit and outstanding checks of the user's workplace in the date range, as
// cash flow rows grouped by bank account. They are added and changed in
// TDialogEditCashOtherTransaction and deleted with their cash document.
class TFrameDataBrowserCashOtherTransaction : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashOtherTransaction(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void EnableRowButtons();
};
