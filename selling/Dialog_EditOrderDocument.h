#pragma once

#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/Query.h"
#include "ui/Dialog_EditDocument.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class ICurrency;
class IConfiguration;
class ICustomer;
class IPaymentTerm;
class IProduct;
class IShippingMethod;
class IStock;
class ITax;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TLineNavigator;
class TPickEdit;

// The header members of an order document as its controls show them. The document's own id column
// is Key whatever the document calls it.
inline const TFieldMap<TEntryOrderDocument> kOrderDocumentFields = {
    {"szWorkplaceId", &TEntryOrderDocument::szWorkplaceId},
    {"szDocumentId", &TEntryOrderDocument::Key},
    {"dtmDate", &TEntryOrderDocument::dtmDate},
    {"szStatusId", &TEntryOrderDocument::szStatusId},
    {"isReturn", &TEntryOrderDocument::isReturn},
    {"szReferenceId", &TEntryOrderDocument::szReferenceId},
    {"szEmployeeId", &TEntryOrderDocument::szEmployeeId},
    {"szEmployeeName", &TEntryOrderDocument::szEmployeeName, TFieldUse::Read},
    {"szCustomerId", &TEntryOrderDocument::szCustomerId},
    {"szCustomerName", &TEntryOrderDocument::szCustomerName, TFieldUse::Read},
    {"dtmDeliveryDate", &TEntryOrderDocument::dtmDeliveryDate},
    {"szDeliverTo", &TEntryOrderDocument::szDeliverTo},
    {"szDeliveryAddress", &TEntryOrderDocument::szDeliveryAddress},
    {"szNotifyParty", &TEntryOrderDocument::szNotifyParty},
    {"szNotifyPartyAddress", &TEntryOrderDocument::szNotifyPartyAddress},
    {"szCurrencyId", &TEntryOrderDocument::szCurrencyId},
    {"decExchangeRate", &TEntryOrderDocument::decExchangeRate},
    {"decTaxationExchangeRate", &TEntryOrderDocument::decTaxationExchangeRate},
    {"szOrderTermId", &TEntryOrderDocument::szOrderTermId},
    {"szPaymentTermId", &TEntryOrderDocument::szPaymentTermId},
    {"szShippingMethodId", &TEntryOrderDocument::szShippingMethodId},
    {"szConditionId", &TEntryOrderDocument::szConditionId},
    {"intFreeDemurrage", &TEntryOrderDocument::intFreeDemurrage},
    {"szPortId", &TEntryOrderDocument::szPortId},
    {"szShippingMarks", &TEntryOrderDocument::szShippingMarks},
    {"szRemarks", &TEntryOrderDocument::szRemarks},
    {"decTaxRate", &TEntryOrderDocument::decTaxRate},
    {"decDiscount", &TEntryOrderDocument::decDiscount},
    {"decTaxBase", &TEntryOrderDocument::decTaxBase},
    {"decAmount", &TEntryOrderDocument::decAmount},
    {"szUomTypeId", &TEntryOrderDocument::szUomTypeId},
};

// The line members every document line has, as the grid columns are bound to them.
inline const TFieldMap<TEntryDocumentItem> kOrderDocumentLineFields = {
    {"intOrderId", &TEntryDocumentItem::Key},
    {"szWorkplaceId", &TEntryDocumentItem::szWorkplaceId},
    {"szDocumentId", &TEntryDocumentItem::szDocumentId},
    {"szProductId", &TEntryDocumentItem::szProductId},
    {"szProductName", &TEntryDocumentItem::szProductName, TFieldUse::Read},
    {"szLotId", &TEntryDocumentItem::szLotId},
    {"decQty", &TEntryDocumentItem::decQty},
    {"szUomClassId", &TEntryDocumentItem::szUomClassId},
    {"szUomId", &TEntryDocumentItem::szUomId},
    {"decUnitPrice", &TEntryDocumentItem::decUnitPrice},
    {"decLastPrice", &TEntryDocumentItem::decLastPrice},
    {"decAmount", &TEntryDocumentItem::decAmount},
    {"szCategoryItemIdList", &TEntryDocumentItem::szCategoryItemIdList},
    {"intItemReferenceId", &TEntryDocumentItem::intItemReferenceId},
};

