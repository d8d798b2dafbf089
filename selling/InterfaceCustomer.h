#pragma once

#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the customer manager, and its settings.
class TCustomerConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCustomer"); }
    static QString DefaultReceivableAccountKey() { return QStringLiteral("Default account id for receivable"); }
    static QString DefaultReceivableOpponentAccountKey()
    {
        return QStringLiteral("Default account id for receivable opponent");
    }
    static QString DefaultReceivablePaymentDiscountAccountKey()
    {
        return QStringLiteral("Default account id for receivable payment discount");
    }
    static QString DefaultReceivablePaymentDiscountAnnotationKey()
    {
        return QStringLiteral("Default annotation for receivable payment discount");
    }
    static QString DefaultReceivableJournalAnnotationKey()
    {
        return QStringLiteral("Default journal annotation for receivable");
    }
    // The numbering scheme new customer ids are drawn from.
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for customer"); }
};

// A customer of a workplace: address and contacts, credit, currency, terms, taxes, bank, bonded
// zone, and the ledger definitions its receivables are booked with.
class TEntryCustomer : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCustomer)
public:
    QString szWorkplaceId;
    QString szCustomerId;
    QString szCustomerName;
    QString szNickname;
    QString szBuilding_1, szBuilding_2;
    QString szStreet_1, szStreet_2;
    QString szCityId;
    QString szPostalCode;
    QString szStateId;
    QString szCountryId;
    QString szPhoneNumber_1, szPhoneNumber_2, szPhoneNumber_3;
    QString szFaxNumber_1, szFaxNumber_2;
    QString szEmail;
    QString szUrl;
    QString szSalutationId;
    QString szContactPerson;
    QString szNote;
    bool isActive = false;
    TAmount decCreditLimit;
    TAmount decDeposit;  // read: the deposit held in the customer's currency
    QString szCurrencyId;
    QString szCurrencyName;
    QString szAccountId;
    QString szAccountName;
    QString szOpponentAccountId;
    QString szOpponentAccountName;
    QString szJournalAnnotation;
    QString szDiscountAccountId;
    QString szDiscountAccountName;
    QString szDiscountAnnotation;
    QString szObjectId;
    QString szObjectName;
    QString szBankAccountId;
    QString szBankId;
    QString szTaxIdNumber;
    QString szTaxId;
    QString szTaxName;
    double decValue = 0;
    QString szForeignTaxId;
    QString szForeignTaxName;
    double decForeignValue = 0;
    bool isUsedCustomerTaxId = false;
    bool IsBondedZone = false;
    QString szShippingMethodId;
    QString szPaymentTermId;
    qint32 intDueDays = 0;
    double decDiscount = 0;  // a fraction, 0 to 1
    qint32 intDiscountDays = 0;
};

