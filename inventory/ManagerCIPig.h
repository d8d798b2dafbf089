/*
 * Declares the manager that implements ICIPig over the view and procedures used in
 * ManagerCIPig.cpp; every member is an override and the class adds no fields.
 */
#pragma once

#include "inventory/InterfaceCIPig.h"

// The colour index pigments against their view and procedures.
class TCIPig : public ICIPig
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    std::unique_ptr<TPairList> GetEntryPairData() override;
    std::unique_ptr<TEntryCIPig> GetEntryCIPig(const QString& cipigId) override;
    bool IsEntryExist(const QString& cipigId) override;
    void AddEntry(const TEntryCIPig& entry) override;
    void UpdateEntry(const TEntryCIPig& entry) override;
    void DeleteEntry(const QString& cipigId) override;
};
