#pragma once

#include "documents/AgingBuckets.h"
#include "documents/Settlement.h"
#include "selling/InterfaceReceivable.h"

class ICashIn;
class ICashOut;
class IConfiguration;
class ICurrency;
class ICustomer;
class IJournal;
class ISalesInvoice;
class TEntryJournal;

// The receivables: document side (receivable journal), payment side (settlement with its cash
// documents, less-payment journal, discount, pay-off) and the aging run.
class TReceivable : public IReceivable
{
public:
    // Refusals beyond the Part's message keys, in the "TReceivable" section.
    static QString HasPaymentsKey() { return QStringLiteral("Exception__ReceivableHasPayments"); }
    // "%s": the currency and the date without a rate.
    static QString ExchangeRateNotFoundKey() { return QStringLiteral("Exception__ExchangeRateNotFound"); }
    static QString ExchangeRateInvalidKey() { return QStringLiteral("Exception__ExchangeRateInvalid"); }
    // The dialogs' keys, also the manager's: the invoice named is no invoice of the workplace; a
    // payment of 0, of a return above 0, of another receivable below 0, beyond what is open.
    static QString InvoiceIdCannotBeFoundKey() { return QStringLiteral("MsgErr__InvoiceIdCannotBeFound"); }
    static QString PaymentAmountNeverDefinedKey() { return QStringLiteral("MsgErr__PaymentAmountNeverDefined"); }
    static QString ReturnPaymentMustBeNegativeKey()
    {
        return QStringLiteral("MsgErr__ReturnPaymentAmountMustBeNegative");
    }
    static QString NegativePaymentOnlyForReturnKey()
    {
        return QStringLiteral("MsgErr__NegativePaymentAmountOnlyAllowedForReturn");
    }
    static QString OverpaymentKey() { return QStringLiteral("MessageError__Overpayment"); }

    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryReceivable& entry, const QString& userId) override;
    void AddEntryPayment(TEntryReceivablePayment& payment) override;
    void UpdateEntry(TEntryReceivable& entry, const QString& userId) override;
    void UpdateEntryPayment(TEntryReceivablePayment& payment) override;
    void DeleteEntry(const QString& journalReferenceId, qint64 receivableId) override;
    void DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 receivableId) override;
    void FetchPayment(TQuery& dataset, qint64 receivableId) override;
    void CancelPayment(const QString& workplaceId, qint64 receivableId) override;
    void ProcessGiro(const QString& giroStatusId, qint64 paymentId) override;
    void DirectPayOff(qint64 receivableId, const QDate& payOffDate) override;
    void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowerReceivableAging(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryReceivable> GetEntry(qint64 receivableId) override;
    std::unique_ptr<TEntryReceivablePayment> GetEntryPayment(qint64 paymentId) override;
    TAmount GetOutstandingCredit(const QString& customerId) override;
    bool IsEntryExistByInvoiceId(const QString& invoiceId) override;
    TAmount GetOutstandingReceivable(qint64 receivableId) override;
    TAmount GetAmountPayment(qint64 paymentId) override;
    TAmount GetTotalAllPaymentOccured(qint64 receivableId) override;
    qint64 GetLastPaymentId(qint64 receivableId) override;
    TAmount GetBalance(qint64 receivableId) override;
    bool IsReturn(qint64 receivableId) override;
    QString GetCurrencyId(qint64 receivableId) override;

    // The value of a payment: its giro part when above 0, else its amount.
    static TAmount PaymentValue(const TEntryReceivablePayment& payment);
    // The part of deposit and discount that goes beyond the amount excluding tax.
    static TAmount CalculateOverpaid(TAmount discount, TAmount deposit, TAmount amountExcludingTax);

private:
    using TSettle = Documents::TSettle;

    IConfiguration* Configuration();
    ICustomer* Customer();
    IJournal* Journal();
    ICashIn* CashIn();
    ICashOut* CashOut();
    ISalesInvoice* Invoice();
    ICurrency* Currency();
    QString Config(const QString& owner, const QString& workplaceId, const QString& key);
    QString UserWorkplace() const;
    QString UserId() const;
    QString FirstColumn(const QString& sql);
    TAmount SelectAmount(const QString& sql);
    qint64 SelectId(const QString& sql);
    // The middle rate of the currency on the day; a missing rate stops the operation.
    double RequireRate(const QString& workplaceId, const QString& currencyId, const QDate& date);

    // Locks the receivable row of the user's workplace (every writer starts here, so that two
    // clients on one receivable follow each other); false when there is none.
    bool LockReceivable(qint64 receivableId);
    // The settlement steps the payables share, on this manager's tables.
    Documents::TSettlement Settlement();
    static Documents::TSettleBalances Balances(const TEntryReceivable& r);
    // The amount excluding tax of the receivable's invoice; without an invoice, the amount entered.
    TAmount AmountExcludingTax(const QString& workplaceId, const QString& invoiceId, TAmount amount);

    // The receivable without its payments: what a settlement starts from.
    std::unique_ptr<TEntryReceivable> ReadReceivable(qint64 receivableId);

    // The document side.
    void ReadSettings();
    void CheckRates(TEntryReceivable& entry);
    std::unique_ptr<TEntryJournal> BuildJournal(const TEntryReceivable& entry, TAmount amountExcludingTax,
                                                const QString& userId);
    void CheckInvoiceItemsReady(const QString& workplaceId, const QString& invoiceId);

    // The payment side.
    void InsertPayment(TEntryReceivablePayment& payment);
    void CheckPaymentAllowed(const TEntryReceivablePayment& payment);
    void SettlePayment(const TEntryReceivable& r, const TEntryReceivablePayment& p);
    void FinishSettlement(const TEntryReceivable& r, const TEntryReceivablePayment& p);
    qint64 AddPaymentCashIn(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s,
                            bool overpayment);
    qint64 AddRefundCashOut(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s);
    void BookLessPayment(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s);
    void GrantPaymentDiscount(const TEntryReceivable& r, const TEntryReceivablePayment& p);
    void RemovePaymentDiscount(qint64 receivableId);
    void RemovePaidOffJournal(qint64 receivableId);
    void DeletePayment(const QString& workplaceId, qint64 paymentId, qint64 receivableId);

    // Refuses a receivable naming an invoice that is no invoice of its workplace (an opening
    // balance may name none).
    void RequireInvoice(const TEntryReceivable& entry);
    // Refuses a payment of r its dialog refuses (Documents::RequirePayment); beyond what is open
    // only on an add while the payment amount guard is on, as in the dialog.
    void RequirePayment(const TEntryReceivable& r, const TEntryReceivablePayment& p, bool added);

    using TAging = TAgingBuckets<TEntryReceivableAging, &TEntryReceivableAging::szCustomerId,
                                 &TEntryReceivableAging::szCustomerName>;
    TAging fAging;

    // Settings read again by every add and update, in the user's workplace.
    QString fTransactionTypeId, fSubjectId, fVatId, fOutputVatAccountId, fVatAnnotation;

    QString fJournalEntryNotFound, fInvoiceItemsArenotReady, fReceivableDoesnotExist, fTaxBaseWasPaidOff,
        fTaxWasPaidOff, fPreviousPaymentNotFound, fReturnedReceivableCannotBePaidOff, fDirectPaidOffNotAllowed,
        fHasPayments, fExchangeRateNotFound, fExchangeRateInvalid, fInvoiceIdCannotBeFound;
    Documents::TPaymentTexts fPaymentTexts;
    QString fReturnPaymentMustBeNegative;
};
