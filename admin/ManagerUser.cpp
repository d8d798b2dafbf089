/*
 * Manages user accounts, their groups, their password history and their log-on state through SQL
 * templates filled by TSql::Fill. User reads share one SELECT with a workplace join, to which
 * SelectUser appends a WHERE fragment. Writes run in CommitOrRollback, and the _woc helper needs a
 * transaction already open. Passwords are stored only as TPasswordHash hashes, one history row per
 * change, and the row with the highest sequence is the current password. Logging on takes two
 * calls: TryLogon counts the try and checks the password, then Logon checks the expiry, records
 * the log-on and loads the user with their groups.
 */
#include "admin/ManagerUser.h"

#include <QStringList>

#include "admin/PasswordHash.h"
#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
// The trailing space lets a WHERE fragment be appended directly. Because of the LEFT JOIN, a user
// whose workplace is missing still appears, with a null szWorkplaceName_J.
constexpr const char* kSelectUser =
    "SELECT CRV_SYS_User.*, CRV_GEN_Workplace.szWpName AS szWorkplaceName_J FROM CRV_SYS_User LEFT JOIN "
    "CRV_GEN_Workplace ON CRV_SYS_User.szWorkplaceId = CRV_GEN_Workplace.szWorkplaceId ";
// The keyword fills the four LIKE slots, and the last %s takes the filter's conditions.
constexpr const char* kPrepareDataBrowser =
    "WHERE TRUE AND CRV_SYS_User.szUserId LIKE %s OR CRV_SYS_User.szName LIKE %s OR CRV_SYS_User.szWorkplaceId LIKE %s "
    "OR CRV_GEN_Workplace.szWpName LIKE %s %s";
constexpr const char* kGetEntry = "WHERE CRV_SYS_User.szUserId = %s";
// The six values come from kUserFields.Values in field order, so that order must follow the
// table's columns.
constexpr const char* kInsertUser = "INSERT INTO CRV_SYS_User VALUES(%s, %s, %s, %s, %s, %s)";
// The hash is made by TPasswordHash; the password itself never enters a statement. The row takes the
// next place of the user's history: two changes at once collide on that place on one server and on
// a cluster alike, instead of both counting as the newest.
constexpr const char* kInsertPassword =
    "INSERT INTO CRV_SYS_UserPasswordHistory(szUserId, szHash, dtmDate, intUserSequence) SELECT %s, %s, %s, "
    "COALESCE(MAX(intUserSequence), 0) + 1 FROM CRV_SYS_UserPasswordHistory WHERE szUserId = %s";
// Only the user id is set, and the other columns of the row take their defaults.
constexpr const char* kInsertInfo = "INSERT INTO CRV_SYS_UserInfo(szUserId) VALUES(%s)";
constexpr const char* kInsertGroup = "INSERT INTO CRV_SYS_UserGroup VALUES(%s, %s)";
constexpr const char* kUpdateUser =
    "UPDATE CRV_SYS_User SET szName = %s, szWorkplaceId = %s, dtmExpired = %s, szEmployeeId = %s WHERE szUserId = %s";
constexpr const char* kDeleteGroups = "DELETE FROM CRV_SYS_UserGroup WHERE szUserId = %s";
constexpr const char* kDeleteUser = "DELETE FROM CRV_SYS_User WHERE szUserId = %s";
constexpr const char* kClearAllUser = "CALL User_ClearAllUser()";
// Is the user the only one left in a default group (ADMINISTRATOR)? Then nobody could administer.
constexpr const char* kIsLastAdministrator =
    "SELECT COUNT(*) AS intLast FROM CRV_SYS_UserGroup mine INNER JOIN CRV_SYS_Group g ON g.szGroupId = "
    "mine.szGroupId AND g.isDefault <> 0 WHERE mine.szUserId = %s AND NOT EXISTS (SELECT 1 FROM CRV_SYS_UserGroup "
    "other WHERE other.szGroupId = mine.szGroupId AND other.szUserId <> mine.szUserId)";
