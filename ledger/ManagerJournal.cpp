/*
 * Stores journals, their lines and their action history through SQL templates filled by TSql::Fill
 * and run with the manager's ExecSQL, OpenQuery and SelectValue calls. New journals draw their
 * sequence numbers from a database counter and are then written as multi-row inserts of headers,
 * lines and history. An update deletes and re-adds the lines of an unposted journal. Posting and
 * unposting lock the journal row, check its state with stored functions, sum the lines into ledger
 * rows handed to ILedger, flip the posted flag and record a history action. Public methods run
 * their work inside UnitRun::Run, while the _woc variants call RequireTransaction first and also
 * demand a balanced journal.
 */
#include "ledger/ManagerJournal.h"

#include <map>
#include <tuple>

#include "admin/InterfaceConfiguration.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/UnitRun.h"
#include "framework/Utils.h"
#include "ledger/InterfaceLedger.h"

namespace {
// Draws count numbers from the counter of one workplace, date, object and transaction type and
// returns the last one; WriteNewEntries derives the first as last - count + 1.
constexpr const char* kTakeNumbers = "SELECT Journal_TakeSequenceNumbers(%s, %s, %s, %s, %d) AS intLastSequence";
// The rows the three adding procedures write, many to a statement: the object and subject
// workplaces are the journal's.
constexpr const char* kInsertJournals =
    "INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence, "
    "szUserId, isManual, isPosted, isPermanent) VALUES %1";
// The two trailing zeros fill isPosted and isPermanent, so every journal written here starts
// unposted and not permanent; WriteNewEntries puts the journal workplace in both the first and the
// third place.
constexpr const char* kJournalRow = "(%s, %s, %s, %s, %s, %d, %s, %s, 0, 0)";
constexpr const char* kInsertItems =
    "INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence, "
    "szAccountId, szSubjectWpId, szSubjectId, intItemSequence, szAnnotation, decDebit, decCredit) VALUES %1";
// Thirteen places in the column order of kInsertItems; WriteNewEntries puts the line's workplace
// into the first, third and eighth.
constexpr const char* kItemRow = "(%s, %s, %s, %s, %s, %d, %s, %s, %s, %d, %s, %s, %s)";
constexpr const char* kInsertHistory =
    "INSERT INTO CRV_GL_JournalHistory (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence, szUserId, "
    "szJournalActionId) VALUES %1";
// History rows have no object-workplace column, so they carry seven values: the key, the user and
// the action name.
constexpr const char* kHistoryRow = "(%s, %s, %s, %s, %d, %s, %s)";
// Rows per multi-row insert: a statement stays far below the server's packet limit.
constexpr int kRowsPerInsert = 1000;
// Filled from kJournalItemFields.Values, so its place order must follow that field list.
constexpr const char* kAddItem = "CALL Journal_AddJournalItem(%s, %s, %s, %s, %d, %s, %s, %d, %s, %s, %s)";
constexpr const char* kAddHistory = "CALL Journal_AddJournalHistory(%s, %s, %s, %s, %d, %s, %s)";
// This and the procedures down to kTransfer take the key in KeyValues order: workplace, date,
// object, type, sequence.
constexpr const char* kDelete = "CALL Journal_DeleteJournal(%s, %s, %s, %s, %d)";
constexpr const char* kDeleteItems = "CALL Journal_DeleteJournalItems(%s, %s, %s, %s, %d)";
constexpr const char* kDeleteAll = "CALL Journal_DeleteAllJournal(%s)";
constexpr const char* kSetPosted = "CALL Journal_SetPosted(%s, %s, %s, %s, %d)";
constexpr const char* kSetUnposted = "CALL Journal_SetUnPosted(%s, %s, %s, %s, %d)";
constexpr const char* kLock = "CALL Journal_LockJournal(%s, %s, %s, %s, %d)";
constexpr const char* kTransfer = "CALL Journal_TransferJournal(%s, %s, %s, %s, %d, %s)";
constexpr const char* kTransferByUser = "CALL Journal_TransferJournalByUserId(%s, %s, %s)";
// Returns an integer; DoPostingEntry treats 0 as unbalanced and any other value as balanced.
constexpr const char* kIsBalance = "SELECT Journal_IsJournalBalance(%s, %s, %s, %s, %d) AS isBalance";
// These three functions take the transaction type before the object.
constexpr const char* kIsExist = "SELECT Journal_IsEntryExist(%s, %s, %s, %s, %d) AS isExist";
constexpr const char* kIsPosted = "SELECT Journal_IsEntryPosted(%s, %s, %s, %s, %d) AS isPosted";
constexpr const char* kIsPermanent = "SELECT Journal_IsEntryPermanent(%s, %s, %s, %s, %d) AS isPermanent";
constexpr const char* kUnpostedYear = "SELECT Journal_GetUnpostedEntryJournalYear(%s) AS intYear";
// Taken before a state check, so that two clients changing one journal run one after the other.
constexpr const char* kLockRow =
    "SELECT isPosted FROM CRV_GL_Journal WHERE szWorkplaceId = %s AND dtmDate = %s AND szObjectId = %s "
    "AND szTranscTypeId = %s AND intSequence = %d FOR UPDATE";
// The object workplace has its own place, but GetEntry fills it with the key's workplace, matching
// how WriteNewEntries writes both as the same value.
constexpr const char* kGetHeader =
    "SELECT * FROM View_Journal_Journal WHERE szWorkplaceId = %s AND dtmDate = %s AND szObjectWpId = %s "
    "AND szObjectId = %s AND szTranscTypeId = %s AND intSequence = %d";
// Lines come back in intItemSequence order, which is the order GetEntry appends them to Items.
constexpr const char* kGetLines =
    "SELECT szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence, szAccountId, "
    "szSubjectWpId, szSubjectId, intItemSequence, szAnnotation, decDebit, decCredit FROM View_Journal_JournalItem "
    "WHERE szWorkplaceId = %s AND dtmDate = %s AND szObjectWpId = %s AND szObjectId = %s AND szTranscTypeId = %s "
    "AND intSequence = %d ORDER BY intItemSequence";
constexpr const char* kOfUser = "SELECT * FROM View_Journal_Journal WHERE szWorkplaceId = %s AND szUserId = %s";
constexpr const char* kOfYear =
    "SELECT * FROM View_Journal_Journal WHERE szWorkplaceId = %s AND isPosted = %s AND YEAR(dtmDate) = %d "
    "ORDER BY dtmDate, szObjectId, szTranscTypeId, intSequence";
// Unposting all leaves permanent journals where they are.
constexpr const char* kOfYearNotPermanent =
    "SELECT * FROM View_Journal_Journal WHERE szWorkplaceId = %s AND isPosted = %s AND YEAR(dtmDate) = %d "
    "AND isPermanent = 0 ORDER BY dtmDate, szObjectId, szTranscTypeId, intSequence";
// Places in order: the user LIKE pattern, the posted flag, eleven keyword places, then the
// filter's condition text; the CONCAT_WS place lets a keyword match a reference of date, type,
// object and sequence joined by dots.
constexpr const char* kBrowseItem =
    "SELECT * FROM View_Journal_JournalItem WHERE (1) AND (szUserId LIKE %s AND isPosted = %s) AND (dtmDate LIKE %s "
    "OR szObjectId LIKE %s OR szObjectName LIKE %s OR szAccountId LIKE %s OR szAccountName LIKE %s OR szSubjectId "
    "LIKE %s OR szSubjectName LIKE %s OR szTranscTypeId LIKE %s OR szTranscTypeName LIKE %s OR szAnnotation LIKE %s "
    "OR CONCAT_WS('.', dtmDate, szTranscTypeId, szObjectId, intSequence) LIKE %s) %s ORDER BY dtmDate, szTranscTypeId, "
    "szObjectId, intSequence, "
    "intItemSequence";
constexpr const char* kBrowseHistory =
    "SELECT * FROM View_Journal_JournalHistory WHERE szWorkplaceId = %s AND dtmDate = %s AND szObjectId = %s "
    "AND szTranscTypeId = %s AND intSequence = %d ORDER BY intRecordNumber";
// Places: workplace, user pattern, four keyword places, the earliest year shown, then the filter's
// condition text; permanent journals never appear for transfer.
constexpr const char* kBrowseTransfer =
    "SELECT * FROM View_Journal_Journal WHERE (1) AND (szWorkplaceId = %s AND szUserId LIKE %s) AND (isPermanent = 0) "
    "AND (szUserId LIKE %s OR dtmDate LIKE %s OR szObjectId LIKE %s OR szTranscTypeId LIKE %s) "
    "AND (YEAR(dtmDate) >= %d) %s ORDER BY dtmDate";
// Recorded as the acting user in the history of every journal that PostingAllEntries posts or
// unposts.
constexpr const char* kSystemUser = "system";
constexpr int kPostingAllPauseMs = 2000;

// Key values in the order the procedures and kLockRow expect, with the object before the
// transaction type.
std::vector<TSqlValue> KeyValues(const TJournalKey& k)
{
    return {TSql::Text(k.szWorkplaceId), TSql::Date(k.dtmDate), TSql::Text(k.szObjectId), TSql::Text(k.szTranscTypeId),
            TSql::Int(k.intSequence)};
}

// The same values with the transaction type ahead of the object, for kIsExist, kIsPosted and
// kIsPermanent.
std::vector<TSqlValue> KeyValuesTypeFirst(const TJournalKey& k)
{
    return {TSql::Text(k.szWorkplaceId), TSql::Date(k.dtmDate), TSql::Text(k.szTranscTypeId), TSql::Text(k.szObjectId),
            TSql::Int(k.intSequence)};
}

// A language text with "%s" places filled left to right; a value's own "%s" stays as it is.
QString FillPlaces(QString text, const QStringList& values)
{
    // Each search starts after the last inserted value, so a value holding "%s" is skipped: "x %s
    // y %s" with {"%s", "b"} gives "x %s y b". Extra values are dropped, and unfilled places stay
    // as "%s".
    qsizetype at = 0;
    for (const QString& value : values) {
        at = text.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

// A user id searched with LIKE as itself: its wildcards and the escape character lose their meaning.
TSqlValue LikeExactly(QString text)
{
    // The backslash is doubled first; doing it after the other two would double the escapes they
    // add. "a_b%" becomes "a\_b\%".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return TSql::Text(text);
}

// True when any of the user's groups equals one of the comma-separated ids, compared trimmed and
// without regard to case; null group entries are skipped.
bool IsAnyGroupIn(const TEntryUser& user, const QString& groupIds)
{
    QStringList ids;
    TUtils::Split(ids, groupIds, {QLatin1Char(',')});
    for (const auto& group : user.Groups)
        for (const QString& id : ids)
            if (group && id.trimmed().compare(group->szGroupId, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// The ledger rows of one posting, summed per key and kept in key order: every posting writes the
// rows it shares with another in the same order, so two postings wait for each other instead of
// deadlocking.
using TLedgerKey =
    std::tuple<QString, QString, QString, QString, QString>;  // account, object wp, object, subject wp, subject
using TLedgerRows = std::map<TLedgerKey, std::pair<TAmount, TAmount>>;

// Adds the line's amounts, times sign, to the row of its key; a new key starts from a default
// TAmount. Two lines on one key with debits 100 and 50 give one row with a debit of 150, or -150
// when unposting with sign -1.
void AddRow(TLedgerRows& rows, const QString& accountId, const TEntryJournalItem& line, int sign)
{
    auto& amounts = rows[{accountId, line.szObjectWpId, line.szObjectId, line.szSubjectWpId, line.szSubjectId}];
    amounts.first += line.decDebit * sign;
    amounts.second += line.decCredit * sign;
}
}  // namespace
REGISTER_MANAGER(TJournal)

IConfiguration* TJournal::Configuration()
{
    // Looked up from the factory on every call rather than kept in a field.
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

void TJournal::Refuse(const QString& key, const QStringList& values) const
{
    // Always throws, so code after a Refuse call runs only when its check passed; values fill the
    // text's "%s" places in order.
    throw EAppError(FillPlaces(Text(key), values));
}

// Members of a group listed under the view-whole-journal setting of the user's workplace get "%",
// which matches every user; everyone else gets a pattern matching only their own id.
TSqlValue TJournal::UserPattern(const TEntryUser& user)
{
    const QString groups = Configuration()->GetConfig(TJournalConstants::ManagerClassName(), user.szWorkplaceId,
                                                      TJournalConstants::ViewWholeJournalUserGroupsKey());
    return IsAnyGroupIn(user, groups) ? TSql::Text(QStringLiteral("%")) : LikeExactly(user.szUserId);
}

void TJournal::PrepareDataBrowserJournalItem(const TEntryUser& user, bool posted, TQuery& dataset,
                                             const TBrowseFilter& filter)
{
    // One keyword value fills all eleven keyword places of kBrowseItem.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseItem, {UserPattern(user), TSql::Bool(posted), k, k, k, k, k, k, k, k, k, k, k,
                                         filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate"})}),
                dataset);
}

void TJournal::PrepareDataBrowserJournalHistory(const TJournalKey& key, TQuery& dataset)
{
    ReopenQuery(TSql::Fill(kBrowseHistory, KeyValues(key)), dataset);
}

void TJournal::PrepareDataBrowserJournalTransfer(const TEntryUser& user, TQuery& dataset, const TBrowseFilter& filter)
{
    // The financial year is the earliest year listed; a setting that is not an integer refuses the
    // browse, whereas PostingAllEntries reads such a setting as 0.
    const QString setting = Configuration()->GetConfig(TLedgerConstants::ManagerClassName(), user.szWorkplaceId,
                                                       TLedgerConstants::FinancialYearKey());
    bool ok = false;
    const int year = setting.trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(setting));
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseTransfer, {TSql::Text(user.szWorkplaceId), UserPattern(user), k, k, k, k,
                                             TSql::Int(year), filter.Conditions({.date = "dtmDate"})}),
                dataset);
}

// Keeps each amount on its side as a non-negative value: debit -30 with credit 0 becomes debit 0
// with credit 30. The item is changed in place.
void TJournal::MoveNegativeAmount(TEntryJournalItem& item)
{
    if (item.decDebit < TAmount()) {
        item.decCredit = -item.decDebit;
        item.decDebit = TAmount();
    } else if (item.decCredit < TAmount()) {
        item.decDebit = -item.decCredit;
        item.decCredit = TAmount();
    }
}

// Writes one line through the procedure; DoUpdateEntry uses it after deleting the old lines.
void TJournal::AddItem(TEntryJournalItem& item)
{
    MoveNegativeAmount(item);
    ExecSQL(TSql::Fill(kAddItem, kJournalItemFields.Values(item)));
}

// Refuses a journal that has a line with no amount or totals outside the 64-bit range, and, when
// balanced is set, one with unequal totals. The sums use a 128-bit integer, so many large raw
// values cannot overflow before the range check. A journal with no lines passes, with both totals
// at 0.
void TJournal::RequireBookable(const TEntryJournal& entry, bool balanced) const
{
    __int128 debits = 0, credits = 0;
    for (const auto& item : entry.Items) {
        // As AddItem stores the line: a negative amount on the other side.
        TAmount debit = item->decDebit, credit = item->decCredit;
        if (debit < TAmount()) {
            credit = -debit;
            debit = TAmount();
        } else if (credit < TAmount()) {
            debit = -credit;
            credit = TAmount();
        }
        if (debit.IsZero() && credit.IsZero())
            Refuse(LineHasNoAmountKey());
        debits += debit.Raw();
        credits += credit.Raw();
    }
    if (debits > INT64_MAX || credits > INT64_MAX)
        Refuse(AmountOutOfRangeKey());
    if (balanced && debits != credits)
        Refuse(TJournalConstants::JournalIsNotBalanceKey());
}

// The header, its lines and its history in one statement each: the journal's counter is held from
// its draw to the commit, and every other journal of that day and type waits for it.
void TJournal::DoAddEntry(TEntryJournal& entry, const QString& userId)
{
    // Goes through the batch path with one journal, so a single add draws one number and writes
    // one row into each table.
    WriteNewEntries({&entry}, userId);
}

// The journal entry dialog may store an unbalanced journal once the user confirms it (it is refused
// at posting); journals handed over by code must balance.
void TJournal::AddEntry(TEntryJournal& entry, const QString& userId)
{
    // Only the no-amount and range checks run here; balance is not required.
    RequireBookable(entry, false);
    UnitRun::Run(*this, [&] { DoAddEntry(entry, userId); });
}

void TJournal::AddEntry_woc(TEntryJournal& entry, const QString& userId)
{
    // Needs an open transaction from the caller, because the writes join it instead of running
    // under UnitRun::Run.
    RequireTransaction();
    RequireBookable(entry, true);
    DoAddEntry(entry, userId);
}

namespace {
// Sends the rows in multi-row inserts of at most kRowsPerInsert rows each.
void InsertRows(IManager& manager, const char* insert, const QStringList& rows)
{
    // 2500 rows go out as inserts of 1000, 1000 and 500 rows; an empty list sends nothing.
    for (qsizetype at = 0; at < rows.size(); at += kRowsPerInsert)
        manager.ExecSQL(QString::fromLatin1(insert).arg(rows.mid(at, kRowsPerInsert).join(QStringLiteral(", "))));
}

// The four values that identify the counter kTakeNumbers draws from.
bool SameCounter(const TEntryJournal& a, const TEntryJournal& b)
{
    return a.szWorkplaceId == b.szWorkplaceId && a.dtmDate == b.dtmDate && a.szObjectId == b.szObjectId &&
           a.szTranscTypeId == b.szTranscTypeId;
}
}  // namespace

void TJournal::AddEntries_woc(const std::vector<TEntryJournal*>& entries, const QString& userId)
{
    RequireTransaction();
    // Every journal is checked before the first number is drawn, so one refused journal stops the
    // whole batch with nothing written.
    for (const TEntryJournal* entry : entries)
        RequireBookable(*entry, true);
    WriteNewEntries(entries, userId);
}

// Numbers the journals, rewrites their lines and user id, and builds every row before any insert
// is sent.
void TJournal::WriteNewEntries(const std::vector<TEntryJournal*>& entries, const QString& userId)
{
    // Journals one after the other on one counter take their numbers in one draw, in their order;
    // a journal on another counter ends the run, so the numbers are those of single draws in turn.
    for (size_t first = 0; first < entries.size();) {
        // Only neighbouring journals share a draw: counters A, A, B, A make draws of 2, 1 and 1.
        size_t end = first + 1;
        while (end < entries.size() && SameCounter(*entries[first], *entries[end]))
            ++end;
        const TEntryJournal& head = *entries[first];
        const int count = static_cast<int>(end - first);
        const int last = SelectValue(TSql::Fill(kTakeNumbers, {TSql::Text(head.szWorkplaceId), TSql::Date(head.dtmDate),
                                                               TSql::Text(head.szObjectId),
                                                               TSql::Text(head.szTranscTypeId), TSql::Int(count)}),
                                     QStringLiteral("intLastSequence"))
                             .toInt();
        for (size_t i = first; i < end; ++i)
            entries[i]->intSequence = last - count + 1 + static_cast<int>(i - first);
        first = end;
    }
    QStringList headers, lines, history;
    const TSqlValue added = TSql::Text(JournalActionName(jaAdd));
    for (TEntryJournal* entry : entries) {
        const TSqlValue wp = TSql::Text(entry->szWorkplaceId), date = TSql::Date(entry->dtmDate),
                        object = TSql::Text(entry->szObjectId), type = TSql::Text(entry->szTranscTypeId);
        const TSqlValue sequence = TSql::Int(entry->intSequence);
        headers << TSql::Fill(kJournalRow, {wp, date, wp, object, type, sequence, TSql::Text(entry->szUserId),
                                            TSql::Bool(entry->isManual)});
        for (auto& item : entry->Items) {
            // Lines take the header's newly drawn sequence, and negative amounts are moved to the
            // other side in the caller's items before their rows are built.
            item->intSequence = entry->intSequence;
            MoveNegativeAmount(*item);
            const TSqlValue itemWp = TSql::Text(item->szWorkplaceId);
            // The line's workplace fills its object-workplace and subject-workplace columns as
            // well.
            lines << TSql::Fill(kItemRow, {itemWp, TSql::Date(item->dtmDate), itemWp, TSql::Text(item->szObjectId),
                                           TSql::Text(item->szTranscTypeId), TSql::Int(item->intSequence),
                                           TSql::Text(item->szAccountId), itemWp, TSql::Text(item->szSubjectId),
                                           TSql::Int(item->intItemSequence), TSql::Text(item->szAnnotation),
                                           TSql::Amount(item->decDebit), TSql::Amount(item->decCredit)});
        }
        // Set after the header row is built, so the header keeps the entry's own user id, while
        // the history row, and the entry afterwards, carry userId.
        entry->szUserId = userId;
        history << TSql::Fill(kHistoryRow, {wp, date, object, type, sequence, TSql::Text(userId), added});
    }
    // Headers go first, then lines, then history.
    InsertRows(*this, kInsertJournals, headers);
    InsertRows(*this, kInsertItems, lines);
    InsertRows(*this, kInsertHistory, history);
}

void TJournal::DoUpdateEntry(TEntryJournal& entry, const QString& userId)
{
    // The FOR UPDATE read makes two updates of one journal, or an update and a posting, run one
    // after the other; when no row is found, the check passes.
    const TJournalKey key = entry.JournalKey();
    // The ledger holds a posted journal's lines: replacing them would leave rows no unposting removes.
    auto state = OpenQuery(TSql::Fill(kLockRow, KeyValues(key)));
    if (!state->Eof() && state->FieldByName(QStringLiteral("isPosted")).AsBoolean())
        Refuse(TJournalConstants::PostedJournalCannotBeChangedKey());
    // All old lines are deleted before the new ones are added one by one, so lines removed from
    // the entry disappear.
    ExecSQL(TSql::Fill(kDeleteItems, KeyValues(key)));
    for (auto& item : entry.Items)
        AddItem(*item);
    entry.szUserId = userId;
    // Recorded as an edit by userId.
    AddEntryHistory(entry, jaEdit);
}

void TJournal::UpdateEntry(TEntryJournal& entry, const QString& userId)
{
    RequireBookable(entry, false);
    UnitRun::Run(*this, [&] { DoUpdateEntry(entry, userId); });
}

void TJournal::UpdateEntry_woc(TEntryJournal& entry, const QString& userId)
{
    RequireTransaction();
    RequireBookable(entry, true);
    DoUpdateEntry(entry, userId);
}

void TJournal::DeleteEntry(const TJournalKey& key)
{
    // The delete procedure runs inside UnitRun::Run; DeleteEntry_woc runs it in the caller's
    // transaction instead.
    UnitRun::Run(*this, [&] { ExecSQL(TSql::Fill(kDelete, KeyValues(key))); });
}

void TJournal::DeleteEntry_woc(const TJournalKey& key)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kDelete, KeyValues(key)));
}

