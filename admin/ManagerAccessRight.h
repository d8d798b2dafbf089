#pragma once

#include "admin/InterfaceAccessRight.h"

// Reads the catalogue of rights that can be granted.
class TAccessRight : public IAccessRight
{
public:
    std::unique_ptr<TEntryAccessRight> GetEntry(const QString& formId, const QString& accessRightId) override;
    std::unique_ptr<TAccessRightList> GetEntries(const QString& formId) override;
    std::unique_ptr<QStringList> GetFormIds() override;

protected:
    // Its writes change what the windows keep of the session.
    bool WritesSessionFacts(const QString&) const override { return true; }
};
