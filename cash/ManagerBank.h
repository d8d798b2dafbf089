/*
 * Declares the bank manager behind the bank interface; every bank is addressed by its workplace id
 * together with its bank id.
 */
#pragma once

#include "cash/InterfaceBank.h"

// The banks of the workplaces.
class TBank : public IBank
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryBank& entry) override;
    void UpdateEntry(const TEntryBank& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& bankId) override;
    std::unique_ptr<TEntryBank> GetEntry(const QString& workplaceId, const QString& bankId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& bankId) override;
    std::unique_ptr<TPairList> GetPairEntries(const QString& workplaceId) override;
};
