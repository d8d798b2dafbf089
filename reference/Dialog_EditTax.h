/*
 * Declares the tax dialog, its widgets and its entry hooks. It has no NewEntry override, since a
 * tax carries no workplace.
 */
#pragma once

#include "reference/InterfaceTax.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class TFloatEdit;

// Adds or edits one tax.
class TDialogEditTax : public TDialogEditEntry<TEntryTax>
{
    Q_OBJECT
public:
    TDialogEditTax(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edTaxId;
    QLineEdit* edTaxName;
    TFloatEdit* edValue_Float;
    QPlainTextEdit* memoDescription;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryTax> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryTax& entry) override;
    void EntryLoaded(const TEntryTax& entry) override;

private:
    ITax* Tax() const;
};
