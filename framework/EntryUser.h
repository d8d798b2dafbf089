#pragma once

#include <QDateTime>

#include "framework/Commons.h"

// A user's membership of a group: the user id in Key.
class TEntryUserGroup : public TEntry
{
    CRV_ENTRY_CLASS(TEntryUserGroup)
public:
    QString szGroupId;
};

// A user of the system; the data module holds the logged-on one.
class TEntryUser : public TEntry
{
    CRV_ENTRY_CLASS(TEntryUser)
public:
    TEntryUser() = default;
    TEntryUser(const TEntryUser& other);
    TEntryUser& operator=(const TEntryUser& other);

    QString szUserId;
    QString szName;
    QString szWorkplaceId;
    QString szWorkplaceName_J;
    QDateTime dtmExpired;
    QString szEmployeeId;
    TEntryList<TEntryUserGroup> Groups;
};

// True when one of the groups is named in the comma list (blanks around names ignored, any case).
bool IsAnyGroupInList(const TEntryList<TEntryUserGroup>& groups, const QString& groupIds);
