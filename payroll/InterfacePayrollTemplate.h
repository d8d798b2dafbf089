#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the payroll template manager.
class TPayrollTemplateConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TPayrollTemplate"); }
};

// One employee of a payroll template.
class TEntryPayrollTemplateItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPayrollTemplateItem)
public:
    QString szEmployeeId;
    QString szEmployeeName;
    QString szPayrollTemplateId;
    QString szWorkplaceId;
    QString szWorkplaceName;
};

// A named list of employees of one workplace, identified by the workplace and its id.
class TEntryPayrollTemplate : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPayrollTemplate)
public:
    QString szWorkplaceName;
    QString szPayrollTemplateId;
    QString szWorkplaceId;
    QDateTime dtmCreation;
    TEntryList<TEntryPayrollTemplateItem> Items;
};

// Against View_PayrollTemplate_PayrollTemplate, in the order PayrollTemplate_AddEntry takes them.
inline const TFieldMap<TEntryPayrollTemplate> kPayrollTemplateFields = {
    {"szWorkplaceId", &TEntryPayrollTemplate::szWorkplaceId},
    {"szPayrollTemplateId", &TEntryPayrollTemplate::szPayrollTemplateId},
    {"szWorkplaceName", &TEntryPayrollTemplate::szWorkplaceName, TFieldUse::Read},
    {"dtmCreation", &TEntryPayrollTemplate::dtmCreation, TFieldUse::Read},
};

// The payroll templates of the workplaces. A template is written with its employees in one
// transaction; a missing template gives nullptr, a workplace without templates no list.
class IPayrollTemplate : public IManager
{
public:
    virtual void AddEntry(const TEntryPayrollTemplate& entry) = 0;
    // Replaces the template's employees with the record's; the header stays.
    virtual void UpdateEntry(const TEntryPayrollTemplate& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& payrollTemplateId) = 0;
    virtual std::unique_ptr<TEntryPayrollTemplate> GetEntry(const QString& workplaceId,
                                                            const QString& payrollTemplateId) = 0;
    // The template ids of the workplace (values empty); nullptr when it has none.
    virtual std::unique_ptr<TPairList> GetPairDataEntries(const QString& workplaceId) = 0;
};
