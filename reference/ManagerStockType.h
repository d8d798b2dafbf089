#pragma once

#include "reference/InterfaceStockType.h"

// Reads the list from the database; the contents are maintained there.
class TStockType : public IStockType
{
public:
    std::unique_ptr<TPairList> GetPairDataEntries() override;
};
