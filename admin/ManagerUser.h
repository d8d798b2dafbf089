#pragma once

#include "admin/InterfaceUser.h"

// The users of the system. Password hashes are made and compared here (TPasswordHash), never by
// the server, so that no password appears in a statement the server might log.
class TUser : public IUser
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryUser> GetEntry(const QString& userId) override;
    void AddEntry(const TEntryUser& entry, const QString& password) override;
    void UpdateEntry(const TEntryUser& entry) override;
    void DeleteEntry(const QString& userId) override;
    void DeleteAllEntries() override;
    bool IsEntryExist(const QString& userId) override;
    std::unique_ptr<TGroupAccessRightList> GetAccessRights(const QString& userId, const QString& formId) override;
    std::unique_ptr<TGroupAccessRightList> GetFormAccessRights(const QString& userId, const QString& formId) override;
    bool IsPasswordValid(const QString& userId, const QString& password) override;
    void ChangePassword(const QString& userId, const QString& oldPassword, const QString& newPassword) override;
    void IncrementWrongPassword(const QString& userId, int count, int step) override;
    int GetWrongPasswordNumber(const QString& userId) override;
    void LockEntry(const QString& userId, int minutes) override;
    bool IsLocked(const QString& userId, qint64& minutes) override;
    TLogonTry TryLogon(const QString& userId, const QString& password, int limit, int lockMinutes,
                       qint64& minutes) override;
    bool IsDefaultUser(const QString& userId) override;
    std::unique_ptr<TEntryUser> Logon(const QString& userId) override;
    void Logoff(const QString& userId) override;
    void RecordAction(const QString& userId, const QString& formName, const QString& componentName) override;

    // The user's groups; nullptr when none.
    std::unique_ptr<TUserGroupList> GetUserGroups(const QString& userId);

protected:
    // A user's groups give the rights the windows keep of the session; the action log does not.
    bool WritesSessionFacts(const QString& sql) const override
    {
        return sql.contains(QLatin1String("CRV_SYS_UserGroup"), Qt::CaseInsensitive);
    }

private:
    std::unique_ptr<TGroupAccessRightList> AccessRightsOf(const QString& sql);
    void AddPassword_woc(const QString& userId, const QString& password);
    bool IsExpired(const QString& userId);

    QString fInvalidOldPassword;
    QString fGetUserFailedWhenLogon;
    QString fDeleteFailedDefaultUser;
    QString fUserIdExpired;
    QString fDeleteFailedLastAdministrator;
    QString fPasswordHasOuterBlanks;
};
