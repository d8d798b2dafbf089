/*
 * Declares the category item dialog. The constructor fills its three edit pointers, and the
 * protected overrides are its TDialogEditEntry hooks. Category() fetches the category manager that
 * validation, reading and saving use.
 */
#pragma once

#include "reference/InterfaceCategory.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one item of the category given as the entry key.
class TDialogEditCategoryItem : public TDialogEditEntry<TEntryCategoryItem>
{
    Q_OBJECT
public:
    TDialogEditCategoryItem(const QString& categoryId, const QString& title, int mode);

    QLineEdit* edCategoryId;
    QLineEdit* edCategoryItemId;
    QPlainTextEdit* memoBrief;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCategoryItem> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCategoryItem& entry) override;
    void NewEntry(TEntryCategoryItem& entry) override;
    void EntryLoaded(const TEntryCategoryItem& entry) override;

private:
    ICategory* Category() const;
};
