#pragma once

#include <QString>

#include "framework/Query.h"
#include "inventory/InterfaceReceiptGood.h"
#include "ui/Dialog_EditDocument.h"

class QCheckBox;
class QLineEdit;
class TButtonEdit;
class TDateEdit;
class TLineGrid;
class TLineNavigator;
class TPickEdit;

// Enters a goods receipt of the user's workplace in one of three ways: from a purchase order (the
// default: leaving the order number copies the order's supplier, shipping method, unit type and
// lines), free lines, or free lines of samples; a free receipt can be a return, each line naming the
// incoming row the goods go back from. A receipt dated before the financial year is opening stock,
// whose quantities need not be positive. The number is drawn when a new receipt is saved; add mode
// keeps the way, the shipping method and the warehouse for the next receipt.
class TDialogEditReceiptGood : public TDialogEditDocument<TEntryReceiptGood, TEntryReceiptGoodItem>
{
    Q_OBJECT
public:
    TDialogEditReceiptGood(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateReceiptDate;
    QLineEdit* edReceiptId;
    QCheckBox* checkUsePOReference;
    TButtonEdit* edPOId;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    TButtonEdit* edSupplierId;
    QLineEdit* edSupplierName;
    QLineEdit* edCourierName;
    QLineEdit* edReferenceId;
    TPickEdit* edShippingMethodId_DropDownList;
    TPickEdit* edWarehouse_DropdownList;
    QCheckBox* checkIsSample;
    QCheckBox* checkIsReturn;
    QCheckBox* checkInitiateBeginningStock;
    TLineGrid* dbgItems;
    TLineNavigator* navItems;
    TMemTable tbmItems;

    // The unit type of the lines: the order's, the stored receipt's or the setting's.
    QString UomTypeId;

    // The handlers of the boxes, the order number and the date, as the user's changes run them.
    void checkUsePOReferenceChange();
    void checkIsSampleChange();
    void checkIsReturnChange();
    void edPOIdExit();
    void dateReceiptDateChange();
    void dateReceiptDateExit();
    void edWarehouse_DropdownListChange();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryReceiptGood> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryReceiptGood& receipt) override;
    void CompleteDocument(TEntryReceiptGood& receipt) override;
    void CompleteLine(TEntryReceiptGoodItem& item, const TEntryReceiptGood& receipt) override;
    void DocumentLoaded(const TEntryReceiptGood& receipt) override;
    void PrepareNext(const TEntryReceiptGood& saved) override;

private:
    void BuildHeader();
    void BuildLines();
    void Connect();
    void ReadSettings();
    void FillPickLists();
    void StartAddMode();
    // The enabled state of the three boxes and the editable columns, from the boxes.
    void ApplyModes();
    void ShowOrderLines(const TEntryReceiptGood& receipt);

    void tbmItemsszProductIdChange(int row, bool unitOnly);
    void tbmItemsintStockIdChange(int row);
    void tbmItemsdecQtyChange(int row);
    // Sets a field of every line.
    void SetEveryLine(const QString& field, const QString& value);
    // True when the id names an incoming row of the user's workplace in the chosen warehouse.
    bool IsKnownParent(const QString& stockId);
    QString UserWorkplace() const;
    QString Key(TPickEdit* pick) const;
    TRefusal RefuseLine(const QString& key, int row, const QString& column);

    int fFinancialYear = 0;
    QString fDefaultWarehouse;
    QString fProductUomType;
    QString fSampleQualifier;
    // The boxes' handlers change each other and the lines; these keep them from doing so while a
    // stored receipt is shown or a handler is already at work.
    bool fApplying = false;
};
