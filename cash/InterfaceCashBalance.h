#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TCashBalanceConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashBalance"); }
    static QString InsufficientCashBalanceKey() { return QStringLiteral("Exception__InsufficientCashBalance"); }
    static QString ExchangeRateMustBeAboveZeroKey() { return QStringLiteral("Exception__ExchangeRateMustBeAboveZero"); }
    // A layer's rate is part of its key and the database keeps 10 decimals of it: every key rate is
    // rounded to that scale before it is written, compared or kept, so a rate such as 1/15,100
    // always finds the layer it made.
    static constexpr int kRateDecimals = 10;
    static double KeyRate(double rate);
};

// One layer: the amount an account of a workplace still holds at one exchange rate.
class TEntryCashBalance : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashBalance)
public:
    QString szWorkplaceId;
    QString szAccountId;
    QString szAccountName;
    double decExchangeRate = 0;
    TAmount decBalance;
    QDateTime dtmUpdateDate;
};

inline const TFieldMap<TEntryCashBalance> kCashBalanceFields = {
    {"szWorkplaceId", &TEntryCashBalance::szWorkplaceId},
    {"szAccountId", &TEntryCashBalance::szAccountId},
    {"decExchangeRate", &TEntryCashBalance::decExchangeRate},
    {"decBalance", &TEntryCashBalance::decBalance},
    {"szAccountName", &TEntryCashBalance::szAccountName, TFieldUse::Read},
    {"dtmUpdateDate", &TEntryCashBalance::dtmUpdateDate, TFieldUse::Read},
};

// The cash balance layers. No layer ever goes below zero: a removal a layer (or an account) cannot
// cover raises the "Exception__InsufficientCashBalance" text and changes nothing; a rate of 0 or
// below never makes or feeds a layer. The _woc operations run inside the caller's transaction;
// the others commit once or roll everything back.
class ICashBalance : public IManager
{
public:
    // Adds decBalance (positive or negative) to the layer of the user's workplace at the rate.
    virtual void AddEntry(const TEntryCashBalance& layer) = 0;
    virtual void AddEntry_woc(const TEntryCashBalance& layer) = 0;
    // Side A (a's workplace, account and rate) gains a.decBalance; side B (same workplace,
    // accountB, rateB) loses amountB. A side whose rate is 0 or below is not applied.
    virtual void UpdateEntry_woc(const TEntryCashBalance& a, const QString& accountB, TAmount amountB,
                                 double rateB) = 0;
    // Removes amount from accountB at the rates of a's account's layers, lowest rate first, then
    // adds a.decBalance to layer a.
    virtual void UpdateEntryNoRate_woc(const TEntryCashBalance& a, const QString& accountB, TAmount amount) = 0;
    // Sets the balance of the one layer.
    virtual void UpdateBalance(const TEntryCashBalance& layer) = 0;
    virtual std::unique_ptr<TEntryCashBalance> GetEntry(const QString& workplaceId, const QString& accountId,
                                                        double rate) = 0;
    virtual bool IsEntryExist(const QString& accountId, double rate) = 0;
    // Every layer of the account in the user's workplace by ascending rate; nullptr when none.
    // Inside a transaction the layers stay locked until it ends.
    virtual std::unique_ptr<TEntryList<TEntryCashBalance>> GetEntries(const QString& accountId) = 0;
    // The same in the given workplace: a document is paid from the layers of its own workplace,
    // whoever saves it.
    virtual std::unique_ptr<TEntryList<TEntryCashBalance>> GetEntriesIn(const QString& workplaceId,
                                                                        const QString& accountId) = 0;
    virtual TAmount GetAccountBalance(const QString& accountId) = 0;
    virtual TAmount GetBalance(const QString& accountId, double rate) = 0;
    // Over every workplace.
    virtual TAmount GetBalanceNoRate(const QString& accountId) = 0;
};
