/*
 * Keeps the chart of accounts and the per-account currency and cash-flow-type mappings in the
 * database. Every statement is a template whose %s and %d places TSql::Fill fills in order. Writes
 * call stored procedures inside CommitOrRollback, and reads go through ReadEntry, SelectFlag,
 * SelectValue, ReadPairs or an opened query. LoadTexts has to run before any refusal is raised,
 * because the messages come from the member texts it fills. New and moved accounts store a
 * hierarchy text built by walking parent links upward with GetHierarchy.
 */
#include "ledger/ManagerCoa.h"

#include "framework/FactoryObject.h"

namespace {
// The keyword value fills all five LIKE places and the filter's conditions are inserted as the
// sixth; level-0 rows never appear.
constexpr const char* kBrowse =
    "SELECT * FROM View_Coa_ChartOfAccount WHERE (1 AND intLevel > 0) AND (szAccountId LIKE %s OR szAccountName "
    "LIKE %s OR intLevel LIKE %s OR intChildDigit LIKE %s OR szParentId LIKE %s) %s ORDER BY szAccountId";
// The prefix pattern also matches the parent id itself when that row has a level above 0.
constexpr const char* kBrowseChild =
    "SELECT * FROM CRV_GL_ChartOfAccount WHERE (1) AND (intLevel > 0) AND (szParentId LIKE %s)";
// Its seven places take kCoaFields.Values in field order, so the field map and this procedure's
// parameter list must stay aligned.
constexpr const char* kAddEntry = "CALL Coa_AddAccount(%s, %s, %s, %d, %s, %s, %s)";
constexpr const char* kAddCurrency = "CALL CoaCurrency_AddEntry(%s, %s)";
constexpr const char* kAddCashFlowType = "CALL CoaCashFlowType_AddEntry(%s, %s)";
constexpr const char* kDeleteEntry = "CALL Coa_DeleteAccount(%s)";
constexpr const char* kDeleteCurrency = "CALL CoaCurrency_DeleteEntry(%s)";
constexpr const char* kDeleteCashFlowType = "CALL CoaCashFlowType_DeleteEntry(%s)";
constexpr const char* kDeleteAllCurrency = "CALL CoaCurrency_DeleteAllEntry()";
constexpr const char* kDeleteAllCashFlowType = "CALL CoaCashFlowType_DeleteAllEntry()";
constexpr const char* kUpdateParent = "CALL Coa_UpdateParentAccount(%s, %s)";
constexpr const char* kUpdateNonParent = "CALL Coa_UpdateNonParentAccount(%s, %s, %s, %d, %s, %s, %s)";
constexpr const char* kUpdateCurrency = "CALL CoaCurrency_UpdateEntry(%s, %s)";
constexpr const char* kUpdateCashFlowType = "CALL CoaCashFlowType_UpdateEntry(%s, %s)";
constexpr const char* kBrowseCurrency =
    "SELECT szAccountId, szAccountName, szCurrencyId, szCurrencyName FROM View_CoaCurrency_CoaCurrency WHERE "
    "(szAccountId LIKE %s OR szAccountName LIKE %s OR szCurrencyId LIKE %s OR szCurrencyName LIKE %s) %s ORDER BY "
    "szAccountId";
constexpr const char* kBrowseCashFlowType =
    "SELECT szAccountId, szAccountName, szCashFlowTypeId FROM View_CoaCashFlowType_CoaCashFlowType WHERE "
    "(szAccountId LIKE %s OR szAccountName LIKE %s OR szCashFlowTypeId LIKE %s) %s ORDER BY szAccountId";
constexpr const char* kGetEntry = "SELECT * FROM View_Coa_ChartOfAccount WHERE szAccountId = %s";
constexpr const char* kIsHasChild = "SELECT Coa_IsHasChild(%s) AS isParent";
constexpr const char* kIsAccountExist = "SELECT Coa_IsAccountExist(%s) AS isExist";
constexpr const char* kAccountName = "SELECT szAccountName FROM CRV_GL_ChartOfAccount WHERE 1 AND szAccountId = %s";
constexpr const char* kParentId = "SELECT Coa_GetParentId(%s) AS szParentId";
constexpr const char* kIsActive = "SELECT Coa_IsActive(%s) AS isActive";
// Ordered by id, so that pick lists read like the chart.
constexpr const char* kAccountPairData =
    "SELECT szAccountId, szAccountName FROM CRV_GL_ChartOfAccount WHERE szAccountId LIKE %s AND isParent = 0 AND "
    "isActive = 1 ORDER BY szAccountId";
constexpr const char* kCurrencyId = "SELECT Coa_GetCurrencyId(%s) AS szCurrencyId";
constexpr const char* kGetCurrency = "SELECT * FROM View_CoaCurrency_CoaCurrency WHERE szAccountId = %s";
constexpr const char* kGetCashFlowType = "SELECT * FROM View_CoaCashFlowType_CoaCashFlowType WHERE szAccountId = %s";
constexpr const char* kIsCurrencyExist = "SELECT CoaCurrency_IsEntryExist(%s) AS isExist";
constexpr const char* kIsCashFlowTypeExist = "SELECT CoaCashFlowType_IsEntryExist(%s) AS isExist";
constexpr const char* kMaximumLevel = "SELECT Coa_GetMaximumLevel(%s) AS intMaxLevel";
constexpr const char* kMinimumLevel = "SELECT Coa_GetMinimumLevel(%s) AS intMinLevel";
// One row of levels beside each month; a chart read without months still gives its one row.
constexpr const char* kLevelsAndMonths =
    "SELECT l.intMinLevel, l.intMaxLevel, m.intSequenceId, m.szMonthId FROM (SELECT Coa_GetMinimumLevel(%s) AS "
    "intMinLevel, Coa_GetMaximumLevel(%s) AS intMaxLevel) l LEFT JOIN View_MonthOfYear_MonthOfYear m ON 1 = 1 "
    "ORDER BY m.intSequenceId";
constexpr const char* kHierarchy =
    "SELECT szParentId, (intLevel - 1) AS intLevel FROM CRV_GL_ChartOfAccount WHERE szAccountId = %s";

// The language text with its "%s" places filled in order.
QString FillPlaces(QString text, const QStringList& values)
{
    // Each search starts after the value just inserted, so a value that itself contains "%s" is
    // not filled again. Extra values are dropped once the places run out, and unfilled places stay
    // as "%s". Example: "%s under %s" with {"A", "B"} gives "A under B".
    qsizetype at = 0;
    for (const QString& v : values) {
        at = text.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        text.replace(at, 2, v);
        at += v.size();
    }
    return text;
}

// The server's rule too (Coa_IsIdUnderParent): checked here first, so the user reads both ids.
bool IsIdUnderParent(const QString& accountId, const QString& parentId)
{
    // Example: "110101" under "1101" passes; "1101" under "1101" fails because the id must be
    // longer; "1201" under "11" fails; an empty parent accepts any non-empty id.
    return accountId.size() > parentId.size() && accountId.startsWith(parentId);
}

TSqlValue Prefix(const QString& prefix)
{
    // A LIKE pattern for ids starting with the prefix; an empty prefix matches every id, and "_"
    // or "%" inside the prefix act as wildcards.
    return TSql::Text(prefix + QLatin1Char('%'));
}
}  // namespace
REGISTER_MANAGER(TCoa)

