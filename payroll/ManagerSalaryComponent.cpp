/*
 * Stores the company's salary components, keyed by one id, through stored procedures and a view.
 * Add and update both go through WriteEntry with the same field list. Delete runs one procedure
 * call inside a commit-or-rollback. The existence check asks a database function for a flag.
 */
#include "payroll/ManagerSalaryComponent.h"

#include "framework/FactoryObject.h"

namespace {
// The thirteen placeholders are filled in order from the values kSalaryComponentFields gives. Add
// and update share that shape, so a field added to the list needs a placeholder in both
// statements.
constexpr const char* kAddEntry = "CALL SalaryComponent_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL SalaryComponent_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL SalaryComponent_DeleteEntry(%s)";
constexpr const char* kGetEntry = "SELECT * FROM View_SalaryComponent_SalaryComponent WHERE szSalaryComponentId = %s";
constexpr const char* kIsExist = "SELECT SalaryComponent_IsEntryExist(%s) AS isExist";
constexpr const char* kPairData =
    "SELECT szSalaryComponentId FROM View_SalaryComponent_SalaryComponent ORDER BY szSalaryComponentId";
constexpr const char* kBrowse =
    "SELECT * FROM View_SalaryComponent_SalaryComponent WHERE (szSalaryComponentId LIKE %s OR szBrief LIKE %s) %s "
    "ORDER BY szSalaryComponentId";
}  // namespace
REGISTER_MANAGER(TSalaryComponent)

void TSalaryComponent::AddEntry(const TEntrySalaryComponent& entry)
{
    WriteEntry(kSalaryComponentFields, kAddEntry, entry);
}

void TSalaryComponent::UpdateEntry(const TEntrySalaryComponent& entry)
{
    WriteEntry(kSalaryComponentFields, kUpdateEntry, entry);
}

void TSalaryComponent::DeleteEntry(const QString& salaryComponentId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(salaryComponentId)})); });
}

std::unique_ptr<TEntrySalaryComponent> TSalaryComponent::GetEntry(const QString& salaryComponentId)
{
    return ReadEntry(kSalaryComponentFields, TSql::Fill(kGetEntry, {TSql::Text(salaryComponentId)}));
}

bool TSalaryComponent::IsEntryExist(const QString& salaryComponentId)
{
    // SelectFlag reads the flag from the column aliased isExist.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(salaryComponentId)}), "isExist");
}

std::unique_ptr<TPairList> TSalaryComponent::GetPairDataEntries()
{
    // The statement has no placeholders and is passed as it stands.
    return ReadPairs(kPairData, "szSalaryComponentId");
}

// The components belong to the company: the list's workplace filters nothing.
void TSalaryComponent::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The keyword is passed twice, once to match the id and once to match the brief. Conditions
    // gets no workplace column, so only the other filter conditions fill the third placeholder.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({})}), dataset);
}
