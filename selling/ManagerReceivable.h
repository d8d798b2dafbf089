#pragma once

#include "documents/AgingBuckets.h"
#include "documents/OpenItemManager.h"
#include "selling/InterfaceReceivable.h"

class ICustomer;
class ISalesInvoice;
class TEntryJournal;

// The receivables: document side (receivable journal), payment side (settlement with its cash
// documents, less-payment journal, discount, pay-off) and the aging run.
class TReceivable : public Documents::TOpenItemManager<IReceivable, TEntryReceivable, TEntryReceivablePayment>
{
public:
    TReceivable();

    // Refusals beyond the message keys of the constants, in the "TReceivable" section.
    static QString HasPaymentsKey() { return QStringLiteral("Exception__ReceivableHasPayments"); }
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
    void UpdateEntry(TEntryReceivable& entry, const QString& userId) override;
    void DeleteEntry(const QString& journalReferenceId, qint64 receivableId) override;
    void DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 receivableId) override;
    void FetchPayment(TQuery& dataset, qint64 receivableId) override;
    void CancelPayment(const QString& workplaceId, qint64 receivableId) override;
    void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowerReceivableAging(TQuery& dataset, const TBrowseFilter& filter) override;
    TAmount GetOutstandingCredit(const QString& customerId) override;
    bool IsEntryExistByInvoiceId(const QString& invoiceId) override;
    TAmount GetOutstandingReceivable(qint64 receivableId) override;
    qint64 GetLastPaymentId(qint64 receivableId) override;
    TAmount GetBalance(qint64 receivableId) override;

    // The part of deposit and discount that goes beyond the amount excluding tax.
    static TAmount CalculateOverpaid(TAmount discount, TAmount deposit, TAmount amountExcludingTax);

private:
    using TSettle = Documents::TSettle;

    ICustomer* Customer();
    ISalesInvoice* Invoice();
    // The amount excluding tax of the receivable's invoice; without an invoice, the amount entered.
    TAmount AmountExcludingTax(const QString& workplaceId, const QString& invoiceId, TAmount amount);

    // The document side.
    void ReadSettings();
    std::unique_ptr<TEntryJournal> BuildJournal(const TEntryReceivable& entry, TAmount amountExcludingTax,
                                                const QString& userId);
    void CheckInvoiceItemsReady(const QString& workplaceId, const QString& invoiceId);
    // The sales order behind the receivable's invoice ("@SoId" of its annotations); empty without one.
    QString SalesOrderId(const QString& workplaceId, const QString& invoiceId);

    // The payment side: the payment's cash-in ("RP"), a return's refund cash-out ("RPR"), the
    // discount's cash-out ("RPD"), and the pay-off journal with the receivable on the credit side.
    qint64 AddPaymentDocument(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s,
                              bool overpayment) override;
    qint64 AddRefundDocument(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s) override;
    Documents::TLessPaymentJournal LessPaymentJournal(const TEntryReceivable& r) override;
    void GrantPaymentDiscount(const TEntryReceivable& r, const TEntryReceivablePayment& p) override;
    void ClosePaidOff(const TEntryReceivable& r, const TEntryReceivablePayment& p) override;
    void DeleteDiscountDocument(qint64 transactionId) override;
    void DeletePaymentDocument(qint64 paymentId) override;
    void DeleteRefundDocument(qint64 paymentId) override;
    void ClearPaymentDocument(qint64 transactionId) override;
    void ClearRefundDocument(qint64 paymentId) override;
    void UpdateStoredPayment(TEntryReceivablePayment& payment, const TEntryReceivablePayment& stored) override;
    // A sales return is refunded by payments below 0.
    bool NegativePayments(const TEntryReceivable& r) const override { return r.isReturn; }
    Documents::TPaymentTexts PaymentTexts(const TEntryReceivable& r) const override;

    // Refuses a receivable naming an invoice that is no invoice of its workplace (an opening
    // balance may name none).
    void RequireInvoice(const TEntryReceivable& entry);

    using TAging = TAgingBuckets<TEntryReceivableAging, &TEntryReceivableAging::szCustomerId,
                                 &TEntryReceivableAging::szCustomerName>;
    TAging fAging;

    // Settings read again by every add and update, in the user's workplace.
    QString fTransactionTypeId, fSubjectId, fVatId, fOutputVatAccountId, fVatAnnotation;

    QString fInvoiceItemsArenotReady, fDirectPaidOffNotAllowed, fInvoiceIdCannotBeFound;
    Documents::TPaymentTexts fPaymentTexts;
    QString fReturnPaymentMustBeNegative;
};
