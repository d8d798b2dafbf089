#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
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
