#pragma once

#include "reference/InterfaceDocumentStatus.h"

// Reads the list from the database; the contents are maintained there.
class TDocumentStatus : public IDocumentStatus
{
public:
    std::unique_ptr<TPairList> GetEntryPairData() override;
};