void TJournal::DeleteAllEntries(const QString& userId)
{
    UnitRun::Run(*this, [&] { ExecSQL(TSql::Fill(kDeleteAll, {TSql::Text(userId)})); });
}

void TJournal::SetPosted(const TJournalKey& key)
{
    // Runs the set-posted procedure alone; DoPostingEntry also writes ledger rows and history
    // before it calls the same procedure.
    UnitRun::Run(*this, [&] { ExecSQL(TSql::Fill(kSetPosted, KeyValues(key))); });
}

void TJournal::SetUnposted(const TJournalKey& key)
{
    UnitRun::Run(*this, [&] { ExecSQL(TSql::Fill(kSetUnposted, KeyValues(key))); });
}

void TJournal::AddEntryHistory(const TEntryJournal& entry, int action)
{
    // The action is stored as its JournalActionName; the key and the user come from the entry as
    // it is.
    UnitRun::Run(*this, [&] {
        ExecSQL(TSql::Fill(kAddHistory,
                           {TSql::Text(entry.szWorkplaceId), TSql::Date(entry.dtmDate), TSql::Text(entry.szObjectId),
                            TSql::Text(entry.szTranscTypeId), TSql::Int(entry.intSequence), TSql::Text(entry.szUserId),
                            TSql::Text(JournalActionName(action))}));
    });
}

