#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/EntryUser.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "ledger/JournalReference.h"

// Factory key, settings and texts of the journal manager.
class TJournalConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TJournal"); }
    static QString DefaultTransactionTypeKey() { return QStringLiteral("Default id for transaction type"); }
    static QString ViewWholeJournalUserGroupsKey()
    {
        return QStringLiteral("User groups that allowed to view whole journal entries");
    }
    static QString PostingAllProgressInfoKey() { return QStringLiteral("Caption__PostingAllProgressInfo"); }
    static QString UnpostingAllProgressInfoKey() { return QStringLiteral("Caption__UnPostingAllProgressInfo"); }
    static QString NotReadyToBeLockedKey() { return QStringLiteral("Exception__JournalEntryIsNotReadyToBeLocked"); }
    static QString NotReadyToBePostedKey() { return QStringLiteral("Exception__JournalEntryIsNotReadyToBePosted"); }
    static QString NotReadyToBeUnpostedKey() { return QStringLiteral("Exception__JournalEntryIsNotReadyToBeUnposted"); }
    static QString JournalIsNotBalanceKey() { return QStringLiteral("Exception__JournalIsNotBalance"); }
    // Refusal to post income-statement lines while the current-profit setting is empty.
    static QString CurrentProfitAccountIsEmptyKey() { return QStringLiteral("Exception__CurrentProfitAccountIsEmpty"); }
    // Refusal to replace the lines of a posted journal.
    static QString PostedJournalCannotBeChangedKey()
    {
        return QStringLiteral("Exception__PostedJournalCannotBeChanged");
    }
};

// The history action codes; JournalActionName gives their words.
enum TJournalAction { jaAdd = 0, jaEdit = 1, jaPost = 2, jaUnpost = 3, jaPermanent = 4, jaTransfer = 5 };

// What names one journal. Passed as one value with named fields, so that callers who split a
// reference ("date.type.object.sequence") cannot swap the object and the type by position.
struct TJournalKey
{
    QString szWorkplaceId;
    QDate dtmDate;
    QString szObjectId;
    QString szTranscTypeId;
    int intSequence = 0;

    QString Reference() const { return TJournalReference::Make(dtmDate, szTranscTypeId, szObjectId, intSequence); }
};

// One journal line; it repeats its journal's key.
class TEntryJournalItem
{
public:
    QString szWorkplaceId;
    QDate dtmDate;
    QString szObjectWpId;
    QString szObjectId;
    QString szTranscTypeId;
    qint32 intSequence = 0;
    QString szAccountId;
    QString szSubjectWpId;
    QString szSubjectId;
    qint32 intItemSequence = 0;
    QString szAnnotation;
    TAmount decDebit;
    TAmount decCredit;
};

// One booking: the header and its lines, balanced when posted. The inherited isManual is True for
// journals entered by hand; documents clear it for the journals they build.
class TEntryJournal : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryJournal)
public:
    QString szWorkplaceId;
    QDate dtmDate;
    QString szObjectWpId;
    QString szObjectId;
    QString szObjectName;
    QString szTranscTypeId;
    QString szTranscTypeName;
    qint32 intSequence = 0;
    QString szUserId;
    QDateTime dtmDateSystem;
    bool isPosted = false;
    bool isPermanent = false;
    std::vector<std::unique_ptr<TEntryJournalItem>> Items;

    TJournalKey JournalKey() const { return {szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence}; }
    QString Reference() const { return JournalKey().Reference(); }
};

// Against View_Journal_Journal, the Write members in the order Journal_AddJournal takes them.
inline const TFieldMap<TEntryJournal> kJournalFields = {
    {"szWorkplaceId", &TEntryJournal::szWorkplaceId},
    {"dtmDate", &TEntryJournal::dtmDate},
    {"szObjectId", &TEntryJournal::szObjectId},
    {"szTranscTypeId", &TEntryJournal::szTranscTypeId},
    {"intSequence", &TEntryJournal::intSequence},
    {"szUserId", &TEntryJournal::szUserId},
    {"isManual", static_cast<bool TEntryJournal::*>(&TEntry::isManual)},
    {"szObjectWpId", &TEntryJournal::szObjectWpId, TFieldUse::Read},
    {"szObjectName", &TEntryJournal::szObjectName, TFieldUse::Read},
    {"szTranscTypeName", &TEntryJournal::szTranscTypeName, TFieldUse::Read},
    {"isPosted", &TEntryJournal::isPosted, TFieldUse::Read},
    {"isPermanent", &TEntryJournal::isPermanent, TFieldUse::Read},
    {"dtmDateSystem", &TEntryJournal::dtmDateSystem, TFieldUse::Read},
};

