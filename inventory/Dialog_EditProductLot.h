#pragma once

#include "inventory/InterfaceProductLot.h"
#include "ui/Dialog_EditEntry.h"

class IProduct;
class QLineEdit;
class QPlainTextEdit;
class TButtonEdit;

// Adds a lot number for a product, or changes the note of one.
class TDialogEditProductLot : public TDialogEditEntry<TEntryProductLot>
{
    Q_OBJECT
public:
    TDialogEditProductLot(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edProductId;
    QLineEdit* edProductName;
    QLineEdit* edLotId;
    QPlainTextEdit* memoNote;

    // Shows the name of the product typed in (empty for an unknown one); an empty id keeps it.
    void edProductIdExit();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryProductLot> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryProductLot& entry) override;
    void EntryLoaded(const TEntryProductLot& entry) override;

private:
    IProductLot* ProductLot() const;
    IProduct* Product() const;
};
