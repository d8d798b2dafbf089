/*
 * Declares the transaction-type manager behind ITransactionType. It browses, adds, updates and
 * deletes types, reads id–name pairs, single names and whole entries, and checks whether an id
 * exists or is still used by journal items.
 */
#pragma once

#include "ledger/InterfaceTransactionType.h"

// The transaction types, written with plain statements on their table.
class TTransactionType : public ITransactionType
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryTransactionType& entry) override;
    void UpdateEntry(const TEntryTransactionType& entry) override;
    bool DeleteEntry(const TEntryTransactionType& entry) override;
    std::unique_ptr<TPairList> GetEntryPairData() override;
    QString GetTransactionTypeName(const QString& transactionTypeId) override;
    TSqlValue FormatTransactionTypeId(const QString& transactionTypeId) override;
    bool IsEntryExist(const QString& transactionTypeId) override;
    bool IsEntryUsed(const QString& transactionTypeId) override;
    std::unique_ptr<TEntryTransactionType> GetEntry(const QString& transactionTypeId) override;
};
