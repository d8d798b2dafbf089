/*
 * Builds a user entry with unlimited expiry and one group row per group id, each keyed by the user
 * id, then hands it with the plain password to the user manager's AddEntry.
 */
#include "admin/UserSetup.h"

#include "admin/InterfaceUser.h"
#include "framework/InterfaceFactoryObject.h"

void TUserSetup::AddUser(IFactoryObject& factory, const QString& userId, const QString& password,
                         const QStringList& groupIds, const QString& workplaceId, const QString& name, bool isDefault)
{
    TEntryUser user;
    user.szUserId = userId;
    // An empty name falls back to the user id.
    user.szName = name.isEmpty() ? userId : name;
    user.szWorkplaceId = workplaceId;
    user.dtmExpired = QDateTime(TUserConstants::UnlimitedExpiry(), QTime(0, 0));
    user.isDefault = isDefault;
    for (const QString& groupId : groupIds) {
        auto group = std::make_unique<TEntryUserGroup>();
        group->Key = userId;
        group->szGroupId = groupId;
        user.Groups.push_back(std::move(group));
    }
    factory.Get<IUser>(TUserConstants::ManagerClassName())->AddEntry(user, password);
}