// The lock comes first, so the existence, posted, permanent and balance checks and the writes all
// see a journal that no other client changes meanwhile. Posting needs an existing unposted
// journal, unposting needs an existing posted one that is not permanent, and both need a balanced
// one.
void TJournal::DoPostingEntry(const TJournalKey& key, bool post, const QString& userId)
{
    OpenQuery(TSql::Fill(kLockRow, KeyValues(key)));
    const bool exists = IsEntryExist(key);
    const bool posted = exists && IsEntryPosted(key);
    if (post && (!exists || posted))
        Refuse(TJournalConstants::NotReadyToBePostedKey());
    // A permanent journal stays in the ledger.
    if (!post && (!exists || !posted || IsEntryPermanent(key)))
        Refuse(TJournalConstants::NotReadyToBeUnpostedKey());
    if (IsJournalBalance(key) == 0)
        Refuse(TJournalConstants::JournalIsNotBalanceKey());

    auto* ledger = Factory()->Get<ILedger>(TLedgerConstants::ManagerClassName());
    const QString profitAccountId = Configuration()
                                        ->GetConfig(TCommonConstants::ConfigurationOwner(), key.szWorkplaceId,
                                                    TCommonConstants::AccountIdForCurrentProfitKey())
                                        .trimmed();
    // When no header is read, it returns after the checks without writing anything.
    auto journal = GetEntry(key);
    if (!journal)
        return;

    // Unposting writes the same rows with negated amounts.
    const int sign = post ? 1 : -1;
    TLedgerRows rows;
    for (const auto& line : journal->Items) {
        AddRow(rows, line->szAccountId, *line, sign);
        // Lines on an account starting with '3' are booked a second time on the configured
        // current-profit account: a debit of 100 on account 31 gives a debit of 100 to 31 and
        // another to the profit account. A blank setting refuses the posting and names the
        // setting's key.
        if (line->szAccountId.startsWith(QLatin1Char('3'))) {
            if (profitAccountId.isEmpty())
                Refuse(TJournalConstants::CurrentProfitAccountIsEmptyKey(),
                       {TCommonConstants::AccountIdForCurrentProfitKey()});
            AddRow(rows, profitAccountId, *line, sign);
        }
    }
    for (const auto& [rowKey, amounts] : rows) {
        TEntryLedger row;
        row.szWorkplaceId = journal->szWorkplaceId;
        // Year and month come from the key's date.
        row.intYear = key.dtmDate.year();
        row.intMonth = static_cast<qint16>(key.dtmDate.month());
        std::tie(row.szAccountId, row.szObjectWpId, row.szObjectId, row.szSubjectWpId, row.szSubjectId) = rowKey;
        row.decDebit = amounts.first;
        row.decCredit = amounts.second;
        ledger->AddEntry_woc(row, true);
    }
    // The flag is set after the ledger rows, and the history records userId as the actor.
    ExecSQL(TSql::Fill(post ? kSetPosted : kSetUnposted, KeyValues(journal->JournalKey())));
    journal->szUserId = userId;
    AddEntryHistory(*journal, post ? jaPost : jaUnpost);
}

