/*
 * Declares the dialog that adds or edits one warehouse through the warehouse manager, filling the
 * id, name and description controls from a TEntryWarehouse. Its validation accepts everything, and
 * a static helper supplies the user's workplace id.
 */
#pragma once

#include "reference/InterfaceWarehouse.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one warehouse of the user's workplace.
class TDialogEditWarehouse : public TDialogEditEntry<TEntryWarehouse>
{
    Q_OBJECT
public:
    TDialogEditWarehouse(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edWarehouseId;
    QLineEdit* edWarehouseName;
    QPlainTextEdit* memoDescription;

protected:
    TRefusal Validate() override { return Accepted(); }  // the database refuses what it must
    std::unique_ptr<TEntryWarehouse> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryWarehouse& entry) override;
    void NewEntry(TEntryWarehouse& entry) override;
    void EntryLoaded(const TEntryWarehouse& entry) override;

private:
    static QString UserWorkplaceId();
    IWarehouse* Warehouse() const;
};