// Against View_Journal_JournalItem, the Write members in the order Journal_AddJournalItem takes
// them (the object and subject workplaces are the journal's).
inline const TFieldMap<TEntryJournalItem> kJournalItemFields = {
    {"szWorkplaceId", &TEntryJournalItem::szWorkplaceId},
    {"dtmDate", &TEntryJournalItem::dtmDate},
    {"szObjectId", &TEntryJournalItem::szObjectId},
    {"szTranscTypeId", &TEntryJournalItem::szTranscTypeId},
    {"intSequence", &TEntryJournalItem::intSequence},
    {"szAccountId", &TEntryJournalItem::szAccountId},
    {"szSubjectId", &TEntryJournalItem::szSubjectId},
    {"intItemSequence", &TEntryJournalItem::intItemSequence},
    {"szAnnotation", &TEntryJournalItem::szAnnotation},
    {"decDebit", &TEntryJournalItem::decDebit},
    {"decCredit", &TEntryJournalItem::decCredit},
    {"szObjectWpId", &TEntryJournalItem::szObjectWpId, TFieldUse::Read},
    {"szSubjectWpId", &TEntryJournalItem::szSubjectWpId, TFieldUse::Read},
};

// The journals: stored, numbered, posted into the ledger and out again, made permanent and moved
// between users, with a history row for every change. The journal screens call the committing
// operations; documents call the _woc ones inside their own transactions (a _woc refuses to run
// outside one). Refusals raise EAppError with the section's texts.
class IJournal : public IManager
{
public:
    // The journal lines the user may see (his own, or every user's for the view-whole groups),
    // posted or not; the keyword also matches the reference text.
    virtual void PrepareDataBrowserJournalItem(const TEntryUser& user, bool posted, TQuery& dataset,
                                               const TBrowseFilter& filter) = 0;
    // The history rows of one journal of the workplace.
    virtual void PrepareDataBrowserJournalHistory(const TJournalKey& key, TQuery& dataset) = 0;
    // The journals of the user's workplace that may be transferred: not permanent, from the
    // current fiscal year on. Throws EAppError when the fiscal-year setting is not a number.
    virtual void PrepareDataBrowserJournalTransfer(const TEntryUser& user, TQuery& dataset,
                                                   const TBrowseFilter& filter) = 0;
    // Numbers the journal (the record and its lines get the number), stores it and its lines
    // (a negative amount moves to the other side) and writes the history row ADD for the acting user.
    virtual void AddEntry(TEntryJournal& entry, const QString& userId) = 0;
    // post true posts the journal into the ledger (income-statement lines also onto the
    // current-profit account), false takes it out again; history POST / UNPOST.
    virtual void PostingEntry(const TJournalKey& key, bool post, const QString& userId) = 0;
    // Posts (or unposts) every journal of the workplace's fiscal year in the other state, in one
    // transaction, showing progress; permanent journals are not unposted.
    virtual void PostingAllEntries(const QString& workplaceId, bool post) = 0;
    // Replaces the lines of a stored journal; history EDIT. The header stays as stored.
    virtual void UpdateEntry(TEntryJournal& entry, const QString& userId) = 0;
    // Deletes the user's unposted journals entered by hand.
    virtual void DeleteAllEntries(const QString& userId) = 0;
    // Deletes an unposted journal with its lines; nothing for a missing one. A posted journal is refused.
    virtual void DeleteEntry(const TJournalKey& key) = 0;
    virtual void SetPosted(const TJournalKey& key) = 0;
    virtual void SetUnposted(const TJournalKey& key) = 0;
    // Makes a posted journal permanent; history PERMANENT.
    virtual void LockEntry(const TJournalKey& key, const QString& userId) = 0;
    virtual void AddEntryHistory(const TEntryJournal& entry, int action) = 0;
    // Moves the journals to the destination user; a permanent or missing one fails the whole call.
    virtual void TransferEntries(const std::vector<const TEntryJournal*>& entries, const QString& toUserId,
                                 const QString& userId) = 0;
    // Moves every journal of the workplace that is not permanent from each source user; history
    // TRANSFER for each journal moved.
    virtual void TransferEntriesByUserId(const QString& workplaceId, const QStringList& fromUserIds,
                                         const QString& toUserId, const QString& userId) = 0;
    virtual void AddEntry_woc(TEntryJournal& entry, const QString& userId) = 0;
    // As AddEntry_woc on each journal in turn (same numbers, rows and history), in a few statements:
    // the numbers of a run of journals with one key in one draw, headers, lines and history rows in
    // multi-row inserts. For runs that book many journals at once.
    virtual void AddEntries_woc(const std::vector<TEntryJournal*>& entries, const QString& userId) = 0;
    virtual void UpdateEntry_woc(TEntryJournal& entry, const QString& userId) = 0;
    virtual void DeleteEntry_woc(const TJournalKey& key) = 0;
    // The earliest year of the workplace with unposted journals; 0 when there is none.
    virtual int GetUnpostedEntryJournalYear(const QString& workplaceId) = 0;
    // The journal with its lines; nullptr when there is none.
    virtual std::unique_ptr<TEntryJournal> GetEntry(const TJournalKey& key) = 0;
    // Non-zero when the debits and credits of the lines are equal.
    virtual int IsJournalBalance(const TJournalKey& key) = 0;
    virtual bool IsEntryExist(const TJournalKey& key) = 0;
    virtual bool IsEntryPosted(const TJournalKey& key) = 0;
};
