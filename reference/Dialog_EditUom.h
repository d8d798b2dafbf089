#pragma once

#include "reference/InterfaceUom.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TPickEdit;

// Adds or edits one unit of measure; in add mode the class stays chosen for the next unit.
class TDialogEditUom : public TDialogEditEntry<TEntryUom>
{
    Q_OBJECT
public:
    TDialogEditUom(const QString& entryKey, const QString& title, int mode);

    TPickEdit* edUomClass;
    QLineEdit* edUomId;
    QLineEdit* edUomName;
    QLineEdit* edUomNickName;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryUom> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryUom& entry) override;
    void EntryLoaded(const TEntryUom& entry) override;

private:
    IUom* Uom() const;
    void NameLeft();
    QString fRememberedClass;
};
