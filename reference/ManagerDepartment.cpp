/*
 * Implements TDepartment by filling fixed SQL templates with TSql::Fill and handing them to
 * inherited helpers. ReopenQuery refreshes a browse dataset, WriteEntry and CommitOrRollback run
 * writes, and OpenQuery, ReadPairs, SelectValue and SelectFlag read results back. Every lookup and
 * delete is keyed by workplace id, since the same department id can occur in several workplaces.
 * The argument list in each method must hold exactly one value per %s slot of its template, in
 * slot order.
 */
#include "reference/ManagerDepartment.h"

#include "framework/FactoryObject.h"

namespace {
// The same keyword value fills both LIKE slots, so a match on either the id or the name keeps the
// row. The last %s takes the filter's extra conditions.
constexpr const char* kBrowse =
    "SELECT * FROM View_Department_Department WHERE 1 AND (szDepartmentId LIKE %s OR szDepartmentName LIKE %s) %s";
constexpr const char* kAddEntry = "CALL Department_AddDepartment(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Department_UpdateDepartment(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Department_DeleteDepartment(%s, %s)";
constexpr const char* kGetEntries =
    "SELECT CRV_GEN_Department.*, CRV_GEN_Workplace.szWpName AS szWpName_J FROM CRV_GEN_Department "
    "LEFT JOIN CRV_GEN_Workplace ON CRV_GEN_Department.szWorkplaceId = CRV_GEN_Workplace.szWorkplaceId "
    "WHERE CRV_GEN_Department.szWorkplaceId = %s";
constexpr const char* kPairData =
    "SELECT szDepartmentId, szDepartmentName FROM CRV_GEN_Department WHERE szWorkplaceId = %s ORDER BY "
    "szDepartmentName";
constexpr const char* kDepartmentName = "SELECT Department_GetDepartmentName(%s, %s) AS szDepartmentName";
constexpr const char* kIsExist = "SELECT Department_IsDepartmentExist(%s, %s) AS isExist";
}  // namespace
REGISTER_MANAGER(TDepartment)

void TDepartment::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The designated initializer names szWorkplaceId as the view column for the filter's workplace
    // condition.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TDepartment::AddEntry(const TEntryDepartment& entry)
{
    WriteEntry(kDepartmentFields, kAddEntry, entry);
}

void TDepartment::UpdateEntry(const TEntryDepartment& entry)
{
    WriteEntry(kDepartmentFields, kUpdateEntry, entry);
}

void TDepartment::DeleteEntry(const QString& workplaceId, const QString& departmentId)
{
    // The delete runs inside the lambda given to CommitOrRollback. Both key parts go as text,
    // workplace first, matching the procedure's argument order.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(departmentId)})); });
}

std::unique_ptr<TEntryList<TEntryDepartment>> TDepartment::GetEntries(const QString& workplaceId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntries, {TSql::Text(workplaceId)}));
    // No rows gives nullptr, not an empty list, so callers must test the pointer before iterating.
    if (q->IsEmpty())
        return nullptr;
    auto list = std::make_unique<TEntryList<TEntryDepartment>>();
    for (q->First(); !q->Eof(); q->Next()) {
        // FromRow fills the entry from the department table's own columns. The workplace name
        // comes from the join and is copied in afterwards.
        auto entry = kDepartmentFields.FromRow(*q);
        entry->szWpName = q->FieldByName("szWpName_J").AsString();  // the joined name's alias
        list->push_back(std::move(entry));
    }
    return list;
}

std::unique_ptr<TPairList> TDepartment::GetEntryPairData(const QString& workplaceId)
{
    // Rows arrive sorted by department name, and the id and name columns are named to ReadPairs in
    // that order.
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), "szDepartmentId", "szDepartmentName");
}

void TDepartment::GetDepartmentName(const QString& workplaceId, const QString& departmentId, QString& name)
{
    // The database function does the lookup, and its result is read back through the
    // szDepartmentName alias.
    name = SelectValue(TSql::Fill(kDepartmentName, {TSql::Text(workplaceId), TSql::Text(departmentId)}),
                       "szDepartmentName");
}

bool TDepartment::IsEntryExist(const QString& workplaceId, const QString& departmentId)
{
    // The function's result is aliased isExist so that SelectFlag can read it by name.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(departmentId)}), "isExist");
}
