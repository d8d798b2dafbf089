#pragma once

#include <QString>
#include <memory>

#include "ui/Dialog_EditCustomDocument.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class IConfiguration;
class IProduct;
class IShippingMethod;
class IStock;
class TButtonEdit;
class TEntryProduct;
class TEntryStock;
class TLineNavigator;
class TPickEdit;

// The dialog of the inventory documents whose lines take goods out of stock rows (the goods
// delivery, the stock mutation): the custom document's header plus second party, courier,
// shipping method, vehicle, the sample and use-reference flags, and the lines in dbgItems over
// tbmItems. A line is entered by stock row (product, lot and unit follow from the row) or, for a
// return, by product; its unit is the product's smallest unit when the document's unit type is
// "SMALLEST" (any case), else the product's own. Three ways of working switch the fields: lines
// from a referenced document (locked), a return, samples. Descendants read and show their lines,
// load their reference and may lock or unlock more.
class TDialogEditInventoryDocument : public TDialogEditCustomDocument
{
    Q_OBJECT
public:
    TDialogEditInventoryDocument(const QString& name, const QString& entryKey, const QString& title, int mode);
    ~TDialogEditInventoryDocument() override;

    QLabel* lblCustomer;
    TButtonEdit* edSecondPartyId;
    QLineEdit* edSecondPartyName;
    QLabel* lblCourierName;
    QLineEdit* edCourierName;
    QLabel* lblVehicleId;
    QLineEdit* edVehicleId;
    QLabel* lblShippingMethod;
    TPickEdit* edShippingMethodId_DropDownList;
    QCheckBox* checkUseReference;
    QCheckBox* checkIsSample;
    QLabel* lblItems;
    TLineGrid* dbgItems;  // the custom document's line grid under this name
    TMemTable& tbmItems;  // its line table
    TLineNavigator* navItems;

    IProduct* ProductManager = nullptr;
    IShippingMethod* ShippingMethodManager = nullptr;
    IStock* StockManager = nullptr;
    IConfiguration* InventoryConfigurationManager = nullptr;
    QString SavedShippingMethodText;
    // The unit type of lines entered without a reference (the descendant's setting).
    QString ItemsUomTypeId;
    // The sample kind of the stock row last chosen for a line; empty when none.
    QString StockSampleKindId;

    // The document's unit type (the custom document's): a line's unit follows it.
    const QString& DocumentUomTypeId() const { return UomTypeId; }
    void SetDocumentUomTypeId(const QString& uomTypeId);

    void ReadHeader(TEntryCustomDocument& document) override;
    void ShowHeader(const TEntryCustomDocument& document) override;
    void SaveHeaderState() override;
    void ReturnChecked() override;
    void ReturnUnchecked() override;
    void RestoreHeaderState() override;

    // The six operations the documents fill in.
    virtual void LoadReference(const QString&) {}
    virtual void LockReferencedFields();
    virtual void UnlockReferencedFields();
    virtual void ClearQuantities();

    // "%s,%s,…" of the product's twenty category items: always nineteen commas.
    static QString JoinCategoryItems(const TEntryProduct& product);
    // Every line's unit again by the document's unit type.
    void ReapplyUnits();
    // No lines.
    void EmptyItems();

public slots:
    void checkUseReferenceChange();
    void checkIsSampleChange();
    void checkIsReturnChange();
    void edReferenceIdExit();
    virtual void tbmItemsintStockIdChange();
    virtual void tbmItemsszProductIdChange();
    virtual void tbmItemsdecQtyChange();
    virtual void tbmItemsAfterScroll();

protected:
    void ReadItems(TEntryCustomDocument&) override {}
    // Readies tbmItems for the descendant's rows: the change handlers off, no rows. The descendant
    // appends its lines and ends with EndShowItems.
    void ShowItems(const TEntryCustomDocument& document) override;
    void EndShowItems();
    void LoadEntry() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether a line may draw on the row: an incoming row of the user's workplace here; a
    // document narrows it (to its warehouse). Another row is treated as unknown.
    virtual bool AcceptsStockRow(const TEntryStock& row) const;
    // The unit of a product's line by the document's unit type.
    QString LineUnitOf(const TEntryProduct& product) const;
    // Switches the use-reference handler off for good (a document that always works by it).
    void DisconnectUseReference();
    // The grid's column of that field ("dbgItems" + the field's name).
    TLineGridColumn* ItemColumn(const QString& field) const;
    // Writes a field of the current line; the change handlers run as for a typed value.
    void SetItemField(const QString& field, const QString& value);
    bool ItemHandlersOn() const { return fItemHandlersOn; }
    void SetItemHandlersOn(bool on) { fItemHandlersOn = on; }

private:
    void BuildControls();
    void BuildItems();
    void ItemCellChanged(int row, const QString& field);
    // Locked (from a reference) or not: the three key columns and the quantity, the grid's rows
    // and the navigator's buttons.
    void SetKeyColumns(bool editable);
    void SetRowsLocked(bool locked);
    void SetProductAndLotFromStock(bool editable, bool lotLookup);

    bool fItemHandlersOn = true;
    QMetaObject::Connection fUseReferenceConnection;
};
