#pragma once

#include <QHash>
#include <QString>

#include "framework/Amount.h"
#include "framework/Query.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "ui/Dialog_EditDocument.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TLineGrid;
class TPickEdit;

// Enters a purchase order of the user's workplace: the header, its lines in a grid and the totals
// the lines make (amount, discount, tax base, VAT, total and its base-currency value). The number
// is drawn when a new order is saved; add mode keeps the delivery party, status and terms for the
// next order. Closed and cancelled orders open read-only.
class TDialogEditPurchaseOrder : public TDialogEditDocument<TEntryPurchaseOrder, TEntryPurchaseOrderItem>
{
    Q_OBJECT
public:
    TDialogEditPurchaseOrder(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edPOId;
    QLineEdit* edStatusId;
    TDateEdit* datePODate;
    TDateEdit* dateDeliveryDate;
    QCheckBox* checkIsImport;
    QCheckBox* checkIsReturn;
    QLineEdit* edOrderRequestId;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    TButtonEdit* edSupplierId;
    QLineEdit* edSupplierName;
    QLineEdit* edDeliverTo;
    QPlainTextEdit* memoDeliveryAddress;
    QLineEdit* edNotifyPartyId;
    QPlainTextEdit* memoNotifyPartyAddress;
    QTabWidget* PageControl;
    QWidget* tsPOItems;
    TLineGrid* dbgPOItems;
    TMemTable tbmPOItems;
    TPickEdit* edCurrencyId_DropdownList;
    QCheckBox* checkUseBaseCurrency;
    TFloatEdit* edExchangeRate;
    TFloatEdit* edOriginalExchangeRate;
    TCurrencyEdit* edAmount_Resume;
    TCurrencyEdit* edDiscount_Resume;
    TCurrencyEdit* edTaxBases_Resume;
    TCurrencyEdit* edTax_Resume;
    TCurrencyEdit* edTotalAmount_Resume;
    TCurrencyEdit* edBaseTotalAmount_Resume;
    QWidget* tsMiscellaneous;
    TPickEdit* edSalesTermId;
    TPickEdit* edPaymentTermId_DropDownList;
    TPickEdit* edShippingMethodId_DropDownList;
    TPickEdit* edConditionId;
    QLineEdit* edFreeDemurrage;
    TPickEdit* edPortId;
    QPlainTextEdit* memoShippingMarks;
    QPlainTextEdit* memoRemarks;

    // The VAT rate of the order (a fraction) and the unit type of its lines.
    double TaxRate = 0;
    QString UomTypeId;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryPurchaseOrder> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryPurchaseOrder& order) override;
    void CompleteDocument(TEntryPurchaseOrder& order) override;
    void CompleteLine(TEntryPurchaseOrderItem& item, const TEntryPurchaseOrder& order) override;
    void DocumentLoaded(const TEntryPurchaseOrder& order) override;
    bool IsReadOnlyDocument(const TEntryPurchaseOrder& order) const override;
    void LinesChanged() override;
    void PrepareNext(const TEntryPurchaseOrder& saved) override;

private:
    QHash<QString, QString> fSymbols;  // currency id (upper case) -> symbol, read once per dialog
    void BuildHeader();
    void BuildLines();
    void BuildMiscellaneous();
    void Connect();
    void ReadSettings();
    void StartAddMode();
    void FillPickLists();

    void ProductChanged(int row);
    void LineAmountChanged(int row);
    void SupplierChanged();
    void CurrencyChanged();
    void UseBaseCurrencyChanged(bool checked);
    void ProposeRate();
    void OrderDateChanged();
    void DateExit(TDateEdit* left);
    bool IsBaseCurrency(const QString& currencyId) const;
    QString UserWorkplace() const;
    // A refusal of the line: the grid shows the line with the focus on the column.
    TRefusal RefuseLine(const QString& key, int row, const QString& column);

    QString fCurrencyViewFormat;
    QString fDiscountQualifier;
    QString fDefaultDelivery;
    bool fSettingCurrency = false;
};
