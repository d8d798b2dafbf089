/*
 * Keeps the user groups and the rights granted to them, each action a SQL template from the table
 * above filled by TSql::Fill. Reads go through ReadList, ReadEntry or OpenQuery. Writes run inside
 * CommitOrRollback, so a thrown EAppError undoes everything that block did. AddAllowedRows_woc
 * needs a transaction already open and is called only from inside AddAccessRights and
 * SaveAccessRights. Before any grant is written, RequireRightsOfForm stops a user outside the
 * administrator group from granting rights on the rights screens.
 */
#include "admin/ManagerGroup.h"

#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
// The keyword fills both LIKE slots, and the third %s takes the filter's extra conditions as they
// are.
constexpr const char* kPrepareDataBrowser =
    "SELECT * FROM CRV_SYS_Group WHERE szGroupId LIKE %s OR szDescription LIKE %s %s";
constexpr const char* kGetEntries = "SELECT * FROM CRV_SYS_Group";
constexpr const char* kGetEntry = "SELECT * FROM CRV_SYS_Group WHERE szGroupId = %s";
constexpr const char* kAddEntry = "INSERT INTO CRV_SYS_Group(szGroupId, szDescription) VALUES(%s, %s)";
constexpr const char* kUpdateEntry = "UPDATE CRV_SYS_Group SET szDescription = %s WHERE szGroupId = %s";
constexpr const char* kDeleteEntry = "CALL Group_DeleteGroup(%s)";
constexpr const char* kDeleteAllEntries = "CALL Group_ClearAllGroup()";
constexpr const char* kGetAccessRights =
    "SELECT * FROM CRV_SYS_GroupAccessRight WHERE szGroupId = %s AND szFormId = %s";
constexpr const char* kDeleteAccessRights = "CALL Group_DeleteGroupAccessRights(%s, %s)";
constexpr const char* kAddAccessRight = "CALL Group_AddGroupAccessRight(%s, %s, %s)";
constexpr const char* kIsDefaultGroup = "SELECT Group_IsDefaultGroup(%s) AS isDefault";

// True when a user is logged on and none of his groups is the administrator group.
bool IsNonAdministrator(const TEntryUser* user)
{
    // With no user logged on this gives false, so RequireRightsOfForm then lets the rights screens
    // through.
    if (!user)
        return false;
    // Null entries in the group list are skipped, and the administrator id matches in any case.
    for (const auto& group : user->Groups)
        if (group && group->szGroupId.compare(TGroupConstants::AdministratorGroupId(), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}
}  // namespace
REGISTER_MANAGER(TGroup)

void TGroup::LoadTexts()
{
    // Both messages stay empty until this runs, and DeleteEntry and RequireRightsOfForm throw
    // them.
    fDeleteFailedDefaultGroup = Text("MessageError__DeleteFailedDefaultGroup");
    fRightsScreenForAdministratorsOnly = Text("MessageError__RightsScreenForAdministratorsOnly");
}

void TGroup::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kPrepareDataBrowser, {keyword, keyword, filter.Conditions({})}), dataset);
}

std::unique_ptr<TGroupList> TGroup::GetEntries()
{
    return ReadList(kGroupFields, kGetEntries);
}

std::unique_ptr<TEntryGroup> TGroup::GetEntry(const QString& groupId)
{
    return ReadEntry(kGroupFields, TSql::Fill(kGetEntry, {TSql::Text(groupId)}));
}

void TGroup::AddEntry(const TEntryGroup& entry)
{
    WriteEntry(kGroupFields, kAddEntry, entry);
}

void TGroup::UpdateEntry(const TEntryGroup& entry)
{
    CommitOrRollback([&] {
        // The row is found by entry.Key and only the description changes, so the group id itself
        // cannot be renamed here.
        ExecSQL(TSql::Fill(kUpdateEntry, {TSql::Text(entry.szDescription), TSql::Text(entry.Key)}));
    });
}

void TGroup::DeleteEntry(const QString& groupId)
{
    CommitOrRollback([&] {
        // The default-group test runs in the same transaction as the delete, and throwing rolls it
        // back before anything is removed.
        if (IsDefaultGroup(groupId))
            throw EAppError(fDeleteFailedDefaultGroup);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(groupId)}));
    });
}

void TGroup::DeleteAllEntries()
{
    CommitOrRollback([&] { ExecSQL(kDeleteAllEntries); });
}

std::unique_ptr<TGroupAccessRightList> TGroup::GetAccessRights(const QString& groupId, const QString& formId)
{
    auto q = OpenQuery(TSql::Fill(kGetAccessRights, {TSql::Text(groupId), TSql::Text(formId)}));
    return ListFromQuery<TGroupAccessRightList>(*q, [](TQuery& row) {
        auto e = std::make_unique<TEntryGroupAccessRight>();
        e->szGroupId = row.FieldByName("szGroupId").AsString();
        e->szFormId = row.FieldByName("szFormId").AsString();
        e->szAccessRightId = row.FieldByName("szAccessRightId").AsString();
        return e;
    });
}

void TGroup::DeleteAccessRights(const QString& groupId, const QString& formId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteAccessRights, {TSql::Text(groupId), TSql::Text(formId)})); });
}

void TGroup::AddAllowedRows_woc(TQuery& grants)
{
    RequireTransaction();
    // All forms are checked before any insert, so one forbidden row rejects the whole table and
    // nothing is written.
    for (grants.First(); !grants.Eof(); grants.Next())
        RequireRightsOfForm(grants.FieldByName("szFormId").AsString());
    for (grants.First(); !grants.Eof(); grants.Next()) {
        // Rows whose isAllowed is false are left out, so only granted rights get a row.
        if (!grants.FieldByName("isAllowed").AsBoolean())
            continue;
        ExecSQL(TSql::Fill(kAddAccessRight, {TSql::Text(grants.FieldByName("szGroupId").AsString()),
                                             TSql::Text(grants.FieldByName("szFormId").AsString()),
                                             TSql::Text(grants.FieldByName("szAccessRightId").AsString())}));
    }
}

void TGroup::AddAccessRights(TQuery& grants)
{
    CommitOrRollback([&] { AddAllowedRows_woc(grants); });
}

void TGroup::SaveAccessRights(TQuery& grants)
{
    CommitOrRollback([&] {
        // Every row carries the same group and form; an empty table names none, so nothing goes.
        QString groupId, formId;
        grants.First();
        if (!grants.Eof()) {
            groupId = grants.FieldByName("szGroupId").AsString();
            formId = grants.FieldByName("szFormId").AsString();
        }
        // The check comes before the delete, so a forbidden form keeps its old rights.
        RequireRightsOfForm(formId);
        // Saving replaces all rights: for group G and form F, every G/F right is deleted and then
        // only the allowed rows go back in.
        ExecSQL(TSql::Fill(kDeleteAccessRights, {TSql::Text(groupId), TSql::Text(formId)}));
        AddAllowedRows_woc(grants);
    });
}

bool TGroup::IsDefaultGroup(const QString& groupId)
{
    return SelectFlag(TSql::Fill(kIsDefaultGroup, {TSql::Text(groupId)}), "isDefault");
}

void TGroup::RequireRightsOfForm(const QString& formId) const
{
    // A right to grant rights must not let a user widen his own grip on the rights screens.
    for (const QString& screen : TGroupConstants::RightsScreenFormIds())
        if (formId.compare(screen, Qt::CaseInsensitive) == 0 && IsNonAdministrator(CurrentUser()))
            throw EAppError(fRightsScreenForAdministratorsOnly);
}
