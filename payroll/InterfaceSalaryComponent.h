#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the salary component manager, and the keys
// of the categories whose items fill the five category slots.
class TSalaryComponentConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSalaryComponent"); }
    static QString CategoryId01Key() { return QStringLiteral("Category Id #01"); }
    static QString CategoryId02Key() { return QStringLiteral("Category Id #02"); }
    static QString CategoryId03Key() { return QStringLiteral("Category Id #03"); }
    static QString CategoryId04Key() { return QStringLiteral("Category Id #04"); }
    static QString CategoryId05Key() { return QStringLiteral("Category Id #05"); }
};

// One kind of amount payroll and salary template lines name; company-wide. Each of the five slots
// holds a category item beside the category it was chosen under (both empty when none is).
class TEntrySalaryComponent : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySalaryComponent)
public:
    QString szSalaryComponentId;
    QString szCategoryId_3;
    QString szCategoryId_2;
    QString szCategoryId_1;
    QString szCategoryId_5;
    QString szCategoryId_4;
    QString szCategoryItemId_5;
    QString szCategoryItemId_2;
    QString szBrief;
    QString szCategoryItemId_3;
    QString szCategoryItemId_4;
    QString szCategoryItemId_1;
    QString szComponentGroupId;
};

// Against View_SalaryComponent_SalaryComponent, in the order of the writing procedures: id, brief,
// group, then each slot's category followed by its item.
inline const TFieldMap<TEntrySalaryComponent> kSalaryComponentFields = {
    {"szSalaryComponentId", &TEntrySalaryComponent::szSalaryComponentId},
    {"szBrief", &TEntrySalaryComponent::szBrief},
    {"szComponentGroupId", &TEntrySalaryComponent::szComponentGroupId},
    {"szCategoryId_1", &TEntrySalaryComponent::szCategoryId_1},
    {"szCategoryItemId_1", &TEntrySalaryComponent::szCategoryItemId_1},
    {"szCategoryId_2", &TEntrySalaryComponent::szCategoryId_2},
    {"szCategoryItemId_2", &TEntrySalaryComponent::szCategoryItemId_2},
    {"szCategoryId_3", &TEntrySalaryComponent::szCategoryId_3},
    {"szCategoryItemId_3", &TEntrySalaryComponent::szCategoryItemId_3},
    {"szCategoryId_4", &TEntrySalaryComponent::szCategoryId_4},
    {"szCategoryItemId_4", &TEntrySalaryComponent::szCategoryItemId_4},
    {"szCategoryId_5", &TEntrySalaryComponent::szCategoryId_5},
    {"szCategoryItemId_5", &TEntrySalaryComponent::szCategoryItemId_5},
};

// The salary components. Each write is its own transaction; a missing row gives nullptr.
class ISalaryComponent : public IManager
{
public:
    virtual void AddEntry(const TEntrySalaryComponent& entry) = 0;
    virtual void UpdateEntry(const TEntrySalaryComponent& entry) = 0;
    virtual void DeleteEntry(const QString& salaryComponentId) = 0;
    virtual std::unique_ptr<TEntrySalaryComponent> GetEntry(const QString& salaryComponentId) = 0;
    virtual bool IsEntryExist(const QString& salaryComponentId) = 0;
    // The component ids (values empty), by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetPairDataEntries() = 0;
};
