#pragma once

#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the supplier manager, and its settings.
class TSupplierConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TSupplier"); }
    static QString DefaultPayableAccountKey() { return QStringLiteral("Default account id for payable"); }
    static QString DefaultPayableOpponentAccountKey()
    {
        return QStringLiteral("Default account id for payable opponent");
    }
    static QString DefaultPayablePaymentDiscountAccountKey()
    {
        return QStringLiteral("Default account id for payable payment discount");
    }
    static QString DefaultPayablePaymentDiscountAnnotationKey()
    {
        return QStringLiteral("Default annotation for payable payment discount");
    }
    static QString DefaultPayableJournalAnnotationKey()
    {
        return QStringLiteral("Default journal annotation for payable");
    }
    // The numbering scheme new supplier ids are drawn from.
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for supplier"); }
};

// A supplier of a workplace: address and contacts, credit, currency, terms, taxes, bank, and the
// ledger definitions its payables are booked with.
class TEntrySupplier : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySupplier)
public:
    QString szWorkplaceId;
    QString szSupplierId;
    QString szSupplierName;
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
    bool isUsedSupplierTaxId = false;
    QString szShippingMethodId;
    QString szPaymentTermId;
    qint32 intDueDays = 0;
    double decDiscount = 0;  // a fraction, 0 to 1
    qint32 intDiscountDays = 0;
};

// The record against View_Supplier_Supplier: the 39 values of Supplier_AddEntry and
// Supplier_UpdateEntry in their order, then the names and rates the view joins in.
inline const TFieldMap<TEntrySupplier> kSupplierFields = {
    {"szWorkplaceId", &TEntrySupplier::szWorkplaceId},
    {"szSupplierId", &TEntrySupplier::szSupplierId},
    {"szSupplierName", &TEntrySupplier::szSupplierName},
    {"szNickname", &TEntrySupplier::szNickname},
    {"szBuilding_1", &TEntrySupplier::szBuilding_1},
    {"szBuilding_2", &TEntrySupplier::szBuilding_2},
    {"szStreet_1", &TEntrySupplier::szStreet_1},
    {"szStreet_2", &TEntrySupplier::szStreet_2},
    {"szCityId", &TEntrySupplier::szCityId},
    {"szPostalCode", &TEntrySupplier::szPostalCode},
    {"szStateId", &TEntrySupplier::szStateId},
    {"szCountryId", &TEntrySupplier::szCountryId},
    {"szPhoneNumber_1", &TEntrySupplier::szPhoneNumber_1},
    {"szPhoneNumber_2", &TEntrySupplier::szPhoneNumber_2},
    {"szPhoneNumber_3", &TEntrySupplier::szPhoneNumber_3},
    {"szFaxNumber_1", &TEntrySupplier::szFaxNumber_1},
    {"szFaxNumber_2", &TEntrySupplier::szFaxNumber_2},
    {"szEmail", &TEntrySupplier::szEmail},
    {"szUrl", &TEntrySupplier::szUrl},
    {"szSalutationId", &TEntrySupplier::szSalutationId},
    {"szContactPerson", &TEntrySupplier::szContactPerson},
    {"szNote", &TEntrySupplier::szNote},
    {"isActive", &TEntrySupplier::isActive},
    {"decCreditLimit", &TEntrySupplier::decCreditLimit},
    {"szCurrencyId", &TEntrySupplier::szCurrencyId},
    {"szAccountId", &TEntrySupplier::szAccountId},
    {"szOpponentAccountId", &TEntrySupplier::szOpponentAccountId},
    {"szJournalAnnotation", &TEntrySupplier::szJournalAnnotation},
    {"szDiscountAccountId", &TEntrySupplier::szDiscountAccountId},
    {"szDiscountAnnotation", &TEntrySupplier::szDiscountAnnotation},
    {"szObjectId", &TEntrySupplier::szObjectId},
    {"szBankAccountId", &TEntrySupplier::szBankAccountId},
    {"szBankId", &TEntrySupplier::szBankId},
    {"szTaxIdNumber", &TEntrySupplier::szTaxIdNumber},
    {"szTaxId", &TEntrySupplier::szTaxId},
    {"szForeignTaxId", &TEntrySupplier::szForeignTaxId},
    {"isUsedSupplierTaxId", &TEntrySupplier::isUsedSupplierTaxId},
    {"szShippingMethodId", &TEntrySupplier::szShippingMethodId},
    {"szPaymentTermId", &TEntrySupplier::szPaymentTermId},
    {"szCurrencyName", &TEntrySupplier::szCurrencyName, TFieldUse::Read},
    {"szAccountName", &TEntrySupplier::szAccountName, TFieldUse::Read},
    {"szOpponentAccountName", &TEntrySupplier::szOpponentAccountName, TFieldUse::Read},
    {"szDiscountAccountName", &TEntrySupplier::szDiscountAccountName, TFieldUse::Read},
    {"szObjectName", &TEntrySupplier::szObjectName, TFieldUse::Read},
    {"szTaxName", &TEntrySupplier::szTaxName, TFieldUse::Read},
    {"decValue", &TEntrySupplier::decValue, TFieldUse::Read},
    {"szForeignTaxName", &TEntrySupplier::szForeignTaxName, TFieldUse::Read},
    {"decForeignValue", &TEntrySupplier::decForeignValue, TFieldUse::Read},
    {"intDueDays", &TEntrySupplier::intDueDays, TFieldUse::Read},
    {"decDiscount", &TEntrySupplier::decDiscount, TFieldUse::Read},
    {"intDiscountDays", &TEntrySupplier::intDiscountDays, TFieldUse::Read},
};

