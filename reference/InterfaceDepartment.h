#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the department manager.
class TDepartmentConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDepartment"); }
};

// One department of a workplace.
class TEntryDepartment : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryDepartment)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szDepartmentId;
    QString szDepartmentName;
};

// Against View_Department_Department, in the order of the writing procedures.
inline const TFieldMap<TEntryDepartment> kDepartmentFields = {
    {"szWorkplaceId", &TEntryDepartment::szWorkplaceId},
    {"szWpName", &TEntryDepartment::szWpName, TFieldUse::Read},
    {"szDepartmentId", &TEntryDepartment::szDepartmentId},
    {"szDepartmentName", &TEntryDepartment::szDepartmentName},
};

// The departments of the workplaces. Each write is its own transaction; lists without rows are
// nullptr.
class IDepartment : public IManager
{
public:
    virtual void AddEntry(const TEntryDepartment& entry) = 0;
    virtual void UpdateEntry(const TEntryDepartment& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& departmentId) = 0;
    virtual std::unique_ptr<TEntryList<TEntryDepartment>> GetEntries(const QString& workplaceId) = 0;
    virtual std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId) = 0;
    virtual void GetDepartmentName(const QString& workplaceId, const QString& departmentId, QString& name) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& departmentId) = 0;
};
