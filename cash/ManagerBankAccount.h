/*
 * Declares the bank account manager; accounts are addressed by bank and account id, plus a
 * workplace where a method takes one, otherwise within the current user's workplace.
 */
#pragma once

#include "cash/InterfaceBankAccount.h"

// The bank accounts of the workplaces.
class TBankAccount : public IBankAccount
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryBankAccount& entry) override;
    void UpdateEntry(const TEntryBankAccount& entry) override;
    void DeleteEntry(const QString& bankId, const QString& bankAccountId) override;
    std::unique_ptr<TPairList> GetEntryPairData(const QString& workplaceId, const QString& bankId) override;
    std::unique_ptr<TEntryBankAccount> GetEntry(const QString& workplaceId, const QString& bankId,
                                                const QString& bankAccountId) override;
    // The currency id comes back through the reference argument.
    void GetCurrency(const QString& bankId, const QString& bankAccountId, QString& currencyId) override;

private:
};
