#pragma once

#include <QString>
#include <QStringList>

class IFactoryObject;

// Creating a user outside the user screens: the first administrator of a new installation and
// the users of tests.
class TUserSetup
{
public:
    // Adds a user with the password and the groups, valid without limit, in one transaction
    // through the user manager. Throws what IUser::AddEntry throws (an existing id, an unknown group).
    // A default user (the first administrator) can never be deleted.
    static void AddUser(IFactoryObject& factory, const QString& userId, const QString& password,
                        const QStringList& groupIds, const QString& workplaceId = QString(),
                        const QString& name = QString(), bool isDefault = false);
};
