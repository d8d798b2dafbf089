#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "documents/OpenItemConstants.h"
#include "documents/OpenItemEntries.h"
#include "framework/Amount.h"
#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"

// Factory key, language section and settings owner of the receivable manager, its settings (owner
// "TReceivable", read per workplace) and its message keys.
class TReceivableConstants : public TOpenItemConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TReceivable"); }
    static QString TransactionTypeIdKey() { return QStringLiteral("Transaction type id for receivable"); }
    static QString LessPaymentTransactionTypeIdKey()
    {
        return QStringLiteral("Transaction type id for receivable paid off in case of the less payment");
    }
    static QString OutputVatAccountKey() { return QStringLiteral("Account id for output Value Added Tax (VAT)"); }
    static QString SalesReturnAnnotationKey() { return QStringLiteral("Annotation for sales return"); }
    static QString CogsAccountKey() { return QStringLiteral("Account id for Cost of Goods Sold (COGS)"); }
    static QString CogsOpponentAccountKey() { return QStringLiteral("Account id for COGS's opponent"); }
    static QString CogsAnnotationKey() { return QStringLiteral("Annotation for Cost of Goods Sold"); }
    static QString PaymentCashAccountKey() { return QStringLiteral("Cash account id for receivable payment"); }
    static QString InvoiceItemsArenotReadyKey() { return QStringLiteral("Exception__InvoiceItemsArenotReady"); }
    static QString ReceivableDoesnotExistKey() { return QStringLiteral("Exception__ReceivableDoesnotExist"); }
    static QString ReturnedReceivableCannotBePaidOffKey()
    {
        return QStringLiteral("Exception__ReturnedReceivableCannotBePaidOff");
    }
    static QString DirectPaidOffNotAllowedKey() { return QStringLiteral("Exception__DirectPaidOffNotAllowed"); }
};

// One payment of a receivable: of its base part, or as a fiscal payment of its VAT. Its value is
// decGiroAmount when above 0, else decAmount.
class TEntryReceivablePayment : public TEntryOpenItemPayment
{
    CRV_ENTRY_CLASS(TEntryReceivablePayment)
public:
    qint64 intReceivableId = 0;
    qint64 intCashInReferenceId = 0;
};

// What a customer owes for one sales invoice or one opening balance, with its payments (owned).
// A return is stored negated: the customer is owed its amount.
class TEntryReceivable : public TEntryOpenItem
{
    CRV_ENTRY_CLASS(TEntryReceivable)
public:
    qint64 intReceivableId = 0;
    QString szCustomerId;
    QString szCustomerName;
    QString szCurrencySymbol;
    TAmount decDeposit;
    TEntryList<TEntryReceivablePayment> Payments;
};

// One customer's open amount in one aging bucket (0 current, 1 1-30 days past due, ... 5 beyond
// 120 days).
struct TEntryReceivableAging
{
    QString szCustomerId;
    QString szCustomerName;
    quint8 intBucket = 0;
    TAmount decAmount;
};

inline const TFieldMap<TEntryReceivable> kReceivableFields = {
    {"intReceivableId", &TEntryReceivable::intReceivableId},
    {"szWorkplaceId", &TEntryReceivable::szWorkplaceId},
    {"szInvoiceId", &TEntryReceivable::szInvoiceId},
    {"isReturn", &TEntryReceivable::isReturn},
    {"szAnnotation", &TEntryReceivable::szAnnotation},
    {"szCustomerId", &TEntryReceivable::szCustomerId},
    {"szCustomerName", &TEntryReceivable::szCustomerName, TFieldUse::Read},
    {"szPaymentTermId", &TEntryReceivable::szPaymentTermId},
    {"intDueDays", &TEntryReceivable::intDueDays, TFieldUse::Read},
    {"decDiscount", &TEntryReceivable::decDiscount, TFieldUse::Read},
    {"intDiscountDays", &TEntryReceivable::intDiscountDays, TFieldUse::Read},
    {"dtmDueDate", &TEntryReceivable::dtmDueDate, TFieldUse::Read},
    {"dtmDiscountDue", &TEntryReceivable::dtmDiscountDue, TFieldUse::Read},
    {"decAmount", &TEntryReceivable::decAmount},
    {"szCurrencyId", &TEntryReceivable::szCurrencyId},
    {"szCurrencySymbol", &TEntryReceivable::szCurrencySymbol, TFieldUse::Read},
    {"decExchangeRate", &TEntryReceivable::decExchangeRate},
    {"decTaxationExchangeRate", &TEntryReceivable::decTaxationExchangeRate},
    {"decBalance", &TEntryReceivable::decBalance},
    {"decBalanceFiscal", &TEntryReceivable::decBalanceFiscal},
    {"decBalanceFiscalBase", &TEntryReceivable::decBalanceFiscalBase},
    {"decBaseAmount", &TEntryReceivable::decBaseAmount, TFieldUse::Read},
    {"decDiscountAmount", &TEntryReceivable::decDiscountAmount},
    {"decTaxBaseAmount", &TEntryReceivable::decTaxBaseAmount},
    {"decDeposit", &TEntryReceivable::decDeposit},
    {"isBeginningBalance", &TEntryReceivable::isBeginningBalance},
    {"isTaxable", &TEntryReceivable::isTaxable},
    {"dtmInvoiceDate", &TEntryReceivable::dtmInvoiceDate},
    {"dtmSystemDate", &TEntryReceivable::dtmSystemDate, TFieldUse::Read},
    {"szJournalReferenceId", &TEntryReceivable::szJournalReferenceId},
    {"dtmPaidDate", &TEntryReceivable::dtmPaidDate, TFieldUse::Read},
    {"dtmPaidDateFiscal", &TEntryReceivable::dtmPaidDateFiscal, TFieldUse::Read},
};

