#pragma once

#include "reference/InterfaceStockSampleKind.h"

// Reads the list from the database; the contents are maintained there.
class TStockSampleKind : public IStockSampleKind
{
public:
    std::unique_ptr<TPairList> GetPairEntries() override;
};
