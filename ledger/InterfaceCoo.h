#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceCommon.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the chart-of-objects manager.
class TCooConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCoo"); }
};

// One object of a workplace's chart of objects; Key stays empty, isDefault is TEntry's.
class TEntryCoo : public TEntryChart
{
    CRV_ENTRY_CLASS(TEntryCoo)
public:
    QString szObjectWpId;
    QString szWpName;
    QString szObjectId;
    QString szObjectName;
};

// Against View_Coo_ChartOfObject, in the order Coo_AddObject takes its values; the workplace name,
// the level and the default flag come from the database only.
inline const TFieldMap<TEntryCoo> kCooFields = {
    {"szObjectWpId", &TEntryCoo::szObjectWpId},
    {"szObjectId", &TEntryCoo::szObjectId},
    {"szObjectName", &TEntryCoo::szObjectName},
    {"szParentWpId", static_cast<QString TEntryCoo::*>(&TEntryChart::szParentWpId)},
    {"szParentId", static_cast<QString TEntryCoo::*>(&TEntryChart::szParentId)},
    {"intChildDigit", static_cast<qint16 TEntryCoo::*>(&TEntryChart::intChildDigit)},
    {"isParent", static_cast<bool TEntryCoo::*>(&TEntryChart::isParent)},
    {"isActive", static_cast<bool TEntryCoo::*>(&TEntryChart::isActive)},
    {"szWpName", &TEntryCoo::szWpName, TFieldUse::Read},
    {"intLevel", static_cast<qint16 TEntryCoo::*>(&TEntryChart::intLevel), TFieldUse::Read},
    {"isDefault", static_cast<bool TEntryCoo::*>(&TEntry::isDefault), TFieldUse::Read},
};

// The chart of objects. Every object is addressed by its workplace and its id; the same id in
// another workplace is another object. Each write is its own transaction (joining a caller's
// scope); "nothing found" is nullptr, an empty text or false.
class ICoo : public IManager
{
public:
    virtual bool IsHasChild(const QString& workplaceId, const QString& objectId) = 0;
    virtual bool IsObjectExist(const QString& workplaceId, const QString& objectId) = 0;
    virtual bool IsActive(const QString& workplaceId, const QString& objectId) = 0;
    virtual std::unique_ptr<TEntryCoo> GetEntry(const QString& workplaceId, const QString& objectId) = 0;
    virtual QString GetObjectName(const QString& workplaceId, const QString& objectId) = 0;
    virtual void AddEntry(const TEntryCoo& entry) = 0;
    // A parent object changes only its name; a detail object may take a new id and parent.
    virtual void UpdateEntry(const TEntryCoo& entry, const QString& oldWorkplaceId, const QString& oldObjectId) = 0;
    // Refuses unknown, default and parent objects (EAppError with the section's texts).
    virtual void DeleteEntry(const QString& workplaceId, const QString& objectId) = 0;
    // Every object of level above 0 of the workplace whose parent id begins with the given id.
    virtual void PrepareDataBrowserChildObject(TQuery& dataset, const QString& workplaceId,
                                               const QString& parentId) = 0;
};