constexpr const char* kIsEntryExist = "SELECT szUserId FROM CRV_SYS_User WHERE szUserId = %s";
// The last %s receives a list condition on szGroupId. DISTINCT keeps a right only once when
// several groups grant it. The LEFT JOIN keeps a right that has no name row, with a null name.
constexpr const char* kAccessRights =
    "SELECT DISTINCT CRV_SYS_GroupAccessRight.szFormId, CRV_SYS_GroupAccessRight.szAccessRightId, "
    "CRV_SYS_AccessRight.szAccessRightName FROM CRV_SYS_GroupAccessRight LEFT JOIN CRV_SYS_AccessRight ON "
    "CRV_SYS_GroupAccessRight.szFormId = CRV_SYS_AccessRight.szFormId AND CRV_SYS_GroupAccessRight.szAccessRightId = "
    "CRV_SYS_AccessRight.szAccessRightId WHERE (1) AND (%s)";
// Reaches the rights through the user's groups in one statement, so no separate group read is
// needed.
constexpr const char* kFormAccessRights =
    "SELECT DISTINCT CRV_SYS_GroupAccessRight.szFormId, CRV_SYS_GroupAccessRight.szAccessRightId, "
    "CRV_SYS_AccessRight.szAccessRightName FROM CRV_SYS_UserGroup INNER JOIN CRV_SYS_GroupAccessRight ON "
    "CRV_SYS_GroupAccessRight.szGroupId = CRV_SYS_UserGroup.szGroupId LEFT JOIN CRV_SYS_AccessRight ON "
    "CRV_SYS_GroupAccessRight.szFormId = CRV_SYS_AccessRight.szFormId AND CRV_SYS_GroupAccessRight.szAccessRightId = "
    "CRV_SYS_AccessRight.szAccessRightId WHERE (CRV_SYS_UserGroup.szUserId = %s)";
// The leading space lets this be appended to either rights query when a form is given.
constexpr const char* kAccessRightsOfForm = " AND (CRV_SYS_GroupAccessRight.szFormId = %s)";
constexpr const char* kCurrentHash =
    "SELECT szHash FROM CRV_SYS_UserPasswordHistory WHERE szUserId = %s ORDER BY intUserSequence DESC LIMIT 0, 1";
constexpr const char* kIncrementWrongPassword = "CALL User_IncrementWrongPassword(%s, %d)";
constexpr const char* kGetWrongPasswordNumber = "SELECT User_GetWrongPasswordNumber(%s) AS intWrongPassword";
// A lock of 15 ends 15 minutes after the server's now, and it also sets the wrong-password count
// back to zero.
constexpr const char* kLockEntry =
    "UPDATE CRV_SYS_UserInfo SET dtmLocked = DATE_ADD(NOW(), INTERVAL %d MINUTE), intWrongPassword = 0 WHERE "
    "szUserId = %s";
// Both ends of the lock are the server's clock, so a client clock that differs changes nothing.
constexpr const char* kIsLocked =
    "SELECT dtmLocked, TIMESTAMPDIFF(MINUTE, NOW(), dtmLocked) AS intMinutesLeft FROM CRV_SYS_UserInfo WHERE "
    "szUserId = %s AND dtmLocked >= NOW()";
constexpr const char* kIsDefaultUser = "SELECT User_IsDefaultUser(%s) AS isDefault";
// The comparison is strictly before today, so a user expiring today still passes.
constexpr const char* kIsExpired =
    "SELECT COUNT(*) AS intExpired FROM CRV_SYS_User WHERE szUserId = %s AND dtmExpired < CURRENT_DATE()";
