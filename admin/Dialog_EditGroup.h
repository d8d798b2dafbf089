/*
 * Declares the group dialog over TEntryGroup entries: its two bound controls, plus the
 * entry-dialog hooks for checking, reading and saving, and for locking the key after a load.
 */
#pragma once

#include "admin/InterfaceGroup.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds a user group or changes its description.
class TDialogEditGroup : public TDialogEditEntry<TEntryGroup>
{
    Q_OBJECT
public:
    TDialogEditGroup(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edGroupId;
    QPlainTextEdit* memoBrief;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryGroup> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryGroup& entry) override;
    void EntryLoaded(const TEntryGroup& entry) override;

private:
    IGroup* Group() const;
};
