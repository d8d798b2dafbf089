/*
 * Implements TDivision on the same fill-then-run pattern as the other reference managers: fixed
 * SQL templates are filled by TSql::Fill and passed to inherited helpers for browsing, writing and
 * reading. A division is addressed by up to three keys, always passed in the order workplace,
 * department, division, which matches the placeholders of the procedures and functions. GetEntries
 * adds the department and workplace names from joined tables on top of the division's own columns.
 */
#include "reference/ManagerDivision.h"

#include "framework/FactoryObject.h"

namespace {
// One keyword value fills all four LIKE slots, so a match on the department or division id or name
// keeps the row. The fifth %s takes the filter conditions.
constexpr const char* kBrowse =
    "SELECT * FROM View_Division_Division WHERE 1 AND (szDepartmentId LIKE %s OR szDepartmentName LIKE %s OR "
    "szDivisionId LIKE %s OR szDivisionName LIKE %s) %s";
constexpr const char* kAddEntry = "CALL Division_AddDivision(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Division_UpdateDivision(%s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Division_DeleteDivision(%s, %s, %s)";
// The department is joined on workplace and id: the same department id names other departments
// in other workplaces.
constexpr const char* kGetEntries =
    "SELECT CRV_GEN_Division.*, CRV_GEN_Department.szDepartmentName AS szDepartmentName_J, "
    "CRV_GEN_Workplace.szWpName AS szWpName_J FROM CRV_GEN_Division "
    "LEFT JOIN CRV_GEN_Department ON CRV_GEN_Division.szWorkplaceId = CRV_GEN_Department.szWorkplaceId "
    "AND CRV_GEN_Division.szDepartmentId = CRV_GEN_Department.szDepartmentId "
    "LEFT JOIN CRV_GEN_Workplace ON CRV_GEN_Division.szWorkplaceId = CRV_GEN_Workplace.szWorkplaceId "
    "WHERE CRV_GEN_Division.szWorkplaceId = %s AND CRV_GEN_Division.szDepartmentId = %s";
constexpr const char* kPairData =
    "SELECT szDivisionId, szDivisionName FROM CRV_GEN_Division WHERE szWorkplaceId = %s AND szDepartmentId = %s "
    "ORDER BY szDivisionName";
constexpr const char* kDivisionName = "SELECT Division_GetDivisionName(%s, %s, %s) AS szDivisionName";
constexpr const char* kIsExist = "SELECT Division_IsDivisionExist(%s, %s, %s) AS isExist";
}  // namespace
REGISTER_MANAGER(TDivision)

void TDivision::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The list must hold five values for the five placeholders: four keyword copies, then the
    // conditions.
    ReopenQuery(
        TSql::Fill(kBrowse, {keyword, keyword, keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}),
        dataset);
}

void TDivision::AddEntry(const TEntryDivision& entry)
{
    // kDivisionFields supplies the four procedure arguments through WriteEntry. Add and Update
    // share that field list, so both procedures must take their arguments in the same order.
    WriteEntry(kDivisionFields, kAddEntry, entry);
}

void TDivision::UpdateEntry(const TEntryDivision& entry)
{
    WriteEntry(kDivisionFields, kUpdateEntry, entry);
}

void TDivision::DeleteEntry(const QString& workplaceId, const QString& departmentId, const QString& divisionId)
{
    CommitOrRollback([&] {
        // The keys go workplace, department, division, the order the delete procedure's three
        // placeholders expect.
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(departmentId), TSql::Text(divisionId)}));
    });
}

std::unique_ptr<TEntryList<TEntryDivision>> TDivision::GetEntries(const QString& workplaceId,
                                                                  const QString& departmentId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntries, {TSql::Text(workplaceId), TSql::Text(departmentId)}));
    // An empty result yields nullptr rather than an empty list.
    if (q->IsEmpty())
        return nullptr;
    auto list = std::make_unique<TEntryList<TEntryDivision>>();
    for (q->First(); !q->Eof(); q->Next()) {
        // FromRow builds the entry from the division's columns first. The joined names are then
        // assigned over it, so they replace any value FromRow set for those members.
        auto entry = kDivisionFields.FromRow(*q);
        entry->szWpName = q->FieldByName("szWpName_J").AsString();  // the joined names' aliases
        entry->szDepartmentName = q->FieldByName("szDepartmentName_J").AsString();
        list->push_back(std::move(entry));
    }
    return list;
}

std::unique_ptr<TPairList> TDivision::GetEntryPairData(const QString& workplaceId, const QString& departmentId)
{
    // Pairs are limited to one department of one workplace and sorted by division name.
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId), TSql::Text(departmentId)}), "szDivisionId",
                     "szDivisionName");
}

void TDivision::GetDivisionName(const QString& workplaceId, const QString& departmentId, const QString& divisionId,
                                QString& name)
{
    // The name comes from a database function keyed by all three ids and is read back through its
    // szDivisionName alias.
    name = SelectValue(
        TSql::Fill(kDivisionName, {TSql::Text(workplaceId), TSql::Text(departmentId), TSql::Text(divisionId)}),
        "szDivisionName");
}

bool TDivision::IsEntryExist(const QString& workplaceId, const QString& departmentId, const QString& divisionId)
{
    // Existence is decided by the database function, and SelectFlag reads its isExist alias.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(departmentId), TSql::Text(divisionId)}),
                      "isExist");
}
