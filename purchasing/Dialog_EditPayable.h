#pragma once

#include <QDate>
#include <memory>

#include "documents/Dialog_EditOpenItem.h"
#include "framework/Amount.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TEntryPayable;
class TEntryPurchaseOrder;
class TFloatEdit;
class TLineGrid;
class TLinkLabel;
class TMemTable;
class TPickEdit;

// Enters a supplier invoice, usually taken over from its purchase order, or an opening balance,
// or changes one. Its payments are shown read-only: they change on the payment page only.
class TDialogEditPayable : public TDialogEditOpenItem
{
    Q_OBJECT
public:
    TDialogEditPayable(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditPayable() override;

    QCheckBox* checkBeginningBalance;
    QLineEdit* edInvoiceId;
    QCheckBox* checkUsePOReference;
    TButtonEdit* edPOId;
    QCheckBox* checkIsReturn;
    QCheckBox* checkIsImport;
    QPlainTextEdit* memoAnnotation;
    TButtonEdit* edSupplierId;
    QLineEdit* edSupplierName;
    TLinkLabel* lblAddNewSupplier;
    TDateEdit* dateInvoiceDate;
    TPickEdit* edPaymentTermId_DropdownList;
    QLineEdit* edCurrencyId;
    QCheckBox* checkUseBaseCurrency;
    TFloatEdit* edExchangeRate_Float;
    TFloatEdit* edCurrentExchangeRate_Float;
    TFloatEdit* edTaxationExchangeRate_Float;
    TFloatEdit* edCurrentTaxationExchangeRate_Float;
    QCheckBox* checkSubjectToVAT;
    TCurrencyEdit* edAmount;
    TCurrencyEdit* edBaseAmount;
    QLabel* lblPayment;
    TLineGrid* dbgPayment;
    std::unique_ptr<TMemTable> tbmPayment;

    // The record the controls would save now (no payments: the payment page owns them).
    std::unique_ptr<TEntryPayable> ReadControls() const;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void AddEntry() override;
    void UpdateEntry() override;

private:
    bool IsBase(const QString& currencyId) const;
    std::unique_ptr<TEntryPayable> PayableFromOrder(const TEntryPurchaseOrder& order) const;
    void ShowPayable(const TEntryPayable& entry);
    void SetRatesFor(const QDate& date);
    void ResetForNext();

    void edPOIdExit();
    void edSupplierIdExit();
    void edSupplierIdChange();
    void edCurrencyIdChange();
    void dateInvoiceDateChange();
    void checkUseBaseCurrencyChange();
    void checkSubjectToVATChange();
    void checkUsePOReferenceChange();
    void checkBeginningBalanceChange();
    void RateExit(TFloatEdit* rate, TFloatEdit* current);
    void RateChange(TFloatEdit* rate, TFloatEdit* current);
    void UpdateBaseAmount();
    void lblAddNewSupplierClick();

    QString fCurrencyViewFormat;
    // Taken from the order or the stored payable, sent back on save.
    TAmount fAmountExcludingTax, fDiscount, fTaxBase, fTax;
    double fTaxRate = 0;
    double fProposedTaxationRate = 0;
    QString fCurrencyId, fJournalReferenceId;
    qint64 fKeyId = 0;
    bool fShowing = false;
    // What the next entry of an add run starts with.
    QDate fLastInvoiceDate;
    bool fLastSubjectToVat = true;
    bool fLastUsePO = true;
    bool fLastImport = false;
};
