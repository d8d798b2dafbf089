/*
 * Reads and writes general-ledger rows and opening-balance (data initialization) rows by filling
 * SQL templates with typed values in order and running them, and builds the browse queries and two
 * report tables over them. The public writing methods wrap their work in UnitRun::Run. The _woc
 * and Do forms call RequireTransaction, so they run only inside a unit that is already open; this
 * is how locking and closing reuse AddEntry_woc. The year closing checks the caller's groups, runs
 * the guard call, checks both profit-account settings, and closes the unclosed opening rows. Then,
 * for each year, it carries balances and profit into month 0 of the next year and advances the
 * financial-year setting. The report helpers read a list of account prefixes from configuration
 * and flip the sign of the balance for accounts that match it.
 */
#include "ledger/ManagerLedger.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/UnitRun.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/JournalReference.h"

namespace {
// TSql::Fill fills the places of each template in order from a value vector. The last place of
// this template takes the add flag that LedgerValues appends.
constexpr const char* kAddLedger = "CALL Ledger_AddLedger(%s, %d, %d, %s, %s, %s, %s, %s, %s)";
// Filled by WriteEntry from kLedgerFields alone. Unlike kAddLedger, it has no place for an add
// flag.
constexpr const char* kUpdateLedger = "CALL Ledger_UpdateLedger(%s, %d, %d, %s, %s, %s, %s, %s)";
constexpr const char* kAddDataInit = "CALL Ledger_AddDataInitialization(%s, %d, %d, %s, %s, %s, %s, %s, %s)";
// Ten places: the six key values from Key, then debit, credit, and the stored lock and edited
// flags that UpdateEntryDataInitialization copies over.
constexpr const char* kUpdateDataInit = "CALL Ledger_UpdateDataInitialization(%s, %d, %d, %s, %s, %s, %s, %s, %s, %s)";
// Like kLockDataInit, it takes exactly the six key values that Key produces, in Key's order.
constexpr const char* kDeleteDataInit = "CALL Ledger_DeleteDataInitialization(%s, %d, %d, %s, %s, %s)";
constexpr const char* kDeleteAllDataInit = "CALL Ledger_DeleteAllDataInitialization(%s)";
constexpr const char* kLockDataInit = "CALL Ledger_LockDataInitialization(%s, %d, %d, %s, %s, %s)";
constexpr const char* kLockAllDataInit = "CALL Ledger_LockAllDataInitialization(%s)";
// SelectFlag and SelectValue read the single column by name, so each alias must stay equal to the
// name passed at the call site.
constexpr const char* kIsDataInitExist = "SELECT Ledger_IsDataInitializationExist(%s, %d, %d, %s, %s, %s) AS isExist";
constexpr const char* kIsAllPermanent = "SELECT Ledger_IsAllDataInitializationPermanent(%s) AS isExist";
constexpr const char* kIsAllSaved = "SELECT Ledger_IsAllDataInitializationSaved() AS isExist";
constexpr const char* kRecordCount = "SELECT Ledger_GetRecordCountDataInitialization() AS intRecordCount";
constexpr const char* kCurrentInitYear = "SELECT Ledger_GetCurrentInitYear(%s) AS intYear";
constexpr const char* kIsFiscalYearFound = "SELECT Ledger_IsFiscalYearEntriesFound(%s, %d) AS isFound";
constexpr const char* kUnclosedInitYear = "SELECT Ledger_GetUnclosedInitDataYear(%s) AS intYear";
constexpr const char* kMinimumFiscalYear = "SELECT Ledger_GetMinimumFiscalYear(%s) AS intMinFiscalYear";
constexpr const char* kMaximumFiscalYear = "SELECT Ledger_GetMaximumFiscalYear(%s) AS intMaxFiscalYear";
// The places are, in order: the workplace pattern, the object, subject and account prefixes, the
// year, the month and the beginning flag, as GetBalance fills them.
constexpr const char* kBalance = "SELECT Ledger_GetBalance(%s, %s, %s, %d, %d, %s, %s) AS decBalance";
// The workplace is matched exactly: its wildcards are escaped.
constexpr const char* kUnlocked =
    "SELECT * FROM CRV_GL_LedgerDataInitialization WHERE 1 AND szWorkplaceId LIKE %s AND isLocked = 0";
// GetEntryDataInitialization passes the workplace three times: for the row, for the object's
// workplace and for the subject's workplace. So object and subject are looked up in the row's own
// workplace.
constexpr const char* kGetDataInit =
    "SELECT * FROM View_Ledger_DataInitialization WHERE 1 AND szWorkplaceId = %s AND intYear = %d AND intMonth = %d "
    "AND szAccountId = %s AND szObjectWpId = %s AND szObjectId = %s AND szSubjectWpId = %s AND szSubjectId = %s";
// The same keyword value fills all eight LIKE places. The last place takes the filter's
// conditions, which are appended after the keyword group.
constexpr const char* kBrowseDataInit =
    "SELECT * FROM View_Ledger_DataInitialization WHERE (1) AND (szAccountName LIKE %s OR szObjectName LIKE %s OR "
    "szSubjectName LIKE %s OR szAccountId LIKE %s OR szSubjectId LIKE %s OR szObjectId LIKE %s OR szWorkplaceId "
    "LIKE %s OR szWpName LIKE %s) %s";
// Six keyword places, then the filter's conditions for workplace and year.
constexpr const char* kBrowseLedger =
    "SELECT * FROM View_Ledger_Ledger WHERE (1) AND (szAccountId LIKE %s OR szAccountName LIKE %s OR szObjectId LIKE "
    "%s OR szObjectName LIKE %s OR szSubjectId LIKE %s OR szSubjectName LIKE %s) %s";
// Totals of the accounts; the month condition is void for month 0.
constexpr const char* kGeneralLedger =
    "SELECT szWorkplaceId, szAccountId, szAccountName, SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit, "
    "IF(Utils_IsSubString(%s, szAccountId), -1, 1) * SUM(decDebit - decCredit) AS decBalance FROM View_Ledger_Ledger "
    "WHERE (1) AND (szAccountId LIKE %s OR szAccountName LIKE %s) AND (intYear = %d AND (%d = 0 OR intMonth <= %d)%s) "
    "GROUP BY szAccountId ORDER BY szAccountId";
// Months before the given one, or the opening month alone for month 0.
constexpr const char* kBeginningBalance =
    "SELECT szAccountId, szAccountName, SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit, "
    "SUM(decDebit - decCredit) AS decBalance FROM View_Ledger_Ledger WHERE (szAccountId = %s AND intYear = %d AND "
    "(intMonth < %d OR (%d = 0 AND intMonth = 0))%s)";
// Ordered so that the running balance follows the days.
constexpr const char* kLedgerTransactions =
    "SELECT szWorkplaceId, dtmDate, CONCAT_WS('.', DATE_FORMAT(dtmDate, '%%Y-%%m-%%d'), szTranscTypeId, szObjectId, "
    "intSequence) AS szJournalId, szAnnotation, szAccountId, szAccountName, decDebit, decCredit, "
    "(decDebit - decCredit) AS decBalance, szCurrencyId FROM View_Journal_JournalItem WHERE (YEAR(dtmDate) = %d AND "
    "(%d = 0 OR MONTH(dtmDate) = %d) AND isPosted = TRUE%s) AND (szAccountId = %s) "
    "ORDER BY dtmDate, szTranscTypeId, szObjectId, intSequence, intItemSequence";

// An id as a LIKE pattern that matches only itself: "_" and "%" in ids are ordinary characters.
QString LikeEscaped(const QString& id)
{
    // Backslashes are doubled first, so that the backslashes added for "%" and "_" are not doubled
    // again. For example, "a_b" becomes "a\_b", and "a\%" becomes "a\\\%".
    QString pattern = id;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern;
}

// The id and every id that begins with it.
TSqlValue LikePrefix(const QString& id)
{
    // For example, "11" becomes "11%", which matches "11", "110" and "1105". An empty id becomes
    // "%" and matches every id, which is how GetBalance treats an empty object or subject as
    // "any".
    return TSql::Text(LikeEscaped(id) + QLatin1Char('%'));
}

// The order (workplace, year, month, account, object, subject) is the order of the six key places
// in the opening-balance templates.
std::vector<TSqlValue> Key(const QString& workplaceId, int year, int month, const QString& accountId,
                           const QString& objectId, const QString& subjectId)
{
    return {TSql::Text(workplaceId), TSql::Int(year),      TSql::Int(month),
            TSql::Text(accountId),   TSql::Text(objectId), TSql::Text(subjectId)};
}

// This overload also takes opening-balance records, as UpdateEntryDataInitialization and
// LockEntryDataInitialization pass them.
std::vector<TSqlValue> Key(const TEntryLedger& e)
{
    return Key(e.szWorkplaceId, e.intYear, e.intMonth, e.szAccountId, e.szObjectId, e.szSubjectId);
}

// The record's values in kLedgerFields order, followed by the add flag for the last place of
// kAddLedger.
std::vector<TSqlValue> LedgerValues(const TEntryLedger& e, bool add)
{
    std::vector<TSqlValue> values = kLedgerFields.Values(e);
    values.push_back(TSql::Bool(add));
    return values;
}

// QString::toInt returns 0 for empty or non-numeric text, so a missing year or count reads as 0.
int ToInt(const QString& text)
{
    return text.trimmed().toInt();
}
// The closing's statements. The workplace is matched exactly (escaped LIKE pattern).
constexpr const char* kCarryForwardRows =
    "SELECT szWorkplaceId, (intYear + 1) AS intYear, (intMonth = 0) AS intMonth, szObjectWpId, szObjectId, "
    "szAccountId, szSubjectWpId, szSubjectId, SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit FROM "
    "CRV_GL_Ledger WHERE (szAccountId NOT LIKE %s) AND (szAccountId <> %s AND szAccountId <> %s) AND szWorkplaceId "
    "LIKE %s AND intYear = %d GROUP BY szObjectId, szAccountId, szSubjectId";
// Places: escaped workplace, year, last-year profit account, current profit account. Only those
// two accounts are summed, per object, account and subject.
constexpr const char* kProfitRows =
    "SELECT szWorkplaceId, intYear, szObjectWpId, szObjectId, szAccountId, szSubjectWpId, szSubjectId, "
    "SUM(decDebit) AS decDebit, SUM(decCredit) AS decCredit FROM CRV_GL_Ledger WHERE 1 AND szWorkplaceId LIKE %s AND "
    "intYear = %d AND (szAccountId = %s OR szAccountId = %s)GROUP BY szObjectId, szAccountId, szSubjectId";
// The rows of both closing queries; the month is set by the closing.
const TFieldMap<TEntryLedger> kClosingRowFields = {
    {"szWorkplaceId", &TEntryLedger::szWorkplaceId}, {"intYear", &TEntryLedger::intYear},
    {"szAccountId", &TEntryLedger::szAccountId},     {"szObjectWpId", &TEntryLedger::szObjectWpId},
    {"szObjectId", &TEntryLedger::szObjectId},       {"szSubjectWpId", &TEntryLedger::szSubjectWpId},
    {"szSubjectId", &TEntryLedger::szSubjectId},     {"decDebit", &TEntryLedger::decDebit},
    {"decCredit", &TEntryLedger::decCredit},
};
// The place order differs from the other calls: year, account, workplace.
constexpr const char* kClearAccountEntries = "CALL Ledger_ClearEntryByAccountId(%d, %s, %s)";
// One place, the workplace id, as CloseUnclosedDataInitialization fills it.
constexpr const char* kCloseUnclosed = "CALL Ledger_CloseAllUnclosedDataInitializationEntries(%s)";
// Two clients closing one workplace follow each other, on one server or on any nodes of a cluster:
// the first writes the workplace's guard row.
constexpr const char* kGuardClosing = "CALL Ledger_GuardClosing(%s)";

// The "%d" places of a message filled in order.
QString FormatIntegers(QString text, std::initializer_list<int> values)
{
    // The search resumes after the inserted number. Values beyond the places are dropped at the
    // break, and places beyond the values stay "%d". For example, "Year %d: %d rows" with {5, 14}
    // becomes "Year 5: 14 rows".
    qsizetype from = 0;
    for (int value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString number = QString::number(value);
        text.replace(at, 2, number);
        from = at + number.size();
    }
    return text;
}

// Debit - credit of the row as one amount on its side; a zero net is a zero debit.
void SetNet(TEntryLedger& row)
{
    // For example, debit 100 and credit 30 give debit 70 and credit 0. Debit 30 and credit 100
    // give credit 70. Equal sides leave both at zero.
    const TAmount net = row.decDebit - row.decCredit;
    row.decDebit = TAmount();
    row.decCredit = TAmount();
    if (net >= TAmount())
        row.decDebit = net;
    else
        row.decCredit = TAmount() - net;
}
}  // namespace
REGISTER_MANAGER(TLedger)

