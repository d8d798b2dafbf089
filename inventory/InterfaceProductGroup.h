#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the product group manager.
class TProductGroupConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TProductGroup"); }
};

// A group products are listed by.
class TEntryProductGroup : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryProductGroup)
public:
    QString szProductGroupId;
    QString szProductGroupName;
    QString szDescription;
};

inline const TFieldMap<TEntryProductGroup> kProductGroupFields = {
    {"szProductGroupId", &TEntryProductGroup::szProductGroupId},
    {"szProductGroupName", &TEntryProductGroup::szProductGroupName},
    {"szDescription", &TEntryProductGroup::szDescription},
};

// The product groups, shared by all workplaces. Records and lists belong to the caller; a missing
// row gives nullptr (lists too). Writes commit or roll back and throw.
class IProductGroup : public IManager
{
public:
    virtual std::unique_ptr<TEntryProductGroup> GetEntry(const QString& productGroupId) = 0;
    // In the order the database gives them.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    // Empty when there is no such group.
    virtual void GetProductGroupName(const QString& productGroupId, QString& name) = 0;
    virtual bool IsEntryExist(const QString& productGroupId) = 0;
    virtual void AddEntry(const TEntryProductGroup& entry) = 0;
    virtual void UpdateEntry(const TEntryProductGroup& entry) = 0;
    virtual void DeleteEntry(const QString& productGroupId) = 0;
};
