#pragma once

#include "ledger/InterfaceJournal.h"

class IConfiguration;
class ILedger;

// The journals and their posting into the ledger.
class TJournal : public IJournal
{
public:
    void PrepareDataBrowserJournalItem(const TEntryUser& user, bool posted, TQuery& dataset,
                                       const TBrowseFilter& filter) override;
    void PrepareDataBrowserJournalHistory(const TJournalKey& key, TQuery& dataset) override;
    void PrepareDataBrowserJournalTransfer(const TEntryUser& user, TQuery& dataset,
                                           const TBrowseFilter& filter) override;
    void AddEntry(TEntryJournal& entry, const QString& userId) override;
    void PostingEntry(const TJournalKey& key, bool post, const QString& userId) override;
    void PostingAllEntries(const QString& workplaceId, bool post) override;
    void UpdateEntry(TEntryJournal& entry, const QString& userId) override;
    void DeleteAllEntries(const QString& userId) override;
    void DeleteEntry(const TJournalKey& key) override;
    void SetPosted(const TJournalKey& key) override;
    void SetUnposted(const TJournalKey& key) override;
    void LockEntry(const TJournalKey& key, const QString& userId) override;
    void AddEntryHistory(const TEntryJournal& entry, int action) override;
    void TransferEntries(const std::vector<const TEntryJournal*>& entries, const QString& toUserId,
                         const QString& userId) override;
    void TransferEntriesByUserId(const QString& workplaceId, const QStringList& fromUserIds, const QString& toUserId,
                                 const QString& userId) override;
    void AddEntry_woc(TEntryJournal& entry, const QString& userId) override;
    void AddEntries_woc(const std::vector<TEntryJournal*>& entries, const QString& userId) override;
    void UpdateEntry_woc(TEntryJournal& entry, const QString& userId) override;
    void DeleteEntry_woc(const TJournalKey& key) override;
    int GetUnpostedEntryJournalYear(const QString& workplaceId) override;
    std::unique_ptr<TEntryJournal> GetEntry(const TJournalKey& key) override;
    int IsJournalBalance(const TJournalKey& key) override;
    bool IsEntryExist(const TJournalKey& key) override;
    bool IsEntryPosted(const TJournalKey& key) override;

    // Refusals of journals no booking should hand over: a line of 0 on both sides, a sum too large
    // to be held as an amount.
    static QString LineHasNoAmountKey() { return QStringLiteral("Exception__JournalLineHasNoAmount"); }
    static QString AmountOutOfRangeKey() { return QStringLiteral("MessageError__AmountOutOfRange"); }

private:
    IConfiguration* Configuration();
    // The quoted LIKE pattern of the journals the user may see: "%" for the view-whole groups.
    TSqlValue UserPattern(const TEntryUser& user);
    void AddItem(TEntryJournalItem& item);
    // A negative amount belongs on the other side; a negative debit wins over a negative credit.
    static void MoveNegativeAmount(TEntryJournalItem& item);
    // Refuses a line of 0 on both sides and sums past the range of an amount; with `balanced`,
    // also a journal whose debits and credits differ.
    void RequireBookable(const TEntryJournal& entry, bool balanced) const;
    void DoAddEntry(TEntryJournal& entry, const QString& userId);
    // Numbers the journals (one draw per run of journals on one counter) and stores them with
    // their lines and history in a few multi-row inserts.
    void WriteNewEntries(const std::vector<TEntryJournal*>& entries, const QString& userId);
    void DoUpdateEntry(TEntryJournal& entry, const QString& userId);
    void DoPostingEntry(const TJournalKey& key, bool post, const QString& userId);
    bool IsEntryPermanent(const TJournalKey& key);
    void Refuse(const QString& key, const QStringList& values = {}) const;
    std::unique_ptr<TEntryList<TEntryJournal>> GetEntriesOfUser(const QString& workplaceId, const QString& userId);
    std::unique_ptr<TEntryList<TEntryJournal>> GetEntriesOfYear(const QString& workplaceId, bool posted, int year);
};
