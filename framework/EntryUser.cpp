#include "framework/EntryUser.h"

TEntryUser::TEntryUser(const TEntryUser& other) : TEntry(other)
{
    *this = other;
}

TEntryUser& TEntryUser::operator=(const TEntryUser& other)
{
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
