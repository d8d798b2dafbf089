/*
 * Declarations for TCashBalance, which keeps cash balance layers per workplace, account and
 * exchange rate and is driven by the cash documents. Writes ending in _woc run inside a
 * transaction the caller owns. The lookups and balance queries feed the checks that run before
 * money is taken from an account. The two private texts supply the messages of the two private
 * checks.
 */
#pragma once

#include "cash/InterfaceCashBalance.h"

class TCashBalance : public ICashBalance
{
public:
    void LoadTexts() override;
    // Layers with a positive balance whose account id or name is like the keyword.
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(const TEntryCashBalance& layer) override;
    void AddEntry_woc(const TEntryCashBalance& layer) override;
    // TCashIn calls this with a zero amountB and rate 0.0 when it only adds layer a.
    void UpdateEntry_woc(const TEntryCashBalance& a, const QString& accountB, TAmount amountB, double rateB) override;
    // TCashIn passes a layer whose rate is left unset, for a take-out that is not tied to one
    // rate.
    void UpdateEntryNoRate_woc(const TEntryCashBalance& a, const QString& accountB, TAmount amount) override;
    void UpdateBalance(const TEntryCashBalance& layer) override;
    std::unique_ptr<TEntryCashBalance> GetEntry(const QString& workplaceId, const QString& accountId,
                                                double rate) override;
    bool IsEntryExist(const QString& accountId, double rate) override;
    std::unique_ptr<TEntryList<TEntryCashBalance>> GetEntries(const QString& accountId) override;
    std::unique_ptr<TEntryList<TEntryCashBalance>> GetEntriesIn(const QString& workplaceId,
                                                                const QString& accountId) override;
    TAmount GetAccountBalance(const QString& accountId) override;
    TAmount GetBalance(const QString& accountId, double rate) override;
    TAmount GetBalanceNoRate(const QString& accountId) override;

private:
    // Reads the first column of the first row.
    TAmount ReadAmount(const QString& sql);
    // The layer's balance, locked until the transaction ends; 0 when there is no layer.
    TAmount LockedBalance(const QString& workplaceId, const QString& accountId, double keyRate);
    // Always throws, so callers need no code after it.
    [[noreturn]] void Insufficient() const;
    void RequirePositiveRate(double keyRate) const;

    // Filled by LoadTexts; must be loaded before the checks can report.
    QString fInsufficientCashBalance;
    QString fExchangeRateMustBeAboveZero;
};