void TLedger::LoadTexts()
{
    // The message keys are resolved to texts once here. Every EAppError below throws one of these
    // fields, some after replacing a "%s" in it.
    fNoAccessRightToDoClosing = Text(TLedgerConstants::NoAccessRightToDoClosingKey());
    fNoAccessToEditLockedData = Text(TLedgerConstants::NoAccessToEditLockedDataKey());
    fNoDataInitializationEntryFound = Text(TLedgerConstants::NoDataInitializationEntryFoundKey());
    fBeginningBalanceCaption = Text(TLedgerConstants::BeginningBalanceCaptionKey());
    fFinancialYearIsNotANumber = Text(TLedgerConstants::FinancialYearIsNotANumberKey());
    fClosingSettingIsEmpty = Text(TLedgerConstants::ClosingSettingIsEmptyKey());
    fClosingProgressInfo = Text(TLedgerConstants::ClosingProgressInfoKey());
}

// The work runs inside UnitRun::Run. Code already inside a unit, such as locking or closing, calls
// AddEntry_woc directly instead.
void TLedger::AddEntry(const TEntryLedger& entry, bool add)
{
    UnitRun::Run(*this, [&] { AddEntry_woc(entry, add); });
}

void TLedger::AddEntry_woc(const TEntryLedger& entry, bool add)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kAddLedger, LedgerValues(entry, add)));
}

