#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the division manager.
class TDivisionConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDivision"); }
};

// One division of a department.
class TEntryDivision : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryDivision)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szDepartmentId;
    QString szDepartmentName;
    QString szDivisionId;
    QString szDivisionName;
};

// Against View_Division_Division, in the order of the writing procedures.
inline const TFieldMap<TEntryDivision> kDivisionFields = {
    {"szWorkplaceId", &TEntryDivision::szWorkplaceId},
    {"szWpName", &TEntryDivision::szWpName, TFieldUse::Read},
    {"szDepartmentId", &TEntryDivision::szDepartmentId},
    {"szDepartmentName", &TEntryDivision::szDepartmentName, TFieldUse::Read},
    {"szDivisionId", &TEntryDivision::szDivisionId},
    {"szDivisionName", &TEntryDivision::szDivisionName},
};

// The divisions of the departments. Each write is its own transaction; lists without rows are
// nullptr.
class IDivision : public IManager
{
public:
    virtual void AddEntry(const TEntryDivision& entry) = 0;
    virtual void UpdateEntry(const TEntryDivision& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& departmentId, const QString& divisionId) = 0;
    virtual std::unique_ptr<TEntryList<TEntryDivision>> GetEntries(const QString& workplaceId,
                                                                   const QString& departmentId) = 0;
    virtual std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId, const QString& departmentId) = 0;
    virtual void GetDivisionName(const QString& workplaceId, const QString& departmentId, const QString& divisionId,
                                 QString& name) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& departmentId, const QString& divisionId) = 0;
};
