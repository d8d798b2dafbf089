/*
 * Declares the deposit balance manager. It reads one rate's amount, a currency's balance and its
 * rows, and runs browse queries. It also has an add that commits itself, and two _woc methods that
 * work inside the caller's transaction.
 */
#pragma once

#include "cash/InterfaceDepositBalance.h"

// The deposit balance rows of the customers.
class TDepositBalance : public IDepositBalance
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    // Inside a transaction, locks that rate's row before reading it; reads zero when no row
    // exists.
    TAmount GetAmount(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                      double rate) override;
    TAmount GetCustomerBalance(const QString& workplaceId, const QString& customerId,
                               const QString& currencyId) override;
    int IsEntryExist(const QString& workplaceId, const QString& customerId, const QString& currencyId) override;
    std::unique_ptr<TEntryList<TEntryDepositBalance>> GetListDepositBalance(const QString& workplaceId,
                                                                            const QString& customerId,
                                                                            const QString& currencyId) override;
    std::unique_ptr<TEntryDepositBalance> GetEntry(const QString& recId) override;
    void PrepareDataBrowserViewer(TQuery& dataset, const TBrowseFilter& filter) override;
    // Checks the rate against the exchange-must-be-defined text before opening its own
    // transaction.
    void AddEntry(const QString& workplaceId, const QString& customerId, const QString& currencyId, double rate,
                  TAmount amount) override;
    // Sets a row's amount to the given value; callers pass the old amount plus or minus their
    // change.
    void UpdateEntry_woc(const QString& workplaceId, const QString& customerId, const QString& currencyId, double rate,
                         TAmount amount) override;
    // Refuses, before any callback, an amount that the rows together do not hold, then hands it
    // out lowest rate first.
    void DepositBalanceLoop_woc(const QString& referenceId, const QString& workplaceId, const QString& customerId,
                                const QString& currencyId, TAmount amount,
                                const TDepositBalanceLoopCallback& callback) override;

private:
    // Inside a transaction: locks the rows of the customer's currency (or of one rate) until the
    // caller's commit, so that what is read stays true until it is written.
    void LockRows(const QString& workplaceId, const QString& customerId, const QString& currencyId,
                  const TSqlValue* rate = nullptr);

    // Message texts loaded by LoadTexts.
    QString fDepositCannotBeLessThanZero;
    QString fDepositDoesNotCover;
    QString fExchangeMustBeDefined;
};
