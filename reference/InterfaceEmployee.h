#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the employee manager.
class TEmployeeConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TEmployee"); }
};

// One assignment of a salary template to an employee; the template id is held as text.
class TEntryEmployeeSalaryTemplate : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryEmployeeSalaryTemplate)
public:
    QString szWorkplaceId;
    QString szEmployeeName;
    QString szEmployeeId;
    QString szWorkplaceName;
    QString intTemplateId;
    QString szTemplateName;
};

inline const TFieldMap<TEntryEmployeeSalaryTemplate> kEmployeeSalaryTemplateFields = {
    {"szWorkplaceId", &TEntryEmployeeSalaryTemplate::szWorkplaceId},
    {"szEmployeeName", &TEntryEmployeeSalaryTemplate::szEmployeeName},
    {"szEmployeeId", &TEntryEmployeeSalaryTemplate::szEmployeeId},
    {"szWorkplaceName", &TEntryEmployeeSalaryTemplate::szWorkplaceName},
    {"intTemplateId", &TEntryEmployeeSalaryTemplate::intTemplateId},
    {"szTemplateName", &TEntryEmployeeSalaryTemplate::szTemplateName},
};

// One employee with the salary templates assigned to it (owned, in the order read). The mapping
// members are read only: the mapping has its own operation.
class TEntryEmployee : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryEmployee)
public:
    std::vector<TEntryEmployeeSalaryTemplate> SalaryTemplates;
    QString szEmployeeId;
    QString szEmployeeName;
    QString szWorkplaceId;
    QString szWorkplaceName;
    QString szDepartmentId;
    QString szDepartmentName;
    QString szDivisionId;
    QString szDivisionName;
    QString szSupervisorId;
    QString szSupervisorName;
    QString szAddress;
    QString szCity;
    QString szState;
    QString szPostalCode;
    QString szCountry;
    QString szPhoneNumber_1;
    QString szPhoneNumber_2;
    QString szEmail;
    QString szBirthPlace;
    QDate dtmBirthDate;
    bool isGenderMale = true;
    bool isActive = true;
};

// Against View_Employee_Employee, in the order Employee_AddEmployee takes the values (the update
// procedure takes them in another order, written in the manager).
inline const TFieldMap<TEntryEmployee> kEmployeeFields = {
    {"szEmployeeId", &TEntryEmployee::szEmployeeId},
    {"szEmployeeName", &TEntryEmployee::szEmployeeName},
    {"szSupervisorId", &TEntryEmployee::szSupervisorId},
    {"szAddress", &TEntryEmployee::szAddress},
    {"szCity", &TEntryEmployee::szCity},
    {"szState", &TEntryEmployee::szState},
    {"szPostalCode", &TEntryEmployee::szPostalCode},
    {"szCountry", &TEntryEmployee::szCountry},
    {"szEmail", &TEntryEmployee::szEmail},
    {"szBirthPlace", &TEntryEmployee::szBirthPlace},
    {"dtmBirthDate", &TEntryEmployee::dtmBirthDate},
    {"szPhoneNumber_1", &TEntryEmployee::szPhoneNumber_1},
    {"szPhoneNumber_2", &TEntryEmployee::szPhoneNumber_2},
    {"isActive", &TEntryEmployee::isActive},
    {"isGenderMale", &TEntryEmployee::isGenderMale},
    {"szSupervisorName", &TEntryEmployee::szSupervisorName, TFieldUse::Read},
    {"szWorkplaceId", &TEntryEmployee::szWorkplaceId, TFieldUse::Read},
    {"szWorkplaceName", &TEntryEmployee::szWorkplaceName, TFieldUse::Read},
    {"szDepartmentId", &TEntryEmployee::szDepartmentId, TFieldUse::Read},
    {"szDepartmentName", &TEntryEmployee::szDepartmentName, TFieldUse::Read},
    {"szDivisionId", &TEntryEmployee::szDivisionId, TFieldUse::Read},
    {"szDivisionName", &TEntryEmployee::szDivisionName, TFieldUse::Read},
};

// Where one employee works: one workplace, department and division.
class TEntryEmployeeMap : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryEmployeeMap)
public:
    QString szEmployeeId;
    QString szDepartmentId;
    QString szWorkplaceName;
    QString szDivisionName;
    QString szDivisionId;
    QString szWorkplaceId;
    QString szDepartmentName;
    QString szEmployeeName;
};

// Against View_Employee_EmployeeMapping, in the order Employee_UpdateEmployeeMap takes the values.
inline const TFieldMap<TEntryEmployeeMap> kEmployeeMapFields = {
    {"szEmployeeId", &TEntryEmployeeMap::szEmployeeId},
    {"szWorkplaceId", &TEntryEmployeeMap::szWorkplaceId},
    {"szDepartmentId", &TEntryEmployeeMap::szDepartmentId},
    {"szDivisionId", &TEntryEmployeeMap::szDivisionId},
    {"szEmployeeName", &TEntryEmployeeMap::szEmployeeName, TFieldUse::Read},
    {"szWorkplaceName", &TEntryEmployeeMap::szWorkplaceName, TFieldUse::Read},
    {"szDepartmentName", &TEntryEmployeeMap::szDepartmentName, TFieldUse::Read},
    {"szDivisionName", &TEntryEmployeeMap::szDivisionName, TFieldUse::Read},
};

// The employees of the company (global) and their mapping. Each write is its own transaction;
// lists without rows are nullptr.
class IEmployee : public IManager
{
public:
    // The employee with its salary templates; nullptr when there is none.
    virtual std::unique_ptr<TEntryEmployee> GetEntry(const QString& employeeId) = 0;
    virtual void GetEmployeeName(const QString& employeeId, QString& name) = 0;
    virtual std::unique_ptr<TEntryEmployeeMap> GetEntryMapping(const QString& employeeId) = 0;
    virtual bool IsEntryExist(const QString& employeeId) = 0;
    // The active employees mapped to the workplace.
    virtual std::unique_ptr<TPairList> GetPairDataEntries(const QString& workplaceId) = 0;
    // The employee and its salary templates, in one transaction.
    virtual void AddEntry(const TEntryEmployee& entry) = 0;
    virtual void DeleteEntry(const QString& employeeId) = 0;
    virtual void DeleteAllEntries() = 0;
    // The employee; its salary templates become those of the record.
    virtual void UpdateEntry(const TEntryEmployee& entry) = 0;
    virtual void UpdateEntryMapping(const TEntryEmployeeMap& entry) = 0;
};