void TCoa::LoadTexts()
{
    fRequestedDataCannotBeFetched = Text(QStringLiteral("Exception__RequestedDataCannotBeFetched"));
    fNonEditableEntry = Text(QStringLiteral("Exception__NonEditableEntry"));
    fParentEntryCannotBeDeleted = Text(QStringLiteral("Exception__ParentEntryCannotBeDeleted"));
    fInvalidNewAccountId = Text(QStringLiteral("Exception__InvalidNewAccountId"));
    fIdOutsideParent = Text(QStringLiteral("Exception__AccountIdOutsideParent"));
}

void TCoa::RequireIdUnderParent(const TEntryCoa& entry) const
{
    if (!IsIdUnderParent(entry.Key, entry.szParentId))
        throw EAppError(FillPlaces(fIdOutsideParent, {entry.Key, entry.szParentId}));
}

void TCoa::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, filter.Conditions({})}), dataset);
}

void TCoa::PrepareDataBrowserChildAccount(TQuery& dataset, const QString& parentId)
{
    ReopenQuery(TSql::Fill(kBrowseChild, {Prefix(parentId)}), dataset);
}

void TCoa::AddEntry(const TEntryCoa& entry)
{
    // Checked before the transaction opens, so a misplaced id is refused without touching the
    // database.
    RequireIdUnderParent(entry);
    CommitOrRollback([&] {
        TEntryCoa stored = entry;
        stored.isParent = false;  // the database marks parents when children arrive
        // Read inside the same transaction as the insert; HierarchyUnder shows the text that is
        // built.
        stored.szHierarchy = HierarchyUnder(entry.szParentId);
        ExecSQL(TSql::Fill(QString::fromLatin1(kAddEntry), kCoaFields.Values(stored)));
    });
}