void TLedger::AddEntryDataInitialization(const TEntryDataInitialization& entry)
{
    WriteEntry(kDataInitializationFields, kAddDataInit, entry);
}

void TLedger::UpdateEntryDataInitialization(const TEntryDataInitialization& entry)
{
    UnitRun::Run(*this, [&] {
        // The user groups allowed to edit locked data are a per-workplace setting. A call with no
        // current user is refused as well.
        auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString groups = configuration->GetConfig(TLedgerConstants::ManagerClassName(), entry.szWorkplaceId,
                                                        TLedgerConstants::EditLockedDataUserGroupsKey());
        const TEntryUser* user = CurrentUser();
        if (!user || !IsAnyGroupInList(user->Groups, groups))
            throw EAppError(fNoAccessToEditLockedData);
        // The stored row is read so that its lock and edited flags are written back unchanged.
        // Only the amounts come from the caller. A key with no stored row is refused before any
        // write.
        const auto stored = GetEntryDataInitialization(entry.szWorkplaceId, entry.intYear, entry.intMonth,
                                                       entry.szAccountId, entry.szObjectId, entry.szSubjectId);
        if (!stored)
            throw EAppError(fNoDataInitializationEntryFound);
        std::vector<TSqlValue> values = Key(entry);
        values.push_back(TSql::Amount(entry.decDebit));
        values.push_back(TSql::Amount(entry.decCredit));
        values.push_back(TSql::Bool(stored->isLocked));
        values.push_back(TSql::Bool(stored->isEdited));
        ExecSQL(TSql::Fill(kUpdateDataInit, values));
    });
}

