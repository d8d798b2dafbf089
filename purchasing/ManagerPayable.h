#pragma once

#include "documents/AgingBuckets.h"
#include "documents/Settlement.h"
#include "purchasing/InterfacePayable.h"

class ICashIn;
class ICashOut;
class IConfiguration;
class ICurrency;
class IJournal;
class IPurchaseOrder;
class ISupplier;
class TEntryCashOut;
class TEntryJournal;

// The payables: document side (purchase journal) and payment side (settlement with its cash
// documents, pay-off journal, early-payment discount, giro clearing).
class TPayable : public IPayable
{
public:
    // Refusals beyond the message keys of the constants, in the "TPayable" section.
    static QString HasPaymentsKey() { return QStringLiteral("Exception__PayableHasPayments"); }
    // "%s": the currency and the date without a rate.
    static QString ExchangeRateNotFoundKey() { return QStringLiteral("Exception__ExchangeRateNotFound"); }
    static QString ExchangeRateInvalidKey() { return QStringLiteral("Exception__ExchangeRateInvalid"); }
    static QString ClearedAmountFixedKey() { return QStringLiteral("Exception__ClearedPaymentAmountCannotChange"); }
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
    void AddEntryPayment(TEntryPayablePayment& payment) override;
    void UpdateEntry(TEntryPayable& entry, const QString& userId) override;
    void UpdateEntryPayment(TEntryPayablePayment& payment) override;
    void DeleteEntry(const QString& workplaceId, const QString& journalReferenceId, qint64 payableId) override;
    void DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 payableId) override;
    void FetchPayment(TQuery& dataset, qint64 payableId) override;
    void CancelPayment(const QString& workplaceId, qint64 payableId) override;
    void ProcessGiro(const QString& giroStatusId, qint64 paymentId) override;
    void DirectPayOff(qint64 payableId, const QDate& payOffDate) override;
    void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowerPayableAging(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryPayable> GetEntry(qint64 payableId) override;
    std::unique_ptr<TEntryPayablePayment> GetEntryPayment(qint64 paymentId) override;
    std::unique_ptr<TEntryList<TEntryPayablePayment>> GetEntriesPayment(qint64 payableId) override;
    bool IsEntryExistByPOId(const QString& poId) override;
    TAmount GetOutstandingCredit(const QString& supplierId) override;
    TAmount GetTotalAllPaymentOccured(qint64 payableId) override;
    TAmount GetOutstandingPayable(qint64 payableId) override;
    TAmount GetAmountPayment(qint64 paymentId) override;
    bool IsReturn(qint64 payableId) override;
    QString GetCurrencyId(qint64 payableId) override;

    // The value of a payment: its giro part when above 0, else its amount.
    static TAmount PaymentValue(const TEntryPayablePayment& payment);

private:
    // Refuses a payable naming a purchase order that is no order of its workplace (an opening
    // balance names none).
    void RequireOrder(const TEntryPayable& entry);
    // Refuses a payment of r its dialog refuses (Documents::RequirePayment); beyond what is open
    // only on an add while the payment amount guard is on, as in the dialog.
    void RequirePayment(const TEntryPayable& r, const TEntryPayablePayment& p, bool added);
    using TSettle = Documents::TSettle;
    // The order's amount excluding tax (A) and tax rate (T); without an order the amount and 0.
    struct TOrderFigures
    {
        TAmount amount;
        double taxRate = 0;
    };

    IConfiguration* Configuration();
    ISupplier* Supplier();
    IJournal* Journal();
    ICashIn* CashIn();
    ICashOut* CashOut();
    IPurchaseOrder* Order();
    ICurrency* Currency();
    QString Config(const QString& owner, const QString& workplaceId, const QString& key);
    QString UserWorkplace() const;
    QString UserId() const;
    QString SubjectId();
    QString FirstColumn(const QString& sql);
    TAmount SelectAmount(const QString& sql);
    qint64 SelectId(const QString& sql);
    bool SelectFlag(const QString& sql);
    double RequireRate(const QString& workplaceId, const QString& currencyId, const QDate& date);

    // Locks the payable row of the user's workplace (every writer starts here, so that two clients
    // on one payable follow each other); false when there is none.
    bool LockPayable(qint64 payableId);
    // The settlement steps the receivables share, on this manager's tables.
    Documents::TSettlement Settlement();
    static Documents::TSettleBalances Balances(const TEntryPayable& r);
    TOrderFigures OrderFigures(const TEntryPayable& entry);
    std::unique_ptr<TEntryPayable> ReadPayable(qint64 payableId);

    // The document side.
    void ReadSettings();
    void CheckRates(TEntryPayable& entry);
    std::unique_ptr<TEntryJournal> BuildJournal(const TEntryPayable& entry, TAmount a, const QString& userId);

    // The payment side.
    void InsertPayment(TEntryPayablePayment& payment);
    void CheckPaymentAllowed(const TEntryPayablePayment& payment);
    void SettlePayment(const TEntryPayable& r, const TEntryPayablePayment& p);
    void FinishSettlement(const TEntryPayable& r, const TEntryPayablePayment& p);
    void BuildPaymentCashOut(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s, bool overpayment,
                             TEntryCashOut& e);
    qint64 AddPaymentCashOut(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s, bool overpayment);
    qint64 AddReturnCashIn(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s);
    void BookLessPayment(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s);
    void GrantPaymentDiscount(const TEntryPayable& r, const TEntryPayablePayment& p);
    void RemovePaymentDiscount(qint64 payableId);
    void RemovePaidOffJournal(qint64 payableId);
    void DeletePayment(const QString& workplaceId, qint64 paymentId, qint64 payableId);

    // Settings read again by every add and update, in the user's workplace.
    QString fTransactionTypeId, fSubjectId, fInputVatAccountId, fVatAnnotation;

    QString fPOIdCannotBeFound;
    Documents::TPaymentTexts fPaymentTexts;
    QString fJournalEntryNotFound, fPayableDoesnotExist, fTaxWasPaidOff, fTaxBaseWasPaidOff, fPreviousPaymentNotFound,
        fReturnedPayableCannotBePaidOff, fHasPayments, fExchangeRateNotFound, fExchangeRateInvalid, fClearedAmountFixed;

    // The six bucket lists of the last aging run.
    using TAging =
        TAgingBuckets<TEntryPayableAging, &TEntryPayableAging::szSupplierId, &TEntryPayableAging::szSupplierName>;
    TAging fAging;
};
