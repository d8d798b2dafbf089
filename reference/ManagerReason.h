#pragma once

#include "reference/InterfaceReason.h"

// Reads the list from the database; the contents are maintained there.
class TReason : public IReason
{
public:
    std::unique_ptr<TPairList> GetEntryPairData(const QString& reasonClassId) override;
};
