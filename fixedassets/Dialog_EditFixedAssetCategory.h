#pragma once

#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QSpinBox;

// Adds or edits one asset category; the useful life is typed as years and months.
class TDialogEditFixedAssetCategory : public TDialogEditEntry<TEntryFixedAssetCategory>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetCategory(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edCategoryId;
    QLineEdit* edCategoryName;
    QLineEdit* edDescription;
    QSpinBox* edUsefulLifeYears;
    QSpinBox* edUsefulLifeMonths;

protected:
    TRefusal Validate() override;
    // The list shows only some columns: the record is read from the database.
    void LoadEntry() override;
    std::unique_ptr<TEntryFixedAssetCategory> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryFixedAssetCategory& entry) override;
    void EntryLoaded(const TEntryFixedAssetCategory& entry) override;

private:
    IFixedAssetCategory* Categories() const;
    QString fUomClassId;
    QString fUomId;
};