void TLedger::UpdateEntry(const TEntryLedger& entry)
{
    WriteEntry(kLedgerFields, kUpdateLedger, entry);
}

void TLedger::DeleteEntryDataInitialization(const QString& workplaceId, int year, int month, const QString& accountId,
                                            const QString& objectId, const QString& subjectId)
{
    UnitRun::Run(*this, [&] {
        ExecSQL(TSql::Fill(kDeleteDataInit, Key(workplaceId, year, month, accountId, objectId, subjectId)));
    });
}

void TLedger::DeleteAllEntriesDataInitialization(const QString& workplaceId)
{
    UnitRun::Run(*this, [&] { ExecSQL(TSql::Fill(kDeleteAllDataInit, {TSql::Text(workplaceId)})); });
}

void TLedger::LockEntryDataInitialization(const TEntryDataInitialization& entry)
{
    UnitRun::Run(*this, [&] {
        // The lock runs before the read, so the amounts read back are the ones the lock left in
        // place.
        ExecSQL(TSql::Fill(kLockDataInit, Key(entry)));
        // The ledger row takes the stored amounts, which the lock has just fixed, so that ledger
        // and opening balance stay equal even when the caller's record is out of date.
        const auto stored = GetEntryDataInitialization(entry.szWorkplaceId, entry.intYear, entry.intMonth,
                                                       entry.szAccountId, entry.szObjectId, entry.szSubjectId);
        if (!stored)
            throw EAppError(fNoDataInitializationEntryFound);
        AddEntry_woc(*stored, false);
    });
}

void TLedger::LockAllEntriesDataInitialization(const QString& workplaceId)
{
    // The unlocked rows are read before the unit starts. With no list, the method returns without
    // running the lock procedure at all.
    const auto unlocked = GetEntriesDataInitializationUnlocked(workplaceId);
    if (!unlocked)
        return;
    UnitRun::Run(*this, [&] {
        // The procedure locks and writes the rows unlocked when it starts; the list's own writes
        // repeat those of the rows it knew.
        ExecSQL(TSql::Fill(kLockAllDataInit, {TSql::Text(workplaceId)}));
        // Each row is read again by its key, and a row that is no longer found is skipped without
        // error.
        for (const auto& entry : *unlocked)
            if (const auto stored =
                    GetEntryDataInitialization(entry->szWorkplaceId, entry->intYear, entry->intMonth,
                                               entry->szAccountId, entry->szObjectId, entry->szSubjectId))
                AddEntry_woc(*stored, false);
    });
}

