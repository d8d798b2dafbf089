/*
 * Declares the department dialog: its two edits, the TDialogEditEntry hooks it overrides
 * (including NewEntry, which stamps the workplace), and private helpers for the department manager
 * and the current user's workplace id.
 */
#pragma once

#include "reference/InterfaceDepartment.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one department of the user's workplace.
class TDialogEditDepartment : public TDialogEditEntry<TEntryDepartment>
{
    Q_OBJECT
public:
    TDialogEditDepartment(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edDepartmentId;
    QPlainTextEdit* memoDepartmentName;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryDepartment> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryDepartment& entry) override;
    void NewEntry(TEntryDepartment& entry) override;
    void EntryLoaded(const TEntryDepartment& entry) override;

private:
    IDepartment* Department() const;
    QString WorkplaceId() const;
};