void TJournal::PostingEntry(const TJournalKey& key, bool post, const QString& userId)
{
    UnitRun::Run(*this, [&] { DoPostingEntry(key, post, userId); });
}

void TJournal::PostingAllEntries(const QString& workplaceId, bool post)
{
    // ran is set only at the lambda's end, so no pause follows an early return on a null list or
    // an exception.
    bool ran = false;
    UnitRun::Run(*this, [&] {
        const int year = Configuration()
                             ->GetConfig(TLedgerConstants::ManagerClassName(), workplaceId,
                                         TLedgerConstants::FinancialYearKey())
                             .trimmed()
                             .toInt();  // 0 when it is not a number
        // Posting takes the year's unposted journals; unposting takes its posted ones except
        // permanent journals, so each one meets DoPostingEntry's state check. A journal that
        // DoPostingEntry refuses throws out of the loop, and the remaining journals are not
        // reached.
        auto journals = GetEntriesOfYear(workplaceId, !post, year);
        if (!journals)
            return;
        const QString text = Text(post ? TJournalConstants::PostingAllProgressInfoKey()
                                       : TJournalConstants::UnpostingAllProgressInfoKey());
        const int count = static_cast<int>(journals->size());
        for (int i = 0; i < count; ++i) {
            const TEntryJournal& journal = *(*journals)[i];
            DoPostingEntry(journal.JournalKey(), post, QString::fromLatin1(kSystemUser));
            // The percentage is worked out in 64 bits, so i * 100 cannot overflow an int; for i =
            // 3 of 10 it shows 30, with 3 and 10 filling the text.
            TManagerProgress::Show(static_cast<int>(static_cast<qint64>(i) * 100 / count),
                                   FillPlaces(text, {journal.Reference(), QString::number(i), QString::number(count)}));
        }
        ran = true;
    });
    // The pause lets the user read the last progress text; it runs after the commit, holding no locks.
    if (ran)
        TManagerProgress::Pause(kPostingAllPauseMs);
}

