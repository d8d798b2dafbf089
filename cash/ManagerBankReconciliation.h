/*
 * Declares the bank reconciliation manager; the private helpers ending in _woc write without a
 * transaction of their own and are called only from inside the public writes' commit-or-rollback.
 */
#pragma once

#include "cash/InterfaceBankReconciliation.h"

class IConfiguration;

class TBankReconciliation : public IBankReconciliation
{
public:
    // The reconciliations of the filter's workplace whose bank or bank account is like the keyword.
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    // Takes the entry by non-const reference because it fills in the new reconciliation id.
    void AddEntry(TEntryBankReconciliation& entry) override;
    void UpdateEntry(const TEntryBankReconciliation& entry) override;
    void DeleteEntry(qint64 reconciliationId) override;
    std::unique_ptr<TEntryBankReconciliation> GetEntry(qint64 reconciliationId) override;
    TAmount CalculateCashInTotal(const QString& workplaceId, const QString& accountId) override;
    TAmount CalculateCashOutTotal(const QString& workplaceId, const QString& accountId) override;
    qint64 GetLastReconciliationId() override;
    bool IsDateExist(const QString& workplaceId, const QDate& date) override;

private:
    IConfiguration* Configuration() const;
    void AddItems_woc(const TEntryBankReconciliation& entry, qint64 reconciliationId);
    void SetLastReconciliationDate_woc(const QString& workplaceId, const QString& date);
    // The first column of the first row as an amount, zero when there is no row.
    TAmount ReadAmount(const QString& sql);
};
