/*
 * Declares the product group dialog: three controls bound to the entry, the entry hooks it
 * overrides from the generic edit dialog, and a private manager lookup that Validate, ReadEntry
 * and SaveEntry go through.
 */
#pragma once

#include "inventory/InterfaceProductGroup.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one product group; the id is fixed once saved.
class TDialogEditProductGroup : public TDialogEditEntry<TEntryProductGroup>
{
    Q_OBJECT
public:
    TDialogEditProductGroup(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edProductGroupId;
    QLineEdit* edProductGroupName;
    QPlainTextEdit* memoDescription;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryProductGroup> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryProductGroup& entry) override;
    void EntryLoaded(const TEntryProductGroup& entry) override;

private:
    IProductGroup* ManagerProductGroup() const;
};
