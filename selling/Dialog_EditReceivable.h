#pragma once

#include <QDate>

#include "documents/Dialog_EditOpenItem.h"
#include "framework/Amount.h"
#include "framework/Query.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TEntryReceivable;
class TEntrySalesInvoice;
class TFloatEdit;
class TLineGrid;
class TLinkLabel;

// Adds a receivable for a sales invoice (taken over from it) or an opening balance, or changes one.
// Its payments are shown read-only: they change on the payment page only.
class TDialogEditReceivable : public TDialogEditOpenItem
{
    Q_OBJECT
public:
    TDialogEditReceivable(const QString& entryKey, const QString& title, int mode);

    QCheckBox* checkBeginningBalance;
    QCheckBox* checkUseReference;
    QCheckBox* checkIsReturn;
    QLineEdit* edInvoiceId;
    TDateEdit* dateInvoiceDate;
    QLineEdit* edAnnotation;
    TButtonEdit* edCustomerId;
    QLineEdit* edCustomerName;
    TLinkLabel* lblAddNewCustomer;
    TButtonEdit* edCurrencyId;
    QLabel* lblCurrencySymbol;
    QCheckBox* checkUseBaseCurrency;
    TCurrencyEdit* edAmount;
    QCheckBox* checkSubjectToVAT;
    TFloatEdit* edExchangeRate;
    TFloatEdit* edTaxationExchangeRate;
    TFloatEdit* edCurrentRate;  // hidden: the rate to fall back on
    TCurrencyEdit* edBaseAmount;
    QLabel* lblPayment;
    TLineGrid* dbgPayment;
    std::unique_ptr<TMemTable> tbmPayment;

    // The record the controls would save now.
    std::unique_ptr<TEntryReceivable> ReadControls() const;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void AddEntry() override;
    void UpdateEntry() override;

private:
    std::unique_ptr<TEntryReceivable> ReceivableFromInvoice(const TEntrySalesInvoice& invoice);
    void ShowReceivable(const TEntryReceivable& entry);
    void ResetForNext();

    void edCustomerIdExit();
    void edInvoiceIdExit();
    void edCurrencyIdChange();
    void checkUseBaseCurrencyChange();
    void edExchangeRateChange();
    void edExchangeRateExit();
    void edAmountChange();
    void checkUseReferenceChange();
    void checkBeginningBalanceChange();
    void lblAddNewCustomerClick();

    // Taken from the invoice or the stored receivable, sent back on save.
    QString fJournalReferenceId, fCurrencyId, fPaymentTermId;
    TAmount fTaxBase, fDiscount, fAmountExcludingTax, fTax, fDeposit;
    bool fTaxable = true;
    double fVatRate = 0;
    QString fVatId;
    QString fCurrencyViewFormat;
    // What the next entry of an add run starts with.
    QDate fLastInvoiceDate;
    bool fLastSubjectToVat = true;
    bool fLastUseReference = true;
    qint64 fKeyId = 0;
};
