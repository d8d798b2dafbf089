#pragma once

#include "reference/InterfaceWorkplace.h"

// The workplaces (branches) of the company and their types.
class TWorkplace : public IWorkplace
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryWorkplace& entry) override;
    void UpdateEntry(const TEntryWorkplace& entry) override;
    void DeleteEntry(const QString& workplaceId) override;
    std::unique_ptr<TEntryWorkplace> GetEntry(const QString& workplaceId) override;
    std::unique_ptr<TPairList> GetEntryPairData() override;
    void GetWorkplaceName(const QString& workplaceId, QString& workplaceName) override;
    bool IsEntryExist(const QString& workplaceId) override;
    void GetCity(const QString& workplaceId, QString& city) override;
    std::unique_ptr<TPairList> GetWorkplaceTypePairData() override;

protected:
    // Its writes change what the windows keep of the session.
    bool WritesSessionFacts(const QString&) const override { return true; }
};