void TCoa::AddEntryCurrency(const TEntryCoaCurrency& entry)
{
    WriteEntry(kCoaCurrencyFields, kAddCurrency, entry);
}

void TCoa::AddEntryCashFlowType(const TEntryCoaCashFlowType& entry)
{
    WriteEntry(kCoaCashFlowTypeFields, kAddCashFlowType, entry);
}

void TCoa::DeleteEntry(const QString& accountId)
{
    CommitOrRollback([&] {
        // The account is re-read inside the transaction so the refusals judge its current row; the
        // checks run in the order missing, default, parent.
        const auto account = GetEntry(accountId);
        if (!account)
            throw EAppError(fRequestedDataCannotBeFetched);
        if (account->isDefault)
            throw EAppError(FillPlaces(fNonEditableEntry, {account->Key, account->szAccountName}));
        if (account->isParent)
            throw EAppError(FillPlaces(fParentEntryCannotBeDeleted, {account->Key, account->szAccountName}));
        // Only reached when none of the three checks threw, so a default or parent account is
        // never passed to the procedure.
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(accountId)}));
    });
}

void TCoa::DeleteEntryCurrency(const QString& accountId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteCurrency, {TSql::Text(accountId)})); });
}

void TCoa::DeleteEntryCashFlowType(const QString& accountId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteCashFlowType, {TSql::Text(accountId)})); });
}

void TCoa::DeleteAllEntriesCurrency()
{
    // Clears the currency mapping of every account in one call.
    CommitOrRollback([&] { ExecSQL(QString::fromLatin1(kDeleteAllCurrency)); });
}

void TCoa::DeleteAllEntriesCashFlowType()
{
    CommitOrRollback([&] { ExecSQL(QString::fromLatin1(kDeleteAllCashFlowType)); });
}

void TCoa::UpdateEntry(const TEntryCoa& entry, const QString& oldAccountId)
{
    CommitOrRollback([&] {
        const auto stored = GetEntry(oldAccountId);
        if (!stored)
            throw EAppError(fRequestedDataCannotBeFetched);
        // A parent account can only be renamed; the id, parent, child digits and active flag given
        // in the entry are ignored.
        if (stored->isParent) {
            ExecSQL(TSql::Fill(kUpdateParent, {TSql::Text(oldAccountId), TSql::Text(entry.szAccountName)}));
            return;
        }
        // Refuses the old id as the new parent, which the id-under-parent rule alone would accept:
        // new id "11010" with parent "1101" passes that rule when "1101" is the old id.
        if (entry.szParentId == oldAccountId)
            throw EAppError(fInvalidNewAccountId);
        RequireIdUnderParent(entry);
        // The hierarchy is rebuilt from the new parent, so moving an account changes its stored
        // ancestors. The values follow the procedure's seven places: old id, new id, name, child
        // digits, active flag, parent, hierarchy.
        ExecSQL(TSql::Fill(kUpdateNonParent,
                           {TSql::Text(oldAccountId), TSql::Text(entry.Key), TSql::Text(entry.szAccountName),
                            TSql::Int(entry.intChildDigit), TSql::Bool(entry.isActive), TSql::Text(entry.szParentId),
                            TSql::Text(HierarchyUnder(entry.szParentId))}));
    });
}

void TCoa::UpdateEntryCurrency(const TEntryCoaCurrency& entry)
{
    WriteEntry(kCoaCurrencyFields, kUpdateCurrency, entry);
}

void TCoa::UpdateEntryCashFlowType(const TEntryCoaCashFlowType& entry)
{
    WriteEntry(kCoaCashFlowTypeFields, kUpdateCashFlowType, entry);
}

void TCoa::PrepareDataBrowserCurrency(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The keyword fills the four LIKE places and the filter conditions come fifth.
    ReopenQuery(TSql::Fill(kBrowseCurrency, {k, k, k, k, filter.Conditions({})}), dataset);
}

void TCoa::PrepareDataBrowserCashFlowType(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Three keyword places here, with the conditions fourth.
    ReopenQuery(TSql::Fill(kBrowseCashFlowType, {k, k, k, filter.Conditions({})}), dataset);
}

std::unique_ptr<TEntryCoa> TCoa::GetEntry(const QString& accountId)
{
    // Callers in this file treat a null result as a missing account.
    return ReadEntry(kCoaFields, TSql::Fill(kGetEntry, {TSql::Text(accountId)}));
}

bool TCoa::IsHasChild(const QString& accountId)
{
    return SelectFlag(TSql::Fill(kIsHasChild, {TSql::Text(accountId)}), "isParent");
}

bool TCoa::IsAccountExist(const QString& accountId)
{
    return SelectFlag(TSql::Fill(kIsAccountExist, {TSql::Text(accountId)}), "isExist");
}

