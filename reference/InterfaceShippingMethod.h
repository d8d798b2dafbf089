#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the shipping method manager.
class TShippingMethodConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TShippingMethod"); }
};

// A way goods travel, per workplace: an id and a description.
class TEntryShippingMethod : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryShippingMethod)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szShippingMethodId;
    QString szDescription;
};

// The record against View_ShippingMethod_ShippingMethod, in the order the writing procedures take it.
inline const TFieldMap<TEntryShippingMethod> kShippingMethodFields = {
    {"szWorkplaceId", &TEntryShippingMethod::szWorkplaceId},
    {"szWpName", &TEntryShippingMethod::szWpName, TFieldUse::Read},
    {"szShippingMethodId", &TEntryShippingMethod::szShippingMethodId},
    {"szDescription", &TEntryShippingMethod::szDescription},
};

// The shipping methods, per workplace. Each write is its own transaction; lists without rows come
// back as nullptr.
class IShippingMethod : public IManager
{
public:
    virtual void AddEntry(const TEntryShippingMethod& entry) = 0;
    virtual void UpdateEntry(const TEntryShippingMethod& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& shippingMethodId) = 0;
    virtual std::unique_ptr<TEntryShippingMethod> GetEntry(const QString& workplaceId,
                                                           const QString& shippingMethodId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& shippingMethodId) = 0;
    virtual std::unique_ptr<TEntryList<TEntryShippingMethod>> GetEntries(const QString& workplaceId) = 0;
    // Pairs of the method id alone (empty values), for pick lists.
    virtual std::unique_ptr<TPairList> GetPairEntries(const QString& workplaceId) = 0;
};
