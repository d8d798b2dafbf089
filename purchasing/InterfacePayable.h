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
#include "purchasing/InterfaceSupplier.h"

// Factory key, language section and settings owner of the payable manager, its settings (owner
// "TPayable", read per workplace) and its message keys.
class TPayableConstants : public TOpenItemConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TPayable"); }
    static QString InputVatAccountKey() { return QStringLiteral("Account id for input Value Added Tax (VAT)"); }
    static QString PaymentCashAccountKey() { return QStringLiteral("Cash account id for payable payment"); }
    static QString TransactionTypeIdKey() { return QStringLiteral("Transaction type id for payable"); }
    static QString PayableDoesnotExistKey() { return QStringLiteral("Exception__PayableDoesnotExist"); }
    static QString LessPaymentTransactionTypeIdKey()
    {
        return QStringLiteral("Transaction type id for payable paid off in case of the less payment");
    }
    static QString ReturnedPayableCannotBePaidOffKey()
    {
        return QStringLiteral("Exception__ReturnedPayableCannotBePaidOff");
    }
};

// One payment of a payable: of its goods part, or as a fiscal payment of its VAT. Its value is
// decGiroAmount when above 0, else decAmount.
class TEntryPayablePayment : public TEntryOpenItemPayment
{
    CRV_ENTRY_CLASS(TEntryPayablePayment)
public:
    qint64 intPayableId = 0;
    qint64 intCashOutReferenceId = 0;
};

// What the company owes a supplier for one invoice (or is owed for a purchase return), or an
// opening balance, with its payments (owned).
class TEntryPayable : public TEntryOpenItem
{
    CRV_ENTRY_CLASS(TEntryPayable)
public:
    qint64 intPayableId = 0;
    QString szPOId;
    bool isImport = false;
    QString szSupplierId;
    QString szSupplierName;
    qint64 intCashInReferenceId = 0;
    TEntryList<TEntryPayablePayment> Payments;
};

// One supplier's open amount in one aging bucket (0 current, 1 1-30 days past due, ... 5 beyond
// 120 days), in the base currency.
struct TEntryPayableAging
{
    QString szSupplierId;
    QString szSupplierName;
    quint8 intBucket = 0;
    TAmount decAmount;
};

// Against View_Payable_Payable, in the add procedure's write order where it has them.
inline const TFieldMap<TEntryPayable> kPayableFields = {
    {"intPayableId", &TEntryPayable::intPayableId},
    {"szWorkplaceId", &TEntryPayable::szWorkplaceId},
    {"szPOId", &TEntryPayable::szPOId},
    {"isReturn", &TEntryPayable::isReturn},
    {"isImport", &TEntryPayable::isImport},
    {"szInvoiceId", &TEntryPayable::szInvoiceId},
    {"isBeginningBalance", &TEntryPayable::isBeginningBalance},
    {"isTaxable", &TEntryPayable::isTaxable},
    {"szAnnotation", &TEntryPayable::szAnnotation},
    {"szSupplierId", &TEntryPayable::szSupplierId},
    {"szSupplierName", &TEntryPayable::szSupplierName, TFieldUse::Read},
    {"szPaymentTermId", &TEntryPayable::szPaymentTermId},
    {"intDueDays", &TEntryPayable::intDueDays, TFieldUse::Read},
    {"decDiscount", &TEntryPayable::decDiscount, TFieldUse::Read},
    {"intDiscountDays", &TEntryPayable::intDiscountDays, TFieldUse::Read},
    {"dtmDueDate", &TEntryPayable::dtmDueDate, TFieldUse::Read},
    {"dtmDiscountDue", &TEntryPayable::dtmDiscountDue, TFieldUse::Read},
    {"decDiscountAmount", &TEntryPayable::decDiscountAmount},
    {"decTaxBaseAmount", &TEntryPayable::decTaxBaseAmount},
    {"decAmount", &TEntryPayable::decAmount},
    {"decBalance", &TEntryPayable::decBalance},
    {"decBalanceFiscal", &TEntryPayable::decBalanceFiscal},
    {"decBalanceFiscalBase", &TEntryPayable::decBalanceFiscalBase},
    {"szCurrencyId", &TEntryPayable::szCurrencyId},
    {"decExchangeRate", &TEntryPayable::decExchangeRate},
    {"decTaxationExchangeRate", &TEntryPayable::decTaxationExchangeRate},
    {"decBaseAmount", &TEntryPayable::decBaseAmount, TFieldUse::Read},
    {"decPaymentDiscount", &TEntryPayable::decPaymentDiscount, TFieldUse::Read},
    {"dtmInvoiceDate", &TEntryPayable::dtmInvoiceDate},
    {"dtmSystemDate", &TEntryPayable::dtmSystemDate, TFieldUse::Read},
    {"szJournalReferenceId", &TEntryPayable::szJournalReferenceId},
    {"dtmPaidDate", &TEntryPayable::dtmPaidDate, TFieldUse::Read},
    {"dtmPaidDateFiscal", &TEntryPayable::dtmPaidDateFiscal, TFieldUse::Read},
    {"intCashInReferenceId", &TEntryPayable::intCashInReferenceId, TFieldUse::Read},
};