// The line members of an order line as the line table holds them: the lines saved are read through
// it, so that what an order line adds (VAT flag, stock row, currency, stock price) goes with them.
inline const TFieldMap<TEntryOrderDocumentItem> kOrderDocumentItemFields = {
    {"intOrderId", &TEntryOrderDocumentItem::Key},
    {"szWorkplaceId", &TEntryOrderDocumentItem::szWorkplaceId},
    {"szDocumentId", &TEntryOrderDocumentItem::szDocumentId},
    {"intStockId", &TEntryOrderDocumentItem::intStockId},
    {"szProductId", &TEntryOrderDocumentItem::szProductId},
    {"szProductName", &TEntryOrderDocumentItem::szProductName, TFieldUse::Read},
    {"szLotId", &TEntryOrderDocumentItem::szLotId},
    {"decQty", &TEntryOrderDocumentItem::decQty},
    {"szUomClassId", &TEntryOrderDocumentItem::szUomClassId},
    {"szUomId", &TEntryOrderDocumentItem::szUomId},
    {"decUnitPrice", &TEntryOrderDocumentItem::decUnitPrice},
    {"szCurrencyId", &TEntryOrderDocumentItem::szCurrencyId},
    {"decAmount", &TEntryOrderDocumentItem::decAmount},
    {"szCategoryItemIdList", &TEntryOrderDocumentItem::szCategoryItemIdList},
    {"isVATSubject", &TEntryOrderDocumentItem::isVATSubject},
    {"intItemReferenceId", &TEntryOrderDocumentItem::intItemReferenceId},
    {"decStockPrice", &TEntryOrderDocumentItem::decStockPrice},
    {"decLastPrice", &TEntryOrderDocumentItem::decLastPrice},
};

// The dialog the selling order documents share (sales order, delivery order): the document header
// (id, date, reference, employee, status, return flag, Print), the customer with the delivery and
// notify parties, the terms, the currency with its exchange and taxation rates, the lines in
// dbgItems over tbmItems and their totals. A line is entered by stock row (product, lot, price and
// unit follow from the row) or, for a return, by product. It neither validates nor saves: the
// documents do, through the hooks of the document base.
class TDialogEditOrderDocument : public TDialogEditDocument<TEntryOrderDocument, TEntryDocumentItem>
{
    Q_OBJECT
public:
    TDialogEditOrderDocument(const QString& name, const QString& entryKey, const QString& title, int mode);
    ~TDialogEditOrderDocument() override;

    // The custom document header.
    QLabel* lblDocumentId;
    QLineEdit* edDocumentId;
    QLabel* lblDate;
    TDateEdit* dateDate;
    QLabel* lblReferenceId;
    TButtonEdit* edReferenceId;
    QLabel* lblEmployee;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    QLabel* lblDocumentStatus;
    QLineEdit* edDocumentStatus;
    QCheckBox* checkIsReturn;
    QPushButton* bPrint;
    // The order document.
    QLabel* lblSecondParty;
    TButtonEdit* edSecondPartyId;
    QLineEdit* edSecondPartyName;
    QLineEdit* edDeliverTo;
    QPlainTextEdit* memoDeliveryAddress;
    QLineEdit* edNotifyPartyId;
    QPlainTextEdit* memoNotifyPartyAddress;
    TDateEdit* dateDeliveryDate;
    TPickEdit* edPaymentTermId_DropDownList;
    QCheckBox* checkUseReference;
    QTabWidget* PageControl;
    QWidget* tsItems;
    TLineGrid* dbgItems;
    TMemTable tbmItems;
    TLineNavigator* navItems;
    TPickEdit* edCurrencyId_DropdownList;
    QCheckBox* checkUseBaseCurrency;
    TFloatEdit* edExchangeRate;
    TFloatEdit* edOriginalExchangeRate;
    TFloatEdit* edTaxationExchangeRate;
    TFloatEdit* edOriginalTaxationExchangeRate;
    TCurrencyEdit* edAmount_Resume;
    TCurrencyEdit* edDiscount_Resume;
    TCurrencyEdit* edTaxBases_Resume;
    TCurrencyEdit* edTax_Resume;
    TCurrencyEdit* edTotalAmount_Resume;
    TCurrencyEdit* edBaseTotalAmount_Resume;
    QWidget* tsMiscellaneous;
    TPickEdit* edOrderTermId;
    TPickEdit* edShippingMethodId_DropDownList;
    TPickEdit* edConditionId;
    QLineEdit* edFreeDemurrage;
    TPickEdit* edPortId;
    QPlainTextEdit* memoShippingMarks;
    QPlainTextEdit* memoRemarks;

    ICurrency* CurrencyManager = nullptr;
    IConfiguration* ConfigurationManager = nullptr;
    IProduct* ProductManager = nullptr;
    IPaymentTerm* PaymentTermManager = nullptr;
    IShippingMethod* ShippingMethodManager = nullptr;
    ITax* TaxManager = nullptr;
    ICustomer* CustomerManager = nullptr;
    IStock* StockManager = nullptr;

    QString CurrencyViewFormat;
    QString ExchangeRateFormat;
    int ExchangeRateDecimals = 0;
    QString RegularProductQualifier;
    QString DiscountQualifier;
    QString VatId;
    // The VAT rate as a fraction: the tax's at creation, the document's stored one once shown.
    double VatRate = 0;
    QString TotalFormat;
    // False for a document without money (its currency pick hidden): the grid needs no currency.
    bool UsesCurrency = true;
    QString UomTypeId;
    QString NewDocumentIdText;
    QString KeptStatus, KeptEmployeeId, KeptEmployeeName;
    QString KeptOrderTerm, KeptPaymentTerm, KeptShippingMethod, KeptCondition, KeptPort;

