#pragma once

#include "fixedassets/InterfaceFixedAsset.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TPickEdit;

// Adds or edits one asset of the user's workplace. The database gives the id and refuses an asset
// without a name or category; after an add the next one starts in the same category.
class TDialogEditFixedAsset : public TDialogEditEntry<TEntryFixedAsset>
{
    Q_OBJECT
public:
    TDialogEditFixedAsset(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edAssetId;
    QLineEdit* edAssetName;
    QLineEdit* edDescription;
    TPickEdit* edAssetCategory_DropdownList;

protected:
    TRefusal Validate() override;
    // The list shows only some columns: the record is read from the database.
    void LoadEntry() override;
    std::unique_ptr<TEntryFixedAsset> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryFixedAsset& entry) override;

private:
    IFixedAsset* Assets() const;
    void StartNextEntry();
    QString fKeptCategory;
};
