#pragma once

#include "ledger/ChartOfTree.h"
#include "ledger/InterfaceCoo.h"

// The chart of objects of every workplace.
class TCoo : public ICoo
{
public:
    void LoadTexts() override;
    // The objects of the filter's workplace (none without one) whose id or name matches the keyword.
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    bool IsHasChild(const QString& workplaceId, const QString& objectId) override;
    bool IsObjectExist(const QString& workplaceId, const QString& objectId) override;
    bool IsActive(const QString& workplaceId, const QString& objectId) override;
    std::unique_ptr<TEntryCoo> GetEntry(const QString& workplaceId, const QString& objectId) override;
    QString GetObjectName(const QString& workplaceId, const QString& objectId) override;
    void AddEntry(const TEntryCoo& entry) override;
    void UpdateEntry(const TEntryCoo& entry, const QString& oldWorkplaceId, const QString& oldObjectId) override;
    void DeleteEntry(const QString& workplaceId, const QString& objectId) override;
    void PrepareDataBrowserChildObject(TQuery& dataset, const QString& workplaceId, const QString& parentId) override;

private:
    TChartOfTreeGuard fGuard;
    QString fInvalidNewObjectId;
};
