/*
 * Copies a user together with its group list, cloning each membership because the list owns them
 * through unique pointers. It also checks a user's memberships against a comma-separated list of
 * group ids.
 */
#include "framework/EntryUser.h"

#include <QStringList>

#include "framework/Utils.h"

// The base is copied here and again in operator=, which also copies every member.
TEntryUser::TEntryUser(const TEntryUser& other) : TEntry(other)
{
    *this = other;
}

TEntryUser& TEntryUser::operator=(const TEntryUser& other)
{
    // Without this guard, Groups.clear() would empty the source before its groups were copied.
    if (this == &other)
        return *this;
    TEntry::operator=(other);
    szUserId = other.szUserId;
    szName = other.szName;
    szWorkplaceId = other.szWorkplaceId;
    szWorkplaceName_J = other.szWorkplaceName_J;
    dtmExpired = other.dtmExpired;
    szEmployeeId = other.szEmployeeId;
    Groups.clear();
    for (const auto& g : other.Groups)
        Groups.push_back(std::make_unique<TEntryUserGroup>(*g));
    return *this;
}

bool IsAnyGroupInList(const TEntryList<TEntryUserGroup>& groups, const QString& groupIds)
{
    QStringList ids;
    // Blanks are trimmed at the comparison, so "ADMIN, sales" matches a group "Sales". An empty
    // list matches nothing.
    TUtils::Split(ids, groupIds, {QLatin1Char(',')});
    for (const auto& group : groups) {
        if (!group)
            continue;
        for (const QString& id : ids)
            if (id.trimmed().compare(group->szGroupId, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}
