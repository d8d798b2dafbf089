/*
 * Implements IGroup over the group and rights tables. Every write reports itself as changing the
 * session facts the windows keep, and the private helpers carry the grant rules.
 */
#pragma once

#include "admin/InterfaceGroup.h"

// The groups of users and the rights granted to them.
class TGroup : public IGroup
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TGroupList> GetEntries() override;
    std::unique_ptr<TEntryGroup> GetEntry(const QString& groupId) override;
    void AddEntry(const TEntryGroup& entry) override;
    void UpdateEntry(const TEntryGroup& entry) override;
    void DeleteEntry(const QString& groupId) override;
    void DeleteAllEntries() override;
    std::unique_ptr<TGroupAccessRightList> GetAccessRights(const QString& groupId, const QString& formId) override;
    void DeleteAccessRights(const QString& groupId, const QString& formId) override;
    void AddAccessRights(TQuery& grants) override;
    void SaveAccessRights(TQuery& grants) override;
    bool IsDefaultGroup(const QString& groupId) override;

protected:
    // Its writes change what the windows keep of the session.
    bool WritesSessionFacts(const QString&) const override { return true; }

private:
    // Must run inside an open transaction, and the caller commits or rolls back.
    void AddAllowedRows_woc(TQuery& grants);
    // Throws for a rights-screen form unless no one is logged on or the user is in the
    // administrator group.
    void RequireRightsOfForm(const QString& formId) const;
    // Both message fields are filled by LoadTexts.
    QString fDeleteFailedDefaultGroup;
    QString fRightsScreenForAdministratorsOnly;
};
