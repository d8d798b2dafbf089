#pragma once

#include "ledger/ChartOfTree.h"
#include "ledger/InterfaceCos.h"

// The chart of subjects of every workplace.
class TCos : public ICos
{
public:
    void LoadTexts() override;
    // The subjects of the filter's workplace (none without one) whose id or name matches the keyword.
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void UpdateEntry(const TEntryCos& entry, const QString& oldWorkplaceId, const QString& oldSubjectId) override;
    void AddEntry(const TEntryCos& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& subjectId) override;
    void PrepareDataBrowserChildSubject(TQuery& dataset, const QString& workplaceId, const QString& parentId) override;
    bool IsHasChild(const QString& workplaceId, const QString& subjectId) override;
    bool IsSubjectExist(const QString& workplaceId, const QString& subjectId) override;
    bool IsSubjectAlreadyUsed(const QString& workplaceId, const QString& subjectId) override;
    QString GetSubjectName(const QString& workplaceId, const QString& subjectId) override;
    std::unique_ptr<TEntryCos> GetEntry(const QString& workplaceId, const QString& subjectId) override;

private:
    TChartOfTreeGuard fGuard;
    QString fInvalidNewSubjectId;
};