constexpr const char* kLogon = "CALL User_Logon(%s)";
// Its single row carries isLocked, isLastTry and intMinutesLeft, which TryLogon reads.
constexpr const char* kTakeLogonTry = "CALL User_TakeLogonTry(%s, %d, %d)";
constexpr const char* kLiftLock = "UPDATE CRV_SYS_UserInfo SET dtmLocked = NULL WHERE szUserId = %s";
constexpr const char* kLogoff = "CALL User_Logoff(%s)";
constexpr const char* kRecordAction = "CALL User_RecordAction(%s, %s, %s)";
constexpr const char* kGetUserGroups = "SELECT * FROM CRV_SYS_UserGroup WHERE szUserId = %s";

QString SelectUser(const char* where)
{
    // The templates are read as Latin-1 and the fragment is appended directly after the shared
    // SELECT.
    return QString::fromLatin1(kSelectUser) + QLatin1String(where);
}
}  // namespace
REGISTER_MANAGER(TUser)

void TUser::LoadTexts()
{
    fInvalidOldPassword = Text("MessageError__InvalidOldPassword");
    fGetUserFailedWhenLogon = Text("MessageError__GetUserFailedWhenLogon");
    fDeleteFailedDefaultUser = Text("MessageError__DeleteFailedDefaultUser");
    fUserIdExpired = Text("MessageError__UserIdExpired");
    fDeleteFailedLastAdministrator = Text("MessageError__DeleteFailedLastAdministrator");
    fPasswordHasOuterBlanks = Text("MessageError__PasswordHasOuterBlanks");
}

void TUser::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(SelectUser(kPrepareDataBrowser), {keyword, keyword, keyword, keyword, filter.Conditions({})}),
        dataset);
}

std::unique_ptr<TEntryUser> TUser::GetEntry(const QString& userId)
{
    auto e = ReadEntry(kUserFields, TSql::Fill(SelectUser(kGetEntry), {TSql::Text(userId)}));
    // Groups are read only when the user exists. A null entry means no user with that id.
    if (e)
        if (auto groups = GetUserGroups(e->szUserId))
            e->Groups = std::move(*groups);
    return e;
}

void TUser::AddPassword_woc(const QString& userId, const QString& password)
{
    // Must run inside an open transaction, so the hash row goes in or is undone with the rest of
    // the caller's work.
    RequireTransaction();
    // The log-on dialog drops outer blanks from what is typed: such a password could never be used.
    if (password != password.trimmed())
        throw EAppError(fPasswordHasOuterBlanks);
    // The user id is given twice, once as the value and once for the MAX query that picks the next
    // sequence. The date is the client's local time.
    ExecSQL(TSql::Fill(kInsertPassword, {TSql::Text(userId), TSql::Text(TPasswordHash::Make(password)),
                                         TSql::DateTime(QDateTime::currentDateTime()), TSql::Text(userId)}));
}

void TUser::AddEntry(const TEntryUser& entry, const QString& password)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kInsertUser, kUserFields.Values(entry)));
        // The password is added before the info and group rows. A password with outer blanks
        // throws, and the user row is rolled back with it.
        AddPassword_woc(entry.szUserId, password);
        ExecSQL(TSql::Fill(kInsertInfo, {TSql::Text(entry.szUserId)}));
        for (const auto& group : entry.Groups)
            ExecSQL(TSql::Fill(kInsertGroup, {TSql::Text(group->Key), TSql::Text(group->szGroupId)}));
    });
}

void TUser::UpdateEntry(const TEntryUser& entry)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateUser,
                           {TSql::Text(entry.szName), TSql::Text(entry.szWorkplaceId), TSql::DateTime(entry.dtmExpired),
                            TSql::Text(entry.szEmployeeId), TSql::Text(entry.szUserId)}));
        // The groups are deleted and re-inserted, so afterwards they match entry.Groups exactly.
        // An empty list leaves the user with no group.
        ExecSQL(TSql::Fill(kDeleteGroups, {TSql::Text(entry.szUserId)}));
        for (const auto& group : entry.Groups)
            ExecSQL(TSql::Fill(kInsertGroup, {TSql::Text(entry.szUserId), TSql::Text(group->szGroupId)}));
    });
}