void TJournal::LockEntry(const TJournalKey& key, const QString& userId)
{
    UnitRun::Run(*this, [&] {
        // The row is locked before the checks; only a posted, non-permanent journal can be made
        // permanent.
        OpenQuery(TSql::Fill(kLockRow, KeyValues(key)));
        if (IsEntryPermanent(key) || !IsEntryPosted(key))
            Refuse(TJournalConstants::NotReadyToBeLockedKey());
        ExecSQL(TSql::Fill(kLock, KeyValues(key)));
        // History needs only the key and the user, so a bare record is built from the key, with
        // the object workplace equal to the workplace.
        TEntryJournal journal;
        journal.szWorkplaceId = key.szWorkplaceId;
        journal.dtmDate = key.dtmDate;
        journal.szObjectWpId = key.szWorkplaceId;
        journal.szObjectId = key.szObjectId;
        journal.szTranscTypeId = key.szTranscTypeId;
        journal.intSequence = key.intSequence;
        journal.szUserId = userId;
        AddEntryHistory(journal, jaPermanent);
    });
}

void TJournal::TransferEntries(const std::vector<const TEntryJournal*>& entries, const QString& toUserId,
                               const QString& userId)
{
    UnitRun::Run(*this, [&] {
        for (const TEntryJournal* entry : entries) {
            // The key values followed by the new owner's id.
            std::vector<TSqlValue> values = KeyValues(entry->JournalKey());
            values.push_back(TSql::Text(toUserId));
            ExecSQL(TSql::Fill(kTransfer, values));
            TEntryJournal moved;
            moved.szWorkplaceId = entry->szWorkplaceId;
            moved.dtmDate = entry->dtmDate;
            moved.szObjectId = entry->szObjectId;
            moved.szTranscTypeId = entry->szTranscTypeId;
            moved.intSequence = entry->intSequence;
            // The history records the acting userId, not toUserId.
            moved.szUserId = userId;
            AddEntryHistory(moved, jaTransfer);
        }
    });
}

