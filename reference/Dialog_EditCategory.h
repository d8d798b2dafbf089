#pragma once

#include "reference/InterfaceCategory.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one category (its items are edited in the item list).
class TDialogEditCategory : public TDialogEditEntry<TEntryCategory>
{
    Q_OBJECT
public:
    TDialogEditCategory(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edCategoryId;
    QPlainTextEdit* memoBrief;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCategory> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCategory& entry) override;
    void EntryLoaded(const TEntryCategory& entry) override;

private:
    ICategory* Category() const;
};
