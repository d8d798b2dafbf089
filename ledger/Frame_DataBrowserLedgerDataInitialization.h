#pragma once

#include "ui/Frame_DataBrowser.h"

// The opening balances of the user's workplace: added, changed and deleted until they are locked
// into the ledger, one by one or all at once.
class TFrameDataBrowserLedgerDataInitialization : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserLedgerDataInitialization(QWidget* parent = nullptr);

    void Refresh() override;
    void DeleteEntry() override;
    void EmptyEntries() override;
    void bLockClick();
    void bLockAllClick();

    QPushButton* bLock;
    QPushButton* bLockAll;
    // The user belongs to a group that may change locked opening balances (read at creation).
    bool MayEditLocked = false;
    // Every opening balance of the workplace is locked (read at each search).
    bool AllLocked = false;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void EnableRowButtons();
};
