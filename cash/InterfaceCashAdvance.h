#pragma once

#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TCashAdvanceConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashAdvance"); }
    // The deposit liability account the cash-in line credits (deposit returns debit it).
    static QString AccountKey() { return QStringLiteral("Account id for cash advance"); }
    static QString AnnotationKey() { return QStringLiteral("Annotation format for cash advance"); }
    static QString DefaultObjectKey() { return QStringLiteral("Default object id for cash advance"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for cash advance"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientDepositBalanceDeleteKey()
    {
        return QStringLiteral("Exception__InsufficientDepositBalanceDelete");
    }
    static QString InsufficientDepositBalanceUpdateKey()
    {
        return QStringLiteral("Exception__InsufficientDepositBalanceUpdate");
    }
    static QString CashTypeId() { return QStringLiteral("CashAdvance"); }
};

// Money a customer pays in before buying; it becomes a deposit the customer's invoices spend.
class TEntryCashAdvance : public TEntryDocument
{
    CRV_ENTRY_CLASS(TEntryCashAdvance)
public:
    QString szCashAdvanceId;
    TAmount decAmount;
    double decExchangeRate = 0.0;
    QString intCashInReferenceId;
    QString szRemarks;
    QString szCustomerId;
    QString szCurrencyId;
    QString szAccountId;
    QString szSymbol;
    QString szCurrencyName;
    QString szAccountName;
    QString szCustomerName;
    QString szObjectId;
    QString szObjectName;
    QString intTransactionId;
};

// Against View_CashAdvance_CashAdvance; the Write members in the order CashAdvance_AddEntry takes
// them (CashAdvance_UpdateEntry takes the same without the date).
inline const TFieldMap<TEntryCashAdvance> kCashAdvanceFields = {
    {"szWorkplaceId", &TEntryCashAdvance::szWorkplaceId},
    {"szCashAdvanceId", &TEntryCashAdvance::szCashAdvanceId},
    {"dtmDate", &TEntryCashAdvance::dtmDate},
    {"szCustomerId", &TEntryCashAdvance::szCustomerId},
    {"szObjectId", &TEntryCashAdvance::szObjectId},
    {"szAccountId", &TEntryCashAdvance::szAccountId},
    {"decAmount", &TEntryCashAdvance::decAmount},
    {"szCurrencyId", &TEntryCashAdvance::szCurrencyId},
    {"decExchangeRate", &TEntryCashAdvance::decExchangeRate},
    {"szRemarks", &TEntryCashAdvance::szRemarks},
    {"intTransactionId", &TEntryCashAdvance::intTransactionId, TFieldUse::Read},
    {"intCashInReferenceId", &TEntryCashAdvance::intCashInReferenceId, TFieldUse::Read},
    {"szWorkplaceName", &TEntryCashAdvance::szWorkplaceName, TFieldUse::Read},
    {"szSymbol", &TEntryCashAdvance::szSymbol, TFieldUse::Read},
    {"szCurrencyName", &TEntryCashAdvance::szCurrencyName, TFieldUse::Read},
    {"szAccountName", &TEntryCashAdvance::szAccountName, TFieldUse::Read},
    {"szCustomerName", &TEntryCashAdvance::szCustomerName, TFieldUse::Read},
    {"szObjectName", &TEntryCashAdvance::szObjectName, TFieldUse::Read},
};

// The cash advances. Each is stored with a cleared cash-in "CAD" + its transaction id that books
// the money into the cash or bank account against the deposit liability account; the advance's
// database routines keep the customer's deposit row in step. Every operation is one transaction.
class ICashAdvance : public IManager
{
public:
    // Numbers the advance (szCashAdvanceId and intTransactionId are set).
    virtual void AddEntry(TEntryCashAdvance& entry) = 0;
    // Refused with "Exception__InsufficientDepositBalanceUpdate" when the change would take back
    // money already spent.
    virtual void UpdateEntry(TEntryCashAdvance& entry) = 0;
    // Refused with "Exception__InsufficientDepositBalanceDelete" when part of it is spent.
    virtual void DeleteEntry(const QString& workplaceId, const QString& cashAdvanceId) = 0;
    // nullptr when there is no such advance.
    virtual std::unique_ptr<TEntryCashAdvance> GetEntry(const QString& workplaceId, const QString& cashAdvanceId) = 0;
};
