/*
 * Declares the template edit dialog: six public control pointers, which the constructor creates
 * and binds to entry members, and the TDialogEditEntry hooks it overrides to validate, read,
 * create, save and show a TEntryDataRetrieverQueryTemplate.
 */
#pragma once

#include "admin/InterfaceDataRetrieverQuery.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits a stored lookup template; a new one comes with its system variant "All".
class TDialogEditDataRetrieverQueryTemplate : public TDialogEditEntry<TEntryDataRetrieverQueryTemplate>
{
    Q_OBJECT
public:
    TDialogEditDataRetrieverQueryTemplate(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edFormId;
    QLineEdit* edRetrieverId;
    QLineEdit* edTemplateId;
    QPlainTextEdit* memoFields;
    QPlainTextEdit* memoTables;
    QLineEdit* edKeyField;

protected:
    TRefusal Validate() override;
    // The key is ignored; the dialog supplies no entry of its own.
    std::unique_ptr<TEntryDataRetrieverQueryTemplate> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryDataRetrieverQueryTemplate& entry) override;
    void NewEntry(TEntryDataRetrieverQueryTemplate& entry) override;
    void EntryLoaded(const TEntryDataRetrieverQueryTemplate& entry) override;
};
