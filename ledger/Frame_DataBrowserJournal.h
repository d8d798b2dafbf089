#pragma once

#include "ledger/InterfaceJournal.h"
#include "ui/Frame_DataBrowser.h"

class QPushButton;

// What both journal lists share: one row per journal line, the journal's key and reference of
// the current row, the user column only for the view-whole groups, and the history below.
class TFrameDataBrowserJournalBase : public TFrameDataBrowser
{
    Q_OBJECT
public:
    TFrameDataBrowserJournalBase(const QString& name, bool posted, QStringList columns, QWidget* parent);

    // The key of the current row's journal (the user's workplace).
    TJournalKey CurrentKey() const;
    void Refresh() override;
    // True when the user sees every user's journals (and so the user column).
    static bool ViewsWholeJournal();

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;
    // The row-dependent buttons after the cursor moved.
    virtual void EnableRowButtons() = 0;
    // A button of the action panel, guarded like the base's.
    QPushButton* AddActionButton(const char* name, const std::function<void()>& action);
    IJournal* Journal() const;
    void ShowHistory();
    // The section's question with its "%s" places filled; true on Yes.
    bool Ask(const char* key, const QStringList& values) const;

private:
    bool fPosted;
};

// The unposted journals: add, change, delete, delete all, post, post all, print.
class TFrameDataBrowserJournal : public TFrameDataBrowserJournalBase
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserJournal(QWidget* parent = nullptr);

    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override;
    void PrintPreview() override;

    QPushButton* bPosting;
    QPushButton* bPostingAll;

protected:
    void EnableRowButtons() override;

private:
    void OpenDialog(int mode);
    void Posting();
    void PostingAll();
};

// The posted journals: unpost, unpost all, make permanent.
class TFrameDataBrowserJournalTransaction : public TFrameDataBrowserJournalBase
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserJournalTransaction(QWidget* parent = nullptr);

    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}

    QPushButton* bUnpost;
    QPushButton* bUnPostAll;
    QPushButton* bPermanent;

    // Stores the confirmation dialog's "show in future" choice under ConfirmationKey.
    void SaveLockQuestionChoice(bool showInFuture);
    static QString ConfirmationKey() { return QStringLiteral("ConfirmationBeforeLockJournalEntry"); }

protected:
    void EnableRowButtons() override;

private:
    void Unpost();
    void UnpostAll();
    void Permanent();
};

// The history rows of the journal under the cursor of either list.
class TFrameDataBrowserJournalHistory : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserJournalHistory(QWidget* parent = nullptr);

    void ShowHistory(const TJournalKey& key);
    void Refresh() override;
    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}

private:
    TJournalKey fKey;
};
