/*
 * Declares TCashFlowLayer, the ICashFlowLayer manager. Its row storage and lookups are defined in
 * cash/ManagerCashFlowLayer.cpp, and its statement reports and their private helpers in
 * cash/ManagerCashFlowStatement.cpp.
 */
#pragma once

#include "cash/InterfaceCashFlowLayer.h"

class TCashFlowLayer : public ICashFlowLayer
{
public:
    void LoadTexts() override;
    // Rows whose cash id, account or annotation is like the keyword.
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(const TEntryCashFlowLayer& row) override;
    // The _woc members need a transaction opened by the caller; AddEntry wraps this one in its
    // own.
    void AddEntry_woc(const TEntryCashFlowLayer& row) override;
    void UpdateEntry_woc(const TEntryCashFlowLayer& row) override;
    void DeleteEntry_woc(const QString& workplaceId, const QString& cashTypeId, const QString& cashId) override;
    std::unique_ptr<TEntryCashFlowLayer> GetEntry(qint64 cashFlowId) override;
    // Rows dated after the day `after` and up to the end of `upTo`, in date order.
    std::unique_ptr<TEntryList<TEntryCashFlowLayer>> GetEntries(const QString& workplaceId, const QString& accountId,
                                                                const QDate& after, const QDate& upTo) override;
    // month runs from 0 to 12; 0 makes the period the whole financial year.
    void PrepareDataReportCashFlowStatement(TMemTable& dataset, const QString& workplaceId, int month) override;
    void PrepareDataBrowserCashFlowStatement(TMemTable& dataset, const QString& workplaceId, int month) override;
    TAmount CalculateOutstandingChecks(const QString& workplaceId, const QString& accountId) override;
    TAmount CalculateDepositInTransit(const QString& workplaceId, const QString& accountId) override;
    bool IsCashIdExist(const QString& workplaceId, const QString& cashId) override;
    void PrepareDataBrowserOtherTransaction(TQuery& dataset, const TBrowseFilter& filter) override;

private:
    // Zero when the query returns no row.
    TAmount ReadAmount(const QString& sql);
    // The statement's period and workplace as list conditions; the year from the ledger's setting.
    TBrowseFilter StatementFilter(const QString& workplaceId, int firstMonth, int lastMonth);
    // Throws when the configured year is not a number from 1 to 9999.
    int FinancialYear();
    // The opening balance, plus the movements of months 1 to month-1 when month > 1.
    TAmount BeginningBalance(const QString& workplaceId, int month);
    // The text under key with each %s filled by the values in order.
    QString Message(const QString& key, const QStringList& values) const;
};
