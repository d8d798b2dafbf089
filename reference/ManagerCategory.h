/*
 * Implements ICategory over the category tables: a category is read with its items as one record,
 * or an item is read on its own, and each insert, update or delete is a separate stored procedure
 * call.
 */
#pragma once

#include "reference/InterfaceCategory.h"

// Categories and the items each holds.
class TCategory : public ICategory
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    // Returns the category with Items filled from its item rows, or nullptr when the category row
    // does not exist.
    std::unique_ptr<TEntryCategory> GetEntryCategory(const QString& categoryId) override;
    std::unique_ptr<TEntryCategoryItem> GetEntryCategoryItem(const QString& categoryId,
                                                             const QString& categoryItemId) override;
    std::unique_ptr<TPairList> GetCategoryItemsPairData(const QString& categoryId) override;
    bool IsEntryExist(const QString& categoryId) override;
    bool IsEntryItemExist(const QString& categoryItemId) override;
    void InsertEntry(const TEntryCategory& entry) override;
    void InsertEntryItem(const TEntryCategoryItem& entry) override;
    void UpdateEntry(const TEntryCategory& entry) override;
    void UpdateEntryItem(const TEntryCategoryItem& entry) override;
    void DeleteEntry(const QString& categoryId) override;
    void DeleteEntryItem(const QString& categoryId, const QString& categoryItemId) override;
    void FetchItemData(TQuery& dataset, const QString& categoryId, const TBrowseFilter& filter) override;
};