void TUser::DeleteEntry(const QString& userId)
{
    CommitOrRollback([&] {
        if (IsDefaultUser(userId))
            throw EAppError(fDeleteFailedDefaultUser);
        // intLast counts the default groups in which this user is the only member. A user alone in
        // one such group gives 1, and the delete is refused.
        if (SelectValue(TSql::Fill(kIsLastAdministrator, {TSql::Text(userId)}), "intLast").toInt() > 0)
            throw EAppError(fDeleteFailedLastAdministrator);
        ExecSQL(TSql::Fill(kDeleteUser, {TSql::Text(userId)}));
    });
}

void TUser::DeleteAllEntries()
{
    CommitOrRollback([&] { ExecSQL(kClearAllUser); });
}

bool TUser::IsEntryExist(const QString& userId)
{
    // The user exists when the query returns any row.
    return !OpenQuery(TSql::Fill(kIsEntryExist, {TSql::Text(userId)}))->Eof();
}

std::unique_ptr<TGroupAccessRightList> TUser::GetAccessRights(const QString& userId, const QString& formId)
{
    const auto groups = GetUserGroups(userId);
    // When GetUserGroups gives null, no rights query runs and null is returned.
    if (!groups)
        return nullptr;
    QStringList groupIds;
    for (const auto& group : *groups)
        groupIds << group->szGroupId;
    QString sql = TSql::Fill(kAccessRights, {TSql::InList(QStringLiteral("szGroupId"), groupIds)});
    // An empty formId means the rights of every form.
    if (!formId.isEmpty())
        sql += TSql::Fill(kAccessRightsOfForm, {TSql::Text(formId)});
    return AccessRightsOf(sql);
}

std::unique_ptr<TGroupAccessRightList> TUser::GetFormAccessRights(const QString& userId, const QString& formId)
{
    QString sql = TSql::Fill(kFormAccessRights, {TSql::Text(userId)});
    if (!formId.isEmpty())
        sql += TSql::Fill(kAccessRightsOfForm, {TSql::Text(formId)});
    return AccessRightsOf(sql);
}

std::unique_ptr<TGroupAccessRightList> TUser::AccessRightsOf(const QString& sql)
{
    auto q = OpenQuery(sql);
    return ListFromQuery<TGroupAccessRightList>(*q, [](TQuery& row) {
        auto e = std::make_unique<TEntryGroupAccessRight>();
        e->szFormId = row.FieldByName("szFormId").AsString();
        e->szAccessRightId = row.FieldByName("szAccessRightId").AsString();
        e->szAccessRightName = row.FieldByName("szAccessRightName").AsString();
        return e;
    });
}

bool TUser::IsPasswordValid(const QString& userId, const QString& password)
{
    auto q = OpenQuery(TSql::Fill(kCurrentHash, {TSql::Text(userId)}));
    if (q->Eof())
        return false;  // a user without a password row never matches
    // Only the newest hash is compared, so an older password no longer matches.
    return TPasswordHash::Verify(password, q->FieldByName("szHash").AsString());
}

void TUser::ChangePassword(const QString& userId, const QString& oldPassword, const QString& newPassword)
{
    CommitOrRollback([&] {
        // The old password is checked in the same transaction that adds the new hash.
        if (!IsPasswordValid(userId, oldPassword))
            throw EAppError(fInvalidOldPassword);
        AddPassword_woc(userId, newPassword);
    });
}

void TUser::IncrementWrongPassword(const QString& userId, int, int step)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kIncrementWrongPassword, {TSql::Text(userId), TSql::Int(step)})); });
}

int TUser::GetWrongPasswordNumber(const QString& userId)
{
    auto q = OpenQuery(TSql::Fill(kGetWrongPasswordNumber, {TSql::Text(userId)}));
    // With no row the count is 0.
    return q->Eof() ? 0 : q->FieldByName("intWrongPassword").AsInteger();
}

