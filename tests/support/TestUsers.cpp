#include "tests/support/TestUsers.h"

#include "admin/InterfaceUser.h"
#include "admin/UserSetup.h"
#include "framework/InterfaceFactoryObject.h"

void AddTestUser(IFactoryObject& factory, const QString& userId, const QString& password, const QStringList& groupIds,
                 const QString& workplaceId)
{
    TUserSetup::AddUser(factory, userId, password, groupIds, workplaceId);
}

std::unique_ptr<TEntryUser> LogOnTestUser(IFactoryObject& factory, const QString& userId)
{
    return factory.Get<IUser>(TUserConstants::ManagerClassName())->Logon(userId);
}