    // The document's header into the record (workplace, status, return flag, dates, parties,
    // terms, rates, VAT rate and totals); the id and the customer are the document's.
    virtual void ReadHeader(TEntryOrderDocument& entry);
    virtual void ShowHeader(const TEntryOrderDocument& entry);
    virtual void SaveHeaderState();
    virtual void RestoreHeaderState();
    virtual void ReturnChecked();
    virtual void ReturnUnchecked();
    // The lines of the record into the grid (handlers off), then the totals.
    virtual void ShowItems(const TEntryOrderDocument& entry);
    virtual void LockReferencedFields();
    virtual void UnlockReferencedFields();
    // Runs when the reference id is left in add mode; nothing here.
    virtual void LoadReference(const QString& referenceId);
    // Adds every line's amount to the amount (and, subject to VAT, to the tax base) or, for a
    // discount line, to the discount.
    virtual void CalculateTotals(TAmount& amount, TAmount& taxBase, TAmount& discount);
    virtual void ApplyUomType();
    virtual void ClearQuantities();
    virtual void PrintDocument() {}
    // After the inputs were prepared for the mode: the document's own defaults.
    virtual void FormCreated() {}

    // True when the line's category list holds the qualifier (any case); an empty qualifier
    // holds in no line.
    static bool LineContains(const QString& categoryList, const QString& qualifier);
    // Removes every line.
    void ResetItems();
    QString UserWorkplace() const;

public slots:
    void bPrintClick();
    virtual void edCurrencyIdChange();
    void checkUseBaseCurrencyChange();
    virtual void edSecondPartyIdChange();
    void edSecondPartyIdExit();
    void edExchangeRateChange();
    void edExchangeRateExit();
    void edTaxationExchangeRateChange();
    void dateDateChange();
    virtual void checkIsReturnChange();
    virtual void checkUseReferenceChange();
    virtual void edReferenceIdExit();
    virtual void tbmItemsAfterPost();
    virtual void edTotalAmount_ResumeChange();
    virtual void tbmItemsdecQtyChange();
    virtual void tbmItemsszProductIdChange();
    virtual void tbmItemsintStockIdChange();
    void tbmItemsAfterScroll();

protected:
    void LoadTexts() override;
    void CreateForm() override;
    void LoadEntry() override;
    void CompleteDocument(TEntryOrderDocument& document) override;
    // What no column of an order line holds (its workplace and document, trimmed ids, its amount). Order
    // lines are saved by SaveDocument here, through this overload; the base's hook stays as it is.
    using TDialogEditDocument<TEntryOrderDocument, TEntryDocumentItem>::CompleteLine;
    virtual void CompleteLine(TEntryOrderDocumentItem& item, const TEntryOrderDocument& document);
    void DocumentLoaded(const TEntryOrderDocument& document) override;
    bool IsReadOnlyDocument(const TEntryOrderDocument& document) const override;
    void LinesChanged() override;
    void PrepareNext(const TEntryOrderDocument&) override { RestoreHeaderState(); }
    void SaveDocument(TEntryOrderDocument& document) override;
    // Adds or updates the document through its manager.
    virtual void StoreDocument(TEntryOrderDocument& document) = 0;

    // The grid column of the field.
    TLineGridColumn* ItemColumn(const QString& field) const;
    bool ItemHandlersOn() const { return fItemHandlersOn; }
    void SetItemHandlersOn(bool on) { fItemHandlersOn = on; }
    // The unit of a product's line by the document's unit type.
    template <typename P>
    QString LineUnitOf(const P& product) const
    {
        return UomTypeId.compare(QStringLiteral("SMALLEST"), Qt::CaseInsensitive) == 0 ? product.szUomIdSmallest
                                                                                       : product.szUomId;
    }
    // Shows a line record in a new row of tbmItems (every field the table has).
    void AppendItem(const TEntryOrderDocumentItem& item);
    bool IsBaseCurrency(const QString& currencyId) const;
    QString CurrencyId() const;

private:
    bool fShowingStoredRates = false;  // ShowHeader sets the stored rates after the currency
    void BuildHeader();
    void BuildItems();
    void BuildMiscellaneous();
    void Connect();
    void LoadSettings();
    void PrepareDialog();
    void LoadVatRate();
    void ProposeRates(double& rate, double& taxationRate);
    void ItemCellChanged(int row, const QString& field);
    void SetKeyColumnsLook(bool lockedLook);
    void SetRowsLocked(bool locked);
    void dateDateExit(TDateEdit* left);

    bool fItemHandlersOn = true;
    bool fSettingCurrency = false;
    bool fSettingParty = false;
};