// The record against View_Customer_Customer: the 40 values of Customer_AddEntry and
// Customer_UpdateEntry in their order, then the names and rates the view joins in.
inline const TFieldMap<TEntryCustomer> kCustomerFields = {
    {"szWorkplaceId", &TEntryCustomer::szWorkplaceId},
    {"szCustomerId", &TEntryCustomer::szCustomerId},
    {"szCustomerName", &TEntryCustomer::szCustomerName},
    {"szNickname", &TEntryCustomer::szNickname},
    {"szBuilding_1", &TEntryCustomer::szBuilding_1},
    {"szBuilding_2", &TEntryCustomer::szBuilding_2},
    {"szStreet_1", &TEntryCustomer::szStreet_1},
    {"szStreet_2", &TEntryCustomer::szStreet_2},
    {"szCityId", &TEntryCustomer::szCityId},
    {"szPostalCode", &TEntryCustomer::szPostalCode},
    {"szStateId", &TEntryCustomer::szStateId},
    {"szCountryId", &TEntryCustomer::szCountryId},
    {"szPhoneNumber_1", &TEntryCustomer::szPhoneNumber_1},
    {"szPhoneNumber_2", &TEntryCustomer::szPhoneNumber_2},
    {"szPhoneNumber_3", &TEntryCustomer::szPhoneNumber_3},
    {"szFaxNumber_1", &TEntryCustomer::szFaxNumber_1},
    {"szFaxNumber_2", &TEntryCustomer::szFaxNumber_2},
    {"szEmail", &TEntryCustomer::szEmail},
    {"szUrl", &TEntryCustomer::szUrl},
    {"szSalutationId", &TEntryCustomer::szSalutationId},
    {"szContactPerson", &TEntryCustomer::szContactPerson},
    {"szNote", &TEntryCustomer::szNote},
    {"isActive", &TEntryCustomer::isActive},
    {"decCreditLimit", &TEntryCustomer::decCreditLimit},
    {"szCurrencyId", &TEntryCustomer::szCurrencyId},
    {"szAccountId", &TEntryCustomer::szAccountId},
    {"szOpponentAccountId", &TEntryCustomer::szOpponentAccountId},
    {"szJournalAnnotation", &TEntryCustomer::szJournalAnnotation},
    {"szDiscountAccountId", &TEntryCustomer::szDiscountAccountId},
    {"szDiscountAnnotation", &TEntryCustomer::szDiscountAnnotation},
    {"szObjectId", &TEntryCustomer::szObjectId},
    {"szBankAccountId", &TEntryCustomer::szBankAccountId},
    {"szBankId", &TEntryCustomer::szBankId},
    {"szTaxIdNumber", &TEntryCustomer::szTaxIdNumber},
    {"szTaxId", &TEntryCustomer::szTaxId},
    {"szForeignTaxId", &TEntryCustomer::szForeignTaxId},
    {"isUsedCustomerTaxId", &TEntryCustomer::isUsedCustomerTaxId},
    {"IsBondedZone", &TEntryCustomer::IsBondedZone},
    {"szShippingMethodId", &TEntryCustomer::szShippingMethodId},
    {"szPaymentTermId", &TEntryCustomer::szPaymentTermId},
    {"decDeposit", &TEntryCustomer::decDeposit, TFieldUse::Read},
    {"szCurrencyName", &TEntryCustomer::szCurrencyName, TFieldUse::Read},
    {"szAccountName", &TEntryCustomer::szAccountName, TFieldUse::Read},
    {"szOpponentAccountName", &TEntryCustomer::szOpponentAccountName, TFieldUse::Read},
    {"szDiscountAccountName", &TEntryCustomer::szDiscountAccountName, TFieldUse::Read},
    {"szObjectName", &TEntryCustomer::szObjectName, TFieldUse::Read},
    {"szTaxName", &TEntryCustomer::szTaxName, TFieldUse::Read},
    {"decValue", &TEntryCustomer::decValue, TFieldUse::Read},
    {"szForeignTaxName", &TEntryCustomer::szForeignTaxName, TFieldUse::Read},
    {"decForeignValue", &TEntryCustomer::decForeignValue, TFieldUse::Read},
    {"intDueDays", &TEntryCustomer::intDueDays, TFieldUse::Read},
    {"decDiscount", &TEntryCustomer::decDiscount, TFieldUse::Read},
    {"intDiscountDays", &TEntryCustomer::intDiscountDays, TFieldUse::Read},
};

// The customers of the logged-on user's workplace: every operation works in that workplace and
// takes no workplace argument, but the nickname. Each write is one transaction and raises its
// failure; "nothing found" is nullptr, false or an empty text.
class ICustomer : public IManager
{
public:
    // Draws the id from the numbering scheme of the entry's workplace (whatever the record held) and
    // writes it into the record once the customer is stored; a failed add gives the number back.
    virtual void AddEntry(TEntryCustomer& entry) = 0;
    virtual void UpdateEntry(const TEntryCustomer& entry) = 0;
    // Refused by the database while documents or deposits name the customer.
    virtual void DeleteEntry(const QString& customerId) = 0;
    virtual std::unique_ptr<TEntryCustomer> GetEntry(const QString& customerId) = 0;
    virtual bool IsEntryExist(const QString& customerId) = 0;
    virtual bool IsBondedZone(const QString& customerId) = 0;
    virtual QString GetCustomerName(const QString& customerId) = 0;
    virtual QString GetCustomerNickname(const QString& workplaceId, const QString& customerId) = 0;
    virtual QString GetCustomerCurrency(const QString& customerId) = 0;
    virtual QString GetCustomerReceivableObjectId(const QString& customerId) = 0;
    virtual QString GetCustomerReceivableAccountId(const QString& customerId) = 0;
    virtual QString GetCustomerJournalAnnotation(const QString& customerId) = 0;
    virtual QString GetCustomerOpponentAccountId(const QString& customerId) = 0;
    virtual QString GetCustomerDiscountAnnotation(const QString& customerId) = 0;
    // Salutation and contact person as one text ("Mr. Budi").
    virtual QString GetContactPersonWithSalutation(const QString& customerId) = 0;
};