void TUser::LockEntry(const QString& userId, int minutes)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kLockEntry, {TSql::Int(minutes), TSql::Text(userId)})); });
}

bool TUser::IsLocked(const QString& userId, qint64& minutes)
{
    auto q = OpenQuery(TSql::Fill(kIsLocked, {TSql::Text(userId)}));
    // minutes is written only when a lock is found. TIMESTAMPDIFF truncates, so with 90 seconds
    // left it reads 1, and with 30 seconds left it reads 0 while the user is still locked.
    if (q->Eof())
        return false;
    minutes = q->FieldByName("intMinutesLeft").AsInt64();
    return true;
}

TLogonTry TUser::TryLogon(const QString& userId, const QString& password, int limit, int lockMinutes, qint64& minutes)
{
    bool locked = false, lastTry = false;
    // Committed before the hash is checked: the next try waits for this one's count, never for
    // its password check.
    CommitOrRollback([&] {
        auto q = OpenQuery(TSql::Fill(kTakeLogonTry, {TSql::Text(userId), TSql::Int(limit), TSql::Int(lockMinutes)}));
        // The flags and minutes are read inside the transaction, and minutes is written whatever
        // the outcome.
        locked = q->FieldByName("isLocked").AsInteger() != 0;
        lastTry = q->FieldByName("isLastTry").AsInteger() != 0;
        minutes = q->FieldByName("intMinutesLeft").AsInt64();
    });
    // A locked user gets no password check at all.
    if (locked)
        return TLogonTry::Locked;
    if (!IsPasswordValid(userId, password))
        return lastTry ? TLogonTry::LockedNow : TLogonTry::WrongPassword;
    // A right password on the last try clears dtmLocked in a transaction of its own, so the user
    // is not left locked.
    if (lastTry)
        CommitOrRollback([&] { ExecSQL(TSql::Fill(kLiftLock, {TSql::Text(userId)})); });
    return TLogonTry::Accepted;
}

bool TUser::IsDefaultUser(const QString& userId)
{
    return SelectFlag(TSql::Fill(kIsDefaultUser, {TSql::Text(userId)}), "isDefault");
}

bool TUser::IsExpired(const QString& userId)
{
    // COUNT always yields one row, so the field can be read without an Eof check.
    return OpenQuery(TSql::Fill(kIsExpired, {TSql::Text(userId)}))->FieldByName("intExpired").AsInteger() != 0;
}

std::unique_ptr<TEntryUser> TUser::Logon(const QString& userId)
{
    std::unique_ptr<TEntryUser> user;
    // The expiry check, the log-on call and the reload share one transaction, so a failed reload
    // also undoes the log-on call.
    CommitOrRollback([&] {
        if (IsExpired(userId))
            throw EAppError(fUserIdExpired);
        ExecSQL(TSql::Fill(kLogon, {TSql::Text(userId)}));
        // GetEntry also fills the user's groups.
        user = GetEntry(userId);
        if (!user)
            throw EAppError(fGetUserFailedWhenLogon);
    });
    return user;
}

void TUser::Logoff(const QString& userId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kLogoff, {TSql::Text(userId)})); });
}

void TUser::RecordAction(const QString& userId, const QString& formName, const QString& componentName)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kRecordAction, {TSql::Text(userId), TSql::Text(formName), TSql::Text(componentName)}));
    });
}

std::unique_ptr<TUserGroupList> TUser::GetUserGroups(const QString& userId)
{
    auto q = OpenQuery(TSql::Fill(kGetUserGroups, {TSql::Text(userId)}));
    return ListFromQuery<TUserGroupList>(*q, [](TQuery& row) {
        auto e = std::make_unique<TEntryUserGroup>();
        // Key holds the user id of the row.
        e->Key = row.FieldByName("szUserId").AsString();
        e->szGroupId = row.FieldByName("szGroupId").AsString();
        return e;
    });
}
