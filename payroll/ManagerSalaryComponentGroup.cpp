/*
 * Stores the company's salary component groups, keyed by one id, through stored procedures and a
 * view. Add and update share WriteEntry with the group field list. Delete commits or rolls back
 * one procedure call. The existence check reads a flag from a database function.
 */
#include "payroll/ManagerSalaryComponentGroup.h"

#include "framework/FactoryObject.h"

namespace {
// The three placeholders take the values kSalaryComponentGroupFields gives, in order, for both add
// and update.
constexpr const char* kAddEntry = "CALL SalaryComponentGroup_AddEntry(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL SalaryComponentGroup_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL SalaryComponentGroup_DeleteEntry(%s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_SalaryComponentGroup_SalaryComponentGroup WHERE szComponentGroupId = %s";
constexpr const char* kPairData =
    "SELECT szComponentGroupId FROM View_SalaryComponentGroup_SalaryComponentGroup ORDER BY szComponentGroupId";
constexpr const char* kIsExist = "SELECT SalaryComponentGroup_IsEntryExist(%s) AS isExist";
// The browser gets only the id, the brief and intViewSequencer, not every view column.
constexpr const char* kBrowse =
    "SELECT szComponentGroupId, szBrief, intViewSequencer FROM View_SalaryComponentGroup_SalaryComponentGroup "
    "WHERE (szComponentGroupId LIKE %s OR szBrief LIKE %s) %s ORDER BY szComponentGroupId";
}  // namespace
REGISTER_MANAGER(TSalaryComponentGroup)

void TSalaryComponentGroup::AddEntry(const TEntrySalaryComponentGroup& entry)
{
    WriteEntry(kSalaryComponentGroupFields, kAddEntry, entry);
}

void TSalaryComponentGroup::UpdateEntry(const TEntrySalaryComponentGroup& entry)
{
    WriteEntry(kSalaryComponentGroupFields, kUpdateEntry, entry);
}

void TSalaryComponentGroup::DeleteEntry(const QString& componentGroupId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(componentGroupId)})); });
}

std::unique_ptr<TEntrySalaryComponentGroup> TSalaryComponentGroup::GetEntry(const QString& componentGroupId)
{
    return ReadEntry(kSalaryComponentGroupFields, TSql::Fill(kGetEntry, {TSql::Text(componentGroupId)}));
}

std::unique_ptr<TPairList> TSalaryComponentGroup::GetPairDataEntries()
{
    return ReadPairs(kPairData, "szComponentGroupId");
}

bool TSalaryComponentGroup::IsEntryExist(const QString& componentGroupId)
{
    // The flag is read from the column aliased isExist.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(componentGroupId)}), "isExist");
}

// The groups belong to the company: the list's workplace filters nothing.
void TSalaryComponentGroup::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The keyword fills both LIKEs. The empty conditions name no workplace column, so groups are
    // listed regardless of workplace.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({})}), dataset);
}
