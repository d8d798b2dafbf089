/*
 * Reads the catalogue of grantable rights. Each reader fills its query with quoted text values,
 * opens it, and turns rows into entries through AccessRightFromRow, so every entry has the same
 * shape. GetEntry gives nullptr when no row matches.
 */
#include "admin/ManagerAccessRight.h"

#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM CRV_SYS_AccessRight WHERE szFormId = %s AND szAccessRightId = %s";
constexpr const char* kGetEntries = "SELECT * FROM CRV_SYS_AccessRight WHERE szFormId = %s";
constexpr const char* kGetFormIds = "SELECT DISTINCT szFormId FROM CRV_SYS_AccessRight ORDER BY szFormId";

// Copies the three columns of the current row into a new entry; it does not move the cursor.
std::unique_ptr<TEntryAccessRight> AccessRightFromRow(TQuery& q)
{
    auto e = std::make_unique<TEntryAccessRight>();
    e->szFormId = q.FieldByName("szFormId").AsString();
    e->szAccessRightId = q.FieldByName("szAccessRightId").AsString();
    e->szAccessRightName = q.FieldByName("szAccessRightName").AsString();
    return e;
}
}  // namespace
REGISTER_MANAGER(TAccessRight)

std::unique_ptr<TEntryAccessRight> TAccessRight::GetEntry(const QString& formId, const QString& accessRightId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntry, {TSql::Text(formId), TSql::Text(accessRightId)}));
    // Only the first row is read; the form and right ids select at most one row.
    return q->Eof() ? nullptr : AccessRightFromRow(*q);
}

std::unique_ptr<TAccessRightList> TAccessRight::GetEntries(const QString& formId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntries, {TSql::Text(formId)}));
    return ListFromQuery<TAccessRightList>(*q, AccessRightFromRow);
}

std::unique_ptr<QStringList> TAccessRight::GetFormIds()
{
    auto q = OpenQuery(kGetFormIds);
    // One id per distinct form, sorted by the query.
    return StringListFromQuery(*q, "szFormId");
}
