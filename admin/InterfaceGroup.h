#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// The factory key of the user groups.
class TGroupConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TGroup"); }
    static QString AdministratorGroupId() { return QStringLiteral("ADMINISTRATOR"); }
    // The forms whose rights govern the rights themselves: only administrators grant them.
    static QStringList RightsScreenFormIds()
    {
        return {QStringLiteral("FrameDataBrowserGroup"), QStringLiteral("FrameDataBrowserUser")};
    }
};

// A group of users; the group id lives in Key, the default flag in isDefault.
class TEntryGroup : public TEntry
{
    CRV_ENTRY_CLASS(TEntryGroup)
public:
    QString szDescription;
};

// One grant of a right to a group; the name is filled only by the user manager's rights list.
class TEntryGroupAccessRight : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryGroupAccessRight)
public:
    QString szGroupId;
    QString szFormId;
    QString szAccessRightId;
    QString szAccessRightName;
};

inline const TFieldMap<TEntryGroup> kGroupFields = {
    {"szGroupId", &TEntryGroup::Key},
    {"szDescription", &TEntryGroup::szDescription},
    {"isDefault", &TEntryGroup::isDefault, TFieldUse::Read},
};

using TGroupList = TEntryList<TEntryGroup>;
using TGroupAccessRightList = TEntryList<TEntryGroupAccessRight>;

// Groups and their grants, form by form. Lists come back as nullptr when there is no row.
class IGroup : public IManager
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override = 0;
    virtual std::unique_ptr<TGroupList> GetEntries() = 0;
    virtual std::unique_ptr<TEntryGroup> GetEntry(const QString& groupId) = 0;
    virtual void AddEntry(const TEntryGroup& entry) = 0;
    virtual void UpdateEntry(const TEntryGroup& entry) = 0;
    // Throws the text of "MessageError__DeleteFailedDefaultGroup" for a default group.
    virtual void DeleteEntry(const QString& groupId) = 0;
    virtual void DeleteAllEntries() = 0;
    virtual std::unique_ptr<TGroupAccessRightList> GetAccessRights(const QString& groupId, const QString& formId) = 0;
    virtual void DeleteAccessRights(const QString& groupId, const QString& formId) = 0;
    // The grant dataset has the fields szGroupId, szFormId, szAccessRightId and isAllowed.
    virtual void AddAccessRights(TQuery& grants) = 0;
    // Replaces the grants of the group and form of the first row by the rows marked allowed.
    // Throws "MessageError__RightsScreenForAdministratorsOnly" when the form is one of the rights
    // screens and the logged-on user is not an administrator.
    virtual void SaveAccessRights(TQuery& grants) = 0;
    virtual bool IsDefaultGroup(const QString& groupId) = 0;
};
