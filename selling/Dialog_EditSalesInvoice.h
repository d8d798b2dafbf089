#pragma once

#include <QString>
#include <memory>

#include "selling/Dialog_EditOrderDocument.h"
#include "selling/InterfaceSalesInvoice.h"

class QFrame;
class IDeliveryGood;
class IDeliveryOrder;
class IDepositBalance;
class ISalesOrder;
class IStockPrice;
class TEntryDeliveryOrder;

// Enters a sales invoice of the user's workplace, normally from a delivery order: its regular lines
// come in unpriced with their purchase price, the discount lines of its sales order on a page of
// their own, the negotiation rate from the sales order's remarks. Every line amount is multiplied
// by the negotiation rate; the selling profit shows to the configured groups; the customer's
// deposit is proposed as a payment of a new invoice. Print saves a new invoice first and asks when
// its goods were not delivered yet.
class TDialogEditSalesInvoice : public TDialogEditOrderDocument
{
    Q_OBJECT
public:
    TDialogEditSalesInvoice(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditSalesInvoice() override;

    QLineEdit* edTaxInvoiceId;
    QLineEdit* edPOId;
    TDateEdit* dateDueDate;
    TFloatEdit* edNegotiationExchangeRate;
    TFloatEdit* edOriginalNegotiationExchangeRate;
    QCheckBox* checkReciproc;
    TCurrencyEdit* edDeposit_Resume;
    QCheckBox* checkUseDepositForTax;
    TCurrencyEdit* edSellingProfit_Resume;
    QFrame* shapeSellingProfit;
    QLabel* lblSellingProfit;
    QWidget* tsDiscounts;
    TLineGrid* dbgDiscounts;
    TMemTable tbmDiscounts;
    TLineNavigator* navDiscounts;

    IDeliveryOrder* DeliveryOrderManager = nullptr;
    ISalesInvoice* SalesInvoiceManager = nullptr;
    ISalesOrder* SalesOrderManager = nullptr;
    IStockPrice* StockPriceManager = nullptr;
    IDeliveryGood* DeliveryGoodManager = nullptr;
    IDepositBalance* DepositBalanceManager = nullptr;

    QString SellingProfitGroups;
    QString ItemsUomType;
    QString DepositForTaxDefault;
    QString NegotiationTag;
    // The invoice last saved here (add mode) or the one edited: what Print prints.
    QString SavedInvoiceId;
    // The invoice built from the delivery order taken in this dialog; none before.
    std::unique_ptr<TEntrySalesInvoice> ReferenceInvoice;

    void ReadHeader(TEntryOrderDocument& entry) override;
    void ShowHeader(const TEntryOrderDocument& entry) override;
    void ShowItems(const TEntryOrderDocument& entry) override;
    void ReturnChecked() override;
    void RestoreHeaderState() override;
    void LockReferencedFields() override;
    void UnlockReferencedFields() override;
    void LoadReference(const QString& referenceId) override;
    void CalculateTotals(TAmount& amount, TAmount& taxBase, TAmount& discount) override;
    void PrintDocument() override;
    void FormCreated() override;

    // The negotiation rate as the edit holds it.
    double NegotiationRate() const;
    // Whether the profit is shown to the logged-on user.
    bool ShowsProfit() const;
    // The value of the "tag=value" line of the remarks; 0 when absent or not a number.
    static double TaggedRate(const QString& remarks, const QString& tag);

public slots:
    void edCurrencyIdChange() override;
    void edSecondPartyIdChange() override;
    void checkUseReferenceChange() override;
    void checkIsReturnChange() override;
    void edReferenceIdExit() override;
    void tbmItemsAfterPost() override;
    void edTotalAmount_ResumeChange() override;
    void tbmItemsdecQtyChange() override;
    void tbmItemsintStockIdChange() override;
    // A line's product follows from its stock row.
    void tbmItemsszProductIdChange() override {}
    void edPaymentTermId_DropDownListChange();
    void checkUseDepositForTaxChange();
    void edNegotiationExchangeRateExit();
    void checkReciprocChange();
    void tbmDiscountsszProductIdChange();
    void tbmDiscountsdecQtyChange();
    void edSellingProfit_ResumeChange();

protected:
    void LoadTexts() override;
    TRefusal Validate() override;
    bool BeforeValidate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryOrderDocument> NewRecord() override { return std::make_unique<TEntrySalesInvoice>(); }
    std::unique_ptr<TEntryOrderDocument> ReadDocument(const QString& key) override;
    void SaveDocument(TEntryOrderDocument& document) override;
    void StoreDocument(TEntryOrderDocument& document) override;
    void CompleteLine(TEntryOrderDocumentItem& item, const TEntryOrderDocument& document) override;

private:
    void BuildInvoiceControls();
    void HideUnstoredFields();
    void BuildDiscounts();
    void LoadSettings();
    void PrepareInvoice();
    void SetDiscountsLocked(bool locked);
    void ClearDiscounts();
    // The deposit proposed for an invoice of that amount: the smaller of it and the balance.
    void ProposeDeposit(TAmount amount);
    bool ProposesDeposit() const;
    // Every line's amount and profit again at the shown negotiation rate.
    void RepriceItems();
    void PriceCurrentItem();
    void ShowReciprocCaption();
    TRefusal ValidateItems();
    TRefusal ValidateDiscounts();
    void ShowSavedInvoice(const QString& id);
    void PrintInvoice(const QString& id);
    std::unique_ptr<TEntrySalesInvoice> InvoiceFromDeliveryOrder(const TEntryDeliveryOrder& order);
    void DiscountCellChanged(int row, const QString& field);

    // The rate the lines are priced at: an exit of the rate edit that keeps it changes nothing.
    double fPricedRate = 1;
    bool fDiscountHandlersOn = true;
    bool fProposing = false;
};
