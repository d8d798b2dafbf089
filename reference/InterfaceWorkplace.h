#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the workplace manager.
class TWorkplaceConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TWorkplace"); }
};

// One workplace (a branch of the company).
class TEntryWorkplace : public TEntry
{
    CRV_ENTRY_CLASS(TEntryWorkplace)
public:
    QString szWorkplaceId;
    QString szWpName;
    QString szWpTypeId;
    QString szAddress;
    QString szCity;
    QString szState;
    QString szPostalCode;
    QString szCountry;
    QString szPhoneNumber_1;
    QString szPhoneNumber_2;
    QString szFaxNumber;
    QString szEmail;
    QString szWebsite;
};

// The record against View_Workplace_Workplace, in the order both writing procedures take the
// values: the country stands before the postal code.
inline const TFieldMap<TEntryWorkplace> kWorkplaceFields = {
    {"szWorkplaceId", &TEntryWorkplace::szWorkplaceId},
    {"szWpName", &TEntryWorkplace::szWpName},
    {"szWpTypeId", &TEntryWorkplace::szWpTypeId},
    {"szAddress", &TEntryWorkplace::szAddress},
    {"szCity", &TEntryWorkplace::szCity},
    {"szState", &TEntryWorkplace::szState},
    {"szCountry", &TEntryWorkplace::szCountry},
    {"szPostalCode", &TEntryWorkplace::szPostalCode},
    {"szPhoneNumber_1", &TEntryWorkplace::szPhoneNumber_1},
    {"szPhoneNumber_2", &TEntryWorkplace::szPhoneNumber_2},
    {"szFaxNumber", &TEntryWorkplace::szFaxNumber},
    {"szEmail", &TEntryWorkplace::szEmail},
    {"szWebsite", &TEntryWorkplace::szWebsite},
};

// The workplace manager. Each write is its own transaction; lists without rows come back as
// nullptr, not as empty lists.
class IWorkplace : public IManager
{
public:
    virtual void AddEntry(const TEntryWorkplace& entry) = 0;
    virtual void UpdateEntry(const TEntryWorkplace& entry) = 0;
    virtual void DeleteEntry(const QString& workplaceId) = 0;
    virtual std::unique_ptr<TEntryWorkplace> GetEntry(const QString& workplaceId) = 0;
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    virtual void GetWorkplaceName(const QString& workplaceId, QString& workplaceName) = 0;
    virtual bool IsEntryExist(const QString& workplaceId) = 0;
    virtual void GetCity(const QString& workplaceId, QString& city) = 0;
    virtual std::unique_ptr<TPairList> GetWorkplaceTypePairData() = 0;
};
