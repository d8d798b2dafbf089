#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the category manager, and its settings.
class TFixedAssetCategoryConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetCategory"); }
    static QString UomClassIdKey() { return QStringLiteral("Qualifier for uom class id"); }
    static QString LargestUomIdKey() { return QStringLiteral("Qualifier for largest uom id"); }
    static QString SmallestUomIdKey() { return QStringLiteral("Qualifier for smallest uom id"); }
};

// A kind of asset with the useful life (in months) its assets get; the user chooses the id.
class TEntryFixedAssetCategory : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAssetCategory)
public:
    qint32 UsefulLife = 0;
    QString CategoryName;
    QString UomClassId;
    QString UomId;
    QString CategoryId;
    QString Description;
};

// The record against CRV_FA_Category, in the order both writing procedures take the values.
inline const TFieldMap<TEntryFixedAssetCategory> kFixedAssetCategoryFields = {
    {"CategoryId", &TEntryFixedAssetCategory::CategoryId},   {"CategoryName", &TEntryFixedAssetCategory::CategoryName},
    {"Description", &TEntryFixedAssetCategory::Description}, {"UsefulLife", &TEntryFixedAssetCategory::UsefulLife},
    {"UomClassId", &TEntryFixedAssetCategory::UomClassId},   {"UomId", &TEntryFixedAssetCategory::UomId},
};

// The asset categories, shared by all workplaces. Each write is its own transaction; "nothing
// found" is nullptr.
class IFixedAssetCategory : public IManager
{
public:
    virtual std::unique_ptr<TEntryFixedAssetCategory> GetEntry(const QString& categoryId) = 0;
    // Id and name of every category, by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    virtual bool IsEntryExist(const QString& categoryId) = 0;
    virtual void AddEntry(const TEntryFixedAssetCategory& entry) = 0;
    virtual void UpdateEntry(const TEntryFixedAssetCategory& entry) = 0;
    // Refused while an asset belongs to the category.
    virtual void DeleteEntry(const QString& categoryId) = 0;
};
