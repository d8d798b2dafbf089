/*
 * Declares the division dialog: the department pick edit and the two edits it binds, the
 * TDialogEditEntry hooks it overrides, and helpers for the division manager and for the current
 * user's workplace id, which scopes every lookup.
 */
#pragma once

#include "reference/InterfaceDivision.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class TPickEdit;
class IDepartment;

// Adds or edits one division of a department of the user's workplace.
class TDialogEditDivision : public TDialogEditEntry<TEntryDivision>
{
    Q_OBJECT
public:
    TDialogEditDivision(const QString& entryKey, const QString& title, int mode);

    TPickEdit* edDepartment;
    QLineEdit* edDivisionId;
    QPlainTextEdit* memoDivisionName;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryDivision> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryDivision& entry) override;
    void NewEntry(TEntryDivision& entry) override;
    void EntryLoaded(const TEntryDivision& entry) override;

private:
    IDivision* Division() const;
    QString WorkplaceId() const;
};
