#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and owner name of the category manager.
class TCategoryConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCategory"); }
};

// One item of a category.
class TEntryCategoryItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCategoryItem)
public:
    QString szCategoryId;
    QString szCategoryItemId;
    QString szBrief;
};

// A user-defined classification list; Items holds its items (GetEntryCategory fills it).
class TEntryCategory : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCategory)
public:
    QString szCategoryId;
    QString szBrief;
    std::vector<TEntryCategoryItem> Items;
};

inline const TFieldMap<TEntryCategory> kCategoryFields = {
    {"szCategoryId", &TEntryCategory::szCategoryId},
    {"szBrief", &TEntryCategory::szBrief},
};

inline const TFieldMap<TEntryCategoryItem> kCategoryItemFields = {
    {"szCategoryId", &TEntryCategoryItem::szCategoryId},
    {"szCategoryItemId", &TEntryCategoryItem::szCategoryItemId},
    {"szBrief", &TEntryCategoryItem::szBrief},
};

// Categories and their items. Records and lists belong to the caller; a missing row gives
// nullptr (lists too). Writes commit or roll back and throw.
class ICategory : public IManager
{
public:
    virtual std::unique_ptr<TEntryCategory> GetEntryCategory(const QString& categoryId) = 0;
    virtual std::unique_ptr<TEntryCategoryItem> GetEntryCategoryItem(const QString& categoryId,
                                                                     const QString& categoryItemId) = 0;
    // Pairs of item ids with empty values.
    virtual std::unique_ptr<TPairList> GetCategoryItemsPairData(const QString& categoryId) = 0;
    virtual bool IsEntryExist(const QString& categoryId) = 0;
    // True when any category holds the item id.
    virtual bool IsEntryItemExist(const QString& categoryItemId) = 0;
    virtual void InsertEntry(const TEntryCategory& entry) = 0;
    virtual void InsertEntryItem(const TEntryCategoryItem& entry) = 0;
    virtual void UpdateEntry(const TEntryCategory& entry) = 0;
    virtual void UpdateEntryItem(const TEntryCategoryItem& entry) = 0;
    virtual void DeleteEntry(const QString& categoryId) = 0;
    virtual void DeleteEntryItem(const QString& categoryId, const QString& categoryItemId) = 0;
    // The items of the category that the filter's keyword finds by id or brief.
    virtual void FetchItemData(TQuery& dataset, const QString& categoryId, const TBrowseFilter& filter) = 0;
};
