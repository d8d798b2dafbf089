#pragma once

#include "inventory/InterfaceCIPig.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one colour index pigment; the id is fixed once saved.
class TDialogEditCIPig : public TDialogEditEntry<TEntryCIPig>
{
    Q_OBJECT
public:
    TDialogEditCIPig(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edCIPigId;
    QLineEdit* edCIPigName;
    QPlainTextEdit* memoDescription;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCIPig> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCIPig& entry) override;
    void EntryLoaded(const TEntryCIPig& entry) override;

private:
    ICIPig* ManagerCIPig() const;
};
