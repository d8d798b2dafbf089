#pragma once

#include <QStringList>
#include <array>

#include "framework/Query.h"
#include "inventory/InterfaceProduct.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QWidget;
class TFloatEdit;
class TLineGrid;
class TPickEdit;

// Adds or edits one product on four pages: general data, the suppliers of the user's workplace,
// the twenty category slots and the texts. In add mode the group, units, pigment, flags and
// category items of one product are kept for the next.
class TDialogEditProduct : public TDialogEditEntry<TEntryProduct>
{
    Q_OBJECT
public:
    TDialogEditProduct(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditProduct() override;

    QLineEdit* edProductId;
    QLineEdit* edProductName;
    TPickEdit* edProductGroup_DropdownList;
    QTabWidget* pgcProduct;
    QWidget* tsGeneral;
    QWidget* tsProductSuppliers;
    QWidget* tsCategories;
    QWidget* tsMiscellaneous;
    QLineEdit* edTypeId;
    TPickEdit* edUomClassId_DropdownList;
    TPickEdit* edUomId_DropdownList;
    TPickEdit* edUomIdSmallest_DropdownList;
    TFloatEdit* edQtyMin_Float;
    QCheckBox* checkIsVATSubject;
    QCheckBox* checkIsDiscontinue;
    TPickEdit* edCIPig_DropdownList;
    QLineEdit* edBarcodeId;
    TLineGrid* dbgProductSuppliers;
    QPlainTextEdit* memoSupplierDescription;
    std::array<TPickEdit*, 20> edCategoryItemId = {};
    QPlainTextEdit* memoDescription;
    QPlainTextEdit* memoProductNotes;
    TMemTable tbmProductSuppliers;

    // Fills both unit lists with the units of the chosen class and empties their texts.
    void edUomClassId_DropdownListChange();
    // The name of the supplier typed into the row, and priority 0.
    void tbmProductSuppliersszSupplierIdChange(int row);

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryProduct> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryProduct& entry) override;

private:
    struct TKeptValues
    {
        QString group, uomClass, uom, uomSmallest, pigment;
        bool isVATSubject = true, isDiscontinue = false;
        QStringList categoryItems;
    };
    void BuildGeneralPage();
    void BuildSupplierPage();
    void BuildCategoryPage();
    void FillPickLists(const QString& defaultGroupId);
    void ShowProduct(const TEntryProduct& product);
    void ShowSupplierDescription();
    void KeepValues();
    void RestoreKeptValues();
    void EmptySuppliers();
    QString LineText(int row, const char* field) const;
    std::vector<TEntryProductSupplier> SupplierRows(const QString& productId) const;
    bool CheckBuildSuppliers(TRefusal& refusal);

    std::array<QString, 20> fCategoryIds;
    QString fDefaultUomClassId;
    TKeptValues fKept;
    bool fShowingDescription = false;
};
