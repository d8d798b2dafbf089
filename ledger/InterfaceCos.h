#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the chart-of-subjects manager.
class TCosConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCos"); }
};

// One subject of a workplace's chart of subjects, linked to an employee; Key and TEntry's
// isDefault stay unused.
class TEntryCos : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCos)
public:
    QString szSubjectWpId;
    QString szWpName;
    QString szSubjectId;
    QString szSubjectName;
    QString szParentWpId;
    QString szParentId;
    qint16 intLevel = 0;
    qint16 intChildDigit = 0;
    QString szEmployeeId;
    QString szEmployeeName;
    bool isParent = false;
    bool isActive = false;
    bool isDefault = false;  // a default subject; TEntry's own flag stays false
};

// Against View_Cos_ChartOfSubject, in the order Cos_AddSubject takes its values (its parent is
// always in the subject's workplace).
inline const TFieldMap<TEntryCos> kCosFields = {
    {"szSubjectWpId", &TEntryCos::szSubjectWpId},
    {"szSubjectId", &TEntryCos::szSubjectId},
    {"szSubjectName", &TEntryCos::szSubjectName},
    {"szParentId", &TEntryCos::szParentId},
    {"intChildDigit", &TEntryCos::intChildDigit},
    {"szEmployeeId", &TEntryCos::szEmployeeId},
    {"isParent", &TEntryCos::isParent},
    {"isActive", &TEntryCos::isActive},
    {"szWpName", &TEntryCos::szWpName, TFieldUse::Read},
    {"szParentWpId", &TEntryCos::szParentWpId, TFieldUse::Read},
    {"intLevel", &TEntryCos::intLevel, TFieldUse::Read},
    {"szEmployeeName", &TEntryCos::szEmployeeName, TFieldUse::Read},
    {"isDefault", &TEntryCos::isDefault, TFieldUse::Read},
};

// The chart of subjects, addressed like the chart of objects by workplace and id.
class ICos : public IManager
{
public:
    // A parent subject changes only its name and employee; a detail subject may take a new id and parent.
    virtual void UpdateEntry(const TEntryCos& entry, const QString& oldWorkplaceId, const QString& oldSubjectId) = 0;
    virtual void AddEntry(const TEntryCos& entry) = 0;
    // Refuses unknown, default and parent subjects (EAppError with the section's texts).
    virtual void DeleteEntry(const QString& workplaceId, const QString& subjectId) = 0;
    // Every subject of level above 0 of the workplace whose parent id begins with the given id.
    virtual void PrepareDataBrowserChildSubject(TQuery& dataset, const QString& workplaceId,
                                                const QString& parentId) = 0;
    virtual bool IsHasChild(const QString& workplaceId, const QString& subjectId) = 0;
    virtual bool IsSubjectExist(const QString& workplaceId, const QString& subjectId) = 0;
    // Whether journals, ledger rows or opening balances name the subject.
    virtual bool IsSubjectAlreadyUsed(const QString& workplaceId, const QString& subjectId) = 0;
    virtual QString GetSubjectName(const QString& workplaceId, const QString& subjectId) = 0;
    virtual std::unique_ptr<TEntryCos> GetEntry(const QString& workplaceId, const QString& subjectId) = 0;
};
