#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the customer manager.
class TCustomerConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCustomer"); }
};

// A customer of a workplace: who pays in advances, holds deposits and buys.
class TEntryCustomer : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCustomer)
public:
    QString szWorkplaceId;
    QString szCustomerId;
    QString szCustomerName;
    QString szNickname;
};

// Against View_Customer_Customer.
inline const TFieldMap<TEntryCustomer> kCustomerFields = {
    {"szWorkplaceId", &TEntryCustomer::szWorkplaceId},
    {"szCustomerId", &TEntryCustomer::szCustomerId},
    {"szCustomerName", &TEntryCustomer::szCustomerName},
    {"szNickname", &TEntryCustomer::szNickname},
};

// The customers of the logged-on user's workplace, as the cash documents read them: every
// operation works in that workplace and takes no workplace argument.
class ICustomer : public IManager
{
public:
    // nullptr when the workplace has no such customer.
    virtual std::unique_ptr<TEntryCustomer> GetEntry(const QString& customerId) = 0;
    // Empty when the workplace has no such customer.
    virtual QString GetCustomerName(const QString& customerId) = 0;
};
