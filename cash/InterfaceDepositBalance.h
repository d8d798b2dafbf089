#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TDepositBalanceConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TDepositBalance"); }
    static QString DepositCannotBeLessThanZeroKey() { return QStringLiteral("Exception__DepositCannotBeLessThanZero"); }
    // The loop was asked for more than the customer's rows hold.
    static QString DepositDoesNotCoverKey() { return QStringLiteral("Exception__DepositDoesNotCover"); }
};

// Money a customer holds with a workplace in one currency at one exchange rate.
class TEntryDepositBalance : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryDepositBalance)
public:
    TAmount decAmount;
    double decExchangeRate = 0.0;
    QString szCurrencyId;
    QString szCustomerId;
    QString szCustomerName;
    QString szWorkplaceId;
    QString intRecId;
};

// Against View_DepositBalance_DepositBalance; the Write members in the order the writing
// procedures take the row's key and amount.
inline const TFieldMap<TEntryDepositBalance> kDepositBalanceFields = {
    {"szWorkplaceId", &TEntryDepositBalance::szWorkplaceId},
    {"szCustomerId", &TEntryDepositBalance::szCustomerId},
    {"szCurrencyId", &TEntryDepositBalance::szCurrencyId},
    {"decExchangeRate", &TEntryDepositBalance::decExchangeRate},
    {"decAmount", &TEntryDepositBalance::decAmount},
    {"intRecId", &TEntryDepositBalance::intRecId, TFieldUse::Read},
    {"szCustomerName", &TEntryDepositBalance::szCustomerName, TFieldUse::Read},
};

class IDepositBalance;

// Called once per row the consumption loop takes from: the loop's manager, its reference,
// workplace, customer and currency, the row (valid during the call) and the amount taken from it.
using TDepositBalanceLoopCallback = std::function<void(
    IDepositBalance* sender, const QString& referenceId, const QString& workplaceId, const QString& customerId,
    const QString& currencyId, const TEntryDepositBalance& row, TAmount taken)>;

// The deposits customers hold: one row per workplace, customer, currency and rate. Cash advances
// feed the rows (their own database routines do); sales invoices and deposit returns spend them.
// Inside a transaction the rows a caller reads to write are locked, so two documents cannot
// spend one deposit twice.
class IDepositBalance : public IManager
{
public:
    // The row at exactly that rate; 0 without a row.
    virtual TAmount GetAmount(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                              double rate) = 0;
    // The sum over all rates.
    virtual TAmount GetCustomerBalance(const QString& workplaceId, const QString& customerId,
                                       const QString& currencyId) = 0;
    virtual int IsEntryExist(const QString& workplaceId, const QString& customerId, const QString& currencyId) = 0;
    // Ascending by rate, rows of 0 included; nullptr without rows.
    virtual std::unique_ptr<TEntryList<TEntryDepositBalance>> GetListDepositBalance(const QString& workplaceId,
                                                                                    const QString& customerId,
                                                                                    const QString& currencyId) = 0;
    // nullptr when the id is not a row's.
    virtual std::unique_ptr<TEntryDepositBalance> GetEntry(const QString& recId) = 0;
    // Customers with money held, by name.
    virtual void PrepareDataBrowserViewer(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // Adds the amount to the row of the key (made when missing); commits.
    virtual void AddEntry(const QString& workplaceId, const QString& customerId, const QString& currencyId, double rate,
                          TAmount amount) = 0;
    // Sets the row of the key to the new balance (not a difference); a negative balance raises
    // "Exception__DepositCannotBeLessThanZero" and writes nothing.
    virtual void UpdateEntry_woc(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                                 double rate, TAmount amount) = 0;
    // Takes the amount from the rows, lowest rate first, calling back once per row touched; the
    // callback writes. Raises "Exception__DepositDoesNotCover" before any callback when the rows
    // hold less than a positive amount.
    virtual void DepositBalanceLoop_woc(const QString& referenceId, const QString& workplaceId,
                                        const QString& customerId, const QString& currencyId, TAmount amount,
                                        const TDepositBalanceLoopCallback& callback) = 0;
};
