#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the bank manager.
class TBankConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TBank"); }
};

// A bank a workplace deals with; the user chooses the id.
class TEntryBank : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryBank)
public:
    QString szWorkplaceId;
    QString szBankId;
    QString szAddress;
    QString szPhoneNumber;
    QString szFaxNumber;
    QString szEmail;
    QString szUrl;
    QString szWpName;
};

// The record against View_Bank_Bank, in the order both writing procedures take the values.
inline const TFieldMap<TEntryBank> kBankFields = {
    {"szWorkplaceId", &TEntryBank::szWorkplaceId},
    {"szBankId", &TEntryBank::szBankId},
    {"szAddress", &TEntryBank::szAddress},
    {"szPhoneNumber", &TEntryBank::szPhoneNumber},
    {"szFaxNumber", &TEntryBank::szFaxNumber},
    {"szEmail", &TEntryBank::szEmail},
    {"szUrl", &TEntryBank::szUrl},
    {"szWpName", &TEntryBank::szWpName, TFieldUse::Read},
};

// The banks of the workplaces. Each write is its own transaction; "nothing found" is nullptr.
class IBank : public IManager
{
public:
    virtual void AddEntry(const TEntryBank& entry) = 0;
    virtual void UpdateEntry(const TEntryBank& entry) = 0;
    // Refused while a bank account names the bank.
    virtual void DeleteEntry(const QString& workplaceId, const QString& bankId) = 0;
    virtual std::unique_ptr<TEntryBank> GetEntry(const QString& workplaceId, const QString& bankId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& bankId) = 0;
    // The workplace's bank ids as keys with empty values; nullptr when it has no bank.
    virtual std::unique_ptr<TPairList> GetPairEntries(const QString& workplaceId) = 0;
};