void TLedger::PrepareDataBrowserDataInitialization(TQuery& dataset, const TBrowseFilter& filter)
{
    // The filter's conditions cover the workplace and year columns of the view.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseDataInit, {k, k, k, k, k, k, k, k,
                                             filter.Conditions({.workplace = "szWorkplaceId", .year = "intYear"})}),
                dataset);
}

void TLedger::PrepareDataBrowserLedger(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowseLedger,
                           {k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .year = "intYear"})}),
                dataset);
}

bool TLedger::IsDataInitializationExist(const QString& workplaceId, int year, int month, const QString& accountId,
                                        const QString& objectId, const QString& subjectId)
{
    // The six key values, in Key's order.
    return SelectFlag(TSql::Fill(kIsDataInitExist, Key(workplaceId, year, month, accountId, objectId, subjectId)),
                      "isExist");
}

std::unique_ptr<TEntryDataInitialization> TLedger::GetEntryDataInitialization(const QString& workplaceId, int year,
                                                                              int month, const QString& accountId,
                                                                              const QString& objectId,
                                                                              const QString& subjectId)
{
    // The workplace is used three times; see kGetDataInit.
    const TSqlValue wp = TSql::Text(workplaceId);
    return ReadEntry(kDataInitializationFields,
                     TSql::Fill(kGetDataInit, {wp, TSql::Int(year), TSql::Int(month), TSql::Text(accountId), wp,
                                               TSql::Text(objectId), wp, TSql::Text(subjectId)}));
}

bool TLedger::IsAllDataInitializationPermanent(const QString& workplaceId)
{
    return SelectFlag(TSql::Fill(kIsAllPermanent, {TSql::Text(workplaceId)}), "isExist");
}

bool TLedger::IsAllDataInitializationSaved()
{
    return SelectFlag(kIsAllSaved, "isExist");
}

int TLedger::GetRecordCountDataInitialization()
{
    return ToInt(SelectValue(kRecordCount, "intRecordCount"));
}

std::unique_ptr<TEntryList<TEntryDataInitialization>> TLedger::GetEntriesDataInitializationUnlocked(
    const QString& workplaceId)
{
    // The workplace is escaped, so the LIKE in kUnlocked matches it exactly. Each returned row has
    // isEdited cleared, and a null list is passed through unchanged.
    auto list = ReadList(kDataInitializationFields, TSql::Fill(kUnlocked, {TSql::Text(LikeEscaped(workplaceId))}));
    if (list)
        for (auto& entry : *list)
            entry->isEdited = false;
    return list;
}

int TLedger::GetCurrentInitYear(const QString& workplaceId)
{
    // Like the other year getters, this yields 0 when the function returns nothing or non-numeric
    // text.
    return ToInt(SelectValue(TSql::Fill(kCurrentInitYear, {TSql::Text(workplaceId)}), "intYear"));
}

bool TLedger::IsFiscalYearEntriesFound(const QString& workplaceId, int year)
{
    return SelectFlag(TSql::Fill(kIsFiscalYearFound, {TSql::Text(workplaceId), TSql::Int(year)}), "isFound");
}

int TLedger::GetUnclosedInitDataYear(const QString& workplaceId)
{
    return ToInt(SelectValue(TSql::Fill(kUnclosedInitYear, {TSql::Text(workplaceId)}), "intYear"));
}

int TLedger::GetMinimumFiscalYear(const QString& workplaceId)
{
    return ToInt(SelectValue(TSql::Fill(kMinimumFiscalYear, {TSql::Text(workplaceId)}), "intMinFiscalYear"));
}

int TLedger::GetMaximumFiscalYear(const QString& workplaceId)
{
    return ToInt(SelectValue(TSql::Fill(kMaximumFiscalYear, {TSql::Text(workplaceId)}), "intMaxFiscalYear"));
}

TAmount TLedger::GetCashAndBankBalance(const QString& workplaceId, int year)
{
    // The parent account is read from the setting of the current user's workplace, not the
    // workplace argument; with no user, an empty workplace is passed. The balance is then taken
    // for the whole year (month 0), with the parent account matched as a prefix, so that its child
    // accounts count too.
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString parentAccountId =
        configuration->GetConfig(TCommonConstants::ConfigurationOwner(), user ? user->szWorkplaceId : QString(),
                                 TCommonConstants::CashAndBankParentAccountIdKey());
    return GetBalance(workplaceId, QString(), QString(), year, 0, parentAccountId, false);
}

