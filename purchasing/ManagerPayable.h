#pragma once

#include "documents/AgingBuckets.h"
#include "documents/OpenItemManager.h"
#include "purchasing/InterfacePayable.h"

class IPurchaseOrder;
class ISupplier;
class TEntryCashOut;
class TEntryJournal;

// The payables: document side (purchase journal) and payment side (settlement with its cash
// documents, pay-off journal, early-payment discount, giro clearing).
class TPayable : public Documents::TOpenItemManager<IPayable, TEntryPayable, TEntryPayablePayment>
{
public:
    TPayable();

    // Refusals beyond the message keys of the constants, in the "TPayable" section.
    static QString HasPaymentsKey() { return QStringLiteral("Exception__PayableHasPayments"); }
    // The dialogs' keys, also the manager's: the purchase order named is no order of the
    // workplace; a payment not above 0 (a return's refund too), beyond what is open.
    static QString POIdCannotBeFoundKey() { return QStringLiteral("MsgErr__POIdCannotBeFound"); }
    static QString PaymentAmountMustBeAboveZeroKey()
    {
        return QStringLiteral("MsgErr__PaymentAmountMustBeGreaterThanZero");
    }
    static QString OverpaymentKey() { return QStringLiteral("MessageError__Overpayment"); }

    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryPayable& entry, const QString& userId, bool manual) override;
    void UpdateEntry(TEntryPayable& entry, const QString& userId) override;
    void DeleteEntry(const QString& workplaceId, const QString& journalReferenceId, qint64 payableId) override;
    void DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 payableId) override;
    void FetchPayment(TQuery& dataset, qint64 payableId) override;
    void CancelPayment(const QString& workplaceId, qint64 payableId) override;
    void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowerPayableAging(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryList<TEntryPayablePayment>> GetEntriesPayment(qint64 payableId) override;
    bool IsEntryExistByPOId(const QString& poId) override;
    TAmount GetOutstandingCredit(const QString& supplierId) override;
    TAmount GetOutstandingPayable(qint64 payableId) override;

private:
    // Refuses a payable naming a purchase order that is no order of its workplace (an opening
    // balance names none).
    void RequireOrder(const TEntryPayable& entry);
    using TSettle = Documents::TSettle;
    // The order's amount excluding tax (A) and tax rate (T); without an order the amount and 0.
    struct TOrderFigures
    {
        TAmount amount;
        double taxRate = 0;
    };

    ISupplier* Supplier();
    IPurchaseOrder* Order();
    TOrderFigures OrderFigures(const TEntryPayable& entry);

    // The document side.
    void ReadSettings();
    std::unique_ptr<TEntryJournal> BuildJournal(const TEntryPayable& entry, TAmount a, const QString& userId);

    // The payment side: the payment's cash-out ("PP"), a return's refund cash-in ("PPR"), the
    // discount's cash-in ("PPD"), and the pay-off journal with the payable on the debit side.
    void BuildPaymentCashOut(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s, bool overpayment,
                             TEntryCashOut& e);
    qint64 AddPaymentDocument(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s,
                              bool overpayment) override;
    qint64 AddRefundDocument(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s) override;
    Documents::TLessPaymentJournal LessPaymentJournal(const TEntryPayable& r) override;
    void GrantPaymentDiscount(const TEntryPayable& r, const TEntryPayablePayment& p) override;
    void ClosePaidOff(const TEntryPayable& r, const TEntryPayablePayment& p) override;
    void DeleteDiscountDocument(qint64 transactionId) override;
    void DeletePaymentDocument(qint64 paymentId) override;
    void DeleteRefundDocument(qint64 paymentId) override;
    void ClearPaymentDocument(qint64 transactionId) override;
    void ClearRefundDocument(qint64 paymentId) override;
    void UpdateStoredPayment(TEntryPayablePayment& payment, const TEntryPayablePayment& stored) override;
    // A return's balances are positive too: its refund is above 0 like any payment.
    bool NegativePayments(const TEntryPayable&) const override { return false; }
    Documents::TPaymentTexts PaymentTexts(const TEntryPayable&) const override { return fPaymentTexts; }

    // Settings read again by every add and update, in the user's workplace.
    QString fTransactionTypeId, fSubjectId, fInputVatAccountId, fVatAnnotation;

    QString fPOIdCannotBeFound;
    Documents::TPaymentTexts fPaymentTexts;

    // The six bucket lists of the last aging run.
    using TAging =
        TAgingBuckets<TEntryPayableAging, &TEntryPayableAging::szSupplierId, &TEntryPayableAging::szSupplierName>;
    TAging fAging;
};
