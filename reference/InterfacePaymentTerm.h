#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the payment term manager.
class TPaymentTermConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TPaymentTerm"); }
};

// When an invoice of a workplace is due and what cash discount early payment earns.
class TEntryPaymentTerm : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPaymentTerm)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szPaymentTermId;
    QString szDescription;
    qint32 intDueDays = 0;
    double decDiscount = 0;  // a fraction of the amount, 0 to 1
    qint32 intDiscountDays = 0;
};

// The record against View_PaymentTerm_PaymentTerm, in the order the writing procedures take it.
inline const TFieldMap<TEntryPaymentTerm> kPaymentTermFields = {
    {"szWorkplaceId", &TEntryPaymentTerm::szWorkplaceId},
    {"szWpName", &TEntryPaymentTerm::szWpName, TFieldUse::Read},
    {"szPaymentTermId", &TEntryPaymentTerm::szPaymentTermId},
    {"szDescription", &TEntryPaymentTerm::szDescription},
    {"intDueDays", &TEntryPaymentTerm::intDueDays},
    {"decDiscount", &TEntryPaymentTerm::decDiscount},
    {"intDiscountDays", &TEntryPaymentTerm::intDiscountDays},
};

// The payment terms, per workplace. Each write is its own transaction; lists without rows come
// back as nullptr.
class IPaymentTerm : public IManager
{
public:
    virtual void AddEntry(const TEntryPaymentTerm& entry) = 0;
    // The old key is the one the row had before the change.
    virtual void UpdateEntry(const TEntryPaymentTerm& entry, const QString& oldWorkplaceId,
                             const QString& oldPaymentTermId) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& paymentTermId) = 0;
    virtual std::unique_ptr<TEntryPaymentTerm> GetEntry(const QString& workplaceId, const QString& paymentTermId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& paymentTermId) = 0;
    // Pairs of the term id alone (empty values), for pick lists.
    virtual std::unique_ptr<TPairList> GetPairEntries(const QString& workplaceId) = 0;
};