TAmount TLedger::GetBalance(const QString& workplaceId, const QString& objectId, const QString& subjectId, int year,
                            int month, const QString& accountId, bool beginning)
{
    // An empty workplace becomes "%" and matches every workplace. Any other value is escaped so
    // that it matches only itself.
    const TSqlValue workplace =
        workplaceId.isEmpty() ? TSql::Text(QStringLiteral("%")) : TSql::Text(LikeEscaped(workplaceId));
    const QString text =
        SelectValue(TSql::Fill(kBalance, {workplace, LikePrefix(objectId), LikePrefix(subjectId), TSql::Int(year),
                                          TSql::Int(month), LikePrefix(accountId), TSql::Bool(beginning)}),
                    "decBalance");
    // An empty result counts as a zero amount before SignedBalance is applied with the account id.
    return SignedBalance(accountId, text.isEmpty() ? TAmount() : TAmount::Parse(text));
}

QString TLedger::InversionList()
{
    // This returns the setting of the current user's workplace: a comma-separated list of account
    // prefixes whose balances the reports show with the sign flipped.
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    return configuration->GetConfig(TCommonConstants::ConfigurationOwner(), user ? user->szWorkplaceId : QString(),
                                    TCommonConstants::ReportLedgerTransactionParentsOfAccountsImposedInversionKey());
}

bool TLedger::IsAccountInPrefixList(const QString& accountId, const QString& prefixList)
{
    // Empty pieces are skipped and only leading spaces are dropped. For example, "4, 51,,6" yields
    // "4", "51" and "6", and account "5102" matches "51". A trailing space stays in the prefix, so
    // "51 " would not match.
    for (const QString& piece : prefixList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        qsizetype start = 0;
        while (start < piece.size() && piece.at(start) == QLatin1Char(' '))
            ++start;
        const QString prefix = piece.mid(start);
        if (!prefix.isEmpty() && accountId.startsWith(prefix))
            return true;
    }
    return false;
}

void TLedger::PrepareDataBrowserGeneralLedger(TQuery& dataset, const TBrowseFilter& filter, int monthTo)
{
    const TSqlValue k = filter.KeywordValue();
    // Places: the inversion list (the SQL flips the sign of the balance with it), the keyword
    // twice, the filter's year, monthTo twice, then the workplace condition.
    ReopenQuery(
        TSql::Fill(kGeneralLedger, {TSql::Text(InversionList()), k, k, TSql::Int(filter.Year()), TSql::Int(monthTo),
                                    TSql::Int(monthTo), filter.Conditions({.workplace = "szWorkplaceId"})}),
        dataset);
}

void TLedger::PrepareDataReportBeginningBalance(TMemTable& dataset, const QString& workplaceId,
                                                const QString& accountId, int year, int month)
{
    const QString list = InversionList();
    // The aggregate has no GROUP BY, so it returns one row even when no ledger line matches; its
    // account id is then empty.
    const auto query = OpenQuery(TSql::Fill(
        kBeginningBalance, {TSql::Text(accountId), TSql::Int(year), TSql::Int(month), TSql::Int(month),
                            TBrowseFilter().SetWorkplace(workplaceId).Conditions({.workplace = "szWorkplaceId"})}));
    TQuery& sums = *query;
    sums.First();
    dataset.Append();
    // When no ledger line matched, the account id comes from the argument and the account name
    // from the chart of accounts.
    if (!sums.FieldByName("szAccountId").AsString().isEmpty()) {
        dataset.FieldByName("szAccountId").SetAsString(sums.FieldByName("szAccountId").AsString());
        dataset.FieldByName("szAccountName").SetAsString(sums.FieldByName("szAccountName").AsString());
    } else {
        dataset.FieldByName("szAccountId").SetAsString(accountId);
        dataset.FieldByName("szAccountName")
            .SetAsString(Factory()->Get<ICoa>(TCoaConstants::ManagerClassName())->GetAccountName(accountId));
    }
    const TAmount balance = sums.FieldByName("decBalance").AsAmount();
    dataset.FieldByName("szBrief").SetAsString(fBeginningBalanceCaption);
    dataset.FieldByName("decDebit").SetAsAmount(sums.FieldByName("decDebit").AsAmount());
    dataset.FieldByName("decCredit").SetAsAmount(sums.FieldByName("decCredit").AsAmount());
    // For example, with the list "4", account "401", debit 50 and credit 200, the balance of -150
    // is shown as 150.
    dataset.FieldByName("decBalance").SetAsAmount(IsAccountInPrefixList(accountId, list) ? -balance : balance);
}

