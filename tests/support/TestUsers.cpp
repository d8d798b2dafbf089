/*
 * Adds and logs on users for tests through the factory's managers. AddTestUser first makes sure
 * the user's workplace exists, then hands the user to TUserSetup. LogOnTestUser returns the user
 * manager's log-on record for that user.
 */
#include "tests/support/TestUsers.h"

#include "admin/InterfaceUser.h"
#include "admin/UserSetup.h"
#include "framework/InterfaceFactoryObject.h"
#include "reference/InterfaceWorkplace.h"

void AddTestUser(IFactoryObject& factory, const QString& userId, const QString& password, const QStringList& groupIds,
                 const QString& workplaceId)
{
    // A user belongs to a workplace that exists: the schema refuses any other.
    auto* workplaces = factory.Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    // Only a missing workplace is added, so a second user of the same workplace adds no duplicate
    // entry.
    if (!workplaces->IsEntryExist(workplaceId)) {
        TEntryWorkplace workplace;
        workplace.szWorkplaceId = workplaceId;
        workplace.szWpName = workplaceId;
        workplaces->AddEntry(workplace);
    }
    TUserSetup::AddUser(factory, userId, password, groupIds, workplaceId);
}

std::unique_ptr<TEntryUser> LogOnTestUser(IFactoryObject& factory, const QString& userId)
{
    return factory.Get<IUser>(TUserConstants::ManagerClassName())->Logon(userId);
}