// A supplier's payment term as the payable dialog proposes it.
class TEntrySupplierPaymentTerm : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntrySupplierPaymentTerm)
public:
    QString szWorkplaceId;
    QString szSupplierId;
    QString szSupplierName;
    QString szPaymentTermId;
    qint32 intDueDays = 0;
    double decDiscount = 0;  // a fraction, 0 to 1
    qint32 intDiscountDays = 0;
};

// The suppliers. Each write is one transaction and raises its failure; "nothing found" is nullptr
// or an empty text. The getters without a workplace argument read the logged-on user's workplace.
class ISupplier : public IManager
{
public:
    // Draws the id from the workplace's numbering scheme (whatever the record held) and writes it
    // into the record once the supplier is stored; a failed add gives the number back.
    virtual void AddEntry(TEntrySupplier& entry) = 0;
    virtual void UpdateEntry(const TEntrySupplier& entry) = 0;
    // Refused by the database while documents or products name the supplier.
    virtual void DeleteEntry(const QString& workplaceId, const QString& supplierId) = 0;
    virtual std::unique_ptr<TEntrySupplier> GetEntry(const QString& workplaceId, const QString& supplierId) = 0;
    virtual QString GetSupplierCurrency(const QString& supplierId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& supplierId) = 0;
    virtual QString GetSupplierName(const QString& supplierId) = 0;
    virtual QString GetSupplierNickname(const QString& workplaceId, const QString& supplierId) = 0;
    // (id, name) of the workplace's suppliers; nullptr when it has none.
    virtual std::unique_ptr<TPairList> GetSupplierPairData(const QString& workplaceId) = 0;
    virtual std::unique_ptr<TEntrySupplierPaymentTerm> GetSupplierPaymentTerm(const QString& workplaceId,
                                                                              const QString& supplierId) = 0;
    virtual QString GetSupplierPayableObjectId(const QString& workplaceId, const QString& supplierId) = 0;
    virtual QString GetSupplierPayableAccountId(const QString& workplaceId, const QString& supplierId) = 0;
    virtual QString GetSupplierJournalAnnotation(const QString& workplaceId, const QString& supplierId) = 0;
    virtual QString GetSupplierOpponentAccountId(const QString& workplaceId, const QString& supplierId) = 0;
    virtual QString GetSupplierDiscountAnnotation(const QString& supplierId) = 0;
};