QString TCoa::GetAccountName(const QString& accountId)
{
    return SelectValue(TSql::Fill(kAccountName, {TSql::Text(accountId)}), "szAccountName");
}

QString TCoa::GetParentId(const QString& accountId)
{
    return SelectValue(TSql::Fill(kParentId, {TSql::Text(accountId)}), "szParentId");
}

bool TCoa::IsActive(const QString& accountId)
{
    return SelectFlag(TSql::Fill(kIsActive, {TSql::Text(accountId)}), "isActive");
}

std::unique_ptr<TPairList> TCoa::GetAccountPairData(const QString& prefix)
{
    return ReadPairs(TSql::Fill(kAccountPairData, {Prefix(prefix)}), "szAccountId", "szAccountName");
}

QString TCoa::GetCurrencyId(const QString& accountId)
{
    return SelectValue(TSql::Fill(kCurrencyId, {TSql::Text(accountId)}), "szCurrencyId");
}

std::unique_ptr<TEntryCoaCurrency> TCoa::GetEntryCurrency(const QString& accountId)
{
    return ReadEntry(kCoaCurrencyFields, TSql::Fill(kGetCurrency, {TSql::Text(accountId)}));
}

std::unique_ptr<TEntryCoaCashFlowType> TCoa::GetEntryCashFlowType(const QString& accountId)
{
    return ReadEntry(kCoaCashFlowTypeFields, TSql::Fill(kGetCashFlowType, {TSql::Text(accountId)}));
}

bool TCoa::IsEntryCurrencyExist(const QString& accountId)
{
    return SelectFlag(TSql::Fill(kIsCurrencyExist, {TSql::Text(accountId)}), "isExist");
}

bool TCoa::IsEntryCashFlowTypeExist(const QString& accountId)
{
    return SelectFlag(TSql::Fill(kIsCashFlowTypeExist, {TSql::Text(accountId)}), "isExist");
}

int TCoa::GetMaximumLevel(const QString& prefix)
{
    // QString::toInt yields 0 for an empty or non-numeric value, so such a value reads as level 0.
    return SelectValue(TSql::Fill(kMaximumLevel, {Prefix(prefix)}), "intMaxLevel").toInt();
}

int TCoa::GetMinimumLevel(const QString& prefix)
{
    return SelectValue(TSql::Fill(kMinimumLevel, {Prefix(prefix)}), "intMinLevel").toInt();
}

TCoaLevelsAndMonths TCoa::GetLevelsAndMonths(const QString& prefix)
{
    const TSqlValue pattern = Prefix(prefix);
    // The same prefix pattern fills both level functions.
    auto q = OpenQuery(TSql::Fill(kLevelsAndMonths, {pattern, pattern}));
    TCoaLevelsAndMonths result;
    // No row at all leaves the default result.
    if (q->Eof())
        return result;
    // The levels are taken from the first row; every row carries the same pair.
    result.MinimumLevel = q->FieldByName("intMinLevel").AsInteger();
    result.MaximumLevel = q->FieldByName("intMaxLevel").AsInteger();
    for (; !q->Eof(); q->Next()) {
        // A chart read without months gives one row whose month columns are null. That row is
        // skipped, so Months stays null when there are no months.
        if (q->FieldByName("intSequenceId").IsNull())
            continue;
        if (!result.Months)
            result.Months = std::make_unique<TPairList>();
        result.Months->push_back(std::make_unique<TEntryPairData>(q->FieldByName("intSequenceId").AsString(),
                                                                  q->FieldByName("szMonthId").AsString()));
    }
    return result;
}

QString TCoa::GetHierarchy(const QString& accountId)
{
    auto q = OpenQuery(TSql::Fill(kHierarchy, {TSql::Text(accountId)}));
    // An unknown account ends the walk with an empty text.
    if (q->Eof())
        return QString();
    const QString parentId = q->FieldByName("szParentId").AsString();
    // Example: X at level 3 has parent P at level 2, P has parent Q at level 1, and Q has parent R
    // at level 0. The walk gives "P," + ("Q," + "R"), that is "P,Q,R". Recursion stops at an
    // account of level 1 after adding its parent.
    if (q->FieldByName("intLevel").AsInteger() > 0)
        return parentId + QLatin1Char(',') + GetHierarchy(parentId);
    return parentId;
}

QString TCoa::HierarchyUnder(const QString& parentId)
{
    // For a new account under P from that example the stored text is "P,Q,R"; an unknown parent
    // gives the parent id followed by a lone comma.
    return parentId + QLatin1Char(',') + GetHierarchy(parentId);
}
