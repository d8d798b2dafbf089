/*
 * Declares the opening-cash manager. Its update and delete lock the stored row and check that its
 * cash balance layer still covers what would be removed, using the message loaded in LoadTexts.
 */
#pragma once

#include "cash/InterfaceCashInitiation.h"

// The opening cash of the accounts.
class TCashInitiation : public ICashInitiation
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryCashInitiation& entry) override;
    void UpdateEntry(const TEntryCashInitiation& entry) override;
    void DeleteEntry(const QString& initiationId) override;
    std::unique_ptr<TEntryCashInitiation> GetEntry(const QString& initiationId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& accountId) override;

protected:
    void LoadTexts() override;

private:
    // The id is the parsed key; replacement is null for a delete.
    void RequireLayerCovers(qint64 id, const TEntryCashInitiation* replacement);
    // The message thrown when the layer's balance is below the loss.
    QString fInsufficientCashBalance;
};