// Against View_PayablePayment_PayablePayment, in the add procedure's write order.
inline const TFieldMap<TEntryPayablePayment> kPayablePaymentFields = {
    {"intPayableId", &TEntryPayablePayment::intPayableId},
    {"dtmPaymentDate", &TEntryPayablePayment::dtmPaymentDate},
    {"isFiscalPayment", &TEntryPayablePayment::isFiscalPayment},
    {"decAmount", &TEntryPayablePayment::decAmount},
    {"decGiroAmount", &TEntryPayablePayment::decGiroAmount},
    {"szCurrencyId", &TEntryPayablePayment::szCurrencyId},
    {"decExchangeRate", &TEntryPayablePayment::decExchangeRate},
    {"szGiroNumber", &TEntryPayablePayment::szGiroNumber},
    {"dtmDueDate", &TEntryPayablePayment::dtmDueDate},
    {"szWorkplaceId", &TEntryPayablePayment::szWorkplaceId},
    {"szBankId", &TEntryPayablePayment::szBankId},
    {"szGiroId", &TEntryPayablePayment::szGiroId},
    {"szGiroStatusId", &TEntryPayablePayment::szGiroStatusId},
    {"szAccountId", &TEntryPayablePayment::szAccountId},
    {"szAccountIdDiscount", &TEntryPayablePayment::szAccountIdDiscount},
    {"szAnnotation", &TEntryPayablePayment::szAnnotation},
    {"szNote", &TEntryPayablePayment::szNote},
    {"intPaymentId", &TEntryPayablePayment::intPaymentId, TFieldUse::Read},
    {"szAccountName", &TEntryPayablePayment::szAccountName, TFieldUse::Read},
    {"szAccountNameDiscount", &TEntryPayablePayment::szAccountNameDiscount, TFieldUse::Read},
    {"dtmClearanceDate", &TEntryPayablePayment::dtmClearanceDate, TFieldUse::Read},
    {"intCashOutReferenceId", &TEntryPayablePayment::intCashOutReferenceId, TFieldUse::Read},
};

// The payables and their payments: the purchase journal, settlement of cleared payments with their
// cash documents, pay-off journal, discount, and the giro list of the cash area. Each committing
// operation is one unit that commits or rolls back whole and raises its failure; "nothing found"
// is nullptr, false, 0 or an empty text.
class IPayable : public IManager
{
public:
    // 1-6: writing. manual: entered by a user (the payable list edits only those).
    virtual void AddEntry(TEntryPayable& entry, const QString& userId, bool manual) = 0;
    virtual void AddEntryPayment(TEntryPayablePayment& payment) = 0;
    // Changes the payable and rebuilds its journal; its payments and their documents stay.
    virtual void UpdateEntry(TEntryPayable& entry, const QString& userId) = 0;
    virtual void UpdateEntryPayment(TEntryPayablePayment& payment) = 0;
    // Refused for a payable with payments and while its journal is posted.
    virtual void DeleteEntry(const QString& workplaceId, const QString& journalReferenceId, qint64 payableId) = 0;
    virtual void DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 payableId) = 0;
    // 7: the payments of a payable, with their value in the base currency (decAmountBase).
    virtual void FetchPayment(TQuery& dataset, qint64 payableId) = 0;
    // 8-10.
    virtual void CancelPayment(const QString& workplaceId, qint64 payableId) = 0;
    // Gives the payment's giro that status, with the giro of its cash document: a pending giro is
    // cleared once and settled; only "CLEARED" does anything.
    virtual void ProcessGiro(const QString& giroStatusId, qint64 paymentId) = 0;
    virtual void DirectPayOff(qint64 payableId, const QDate& payOffDate) = 0;
    // 11: the payable payments with a giro part (decGiroAmount > 0), of any status, matching the
    // keyword and in the filter's workplace. Columns: intPaymentId, intPayableId, dtmPaymentDate,
    // dtmDueDate, decAmount, decGiroAmount, szBankId, szWorkplaceId, szWpName, szPOId,
    // szGiroNumber, szGiroId, szGiroStatusId.
    virtual void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // 12: the open payables (goods or VAT part unpaid) of the filter's workplace matching the
    // keyword, per supplier in six aging buckets, in the base currency. Columns: Workplace,
    // szSupplierId, szSupplierName, decCurrent, dec30days, dec60days, dec90days, dec120days,
    // decOver120days, decBalance.
    virtual void PrepareDataBrowerPayableAging(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // 13-22: reading.
    virtual std::unique_ptr<TEntryPayable> GetEntry(qint64 payableId) = 0;
    virtual std::unique_ptr<TEntryPayablePayment> GetEntryPayment(qint64 paymentId) = 0;
    // nullptr when the payable has no payment.
    virtual std::unique_ptr<TEntryList<TEntryPayablePayment>> GetEntriesPayment(qint64 payableId) = 0;
    // True when a payable of any workplace refers to a purchase order of that id.
    virtual bool IsEntryExistByPOId(const QString& poId) = 0;
    // What the supplier's payables still owe, over every workplace; 0 when nothing.
    virtual TAmount GetOutstandingCredit(const QString& supplierId) = 0;
    virtual TAmount GetTotalAllPaymentOccured(qint64 payableId) = 0;
    virtual TAmount GetOutstandingPayable(qint64 payableId) = 0;
    virtual TAmount GetAmountPayment(qint64 paymentId) = 0;
    virtual bool IsReturn(qint64 payableId) = 0;
    virtual QString GetCurrencyId(qint64 payableId) = 0;
};
