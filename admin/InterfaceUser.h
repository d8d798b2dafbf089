#pragma once

#include <QString>
#include <memory>

#include "admin/InterfaceGroup.h"
#include "framework/EntryUser.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// The factory key of the users and the expiry day that means "never".
class TUserConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TUser"); }
    // A user whose expiry is this day never expires.
    static QDate UnlimitedExpiry() { return QDate(9999, 12, 31); }
};

using TUserGroupList = TEntryList<TEntryUserGroup>;

// The user as the list and the dialog show it, in the column order of CRV_SYS_User; groups and
// password travel apart. A default user (the first administrator) is never deleted.
inline const TFieldMap<TEntryUser> kUserFields = {
    {"szUserId", &TEntryUser::szUserId},
    {"szName", &TEntryUser::szName},
    {"szWorkplaceId", &TEntryUser::szWorkplaceId},
    {"dtmExpired", &TEntryUser::dtmExpired},
    {"szEmployeeId", &TEntryUser::szEmployeeId},
    {"isDefault", static_cast<bool TEntryUser::*>(&TEntryUser::isDefault)},
    {"szWorkplaceName_J", &TEntryUser::szWorkplaceName_J, TFieldUse::Read},
};

// The users, their groups and passwords, wrong-password counts and locks, the log of log-ons and
// guarded actions, and the rights of a user's groups.
// What a log-on try came to.
enum class TLogonTry { Accepted, WrongPassword, LockedNow, Locked };

class IUser : public IManager
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override = 0;
    // nullptr when the user does not exist.
    virtual std::unique_ptr<TEntryUser> GetEntry(const QString& userId) = 0;
    // AddEntry and ChangePassword throw the text of "MessageError__PasswordHasOuterBlanks" for a
    // password that starts or ends with a blank: the log-on dialog trims what is typed, so such a
    // password could never be used.
    virtual void AddEntry(const TEntryUser& entry, const QString& password) = 0;
    // Name, workplace, expiry, employee and groups; the password stays.
    virtual void UpdateEntry(const TEntryUser& entry) = 0;
    // Throws the text of "MessageError__DeleteFailedDefaultUser" for a default user, and of
    // "MessageError__DeleteFailedLastAdministrator" for the last member of a default group.
    virtual void DeleteEntry(const QString& userId) = 0;
    virtual void DeleteAllEntries() = 0;
    virtual bool IsEntryExist(const QString& userId) = 0;
    // The rights of all the user's groups (of one form when formId is not empty); nullptr when none.
    virtual std::unique_ptr<TGroupAccessRightList> GetAccessRights(const QString& userId, const QString& formId) = 0;
    // The same answer in one statement, the user's groups joined in: the read every window makes
    // at creation, where each statement is a round trip.
    virtual std::unique_ptr<TGroupAccessRightList> GetFormAccessRights(const QString& userId,
                                                                       const QString& formId) = 0;
    virtual bool IsPasswordValid(const QString& userId, const QString& password) = 0;
    // Throws the text of "MessageError__InvalidOldPassword" when the old password is wrong.
    virtual void ChangePassword(const QString& userId, const QString& oldPassword, const QString& newPassword) = 0;
    // Adds step to the user's wrong-password count in one statement, so that tries made at the same
    // moment all count; count is the caller's earlier reading and does not decide the result.
    // Read the count again afterwards to know where it stands.
    virtual void IncrementWrongPassword(const QString& userId, int count, int step) = 0;
    // 0 for an unknown user.
    virtual int GetWrongPasswordNumber(const QString& userId) = 0;
    virtual void LockEntry(const QString& userId, int minutes) = 0;
    // True while the lock lasts (by the server's clock); minutes gets the whole minutes left.
    virtual bool IsLocked(const QString& userId, qint64& minutes) = 0;
    // One log-on try, counted before its password is checked, in one statement that also tells
    // whether the user is locked; tries made at the same moment count one by one. While the lock
    // lasts the password is not checked (Locked; minutes gets the minutes left). The try that
    // reaches `limit` wrong passwords in a row locks the user for lockMinutes before its password
    // is checked, so no later try gets past the lock whatever the timing: its password wrong, it
    // is LockedNow; right, it lifts the lock it set. Unknown users are WrongPassword.
    virtual TLogonTry TryLogon(const QString& userId, const QString& password, int limit, int lockMinutes,
                               qint64& minutes) = 0;
    virtual bool IsDefaultUser(const QString& userId) = 0;
    // Records the log-on and returns the user; the caller owns it. Throws the text of
    // "MessageError__UserIdExpired" for a user whose validity ended before today (server date),
    // and of "MessageError__GetUserFailedWhenLogon" when the user cannot be read.
    virtual std::unique_ptr<TEntryUser> Logon(const QString& userId) = 0;
    virtual void Logoff(const QString& userId) = 0;
    virtual void RecordAction(const QString& userId, const QString& formName, const QString& componentName) = 0;
};
