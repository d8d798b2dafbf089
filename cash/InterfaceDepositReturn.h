#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TDepositReturnConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDepositReturn"); }
    static QString AnnotationKey() { return QStringLiteral("Annotation for deposit return"); }
    static QString DefaultObjectKey() { return QStringLiteral("Default object id for deposit return"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for deposit return"); }
    // True: the payout is valued at the return's rate; False: at the rates of the cash layers used.
    static QString RetreatRateKey() { return QStringLiteral("Retreat rate"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientDepositBalanceKey() { return QStringLiteral("Exception__InsufficientDepositBalance"); }
    // The chosen deposit row is not one of the return's workplace, customer and currency.
    static QString DepositBalanceEntryNotFoundKey() { return QStringLiteral("Exception__DepositBalanceEntryNotFound"); }
    static QString CashTypeId() { return QStringLiteral("DepositReturn"); }
};

// Money held as a deposit paid back to the customer, from one deposit row.
class TEntryDepositReturn : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryDepositReturn)
public:
    TAmount decAmount;
    double decExchangeRate = 0.0;
    QString szDepositReturnId;
    QString intCashOutReferenceId;
    QString szCurrencyId;
    QString intTransactionId;
    QString szCustomerId;
    QString szAccountId;
    QString szWorkplaceId;
    QDate dtmDate;
    QString szRemarks;
    QString szCurrencySymbol;
    QString szCurrencyName;
    QString szCustomerName;
    QString szAccountName;
    QString szObjectName;
    QString szObjectId;
    QString intDepositBalanceId;
    QString szDepositBalanceText;
};

// Against View_DepositReturn_DepositReturn; the Write members in the order DepositReturn_AddEntry
// and DepositReturn_UpdateEntry take them.
inline const TFieldMap<TEntryDepositReturn> kDepositReturnFields = {
    {"szWorkplaceId", &TEntryDepositReturn::szWorkplaceId},
    {"szDepositReturnId", &TEntryDepositReturn::szDepositReturnId},
    {"dtmDate", &TEntryDepositReturn::dtmDate},
    {"szCustomerId", &TEntryDepositReturn::szCustomerId},
    {"szObjectId", &TEntryDepositReturn::szObjectId},
    {"szAccountId", &TEntryDepositReturn::szAccountId},
    {"decAmount", &TEntryDepositReturn::decAmount},
    {"szCurrencyId", &TEntryDepositReturn::szCurrencyId},
    {"decExchangeRate", &TEntryDepositReturn::decExchangeRate},
    {"intDepositBalanceId", &TEntryDepositReturn::intDepositBalanceId},
    {"szDepositBalanceText", &TEntryDepositReturn::szDepositBalanceText},
    {"szRemarks", &TEntryDepositReturn::szRemarks},
    {"intTransactionId", &TEntryDepositReturn::intTransactionId, TFieldUse::Read},
    {"intCashOutReferenceId", &TEntryDepositReturn::intCashOutReferenceId, TFieldUse::Read},
    {"szCurrencySymbol", &TEntryDepositReturn::szCurrencySymbol, TFieldUse::Read},
    {"szCurrencyName", &TEntryDepositReturn::szCurrencyName, TFieldUse::Read},
    {"szCustomerName", &TEntryDepositReturn::szCustomerName, TFieldUse::Read},
    {"szAccountName", &TEntryDepositReturn::szAccountName, TFieldUse::Read},
    {"szObjectName", &TEntryDepositReturn::szObjectName, TFieldUse::Read},
};

// One consumption of a deposit row by a return.
class TEntryDepositReturnTransactionDetail : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryDepositReturnTransactionDetail)
public:
    TAmount decAmount;
    double decExchangeRate = 0.0;
    QString szCurrencyId;
    QString szCustomerName;
    QString szCustomerId;
    QDateTime dtmDateUpdate;
    QString intTransactionId;
};

// Against View_DepositReturn_TransactionDetail; the Write members in the order
// DepositReturnTransactionDetail_AddEntry takes them.
inline const TFieldMap<TEntryDepositReturnTransactionDetail> kDepositReturnTransactionDetailFields = {
    {"intTransactionId", &TEntryDepositReturnTransactionDetail::intTransactionId},
    {"szCurrencyId", &TEntryDepositReturnTransactionDetail::szCurrencyId},
    {"decExchangeRate", &TEntryDepositReturnTransactionDetail::decExchangeRate},
    {"decAmount", &TEntryDepositReturnTransactionDetail::decAmount},
    {"szCustomerId", &TEntryDepositReturnTransactionDetail::szCustomerId, TFieldUse::Read},
    {"szCustomerName", &TEntryDepositReturnTransactionDetail::szCustomerName, TFieldUse::Read},
    {"dtmDateUpdate", &TEntryDepositReturnTransactionDetail::dtmDateUpdate, TFieldUse::Read},
};

// The deposit returns. Each takes its amount off the deposit row the user chose, records that
// as its detail and pays the money out with a cleared cash-out "DR" + its transaction id against
// the deposit liability account. Changing or deleting a return first gives its detail back.
// Every operation is one transaction.
class IDepositReturn : public IManager
{
public:
    // Numbers the return (szDepositReturnId and intTransactionId are set).
    virtual void AddEntry(TEntryDepositReturn& entry) = 0;
    virtual void UpdateEntry(TEntryDepositReturn& entry) = 0;
    virtual void DeleteEntry(const QString& transactionId) = 0;
    // nullptr when there is no such return.
    virtual std::unique_ptr<TEntryDepositReturn> GetEntry(const QString& transactionId) = 0;
};