void TJournal::TransferEntriesByUserId(const QString& workplaceId, const QStringList& fromUserIds,
                                       const QString& toUserId, const QString& userId)
{
    UnitRun::Run(*this, [&] {
        for (const QString& fromUserId : fromUserIds) {
            // The list is read before the transfer, so it still holds the journals under
            // fromUserId.
            auto journals = GetEntriesOfUser(workplaceId, fromUserId);
            ExecSQL(
                TSql::Fill(kTransferByUser, {TSql::Text(workplaceId), TSql::Text(fromUserId), TSql::Text(toUserId)}));
            if (!journals)
                continue;
            for (auto& journal : *journals) {
                if (journal->isPermanent)
                    continue;  // not moved
                journal->szUserId = userId;
                AddEntryHistory(*journal, jaTransfer);
            }
        }
    });
}

int TJournal::GetUnpostedEntryJournalYear(const QString& workplaceId)
{
    return SelectValue(TSql::Fill(kUnpostedYear, {TSql::Text(workplaceId)}), QStringLiteral("intYear")).toInt();
}

std::unique_ptr<TEntryJournal> TJournal::GetEntry(const TJournalKey& key)
{
    // Returns null when the header is missing; otherwise the lines are read with the header's own
    // key values.
    auto journal =
        ReadEntry(kJournalFields, TSql::Fill(kGetHeader, {TSql::Text(key.szWorkplaceId), TSql::Date(key.dtmDate),
                                                          TSql::Text(key.szWorkplaceId), TSql::Text(key.szObjectId),
                                                          TSql::Text(key.szTranscTypeId), TSql::Int(key.intSequence)}));
    if (!journal)
        return nullptr;
    auto lines =
        OpenQuery(TSql::Fill(kGetLines, {TSql::Text(journal->szWorkplaceId), TSql::Date(journal->dtmDate),
                                         TSql::Text(journal->szWorkplaceId), TSql::Text(journal->szObjectId),
                                         TSql::Text(journal->szTranscTypeId), TSql::Int(journal->intSequence)}));
    for (lines->First(); !lines->Eof(); lines->Next())
        journal->Items.push_back(kJournalItemFields.FromRow(*lines));
    return journal;
}

