#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the opening cash manager.
class TCashInitiationConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashInitiation"); }
};

// The opening cash of a cash or bank account of a workplace: one row per account.
class TEntryCashInitiation : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashInitiation)
public:
    TAmount decAmount;
    QString intInitiationId;  // the database key as decimal text; empty for a new row
    QString szCurrencyId;
    QString szCurrencyName;
    QString szCurrencySymbol;
    QString szWorkplaceName;
    QString szWorkplaceId;
    QString szAccountId;
    QDate dtmDate;
    double decExchangeRate = 0;
    QString szAccountName;
};

// The record against View_CashInitiation_CashInitiation, in the order CashInitiation_AddEntry takes
// the values (the update takes the key first).
inline const TFieldMap<TEntryCashInitiation> kCashInitiationFields = {
    {"dtmDate", &TEntryCashInitiation::dtmDate},
    {"szWorkplaceId", &TEntryCashInitiation::szWorkplaceId},
    {"szAccountId", &TEntryCashInitiation::szAccountId},
    {"decAmount", &TEntryCashInitiation::decAmount},
    {"szCurrencyId", &TEntryCashInitiation::szCurrencyId},
    {"decExchangeRate", &TEntryCashInitiation::decExchangeRate},
    {"intInitiationId", &TEntryCashInitiation::intInitiationId, TFieldUse::Read},
    {"szCurrencyName", &TEntryCashInitiation::szCurrencyName, TFieldUse::Read},
    {"szCurrencySymbol", &TEntryCashInitiation::szCurrencySymbol, TFieldUse::Read},
    {"szWorkplaceName", &TEntryCashInitiation::szWorkplaceName, TFieldUse::Read},
    {"szAccountName", &TEntryCashInitiation::szAccountName, TFieldUse::Read},
};

// The opening cash rows. The opening amount sits in the account's cash balance layer at its rate;
// a decrease or delete the layer no longer holds (already paid out) raises the
// "Exception__InsufficientCashBalance" text and changes nothing. Each write commits once or rolls
// everything back.
class ICashInitiation : public IManager
{
public:
    virtual void AddEntry(const TEntryCashInitiation& entry) = 0;
    virtual void UpdateEntry(const TEntryCashInitiation& entry) = 0;
    virtual void DeleteEntry(const QString& initiationId) = 0;
    virtual std::unique_ptr<TEntryCashInitiation> GetEntry(const QString& initiationId) = 0;
    virtual bool IsEntryExist(const QString& workplaceId, const QString& accountId) = 0;
};