void TLedger::PrepareDataReportLedgerTransactions(TMemTable& dataset, const QString& workplaceId, int month,
                                                  const QString& accountId)
{
    const QString list = InversionList();
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    // The year comes from the setting of the current user's workplace, not from the workplaceId
    // argument. Text that does not parse is refused, with the "%s" in the message replaced by that
    // text.
    const QString yearText =
        configuration->GetConfig(TLedgerConstants::ManagerClassName(), user ? user->szWorkplaceId : QString(),
                                 TLedgerConstants::FinancialYearKey());
    bool isNumber = false;
    const int year = yearText.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw EAppError(QString(fFinancialYearIsNotANumber).replace(QLatin1String("%s"), yearText));

    // Places: the year, the month twice (0 means the whole year), the workplace condition and the
    // account id.
    const auto query = OpenQuery(TSql::Fill(
        kLedgerTransactions,
        {TSql::Int(year), TSql::Int(month), TSql::Int(month),
         TBrowseFilter().SetWorkplace(workplaceId).Conditions({.workplace = "szWorkplaceId"}), TSql::Text(accountId)}));
    TQuery& lines = *query;
    // If the dataset already holds rows, the balance of its first row seeds the running total. So
    // PrepareDataReportBeginningBalance must fill the dataset first; an empty dataset starts at
    // zero.
    TAmount running;
    if (dataset.RecordCount() > 0) {
        dataset.First();
        running = dataset.FieldByName("decBalance").AsAmount();
    }
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const QString account = lines.FieldByName("szAccountId").AsString();
        const TAmount change = lines.FieldByName("decBalance").AsAmount();
        // For example, with running 150 and a line of credit 40 (change -40), an inverted account
        // gives 190 and any other account gives 110.
        running = IsAccountInPrefixList(account, list) ? running - change : running + change;
        dataset.Append();
        dataset.FieldByName("dtmDate").SetAsDate(lines.FieldByName("dtmDate").AsDate());
        dataset.FieldByName("szJournalId").SetAsString(lines.FieldByName("szJournalId").AsString());
        dataset.FieldByName("szBrief").SetAsString(lines.FieldByName("szAnnotation").AsString());
        dataset.FieldByName("szAccountId").SetAsString(account);
        dataset.FieldByName("szAccountName").SetAsString(lines.FieldByName("szAccountName").AsString());
        dataset.FieldByName("decDebit").SetAsAmount(lines.FieldByName("decDebit").AsAmount());
        dataset.FieldByName("decCredit").SetAsAmount(lines.FieldByName("decCredit").AsAmount());
        dataset.FieldByName("decBalance").SetAsAmount(running);
        dataset.FieldByName("szCurrencyId").SetAsString(lines.FieldByName("szCurrencyId").AsString());
    }
}

void TLedger::ClosingFiscalYear(const QString& workplaceId, int firstYear, int endYear,
                                const TEntryList<TEntryUserGroup>& groups)
{
    UnitRun::Run(*this, [&] { DoClosingFiscalYear(workplaceId, firstYear, endYear, groups); });
}

void TLedger::DoClosingFiscalYear(const QString& workplaceId, int firstYear, int endYear,
                                  const TEntryList<TEntryUserGroup>& groups)
{
    // All the closing's writes, including the setting updates, must fall into one transaction, so
    // this demands one to be open.
    RequireTransaction();
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString closingGroups = configuration->GetConfig(TLedgerConstants::ManagerClassName(), workplaceId,
                                                           TLedgerConstants::ClosingUserGroupsKey());
    // The check uses the groups passed in, not the current user's groups, against the workplace's
    // closing setting.
    if (!IsAnyGroupInList(groups, closingGroups))
        throw EAppError(fNoAccessRightToDoClosing);
    ExecSQL(TSql::Fill(kGuardClosing, {TSql::Text(workplaceId)}));
    // Refused before any write: an empty setting would carry onto an empty account id.
    ProfitAccount(workplaceId, TLedgerConstants::CurrentProfitAccountKey());
    ProfitAccount(workplaceId, TLedgerConstants::LastYearProfitAccountKey());
    // Opening balances still open belong to the years being closed; without them the next year
    // would start short.
    CloseUnclosedDataInitialization(workplaceId);
    // Clamped to 1 so that the progress division never divides by zero. When endYear is not above
    // firstYear, the loop does not run. With endYear three above firstYear, the progress shows 33,
    // 66 and 100.
    const int years = std::max(1, endYear - firstYear);
    for (int year = firstYear; year < endYear; ++year) {
        // Balances are carried before the profit. The carried rows exclude both profit accounts,
        // so RollOverProfit's clearing of the last-year account in the next year does not remove
        // them.
        const int carried = CarryForwardBalances(workplaceId, year);
        RollOverProfit(workplaceId, year);
        // The financial year moves forward year by year inside the same transaction, through the
        // _woc update.
        configuration->UpdateConfig_woc(TLedgerConstants::ManagerClassName(), workplaceId,
                                        TLedgerConstants::FinancialYearKey(), QString::number(year + 1));
        TManagerProgress::Show((year - firstYear + 1) * 100 / years,
                               FormatIntegers(fClosingProgressInfo, {year, carried}));
    }
    CloseUnclosedDataInitialization(workplaceId);
}