// Against View_ReceivablePayment_ReceivablePayment.
inline const TFieldMap<TEntryReceivablePayment> kReceivablePaymentFields = {
    {"isFiscalPayment", &TEntryReceivablePayment::isFiscalPayment},
    {"szCurrencyId", &TEntryReceivablePayment::szCurrencyId},
    {"decExchangeRate", &TEntryReceivablePayment::decExchangeRate},
    {"szAccountIdDiscount", &TEntryReceivablePayment::szAccountIdDiscount},
    {"szAccountNameDiscount", &TEntryReceivablePayment::szAccountNameDiscount, TFieldUse::Read},
    {"intPaymentId", &TEntryReceivablePayment::intPaymentId},
    {"intReceivableId", &TEntryReceivablePayment::intReceivableId},
    {"dtmPaymentDate", &TEntryReceivablePayment::dtmPaymentDate},
    {"decAmount", &TEntryReceivablePayment::decAmount},
    {"decGiroAmount", &TEntryReceivablePayment::decGiroAmount},
    {"szGiroNumber", &TEntryReceivablePayment::szGiroNumber},
    {"dtmDueDate", &TEntryReceivablePayment::dtmDueDate},
    {"szWorkplaceId", &TEntryReceivablePayment::szWorkplaceId},
    {"szBankId", &TEntryReceivablePayment::szBankId},
    {"szGiroId", &TEntryReceivablePayment::szGiroId},
    {"szGiroStatusId", &TEntryReceivablePayment::szGiroStatusId},
    {"szAccountId", &TEntryReceivablePayment::szAccountId},
    {"szAccountName", &TEntryReceivablePayment::szAccountName, TFieldUse::Read},
    {"szAnnotation", &TEntryReceivablePayment::szAnnotation},
    {"dtmClearanceDate", &TEntryReceivablePayment::dtmClearanceDate, TFieldUse::Read},
    {"szNote", &TEntryReceivablePayment::szNote},
    {"intCashInReferenceId", &TEntryReceivablePayment::intCashInReferenceId, TFieldUse::Read},
};

// The receivables and their payments: the receivable journal, settlement of cleared payments with
// their cash documents, pay-off, the giro list of the cash area and the aging. Each committing
// operation is one unit that commits or rolls back whole and raises its failure; "nothing found"
// is nullptr, false, 0 or an empty text.
class IReceivable : public IManager
{
public:
    // 1-6: writing.
    virtual void AddEntry(TEntryReceivable& entry, const QString& userId) = 0;
    virtual void AddEntryPayment(TEntryReceivablePayment& payment) = 0;
    // Changes the receivable and rebuilds its journal; its payments and their documents stay.
    virtual void UpdateEntry(TEntryReceivable& entry, const QString& userId) = 0;
    virtual void UpdateEntryPayment(TEntryReceivablePayment& payment) = 0;
    // Refused for a receivable with payments and while its journal is posted.
    virtual void DeleteEntry(const QString& journalReferenceId, qint64 receivableId) = 0;
    virtual void DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 receivableId) = 0;
    // 7: the payments of a receivable, with their value in the base currency (decAmountBase).
    virtual void FetchPayment(TQuery& dataset, qint64 receivableId) = 0;
    // 8-10.
    virtual void CancelPayment(const QString& workplaceId, qint64 receivableId) = 0;
    // Clears a pending giro payment once and settles it; only "CLEARED" does anything.
    virtual void ProcessGiro(const QString& giroStatusId, qint64 paymentId) = 0;
    virtual void DirectPayOff(qint64 receivableId, const QDate& payOffDate) = 0;
    // 11: the receivable payments with a giro part (decGiroAmount > 0), of any status, matching the
    // keyword and in the filter's workplace. Columns: intPaymentId, intReceivableId,
    // dtmPaymentDate, dtmDueDate, decAmount, decGiroAmount, szBankId, szWorkplaceId, szWpName,
    // szInvoiceId, szGiroNumber, szGiroId, szGiroStatusId.
    virtual void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // 12: the open receivables of the filter's workplace per customer in six aging buckets, in the
    // base currency. Columns: Workplace, szCustomerId, szCustomerName, decCurrent, dec30days,
    // dec60days, dec90days, dec120days, decOver120days, decBalance.
    virtual void PrepareDataBrowerReceivableAging(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // 13-23: reading.
    virtual std::unique_ptr<TEntryReceivable> GetEntry(qint64 receivableId) = 0;
    virtual std::unique_ptr<TEntryReceivablePayment> GetEntryPayment(qint64 paymentId) = 0;
    virtual TAmount GetOutstandingCredit(const QString& customerId) = 0;
    // True when a receivable refers to the invoice (asked by its number alone): such an invoice
    // can no longer be changed or deleted.
    virtual bool IsEntryExistByInvoiceId(const QString& invoiceId) = 0;
    virtual TAmount GetOutstandingReceivable(qint64 receivableId) = 0;
    virtual TAmount GetAmountPayment(qint64 paymentId) = 0;
    virtual TAmount GetTotalAllPaymentOccured(qint64 receivableId) = 0;
    virtual qint64 GetLastPaymentId(qint64 receivableId) = 0;
    virtual TAmount GetBalance(qint64 receivableId) = 0;
    virtual bool IsReturn(qint64 receivableId) = 0;
    virtual QString GetCurrencyId(qint64 receivableId) = 0;
};
