/*
 * Declares the dialog that adds or edits one salary component group. It has public controls for
 * the id, brief and view sequencer, plus the overrides through which the entry-dialog base
 * validates, reads, saves and reacts to a loaded entry.
 */
#pragma once

#include "payroll/InterfaceSalaryComponentGroup.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// Adds or edits one salary component group.
class TDialogEditSalaryComponentGroup : public TDialogEditEntry<TEntrySalaryComponentGroup>
{
    Q_OBJECT
public:
    TDialogEditSalaryComponentGroup(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edComponentGroupId;
    QPlainTextEdit* memoBrief;
    QSpinBox* edViewSequencer;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntrySalaryComponentGroup> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntrySalaryComponentGroup& entry) override;
    void EntryLoaded(const TEntrySalaryComponentGroup& entry) override;
    void Save() override;

private:
    ISalaryComponentGroup* Groups() const;
};
