#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the bank account manager.
class TBankAccountConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TBankAccount"); }
    // The ledger account a new bank account proposes.
    static QString DefaultAccountIdKey() { return QStringLiteral("Default account id for the bank a/c"); }
};

// An account number held at a bank of a workplace and the ledger account that books its money.
class TEntryBankAccount : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryBankAccount)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szBankId;
    QString szBankAccountId;
    QString szCurrencyId;
    QString szCurrencyName;
    QDate dtmOpeningDate;
    QString szAccountId;
    QString szAccountName;
    TAmount decBeginningBalance;
    double decExchangeRate = 0;
};

// The record against View_BankAccount_BankAccount, in the order both writing procedures take the
// values; the names and the currency come from the view only.
inline const TFieldMap<TEntryBankAccount> kBankAccountFields = {
    {"szWorkplaceId", &TEntryBankAccount::szWorkplaceId},
    {"szBankId", &TEntryBankAccount::szBankId},
    {"szBankAccountId", &TEntryBankAccount::szBankAccountId},
    {"dtmOpeningDate", &TEntryBankAccount::dtmOpeningDate},
    {"szAccountId", &TEntryBankAccount::szAccountId},
    {"decBeginningBalance", &TEntryBankAccount::decBeginningBalance},
    {"decExchangeRate", &TEntryBankAccount::decExchangeRate},
    {"szWpName", &TEntryBankAccount::szWpName, TFieldUse::Read},
    {"szCurrencyId", &TEntryBankAccount::szCurrencyId, TFieldUse::Read},
    {"szCurrencyName", &TEntryBankAccount::szCurrencyName, TFieldUse::Read},
    {"szAccountName", &TEntryBankAccount::szAccountName, TFieldUse::Read},
};

// The bank accounts. Each write is its own transaction and raises its failure; "nothing found" is
// nullptr or an empty text.
class IBankAccount : public IManager
{
public:
    virtual void AddEntry(const TEntryBankAccount& entry) = 0;
    virtual void UpdateEntry(const TEntryBankAccount& entry) = 0;
    // The account of the user's workplace.
    virtual void DeleteEntry(const QString& bankId, const QString& bankAccountId) = 0;
    // The account numbers of the bank as keys with empty values; nullptr when it has none.
    virtual std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId, const QString& bankId) = 0;
    virtual std::unique_ptr<TEntryBankAccount> GetEntry(const QString& workplaceId, const QString& bankId,
                                                        const QString& bankAccountId) = 0;
    // The currency of the user's workplace's account; empty when there is none.
    virtual void GetCurrency(const QString& bankId, const QString& bankAccountId, QString& currencyId) = 0;
};
