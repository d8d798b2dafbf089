/*
 * Declares the chart-of-accounts manager: the ICoa operations, plus the public hierarchy walk, a
 * private id-under-parent check and the language texts used by its refusals.
 */
#pragma once

#include "ledger/InterfaceCoa.h"

// The chart of accounts with its currency and cash-flow-type mappings.
class TCoa : public ICoa
{
public:
    // Fills the five message texts below; until it runs they are empty.
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowserChildAccount(TQuery& dataset, const QString& parentId) override;
    void AddEntry(const TEntryCoa& entry) override;
    void AddEntryCurrency(const TEntryCoaCurrency& entry) override;
    void AddEntryCashFlowType(const TEntryCoaCashFlowType& entry) override;
    void DeleteEntry(const QString& accountId) override;
    void DeleteEntryCurrency(const QString& accountId) override;
    void DeleteEntryCashFlowType(const QString& accountId) override;
    void DeleteAllEntriesCurrency() override;
    void DeleteAllEntriesCashFlowType() override;
    // A parent account only takes the new name; oldAccountId picks the stored row.
    void UpdateEntry(const TEntryCoa& entry, const QString& oldAccountId) override;
    void UpdateEntryCurrency(const TEntryCoaCurrency& entry) override;
    void UpdateEntryCashFlowType(const TEntryCoaCashFlowType& entry) override;
    void PrepareDataBrowserCurrency(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowserCashFlowType(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryCoa> GetEntry(const QString& accountId) override;
    bool IsHasChild(const QString& accountId) override;
    bool IsAccountExist(const QString& accountId) override;
    QString GetAccountName(const QString& accountId) override;
    QString GetParentId(const QString& accountId) override;
    bool IsActive(const QString& accountId) override;
    std::unique_ptr<TPairList> GetAccountPairData(const QString& prefix) override;
    QString GetCurrencyId(const QString& accountId) override;
    std::unique_ptr<TEntryCoaCurrency> GetEntryCurrency(const QString& accountId) override;
    std::unique_ptr<TEntryCoaCashFlowType> GetEntryCashFlowType(const QString& accountId) override;
    bool IsEntryCurrencyExist(const QString& accountId) override;
    bool IsEntryCashFlowTypeExist(const QString& accountId) override;
    int GetMaximumLevel(const QString& prefix) override;
    int GetMinimumLevel(const QString& prefix) override;
    TCoaLevelsAndMonths GetLevelsAndMonths(const QString& prefix) override;

    // The ids of the account's ancestors below level 0, nearest first, joined by ","; empty for an
    // unknown account.
    QString GetHierarchy(const QString& accountId);

private:
    // Throws EAppError with fIdOutsideParent when the id is not both longer than the parent id and
    // prefixed by it.
    void RequireIdUnderParent(const TEntryCoa& entry) const;
    // The text stored for an account under the parent: the parent id and the parent's ancestors.
    QString HierarchyUnder(const QString& parentId);

    // Raised when the account to delete or update is not found.
    QString fRequestedDataCannotBeFetched;
    // Filled with the account id and name; raised when deleting a default account.
    QString fNonEditableEntry;
    // Filled with the account id and name.
    QString fParentEntryCannotBeDeleted;
    // Raised when a non-parent account is given its old id as its parent.
    QString fInvalidNewAccountId;
    // Filled with the account id first, then the parent id.
    QString fIdOutsideParent;
};