int TLedger::CarryForwardBalances(const QString& workplaceId, int year)
{
    // No rows means nothing is carried, and 0 is reported in the progress message.
    const auto rows = GetCarryForwardRows(workplaceId, year);
    if (!rows)
        return 0;
    for (const auto& row : *rows) {
        // Each row moves to month 0 of the next year, with its net on one side, and is written
        // with the add flag cleared.
        row->intYear = year + 1;
        row->intMonth = 0;
        SetNet(*row);
        AddEntry_woc(*row, false);
    }
    // The count of rows written; the progress message shows it.
    return static_cast<int>(rows->size());
}

std::unique_ptr<TEntryList<TEntryLedger>> TLedger::GetCarryForwardRows(const QString& workplaceId, int year)
{
    const QString profit = ProfitAccount(workplaceId, TLedgerConstants::CurrentProfitAccountKey());
    const QString lastYear = ProfitAccount(workplaceId, TLedgerConstants::LastYearProfitAccountKey());
    // The first place, "3%", leaves out accounts whose ids begin with "3". Both profit accounts
    // are left out as well, and the workplace is matched exactly.
    return ReadList(kClosingRowFields,
                    TSql::Fill(kCarryForwardRows, {TSql::Text("3%"), TSql::Text(lastYear), TSql::Text(profit),
                                                   TSql::Text(LikeEscaped(workplaceId)), TSql::Int(year)}));
}

void TLedger::RollOverProfit(const QString& workplaceId, int year)
{
    const QString lastYear = ProfitAccount(workplaceId, TLedgerConstants::LastYearProfitAccountKey());
    const auto rows = GetProfitRows(workplaceId, year);
    if (!rows)
        return;
    // The last-year account of the next year is cleared only when profit rows exist, and before
    // they are written.
    ClearAccountEntries(workplaceId, year + 1, lastYear);
    for (const auto& row : *rows) {
        row->intYear = year + 1;
        row->intMonth = 0;
        // After renaming, the current-profit and last-year rows of one object and subject share
        // one key. Both are written with the add flag set, unlike carried balances.
        row->szAccountId = lastYear;
        SetNet(*row);
        AddEntry_woc(*row, true);
    }
}

std::unique_ptr<TEntryList<TEntryLedger>> TLedger::GetProfitRows(const QString& workplaceId, int year)
{
    const QString profit = ProfitAccount(workplaceId, TLedgerConstants::CurrentProfitAccountKey());
    const QString lastYear = ProfitAccount(workplaceId, TLedgerConstants::LastYearProfitAccountKey());
    // Places, in order: escaped workplace, year, last-year account, current profit account.
    return ReadList(kClosingRowFields, TSql::Fill(kProfitRows, {TSql::Text(LikeEscaped(workplaceId)), TSql::Int(year),
                                                                TSql::Text(lastYear), TSql::Text(profit)}));
}

void TLedger::ClearAccountEntries(const QString& workplaceId, int year, const QString& accountId)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kClearAccountEntries, {TSql::Int(year), TSql::Text(accountId), TSql::Text(workplaceId)}));
}

void TLedger::CloseUnclosedDataInitialization(const QString& workplaceId)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kCloseUnclosed, {TSql::Text(workplaceId)}));
}

QString TLedger::ProfitAccount(const QString& workplaceId, const QString& settingKey)
{
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // The value is trimmed, so a setting of blanks counts as empty. It is refused with a message
    // that names the setting key.
    const QString account =
        configuration->GetConfig(TCommonConstants::ConfigurationOwner(), workplaceId, settingKey).trimmed();
    if (account.isEmpty())
        throw EAppError(QString(fClosingSettingIsEmpty).replace(QLatin1String("%s"), settingKey));
    return account;
}