int TJournal::IsJournalBalance(const TJournalKey& key)
{
    return SelectValue(TSql::Fill(kIsBalance, KeyValues(key)), QStringLiteral("isBalance")).toInt();
}

bool TJournal::IsEntryExist(const TJournalKey& key)
{
    // Uses the type-first order these functions take.
    return SelectFlag(TSql::Fill(kIsExist, KeyValuesTypeFirst(key)), QStringLiteral("isExist"));
}

bool TJournal::IsEntryPosted(const TJournalKey& key)
{
    return SelectFlag(TSql::Fill(kIsPosted, KeyValuesTypeFirst(key)), QStringLiteral("isPosted"));
}

bool TJournal::IsEntryPermanent(const TJournalKey& key)
{
    return SelectFlag(TSql::Fill(kIsPermanent, KeyValuesTypeFirst(key)), QStringLiteral("isPermanent"));
}

std::unique_ptr<TEntryList<TEntryJournal>> TJournal::GetEntriesOfUser(const QString& workplaceId, const QString& userId)
{
    return ReadList(kJournalFields, TSql::Fill(kOfUser, {TSql::Text(workplaceId), TSql::Text(userId)}));
}

std::unique_ptr<TEntryList<TEntryJournal>> TJournal::GetEntriesOfYear(const QString& workplaceId, bool posted, int year)
{
    // posted true selects only non-permanent journals, which is what unposting all needs; posted
    // false takes unposted journals whether permanent or not.
    return ReadList(kJournalFields, TSql::Fill(posted ? kOfYearNotPermanent : kOfYear,
                                               {TSql::Text(workplaceId), TSql::Bool(posted), TSql::Int(year)}));
}
